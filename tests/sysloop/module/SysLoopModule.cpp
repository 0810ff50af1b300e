// A DLL with its own copy of the library: it hands a worker and an action to its own
// system object, which dies when the DLL is unloaded.
#include <windows.h>

#include "rilo/IAction.h"
#include "rilo/ISystem.h"

extern "C" __declspec(dllexport) int sysLoopModuleRegister(rilo::IWorker* worker, rilo::IAction* action) {
    try {
        rilo::getSystem()->addWorker(rilo::P<rilo::IWorker>(worker));
        rilo::getSystem()->postAction(action);
        return 0;
    } catch (...) {
        return 1;
    }
}
