#ifndef RILO_CREATEOBJECT_H
#define RILO_CREATEOBJECT_H

#include <utility>

#include "rilo/P.h"

namespace rilo {

/// Makes a C and hands its one initial reference to the result.
/// The source place is accepted for diagnostics only.
template <class C, class... Args>
P<C> createObject(const char* /*sourceFile*/, int /*sourceLine*/, Args&&... args) {
    return P<C>(new C(std::forward<Args>(args)...), adoptRef);
}

} // namespace rilo

#define RILO_CREATE(C, ...) ::rilo::createObject<C>(__FILE__, __LINE__, ##__VA_ARGS__)

#endif
