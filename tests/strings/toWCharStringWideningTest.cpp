// toWCharString of 8-bit texts: the direct widening of plain ASCII and the
// general transcoding give the same strings.

#include <gtest/gtest.h>

#include <string>

#include "rilo/ICharEncoding.h"
#include "rilo/String.h"
#include "rilo/stringConversions.h"

using namespace rilo;

namespace {

std::wstring unitsOf(const String& s) {
    const wchar_t* units = static_cast<const wchar_t*>(s->getData());
    return std::wstring(units, units + s->getSize() / 2);
}

} // namespace

TEST(ToWCharStringWidening, EightBitTexts) {
    struct Case {
        String source;
        std::wstring units;
    };
    const Case cases[] = {
        {makeUTF8String("plain {\"json\": 1}\x7f"), L"plain {\"json\": 1}\x7f"},
        {makeUTF8String("", 0), L""},
        {makeUTF8String("a\0b", 3), std::wstring(L"a\0b", 3)},
        {makeUTF8String("caf\xC3\xA9"), L"caf\x00e9"},
        {makeLatin1String("caf\xE9"), L"caf\x00e9"},
        {makeLatin1String("abc"), L"abc"},
    };
    for (const Case& c : cases) {
        String wide = toWCharString(c.source);
        EXPECT_EQ(wide->getEncodingId(), encodingIdUTF16);
        EXPECT_EQ(unitsOf(wide), c.units);
        EXPECT_EQ(wide.length(), static_cast<int>(c.units.size()));
        EXPECT_TRUE(wide->isTerminated());
        EXPECT_EQ(static_cast<const wchar_t*>(wide->getData())[c.units.size()], L'\0');
        EXPECT_EQ(wide->compare(c.source.get(), 0, -1), 0);
    }
}
