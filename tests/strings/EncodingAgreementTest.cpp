/*
 * Holds the same text in five encodings and requires the same characters, hash, case mapping and
 * cursor walk from each. The expected characters come from the source code points, while hash and
 * case results are compared with those of the UTF-32 string. Byte offsets differ between
 * encodings, so they are checked against each string's own size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rilo/CCharCursor.h"
#include "rilo/String.h"
#include "rilo/stringConversions.h"

using namespace rilo;

namespace {

// The same characters in each of the five encodings (all of them Latin-1 and code page
// 1252 characters the "C" runtime can write back, and whose case partners are so too).
std::vector<String> inEveryEncoding(const std::vector<uint32_t>& text) {
    std::vector<uint32_t> z(text);
    z.push_back(0);
    // No count is passed, so the end is found by the appended zero and the text itself must not
    // contain one.
    String u32 = makeUTF32String(z.data());
    return {u32, toUTF8String(u32), toWCharString(u32), toLatin1String(u32), toCPString(u32)};
}

} // namespace

TEST(EncodingAgreement, SameAnswersInEveryEncoding) {
    std::vector<std::vector<uint32_t>> texts = {
        {},
        {'a'},
        {'H', 0xE9, 'l', 'l', 0xF6, ' ', 'W', 0xD6, 'r', 'l', 'd', 0xFE, 0xC0, 0xDF, '!', '1', '2', '3', 0xE0},
        {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q'},
    };
    for (const std::vector<uint32_t>& t : texts) {
        std::vector<String> all = inEveryEncoding(t);
        const int n = static_cast<int>(t.size());
        // Equal hashes mean characters are hashed, not bytes: 0xE9 takes one byte in Latin-1, two
        // in UTF-8 and four in UTF-32.
        uint32_t hash = all[0]->hashCode();
        P<IString> lower0 = all[0]->toLower();
        P<IString> upper0 = all[0]->toUpper();
        for (const String& s : all) {
            const int id = s->getEncodingId();
            ASSERT_EQ(n, s.length()) << id;
            EXPECT_EQ(hash, s->hashCode()) << id;
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(t[i], s->charAt(i)) << id << " " << i;
                EXPECT_EQ(t[i], s->charAtChecked(s->positionOf(i))) << id << " " << i;
            }
            // The index just past the text reads as 0, while a position one further has byte
            // offset -1.
            EXPECT_EQ(0u, s->charAtChecked(n)) << id;
            EXPECT_EQ(-1, s->positionOf(n + 1).byteOffset) << id;
            EXPECT_EQ(s->getSize(), s->positionOf(n).byteOffset) << id;
            IString::Position p = IString::start();
            // nextChar moves p along, so after n calls it must stand at the end in both index and
            // bytes.
            for (int i = 0; i < n; ++i) EXPECT_EQ(t[i], s->nextChar(p)) << id;
            EXPECT_EQ(n, p.charIndex) << id;
            EXPECT_EQ(s->getSize(), p.byteOffset) << id;
            P<IString> lower = s->toLower();
            P<IString> upper = s->toUpper();
            EXPECT_EQ(id, lower->getEncodingId());
            ASSERT_EQ(lower0->length(), lower->length()) << id;
            ASSERT_EQ(upper0->length(), upper->length()) << id;
            // The bound comes from lower but upper is read too, so a new text needs case forms of
            // equal length.
            for (int i = 0; i < lower->length(); ++i) {
                EXPECT_EQ(lower0->charAt(i), lower->charAt(i)) << id << " " << i;
                EXPECT_EQ(upper0->charAt(i), upper->charAt(i)) << id << " " << i;
            }
            CCharCursor fwd(s.get());
            EXPECT_EQ(n, fwd.remaining()) << id;
            int k = 0;
            while (fwd.next()) EXPECT_EQ(t[k++], fwd.current()) << id;
            EXPECT_EQ(n, k) << id;
        }
    }
}
