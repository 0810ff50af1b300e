#include "rilo/CUTF8CharEncoding.h"

namespace rilo {

namespace {

inline const unsigned char* bytes(const void* data) { return static_cast<const unsigned char*>(data); }

// Strict decoding of the character that starts exactly at pos. Three-byte surrogates and
// overlong three- and four-byte forms are accepted; C0 is not, C1 is.
int strictAt(uint32_t& c, const unsigned char* d, int size, int pos) {
    if (pos < 0 || pos >= size) return -1;
    unsigned char b = d[pos];
    if (b < 0x80) {
        c = b;
        return pos + 1;
    }
    if (b < 0xC1) return -1;
    int n;
    uint32_t cp;
    if (b < 0xE0) {
        n = 2;
        cp = b & 0x1Fu;
    } else if (b < 0xF0) {
        n = 3;
        cp = b & 0x0Fu;
    } else if (b < 0xF8) {
        n = 4;
        cp = b & 0x07u;
    } else {
        return -1;
    }
    if (n > size - pos) return -1;
    for (int k = 1; k < n; ++k) {
        unsigned char x = d[pos + k];
        if ((x & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (x & 0x3Fu);
    }
    if (n == 4 && cp > 0x10FFFF) return -1;
    c = cp;
    return pos + n;
}

} // namespace

int CUTF8CharEncoding::leadByteLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return -1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    return -1;
}

int CUTF8CharEncoding::getId() const { return encodingIdUTF8; }
const char* CUTF8CharEncoding::getName() const { return "UTF-8"; }
int CUTF8CharEncoding::getMaxCharSize() const { return 4; }

int CUTF8CharEncoding::getEncodedSize(uint32_t c) const {
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    if (c < 0x10000) return 3;
    if (c <= 0x10FFFF) return 4;
    return 0;
}

int CUTF8CharEncoding::encodeChar(uint32_t c, void* buffer, int bufferSize, int pos) const {
    int n = getEncodedSize(c);
    if (n == 0 || pos < 0 || n > bufferSize - pos) return pos;
    unsigned char* out = static_cast<unsigned char*>(buffer) + pos;
    switch (n) {
    case 1:
        out[0] = static_cast<unsigned char>(c);
        break;
    case 2:
        out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        break;
    case 3:
        out[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        break;
    default:
        out[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
        out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        break;
    }
    return pos + n;
}

int CUTF8CharEncoding::getCharSize(const void* data, int size, int pos) const {
    uint32_t c;
    int after = strictAt(c, bytes(data), size, pos);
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
        if (strictAt(c, bytes(data), size, p) >= 0) return p;
    }
    return -1;
}

int CUTF8CharEncoding::decodeStrict(uint32_t& c, const void* data, int size, int pos) const {
    return strictAt(c, bytes(data), size, pos);
}

int CUTF8CharEncoding::decode(uint32_t& c, const void* data, int size, int pos) const {
    if (pos < 0) return -1;
    for (int p = pos; p < size; ++p) {
        int after = strictAt(c, bytes(data), size, p);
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
        if ((d[i] & 0xC0) == 0xC0 && strictAt(c, d, pos, i) >= 0) return i;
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
        if (strictAt(c, d, pos, i) >= 0) return i;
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
    if (strictAt(cp, d, pos, i) != pos) return -1;
    c = cp;
    return i;
}

} // namespace rilo
