#ifndef RILO_ISTREAMMARKER_H
#define RILO_ISTREAMMARKER_H

#include "rilo/IBase.h"

namespace rilo {

/// A remembered stream position. Each stream class has its own marker interface
/// derived from this one and accepts only markers of that interface.
class IStreamMarker : public virtual IBase {
public:
    /// Kept for the slot layout; the library's markers do nothing here.
    virtual void markerReserved() = 0;
};

} // namespace rilo

#endif
