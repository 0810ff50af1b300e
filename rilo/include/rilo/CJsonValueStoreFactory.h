#ifndef RILO_CJSONVALUESTOREFACTORY_H
#define RILO_CJSONVALUESTOREFACTORY_H

#include "rilo/CObject.h"
#include "rilo/IValueStoreFactory.h"

namespace rilo {

/// Makes JSON stores for "file" URIs whose last extension is ".json" (case ignored).
class CJsonValueStoreFactory : public CObject, public IValueStoreFactory {
public:
    CJsonValueStoreFactory();
    ~CJsonValueStoreFactory() override;

    P<IValueStore> create(const IURI* uri, int flags) override;
};

} // namespace rilo

#endif
