#include <string>

#include <gtest/gtest.h>

#include "rilo/CEndOfStreamError.h"
#include "rilo/CStreamClosedError.h"
#include "rilo/CStringInStream.h"
#include "rilo/CStringOutStream.h"
#include "rilo/ICharEncoding.h"
#include "rilo/IURI.h"

using namespace rilo;

namespace {

std::string bytesOfString(const String& s) {
    return std::string(static_cast<const char*>(s->getData()), static_cast<size_t>(s->getSize()));
}

std::string readAll(IInStream& s) {
    std::string out;
    char buf[7];
    int n;
    while ((n = s.read(buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    return out;
}

} // namespace

TEST(CStringInStream, NarrowAndWideBytes) {
    struct Case {
        P<CStringInStream> stream;
        int64_t size;
        std::string bytes;
    };
    const Case cases[] = {
        {adopt(new CStringInStream("")), 0, ""},
        {adopt(new CStringInStream("ab\xE9")), 3, "ab\xE9"},
        {adopt(new CStringInStream(L"")), 0, ""},
        {adopt(new CStringInStream(L"A\x20ac\xd83d")), 6, std::string("A\0\xAC\x20\x3D\xD8", 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.size, c.stream->getSize());
        EXPECT_EQ(c.size == 0, c.stream->isEndOfStream());
        EXPECT_EQ(c.bytes, readAll(*c.stream));
        EXPECT_EQ(c.size, c.stream->getPosition());
        EXPECT_TRUE(c.stream->isEndOfStream());
        P<IURI> uri;
        EXPECT_TRUE(c.stream->getURI(uri).isNull());
    }
}

TEST(CStringInStream, CopiesTheTextAtConstruction) {
    char text[] = "xyz";
    P<CStringInStream> s = adopt(new CStringInStream(text));
    text[0] = 'Q';
    EXPECT_EQ("xyz", readAll(*s));
}

TEST(CStringInStream, MemoryStreamErrorsPassThrough) {
    P<CStringInStream> s = adopt(new CStringInStream("abcd"));
    char buf[8];
    s->skipFully(1);
    EXPECT_EQ(2, s->skip(2));
    EXPECT_THROW(s->readFully(buf, 2), CEndOfStreamError);
    EXPECT_TRUE(s->isEndOfStream());
    s->close();
    EXPECT_TRUE(s->isClosed());
    EXPECT_THROW(s->read(buf, 1), CStreamClosedError);
}

TEST(CStringOutStream, SizePositionAndText) {
    P<CStringOutStream> s = adopt(new CStringOutStream(0));
    EXPECT_EQ(0, s->getSize());
    EXPECT_EQ(0, s->getPosition());
    s->writeFully("ab", 2);
    EXPECT_EQ(3, s->write("c\0d", 3));
    EXPECT_EQ(5, s->getSize());
    EXPECT_EQ(5, s->getPosition());
    String text = s->getString();
    EXPECT_EQ(std::string("abc\0d", 5), bytesOfString(text));
    EXPECT_EQ(encodingIdCodePage, text->getEncodingId());
}

TEST(CStringOutStream, GrowsPastItsInitialSize) {
    const int sizes[] = {0, 1, 100};
    for (int initial : sizes) {
        P<CStringOutStream> s = adopt(new CStringOutStream(initial));
        std::string expected;
        for (int i = 0; i < 70000; ++i) expected += static_cast<char>('a' + i % 23);
        for (size_t i = 0; i < expected.size(); i += 1000) {
            size_t n = std::min<size_t>(1000, expected.size() - i);
            s->writeFully(expected.data() + i, static_cast<int>(n));
        }
        EXPECT_EQ(70000, s->getSize());
        EXPECT_EQ(expected, bytesOfString(s->getString()));
    }
}

TEST(CStringOutStream, WritesAfterCloseAreCollected) {
    P<CStringOutStream> s = adopt(new CStringOutStream());
    s->writeFully("ab", 2);
    s->close();
    EXPECT_TRUE(s->isClosed());
    s->writeFully("c", 1);
    s->flush();
    EXPECT_EQ("abc", bytesOfString(s->getString()));
}

TEST(CStringOutStream, FailedWriteLeavesTheCountAlone) {
    P<CStringOutStream> s = adopt(new CStringOutStream(4));
    s->writeFully("ab", 2);
    EXPECT_ANY_THROW(s->writeFully("x", -1));
    EXPECT_EQ(2, s->getSize());
    EXPECT_EQ("ab", bytesOfString(s->getString()));
}
