/*
 * Asks the registered factories, in the order they were added, to create a value store for a URI
 * and returns the first one made, or null when none makes one. One mutex guards the list in all
 * three operations.
 */
#include "rilo/CValueStoreManager.h"

#include "rilo/CArray.h"
#include "rilo/CMutexLock.h"
#include "rilo/IMutexFactory.h"
#include "rilo/interfaceCast.h"

namespace rilo {

CValueStoreManager::CValueStoreManager() : m_factories(adopt<IArray>(new CArray(10))), m_lock(createMutex()) {}

CValueStoreManager::~CValueStoreManager() {}

P<IValueStore> CValueStoreManager::create(const IURI* uri, int flags) {
    // Held while the factories run, so the count read below stays right.
    CMutexLock lock(m_lock);
    int count = m_factories->getCount();
    for (int i = 0; i < count; ++i) {
        IValueStoreFactory* factory = interfaceCastOrThrow<IValueStoreFactory>(m_factories->getAt(i));
        if (!factory) continue;
        P<IValueStore> store = factory->create(uri, flags);
        if (store) return store;
    }
    return nullptr;
}

void CValueStoreManager::registerFactory(IValueStoreFactory* factory) {
    CMutexLock lock(m_lock);
    m_factories->add(factory);
}

void CValueStoreManager::unregisterFactory(IValueStoreFactory* factory) {
    CMutexLock lock(m_lock);
    m_factories->remove(factory);
}

} // namespace rilo
