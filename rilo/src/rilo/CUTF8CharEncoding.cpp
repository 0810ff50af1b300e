#include "rilo/CUTF8CharEncoding.h"

#include "utf8Units.h"

namespace rilo {

namespace {

inline const unsigned char* bytes(const void* data) { return static_cast<const unsigned char*>(data); }

} // namespace

int CUTF8CharEncoding::leadByteLength(unsigned char lead) { return utf8::leadByteLength(lead); }

int CUTF8CharEncoding::getId() const { return encodingIdUTF8; }
const char* CUTF8CharEncoding::getName() const { return "UTF-8"; }
int CUTF8CharEncoding::getMaxCharSize() const { return 4; }

int CUTF8CharEncoding::getEncodedSize(uint32_t c) const { return utf8::encodedSize(c); }

int CUTF8CharEncoding::encodeChar(uint32_t c, void* buffer, int bufferSize, int pos) const {
    int n = getEncodedSize(c);
    if (n == 0 || pos < 0 || n > bufferSize - pos) return pos;
    utf8::encode(c, static_cast<unsigned char*>(buffer) + pos);
    return pos + n;
}

int CUTF8CharEncoding::getCharSize(const void* data, int size, int pos) const {
    uint32_t c;
    int after = utf8::decodeAt(c, bytes(data), size, pos);
    return after < 0 ? -1 : after - pos;
}

int CUTF8CharEncoding::getTerminatedSize(const void* data) const {
    const unsigned char* d = bytes(data);
    int n = 0;
    while (d[n]) ++n;
    return n;
}

int CUTF8CharEncoding::resync(const void* data, int size, int pos) const {
    uint32_t c;
    if (pos < 0) return -1;
    for (int p = pos; p < size; ++p) {
        if (utf8::decodeAt(c, bytes(data), size, p) >= 0) return p;
    }
    return -1;
}

int CUTF8CharEncoding::decodeStrict(uint32_t& c, const void* data, int size, int pos) const {
    return utf8::decodeAt(c, bytes(data), size, pos);
}

int CUTF8CharEncoding::decode(uint32_t& c, const void* data, int size, int pos) const {
    if (pos < 0) return -1;
    for (int p = pos; p < size; ++p) {
        int after = utf8::decodeAt(c, bytes(data), size, p);
        if (after >= 0) return after;
    }
    return -1;
}

int CUTF8CharEncoding::previousPosition(const void* data, int size, int pos) const {
    const unsigned char* d = bytes(data);
    if (pos > size) pos = size;
    uint32_t c;
    for (int i = pos - 1; i >= 0; --i) {
        if (d[i] < 0x80) return i;
        if ((d[i] & 0xC0) == 0xC0 && utf8::decodeAt(c, d, pos, i) >= 0) return i;
    }
    return -1;
}

int CUTF8CharEncoding::decodePrevious(uint32_t& c, const void* data, int size, int pos) const {
    const unsigned char* d = bytes(data);
    if (pos > size) pos = size;
    for (int i = pos - 1; i >= 0; --i) {
        unsigned char b = d[i];
        if (b < 0x80) {
            c = b;
            return i;
        }
        if ((b & 0xC0) == 0x80) continue;
        if (utf8::decodeAt(c, d, pos, i) >= 0) return i;
    }
    return -1;
}

int CUTF8CharEncoding::decodePreviousStrict(uint32_t& c, const void* data, int size, int pos) const {
    const unsigned char* d = bytes(data);
    if (pos > size || pos < 1) return -1;
    if (d[pos - 1] < 0x80) {
        c = d[pos - 1];
        return pos - 1;
    }
    int i = pos - 1;
    while (i >= 0 && (d[i] & 0xC0) == 0x80) --i;
    if (i < 0 || d[i] < 0x80) return -1;
    uint32_t cp;
    if (utf8::decodeAt(cp, d, pos, i) != pos) return -1;
    c = cp;
    return i;
}

} // namespace rilo
