#ifndef RILO_CUTF16CHARENCODING_H
#define RILO_CUTF16CHARENCODING_H

#include "rilo/CCharEncoding.h"

namespace rilo {

/// The UTF-16 encoding.
class CUTF16CharEncoding : public CCharEncoding {
public:
    int getId() const override;
    const char* getName() const override;
    int getMaxCharSize() const override;
    int encodeChar(uint32_t c, void* buffer, int bufferSize, int pos) const override;
    int getEncodedSize(uint32_t c) const override;
    int getCharSize(const void* data, int size, int pos) const override;
    int countChars(const void* data, int size, int pos) const override;
    int getTerminatedSize(const void* data) const override;
    int resync(const void* data, int size, int pos) const override;
    int decodeStrict(uint32_t& c, const void* data, int size, int pos) const override;
    int decode(uint32_t& c, const void* data, int size, int pos) const override;
    int previousPosition(const void* data, int size, int pos) const override;
    int decodePreviousStrict(uint32_t& c, const void* data, int size, int pos) const override;
    int decodePrevious(uint32_t& c, const void* data, int size, int pos) const override;
};

} // namespace rilo

#endif
