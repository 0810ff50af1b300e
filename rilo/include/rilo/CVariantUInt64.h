#ifndef RILO_CVARIANTUINT64_H
#define RILO_CVARIANTUINT64_H

#include <cstdint>

#include "rilo/CVariant.h"
#include "rilo/String.h"

namespace rilo {

/// An unsigned 64-bit integer (no such variant is made inside the library; the printer knows it).
class CVariantUInt64 : public CVariant<uint64_t> {
public:
    explicit CVariantUInt64(uint64_t value) : CVariant<uint64_t>(value) {}
    String toString() const override;
    P<IVariant> clone() const override;
};

} // namespace rilo

#endif
