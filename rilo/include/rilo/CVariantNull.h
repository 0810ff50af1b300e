#ifndef RILO_CVARIANTNULL_H
#define RILO_CVARIANTNULL_H

#include "rilo/CObject.h"
#include "rilo/IVariant.h"
#include "rilo/String.h"

namespace rilo {

/// The JSON null; its text is "null".
class CVariantNull : public IVariant, public CObject {
public:
    CVariantNull() {}
    String toString() const override;
    P<IVariant> clone() const override;
};

} // namespace rilo

#endif
