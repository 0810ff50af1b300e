#ifndef RILO_CSINGLEBYTECHARENCODING_H
#define RILO_CSINGLEBYTECHARENCODING_H

#include "rilo/CCharEncoding.h"

namespace rilo {

/// What the encodings of one byte a character share: every byte is a character, so
/// sizes, counts and offsets are byte counts. The subclass decodes a byte.
class CSingleByteCharEncoding : public CCharEncoding {
public:
    int getCharSize(const void* data, int size, int pos) const override;
    int countChars(const void* data, int size, int pos) const override;
    int getTerminatedSize(const void* data) const override;
    int getOffsetOfChar(const void* data, int size, int n) const override;
    int resync(const void* data, int size, int pos) const override;
    /// Every byte decodes: the same as decodeStrict.
    int decode(uint32_t& c, const void* data, int size, int pos) const override;
};

} // namespace rilo

#endif
