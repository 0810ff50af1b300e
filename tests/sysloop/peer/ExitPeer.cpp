// A plain program whose worker throws when its system lets it go at exit. It writes what
// happens to its worker and action at exit to its standard output; exit code 0 unless the
// teardown crashed.
#include <windows.h>

#include "rilo/CError.h"
#include "rilo/IAction.h"
#include "rilo/ISystem.h"

namespace {

void say(const char* text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, lstrlenA(text), &written, nullptr);
}

class CExitWorker : public rilo::CObject, public rilo::IWorker {
public:
    ~CExitWorker() override { say("worker released;"); }
    void work() override {}
    int getInterval() override { return 0; }
    void addManager(rilo::IWorkerManager*) override {}
    void removeManager(rilo::IWorkerManager*) override {
        say("told;");
        throw rilo::CError(rilo::String::lit("remove failed"));
    }
};

class CExitAction : public rilo::CObject, public rilo::IAction {
public:
    ~CExitAction() override { say("action released;"); }
    void run() override {}
};

} // namespace

int wmain() {
    try {
        rilo::P<rilo::IWorker> worker(new CExitWorker(), rilo::adoptRef);
        rilo::P<CExitAction> action(new CExitAction(), rilo::adoptRef);
        rilo::getSystem()->addWorker(worker);
        rilo::getSystem()->postAction(action.get());
        return 0;
    } catch (...) {
        return 10;
    }
}
