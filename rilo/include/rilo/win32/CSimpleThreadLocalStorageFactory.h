#ifndef RILO_WIN32_CSIMPLETHREADLOCALSTORAGEFACTORY_H
#define RILO_WIN32_CSIMPLETHREADLOCALSTORAGEFACTORY_H

#include "rilo/CObject.h"
#include "rilo/ISimpleThreadLocalStorageFactory.h"

namespace rilo {
namespace win32 {

class CSimpleThreadLocalStorageFactory : public CObject, public ISimpleThreadLocalStorageFactory {
public:
    P<ISimpleThreadLocalStorage> createStorage() override;
};

} // namespace win32
} // namespace rilo

#endif
