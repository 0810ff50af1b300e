#ifndef RILO_IINT_H
#define RILO_IINT_H

#include <cstdint>

#include "rilo/IBase.h"

namespace rilo {

/// A box holding one 32-bit signed integer.
class IInt : public virtual IBase {
public:
    virtual void set(int value) = 0;
    virtual int get() const = 0;
};

} // namespace rilo

#endif
