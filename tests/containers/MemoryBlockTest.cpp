/*
 * Exercises CMemoryBlock as a resizable byte buffer: how size and capacity move apart, how bytes
 * are compared and edited, and how the block is written and read back. The helpers blockOf() and
 * bytesOf() convert between blocks and strings, so each test can state its expected content as
 * text. The failure tests share one rule: a call that throws or returns false leaves the old
 * content in place. The serializer tests replay recorded values through a reader that can be told
 * to fail at a chosen record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "../support/CRecordingSerializer.h"
#include "rilo/CError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/createObject.h"

using namespace rilo;
using testsupport::CRecordingReader;
using testsupport::CRecordingWriter;

namespace {

P<CMemoryBlock> blockOf(const std::string& bytes) {
    return createObject<CMemoryBlock>(__FILE__, __LINE__, static_cast<int>(bytes.size()), bytes.data());
}

std::string bytesOf(const IMemoryBlock* block) {
    return std::string(reinterpret_cast<const char*>(block->getData()), static_cast<size_t>(block->getSize()));
}

} // namespace

TEST(MemoryBlock, ConstructionSizesAndCapacities) {
    // With size 0 the source pointer does not matter: no buffer is allocated and getData() is
    // null.
    P<CMemoryBlock> empty = createObject<CMemoryBlock>(__FILE__, __LINE__, 0, "ignored");
    EXPECT_EQ(0, empty->getSize());
    EXPECT_EQ(0, empty->getCapacity());
    EXPECT_EQ(nullptr, empty->getData());
    P<CMemoryBlock> four = createObject<CMemoryBlock>(__FILE__, __LINE__, 4, nullptr);
    EXPECT_EQ(4, four->getSize());
    EXPECT_EQ(4, four->getCapacity());
    EXPECT_EQ("abc", bytesOf(blockOf("abc").get()));

    P<CMemoryBlock> block = createObject<CMemoryBlock>(__FILE__, __LINE__, 0, nullptr);
    // Size and capacity follow different rules: setSize() grows the buffer exactly but never gives
    // room back here, setCapacity() can cut the size down with it, and reserve() only raises the
    // capacity.
    block->setSize(10);
    EXPECT_EQ(10, block->getCapacity());
    block->setSize(4);
    EXPECT_EQ(10, block->getCapacity());
    EXPECT_EQ(4, block->getSize());
    block->setCapacity(2);
    EXPECT_EQ(2, block->getSize());
    EXPECT_EQ(2, block->getCapacity());
    block->reserve(1);
    EXPECT_EQ(2, block->getCapacity());
    block->reserve(7);
    EXPECT_EQ(7, block->getCapacity());
    block->setCapacity(0);
    EXPECT_EQ(nullptr, block->getData());
    EXPECT_EQ(0, block->getSize());
    EXPECT_EQ(block.get(), castToMemoryBlock(block.get()));
}

TEST(MemoryBlock, CompareAndStartsWith) {
    struct Case {
        const char* a;
        const char* b;
        int compare;
        bool startsWith;
    };
    const Case cases[] = {
        {"abc", "abcde", -2, false}, {"abcde", "abc", 2, true}, {"\x80", "\x7f", 1, false},
        {"\x7f", "\x80", -1, false}, {"same", "same", 0, true},  {"abc", "", 3, true},
        {"", "", 0, true},           {"abd", "abc", 1, false},
    };
    for (const Case& c : cases) {
        P<CMemoryBlock> a = blockOf(c.a), b = blockOf(c.b);
        EXPECT_EQ(c.compare, a->compare(b.get())) << c.a << " / " << c.b;
        EXPECT_EQ(c.startsWith, a->startsWith(b.get())) << c.a << " / " << c.b;
    }
}

TEST(MemoryBlock, RemoveAppendAssignFill) {
    P<CMemoryBlock> block = blockOf("\x01\x02\x03\x04");
    block->remove(1, 2);
    EXPECT_EQ("\x01\x04", bytesOf(block.get()));
    // A position equal to the size is valid as long as the length is 0.
    block->remove(2, 0);
    block->remove(0, 2);
    EXPECT_EQ("", bytesOf(block.get()));
    block->append("xy", 2);
    block->append(blockOf("z").get());
    EXPECT_EQ("xyz", bytesOf(block.get()));
    // The capacity of 4 survived the removals, so the three appended bytes fit without a new
    // buffer.
    EXPECT_EQ(4, block->getCapacity());
    P<CMemoryBlock> grown = blockOf("");
    grown->append("ab", 2);
    grown->append("c", 1);
    EXPECT_EQ(3, grown->getCapacity());  // exact growth, no extra room
    block->assign("hello", 5);
    EXPECT_EQ("hello", bytesOf(block.get()));
    block->assign("hi", 2);
    EXPECT_EQ("hi", bytesOf(block.get()));
    block->fill('-');
    EXPECT_EQ("--", bytesOf(block.get()));
}

TEST(MemoryBlock, OwnBytesAsTheSourceAreCopiedFirst) {
    P<CMemoryBlock> block = blockOf("abcd");
    // Growing from 4 to 8 bytes replaces the buffer the source points into, so the source bytes
    // must be saved before the old buffer goes.
    block->append(block.get());
    EXPECT_EQ("abcdabcd", bytesOf(block.get()));
    // The pointer is computed before the call and refers to the buffer of that moment; offset 2 of
    // "abcdabcd" with length 3 gives "cda".
    block->append(block->getData() + 2, 3);
    EXPECT_EQ("abcdabcdcda", bytesOf(block.get()));
    block->assign(block->getData() + 4, 4);
    EXPECT_EQ("abcd", bytesOf(block.get()));
    block->setCapacity(4);
    // Source and target overlap inside one buffer here, with no growth involved.
    block->assign(block->getData() + 1, 3);
    EXPECT_EQ("bcd", bytesOf(block.get()));
}

TEST(MemoryBlock, BadLengthsAndPositionsRaiseInvalidArg) {
    const std::vector<std::function<void(IMemoryBlock*)>> calls = {
        [](IMemoryBlock* b) { b->setSize(-1); },       [](IMemoryBlock* b) { b->remove(-1, 1); },
        [](IMemoryBlock* b) { b->remove(0, 5); },      [](IMemoryBlock* b) { b->remove(3, 2); },
        [](IMemoryBlock* b) { b->remove(5, 0); },      [](IMemoryBlock* b) { b->remove(1, -1); },
        [](IMemoryBlock* b) { b->assign("x", -1); },   [](IMemoryBlock* b) { b->append("x", -3); },
        [](IMemoryBlock* b) { b->append("x", 0x7FFFFFFE); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        P<CMemoryBlock> block = blockOf("abcd");
        EXPECT_THROW(calls[i](block.get()), CInvalidArgError) << i;
        EXPECT_EQ("abcd", bytesOf(block.get())) << i;
    }
    EXPECT_THROW(createObject<CMemoryBlock>(__FILE__, __LINE__, -1, nullptr), CInvalidArgError);
}

TEST(MemoryBlock, SerializeRoundTrip) {
    // The explicit length of 11 keeps the leading zero byte, at which a plain C string would end.
    for (const std::string& bytes : {std::string(), std::string("\x00\x01\xff payload", 11)}) {
        P<CMemoryBlock> source = blockOf(bytes);
        P<CRecordingWriter> writer = adopt(new CRecordingWriter);
        source->serialize(writer.get());
        // The length comes first and the bytes second, and an empty block writes both records too.
        ASSERT_EQ(2u, writer->getRecords().size());
        EXPECT_EQ(static_cast<int>(bytes.size()), writer->getRecords()[0].value);

        P<CRecordingReader> reader = adopt(new CRecordingReader(writer->getRecords()));
        // Starts with other content so that leftovers from before the read would show.
        P<CMemoryBlock> target = blockOf("previous");
        EXPECT_TRUE(target->deserialize(reader.get()));
        EXPECT_EQ(bytes, bytesOf(target.get()));
        EXPECT_TRUE(reader->isAtEnd());
    }
}

TEST(MemoryBlock, DeserializeKeepsTheBlockOnBadInput) {
    P<CRecordingWriter> writer = adopt(new CRecordingWriter);
    // A negative length is reported by returning false, whereas a failing reader, below, lets its
    // exception through.
    writer->writeInt(-4);
    P<CMemoryBlock> target = blockOf("keep");
    P<CRecordingReader> reader = adopt(new CRecordingReader(writer->getRecords()));
    EXPECT_FALSE(target->deserialize(reader.get()));
    EXPECT_EQ("keep", bytesOf(target.get()));

    P<CRecordingWriter> good = adopt(new CRecordingWriter);
    blockOf("new bytes")->serialize(good.get());
    // Record 0 is the length and record 1 the bytes. Even when the length 9 was already read, the
    // target keeps its 4 bytes and its capacity, so it must not be resized before the bytes have
    // arrived.
    for (int failing = 0; failing < 2; ++failing) {
        P<CRecordingReader> broken = adopt(new CRecordingReader(good->getRecords()));
        broken->failAt(failing);
        EXPECT_THROW(target->deserialize(broken.get()), CError) << failing;
        EXPECT_EQ("keep", bytesOf(target.get())) << failing;
        EXPECT_EQ(4, target->getCapacity());
    }
}
