#include "rilo/win32/CMutexFactory.h"

#include "rilo/createObject.h"
#include "rilo/win32/CGlobalMutexImpl.h"
#include "rilo/win32/CMutexImpl.h"

namespace rilo {
namespace win32 {

P<IMutex> CMutexFactory::createMutex() {
    return P<IMutex>(new CMutexImpl(), adoptRef);
}

P<IMutex> CMutexFactory::createGlobalMutex(const String& name) {
    return P<IMutex>(new CGlobalMutexImpl(name), adoptRef);
}

} // namespace win32
} // namespace rilo
