#ifndef RILO_CVARIANTINT64_H
#define RILO_CVARIANTINT64_H

#include <cstdint>

#include "rilo/CVariant.h"
#include "rilo/String.h"

namespace rilo {

/// A signed 64-bit integer; its text is decimal.
class CVariantInt64 : public CVariant<int64_t> {
public:
    explicit CVariantInt64(int64_t value) : CVariant<int64_t>(value) {}
    String toString() const override;
    P<IVariant> clone() const override;
};

} // namespace rilo

#endif
