/*
 * Splits texts at a separator and compares the resulting tokens, their encoding and the behaviour
 * at the end. An empty token and the end of the text both come back as a null string, so callers
 * must ask hasMore before next to tell them apart.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rilo/CStringTokenizerEnum.h"
#include "rilo/ICharEncoding.h"
#include "../support/textOf.h"

using namespace rilo;

namespace {

const wchar_t* nullToken = L"(null)";

// Every token, null ones marked, with the hasMore answers checked on the way.
std::vector<std::wstring> tokens(const String& text, wchar_t separator) {
    CStringTokenizerEnum tokenizer(text, separator);
    std::vector<std::wstring> out;
    while (tokenizer.hasMore()) {
        String token = tokenizer.next();
        if (token.isNull()) {
            out.push_back(nullToken);
        } else {
            EXPECT_EQ(token->getEncodingId(), encodingIdUTF16);
            out.push_back(textOf(token));
        }
        // Ends the test if hasMore never turns false; no text here has anywhere near 100 tokens.
        if (out.size() > 100) break;
    }
    // Reading past the end must be harmless and repeatable, and must not make hasMore true again.
    EXPECT_TRUE(tokenizer.next().isNull());
    EXPECT_TRUE(tokenizer.next().isNull());
    EXPECT_FALSE(tokenizer.hasMore());
    return out;
}

typedef std::vector<std::wstring> Texts;

} // namespace

// Empty tokens count at the start and between separators but not after the last one: "&a" gives
// two tokens, "a&" only one.
TEST(CStringTokenizerEnum, Cases) {
    EXPECT_EQ(tokens(String::lit("a&b"), L'&'), (Texts{L"a", L"b"}));
    EXPECT_EQ(tokens(String::lit("a&&b"), L'&'), (Texts{L"a", nullToken, L"b"}));
    EXPECT_EQ(tokens(String::lit("&a"), L'&'), (Texts{nullToken, L"a"}));
    EXPECT_EQ(tokens(String::lit("a&"), L'&'), (Texts{L"a"}));
    EXPECT_EQ(tokens(String::lit(""), L'&'), Texts());
    EXPECT_EQ(tokens(String(), L'&'), Texts());
    EXPECT_EQ(tokens(String::lit("abc"), L'/'), (Texts{L"abc"}));
    EXPECT_EQ(tokens(String::lit("/usr//lib/"), L'/'), (Texts{nullToken, L"usr", nullToken, L"lib"}));
    EXPECT_EQ(tokens(String(L"x:\u20AC\U0001F600:y"), L':'), (Texts{L"x", L"\u20AC\U0001F600", L"y"}));
}

// The source is a code-page string, and the token is read after its tokenizer is gone.
TEST(CStringTokenizerEnum, TokensOutliveTheTokenizerAndAreWide) {
    String first;
    {
        CStringTokenizerEnum tokenizer(String("k=v&x"), L'&');
        EXPECT_TRUE(tokenizer.hasMore());
        first = tokenizer.next();
    }
    EXPECT_EQ(first->getEncodingId(), encodingIdUTF16);
    EXPECT_EQ(textOf(first), L"k=v");
}

TEST(CStringTokenizerEnum, EmptyTextAtOnceAtTheEnd) {
    CStringTokenizerEnum tokenizer(String::lit(""), L'&');
    EXPECT_FALSE(tokenizer.hasMore());
    EXPECT_TRUE(tokenizer.next().isNull());
}
