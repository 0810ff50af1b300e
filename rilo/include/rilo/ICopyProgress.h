#ifndef RILO_ICOPYPROGRESS_H
#define RILO_ICOPYPROGRESS_H

#include <cstdint>

#include "rilo/IBase.h"

namespace rilo {

/// Progress of a copy or move; answering false cancels it.
class ICopyProgress : public virtual IBase {
public:
    virtual bool onProgress(int64_t bytesDone, int64_t totalBytes) = 0;
};

} // namespace rilo

#endif
