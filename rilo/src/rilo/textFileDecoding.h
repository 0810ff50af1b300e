#ifndef RILO_SRC_TEXTFILEDECODING_H
#define RILO_SRC_TEXTFILEDECODING_H

#include <cstdint>
#include <string>

#include "rilo/String.h"

namespace rilo {

class IInStream;

/// The kinds of byte-order mark (and other Unicode signatures) a text file may begin with.
enum class ByteOrderMark {
    none, utf8, utf16BigEndian, utf16LittleEndian, utf32BigEndian, utf32LittleEndian,
    utf7, utf1, utfEbcdic, scsu, bocu1, gb18030
};

/// The mark at the start of the first count bytes (at most 4 are looked at) and its
/// length in bytes. Fewer than 2 bytes never carry a mark.
ByteOrderMark detectByteOrderMark(const uint8_t* bytes, int count, int& markLength);

/// Decodes a whole file's bytes: by its mark when it has one (the mark is skipped),
/// else by the encoding choice (0 code page, 1 Latin-1, 2 UTF-8, 3 UTF-16LE,
/// 4 UTF-32LE, any other as 0). The bytes may be changed (big-endian units are
/// swapped in place).
String decodeTextFileBytes(uint8_t* bytes, int size, int encodingChoice);

/// Whether the bytes are well-formed UTF-8: no stray or missing continuation bytes,
/// overlong forms, surrogates or values above U+10FFFF.
bool isValidUTF8(const uint8_t* bytes, int size);

/// Decodes a file that should be UTF-8 without losing a byte: a UTF-16 or UTF-32 mark
/// (or another signature) as decodeTextFileBytes; else UTF-8 (a UTF-8 mark skipped)
/// when the rest is valid UTF-8, otherwise the rest by the encoding choice.
String decodeUTF8OrFallback(uint8_t* bytes, int size, int fallbackChoice);

/// Windows code page 1252 whatever the process code page is; its five unassigned bytes
/// give the control characters of the same value, as Windows does.
String decodeWindows1252(const uint8_t* bytes, int size);

/// Every byte of a stream from its position to its end; the stream stays open.
std::string readAllBytes(IInStream* stream);

} // namespace rilo

#endif
