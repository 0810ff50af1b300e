#ifndef RILO_WIN32_CMUTEXFACTORY_H
#define RILO_WIN32_CMUTEXFACTORY_H

#include "rilo/CObject.h"
#include "rilo/IMutexFactory.h"

namespace rilo {
namespace win32 {

class CMutexFactory : public CObject, public IMutexFactory {
public:
    P<IMutex> createMutex() override;
    P<IMutex> createGlobalMutex(const String& name) override;
};

} // namespace win32
} // namespace rilo

#endif
