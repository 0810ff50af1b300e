#include <string>

#include <gtest/gtest.h>

#include "rilo/CBase64InStream.h"
#include "rilo/CBase64OutStream.h"
#include "rilo/CParseError.h"
#include "rilo/CStreamClosedError.h"
#include "rilo/CStringInStream.h"
#include "rilo/CStringOutStream.h"
#include "rilo/createMemoryManager.h"
#include "streamTestSupport.h"

using namespace rilo;
using testsupport::bytesOf;
using testsupport::memorySource;

namespace {

// The bytes a Base64 out-stream writes to its target for one flush of data.
std::string encodeOnce(const std::string& data) {
    P<CMemoryIOStream> target = createMemoryIOStream(__FILE__, __LINE__, nullptr);
    {
        P<CBase64OutStream> s = adopt(new CBase64OutStream(target.get()));
        if (!data.empty()) s->writeFully(data.data(), static_cast<int>(data.size()));
        s->flush();
    }
    return bytesOf(target.get());
}

std::string decodeAll(const std::string& text) {
    P<CMemoryIOStream> source = memorySource(text);
    P<CBase64InStream> s = adopt(new CBase64InStream(source.get()));
    std::string out;
    char buf[5];
    int n;
    while ((n = s->read(buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    EXPECT_TRUE(s->isEndOfStream());
    EXPECT_EQ(static_cast<int64_t>(out.size()), s->getPosition());
    return out;
}

} // namespace

TEST(Base64Streams, CodecTable) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"M", "TQ"},
        {"Ma", "TWE"},
        {"Man", "TWFu"},
        {"Many", "TWFueQ"},
        {std::string("\0\xFF\x10\x80", 4), "AP8QgA"},
        {"\xFB\xFF\xBF", "+/+/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text + std::string(1, '\0'), encodeOnce(c.bytes)) << c.text;
        EXPECT_EQ(c.bytes, decodeAll(c.text)) << c.text;
        // The zero byte the out-stream writes ends the text.
        EXPECT_EQ(c.bytes, decodeAll(c.text + std::string("\0TWFu", 5))) << c.text;
    }
    EXPECT_EQ("", decodeAll("T")); // a single character gives nothing
    EXPECT_EQ("Man", decodeAll("TWFuT"));
}

TEST(Base64Streams, RoundTripOfAllByteValues) {
    std::string all;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
        all += "x";
        std::string text = encodeOnce(all);
        text.pop_back();
        EXPECT_EQ(all, decodeAll(text));
    }
}

TEST(Base64Streams, RefusedCharacters) {
    const char* texts[] = {"TWF=", "TW Fu", "TWFu\n", "TWFu=", "TQ==", "\xC3\xA9TWF", "TWFu-", "T\x80"};
    for (const char* t : texts) {
        P<CMemoryIOStream> source = memorySource(t);
        P<CBase64InStream> s = adopt(new CBase64InStream(source.get()));
        char buf[16];
        EXPECT_THROW(s->read(buf, sizeof buf), CParseError) << t;
    }
}

TEST(Base64Streams, DoubleFlushWritesTheTextTwice) {
    P<CMemoryIOStream> target = createMemoryIOStream(__FILE__, __LINE__, nullptr);
    {
        P<CBase64OutStream> s = adopt(new CBase64OutStream(target.get()));
        s->writeFully("Man", 3);
        s->flush();
        s->flush();
    }
    // The destructor adds nothing: nothing was written since the last flush.
    EXPECT_EQ(std::string("TWFu\0TWFu\0", 10), bytesOf(target.get()));
}

TEST(Base64Streams, FlushWritesEverythingSoFar) {
    P<CMemoryIOStream> target = createMemoryIOStream(__FILE__, __LINE__, nullptr);
    {
        P<CBase64OutStream> s = adopt(new CBase64OutStream(target.get()));
        s->flush();
        s->write("M", 1);
        s->flush();
        EXPECT_EQ(2, s->write("an", 2));
    }
    // Empty flush, then M, then the destructor's flush of Man.
    EXPECT_EQ(std::string("\0TQ\0TWFu\0", 9), bytesOf(target.get()));
}

