#include "rilo/CUTF16CharEncoding.h"

#include <cstring>

namespace rilo {

namespace {

inline uint32_t unitAt(const void* data, int pos) {
    uint16_t u;
    std::memcpy(&u, static_cast<const unsigned char*>(data) + pos, 2);  // memory order, any alignment
    return u;
}

inline bool isHigh(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool isLow(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
inline bool isSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDFFF; }

int strictAt(uint32_t& c, const void* data, int size, int pos) {
    if (pos < 0 || size - pos < 2) return -1;
    uint32_t u = unitAt(data, pos);
    if (!isSurrogate(u)) {
        c = u;
        return pos + 2;
    }
    if (isHigh(u) && size - pos >= 4) {
        uint32_t low = unitAt(data, pos + 2);
        if (isLow(low)) {
            c = (((u & 0x3FF) << 10) | (low & 0x3FF)) + 0x10000;
            return pos + 4;
        }
    }
    return -1;
}

inline void putUnit(void* buffer, int pos, uint32_t u) {
    uint16_t v = static_cast<uint16_t>(u);
    std::memcpy(static_cast<unsigned char*>(buffer) + pos, &v, 2);
}

} // namespace

int CUTF16CharEncoding::getId() const { return encodingIdUTF16; }
const char* CUTF16CharEncoding::getName() const { return "UTF-16"; }
int CUTF16CharEncoding::getMaxCharSize() const { return 4; }

int CUTF16CharEncoding::getEncodedSize(uint32_t c) const {
    if (c <= 0xFFFF) return isSurrogate(c) ? 0 : 2;
    return c <= 0x10FFFF ? 4 : 0;
}

int CUTF16CharEncoding::encodeChar(uint32_t c, void* buffer, int bufferSize, int pos) const {
    int n = getEncodedSize(c);
    if (n == 0 || pos < 0 || n > bufferSize - pos) return pos;
    if (n == 2) {
        putUnit(buffer, pos, c);
    } else {
        putUnit(buffer, pos, ((c - 0x10000) >> 10) | 0xD800);
        putUnit(buffer, pos + 2, (c & 0x3FF) | 0xDC00);
    }
    return pos + n;
}

int CUTF16CharEncoding::getCharSize(const void* data, int size, int pos) const {
    uint32_t c;
    int after = strictAt(c, data, size, pos);
    return after < 0 ? -1 : after - pos;
}

int CUTF16CharEncoding::countChars(const void* data, int size, int pos) const {
    // The general walk's count (lone surrogates are skipped), without a call per unit.
    if (pos < 0) pos = 0;
    int count = 0;
    for (; size - pos >= 2; pos += 2) {
        uint32_t u = unitAt(data, pos);
        if (!isSurrogate(u)) {
            ++count;
        } else if (isHigh(u) && size - pos >= 4 && isLow(unitAt(data, pos + 2))) {
            ++count;
            pos += 2;
        }
    }
    return count;
}

int CUTF16CharEncoding::getTerminatedSize(const void* data) const {
    int n = 0;
    while (unitAt(data, n)) n += 2;
    return n;
}

int CUTF16CharEncoding::resync(const void* data, int size, int pos) const {
    uint32_t c;
    if (pos < 0) return -1;
    for (int p = pos; size - p >= 2; p += 2) {
        if (strictAt(c, data, size, p) >= 0) return p;
    }
    return -1;
}

int CUTF16CharEncoding::decodeStrict(uint32_t& c, const void* data, int size, int pos) const {
    return strictAt(c, data, size, pos);
}

int CUTF16CharEncoding::decode(uint32_t& c, const void* data, int size, int pos) const {
    if (pos < 0) return -1;
    for (int p = pos; size - p >= 2; p += 2) {
        int after = strictAt(c, data, size, p);
        if (after >= 0) return after;
    }
    return -1;
}

int CUTF16CharEncoding::previousPosition(const void* data, int size, int pos) const {
    if (pos > size) pos = size;
    for (int i = pos - 2; i >= 0; i -= 2) {
        uint32_t u = unitAt(data, i);
        if (!isLow(u)) return i;
        if (i >= 2 && isHigh(unitAt(data, i - 2))) return i - 2;
    }
    return -1;
}

int CUTF16CharEncoding::decodePrevious(uint32_t& c, const void* data, int size, int pos) const {
    if (pos > size) pos = size;
    for (int i = pos - 2; i >= 0; i -= 2) {
        uint32_t u = unitAt(data, i);
        if (!isSurrogate(u)) {
            c = u;
            return i;
        }
        if (isHigh(u) && i + 4 <= pos) {
            uint32_t low = unitAt(data, i + 2);
            if (isLow(low)) {
                c = (((u & 0x3FF) << 10) | (low & 0x3FF)) + 0x10000;
                return i;
            }
        }
    }
    return -1;
}

int CUTF16CharEncoding::decodePreviousStrict(uint32_t& c, const void* data, int size, int pos) const {
    if (pos > size || pos < 2) return -1;
    uint32_t u = unitAt(data, pos - 2);
    if (isLow(u) && pos >= 4) {
        uint32_t high = unitAt(data, pos - 4);
        if (isHigh(high)) {
            c = (((high & 0x3FF) << 10) | (u & 0x3FF)) + 0x10000;
            return pos - 4;
        }
    }
    if (!isSurrogate(u)) {
        c = u;
        return pos - 2;
    }
    return -1;
}

} // namespace rilo
