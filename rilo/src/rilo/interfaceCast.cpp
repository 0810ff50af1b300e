#include "rilo/interfaceCast.h"

namespace rilo {

IBase* castToBaseOrThrow(IBase* object) {
    if (object) {
        IBase* delegate = nullptr;
        CastChain* chain = nullptr;
        if (object->queryCast(typeid(IBase), &delegate, &chain)) {
            if (!delegate) return object;
            if (IBase* viaDelegate = interfaceCast<IBase>(delegate, true)) return viaDelegate;
        }
    }
    if (!object) return nullptr;
    throwCastError(object, typeid(IBase));
}

} // namespace rilo
