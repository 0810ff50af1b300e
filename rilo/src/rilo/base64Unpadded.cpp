#include "base64Unpadded.h"

#include "rilo/CParseError.h"

namespace rilo {

namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const uint8_t invalidChar = 0xFF;

// Value of every byte; invalidChar for all that are not in the alphabet, so that
// bytes of 128 and above are refused like any other stranger.
struct DecodeTable {
    uint8_t values[256];
    DecodeTable() {
        for (int i = 0; i < 256; ++i) values[i] = invalidChar;
        for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(alphabet[i])] = static_cast<uint8_t>(i);
    }
};

const DecodeTable& decodeTable() {
    static const DecodeTable table;
    return table;
}

uint32_t valueOf(const DecodeTable& table, char c) {
    uint8_t v = table.values[static_cast<uint8_t>(c)];
    if (v == invalidChar) throw CParseError(String::lit("Error parsing Base64 data."));
    return v;
}

} // namespace

int base64UnpaddedTextLength(int byteCount) {
    if (byteCount <= 0) return 0;
    return static_cast<int>((static_cast<int64_t>(byteCount) * 8 + 5) / 6);
}

void base64UnpaddedEncode(const uint8_t* bytes, int byteCount, char* text) {
    int i = 0;
    for (; i + 3 <= byteCount; i += 3) {
        uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        *text++ = alphabet[group >> 18];
        *text++ = alphabet[(group >> 12) & 63];
        *text++ = alphabet[(group >> 6) & 63];
        *text++ = alphabet[group & 63];
    }
    int rest = byteCount - i;
    if (rest == 1) {
        *text++ = alphabet[bytes[i] >> 2];
        *text++ = alphabet[(bytes[i] & 3) << 4];
    } else if (rest == 2) {
        *text++ = alphabet[bytes[i] >> 2];
        *text++ = alphabet[((bytes[i] & 3) << 4) | (bytes[i + 1] >> 4)];
        *text++ = alphabet[(bytes[i + 1] & 15) << 2];
    }
}

int base64UnpaddedByteLength(int charCount) {
    if (charCount <= 0) return 0;
    return static_cast<int>(static_cast<int64_t>(charCount) * 6 / 8);
}

void base64UnpaddedDecode(const char* text, int charCount, uint8_t* bytes) {
    const DecodeTable& table = decodeTable();
    int i = 0;
    for (; i + 4 <= charCount; i += 4) {
        uint32_t group = (valueOf(table, text[i]) << 18) | (valueOf(table, text[i + 1]) << 12) |
                         (valueOf(table, text[i + 2]) << 6) | valueOf(table, text[i + 3]);
        *bytes++ = static_cast<uint8_t>(group >> 16);
        *bytes++ = static_cast<uint8_t>(group >> 8);
        *bytes++ = static_cast<uint8_t>(group);
    }
    int rest = charCount - i;
    if (rest == 1) {
        valueOf(table, text[i]); // refused when invalid, adds no byte
    } else if (rest >= 2) {
        uint32_t group = (valueOf(table, text[i]) << 18) | (valueOf(table, text[i + 1]) << 12);
        if (rest == 3) group |= valueOf(table, text[i + 2]) << 6;
        *bytes++ = static_cast<uint8_t>(group >> 16);
        if (rest == 3) *bytes++ = static_cast<uint8_t>(group >> 8);
    }
}

} // namespace rilo
