#ifndef RILO_SRC_FOUNDORTHROW_H
#define RILO_SRC_FOUNDORTHROW_H

#include "rilo/CFileNotFoundError.h"
#include "rilo/IURI.h"
#include "rilo/P.h"

namespace rilo {

/// The core of every open of the stream factories: what the try-open gave, or
/// CFileNotFoundError naming uri when it gave nothing.
template <class I>
P<I>& foundOrThrow(P<I>& out, const IURI* uri) {
    if (!out) throw CFileNotFoundError(uri);
    return out;
}

} // namespace rilo

#endif
