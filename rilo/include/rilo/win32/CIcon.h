#ifndef RILO_WIN32_CICON_H
#define RILO_WIN32_CICON_H

#include <windows.h>

#include "rilo/CObject.h"
#include "rilo/win32/IWin32Icon.h"

namespace rilo {
namespace win32 {

/// A counted icon handle, destroyed with the object when the icon owns it.
class CIcon : public CObject, public IWin32Icon {
public:
    CIcon(HICON handle, bool ownsHandle);
    ~CIcon() override;
    CIcon(const CIcon&) = delete;
    CIcon& operator=(const CIcon&) = delete;

    Size getSize() const override;
    void setOwnsHandle(bool owns) override;
    bool ownsHandle() const override;
    HICON getHandle() const override;

private:
    HICON m_handle;
    bool m_ownsHandle;
};

} // namespace win32
} // namespace rilo

#endif
