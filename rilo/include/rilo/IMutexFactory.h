#ifndef RILO_IMUTEXFACTORY_H
#define RILO_IMUTEXFACTORY_H

#include "rilo/IBase.h"
#include "rilo/IMutex.h"
#include "rilo/P.h"

namespace rilo {

class String;

class IMutexFactory : public virtual IBase {
public:
    /// A new process-local mutex.
    virtual P<IMutex> createMutex() = 0;
    /// A mutex shared by every process that opens the same name.
    virtual P<IMutex> createGlobalMutex(const String& name) = 0;
};

/// The process-wide mutex factory (outside the global object factory, which needs it).
IMutexFactory& getMutexFactory();
/// The way every class makes its private lock.
P<IMutex> createMutex();
/// The one process-wide mutex; guards the construction of the global object factory.
P<IMutex>& getGlobalMutex();

} // namespace rilo

#endif
