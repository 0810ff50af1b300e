/*
 * Turns the raw bytes of text files into strings. A signature at the start decides the encoding
 * and is skipped; without one the caller's numeric choice decides, or, in decodeUTF8OrFallback, a
 * check of the bytes as UTF-8 comes first. Both paths end in decodeByChoice or decodeUTF32, whose
 * UTF results stop at the first zero character. Big-endian UTF-16 is swapped in the caller's
 * buffer, so those bytes must not be decoded a second time.
 */
#include "textFileDecoding.h"

#include <cstring>
#include <vector>

#include "rilo/IInStream.h"
#include "rilo/stringConversions.h"

namespace rilo {

namespace {

bool startsWith(const uint8_t* bytes, int count, const char* mark, int markLength) {
    return count >= markLength && std::memcmp(bytes, mark, markLength) == 0;
}

// UTF-32 units in little-endian order (swapped first when big-endian), as a wide
// string up to the first zero character.
String decodeUTF32(const uint8_t* bytes, int size, bool bigEndian) {
    // Up to three bytes left over at the end are dropped: 10 bytes give 2 units.
    int units = size / 4;
    // The extra zero unit keeps copy.data() non-null when there are no units, so that no data
    // gives an empty string and not the null string.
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
    // UTF-16 needs whole units, so an odd last byte is dropped: 7 becomes 6.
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
        // A 3-byte file FF FE 00 is too short for the UTF-32 mark and counts as UTF-16 with one
        // byte left over.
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
        // FE FF 00 41 leaves 00 41, swapped to 41 00, which is "A". An odd last byte is not
        // touched, and decodeByChoice drops it.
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

bool isValidUTF8(const uint8_t* bytes, int size) {
    int i = 0;
    while (i < size) {
        uint8_t lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int more;
        uint32_t c;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            c = lead & 0x07;
        } else {
            return false;  // a continuation byte first, C0/C1 (always overlong) or F5 and up
        }
        // more + 1 bytes must remain, lead included: E2 82 at the end has 2 left, needs 3 and
        // fails before anything past the end is read.
        if (size - i <= more) return false;
        for (int k = 1; k <= more; ++k) {
            uint8_t next = bytes[i + k];
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        static const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // The lead byte does not rule out every bad value: E0 80 AF gives 0x2F, overlong because
        // below 0x800; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
        if (c < smallest[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

String decodeUTF8OrFallback(uint8_t* bytes, int size, int fallbackChoice) {
    int markLength = 0;
    ByteOrderMark mark = detectByteOrderMark(bytes, size, markLength);
    if (mark != ByteOrderMark::none && mark != ByteOrderMark::utf8) {
        // Passed whole, mark included, because decodeTextFileBytes looks for the mark again; as it
        // finds one, fallbackChoice plays no part.
        return decodeTextFileBytes(bytes, size, fallbackChoice);
    }
    const uint8_t* rest = bytes + markLength;
    int restSize = size - markLength;
    // One bad sequence sends the whole rest to the fallback: 63 61 66 E9 fails at E9, and with
    // choice 1 it becomes "café".
    return decodeByChoice(rest, restSize, isValidUTF8(rest, restSize) ? 2 : fallbackChoice);
}

String decodeWindows1252(const uint8_t* bytes, int size) {
    // 0x80 to 0x9F; the rest of the code page is Latin-1.
    static const wchar_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    std::wstring text;
    // A negative size would turn into a huge size_t and make reserve throw.
    text.reserve(size > 0 ? static_cast<size_t>(size) : 0);
    for (int i = 0; i < size; ++i) {
        uint8_t b = bytes[i];
        // 0x93 takes high[0x13], which is 0x201C; 0xE9 stays 0xE9.
        text += (b >= 0x80 && b <= 0x9F) ? high[b - 0x80] : static_cast<wchar_t>(b);
    }
    return makeWCharString(text.c_str(), static_cast<int>(text.size()));
}

std::string readAllBytes(IInStream* stream) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        // A read may give fewer bytes than asked for, so only 0 or a negative count ends the loop.
        int n = stream->read(buffer, static_cast<int>(sizeof buffer));
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

} // namespace rilo
