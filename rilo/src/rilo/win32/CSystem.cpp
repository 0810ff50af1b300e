#include "rilo/win32/CSystem.h"

#include <mmsystem.h>

#include <cstdlib>

#include "../guardedCall.h"
#include "rilo/CArray.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/CMutexLock.h"
#include "rilo/IMutexFactory.h"
#include "rilo/createObject.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/COSVersionInfo.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/IURI.h"
#include "rilo/win32/WinHelpers.h"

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
      m_tempFiles(createObject<CArray>(__FILE__, __LINE__, 10)), m_lineSeparator(String::lit("\r\n")),
      m_idleHandlers(nullptr) {
    // No error boxes for critical errors or missing files in this process.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    InterlockedExchange(&m_quitting, 0);
    makeWindows();
    srand(timeGetTime());
}

CSystem::~CSystem() {
    static const String category = String::lit("rilo.win32.CSystem");
    {
        CMutexLock lock(m_lock);
        dropWindows();
        while (m_workers.getCount() > 0) {
            P<IWorker> worker(m_workers.getAt(0));
            if (worker) guardedCall(category, [&] { worker->removeManager(this); });
            if (!m_workers.remove(worker.get())) m_workers.getStorage()->removeAt(0);
        }
        m_interval = 0;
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
    int period = timerPeriod(m_interval);
    if (m_workerTimer && m_workerTimer->getInterval() != period) m_workerTimer->setInterval(period);
}

void CSystem::makeWindows() {
    // Message-only: the windows need posts and ticks only, and stay out of the way of
    // broadcasts, which would otherwise wait on a thread that may never pump.
    m_messageWindow.adopt(new CMessageWindow(HWND_MESSAGE));
    m_workerTimer.adopt(new CWindowTimer(HWND_MESSAGE, 0));
    m_workerTimer->addTimerListener(this);
    m_workerTimer->setInterval(timerPeriod(m_interval));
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

void CSystem::notBuilt(const char* operation) const {
    throw CMethodNotImplementedError(String(operation), this);
}

String CSystem::toNativePath(const IURI* uri, bool uriTextForOtherSchemes) {
    return m_pathes->toWindowsPath(uri, uriTextForOtherSchemes);
}

P<IURI> CSystem::fromNativePath(const String& path) { return m_pathes->fromWindowsPath(path); }

bool CSystem::isRelativePath(const String& path) { return m_pathes->isRelative(path); }

bool CSystem::fileExists(const IURI* uri) {
    if (!uri) return false;
    if (uri->isScheme(String::lit("file"))) return m_pathes->exists(uri);
    // Other schemes belong to the file-system manager, which is not here yet.
    throw CURITypeNotSupportedError(uri);
}

bool CSystem::isNT() { return isNTPlatform(); }

String CSystem::getUserLanguage() { notBuilt("getUserLanguage"); }
String CSystem::getSystemLanguage() { notBuilt("getSystemLanguage"); }
String CSystem::getComputerName() { notBuilt("getComputerName"); }
COSVersionInfo CSystem::getOSVersion() { notBuilt("getOSVersion"); }
void CSystem::addSubSystem(const String&, IBase*) { notBuilt("addSubSystem"); }
bool CSystem::removeSubSystem(const String&, IBase*) { notBuilt("removeSubSystem"); }
P<IBase> CSystem::getSubSystem(const String&) { notBuilt("getSubSystem"); }
P<IBase> CSystem::findSubSystem(const String&) { notBuilt("findSubSystem"); }
P<IEnum> CSystem::getSubSystems(const String&) { notBuilt("getSubSystems"); }
P<IURI> CSystem::getModuleURI() { notBuilt("getModuleURI"); }
P<IURI> CSystem::getAssociatedExecutable(const IURI*) { notBuilt("getAssociatedExecutable"); }
P<IURI> CSystem::getAppDataFolder() { notBuilt("getAppDataFolder"); }
P<IURI> CSystem::getDesktopFolder() { notBuilt("getDesktopFolder"); }
P<IURI> CSystem::getCurrentDirectory() { notBuilt("getCurrentDirectory"); }
String CSystem::getUserName() { notBuilt("getUserName"); }
P<IURI> CSystem::getUserFolder(int) { notBuilt("getUserFolder"); }
P<IURI> CSystem::getStandardFolder(int) { notBuilt("getStandardFolder"); }
P<IURI> CSystem::getWindowsFolder() { notBuilt("getWindowsFolder"); }
P<IURI> CSystem::getTempFolder() { notBuilt("getTempFolder"); }
P<IURI> CSystem::createTempFile(const String&, const String&) { notBuilt("createTempFile"); }
void CSystem::deleteTempFiles() { notBuilt("deleteTempFiles"); }
P<IURI> CSystem::createUniqueFile(const IURI*, const String&, const String&) { notBuilt("createUniqueFile"); }
P<IURI> CSystem::createTempFolder(const String&, const String&) { notBuilt("createTempFolder"); }
P<IURI> CSystem::createUniqueFolder(const IURI*, const String&, const String&) { notBuilt("createUniqueFolder"); }
String CSystem::getLineSeparator() { notBuilt("getLineSeparator"); }
bool CSystem::pathExists(const IURI*) { notBuilt("pathExists"); }
int64_t CSystem::getFileSize(const IURI*) { notBuilt("getFileSize"); }
P<IFileInformation> CSystem::getFileInformation(const IURI*) { notBuilt("getFileInformation"); }
bool CSystem::waitForFileAccess(const IURI*, int, int, bool) { notBuilt("waitForFileAccess"); }
void CSystem::moveFile(const IURI*, const IURI*, bool, ICopyProgress*) { notBuilt("moveFile"); }
void CSystem::moveFile(const IURI*, const IURI*, bool) { notBuilt("moveFile"); }
void CSystem::moveFolder(const IURI*, const IURI*, bool) { notBuilt("moveFolder"); }
void CSystem::copyFile(const IURI*, const IURI*, bool, ICopyProgress*) { notBuilt("copyFile"); }
void CSystem::copyFile(const IURI*, const IURI*, bool) { notBuilt("copyFile"); }
P<IURI> CSystem::makeLocalCopy(const IURI*, const IURI*, ILocalCopyProgress*) { notBuilt("makeLocalCopy"); }
bool CSystem::deleteFile(const IURI*) { notBuilt("deleteFile"); }
bool CSystem::deleteFileUndoable(const IURI*) { notBuilt("deleteFileUndoable"); }
bool CSystem::deleteFolder(const IURI*) { notBuilt("deleteFolder"); }
bool CSystem::deleteFolderRecursive(const IURI*) { notBuilt("deleteFolderRecursive"); }
bool CSystem::deleteFolderUndoable(const IURI*) { notBuilt("deleteFolderUndoable"); }
bool CSystem::createFolder(const IURI*, bool) { notBuilt("createFolder"); }
void CSystem::createFolders(const IURI*, bool) { notBuilt("createFolders"); }
void CSystem::setStateValue(int) { notBuilt("setStateValue"); }
int CSystem::getStateValue() { notBuilt("getStateValue"); }
P<IFileTimes> CSystem::getFileTimes(const IURI*) { notBuilt("getFileTimes"); }
String CSystem::makeValidFileName(const String&, const String&) { notBuilt("makeValidFileName"); }
String CSystem::makeValidPath(const String&, const String&, bool) { notBuilt("makeValidPath"); }
P<IURI> CSystem::rebaseURI(const IURI*, const IURI*, const IURI*) { notBuilt("rebaseURI"); }
int CSystem::getDllVersion(const String&) { notBuilt("getDllVersion"); }
int CSystem::getShell32Version() { notBuilt("getShell32Version"); }
int CSystem::getShlwapiVersion() { notBuilt("getShlwapiVersion"); }
int CSystem::getComctl32Version() { notBuilt("getComctl32Version"); }
bool CSystem::isShell32VersionAtLeast(int, int) { notBuilt("isShell32VersionAtLeast"); }
bool CSystem::isShlwapiVersionAtLeast(int, int) { notBuilt("isShlwapiVersionAtLeast"); }
bool CSystem::isComctl32VersionAtLeast(int, int) { notBuilt("isComctl32VersionAtLeast"); }
bool CSystem::isWin2000Or98OrLater() { notBuilt("isWin2000Or98OrLater"); }
bool CSystem::isWin2000OrMeOrLater() { notBuilt("isWin2000OrMeOrLater"); }
bool CSystem::isWin2000OrLater() { notBuilt("isWin2000OrLater"); }
bool CSystem::isXPOr2003() { notBuilt("isXPOr2003"); }
bool CSystem::isXPOrLater() { notBuilt("isXPOrLater"); }
bool CSystem::isVistaOrLater() { notBuilt("isVistaOrLater"); }
bool CSystem::isWin7OrLater() { notBuilt("isWin7OrLater"); }
bool CSystem::isWin8OrLater() { notBuilt("isWin8OrLater"); }
P<IURI> CSystem::getSpecialFolder(int) { notBuilt("getSpecialFolder"); }
} // namespace win32
} // namespace rilo
