#ifndef RILO_IBOOL_H
#define RILO_IBOOL_H

#include <cstdint>

#include "rilo/IBase.h"

namespace rilo {

/// A box holding one bool.
class IBool : public virtual IBase {
public:
    virtual void set(bool value) = 0;
    virtual bool get() const = 0;
};

} // namespace rilo

#endif
