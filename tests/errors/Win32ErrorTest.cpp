/*
 * Checks how Win32 error codes become texts and exceptions. The expected texts are not written
 * out, since they depend on the system's language: systemText asks FormatMessageW directly, and
 * the results of getSystemErrorText and throwWin32Error are compared with it. For the throwing
 * function, capture turns whatever is thrown into three plain strings, which the table then
 * compares row by row.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ErrorTestSupport.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/ISystem.h"
#include "rilo/IURI.h"
#include "rilo/createURI.h"
#include "rilo/win32/WinHelpers.h"

using namespace rilo;
using errortests::CThing;
using errortests::plain;

namespace {

/// The system's own text for a code, as FormatMessageW gives it (line break cut).
std::string systemText(unsigned code) {
    wchar_t buffer[1024];
    // The count excludes the terminator and is 0 when the system has no text for the code, which
    // makes the result empty.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                             1024, nullptr);
    std::wstring text(buffer, n);
    // The pair is tested before the lone line feed, because text ending in "\r\n" also ends in
    // '\n' and would otherwise keep its '\r'.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0) {
        text.resize(text.size() - 2);
    } else if (!text.empty() && text.back() == L'\n') {
        text.resize(text.size() - 1);
    }
    // Narrows character by character, which keeps the text intact only while it is ASCII.
    return std::string(text.begin(), text.end());
}

struct Thrown {
    std::string type;
    std::string name;
    std::string description;
};

Thrown capture(unsigned code, const String& message, IBase* context) {
    try {
        win32::throwWin32Error(code, message, context);
    } catch (const CFileNotFoundError& e) {
        return {"CFileNotFoundError", plain(e.getName()), plain(e.getDescription())};
    } catch (const CError& e) {
        // This handler also takes classes derived from CError; comparing the exact type reports
        // those as "other".
        return {typeid(e) == typeid(CError) ? "CError" : "other", plain(e.getName()), plain(e.getDescription())};
    }
    // Reached only when nothing was thrown. No row expects "none", so a plain return fails the
    // test.
    return {"none", "", ""};
}

} // namespace

TEST(SystemErrorText, KnownAndUnknownCodes) {
    String text = win32::getSystemErrorText(2);
    std::string t = plain(text);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ('.', t.back());
    EXPECT_EQ(std::string::npos, t.find('\n'));
    EXPECT_EQ(systemText(2), t);
    EXPECT_EQ(systemText(5), plain(win32::getSystemErrorText(5)));
    // A code without a text gives an empty string that is not null.
    String none = win32::getSystemErrorText(0x2FFFFFFFu);
    EXPECT_FALSE(none.isNull());
    EXPECT_TRUE(none.isEmpty());
}

TEST(ThrowWin32Error, Table) {
    P<IURI> uri;
    createURI(uri, String::lit("file"), String::lit("/C:/gone/f.dat"));
    const std::string native = plain(getSystem()->toNativePath(uri.get(), true));
    // A context that is no IURI; its rows expect the same texts as a null context.
    CThing notAURI;
    const std::string five = systemText(5);
    struct Case { unsigned code; String message; IBase* context; Thrown expected; };
    // Codes 5 and 32 give a CError whose message replaces the system text unless it contains
    // %ERRORDESC%. Codes 2 and 3 give a CFileNotFoundError: there "(reading)" is appended to the
    // standard sentence, while "lost %URI%" replaces it and has its placeholder filled in.
    const Case cases[] = {
        {5, String::lit("Error opening (%ERRORDESC%)."), nullptr, {"CError", "Error", "Error opening (" + five + ")."}},
        {5, String(), nullptr, {"CError", "Error", five}},
        {5, String::empty(), nullptr, {"CError", "Error", five}}, // empty counts as none
        {5, String::lit("no placeholder"), nullptr, {"CError", "Error", "no placeholder"}},
        {32, String::lit("%ERRORDESC%"), uri.get(), {"CError", "Error", systemText(32)}},
        {3, String::empty(), nullptr, {"CFileNotFoundError", "FileNotFoundError", "The file could not be found."}},
        {3, String(), &notAURI, {"CFileNotFoundError", "FileNotFoundError", "The file could not be found."}},
        {2, String(), uri.get(), {"CFileNotFoundError", "FileNotFoundError", "The file '" + native + "' was not found."}},
        {2, String::lit("(reading)"), uri.get(),
         {"CFileNotFoundError", "FileNotFoundError", "The file '" + native + "' was not found. (reading)"}},
        {3, String::lit("lost %URI%"), nullptr, {"CFileNotFoundError", "FileNotFoundError", "lost <uri unknown>"}},
        {2, String::lit("lost %URI%"), &notAURI, {"CFileNotFoundError", "FileNotFoundError", "lost <uri unknown>"}},
    };
    for (const Case& c : cases) {
        Thrown got = capture(c.code, c.message, c.context);
        EXPECT_EQ(c.expected.type, got.type) << c.code << " " << plain(c.message);
        EXPECT_EQ(c.expected.name, got.name) << c.code << " " << plain(c.message);
        EXPECT_EQ(c.expected.description, got.description) << c.code << " " << plain(c.message);
    }
}
