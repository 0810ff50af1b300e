/*
 * Writes a boolean variant as "true" or "false" and clones it by its value.
 */
#include "rilo/CVariantBoolean.h"

#include "rilo/createObject.h"

namespace rilo {

String CVariantBoolean::toString() const { return String::lit(m_value ? "true" : "false"); }

P<IVariant> CVariantBoolean::clone() const { return createObject<CVariantBoolean>(__FILE__, __LINE__, m_value); }

} // namespace rilo
