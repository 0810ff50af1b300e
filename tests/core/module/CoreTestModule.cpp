// A DLL with its own copy of the library: it throws across the module boundary and
// makes singletons whose destruction order at unload the test program records.
#include <windows.h>

#include "../module/CoreTestModule.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/CObject.h"

namespace {

CoreTestRecorder recorder = nullptr;

class CProbe : public rilo::CObject {
public:
    explicit CProbe(const char* name) : m_name(name) {}
    ~CProbe() override {
        if (recorder) recorder(m_name);
    }

private:
    const char* m_name;
};

rilo::P<CProbe>& createInner(rilo::P<CProbe>& out) {
    out = rilo::P<CProbe>(new CProbe("inner"), rilo::adoptRef);
    return out;
}

CProbe* getInner() {
    static char key;
    return rilo::getGlobalObject<CProbe>(&key, createInner).get();
}

// The outer singleton obtains the inner one while it is made, so the inner one is
// registered first and must die last.
rilo::P<CProbe>& createOuter(rilo::P<CProbe>& out) {
    getInner();
    out = rilo::P<CProbe>(new CProbe("outer"), rilo::adoptRef);
    return out;
}

CProbe* getOuter() {
    static char key;
    return rilo::getGlobalObject<CProbe>(&key, createOuter).get();
}

rilo::P<CProbe>& createLast(rilo::P<CProbe>& out) {
    out = rilo::P<CProbe>(new CProbe("last"), rilo::adoptRef);
    return out;
}

CProbe* getLast() {
    static char key;
    return rilo::getGlobalObject<CProbe>(&key, createLast).get();
}

} // namespace

extern "C" __declspec(dllexport) void coreTestThrow(int code) {
    throw CoreTestModuleError{code};
}

extern "C" __declspec(dllexport) int coreTestMakeSingletons(CoreTestRecorder rec) {
    recorder = rec;
    int made = 0;
    if (getOuter()) ++made;
    if (getLast()) ++made;
    if (getOuter() && getInner()) ++made;
    return made;
}
