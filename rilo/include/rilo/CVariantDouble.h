#ifndef RILO_CVARIANTDOUBLE_H
#define RILO_CVARIANTDOUBLE_H

#include <cstdint>

#include "rilo/CVariant.h"
#include "rilo/String.h"

namespace rilo {

/// A double; its text is the shortest one that reads back to the same value.
class CVariantDouble : public CVariant<double> {
public:
    explicit CVariantDouble(double value) : CVariant<double>(value) {}
    String toString() const override;
    P<IVariant> clone() const override;
};

} // namespace rilo

#endif
