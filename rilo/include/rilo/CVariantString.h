#ifndef RILO_CVARIANTSTRING_H
#define RILO_CVARIANTSTRING_H

#include "rilo/CVariant.h"
#include "rilo/String.h"

namespace rilo {

/// A text; its text is the string itself.
class CVariantString : public CVariant<String> {
public:
    explicit CVariantString(const String& value) : CVariant<String>(value) {}
    String toString() const override;
    P<IVariant> clone() const override;

private:
    friend class CJsonPrinter; // reads the value of exactly this class without a counted copy
};

} // namespace rilo

#endif
