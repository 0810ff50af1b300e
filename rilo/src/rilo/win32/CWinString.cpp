#include "rilo/win32/CWinString.h"

#include <new>

#include "wideText.h"

namespace rilo {
namespace win32 {

CWinString::CWinString(const String& text) : m_bstr(nullptr) {
    if (text.isNull()) return;
    m_bstr = SysAllocString(wideOf(text).c_str());
    if (!m_bstr) throw std::bad_alloc();
}

CWinString::~CWinString() {
    if (m_bstr) SysFreeString(m_bstr);
}

} // namespace win32
} // namespace rilo
