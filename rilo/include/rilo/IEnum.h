#ifndef RILO_IENUM_H
#define RILO_IENUM_H

#include "rilo/IBase.h"
#include "rilo/IConstEnum.h"
#include "rilo/P.h"

namespace rilo {

/// An enumerator that also hands out writable element references.
class IEnum : public virtual IConstEnum, public virtual IBase {
public:
    /// As next, as a mutable reference.
    virtual P<IBase> nextMutable() = 0;
};

} // namespace rilo

#endif
