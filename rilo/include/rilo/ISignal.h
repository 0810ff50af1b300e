#ifndef RILO_ISIGNAL_H
#define RILO_ISIGNAL_H

#include <cstdint>

#include "rilo/IBase.h"

namespace rilo {

/// An event that stays set until it is reset.
class ISignal : public virtual IBase {
public:
    virtual void set() = 0;
    virtual void reset() = 0;
    virtual bool isSet() = 0;
    /// True when the signal is set within the time; -1 waits without limit.
    virtual bool wait(int64_t milliseconds) = 0;
};

} // namespace rilo

#endif
