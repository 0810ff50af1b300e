#ifndef RILO_ILOCALCOPYPROGRESS_H
#define RILO_ILOCALCOPYPROGRESS_H

#include <cstdint>

#include "rilo/IBase.h"

namespace rilo {

class String;

/// Progress of ISystem::makeLocalCopy; answering false cancels the copy.
class ILocalCopyProgress : public virtual IBase {
public:
    /// Slot kept for compatibility; the system never calls it.
    virtual void onLocalCopyReserved() {}
    virtual bool onLocalCopyProgress(const String& itemName, int64_t position, int64_t size) = 0;
};

} // namespace rilo

#endif
