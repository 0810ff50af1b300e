#include "rilo/win32/CWinString.h"

#include <new>

#include "rilo/stringConversions.h"

namespace rilo {
namespace win32 {

CWinString::CWinString(const String& text) : m_bstr(nullptr) {
    if (text.isNull()) return;
    String wide = toWCharString(text);
    m_bstr = SysAllocString(static_cast<const wchar_t*>(wide->getData()));
    if (!m_bstr) throw std::bad_alloc();
}

CWinString::~CWinString() {
    if (m_bstr) SysFreeString(m_bstr);
}

} // namespace win32
} // namespace rilo
