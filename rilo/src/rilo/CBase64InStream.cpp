#include "rilo/CBase64InStream.h"

#include <cstring>
#include <vector>

#include "base64Unpadded.h"
#include "rilo/createMemoryManager.h"

namespace rilo {

namespace {

const int firstBlockSize = 1048576;

} // namespace

CBase64InStream::CBase64InStream(IInStream* source_, IMemoryManager* memoryManager_)
    : source(source_), memoryManager(memoryManager_), position(0) {
    if (!memoryManager) memoryManager = createMemoryManager(__FILE__, __LINE__);
    P<IMemoryBlock> block = memoryManager->allocate(firstBlockSize);
    block->setSize(0);
    decoded = createMemoryIOStream(__FILE__, __LINE__, block.get());
}

CBase64InStream::~CBase64InStream() {}

int64_t CBase64InStream::getPosition() { return position; }
int64_t CBase64InStream::getSize() { return -1; }
bool CBase64InStream::isClosed() { return source->isClosed(); }
void CBase64InStream::close() { source->close(); }
P<IURI>& CBase64InStream::getURI(P<IURI>& out) { return source->getURI(out); }

bool CBase64InStream::isEndOfStream() {
    return source->isEndOfStream() && decoded->isEndOfStream();
}

void CBase64InStream::fill(int sizeHint) {
    decoded->clear();
    P<IMemoryBlock> scratch = memoryManager->allocate(sizeHint > firstBlockSize ? sizeHint : firstBlockSize);
    scratch->setSize(0);
    P<CMemoryIOStream> text = createMemoryIOStream(__FILE__, __LINE__, scratch.get());
    text->copyFrom(source.get(), nullptr, 1024, nullptr);
    // The text ends at its first zero byte (the terminator the out-stream writes).
    const char* chars = reinterpret_cast<const char*>(scratch->getData());
    int size = scratch->getSize();
    const void* zero = size > 0 ? std::memchr(chars, 0, static_cast<size_t>(size)) : nullptr;
    int charCount = zero ? static_cast<int>(static_cast<const char*>(zero) - chars) : size;
    // Allocation failures and refused characters reach the caller.
    std::vector<uint8_t> bytes(static_cast<size_t>(base64UnpaddedByteLength(charCount)));
    base64UnpaddedDecode(chars, charCount, bytes.data());
    if (!bytes.empty()) decoded->writeFully(bytes.data(), static_cast<int>(bytes.size()));
    decoded->seek(0);
}

int CBase64InStream::read(void* buffer, int length) {
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    int total = 0;
    while (length > 0) {
        if (isEndOfStream()) break;
        if (decoded->isEndOfStream() && !source->isEndOfStream()) fill(length);
        int n = decoded->read(bytes, length);
        bytes += n;
        length -= n;
        total += n;
    }
    position += total;
    return total;
}

int CBase64InStream::readFully(void* buffer, int length) {
    return read(buffer, length);
}

int CBase64InStream::skip(int count) {
    int total = 0;
    while (count > 0) {
        if (isEndOfStream()) break;
        if (decoded->isEndOfStream() && !source->isEndOfStream()) fill(count);
        int n = decoded->skip(count);
        count -= n;
        total += n;
        position += n;
    }
    return total;
}

void CBase64InStream::skipFully(int count) {
    skip(count);
}

} // namespace rilo
