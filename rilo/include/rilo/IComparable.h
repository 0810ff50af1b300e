#ifndef RILO_ICOMPARABLE_H
#define RILO_ICOMPARABLE_H

#include "rilo/IBase.h"

namespace rilo {

class IComparable : public virtual IBase {
public:
    /// -1, 0 or 1.
    virtual int compareTo(const IBase* other) const = 0;
};

} // namespace rilo

#endif
