#include "textFileDecoding.h"

#include <cstring>
#include <vector>

#include "rilo/stringConversions.h"

namespace rilo {

namespace {

bool startsWith(const uint8_t* bytes, int count, const char* mark, int markLength) {
    return count >= markLength && std::memcmp(bytes, mark, markLength) == 0;
}

// UTF-32 units in little-endian order (swapped first when big-endian), as a wide
// string up to the first zero character.
String decodeUTF32(const uint8_t* bytes, int size, bool bigEndian) {
    int units = size / 4;
    std::vector<uint32_t> copy(units + 1, 0);
    for (int i = 0; i < units; ++i) {
        const uint8_t* u = bytes + 4 * i;
        copy[i] = bigEndian ? (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | u[3]
                            : (uint32_t(u[3]) << 24) | (uint32_t(u[2]) << 16) | (uint32_t(u[1]) << 8) | u[0];
    }
    String wide = toWCharString(makeUTF32String(copy.data(), units));
    return makeWCharString(static_cast<const wchar_t*>(wide->getData()), -1);
}

String decodeByChoice(const uint8_t* bytes, int size, int encodingChoice) {
    // A non-null pointer even for no data: the makers give the null string for null.
    static const uint8_t nothing[4] = {0, 0, 0, 0};
    if (size <= 0) {
        bytes = nothing;
        size = 0;
    }
    const char* chars = reinterpret_cast<const char*>(bytes);
    switch (encodingChoice) {
    case 1: return makeLatin1String(chars, size);
    case 2: return wcharStringFromUTF8(chars, size);
    case 3: return wcharStringFromUTF16(bytes, size & ~1);
    case 4: return decodeUTF32(bytes, size, false);
    default: return makeCPString(chars, size);
    }
}

} // namespace

ByteOrderMark detectByteOrderMark(const uint8_t* bytes, int count, int& markLength) {
    markLength = 0;
    if (count > 4) count = 4;
    struct Mark { const char* bytes; int length; ByteOrderMark kind; };
    // Longest first, so FF FE 00 00 is UTF-32 before FF FE can be UTF-16. UTF-7 and
    // BOCU-1 need their whole signatures: their first bytes start ordinary texts too.
    static const Mark marks[] = {
        {"\x00\x00\xFE\xFF", 4, ByteOrderMark::utf32BigEndian},
        {"\xFF\xFE\x00\x00", 4, ByteOrderMark::utf32LittleEndian},
        {"\xDD\x73\x66\x73", 4, ByteOrderMark::utfEbcdic},
        {"\x84\x31\x95\x33", 4, ByteOrderMark::gb18030},
        {"\x2B\x2F\x76\x38", 4, ByteOrderMark::utf7},
        {"\x2B\x2F\x76\x39", 4, ByteOrderMark::utf7},
        {"\x2B\x2F\x76\x2B", 4, ByteOrderMark::utf7},
        {"\x2B\x2F\x76\x2F", 4, ByteOrderMark::utf7},
        {"\xEF\xBB\xBF", 3, ByteOrderMark::utf8},
        {"\xF7\x64\x4C", 3, ByteOrderMark::utf1},
        {"\x0E\xFE\xFF", 3, ByteOrderMark::scsu},
        {"\xFB\xEE\x28", 3, ByteOrderMark::bocu1},
        {"\xFE\xFF", 2, ByteOrderMark::utf16BigEndian},
        {"\xFF\xFE", 2, ByteOrderMark::utf16LittleEndian},
    };
    for (const Mark& m : marks) {
        if (startsWith(bytes, count, m.bytes, m.length)) {
            markLength = m.length;
            return m.kind;
        }
    }
    return ByteOrderMark::none;
}

String decodeTextFileBytes(uint8_t* bytes, int size, int encodingChoice) {
    int markLength = 0;
    ByteOrderMark mark = detectByteOrderMark(bytes, size, markLength);
    if (mark == ByteOrderMark::none) return decodeByChoice(bytes, size, encodingChoice);
    uint8_t* rest = bytes + markLength;
    int restSize = size - markLength;
    switch (mark) {
    case ByteOrderMark::utf16BigEndian:
        for (int i = 0; i + 1 < restSize; i += 2) {
            uint8_t b = rest[i];
            rest[i] = rest[i + 1];
            rest[i + 1] = b;
        }
        return decodeByChoice(rest, restSize, 3);
    case ByteOrderMark::utf16LittleEndian:
        return decodeByChoice(rest, restSize, 3);
    case ByteOrderMark::utf32BigEndian:
        return decodeUTF32(rest, restSize, true);
    case ByteOrderMark::utf32LittleEndian:
        return decodeUTF32(rest, restSize, false);
    default:
        // UTF-8 and every signature we cannot decode: the rest as UTF-8.
        return decodeByChoice(rest, restSize, 2);
    }
}

} // namespace rilo
