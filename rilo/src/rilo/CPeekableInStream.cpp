#include "rilo/CPeekableInStream.h"

#include <cstring>

#include "rilo/ISignal.h"
#include "rilo/createMemoryManager.h"

namespace rilo {

CPeekableInStream::CPeekableInStream(IInStream* source_)
    : source(source_), memoryManager(createMemoryManager(__FILE__, __LINE__)), peekStart(-1) {}

CPeekableInStream::~CPeekableInStream() {}

void CPeekableInStream::rewind() {
    if (peekStart >= 0 && lookAhead) lookAhead->seek(peekStart);
    peekStart = -1;
}

void CPeekableInStream::prepareLookAhead(int sizeHint) {
    if (!lookAhead) {
        P<IMemoryBlock> block = memoryManager->allocate(sizeHint > 0 ? sizeHint : 0);
        block->setSize(0);
        lookAhead = createMemoryIOStream(__FILE__, __LINE__, block.get());
    }
    if (peekStart < 0) peekStart = lookAhead->getPosition();
}

int64_t CPeekableInStream::getConsumerPosition() {
    rewind();
    return getPeekPosition();
}

int64_t CPeekableInStream::getPeekPosition() {
    int64_t position = static_cast<IStreamBase*>(source.get())->getPosition();
    if (lookAhead) position += lookAhead->getPosition() - lookAhead->getSize();
    return position;
}

int64_t CPeekableInStream::getSize() {
    return source->getSize();
}

bool CPeekableInStream::isClosed() {
    return source->isClosed();
}

void CPeekableInStream::close() {
    source->close();
}

P<IURI>& CPeekableInStream::getURI(P<IURI>& out) {
    return source->getURI(out);
}

int CPeekableInStream::read(void* buffer, int length) {
    rewind();
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    int total = 0;
    if (lookAhead && !lookAhead->isEndOfStream()) {
        int n = lookAhead->read(bytes, length);
        total += n;
        bytes += n;
        length -= n;
    }
    if (length > 0) total += source->read(bytes, length);
    // A drained look-ahead goes back to the memory manager's cache at once.
    if (lookAhead && lookAhead->isEndOfStream()) lookAhead = nullptr;
    return total;
}

int CPeekableInStream::readFully(void* buffer, int length) {
    rewind();
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    int total = 0;
    if (lookAhead && !lookAhead->isEndOfStream()) {
        int n = lookAhead->read(bytes, length);
        total += n;
        bytes += n;
        length -= n;
    }
    if (length > 0) total += source->readFully(bytes, length);
    if (lookAhead && lookAhead->isEndOfStream()) lookAhead = nullptr;
    return total;
}

int CPeekableInStream::skip(int count) {
    rewind();
    int skipped = 0;
    if (lookAhead) {
        skipped = lookAhead->skip(count);
        count -= skipped;
    }
    if (count <= 0) return skipped;
    return skipped + source->skip(count);
}

void CPeekableInStream::skipFully(int count) {
    rewind();
    if (lookAhead) count -= lookAhead->skip(count);
    if (count > 0) source->skipFully(count);
}

bool CPeekableInStream::isEndOfStream() {
    rewind();
    return source->isEndOfStream() && (!lookAhead || lookAhead->isEndOfStream());
}

int CPeekableInStream::peek(void* buffer, int length) {
    prepareLookAhead(length);
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    int fromLookAhead = 0;
    if (!lookAhead->isEndOfStream()) fromLookAhead = lookAhead->read(bytes, length);
    int fromSource = 0;
    if (length - fromLookAhead >= 1) {
        fromSource = source->read(bytes + fromLookAhead, length - fromLookAhead);
        // Appended at the look-ahead's end, where its position then stands.
        if (fromSource > 0) lookAhead->writeFully(bytes + fromLookAhead, fromSource);
    }
    return fromLookAhead + fromSource;
}

int64_t CPeekableInStream::find(const IMemoryBlock* pattern, int limit, ISignal* cancel) {
    prepareLookAhead(limit);
    // The pending peek is rewound on every way out.
    struct RewindOnExit {
        CPeekableInStream* self;
        ~RewindOnExit() { self->rewind(); }
    } rewindOnExit{this};

    P<IMemoryBlock> searchBuffer = memoryManager->allocate(limit > 0 ? limit : 0);
    uint8_t* window = searchBuffer->getData();
    int windowSize = limit > 0 ? peek(window, limit) : 0;
    const uint8_t* wanted = pattern->getData();
    int wantedSize = pattern->getSize();
    if (wantedSize <= 0) return -1;

    int from = 0;
    while (windowSize - from >= wantedSize) {
        const void* hit = std::memchr(window + from, wanted[0], static_cast<size_t>(windowSize - from));
        if (!hit) break;
        int candidate = static_cast<int>(static_cast<const uint8_t*>(hit) - window);
        if (windowSize - candidate >= wantedSize && std::memcmp(window + candidate, wanted, wantedSize) == 0) {
            return candidate;
        }
        if (cancel && cancel->isSet()) break;
        from = candidate + 1;
    }
    return -1;
}

void CPeekableInStream::rewindPeek() {
    rewind();
}

void CPeekableInStream::dropLookAhead() {
    rewind();
    lookAhead = nullptr;
}

} // namespace rilo
