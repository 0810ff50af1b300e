#ifndef RILO_IRESETABLEIOSTREAM_H
#define RILO_IRESETABLEIOSTREAM_H

#include "rilo/IIOStream.h"
#include "rilo/IStreamMarker.h"
#include "rilo/P.h"

namespace rilo {

/// An in-out stream that can return to a remembered position. The slot order is fixed.
class IResetableIOStream : public virtual IIOStream, public virtual IBase {
public:
    /// A marker for the current position, stored in out.
    virtual P<IStreamMarker>& createMarker(P<IStreamMarker>& out) = 0;
    /// Back to the marker's position; a marker of another stream class raises
    /// CCastError, a null marker CInvalidArgError.
    virtual void gotoMarker(IStreamMarker* marker) = 0;
};

} // namespace rilo

#endif
