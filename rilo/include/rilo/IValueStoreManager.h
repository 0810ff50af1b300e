#ifndef RILO_IVALUESTOREMANAGER_H
#define RILO_IVALUESTOREMANAGER_H

#include "rilo/IValueStoreFactory.h"
#include "rilo/P.h"

namespace rilo {

/// The process-wide value-store factory: asks its registered factories in
/// registration order; the first store made wins.
class IValueStoreManager : public IValueStoreFactory {
public:
    /// Appends a factory (the list keeps a counted reference).
    virtual void registerFactory(IValueStoreFactory* factory) = 0;
    /// Removes a factory; one that was never registered changes nothing.
    virtual void unregisterFactory(IValueStoreFactory* factory) = 0;
};

/// The process-wide manager, with the registry, XML and JSON factories registered.
P<IValueStoreManager>& getValueStoreManager();
/// The creator behind getValueStoreManager.
P<IValueStoreManager>& createValueStoreManager(P<IValueStoreManager>& out);

} // namespace rilo

#endif
