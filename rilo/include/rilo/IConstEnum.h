#ifndef RILO_ICONSTENUM_H
#define RILO_ICONSTENUM_H

#include "rilo/IBase.h"
#include "rilo/PC.h"

namespace rilo {

/// Walks a collection, handing out counted read-only references.
/// Running past the end throws CEndOfEnumError.
class IConstEnum : public virtual IBase {
public:
    /// Whether next would return an element.
    virtual bool hasMore() = 0;
    /// The number of elements, -1 when not known.
    virtual int getCount() = 0;
    /// The current element (may be null), then advance.
    virtual PC<IBase> next() = 0;
    /// Back to the start.
    virtual void reset() = 0;
};

} // namespace rilo

#endif
