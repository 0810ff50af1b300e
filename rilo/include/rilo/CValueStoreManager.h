#ifndef RILO_CVALUESTOREMANAGER_H
#define RILO_CVALUESTOREMANAGER_H

#include "rilo/CObject.h"
#include "rilo/IArray.h"
#include "rilo/IMutex.h"
#include "rilo/IValueStoreManager.h"
#include "rilo/P.h"

namespace rilo {

/// The value-store manager. Its one lock serialises registration and creation and is
/// held while a factory builds its store, so stores are constructed one at a time.
class CValueStoreManager : public CObject, public IValueStoreManager {
public:
    CValueStoreManager();
    ~CValueStoreManager() override;

    P<IValueStore> create(const IURI* uri, int flags) override;
    void registerFactory(IValueStoreFactory* factory) override;
    void unregisterFactory(IValueStoreFactory* factory) override;

private:
    P<IArray> m_factories;
    P<IMutex> m_lock;
};

} // namespace rilo

#endif
