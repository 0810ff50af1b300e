#ifndef RILO_WIN32_CWIN32ICONHANDLEURI_H
#define RILO_WIN32_CWIN32ICONHANDLEURI_H

#include <windows.h>

#include "rilo/CURI.h"

namespace rilo {
namespace win32 {

/// The URI "winHandle:/<handle>" that owns the icon handle it names: destroying the URI
/// destroys the handle. Icons loaded from it are copies. Its clone is a plain CURI that
/// owns nothing.
class CWin32IconHandleURI : public CURI {
public:
    explicit CWin32IconHandleURI(HICON handle);
    ~CWin32IconHandleURI() override;
    CWin32IconHandleURI(const CWin32IconHandleURI&) = delete;
    CWin32IconHandleURI& operator=(const CWin32IconHandleURI&) = delete;

    /// Forgets the handle without destroying it.
    void detachHandle();

private:
    HICON m_handle;
};

} // namespace win32
} // namespace rilo

#endif
