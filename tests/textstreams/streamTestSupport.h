#ifndef TESTS_TEXTSTREAMS_STREAMTESTSUPPORT_H
#define TESTS_TEXTSTREAMS_STREAMTESTSUPPORT_H

#include <string>

#include "rilo/CMemoryBlock.h"
#include "rilo/CMemoryIOStream.h"
#include "rilo/CObject.h"
#include "rilo/IInStream.h"
#include "rilo/P.h"

namespace testsupport {

/// A memory stream holding a copy of the bytes.
inline rilo::P<rilo::CMemoryIOStream> memorySource(const std::string& bytes) {
    rilo::P<rilo::IMemoryBlock> block =
        rilo::adopt<rilo::IMemoryBlock>(new rilo::CMemoryBlock(static_cast<int>(bytes.size()), bytes.data()));
    return rilo::createMemoryIOStream(__FILE__, __LINE__, block.get());
}

/// The bytes a memory stream holds, from its start.
inline std::string bytesOf(rilo::CMemoryIOStream* stream) {
    rilo::P<rilo::IMemoryBlock> block = stream->getMemoryBlock();
    return std::string(reinterpret_cast<const char*>(block->getData()), static_cast<size_t>(block->getSize()));
}

/// A source whose read hands out at most maxPerRead bytes at a time.
class CShortReadingStream : public rilo::CObject, public virtual rilo::IInStream {
public:
    CShortReadingStream(const std::string& bytes, int maxPerRead_)
        : inner(memorySource(bytes)), maxPerRead(maxPerRead_), reads(0) {}

    int64_t getPosition() override { return inner->getPosition(); }
    int64_t getSize() override { return inner->getSize(); }
    bool isClosed() override { return inner->isClosed(); }
    void close() override { inner->close(); }
    rilo::P<rilo::IURI>& getURI(rilo::P<rilo::IURI>& out) override { return inner->getURI(out); }
    using rilo::IInStream::read;
    using rilo::IInStream::skip;
    int readFully(void* buffer, int length) override { return inner->readFully(buffer, length); }
    int read(void* buffer, int length) override {
        ++reads;
        return inner->read(buffer, length < maxPerRead ? length : maxPerRead);
    }
    void skipFully(int count) override { inner->skipFully(count); }
    int skip(int count) override { return inner->skip(count); }
    bool isEndOfStream() override { return inner->isEndOfStream(); }

    int readCount() const { return reads; }

private:
    rilo::P<rilo::CMemoryIOStream> inner;
    int maxPerRead;
    int reads;
};

} // namespace testsupport

#endif
