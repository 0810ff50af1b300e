#ifndef RILO_CREATEMEMORYMANAGER_H
#define RILO_CREATEMEMORYMANAGER_H

#include "rilo/IMemoryManager.h"
#include "rilo/P.h"

namespace rilo {

/// A new memory manager with 30 buckets. The source file and line are for
/// allocation tracking and have no effect.
P<IMemoryManager> createMemoryManager(const char* file, int line);

} // namespace rilo

#endif
