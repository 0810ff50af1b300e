/*
 * Writes an unsigned 64-bit value as decimal text, filling the buffer backwards, and clones it.
 */
#include "rilo/CVariantUInt64.h"

#include "rilo/createObject.h"

namespace rilo {

String CVariantUInt64::toString() const {
    // Room for the largest value's 20 digits and the terminator.
    wchar_t digits[24];
    int at = 23;
    digits[at] = 0;
    uint64_t value = m_value;
    do {
        digits[--at] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value);
    return String(digits + at);
}

P<IVariant> CVariantUInt64::clone() const { return createObject<CVariantUInt64>(__FILE__, __LINE__, m_value); }

} // namespace rilo
