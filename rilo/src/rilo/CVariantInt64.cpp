/*
 * Writes a 64-bit variant through int64ToString() and clones it into a new object.
 */
#include "rilo/CVariantInt64.h"

#include "rilo/createObject.h"
#include "rilo/numberText.h"

namespace rilo {

String CVariantInt64::toString() const { return int64ToString(m_value); }

P<IVariant> CVariantInt64::clone() const { return createObject<CVariantInt64>(__FILE__, __LINE__, m_value); }

} // namespace rilo
