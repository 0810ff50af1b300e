#include "rilo/win32/CSimpleThreadLocalStorageFactory.h"

#include "rilo/globalInstance.h"
#include "rilo/win32/CSimpleThreadLocalStorage.h"

namespace rilo {
namespace win32 {

P<ISimpleThreadLocalStorage> CSimpleThreadLocalStorageFactory::createStorage() {
    return P<ISimpleThreadLocalStorage>(new CSimpleThreadLocalStorage(), adoptRef);
}

} // namespace win32

ISimpleThreadLocalStorageFactory* getSimpleThreadLocalStorageFactory() {
    return globalInstance<ISimpleThreadLocalStorageFactory, win32::CSimpleThreadLocalStorageFactory>().get();
}

} // namespace rilo
