#include "rilo/IValueStoreManager.h"

#include "rilo/CGlobalObjFactory.h"
#include "rilo/CJsonValueStoreFactory.h"
#include "rilo/CValueStoreManager.h"
#include "rilo/CXmlValueStoreFactory.h"
#include "rilo/win32/CRegistryValueStoreFactory.h"

namespace rilo {

P<IValueStoreManager>& createValueStoreManager(P<IValueStoreManager>& out) {
    P<CValueStoreManager> manager = adopt(new CValueStoreManager());
    // The manager's list keeps the only reference to each factory.
    manager->registerFactory(adopt<IValueStoreFactory>(new win32::CRegistryValueStoreFactory()).get());
    manager->registerFactory(adopt<IValueStoreFactory>(new CXmlValueStoreFactory()).get());
    manager->registerFactory(adopt<IValueStoreFactory>(new CJsonValueStoreFactory()).get());
    out = manager;
    return out;
}

P<IValueStoreManager>& getValueStoreManager() {
    static const int key = 0;
    return getGlobalObject<IValueStoreManager>(&key, &createValueStoreManager);
}

} // namespace rilo
