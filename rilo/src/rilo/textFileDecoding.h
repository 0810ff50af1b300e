#ifndef RILO_SRC_TEXTFILEDECODING_H
#define RILO_SRC_TEXTFILEDECODING_H

#include <cstdint>

#include "rilo/String.h"

namespace rilo {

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

} // namespace rilo

#endif
