// Slicing, concatenation and insertion.

#include "receivers.h"

#include "rilo/CInvalidArgError.h"

using namespace stringops_test;

namespace {

/// The bytes a text takes in the string's encoding.
int encodedSize(const IString* s, const std::u32string& text) {
    rilo::P<rilo::ICharEncoding> e = s->getEncoding();
    int n = 0;
    for (char32_t c : text) n += e->getEncodedSize(c);
    return n;
}

/// A new, exactly sized, terminated string in the expected encoding.
void expectOwnResult(const rilo::P<IString>& result, const IString* receiver, int encodingId,
                     const std::u32string& text) {
    // Leaves the helper on null, so that the checks below don't dereference it.
    ASSERT_TRUE(result.get() != nullptr);
    // Must be another object even when the edit adds nothing.
    EXPECT_NE(static_cast<const IString*>(result.get()), receiver);
    EXPECT_EQ(text, codePoints(result));
    EXPECT_EQ(encodingId, result->getEncodingId());
    EXPECT_FALSE(result->isNull());
    EXPECT_TRUE(result->isTerminated());
    // length() counts characters and getSize() the encoded size, so the two differ as soon as a
    // character takes more than one byte.
    EXPECT_EQ(static_cast<int>(text.size()), result->length());
    EXPECT_EQ(encodedSize(result.get(), text), result->getSize());
    // The terminator lies just behind the counted size and isn't part of it.
    EXPECT_TRUE(zeroUnitFollows(result.get()));
}

} // namespace

TEST(StringEdit, SliceIsAViewOfTheReceiver) {
    for (const Receiver& r : receiversOf(U"ab\u00E9d")) {
        SCOPED_TRACE(r.kind);
        // An end of -1 means up to the end of the text.
        rilo::P<IString> whole = r.str->slice(0, -1);
        EXPECT_EQ(U"ab\u00E9d", codePoints(whole));
        // The same address shows that no bytes were copied.
        EXPECT_EQ(r.str->getData(), whole->getData());
        EXPECT_EQ(r.str->getSize(), whole->getSize());
        EXPECT_FALSE(whole->isTerminated());  // also when it reaches the receiver's end
        EXPECT_EQ(r.str->getEncodingId(), whole->getEncodingId());
        // A view isn't terminated, so getTerminated() has to build a new string here.
        rilo::P<IString> copy = whole->getTerminated();
        EXPECT_NE(copy.get(), whole.get());
        EXPECT_EQ(U"ab\u00E9d", codePoints(copy));

        // The end is exclusive: 1 to 3 takes the characters 1 and 2.
        rilo::P<IString> middle = r.str->slice(1, 3);
        EXPECT_EQ(U"b\u00E9", codePoints(middle));
        EXPECT_TRUE(sharesBytes(middle.get(), r.str.get()));
        EXPECT_EQ(2, middle->length());

        rilo::P<IString> empty = r.str->slice(2, 2);
        EXPECT_TRUE(empty->isEmpty());
        // Empty and null are different states; an empty slice is still a real string.
        EXPECT_FALSE(empty->isNull());

        rilo::P<IString> tail = r.str->slice(at(r.str, 2), IString::npos);
        EXPECT_EQ(U"\u00E9d", codePoints(tail));
        EXPECT_EQ(U"ab\u00E9d", codePoints(String(r.str).substring(0)));
        EXPECT_EQ(U"b", codePoints(String(r.str).substring(1, 2)));
    }
}

// Both source and middle are gone when inner is read, so inner must keep the underlying bytes
// alive by itself. The slice from 6 gives "world!", and 1 to 4 of that gives "orl".
TEST(StringEdit, SliceOfASliceKeepsTheFirstSourceAlive) {
    for (const Receiver& r : receiversOf(U"hello world")) {
        SCOPED_TRACE(r.kind);
        rilo::P<IString> inner;
        {
            String source(r.str->append(L"!"));  // a fresh string that only the slices will hold
            rilo::P<IString> middle = source->slice(6, -1);
            inner = middle->slice(1, 4);
        }
        EXPECT_EQ(U"orl", codePoints(inner));
    }
}

