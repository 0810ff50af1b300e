#include "rilo/CBase64OutStream.h"

#include <vector>

#include "base64Unpadded.h"
#include "rilo/createMemoryManager.h"

namespace rilo {

CBase64OutStream::CBase64OutStream(IOutStream* target_, IMemoryManager* memoryManager_)
    : target(target_), memoryManager(memoryManager_), unflushed(true) {
    if (!memoryManager) memoryManager = createMemoryManager(__FILE__, __LINE__);
    P<IMemoryBlock> block = memoryManager->allocate(1048576);
    block->setSize(0);
    buffer = createMemoryIOStream(__FILE__, __LINE__, block.get());
}

CBase64OutStream::~CBase64OutStream() {
    if (!unflushed) return;
    try {
        flush();
    } catch (...) {
        // A destructor must not throw; the target may already be closed.
    }
}

int64_t CBase64OutStream::getPosition() { return target->getPosition(); }
int64_t CBase64OutStream::getSize() { return target->getSize(); }
bool CBase64OutStream::isClosed() { return target->isClosed(); }
void CBase64OutStream::close() { target->close(); }
P<IURI>& CBase64OutStream::getURI(P<IURI>& out) { return target->getURI(out); }

int CBase64OutStream::write(const void* data, int length) {
    buffer->writeFully(data, length);
    unflushed = true;
    return length;
}

void CBase64OutStream::writeFully(const void* data, int length) {
    write(data, length);
}

void CBase64OutStream::flush() {
    // Everything written so far, every time: the buffer is not emptied.
    P<IMemoryBlock> block = buffer->getMemoryBlock();
    int size = block->getSize();
    int textLength = base64UnpaddedTextLength(size);
    std::vector<char> text(static_cast<size_t>(textLength) + 1, 0);
    base64UnpaddedEncode(block->getData(), size, text.data());
    target->writeFully(text.data(), textLength + 1);
    target->flush();
    unflushed = false;
}

} // namespace rilo
