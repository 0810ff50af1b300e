/*
 * Returns a string variant's text as it is, without quotes, and clones its value.
 */
#include "rilo/CVariantString.h"

#include "rilo/createObject.h"

namespace rilo {

String CVariantString::toString() const { return m_value; }

P<IVariant> CVariantString::clone() const { return createObject<CVariantString>(__FILE__, __LINE__, m_value); }

} // namespace rilo
