#ifndef RILO_ICHARENCODING_H
#define RILO_ICHARENCODING_H

#include <cstdint>

#include "rilo/IBase.h"

namespace rilo {

/// One character encoding: turns code points into bytes and back, forwards and
/// backwards, strictly or leniently. Offsets are byte offsets into [data, data + size);
/// -1 means "no character", "no such position" or "nothing found". Encodings are
/// stateless and shared by the whole process.
class ICharEncoding : public virtual IBase {
public:
    /// Four ASCII characters in memory order, e.g. "UTF8" is 0x38465455.
    virtual int getId() const = 0;
    virtual const char* getName() const = 0;
    /// Bytes of the longest character.
    virtual int getMaxCharSize() const = 0;
    /// Writes c at pos; returns the offset after it, or pos when c cannot be
    /// encoded or does not fit in [pos, bufferSize).
    virtual int encodeChar(uint32_t c, void* buffer, int bufferSize, int pos) const = 0;
    /// Bytes encodeChar writes for c; 0 when c cannot be encoded.
    virtual int getEncodedSize(uint32_t c) const = 0;
    /// Bytes of the valid character starting at pos, or -1.
    virtual int getCharSize(const void* data, int size, int pos) const = 0;
    /// Characters from pos to size, skipping bytes that do not decode.
    virtual int countChars(const void* data, int size, int pos) const = 0;
    /// Bytes before the first zero unit.
    virtual int getTerminatedSize(const void* data) const = 0;
    /// Offset just after the n-th character (counted leniently from 0), -1 when fewer.
    virtual int getOffsetOfChar(const void* data, int size, int n) const = 0;
    /// First offset >= pos at which a character decodes, or -1.
    virtual int resync(const void* data, int size, int pos) const = 0;
    /// The character starting exactly at pos: offset after it, or -1.
    virtual int decodeStrict(uint32_t& c, const void* data, int size, int pos) const = 0;
    /// The first character that decodes at or after pos: offset after it, or -1.
    virtual int decode(uint32_t& c, const void* data, int size, int pos) const = 0;
    virtual bool canStepBackwards() const = 0;
    /// Start of the character before pos, or -1.
    virtual int previousPosition(const void* data, int size, int pos) const = 0;
    /// The character ending exactly at pos: its start, or -1.
    virtual int decodePreviousStrict(uint32_t& c, const void* data, int size, int pos) const = 0;
    /// The nearest character lying wholly before pos: its start, or -1.
    virtual int decodePrevious(uint32_t& c, const void* data, int size, int pos) const = 0;
    /// Decodes up to max characters leniently from pos on; offsets (may be null)
    /// receive each character's start. Returns the offset where decoding stopped.
    virtual int decodeForward(uint32_t* out, int max, int& count, const void* data, int size, int pos,
                              int* offsets) const = 0;
    /// The same downwards from pos; offsets receive each character's start.
    virtual int decodeBackward(uint32_t* out, int max, int& count, const void* data, int size, int pos,
                               int* offsets) const = 0;
};

/// The id of four ASCII characters, in memory order.
constexpr int charEncodingId(char a, char b, char c, char d) {
    return static_cast<int>(static_cast<uint32_t>(static_cast<unsigned char>(a)) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 8) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 16) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(d)) << 24));
}

static const int encodingIdUTF8 = charEncodingId('U', 'T', 'F', '8');
static const int encodingIdUTF16 = charEncodingId('U', 'F', '1', '6');
static const int encodingIdUTF32 = charEncodingId('U', 'F', '3', '2');
static const int encodingIdLatin1 = charEncodingId('L', 'A', 'T', '1');
static const int encodingIdCodePage = charEncodingId('C', 'D', 'P', 'G');

} // namespace rilo

#endif
