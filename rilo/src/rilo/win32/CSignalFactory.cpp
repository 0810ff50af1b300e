#include "rilo/win32/CSignalFactory.h"

#include "rilo/globalInstance.h"
#include "rilo/win32/CSignalImpl.h"

namespace rilo {
namespace win32 {

P<ISignal> CSignalFactory::createSignal() {
    return P<ISignal>(new CSignalImpl(), adoptRef);
}

} // namespace win32

ISignalFactory* getSignalFactory() {
    return globalInstance<ISignalFactory, win32::CSignalFactory>().get();
}

} // namespace rilo
