#ifndef RILO_IFLOAT_H
#define RILO_IFLOAT_H

#include <cstdint>

#include "rilo/IBase.h"

namespace rilo {

/// A box holding one 32-bit float.
class IFloat : public virtual IBase {
public:
    virtual void set(float value) = 0;
    virtual float get() const = 0;
};

} // namespace rilo

#endif
