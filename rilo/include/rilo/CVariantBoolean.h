#ifndef RILO_CVARIANTBOOLEAN_H
#define RILO_CVARIANTBOOLEAN_H

#include <cstdint>

#include "rilo/CVariant.h"
#include "rilo/String.h"

namespace rilo {

/// A boolean value; its text is "true" or "false".
class CVariantBoolean : public CVariant<bool> {
public:
    explicit CVariantBoolean(bool value) : CVariant<bool>(value) {}
    String toString() const override;
    P<IVariant> clone() const override;
};

} // namespace rilo

#endif
