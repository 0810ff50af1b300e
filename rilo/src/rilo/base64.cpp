#include "rilo/base64.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "rilo/CMemoryBlock.h"
#include "rilo/CParseError.h"

namespace rilo {

namespace {

// The encoder's constant copy of the alphabet.
const char encodeAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The decoder's alphabet: a library-wide text, made when the module is loaded.
const String base64Alphabet = String::lit("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");

[[noreturn]] void base64Error() {
    throw CParseError(String::lit("Error parsing Base64 data."));
}

// The index of c in the alphabet, or -1.
int alphabetIndex(const char* alphabet, char c) {
    const void* hit = std::memchr(alphabet, c, 64);
    return hit ? static_cast<int>(static_cast<const char*>(hit) - alphabet) : -1;
}

} // namespace

String base64Encode(const void* data, int length) {
    if (length < 0 || !data) length = 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    int full = length / 3, rest = length % 3;
    std::string text;
    text.reserve(static_cast<size_t>(4 * full + (rest ? 4 : 0)));
    for (int i = 0; i < full; ++i, bytes += 3) {
        text += encodeAlphabet[bytes[0] >> 2];
        text += encodeAlphabet[((bytes[0] & 3) << 4) | (bytes[1] >> 4)];
        text += encodeAlphabet[((bytes[1] & 15) << 2) | (bytes[2] >> 6)];
        text += encodeAlphabet[bytes[2] & 63];
    }
    if (rest == 2) {
        text += encodeAlphabet[bytes[0] >> 2];
        text += encodeAlphabet[((bytes[0] & 3) << 4) | (bytes[1] >> 4)];
        text += encodeAlphabet[(bytes[1] & 15) << 2];
        text += '=';
    } else if (rest == 1) {
        text += encodeAlphabet[bytes[0] >> 2];
        text += encodeAlphabet[(bytes[0] & 3) << 4];
        text += "==";
    }
    return String(text.c_str());
}

P<IMemoryBlock> base64Decode(const char* text, int length, IMemoryManager* manager) {
    if (length < 0 || !text) length = 0;
    int groups = length / 4; // a trailing partial group is ignored
    int capacity = groups * 3;
    P<IMemoryBlock> block = manager ? manager->allocate(capacity)
                                    : P<IMemoryBlock>(new CMemoryBlock(capacity), adoptRef);
    block->setSize(capacity);
    block->fill(0);
    const char* alphabet = static_cast<const char*>(base64Alphabet->getData());
    uint8_t* out = block->getData();
    int total = 0;
    for (int g = 0; g < groups; ++g, text += 4) {
        int p = alphabetIndex(alphabet, text[0]);
        int q = alphabetIndex(alphabet, text[1]);
        int r = text[2] == '=' ? -2 : alphabetIndex(alphabet, text[2]);
        int s = text[3] == '=' ? -2 : alphabetIndex(alphabet, text[3]);
        if (p < 0 || q < 0 || r == -1 || s == -1) base64Error();
        // A padded group in mid-text shortens only its own output: the next group's
        // bytes follow directly.
        out[total++] = static_cast<uint8_t>((p << 2) + ((q >> 4) & 3));
        if (r == -2) continue;
        out[total++] = static_cast<uint8_t>((q << 4) + ((r >> 2) & 15));
        if (s == -2) continue;
        out[total++] = static_cast<uint8_t>((r << 6) + s);
    }
    block->setSize(total);
    return block;
}

} // namespace rilo