TEST(Base64Streams, DestructorFlushesAnUnflushedStreamOnce) {
    P<CMemoryIOStream> target = createMemoryIOStream(__FILE__, __LINE__, nullptr);
    { P<CBase64OutStream> s = adopt(new CBase64OutStream(target.get())); }
    EXPECT_EQ(std::string("\0", 1), bytesOf(target.get()));
    target->clear();
    {
        P<CBase64OutStream> s = adopt(new CBase64OutStream(target.get()));
        s->writeFully("Ma", 2);
    }
    EXPECT_EQ(std::string("TWE\0", 4), bytesOf(target.get()));
}

TEST(Base64Streams, DestructorSwallowsAClosedTarget) {
    P<CStringOutStream> text = adopt(new CStringOutStream());
    P<CMemoryIOStream> target = createMemoryIOStream(__FILE__, __LINE__, nullptr);
    P<CBase64OutStream> s = adopt(new CBase64OutStream(target.get()));
    s->writeFully("M", 1);
    s->close(); // closes the target at once, writes nothing
    EXPECT_TRUE(target->isClosed());
    EXPECT_TRUE(s->isClosed());
    EXPECT_THROW(s->flush(), CStreamClosedError);
    s->writeFully("a", 1);
    EXPECT_NO_THROW(s = nullptr);
    EXPECT_EQ(0, target->getSize());
}

TEST(Base64Streams, ThroughStringStreams) {
    P<CStringOutStream> text = adopt(new CStringOutStream());
    P<CBase64OutStream> out = adopt(new CBase64OutStream(text.get()));
    out->writeFully("hello", 5);
    out->flush();
    String collected = text->getString();
    EXPECT_EQ(std::string("aGVsbG8\0", 8),
              std::string(static_cast<const char*>(collected->getData()), static_cast<size_t>(collected->getSize())));
    P<CStringInStream> in = adopt(new CStringInStream(static_cast<const char*>(collected->getData())));
    P<CBase64InStream> decoded = adopt(new CBase64InStream(in.get()));
    char buf[10];
    EXPECT_EQ(5, decoded->read(buf, 10));
    EXPECT_EQ("hello", std::string(buf, 5));
}

TEST(Base64Streams, InStreamSizePositionAndShortReads) {
    P<CMemoryIOStream> empty = memorySource("");
    P<CBase64InStream> e = adopt(new CBase64InStream(empty.get()));
    char buf[16];
    EXPECT_TRUE(e->isEndOfStream());
    EXPECT_EQ(0, e->read(buf, 4));
    EXPECT_EQ(-1, e->getSize());

    P<IMemoryManager> manager = createMemoryManager(__FILE__, __LINE__);
    P<CMemoryIOStream> source = memorySource("TWFueQ"); // 4 bytes
    P<CBase64InStream> s = adopt(new CBase64InStream(source.get(), manager.get()));
    EXPECT_EQ(0, s->getPosition());
    EXPECT_FALSE(s->isEndOfStream());
    EXPECT_EQ(1, s->skip(1));
    EXPECT_EQ(1, s->getPosition());
    EXPECT_EQ(3, s->readFully(buf, 10)); // short, and no error
    EXPECT_EQ("any", std::string(buf, 3));
    EXPECT_EQ(4, s->getPosition());
    EXPECT_TRUE(s->isEndOfStream());
    s->skipFully(5); // no error either
    EXPECT_EQ(4, s->getPosition());
}

TEST(Base64Streams, LargeText) {
    std::string data;
    for (unsigned i = 0; i < 1200000; ++i) data += static_cast<char>((i * 7919u) >> 3);
    std::string text = encodeOnce(data);
    text.pop_back();
    EXPECT_EQ(1600000u, text.size());
    std::string back = decodeAll(text);
    EXPECT_EQ(data.size(), back.size());
    EXPECT_TRUE(data == back); // no diff print of megabytes
}