TEST(StringEdit, BadSlicesAreRefused) {
    struct Bad {
        int start;
        // Refused are an end before the start, a start or end past the 4 characters, and any
        // negative start: -1 is accepted as an end only.
        int end;
    } const cases[] = {{2, 1}, {0, 5}, {5, 5}, {-1, 2}, {-1, -1}, {-2, 1}, {3, 9}};
    for (const Receiver& r : receiversOf(U"abcd")) {
        SCOPED_TRACE(r.kind);
        for (const Bad& b : cases) {
            SCOPED_TRACE(testing::Message() << "slice(" << b.start << ", " << b.end << ")");
            EXPECT_THROW(r.str->slice(b.start, b.end), rilo::CInvalidArgError);
        }
        Position broken = {1, -1};
        EXPECT_THROW(r.str->slice(broken, IString::npos), rilo::CInvalidArgError);
        // A start right at the end is allowed and gives an empty slice.
        EXPECT_NO_THROW(r.str->slice(4, 4));
        EXPECT_NO_THROW(r.str->slice(4, -1));
    }
}

namespace {

// The text goes in at where, after count characters from there have been dropped. A count of 0 is
// a pure insertion and -1 drops everything to the end.
struct InsertCase {
    int where;
    int count;
    const char32_t* expected;
};

// In "abcd", position 2 with count 1 drops the "c" and gives "abxyd"; with -1 it drops "cd" and
// gives "abxy". At position 4 nothing is left to drop, so -1 behaves like 0.
const InsertCase insertCases[] = {
    {2, 0, U"abxycd"}, {2, 1, U"abxyd"}, {2, -1, U"abxy"}, {4, 0, U"abcdxy"},
    {0, 0, U"xyabcd"}, {0, -1, U"xy"},   {0, 4, U"xy"},    {1, 2, U"axyd"},
    {4, -1, U"abcdxy"},
};

} // namespace

TEST(StringEdit, InsertTable) {
    Needle text(U"xy");
    for (const InsertCase& c : insertCases) {
        for (const Receiver& r : receiversOf(U"abcd")) {
            SCOPED_TRACE(testing::Message() << r.kind << " insert at " << c.where << " count " << c.count);
            forEachForm(
                text, [&](auto t) { return r.str->insert(c.where, c.count, t); },
                [&](const char* form, rilo::P<IString> got) {
                    SCOPED_TRACE(form);
                    expectOwnResult(got, r.str.get(), r.str->getEncodingId(), c.expected);
                });
            forEachForm(
                text, [&](auto t) { return r.str->insert(at(r.str, c.where), c.count, t); },
                [&](const char* form, rilo::P<IString> got) {
                    // The index form has already checked encoding and size, so the Position form
                    // is checked for its text only.
                    EXPECT_EQ(std::u32string(c.expected), codePoints(got)) << form << " (Position)";
                });
        }
    }
}

TEST(StringEdit, BadInsertionsAreRefused) {
    struct Bad {
        int where;
        // The count may not reach past the end: from 2 only two characters remain, so 3 is
        // refused, and at 4 even 1 is too many. -1 is the only negative count accepted.
        int count;
    } const cases[] = {{5, 0}, {-1, 0}, {2, 3}, {2, -2}, {0, 5}, {4, 1}};
    for (const Receiver& r : receiversOf(U"abcd")) {
        SCOPED_TRACE(r.kind);
        for (const Bad& b : cases) {
            SCOPED_TRACE(testing::Message() << "insert(" << b.where << ", " << b.count << ")");
            EXPECT_THROW(r.str->insert(b.where, b.count, L"xy"), rilo::CInvalidArgError);
            EXPECT_THROW(r.str->insert(b.where, b.count, "xy"), rilo::CInvalidArgError);
        }
    }
}

TEST(StringEdit, AppendAndPrepend) {
    for (const Receiver& r : receiversOf(U"ab")) {
        SCOPED_TRACE(r.kind);
        const int id = r.str->getEncodingId();
        expectOwnResult(r.str->append(L"cd"), r.str.get(), id, U"abcd");
        expectOwnResult(r.str->append("cd"), r.str.get(), id, U"abcd");
        // The receiver is read as the added text while the result is built from it.
        expectOwnResult(r.str->append(r.str.get()), r.str.get(), id, U"abab");  // itself as the text
        expectOwnResult(r.str->prepend(L"xy"), r.str.get(), id, U"xyab");
        expectOwnResult(r.str->prepend("xy"), r.str.get(), id, U"xyab");
        // The temporary Needle lives until the end of the full expression, so the pointer stays
        // valid during the call.
        expectOwnResult(r.str->prepend(Needle(U"xy").asUTF8.get()), r.str.get(), id, U"xyab");
        // An empty or missing text still gives a new string.
        expectOwnResult(r.str->append(L""), r.str.get(), id, U"ab");
        expectOwnResult(r.str->append(static_cast<const char*>(nullptr)), r.str.get(), id, U"ab");
        expectOwnResult(r.str->prepend(static_cast<const IString*>(nullptr)), r.str.get(), id, U"ab");
        // Narrow texts are Latin-1 whatever the code page is.
        EXPECT_EQ(U"ab\u00E9", codePoints(r.str->append("\xE9")));
        EXPECT_EQ(U"ab\u00E9", codePoints(String(r.str) + "\xE9"));
        EXPECT_EQ(U"\u00E9ab", codePoints("\xE9" + String(r.str)));
    }
}

