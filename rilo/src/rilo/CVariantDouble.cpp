/*
 * Writes a double variant through doubleToString() and clones it as a new object of equal value.
 */
#include "rilo/CVariantDouble.h"

#include "rilo/createObject.h"
#include "rilo/numberText.h"

namespace rilo {

String CVariantDouble::toString() const { return doubleToString(m_value); }

P<IVariant> CVariantDouble::clone() const { return createObject<CVariantDouble>(__FILE__, __LINE__, m_value); }

} // namespace rilo
