#ifndef RILO_WIN32_CFINDSEARCH_H
#define RILO_WIN32_CFINDSEARCH_H

#include <windows.h>

namespace rilo {
namespace win32 {

/// Owns one FindFirstFileW search and closes it when the search ends or the owner goes.
class CFindSearch {
public:
    CFindSearch() : m_handle(INVALID_HANDLE_VALUE) {}
    ~CFindSearch() { close(); }
    CFindSearch(const CFindSearch&) = delete;
    CFindSearch& operator=(const CFindSearch&) = delete;

    /// Starts a new search (closing any running one); false, with the last error kept,
    /// when nothing matches.
    bool first(const wchar_t* pattern, WIN32_FIND_DATAW& data);
    /// The next entry; at the end the search is closed and the answer is false.
    bool next(WIN32_FIND_DATAW& data);
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    void close();

private:
    HANDLE m_handle;
};

} // namespace win32
} // namespace rilo

#endif
