#include "rilo/ITimeManager.h"

#include "rilo/CGlobalObjFactory.h"
#include "rilo/win32/CTimeManager.h"

namespace rilo {

P<ITimeManager>& createTimeManager(P<ITimeManager>& out) {
    out = P<ITimeManager>(new win32::CTimeManager(), adoptRef);
    return out;
}

P<ITimeManager>& getTimeManager() {
    static const int key = 0;
    return getGlobalObject<ITimeManager>(&key, &createTimeManager);
}

} // namespace rilo
