// The process-wide mutex factory and mutex live outside the global object factory,
// which needs both before it exists.
#include "rilo/IMutexFactory.h"
#include "rilo/win32/CMutexFactory.h"

namespace rilo {

IMutexFactory& getMutexFactory() {
    static P<IMutexFactory> factory(new win32::CMutexFactory(), adoptRef);
    return *factory;
}

P<IMutex> createMutex() {
    return getMutexFactory().createMutex();
}

P<IMutex>& getGlobalMutex() {
    static P<IMutex> mutex = createMutex();
    return mutex;
}

namespace {
// Made while the module loads, before any other thread can enter it.
struct GlobalMutexAtLoad {
    GlobalMutexAtLoad() { getGlobalMutex(); }
} globalMutexAtLoad;
} // namespace

} // namespace rilo
