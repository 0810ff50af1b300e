#include "rilo/CLatin1CharEncoding.h"

namespace rilo {

int CLatin1CharEncoding::getId() const { return encodingIdLatin1; }
const char* CLatin1CharEncoding::getName() const { return "Latin-1"; }
int CLatin1CharEncoding::getMaxCharSize() const { return 1; }
// Every code point is storable: those above 255 become "?".
int CLatin1CharEncoding::getEncodedSize(uint32_t) const { return 1; }

int CLatin1CharEncoding::encodeChar(uint32_t c, void* buffer, int bufferSize, int pos) const {
    if (pos < 0 || pos >= bufferSize) return pos;
    static_cast<unsigned char*>(buffer)[pos] = static_cast<unsigned char>(c < 256 ? c : '?');
    return pos + 1;
}

int CLatin1CharEncoding::decodeStrict(uint32_t& c, const void* data, int size, int pos) const {
    if (pos < 0 || pos >= size) return -1;
    c = static_cast<const unsigned char*>(data)[pos];
    return pos + 1;
}

int CLatin1CharEncoding::previousPosition(const void*, int size, int pos) const {
    return (pos > 0 && pos <= size) ? pos - 1 : -1;
}

int CLatin1CharEncoding::decodePreviousStrict(uint32_t& c, const void* data, int size, int pos) const {
    if (pos < 1 || pos > size) return -1;
    c = static_cast<const unsigned char*>(data)[pos - 1];
    return pos - 1;
}

int CLatin1CharEncoding::decodePrevious(uint32_t& c, const void* data, int size, int pos) const {
    return decodePreviousStrict(c, data, size, pos);
}

} // namespace rilo