// The byte 80 becomes the control character U+0080, not what a code page might assign to it, in
// line with the Latin-1 reading of narrow texts.
TEST(StringEdit, NarrowByte80IsU0080) {
    for (const Receiver& r : receiversOf(U"ab")) {
        if (r.str->getEncodingId() == rilo::encodingIdCodePage) continue;  // the code page cannot hold U+0080
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(U"ab\u0080", codePoints(r.str->append("\x80")));
    }
}

// The null string can be a receiver: it counts as empty, and the result is an ordinary string.
TEST(StringEdit, AppendToTheNullString) {
    String null;
    ASSERT_TRUE(null.isNull());
    rilo::P<IString> result = null->append(L"xy");
    EXPECT_FALSE(result->isNull());
    EXPECT_EQ(U"xy", codePoints(result));
}

namespace {

// Describes what happens when a character doesn't fit the receiver: it is replaced, or the result
// moves to another encoding.
struct StoreCase {
    // Has to equal a receiver's kind exactly, since rows are matched by text.
    const char* kind;  // the receiver
    char32_t added;
    int encodingId;    // of the result
    char32_t stored;
};

} // namespace

TEST(StringEdit, CharactersTheReceiverCannotHold) {
    // Latin-1 stays Latin-1 and stores '?'. Code page and UTF-16 receivers switch to UTF-8 for a
    // character they can't hold. A value beyond U+10FFFF becomes U+FFFD in UTF-8 and UTF-16, while
    // UTF-32 keeps it as it is.
    const StoreCase cases[] = {
        {"Latin-1", 0x20AC, rilo::encodingIdLatin1, U'?'},
        {"UTF-32", 0x20AC, rilo::encodingIdUTF32, 0x20AC},
        {"UTF-16", 0x20AC, rilo::encodingIdUTF16, 0x20AC},
        {"UTF-8", 0x20AC, rilo::encodingIdUTF8, 0x20AC},
        {"code page", 0x0416, rilo::encodingIdUTF8, 0x0416},       // promoted, every character kept
        {"UTF-16", 0xD800, rilo::encodingIdUTF8, 0xD800},          // promoted, three bytes
        {"UTF-32", 0xD800, rilo::encodingIdUTF32, 0xD800},
        {"UTF-8", 0x110000, rilo::encodingIdUTF8, 0xFFFD},         // beyond Unicode
        {"UTF-16", 0x110000, rilo::encodingIdUTF16, 0xFFFD},
        {"UTF-32", 0x110000, rilo::encodingIdUTF32, 0x110000},
        {"Latin-1", 0x110000, rilo::encodingIdLatin1, U'?'},
        {"code page", 0x110000, rilo::encodingIdUTF8, 0xFFFD},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " + U+" << std::hex << static_cast<uint32_t>(c.added));
        // Guards against a row whose kind matches no receiver, which would otherwise pass without
        // checking anything.
        bool seen = false;
        for (const Receiver& r : receiversOf(U"a\u00E9")) {
            if (std::string(r.kind) != c.kind) continue;
            seen = true;
            std::u32string added(1, c.added);
            String text = utf32(added);
            std::u32string expected = U"a\u00E9";
            expected.push_back(c.stored);
            expectOwnResult(r.str->append(text.get()), r.str.get(), c.encodingId, expected);
            std::u32string inserted = U"a";
            inserted.push_back(c.stored);
            expectOwnResult(r.str->insert(1, 1, text.get()), r.str.get(), c.encodingId, inserted);
        }
        EXPECT_TRUE(seen);
    }
    // The UTF-8 form of U+D800 takes three bytes.
    String utf16 = rilo::toWCharString(utf32(U"a"));
    // Built in UTF-32, which can hold a lone surrogate. Appending it promotes the UTF-16 text to
    // UTF-8, where "a" takes one byte and the surrogate three, 4 in all.
    String withSurrogate = utf32(std::u32string(1, static_cast<char32_t>(0xD800)));
    EXPECT_EQ(4, utf16->append(withSurrogate.get())->getSize());
}
