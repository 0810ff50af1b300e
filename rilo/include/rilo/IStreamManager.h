#ifndef RILO_ISTREAMMANAGER_H
#define RILO_ISTREAMMANAGER_H

#include "rilo/IStreamFactory.h"

namespace rilo {

/// A factory that asks its registered factories in registration order; the first
/// stream one of them makes is the answer. The slot order is fixed.
class IStreamManager : public virtual IStreamFactory, public virtual IBase {
public:
    /// Appends the factory (a null factory is refused with CInvalidArgError).
    virtual void registerFactory(IStreamFactory* factory) = 0;
    /// Removes the first entry of the factory; an unknown one changes nothing.
    virtual void unregisterFactory(IStreamFactory* factory) = 0;
};

/// The process-wide stream manager, made on first use with the disk-stream factory
/// registered (the factory's cell, borrowed).
P<IStreamManager>& getStreamManager();
/// The creator behind getStreamManager.
P<IStreamManager>& createStreamManager(P<IStreamManager>& out);

} // namespace rilo

#endif
