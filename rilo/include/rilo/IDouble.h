#ifndef RILO_IDOUBLE_H
#define RILO_IDOUBLE_H

#include <cstdint>

#include "rilo/IBase.h"

namespace rilo {

/// A box holding one 64-bit double.
class IDouble : public virtual IBase {
public:
    virtual void set(double value) = 0;
    virtual double get() const = 0;
};

} // namespace rilo

#endif
