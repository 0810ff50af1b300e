#ifndef RILO_CLATIN1CHARENCODING_H
#define RILO_CLATIN1CHARENCODING_H

#include "rilo/CSingleByteCharEncoding.h"

namespace rilo {

/// The Latin-1 encoding.
class CLatin1CharEncoding : public CSingleByteCharEncoding {
public:
    int getId() const override;
    const char* getName() const override;
    int getMaxCharSize() const override;
    int encodeChar(uint32_t c, void* buffer, int bufferSize, int pos) const override;
    int getEncodedSize(uint32_t c) const override;
    int decodeStrict(uint32_t& c, const void* data, int size, int pos) const override;
    int previousPosition(const void* data, int size, int pos) const override;
    int decodePreviousStrict(uint32_t& c, const void* data, int size, int pos) const override;
    int decodePrevious(uint32_t& c, const void* data, int size, int pos) const override;
};

} // namespace rilo

#endif
