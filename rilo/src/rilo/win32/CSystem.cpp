#include "rilo/win32/CSystem.h"

#include "rilo/CGlobalObjFactory.h"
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

CSystem::CSystem() : m_pathes(getPathes()) {
    // No error boxes for critical errors or missing files in this process.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

CSystem::~CSystem() {}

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

void CSystem::work() { notBuilt("work"); }
int CSystem::getInterval() { notBuilt("getInterval"); }
void CSystem::addManager(IWorkerManager*) { notBuilt("addManager"); }
void CSystem::removeManager(IWorkerManager*) { notBuilt("removeManager"); }
void CSystem::addWorker(IWorker*) { notBuilt("addWorker"); }
void CSystem::addWorker(const P<IWorker>&) { notBuilt("addWorker"); }
void CSystem::removeWorker(IWorker*) { notBuilt("removeWorker"); }
void CSystem::workerChanged(IWorker*) { notBuilt("workerChanged"); }
String CSystem::getUserLanguage() { notBuilt("getUserLanguage"); }
String CSystem::getSystemLanguage() { notBuilt("getSystemLanguage"); }
String CSystem::getComputerName() { notBuilt("getComputerName"); }
COSVersionInfo CSystem::getOSVersion() { notBuilt("getOSVersion"); }
ISystem::IdleHandlerEntry** CSystem::getIdleHandlers() { notBuilt("getIdleHandlers"); }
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
void CSystem::runMessageLoop() { notBuilt("runMessageLoop"); }
void CSystem::processNextMessage() { notBuilt("processNextMessage"); }
bool CSystem::processPendingMessage() { notBuilt("processPendingMessage"); }
void CSystem::postAction(IAction*) { notBuilt("postAction"); }
void CSystem::quit() { notBuilt("quit"); }
bool CSystem::isQuitting() { notBuilt("isQuitting"); }
void CSystem::setStateValue(int) { notBuilt("setStateValue"); }
int CSystem::getStateValue() { notBuilt("getStateValue"); }
void CSystem::setMessageWindowEnabled(bool) { notBuilt("setMessageWindowEnabled"); }
void CSystem::addWorkLoopListener(IWorkLoopListener*) { notBuilt("addWorkLoopListener"); }
void CSystem::addWorkLoopListener(const P<IWorkLoopListener>&) { notBuilt("addWorkLoopListener"); }
bool CSystem::removeWorkLoopListener(IWorkLoopListener*) { notBuilt("removeWorkLoopListener"); }
P<IArray> CSystem::getGraphicsAdapters() { notBuilt("getGraphicsAdapters"); }
P<IEnum> CSystem::getNetworkAdapters() { notBuilt("getNetworkAdapters"); }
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
