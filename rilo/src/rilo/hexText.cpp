#include "rilo/hexText.h"

#include <string>

#include "rilo/CParseError.h"

namespace rilo {

int hexDigitValue(uint32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A') + 10;
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a') + 10;
    return -1;
}

void hexToBytes(const String& text, IMemoryBlock* block, int offset) {
    int n = text.length() / 2; // a last odd character is ignored
    block->setSize(offset + n);
    uint8_t* out = block->getData() + offset;
    IString::Position p = IString::start();
    for (int i = 0; i < n; ++i) {
        int hi = hexDigitValue(text->nextChar(p));
        int lo = hexDigitValue(text->nextChar(p));
        if (hi < 0 || lo < 0) throw CParseError(String::lit("Error parsing hex data."));
        out[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
}

String bytesToHex(const void* bytes, int count) {
    static const wchar_t digits[] = L"0123456789abcdef";
    const uint8_t* b = static_cast<const uint8_t*>(bytes);
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        text += digits[b[i] >> 4];
        text += digits[b[i] & 15];
    }
    return String(text.c_str());
}

} // namespace rilo
