#include "rilo/CCPCharEncoding.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "rilo/CMethodNotImplementedError.h"
#include "rilo/String.h"
#include "rilo/win32/WinHelpers.h"

namespace rilo {

namespace {

// One byte alone through the ANSI code page; a byte that does not convert alone is 0.
uint32_t decodeByte(unsigned char b) { return static_cast<uint16_t>(win32::ansiCharToWide(static_cast<char>(b))); }

// The bytes of c in the current C runtime locale, or 0. A single byte is accepted only
// when it decodes back to c: the C runtime maps U+0080-U+009F to bytes that the ANSI
// page reads as other characters, and such round trips would corrupt text silently.
int convert(uint32_t c, char* scratch) {
    if (c > 0xFFFF) return 0;
    int n = std::wctomb(scratch, static_cast<wchar_t>(c));
    if (n <= 0) return 0;
    if (n == 1 && decodeByte(static_cast<unsigned char>(scratch[0])) != c) return 0;
    return n;
}

[[noreturn]] void cannotStepBackwards() { throw CMethodNotImplementedError(String::empty()); }

} // namespace

int CCPCharEncoding::getId() const { return encodingIdCodePage; }
const char* CCPCharEncoding::getName() const { return "CodePage"; }
int CCPCharEncoding::getMaxCharSize() const { return static_cast<int>(MB_CUR_MAX); }

int CCPCharEncoding::getEncodedSize(uint32_t c) const {
    char scratch[MB_LEN_MAX + 8];
    return convert(c, scratch);
}

int CCPCharEncoding::encodeChar(uint32_t c, void* buffer, int bufferSize, int pos) const {
    if (pos < 0) return pos;
    char scratch[MB_LEN_MAX + 8];
    int n = convert(c, scratch);
    if (n == 0 || n > bufferSize - pos) return pos;
    std::memcpy(static_cast<char*>(buffer) + pos, scratch, static_cast<size_t>(n));
    return pos + n;
}

int CCPCharEncoding::decodeStrict(uint32_t& c, const void* data, int size, int pos) const {
    if (pos < 0 || pos >= size) return -1;
    c = decodeByte(static_cast<const unsigned char*>(data)[pos]);
    return pos + 1;
}

int CCPCharEncoding::previousPosition(const void*, int, int) const { cannotStepBackwards(); }

int CCPCharEncoding::decodePreviousStrict(uint32_t&, const void*, int, int) const { cannotStepBackwards(); }

int CCPCharEncoding::decodePrevious(uint32_t&, const void*, int, int) const { cannotStepBackwards(); }

int CCPCharEncoding::decodeBackward(uint32_t*, int, int&, const void*, int, int, int*) const {
    cannotStepBackwards();
}

} // namespace rilo
