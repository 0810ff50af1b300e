#include "rilo/win32/CSignalFactory.h"

#include "rilo/CGlobalObjFactory.h"
#include "rilo/win32/CSignalImpl.h"

namespace rilo {
namespace win32 {

P<ISignal> CSignalFactory::createSignal() {
    return P<ISignal>(new CSignalImpl(), adoptRef);
}

} // namespace win32

namespace {
P<ISignalFactory>& createSignalFactory(P<ISignalFactory>& out) {
    out = P<ISignalFactory>(new win32::CSignalFactory(), adoptRef);
    return out;
}
} // namespace

ISignalFactory* getSignalFactory() {
    static char key;
    return getGlobalObject<ISignalFactory>(&key, &createSignalFactory).get();
}

} // namespace rilo
