/*
 * Collects written bytes in a memory block and turns them into a string on demand. Writes go to an
 * inner memory stream, and a separate byte count tells getString() how much of the block belongs
 * to the text.
 */
#include "rilo/CStringOutStream.h"

#include "rilo/CMemoryBlock.h"
#include "rilo/stringConversions.h"

namespace rilo {

CStringOutStream::CStringOutStream(int initialSize) : closed(false), count(0) {
    // An initial size of zero or less selects 65535 bytes.
    P<IMemoryBlock> block = adopt<IMemoryBlock>(new CMemoryBlock(initialSize > 0 ? initialSize : 65535));
    inner = createMemoryIOStream(__FILE__, __LINE__, block.get());
}

CStringOutStream::~CStringOutStream() {}

int64_t CStringOutStream::getPosition() { return inner->getPosition(); }
int64_t CStringOutStream::getSize() { return count; }
bool CStringOutStream::isClosed() { return closed; }
void CStringOutStream::close() { closed = true; }

P<IURI>& CStringOutStream::getURI(P<IURI>& out) {
    out = nullptr;
    return out;
}

// The count grows only after the bytes are in: a failed growth must not make
// getString read past what the block holds.
void CStringOutStream::writeFully(const void* data, int length) {
    inner->writeFully(data, length);
    count += length;
}

int CStringOutStream::write(const void* data, int length) {
    int written = inner->write(data, length);
    count += length;
    return written;
}

void CStringOutStream::flush() { inner->flush(); }

String CStringOutStream::getString() {
    static const char nothing = 0;
    P<IMemoryBlock> block = inner->getMemoryBlock();
    // With a count of 0 the block's data is not asked for; the static zero byte gives makeCPString
    // a valid address to go with the zero length.
    const char* bytes = count > 0 ? reinterpret_cast<const char*>(block->getData()) : &nothing;
    return makeCPString(bytes, count);
}

} // namespace rilo
