#include "rilo/CEmptyEnum.h"

#include "rilo/CEndOfEnumError.h"

namespace rilo {

CEmptyEnum::CEmptyEnum() {}
bool CEmptyEnum::hasMore() { return false; }
int CEmptyEnum::getCount() { return 0; }
PC<IBase> CEmptyEnum::next() { throw CEndOfEnumError(this); }
void CEmptyEnum::reset() {}
P<IBase> CEmptyEnum::nextMutable() { throw CEndOfEnumError(this); }

} // namespace rilo
