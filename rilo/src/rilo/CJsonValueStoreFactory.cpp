#include "rilo/CJsonValueStoreFactory.h"

#include "rilo/CJsonValueStore.h"
#include "rilo/IURI.h"

namespace rilo {

CJsonValueStoreFactory::CJsonValueStoreFactory() {}

CJsonValueStoreFactory::~CJsonValueStoreFactory() {}

P<IValueStore> CJsonValueStoreFactory::create(const IURI* uri, int flags) {
    if (!uri || !uri->isScheme(String::lit("file")) || !uri->isExtension(String::lit(".json"))) return nullptr;
    return adopt<IValueStore>(new CJsonValueStore(uri, flags));
}

} // namespace rilo
