#include "rilo/win32/CWin32IconHandleURI.h"

#include <cstdint>

#include "rilo/numberText.h"

namespace rilo {
namespace win32 {

CWin32IconHandleURI::CWin32IconHandleURI(HICON handle)
    : CURI(String::lit("winHandle"),
           String::lit("/") + int64ToString(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle))), String(),
           String(), String(), String(), String()),
      m_handle(handle) {}

CWin32IconHandleURI::~CWin32IconHandleURI() {
    if (m_handle) DestroyIcon(m_handle);
}

void CWin32IconHandleURI::detachHandle() { m_handle = nullptr; }

} // namespace win32
} // namespace rilo
