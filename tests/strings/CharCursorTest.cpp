/*
 * Checks how a cursor steps through a text in either direction and reports the position and end of
 * the character it has just delivered. Texts of mixed character widths are built from code points,
 * converted to UTF-8, walked to the end and compared with the source code points and with the
 * string's own positionOf. A cursor stands before its first character until next() succeeds, so
 * current(), position() and endPosition() are read after that call. Further tests cover seeking,
 * starts outside the text, raw arrays and a given total.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rilo/CCharCursor.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/String.h"
#include "rilo/charEncodings.h"
#include "rilo/stringConversions.h"

using namespace rilo;

namespace {

// A text of n code points mixing one-, two-, three- and four-byte UTF-8 characters.
std::vector<uint32_t> sample(int n) {
    // The index formula gives 0, 5, 3, 2, 0, 5, 4 for i = 0 to 6, so neighbours differ in width:
    // 1, 2, 4, 3, 1, 2, 1 bytes.
    static const uint32_t pool[] = {0x41, 0xE9, 0x20AC, 0x1F600, 0x7A, 0x3A3, 0x10400};
    std::vector<uint32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(pool[(i * 5 + i / 3) % 7]);
    return v;
}

String asUTF8(const std::vector<uint32_t>& v) {
    std::vector<uint32_t> z(v);
    // The zero terminates the array but is left out of the count passed below.
    z.push_back(0);
    return toUTF8String(makeUTF32String(z.data(), static_cast<int>(v.size())));
}

struct Walked {
    std::vector<uint32_t> chars;
    std::vector<IString::Position> positions;
    std::vector<IString::Position> ends;
};

// Uses the cursor up. For a backward cursor the characters come last to first, while ends still
// holds the right edge of each.
Walked walk(CCharCursor& c) {
    Walked w;
    while (c.next()) {
        w.chars.push_back(c.current());
        w.positions.push_back(c.position());
        w.ends.push_back(c.endPosition());
    }
    return w;
}

} // namespace

TEST(CharCursor, ForwardAndBackwardAcrossBlockBorders) {
    // Blocks hold 16 characters, so these lengths fall just below, on and just above the borders
    // at 16 and 32.
    for (int n = 15; n <= 40; ++n) {
        std::vector<uint32_t> text = sample(n);
        String s = asUTF8(text);
        ASSERT_EQ(n, s.length());
        CCharCursor fwd(s.get());
        Walked f = walk(fwd);
        ASSERT_EQ(text, f.chars) << n;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(s->positionOf(i), f.positions[i]) << n << " " << i;
            EXPECT_EQ(s->positionOf(i + 1), f.ends[i]) << n << " " << i;
        }
        EXPECT_FALSE(fwd.next());  // stays over
        CCharCursor back(s.get(), false);
        Walked b = walk(back);
        ASSERT_EQ(static_cast<size_t>(n), b.chars.size()) << n;
        for (int i = 0; i < n; ++i) {
            // With n = 15 and i = 0 this is character 14, starting at positionOf(14) and ending at
            // positionOf(15).
            EXPECT_EQ(text[n - 1 - i], b.chars[i]) << n << " " << i;
            EXPECT_EQ(s->positionOf(n - 1 - i), b.positions[i]) << n << " " << i;
            EXPECT_EQ(s->positionOf(n - i), b.ends[i]) << n << " " << i;
        }
    }
}

TEST(CharCursor, StartInTheMiddleAndRemaining) {
    String s = asUTF8(sample(33));
    IString::Position p = s->positionOf(20);
    CCharCursor fwd(s.get(), p, true);
    // A start at 20 of 33 leaves characters 20 to 32 going forward, which is 13, and 0 to 19 going
    // backward, which is 20.
    EXPECT_EQ(13, fwd.remaining());
    ASSERT_TRUE(fwd.next());
    EXPECT_EQ(p, fwd.position());
    int seen = 1;
    while (fwd.next()) ++seen;
    EXPECT_EQ(13, seen);
    CCharCursor back(s.get(), p, false);
    EXPECT_EQ(20, back.remaining());
    ASSERT_TRUE(back.next());
    EXPECT_EQ(s->positionOf(19), back.position());
    // npos stands for the end of the text in both directions: nothing follows it, and all 33
    // characters precede it.
    CCharCursor end(s.get(), IString::npos, true);
    EXPECT_EQ(0, end.remaining());
    EXPECT_FALSE(end.next());
    CCharCursor endBack(s.get(), IString::npos, false);
    EXPECT_EQ(33, endBack.remaining());
    ASSERT_TRUE(endBack.next());
    EXPECT_EQ(s->positionOf(32), endBack.position());
}

TEST(CharCursor, SeekInsideTheBlockAndBeyond) {
    std::vector<uint32_t> text = sample(40);
    String s = asUTF8(text);
    CCharCursor c(s.get());
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(c.next());  // in the second block (16-31)
    // The targets take in both edges of the current block (16 and 31), the neighbouring blocks,
    // and the first and last characters of the text.
    struct Seek {
        int to;
    } seeks[] = {{18}, {16}, {31}, {32}, {3}, {39}, {17}, {0}};
    for (const Seek& k : seeks) {
        c.seek(s->positionOf(k.to));
        ASSERT_TRUE(c.next()) << k.to;
        EXPECT_EQ(text[k.to], c.current()) << k.to;
        EXPECT_EQ(s->positionOf(k.to), c.position()) << k.to;
    }
    c.seek(IString::npos);
    EXPECT_FALSE(c.next());
    c.seek(s->positionOf(40));
    EXPECT_FALSE(c.next());

    CCharCursor b(s.get(), false);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(b.next());  // block holds 39..24
    // 24 still yields a character outside the block, because the one before it is 23.
    int backSeeks[] = {30, 39, 40, 24, 23, 5, 1};
    for (int to : backSeeks) {
        b.seek(s->positionOf(to));  // the next character delivered is the one before it
        ASSERT_TRUE(b.next()) << to;
        EXPECT_EQ(text[to - 1], b.current()) << to;
        EXPECT_EQ(s->positionOf(to - 1), b.position()) << to;
    }
    b.seek(IString::start());
    EXPECT_FALSE(b.next());
}

TEST(CharCursor, StartsOutsideTheTextSeeNothing) {
    String s = asUTF8(sample(20));
    // Each pair is a character index and a byte offset. {-7, 0} has a usable offset, so the index
    // alone must rule it out.
    IString::Position starts[] = {{3, -5}, {3, 10000}, {-7, 0}, {25, -1}};
    for (const IString::Position& p : starts) {
        CCharCursor f(s.get(), p, true);
        EXPECT_FALSE(f.next()) << p.charIndex << "," << p.byteOffset;
        EXPECT_EQ(0, f.remaining());
        CCharCursor b(s.get(), p, false);
        EXPECT_FALSE(b.next());
        EXPECT_EQ(0, b.remaining());
    }
    // A start index beyond the count (but a valid offset) delivers nothing and stays >= 0.
    CCharCursor late(s.get(), s->positionOf(20), true);
    EXPECT_EQ(0, late.remaining());
    IString::Position tooFar = {30, s->getSize()};
    CCharCursor past(s.get(), tooFar, true);
    // 20 characters less a start index of 30 would be -10; the count stays at 0.
    EXPECT_EQ(0, past.remaining());
    EXPECT_FALSE(past.next());
}

TEST(CharCursor, RawArguments) {
    // The literal is split because the hex escape would otherwise take the b as another digit.
    // Four units make three characters.
    CCharCursor w(L"a\xD83D\xDE00" L"b");
    EXPECT_EQ(3, w.remaining());  // counted on demand
    Walked ww = walk(w);
    EXPECT_EQ((std::vector<uint32_t>{0x61, 0x1F600, 0x62}), ww.chars);
    EXPECT_EQ(3, w.total());

    char set[] = {'x', '\xE9', 0};
    TArrayRef<char> chars(set);
    // A count of -1 asks for the text to be measured up to its zero.
    chars.count = -1;
    CCharCursor cs(chars);
    EXPECT_EQ(2, chars.count);  // measured and written back
    EXPECT_EQ((std::vector<uint32_t>{'x', 0xE9}), walk(cs).chars);

    uint32_t points[] = {0x110000, 0x41, 0};
    TArrayRef<uint32_t> cp(points, -1);
    CCharCursor cc(cp, false);
    EXPECT_EQ((std::vector<uint32_t>{0x41, 0x110000}), walk(cc).chars);

    wchar_t units[] = {L'q', 0xDC00, L'r', 0};
    TArrayRef<wchar_t> wu(units, 3);
    CCharCursor cw(wu);
    // The lone low surrogate is passed over, so three units give two characters.
    EXPECT_EQ((std::vector<uint32_t>{'q', 'r'}), walk(cw).chars);

    CCharCursor l = CCharCursor::latin1("\xE9z");
    EXPECT_EQ((std::vector<uint32_t>{0xE9, 'z'}), walk(l).chars);
}

TEST(CharCursor, LimitedWalkWithTotal) {
    String s = asUTF8(sample(30));
    // A total given smaller than the text limits what is delivered.
    CCharCursor c(s->getData(), s->getSize(), s->getEncoding().get(), 18, true);
    EXPECT_EQ(18, c.remaining());
    // 18 ends the walk two characters into the second block.
    EXPECT_EQ(18u, walk(c).chars.size());
}

TEST(CharCursor, BackwardOverCodePageThrows) {
    String cp("abc");
    CCharCursor b(cp.get(), false);
    // Creating the backward cursor succeeds; the exception comes from the first step.
    EXPECT_THROW(b.next(), CMethodNotImplementedError);
    CCharCursor f(cp.get());
    EXPECT_EQ((std::vector<uint32_t>{'a', 'b', 'c'}), walk(f).chars);
}
