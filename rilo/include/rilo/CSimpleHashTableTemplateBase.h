#ifndef RILO_CSIMPLEHASHTABLETEMPLATEBASE_H
#define RILO_CSIMPLEHASHTABLETEMPLATEBASE_H

#include "rilo/CObject.h"

namespace rilo {

/// Common base of every TSimpleHashTable instance.
class CSimpleHashTableTemplateBase : public CObject {};

} // namespace rilo

#endif
