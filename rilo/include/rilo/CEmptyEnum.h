#ifndef RILO_CEMPTYENUM_H
#define RILO_CEMPTYENUM_H

#include "rilo/CObject.h"
#include "rilo/IEnum.h"

namespace rilo {

/// An enumerator over nothing: count 0, next throws CEndOfEnumError.
class CEmptyEnum : public CObject, public IEnum {
public:
    CEmptyEnum();
    bool hasMore() override;
    int getCount() override;
    PC<IBase> next() override;
    void reset() override;
    P<IBase> nextMutable() override;
};

} // namespace rilo

#endif
