#ifndef RILO_IVARIANT_H
#define RILO_IVARIANT_H

#include "rilo/IBase.h"
#include "rilo/P.h"

namespace rilo {

/// A JSON-shaped value. Its kind is found by casting to the variant classes; its
/// text is IBase::toString (not declared again here: a second declaration would give
/// every variant class two final overriders of the one text operation).
class IVariant : public virtual IBase {
public:
    /// A deep copy: a new object of the same class.
    virtual P<IVariant> clone() const = 0;
};

} // namespace rilo

#endif
