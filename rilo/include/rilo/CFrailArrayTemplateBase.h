#ifndef RILO_CFRAILARRAYTEMPLATEBASE_H
#define RILO_CFRAILARRAYTEMPLATEBASE_H

#include "rilo/CObject.h"

namespace rilo {

/// Common base of every TFrailArray instance.
class CFrailArrayTemplateBase : public CObject {};

} // namespace rilo

#endif
