#ifndef RILO_GUARDEDCALL_H
#define RILO_GUARDEDCALL_H

#include "rilo/String.h"

namespace rilo {

/// Logs the exception being handled at error level under the category; never throws.
/// Call only inside a catch block.
void logCurrentException(const String& category) noexcept;

/// Runs the call; an exception it raises is logged at error level and swallowed, so
/// callbacks from window procedures and passes over listeners go on. False after an error.
template <class F>
bool guardedCall(const String& category, F&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        logCurrentException(category);
        return false;
    }
}

} // namespace rilo

#endif
