#include "rilo/CUTF32CharEncoding.h"

#include <cstring>

namespace rilo {

namespace {

inline uint32_t unitAt(const void* data, int pos) {
    uint32_t u;
    std::memcpy(&u, static_cast<const unsigned char*>(data) + pos, 4);
    return u;
}

} // namespace

int CUTF32CharEncoding::getId() const { return encodingIdUTF32; }
const char* CUTF32CharEncoding::getName() const { return "UTF-32"; }
int CUTF32CharEncoding::getMaxCharSize() const { return 4; }
int CUTF32CharEncoding::getEncodedSize(uint32_t) const { return 4; }

int CUTF32CharEncoding::encodeChar(uint32_t c, void* buffer, int bufferSize, int pos) const {
    if (pos < 0 || bufferSize - pos < 4) return pos;
    std::memcpy(static_cast<unsigned char*>(buffer) + pos, &c, 4);
    return pos + 4;
}

int CUTF32CharEncoding::getCharSize(const void*, int size, int pos) const {
    return (pos >= 0 && size - pos >= 4) ? 4 : -1;
}

int CUTF32CharEncoding::countChars(const void*, int size, int pos) const {
    if (pos < 0) pos = 0;
    return size > pos ? (size - pos) / 4 : 0;
}

int CUTF32CharEncoding::getTerminatedSize(const void* data) const {
    int n = 0;
    while (unitAt(data, n)) n += 4;
    return n;
}

int CUTF32CharEncoding::getOffsetOfChar(const void*, int size, int n) const {
    if (n <= 0) return 0;
    long long bytesNeeded = 4LL * n;
    return bytesNeeded <= size ? static_cast<int>(bytesNeeded) : -1;
}

int CUTF32CharEncoding::resync(const void*, int size, int pos) const {
    return (pos >= 0 && size - pos >= 4) ? pos : -1;
}

int CUTF32CharEncoding::decodeStrict(uint32_t& c, const void* data, int size, int pos) const {
    if (pos < 0 || size - pos < 4) return -1;
    c = unitAt(data, pos);
    return pos + 4;
}

int CUTF32CharEncoding::decode(uint32_t& c, const void* data, int size, int pos) const {
    return decodeStrict(c, data, size, pos);
}

int CUTF32CharEncoding::previousPosition(const void*, int size, int pos) const {
    return (pos >= 4 && pos <= size) ? pos - 4 : -1;
}

int CUTF32CharEncoding::decodePreviousStrict(uint32_t& c, const void* data, int size, int pos) const {
    if (pos < 4 || pos > size) return -1;
    c = unitAt(data, pos - 4);
    return pos - 4;
}

int CUTF32CharEncoding::decodePrevious(uint32_t& c, const void* data, int size, int pos) const {
    return decodePreviousStrict(c, data, size, pos);
}

} // namespace rilo
