#ifndef RILO_CCHARENCODING_H
#define RILO_CCHARENCODING_H

#include "rilo/CObject.h"
#include "rilo/ICharEncoding.h"

namespace rilo {

/// The operations that every encoding does alike: counting, block decoding and
/// stepping backwards. It has no fields.
class CCharEncoding : public CObject, public virtual ICharEncoding {
public:
    int countChars(const void* data, int size, int pos) const override;
    /// Walks character by character with decode; fixed-width encodings compute it.
    int getOffsetOfChar(const void* data, int size, int n) const override;
    bool canStepBackwards() const override { return true; }
    int decodeForward(uint32_t* out, int max, int& count, const void* data, int size, int pos,
                      int* offsets) const override;
    int decodeBackward(uint32_t* out, int max, int& count, const void* data, int size, int pos,
                       int* offsets) const override;
};

} // namespace rilo

#endif
