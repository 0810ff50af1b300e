#include "rilo/CXmlValueStoreFactory.h"

#include "rilo/CXmlValueStore.h"
#include "rilo/IURI.h"

namespace rilo {

CXmlValueStoreFactory::CXmlValueStoreFactory() {}

CXmlValueStoreFactory::~CXmlValueStoreFactory() {}

P<IValueStore> CXmlValueStoreFactory::create(const IURI* uri, int flags) {
    if (!uri || !uri->isScheme(String::lit("file")) || !uri->isExtension(String::lit(".xml"))) return nullptr;
    return adopt<IValueStore>(new CXmlValueStore(*uri, flags));
}

} // namespace rilo
