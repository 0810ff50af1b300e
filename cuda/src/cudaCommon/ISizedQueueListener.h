#ifndef CUDACOMMON_ISIZEDQUEUELISTENER_H
#define CUDACOMMON_ISIZEDQUEUELISTENER_H

#include "rilo/IBase.h"

namespace cudaCommon {

/// Told when a bounded queue stops being empty or full.
class ISizedQueueListener : public virtual rilo::IBase {
public:
    /// After an enqueue that found the queue empty.
    virtual void onQueueNotEmpty(rilo::IBase* queue) = 0;
    /// After a dequeue that found the queue full.
    virtual void onQueueNotFull(rilo::IBase* queue) = 0;
};

} // namespace cudaCommon

#endif
