#include "rilo/win32/CSimpleThreadLocalStorageFactory.h"

#include "rilo/CGlobalObjFactory.h"
#include "rilo/win32/CSimpleThreadLocalStorage.h"

namespace rilo {
namespace win32 {

P<ISimpleThreadLocalStorage> CSimpleThreadLocalStorageFactory::createStorage() {
    return P<ISimpleThreadLocalStorage>(new CSimpleThreadLocalStorage(), adoptRef);
}

} // namespace win32

namespace {
P<ISimpleThreadLocalStorageFactory>& createSimpleThreadLocalStorageFactory(P<ISimpleThreadLocalStorageFactory>& out) {
    out = P<ISimpleThreadLocalStorageFactory>(new win32::CSimpleThreadLocalStorageFactory(), adoptRef);
    return out;
}
} // namespace

ISimpleThreadLocalStorageFactory* getSimpleThreadLocalStorageFactory() {
    static char key;
    return getGlobalObject<ISimpleThreadLocalStorageFactory>(&key, &createSimpleThreadLocalStorageFactory).get();
}

} // namespace rilo
