#ifndef RILO_SRC_WIN32_WIDETEXT_H
#define RILO_SRC_WIN32_WIDETEXT_H

// Texts crossing into and out of Windows calls, as UTF-16 std::wstring.

#include <string>

#include "rilo/IString.h"
#include "rilo/String.h"
#include "rilo/stringConversions.h"

namespace rilo {
namespace win32 {

/// The text as UTF-16 units; the null string gives an empty text.
inline std::wstring wideOf(const String& text) {
    if (text.isNull()) return std::wstring();
    String w = toWCharString(text);
    const wchar_t* data = static_cast<const wchar_t*>(w->getData());
    return std::wstring(data, data + w->getSize() / 2);
}

/// True when the path ends in "\" or "/".
inline bool endsWithSeparator(const std::wstring& path) {
    return !path.empty() && (path.back() == L'\\' || path.back() == L'/');
}

/// The prefix that lifts the path length limit.
const wchar_t LONG_PATH_PREFIX[] = L"\\\\?\\";

inline bool hasLongPathPrefix(const std::wstring& path) { return path.compare(0, 4, LONG_PATH_PREFIX) == 0; }

/// The path without its long-path prefix: \\?\C:\x gives C:\x, \\?\UNC\srv\share\x gives
/// \\srv\share\x; any other path (a volume name, say) is given back as it is.
inline std::wstring withoutLongPathPrefix(const std::wstring& path) {
    if (!hasLongPathPrefix(path)) return path;
    if (path.compare(4, 4, L"UNC\\") == 0) return L"\\\\" + path.substr(8);
    if (path.size() > 5 && path[5] == L':') return path.substr(4);
    return path;
}

/// True when the path holds "*" or "?" past its long-path prefix: Windows would take it as a pattern.
inline bool hasWildcard(const std::wstring& path) {
    return path.find_first_of(L"*?", hasLongPathPrefix(path) ? 4 : 0) != std::wstring::npos;
}

/// A new string holding the units.
inline String stringOf(const std::wstring& text) { return makeWCharString(text.c_str(), static_cast<int>(text.size())); }

} // namespace win32
} // namespace rilo

#endif
