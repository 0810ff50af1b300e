#ifndef RILO_IINT64_H
#define RILO_IINT64_H

#include <cstdint>

#include "rilo/IBase.h"

namespace rilo {

/// A box holding one 64-bit signed integer.
class IInt64 : public virtual IBase {
public:
    virtual void set(int64_t value) = 0;
    virtual int64_t get() const = 0;
};

} // namespace rilo

#endif
