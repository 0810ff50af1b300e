/*
 * Turns expected texts into comparable strings and wide text into printable ASCII for failure
 * messages.
 */
#ifndef TESTS_URI_URITESTSUPPORT_H
#define TESTS_URI_URITESTSUPPORT_H

#include <gtest/gtest.h>

#include <string>

#include "rilo/String.h"

#include "../support/textOf.h"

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
