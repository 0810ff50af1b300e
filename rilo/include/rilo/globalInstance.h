#ifndef RILO_GLOBALINSTANCE_H
#define RILO_GLOBALINSTANCE_H

#include "rilo/AdoptRef.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/P.h"

namespace rilo {

/// The creator the global object factory calls for a new C held as T.
template <class T, class C>
P<T>& createGlobalInstance(P<T>& out) {
    out = P<T>(new C(), adoptRef);
    return out;
}

/// The cell of the module's one C held as T, made on the first call. Every pair
/// <T, C> has a key of its own.
template <class T, class C>
P<T>& globalInstance() {
    static char key;
    return getGlobalObject<T>(&key, &createGlobalInstance<T, C>);
}

} // namespace rilo

#endif
