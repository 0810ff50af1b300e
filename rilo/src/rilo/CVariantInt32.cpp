/*
 * Writes a 32-bit variant through intToString() and clones it into a new object.
 */
#include "rilo/CVariantInt32.h"

#include "rilo/createObject.h"
#include "rilo/numberText.h"

namespace rilo {

String CVariantInt32::toString() const { return intToString(m_value); }

P<IVariant> CVariantInt32::clone() const { return createObject<CVariantInt32>(__FILE__, __LINE__, m_value); }

} // namespace rilo
