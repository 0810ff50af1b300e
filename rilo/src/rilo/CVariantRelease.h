#ifndef RILO_SRC_CVARIANTRELEASE_H
#define RILO_SRC_CVARIANTRELEASE_H

#include <vector>

#include "rilo/IVariant.h"
#include "rilo/P.h"

namespace rilo {

/// Lets a dying map or array give up its children without one destructor running
/// inside the other: the children that may hold children of their own go to this
/// thread's list, and the outermost dying container releases that list in a loop
/// (to which each further dying container adds its own). A tree of any depth dies
/// in a bounded stack.
class CVariantRelease {
public:
    /// At its first child that may nest, the first of a thread opens the thread's
    /// list; later ones (inside a release) join it.
    CVariantRelease();
    /// The one that opened the list releases all on it, until it stays empty.
    ~CVariantRelease();
    CVariantRelease(const CVariantRelease&) = delete;
    CVariantRelease& operator=(const CVariantRelease&) = delete;

    /// Moves a child that may nest onto the list; a scalar (or null) is left in place,
    /// to be released with its container.
    void take(P<IVariant>& child);

private:
    std::vector<P<IVariant>> m_own; // the list, when this one opened it
    std::vector<P<IVariant>>* m_list; // the thread's list, once joined
    bool m_outermost;
};

} // namespace rilo

#endif
