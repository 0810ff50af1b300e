#ifndef RILO_SRC_STREAMCHECKS_H
#define RILO_SRC_STREAMCHECKS_H

#include "rilo/CEndOfStreamError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/IBase.h"
#include "rilo/String.h"

namespace rilo {

// The checks the streams share.

/// The error of an argument (a negative length or count) of a stream operation.
[[noreturn]] inline void refuse(const char* argument, const char* method, const IBase* object) {
    throw CInvalidArgError(String::lit(argument), String::lit(method), object);
}

/// The result of a read or skip that must be whole: got, or CEndOfStreamError when it
/// fell short of wanted.
inline int wholeOrThrow(int got, int wanted) {
    if (got != wanted) throw CEndOfStreamError();
    return got;
}

} // namespace rilo

#endif
