/*
 * Answers position and length questions by plain arithmetic, since one character is always one
 * byte here and offsets equal character indexes.
 */
#include "rilo/CSingleByteCharEncoding.h"

namespace rilo {

int CSingleByteCharEncoding::getCharSize(const void*, int size, int pos) const {
    return (pos >= 0 && pos < size) ? 1 : -1;
}

int CSingleByteCharEncoding::countChars(const void*, int size, int pos) const {
    if (pos < 0) pos = 0;
    return size > pos ? size - pos : 0;
}

// The data must contain a zero byte, because nothing else ends the scan.
int CSingleByteCharEncoding::getTerminatedSize(const void* data) const {
    const unsigned char* d = static_cast<const unsigned char*>(data);
    int n = 0;
    while (d[n]) ++n;
    return n;
}

int CSingleByteCharEncoding::getOffsetOfChar(const void*, int size, int n) const {
    if (n <= 0) return 0;
    // The end itself is a valid offset: with size 4, n 4 gives 4 and n 5 gives -1.
    return n <= size ? n : -1;
}

int CSingleByteCharEncoding::resync(const void*, int size, int pos) const {
    return (pos >= 0 && pos < size) ? pos : -1;
}

int CSingleByteCharEncoding::decode(uint32_t& c, const void* data, int size, int pos) const {
    return decodeStrict(c, data, size, pos);
}

} // namespace rilo
