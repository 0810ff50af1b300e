#include <gtest/gtest.h>

#include <string>

#include "rilo/CCastError.h"
#include "rilo/CEndOfStreamError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/CMemoryIOStream.h"
#include "rilo/CStreamClosedError.h"
#include "rilo/IMemoryManager.h"
#include "rilo/createMemoryManager.h"
#include "rilo/interfaceCast.h"
#include "streamTestSupport.h"

using namespace rilo;

namespace {

std::string contentOf(CMemoryIOStream& s) {
    P<IMemoryBlock> b = s.getMemoryBlock();
    return std::string(reinterpret_cast<const char*>(b->getData()), b->getSize());
}

TEST(MemoryIOStream, WithoutABlockItIsEmpty) {
    P<CMemoryIOStream> s = createMemoryIOStream(__FILE__, __LINE__, nullptr);
    char buf[4];
    EXPECT_EQ(0, s->getSize());
    EXPECT_TRUE(s->isEndOfStream());
    EXPECT_EQ(0, s->read(buf, 4));
    P<IURI> uri;
    EXPECT_FALSE(s->getURI(uri));
}

TEST(MemoryIOStream, OverABlockItReadsAndOverwritesInPlace) {
    P<IMemoryBlock> block = adopt<IMemoryBlock>(new CMemoryBlock(10, "0123456789"));
    P<CMemoryIOStream> s = adopt(new CMemoryIOStream(block.get()));
    char buf[10];
    EXPECT_EQ(10, s->readFully(buf, 10));
    EXPECT_EQ("0123456789", std::string(buf, 10));
    s->seek(0);
    s->writeFully("abc", 3);
    EXPECT_EQ(10, s->getSize());
    EXPECT_EQ(3, s->getPosition());
    // The bytes are shared with the block's other holder.
    EXPECT_EQ("abc3456789", std::string(reinterpret_cast<const char*>(block->getData()), 10));
}

TEST(MemoryIOStream, GrowsByDoublingAndFirstAtTheCapacity) {
    P<CMemoryIOStream> s = adopt(new CMemoryIOStream());
    std::string data(100, 'x');
    s->writeFully(data.data(), 100);
    EXPECT_EQ(100, s->getSize());
    P<IMemoryBlock> b = s->getMemoryBlock();
    int capacity = b->getCapacity();
    ASSERT_GE(capacity, 100);
    // A write that ends exactly on the capacity still grows the block first.
    s->writeFully(data.data(), capacity - 100);
    EXPECT_EQ(capacity, s->getSize());
    EXPECT_GE(b->getCapacity(), 200);
    EXPECT_GT(b->getCapacity(), capacity);
    // Many appends.
    for (int i = 0; i < 1000; ++i) s->writeFully("0123456789", 10);
    EXPECT_EQ(capacity + 10000, s->getSize());
    s->seek(capacity);
    char buf[10];
    s->readFully(buf, 10);
    EXPECT_EQ("0123456789", std::string(buf, 10));
}

TEST(MemoryIOStream, SeekBounds) {
    P<CMemoryIOStream> s = adopt(new CMemoryIOStream());
    s->writeFully("12345", 5);
    s->seek(5);
    EXPECT_EQ(5, s->getPosition());
    EXPECT_THROW(s->seek(6), CInvalidArgError);
    EXPECT_THROW(s->seek(-1), CInvalidArgError);
    EXPECT_EQ(5, s->getPosition());
    s->seekFromEnd(-2);
    EXPECT_EQ(3, s->getPosition());
    s->seekFromEnd(0);
    EXPECT_EQ(5, s->getPosition());
    EXPECT_THROW(s->seekFromEnd(1), CInvalidArgError);
    s->seek(1);
    s->seekRelative(2);
    EXPECT_EQ(3, s->getPosition());
    EXPECT_THROW(s->seekRelative(-4), CInvalidArgError);
}

TEST(MemoryIOStream, ReadFullyAndSkipFullyAtTheEnd) {
    P<CMemoryIOStream> s = adopt(new CMemoryIOStream());
    s->writeFully("0123456789", 10);
    s->seek(5);
    char buf[8];
    EXPECT_THROW(s->readFully(buf, 8), CEndOfStreamError);
    EXPECT_EQ(10, s->getPosition());
    s->seek(5);
    EXPECT_EQ(5, s->skip(100));
    s->seek(5);
    EXPECT_THROW(s->skipFully(6), CEndOfStreamError);
    EXPECT_EQ(10, s->getPosition());
    s->seek(2);
    s->skipFully(3);
    EXPECT_EQ(5, s->getPosition());
    uint8_t b2[2];
    EXPECT_EQ(2, s->read(b2, 2));
    EXPECT_EQ('5', b2[0]);
    EXPECT_EQ(2, s->skip(2u));
}

TEST(MemoryIOStream, NegativeCountsAreRefused) {
    P<CMemoryIOStream> s = adopt(new CMemoryIOStream());
    s->writeFully("0123456789", 10);
    s->seek(0);
    char buf[4];
    EXPECT_THROW(s->read(buf, -1), CInvalidArgError);
    EXPECT_THROW(s->readFully(buf, -1), CInvalidArgError);
    EXPECT_THROW(s->skip(-1), CInvalidArgError);
    EXPECT_THROW(s->skipFully(-1), CInvalidArgError);
    EXPECT_THROW(s->write(buf, -1), CInvalidArgError);
    EXPECT_THROW(s->writeFully(buf, -1), CInvalidArgError);
    EXPECT_EQ(0, s->getPosition());
    EXPECT_EQ(10, s->getSize());
    EXPECT_EQ(0, s->read(buf, 0));
    s->writeFully(buf, 0);
    EXPECT_EQ(10, s->getSize());
}

TEST(MemoryIOStream, ClosedStream) {
    P<CMemoryIOStream> s = adopt(new CMemoryIOStream());
    s->writeFully("abc", 3);
    P<IStreamMarker> marker;
    s->createMarker(marker);
    s->close();
    EXPECT_TRUE(s->isClosed());
    EXPECT_EQ(3, s->getSize());
    EXPECT_EQ(3, s->getPosition());
    EXPECT_TRUE(s->isEndOfStream());
    char buf[2];
    try {
        s->read(buf, 1);
        FAIL() << "no error";
    } catch (const CStreamClosedError& e) {
        EXPECT_EQ(L"The stream has been closed.", show(e.getDescription()));
    }
    EXPECT_THROW(s->readFully(buf, 1), CStreamClosedError);
    EXPECT_THROW(s->skip(1), CStreamClosedError);
    EXPECT_THROW(s->skipFully(1), CStreamClosedError);
    EXPECT_THROW(s->write(buf, 1), CStreamClosedError);
    EXPECT_THROW(s->writeFully(buf, 1), CStreamClosedError);
    EXPECT_THROW(s->flush(), CStreamClosedError);
    EXPECT_THROW(s->seek(0), CStreamClosedError);
    EXPECT_THROW(s->seekFromEnd(0), CStreamClosedError);
    EXPECT_THROW(s->seekRelative(0), CStreamClosedError);
    EXPECT_THROW(s->createMarker(marker), CStreamClosedError);
    EXPECT_THROW(s->gotoMarker(marker.get()), CStreamClosedError);
    // clear and the block still work.
    s->clear();
    EXPECT_EQ(0, s->getSize());
    EXPECT_EQ(0, s->getMemoryBlock()->getSize());
}

TEST(MemoryIOStream, Markers) {
    P<CMemoryIOStream> a = adopt(new CMemoryIOStream());
    std::string data(20, 'm');
    a->writeFully(data.data(), 20);
    a->seek(10);
    P<IStreamMarker> marker;
    a->createMarker(marker);
    a->seek(2);
    a->gotoMarker(marker.get());
    EXPECT_EQ(10, a->getPosition());
    // A marker of one memory stream positions another.
    P<CMemoryIOStream> b = adopt(new CMemoryIOStream());
    b->writeFully(data.data(), 15);
    b->gotoMarker(marker.get());
    EXPECT_EQ(10, b->getPosition());
    // Its position must still lie in the stream.
    a->clear();
    EXPECT_THROW(a->gotoMarker(marker.get()), CInvalidArgError);
    EXPECT_THROW(a->gotoMarker(nullptr), CInvalidArgError);
    EXPECT_NE(nullptr, interfaceCast<CMemoryIOStream::IMarker>(marker.get()));
}

TEST(MemoryIOStream, AForeignMarkerIsACastError) {
    class Foreign : public CObject, public IStreamMarker {
    public:
        void markerReserved() override {}
    };
    P<IStreamMarker> foreign = adopt<IStreamMarker>(new Foreign());
    P<CMemoryIOStream> s = adopt(new CMemoryIOStream());
    EXPECT_THROW(s->gotoMarker(foreign.get()), CCastError);
}

TEST(MemoryIOStream, WritingBytesOfItsOwnBlock) {
    P<CMemoryIOStream> s = adopt(new CMemoryIOStream());
    s->writeFully("0123456789", 10);
    P<IMemoryBlock> block = s->getMemoryBlock();
    block->setCapacity(10);
    // Appending the stream's own bytes forces the block to move while they are read.
    for (int round = 0; round < 5; ++round) {
        P<IMemoryBlock> live = s->getMemoryBlock();
        int size = live->getSize();
        s->writeFully(live->getData(), size);
    }
    std::string expected = "0123456789";
    for (int round = 0; round < 5; ++round) expected += expected;
    EXPECT_EQ(expected, contentOf(*s));
    // Overlapping in place.
    s->seek(1);
    s->writeFully(s->getMemoryBlock()->getData(), 5);
    EXPECT_EQ("0012346789", contentOf(*s).substr(0, 10));
}

TEST(MemoryIOStream, AnswersAsEveryStreamInterface) {
    P<CMemoryIOStream> s = adopt(new CMemoryIOStream());
    P<IOutStream> out(s.get());
    P<IIOStream> io(s.get());
    P<ISeekableInStream> in(s.get());
    out->writeFully("ab", 2);
    EXPECT_EQ(3, io->write("cde", 3));
    in->seek(0);
    char buf[5];
    EXPECT_EQ(5, io->readFully(buf, 5));
    EXPECT_EQ("abcde", std::string(buf, 5));
    P<ISeekableStream> seekable(s.get());
    seekable->seekFromEnd(-1);
    EXPECT_EQ(4, s->getPosition());
    P<IResetableOutStream> resetable(s.get());
    P<IStreamMarker> m;
    resetable->createMarker(m);
    io->flush();
    out->flush();
}

TEST(MemoryIOStream, KeepsACopyOfItsURI) {
    CURI uri(String("mem:/x"));
    P<CMemoryIOStream> s = adopt(new CMemoryIOStream(nullptr, &uri));
    P<IURI> got;
    s->getURI(got);
    ASSERT_TRUE(got);
    EXPECT_NE(static_cast<IURI*>(&uri), got.get());
    EXPECT_EQ(L"mem:/x", show(got->toString()));
}

TEST(MemoryIOStream, MemoryManagerHelper) {
    P<IMemoryManager> manager = createMemoryManager(__FILE__, __LINE__);
    ASSERT_TRUE(manager);
    P<IMemoryBlock> block = manager->allocate(64);
    ASSERT_TRUE(block);
    P<CMemoryIOStream> s = createMemoryIOStream(__FILE__, __LINE__, block.get());
    EXPECT_EQ(block->getSize(), s->getSize());
}

} // namespace
