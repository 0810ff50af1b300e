#ifndef RILO_WIN32_CSIGNALFACTORY_H
#define RILO_WIN32_CSIGNALFACTORY_H

#include "rilo/CObject.h"
#include "rilo/ISignalFactory.h"

namespace rilo {
namespace win32 {

class CSignalFactory : public CObject, public ISignalFactory {
public:
    P<ISignal> createSignal() override;
};

} // namespace win32
} // namespace rilo

#endif
