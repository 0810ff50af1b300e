#ifndef RILO_ISTREAMBASE_H
#define RILO_ISTREAMBASE_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/P.h"

namespace rilo {

class IURI;

/// What every stream has: a position, a size, a URI and a closed state.
/// The slot order is fixed.
class IStreamBase : public virtual IBase {
public:
    /// The position of the next byte.
    virtual int64_t getPosition() = 0;
    /// The size in bytes; -1 for a stream that cannot tell.
    virtual int64_t getSize() = 0;
    virtual bool isClosed() = 0;
    /// Afterwards reading, writing, skipping, seeking and marking throw CStreamClosedError.
    virtual void close() = 0;
    /// The URI the stream was opened for (null for none), stored in out.
    virtual P<IURI>& getURI(P<IURI>& out) = 0;
};

} // namespace rilo

#endif
