#include "rilo/win32/CFindSearch.h"

namespace rilo {
namespace win32 {

bool CFindSearch::first(const wchar_t* pattern, WIN32_FIND_DATAW& data) {
    close();
    m_handle = FindFirstFileW(pattern, &data);
    return isOpen();
}

bool CFindSearch::next(WIN32_FIND_DATAW& data) {
    if (!isOpen()) return false;
    if (FindNextFileW(m_handle, &data)) return true;
    close();
    return false;
}

void CFindSearch::close() {
    if (!isOpen()) return;
    // FindClose may overwrite the error of the call that ended the search.
    DWORD error = GetLastError();
    FindClose(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    SetLastError(error);
}

} // namespace win32
} // namespace rilo
