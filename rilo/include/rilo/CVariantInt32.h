#ifndef RILO_CVARIANTINT32_H
#define RILO_CVARIANTINT32_H

#include <cstdint>

#include "rilo/CVariant.h"
#include "rilo/String.h"

namespace rilo {

/// A signed 32-bit integer (no such variant is made inside the library; the printer knows it).
class CVariantInt32 : public CVariant<int32_t> {
public:
    explicit CVariantInt32(int32_t value) : CVariant<int32_t>(value) {}
    String toString() const override;
    P<IVariant> clone() const override;
};

} // namespace rilo

#endif
