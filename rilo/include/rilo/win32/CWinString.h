#ifndef RILO_WIN32_CWINSTRING_H
#define RILO_WIN32_CWINSTRING_H

#include <windows.h>
#include <oleauto.h>

#include "rilo/CObject.h"
#include "rilo/String.h"

namespace rilo {
namespace win32 {

/// Owns one COM BSTR copy of a text; a null text gives a null BSTR.
class CWinString : public CObject {
public:
    /// Throws std::bad_alloc when the BSTR cannot be allocated.
    explicit CWinString(const String& text);
    ~CWinString() override;
    CWinString(const CWinString&) = delete;
    CWinString& operator=(const CWinString&) = delete;

    BSTR get() const { return m_bstr; }

private:
    BSTR m_bstr;
};

} // namespace win32
} // namespace rilo

#endif
