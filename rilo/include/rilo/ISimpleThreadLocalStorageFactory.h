#ifndef RILO_ISIMPLETHREADLOCALSTORAGEFACTORY_H
#define RILO_ISIMPLETHREADLOCALSTORAGEFACTORY_H

#include "rilo/IBase.h"
#include "rilo/ISimpleThreadLocalStorage.h"
#include "rilo/P.h"

namespace rilo {

class ISimpleThreadLocalStorageFactory : public virtual IBase {
public:
    virtual P<ISimpleThreadLocalStorage> createStorage() = 0;
};

/// The process-wide factory of simple slots.
ISimpleThreadLocalStorageFactory* getSimpleThreadLocalStorageFactory();

} // namespace rilo

#endif
