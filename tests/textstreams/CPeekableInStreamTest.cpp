/*
 * Exercises CPeekableInStream, which reads ahead in a source and still lets those bytes be read
 * afterwards. Two cursors matter: the consumer position, moved by reading and skipping, and the
 * peek position, which runs ahead of it until rewound. The listed cases each run a small function
 * on a fresh stream over a memory source, and the helpers turn results into strings and offsets
 * for comparing. Further tests cover a cancelled search, a source that delivers one byte per read,
 * and a peek of 70000 bytes.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "rilo/CEndOfStreamError.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/CPeekableInStream.h"
#include "rilo/CStreamClosedError.h"
#include "rilo/ISignalFactory.h"
#include "streamTestSupport.h"

using namespace rilo;
using testsupport::memorySource;

namespace {

const std::string digits = "0123456789abcdefghijklmnopqrstuvwxyz";

std::string peekText(CPeekableInStream& s, int n) {
    std::string buf(static_cast<size_t>(n), '\0');
    // Cuts the buffer to the number of bytes delivered, so a short peek shows as a shorter string.
    // The call also moves the peek cursor: two calls in a row give successive pieces.
    buf.resize(static_cast<size_t>(s.peek(&buf[0], n)));
    return buf;
}

std::string readText(CPeekableInStream& s, int n) {
    std::string buf(static_cast<size_t>(n), '\0');
    buf.resize(static_cast<size_t>(s.read(&buf[0], n)));
    return buf;
}

// Both bases have a getPosition, and the cast picks the one to ask. This one gives the consumer
// position and also rewinds a pending peek, so ask peekPosition first when both are wanted.
int64_t streamPosition(CPeekableInStream& s) { return static_cast<IStreamBase&>(s).getPosition(); }
int64_t peekPosition(CPeekableInStream& s) { return static_cast<IPeekableInStream&>(s).getPosition(); }

// The result is an offset from the consumer position, or -1. limit is the number of bytes
// searched, and the whole pattern must lie within it.
int64_t findIn(CPeekableInStream& s, const std::string& pattern, int limit, ISignal* cancel = nullptr) {
    P<IMemoryBlock> block = adopt<IMemoryBlock>(new CMemoryBlock(static_cast<int>(pattern.size()), pattern.data()));
    return s.find(block.get(), limit, cancel);
}

struct PeekCase {
    const char* name;
    std::string source;
    std::function<void(CPeekableInStream&, CMemoryIOStream& source)> run;
};

} // namespace

TEST(CPeekableInStream, ListedCases) {
    const PeekCase cases[] = {
        {"peek 4 then read 10", digits,
         [](CPeekableInStream& s, CMemoryIOStream&) {
             EXPECT_EQ("0123", peekText(s, 4));
             EXPECT_EQ("0123456789", readText(s, 10));
             EXPECT_EQ("abc", readText(s, 3));
         }},
        {"successive peeks continue, rewind starts again", digits,
         [](CPeekableInStream& s, CMemoryIOStream&) {
             EXPECT_EQ("01", peekText(s, 2));
             EXPECT_EQ("23", peekText(s, 2));
             s.rewindPeek();
             EXPECT_EQ("01", peekText(s, 2));
         }},
        {"peek cursor versus consumer position", digits,
         [](CPeekableInStream& s, CMemoryIOStream&) {
             EXPECT_EQ("012", readText(s, 3));
             EXPECT_EQ("34", peekText(s, 2));
             EXPECT_EQ(5, peekPosition(s));
             EXPECT_EQ(3, streamPosition(s)); // rewinds the pending peek
             EXPECT_EQ(3, peekPosition(s));
             EXPECT_EQ("34", peekText(s, 2));
         }},
        {"find within the limit only", "xxab",
         [](CPeekableInStream& s, CMemoryIOStream&) {
             EXPECT_EQ(2, findIn(s, "ab", 4));
             // The match covers bytes 2 and 3, and three searched bytes hold only its 'a'.
             EXPECT_EQ(-1, findIn(s, "ab", 3));
             EXPECT_EQ("xxab", readText(s, 10));
         }},
        {"find on a source shorter than the limit", "xxab",
         [](CPeekableInStream& s, CMemoryIOStream&) {
             EXPECT_EQ(2, findIn(s, "ab", 100));
             EXPECT_EQ(-1, findIn(s, "abc", 100));
             EXPECT_EQ(0, streamPosition(s));
         }},
        {"find after a failed candidate", "aXaab",
         [](CPeekableInStream& s, CMemoryIOStream&) {
             // The 'a' at 2 starts a candidate that fails at 3, where the match begins. The search
             // must therefore go back to the byte after the candidate's start, not continue after
             // the mismatch.
             EXPECT_EQ(3, findIn(s, "ab", 5));
             EXPECT_EQ(2, findIn(s, "aab", 5));
             EXPECT_EQ(-1, findIn(s, "ba", 5));
         }},
        {"find continues from the consumer position", "abxxab",
         [](CPeekableInStream& s, CMemoryIOStream&) {
             EXPECT_EQ("ab", readText(s, 2));
             EXPECT_EQ(2, findIn(s, "ab", 10));
         }},
        {"skip through the look-ahead into the source", digits,
         [](CPeekableInStream& s, CMemoryIOStream&) {
             EXPECT_EQ("012", peekText(s, 3));
             // The count runs from the consumer position, not the peek cursor: three peeked bytes
             // and two from the source.
             EXPECT_EQ(5, s.skip(5));
             EXPECT_EQ("56", readText(s, 2));
         }},
        {"skipFully through the look-ahead", digits,
         [](CPeekableInStream& s, CMemoryIOStream&) {
             EXPECT_EQ("012", peekText(s, 3));
             s.skipFully(5);
             EXPECT_EQ(5, streamPosition(s));
             EXPECT_THROW(s.skipFully(100), CEndOfStreamError);
         }},
        {"dropLookAhead skips what was peeked", digits,
         [](CPeekableInStream& s, CMemoryIOStream&) {
             EXPECT_EQ("01234567", peekText(s, 8));
             s.dropLookAhead();
             EXPECT_EQ("89", readText(s, 2));
         }},
        {"peeked bytes keep the stream from its end", "abc",
         [](CPeekableInStream& s, CMemoryIOStream& source) {
             EXPECT_EQ("abc", peekText(s, 10));
             // Asking for 10 bytes has drained the source, but three bytes still wait in the
             // look-ahead.
             EXPECT_TRUE(source.isEndOfStream());
             EXPECT_FALSE(s.isEndOfStream());
             EXPECT_EQ("abc", readText(s, 10));
             EXPECT_TRUE(s.isEndOfStream());
             char none[1];
             EXPECT_EQ(0, s.read(none, 1));
         }},
        {"readFully across look-ahead and source", digits,
         [](CPeekableInStream& s, CMemoryIOStream&) {
             char buf[8];
             EXPECT_EQ("01", peekText(s, 2));
             EXPECT_EQ(6, s.readFully(buf, 6));
             EXPECT_EQ("012345", std::string(buf, 6));
             EXPECT_EQ("67", peekText(s, 2));
             EXPECT_EQ(8, s.readFully(buf, 8));
             EXPECT_EQ("6789abcd", std::string(buf, 8));
         }},
        {"short readFully raises the source's end of stream", "abc",
         [](CPeekableInStream& s, CMemoryIOStream&) {
             char buf[8];
             EXPECT_EQ("ab", peekText(s, 2));
             EXPECT_THROW(s.readFully(buf, 8), CEndOfStreamError);
         }},
        {"size, close and closed state are the source's", digits,
         [](CPeekableInStream& s, CMemoryIOStream& source) {
             EXPECT_EQ(static_cast<int64_t>(digits.size()), s.getSize());
             EXPECT_EQ("0123", peekText(s, 4));
             s.close();
             EXPECT_TRUE(source.isClosed());
             EXPECT_TRUE(s.isClosed());
             // The look-ahead is kept: the peeked bytes are still served.
             EXPECT_EQ("0123", readText(s, 4));
             // The look-ahead is used up, so this read has to go to the closed source.
             EXPECT_THROW(readText(s, 1), CStreamClosedError);
         }},
    };
    for (const PeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        P<CMemoryIOStream> source = memorySource(c.source);
        P<CPeekableInStream> stream = adopt(new CPeekableInStream(source.get()));
        c.run(*stream, *source);
    }
}

TEST(CPeekableInStream, FindStopsWhenCancelled) {
    P<CMemoryIOStream> source = memorySource("aaaaab");
    P<CPeekableInStream> stream = adopt(new CPeekableInStream(source.get()));
    P<ISignal> cancel = getSignalFactory()->createSignal();
    cancel->set();
    // The candidate at 0 fails and the signal is then seen. The answer is the same -1 as for an
    // absent pattern, so a caller has to look at the signal to tell them apart.
    EXPECT_EQ(-1, findIn(*stream, "ab", 6, cancel.get()));
    // A match at the first candidate needs no question.
    EXPECT_EQ(0, findIn(*stream, "aa", 6, cancel.get()));
    cancel->reset();
    EXPECT_EQ(4, findIn(*stream, "ab", 6, cancel.get()));
}

TEST(CPeekableInStream, ShortReadingSource) {
    P<testsupport::CShortReadingStream> source = adopt(new testsupport::CShortReadingStream(digits, 1));
    P<CPeekableInStream> stream = adopt(new CPeekableInStream(source.get()));
    // Each peek asks the source once.
    EXPECT_EQ("0", peekText(*stream, 4));
    EXPECT_EQ("1", peekText(*stream, 4));
    EXPECT_EQ(2, peekPosition(*stream));
    // The read serves the two peeked bytes, then asks the source once more.
    EXPECT_EQ("012", readText(*stream, 10));
    EXPECT_EQ(3, streamPosition(*stream));
    // A find searches only what one peek delivered.
    EXPECT_EQ(-1, findIn(*stream, "45", 10));
    // The byte that find pulled in is still there to peek.
    EXPECT_EQ("3", peekText(*stream, 1));
}

TEST(CPeekableInStream, PeekLongerThanTheSourceThenReadAll) {
    std::string big(100000, 'x');
    // A repeating alphabet shows misplaced blocks that a run of equal bytes would hide: byte 70000
    // must be 'i', as 70000 % 26 is 8.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    P<CMemoryIOStream> source = memorySource(big);
    P<CPeekableInStream> stream = adopt(new CPeekableInStream(source.get()));
    EXPECT_EQ(big.substr(0, 70000), peekText(*stream, 70000));
    EXPECT_EQ(big.substr(70000, 10), peekText(*stream, 10));
    // Reading starts at the consumer position 0 although the peek cursor stands at 70010. The
    // bytes already peeked come first, then the other 29990.
    std::string all = readText(*stream, 200000);
    EXPECT_EQ(big, all);
    EXPECT_TRUE(stream->isEndOfStream());
}
