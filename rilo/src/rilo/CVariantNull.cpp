/*
 * Writes a null variant as "null" and clones it into a new object.
 */
#include "rilo/CVariantNull.h"

#include "rilo/createObject.h"

namespace rilo {

String CVariantNull::toString() const { return String::lit("null"); }

P<IVariant> CVariantNull::clone() const { return createObject<CVariantNull>(__FILE__, __LINE__); }

} // namespace rilo
