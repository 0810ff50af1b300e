#ifndef TESTS_SUPPORT_TEXTOF_H
#define TESTS_SUPPORT_TEXTOF_H

#include <cstdint>
#include <string>

#include "rilo/IString.h"
#include "rilo/String.h"

// The characters of a String as UTF-16 text, read through the string interface only.
inline std::wstring textOf(const rilo::String& s) {
    std::wstring out;
    rilo::IString::Position p = rilo::IString::start();
    for (int i = 0, n = s.length(); i < n; ++i) {
        uint32_t c = s->nextChar(p);
        if (c > 0xFFFF) {
            c -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (c >> 10));
            out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}

// As textOf for comparisons, but the null string shows as "<null>" so that null and
// empty never look alike in a failure message.
inline std::wstring show(const rilo::String& s) { return s.isNull() ? std::wstring(L"<null>") : textOf(s); }

// The characters of a String as narrow text, one char each (for ASCII texts); the null
// string shows as "<null>".
inline std::string plain(const rilo::String& s) {
    if (s.isNull()) return "<null>";
    std::string out;
    rilo::IString::Position p = s->positionOf(0);
    for (int i = 0, n = s.length(); i < n; ++i) out.push_back(static_cast<char>(s->nextChar(p)));
    return out;
}

#endif
