#ifndef RILO_SRC_WIN32_WIDETEXT_H
#define RILO_SRC_WIN32_WIDETEXT_H

// Texts crossing into and out of Windows calls, as UTF-16 std::wstring.

#include <string>

#include "rilo/IString.h"
#include "rilo/String.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/WinHelpers.h"

namespace rilo {
namespace win32 {

/// The text as UTF-16 units; the null string gives an empty text.
inline std::wstring wideOf(const String& text) { return windowsText(text); }

/// True when the path ends in "\" or "/".
inline bool endsWithSeparator(const std::wstring& path) {
    return !path.empty() && (path.back() == L'\\' || path.back() == L'/');
}

/// A new string holding the units.
inline String stringOf(const std::wstring& text) { return makeWCharString(text.c_str(), static_cast<int>(text.size())); }

} // namespace win32
} // namespace rilo

#endif
