#include "rilo/CGlobalObjFactory.h"

#include <windows.h>

#include "rilo/IMutexFactory.h"
#include "rilo/win32/CMutexFactory.h"
#include "rilo/win32/WinHelpers.h"

namespace rilo {

namespace {

const unsigned READY_LOW = 0x52454459u, READY_HIGH = 0x21464143u;
const unsigned DEAD_LOW = 0x44454144u, DEAD_HIGH = 0x2146414Fu;

// Set once the factory has been made successfully; a throwing construction leaves it
// clear so that the next caller tries again.
volatile bool factoryMade = false;

// Set by the holder's destructor; a plain value, so it can be read at any point of the
// module's teardown without going through getInstance.
volatile bool holderDead = false;

bool isSet(const volatile unsigned* marker) {
    return marker[0] != 0 || marker[1] != 0;
}

} // namespace

CGlobalObjFactory::CGlobalObjFactory()
    : m_mutexFactory(new win32::CMutexFactory(), adoptRef) {
    m_creationMutex = m_mutexFactory->createMutex();
    m_mapMutex = m_mutexFactory->createMutex();
}

CGlobalObjFactory::~CGlobalObjFactory() {
    // Last made first, so a singleton dies before those it obtained while it was made.
    while (!m_order.empty()) {
        IPtrHolder* holder = m_order.back();
        m_order.pop_back();
        holder->destroy();
    }
    m_registry.clear();
    m_creationMutex = nullptr;
    m_mutexFactory = nullptr;
    m_mapMutex = nullptr;
}

CGlobalObjFactory::Holder::Holder() {
    markDead();
    CMutexLock lock(getGlobalMutex());
    if (!factoryMade) {
        factory = P<CGlobalObjFactory>(new CGlobalObjFactory(), adoptRef);
        factoryMade = true;
        ready[0] = READY_LOW;
        ready[1] = READY_HIGH;
    }
}

CGlobalObjFactory::Holder::~Holder() {
    holderDead = true;
    markDead();
    factory = nullptr;
}

void CGlobalObjFactory::Holder::markDead() {
    ready[0] = ready[1] = 0;
    dead[0] = DEAD_LOW;
    dead[1] = DEAD_HIGH;
}

bool CGlobalObjFactory::isGone() { return holderDead; }

CGlobalObjFactory::Holder& CGlobalObjFactory::getInstance() {
    // Thread-safe static initialisation: other first callers wait for the constructor.
    // A constructor that throws leaves the static unmade, so the next call retries.
    static Holder holder;
    while (!isSet(holder.ready)) {
        if (isSet(holder.dead)) DebugBreak();
        win32::sleepOneMillisecond();
    }
    return holder;
}

} // namespace rilo
