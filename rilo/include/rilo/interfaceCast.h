#ifndef RILO_INTERFACECAST_H
#define RILO_INTERFACECAST_H

#include <typeinfo>

#include "rilo/IBase.h"

namespace rilo {

/// Raises CCastError(object, wanted); kept out of line so this header needs no error classes.
[[noreturn]] void throwCastError(const IBase* object, const std::type_info& wanted);

template <class I>
I* interfaceCast(IBase* object, bool followDelegates = true) {
    if (!object) return nullptr;
    IBase* delegate = nullptr;
    CastChain* chain = nullptr;
    if (!object->queryCast(typeid(I), &delegate, &chain)) return nullptr;
    if (delegate && followDelegates) return interfaceCast<I>(delegate, true);
    if (I* direct = dynamic_cast<I*>(object)) return direct;
    for (CastChain* node = chain; node; node = node->next) {
        if (I* found = interfaceCast<I>(node->object, false)) return found;
    }
    return nullptr;
}

template <class I>
const I* interfaceCast(const IBase* object, bool followDelegates = true) {
    return interfaceCast<I>(const_cast<IBase*>(object), followDelegates);
}

/// The IBase form does no dynamic cast: every object is an IBase.
template <>
inline IBase* interfaceCast<IBase>(IBase* object, bool followDelegates) {
    if (!object) return nullptr;
    IBase* delegate = nullptr;
    CastChain* chain = nullptr;
    if (!object->queryCast(typeid(IBase), &delegate, &chain)) return nullptr;
    if (delegate && followDelegates) return interfaceCast<IBase>(delegate, true);
    return object;
}

/// The cast every argument that must provide an interface goes through:
/// null stays null, a refusing object raises CCastError.
template <class I>
I* interfaceCastOrThrow(IBase* object) {
    I* result = interfaceCast<I>(object, true);
    if (!result && object) throwCastError(object, typeid(I));
    return result;
}

template <class I>
const I* interfaceCastOrThrow(const IBase* object) {
    return interfaceCastOrThrow<I>(const_cast<IBase*>(object));
}

IBase* castToBaseOrThrow(IBase* object);

} // namespace rilo

#endif
