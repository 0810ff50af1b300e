#ifndef RILO_ISIGNALFACTORY_H
#define RILO_ISIGNALFACTORY_H

#include "rilo/IBase.h"
#include "rilo/ISignal.h"
#include "rilo/P.h"

namespace rilo {

class ISignalFactory : public virtual IBase {
public:
    /// A new signal, not set.
    virtual P<ISignal> createSignal() = 0;
};

/// The process-wide signal factory.
ISignalFactory* getSignalFactory();

} // namespace rilo

#endif
