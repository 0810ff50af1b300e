#ifndef TESTS_URI_URITESTSUPPORT_H
#define TESTS_URI_URITESTSUPPORT_H

#include <gtest/gtest.h>

#include <string>

#include "rilo/String.h"

// A String as UTF-16 text for comparisons; the null string shows as "<null>" so that
// null and empty never look alike in a failure message.
inline std::wstring show(const rilo::String& s) {
    if (s.isNull()) return L"<null>";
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

// The expected side: nullptr stands for the null string.
inline std::wstring want(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(L"<null>"); }

inline std::string narrow(const std::wstring& w) {
    std::string out;
    for (wchar_t c : w) {
        if (c >= 32 && c < 127) out += static_cast<char>(c);
        else {
            char buf[12];
            snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out;
}

#endif
