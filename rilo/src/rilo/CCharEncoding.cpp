#include "rilo/CCharEncoding.h"

namespace rilo {

int CCharEncoding::countChars(const void* data, int size, int pos) const {
    int count = 0;
    if (pos < 0) pos = 0;
    while (pos < size) {
        int s = getCharSize(data, size, pos);
        if (s < 0) {
            pos = resync(data, size, pos);
            if (pos < 0) break;
            s = getCharSize(data, size, pos);
            if (s < 1) break;  // resync promised a character; never loop on a broken one
        }
        ++count;
        pos += s;
    }
    return count;
}

int CCharEncoding::getOffsetOfChar(const void* data, int size, int n) const {
    if (n <= 0) return 0;
    int pos = 0;
    uint32_t c;
    for (int i = 0; i < n; ++i) {
        pos = decode(c, data, size, pos);
        if (pos < 0) return -1;
    }
    return pos;
}

int CCharEncoding::decodeForward(uint32_t* out, int max, int& count, const void* data, int size, int pos,
                                 int* offsets) const {
    int i = 0;
    while (i < max) {
        if (offsets) offsets[i] = pos;
        uint32_t c = 0;
        int after = decode(c, data, size, pos);
        if (after < 0) break;
        out[i] = c;
        pos = after;
        ++i;
    }
    count = i;
    return pos;
}

int CCharEncoding::decodeBackward(uint32_t* out, int max, int& count, const void* data, int size, int pos,
                                  int* offsets) const {
    int i = 0;
    while (i < max) {
        uint32_t c = 0;
        int begin = decodePrevious(c, data, size, pos);
        if (begin < 0) break;
        out[i] = c;
        if (offsets) offsets[i] = begin;
        pos = begin;
        ++i;
    }
    count = i;
    return pos;
}

} // namespace rilo
