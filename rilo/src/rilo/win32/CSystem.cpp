#include "rilo/win32/CSystem.h"

#include <mmsystem.h>

#include <cstdlib>

#include "../guardedCall.h"
#include "rilo/CArray.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMutexLock.h"
#include "rilo/CNoSuchObjectError.h"
#include "rilo/IEnum.h"
#include "rilo/win32/CFileTimes.h"
#include "rilo/IMutexFactory.h"
#include "rilo/createObject.h"
#include "rilo/COSVersionInfo.h"
#include "rilo/IURI.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/WinHelpers.h"
#include "rilo/win32/systemFolders.h"

namespace rilo {

ISystem* getSystem() {
    static char key;
    return getGlobalObject<ISystem>(&key, win32::createSystem).get();
}

namespace win32 {

P<ISystem>& createSystem(P<ISystem>& out) {
    out = adopt<ISystem>(new CSystem());
    return out;
}

CSystem::CSystem()
    : m_pathes(getPathes()), m_messageWindowEnabled(true), m_getUserNameEx(nullptr), m_shell32Version(-1),
      m_shlwapiVersion(-1), m_comctl32Version(-1), m_lock(createMutex()), m_quitting(0), m_stateValue(0),
      m_pendingActions(createObject<CArray>(__FILE__, __LINE__, 10)),
      m_tempFiles(createObject<CArray>(__FILE__, __LINE__, 10)), m_tempFilesLock(createMutex()), m_lineSeparator(String::lit("\r\n")),
      m_idleHandlers(nullptr) {
    // No error boxes for critical errors or missing files in this process.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    m_fileSystem = adopt<IFileSystem>(new CFileSystem());
    InterlockedExchange(&m_quitting, 0);
    findUserNameEx();
    makeWindows();
    srand(timeGetTime());
    m_moduleURI = fromNativePath(getModulePath(nullptr));
}

const String& CSystem::logCategory() {
    static const String category = String::lit("rilo.win32.CSystem");
    return category;
}

CSystem::~CSystem() {
    const String& category = logCategory();
    {
        CMutexLock lock(m_lock);
        dropWindows();
        // Each worker is let go as removeWorker does; one may remove itself meanwhile
        // (its entry is then gone) or throw (its entry is still there). Only the worker's
        // own entry is ever dropped here, so every other worker is still told.
        while (m_workers.getCount() > 0) {
            P<IWorker> worker(m_workers.getAt(0));
            if (!worker) {
                m_workers.getStorage()->removeAt(0);
                continue;
            }
            guardedCall(category, [&] { CSystem::removeWorker(worker.get()); });
            m_workers.remove(worker.get());
        }
        m_workersInterval = 0;
        m_workLoopListeners.clear();
    }
    m_fileSystem = nullptr;
    while (m_idleHandlers) {
        IdleHandlerEntry* entry = m_idleHandlers;
        m_idleHandlers = entry->next;
        if (entry->counted && entry->owner) entry->owner->release();
        delete entry;
    }
    // Queued actions are released without being run; temporary files stay.
    m_pendingActions = nullptr;
    m_messageWindow = nullptr;
}

void CSystem::addWorker(IWorker* worker) {
    CMutexLock lock(m_lock);
    CWorkerManager::addWorker(worker);
    updateTimerPeriod();
}

void CSystem::addWorker(const P<IWorker>& worker) {
    CMutexLock lock(m_lock);
    CWorkerManager::addWorker(worker);
    updateTimerPeriod();
}

void CSystem::removeWorker(IWorker* worker) {
    CMutexLock lock(m_lock);
    CWorkerManager::removeWorker(worker);
    updateTimerPeriod();
}

void CSystem::workerChanged(IWorker* worker) {
    CMutexLock lock(m_lock);
    CWorkerManager::workerChanged(worker);
    updateTimerPeriod();
}

int CSystem::getInterval() {
    CMutexLock lock(m_lock);
    return m_embeddedWorkerManager.getInterval();
}

void CSystem::addManager(IWorkerManager* manager) {
    CMutexLock lock(m_lock);
    m_embeddedWorkerManager.addManager(manager);
}

void CSystem::removeManager(IWorkerManager* manager) {
    CMutexLock lock(m_lock);
    m_embeddedWorkerManager.removeManager(manager);
}

int CSystem::timerPeriod(int interval) {
    if (interval == 0) return 100;
    return interval < 20 ? 20 : interval;
}

void CSystem::updateTimerPeriod() {
    // An unchanged period keeps the running timer's phase.
    int period = timerPeriod(m_workersInterval);
    if (m_workerTimer && m_workerTimer->getInterval() != period) m_workerTimer->setInterval(period);
}

void CSystem::makeWindows() {
    // Message-only: the windows need posts and ticks only, and stay out of the way of
    // broadcasts, which would otherwise wait on a thread that may never pump.
    m_messageWindow.adopt(new CMessageWindow(HWND_MESSAGE));
    m_workerTimer.adopt(new CWindowTimer(HWND_MESSAGE, 0));
    m_workerTimer->addTimerListener(this);
    m_workerTimer->setInterval(timerPeriod(m_workersInterval));
    m_workerTimer->start();
}

void CSystem::dropWindows() {
    if (m_workerTimer) {
        m_workerTimer->stop();
        m_workerTimer->removeTimerListener(this);
        m_workerTimer = nullptr;
    }
    m_messageWindow = nullptr;
}

void CSystem::addSubSystem(const String& type, IBase* object) {
    // A null entry would make getSubSystem answer null instead of throwing.
    if (!object) throw CInvalidArgError(String::lit("object"), String::lit("addSubSystem"), this);
    CMutexLock lock(m_lock);
    m_subSystems.add(type, object);
}

bool CSystem::removeSubSystem(const String& type, IBase* object) {
    CMutexLock lock(m_lock);
    return m_subSystems.remove(type, object);
}

P<IBase> CSystem::findSubSystem(const String& type) {
    CMutexLock lock(m_lock);
    P<IEnum> all = m_subSystems.getEnum(type);
    return all->hasMore() ? all->nextMutable() : P<IBase>();
}

P<IBase> CSystem::getSubSystem(const String& type) {
    P<IBase> found = findSubSystem(type);
    if (!found) throw CNoSuchObjectError(String::lit("No sub system of type ") + type + String::lit(" was found."));
    return found;
}

P<IEnum> CSystem::getSubSystems(const String& type) {
    // A copy taken under the lock: the bucket's own arrays change under a caller's walk.
    P<CArray> copy = createObject<CArray>(__FILE__, __LINE__, 10);
    {
        CMutexLock lock(m_lock);
        P<IEnum> all = m_subSystems.getEnum(type);
        while (all->hasMore()) copy->add(all->nextMutable().get());
    }
    return copy->getEnum();
}

void CSystem::setStateValue(int value) {
    CMutexLock lock(m_lock);
    m_stateValue = value;
}

int CSystem::getStateValue() {
    CMutexLock lock(m_lock);
    return m_stateValue;
}

String CSystem::getLineSeparator() { return m_lineSeparator; }

P<IFileTimes> CSystem::getFileTimes(const IURI* uri) { return createObject<CFileTimes>(__FILE__, __LINE__, uri); }

String CSystem::toNativePath(const IURI* uri, bool uriTextForOtherSchemes) {
    return m_pathes->toWindowsPath(uri, uriTextForOtherSchemes);
}

P<IURI> CSystem::fromNativePath(const String& path) { return m_pathes->fromWindowsPath(path); }

bool CSystem::isRelativePath(const String& path) { return m_pathes->isRelative(path); }

} // namespace win32
} // namespace rilo
