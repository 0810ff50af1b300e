#ifndef RILO_SRC_UTF8UNITS_H
#define RILO_SRC_UTF8UNITS_H

#include <cstdint>

namespace rilo {
namespace utf8 {

// The UTF-8 byte rules, shared by the UTF-8 encoding and the URI escapes.

/// The length a lead byte announces: 1-4, or -1 for continuation bytes and F8-FF.
inline int leadByteLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return -1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    return -1;
}

/// Bytes of c; 0 above U+10FFFF.
inline int encodedSize(uint32_t c) {
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    if (c < 0x10000) return 3;
    if (c <= 0x10FFFF) return 4;
    return 0;
}

/// Writes the bytes of c to out (room for four); their count, 0 above U+10FFFF.
inline int encode(uint32_t c, unsigned char* out) {
    const int n = encodedSize(c);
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
    case 4:
        out[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
        out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        break;
    default:
        break;
    }
    return n;
}

/// Strict decoding of the character that starts exactly at pos: the offset after it
/// (c set), or -1. Three-byte surrogates and overlong three- and four-byte forms are
/// accepted; C0 is not, C1 is.
inline int decodeAt(uint32_t& c, const unsigned char* d, int size, int pos) {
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

} // namespace utf8
} // namespace rilo

#endif
