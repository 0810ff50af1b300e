#ifndef RILO_CXMLVALUESTOREFACTORY_H
#define RILO_CXMLVALUESTOREFACTORY_H

#include "rilo/CObject.h"
#include "rilo/IValueStoreFactory.h"

namespace rilo {

/// Makes XML stores for "file" URIs whose last extension is ".xml" (case ignored).
class CXmlValueStoreFactory : public CObject, public IValueStoreFactory {
public:
    CXmlValueStoreFactory();
    ~CXmlValueStoreFactory() override;

    P<IValueStore> create(const IURI* uri, int flags) override;
};

} // namespace rilo

#endif
