#ifndef RILO_WIN32_CSYSTEM_H
#define RILO_WIN32_CSYSTEM_H

#include "rilo/CObject.h"
#include "rilo/IPathes.h"
#include "rilo/P.h"
#include "rilo/win32/IWin32System.h"

namespace rilo {
namespace win32 {

/// The system object: one per process, reached through getSystem. For now it offers
/// the native paths, the file-existence test of "file" URIs and the platform question;
/// its other operations throw CMethodNotImplementedError.
class CSystem : public CObject, public IWin32System {
public:
    CSystem();
    ~CSystem() override;

    void work() override;
    int getInterval() override;
    void addManager(IWorkerManager* manager) override;
    void removeManager(IWorkerManager* manager) override;
    void addWorker(IWorker* worker) override;
    void addWorker(const P<IWorker>& worker) override;
    void removeWorker(IWorker* worker) override;
    void workerChanged(IWorker* worker) override;
    String getUserLanguage() override;
    String getSystemLanguage() override;
    String getComputerName() override;
    uint32_t getProcessId() override;
    COSVersionInfo getOSVersion() override;
    void getMemoryStatus(ISystem::MemoryStatus& status) override;
    int getProcessorCount() override;
    P<IProcessorInformation> getProcessorInformation() override;
    ISystem::IdleHandlerEntry** getIdleHandlers() override;
    void shellOpen(const IURI* uri) override;
    void addSubSystem(const String& type, IBase* object) override;
    bool removeSubSystem(const String& type, IBase* object) override;
    P<IBase> getSubSystem(const String& type) override;
    P<IBase> findSubSystem(const String& type) override;
    P<IEnum> getSubSystems(const String& type) override;
    P<IURI> getModuleURI() override;
    P<IURI> getAssociatedExecutable(const IURI* uri) override;
    P<IURI> getAppDataFolder() override;
    P<IURI> getDesktopFolder() override;
    P<IURI> getCurrentDirectory() override;
    String getUserName() override;
    P<IURI> getUserFolder(int kind) override;
    P<IURI> getStandardFolder(int kind) override;
    P<IURI> getWindowsFolder() override;
    P<IURI> getTempFolder() override;
    P<IURI> createTempFile(const String& prefix, const String& suffix) override;
    void deleteTempFiles() override;
    P<IURI> createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) override;
    P<IURI> createTempFolder(const String& prefix, const String& suffix) override;
    P<IURI> createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) override;
    String getLineSeparator() override;
    bool fileExists(const IURI* uri) override;
    bool pathExists(const IURI* uri) override;
    int64_t getFileSize(const IURI* uri) override;
    P<IFileInformation> getFileInformation(const IURI* uri) override;
    bool waitForFileAccess(const IURI* uri, int timeoutMs, int intervalMs, bool mustExist) override;
    void moveFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) override;
    void moveFile(const IURI* source, const IURI* destination, bool overwrite) override;
    void moveFolder(const IURI* source, const IURI* destination, bool overwrite) override;
    void copyFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) override;
    void copyFile(const IURI* source, const IURI* destination, bool overwrite) override;
    P<IURI> makeLocalCopy(const IURI* folder, const IURI* source, ILocalCopyProgress* progress) override;
    bool deleteFile(const IURI* uri) override;
    bool deleteFileUndoable(const IURI* uri) override;
    bool deleteFolder(const IURI* uri) override;
    bool deleteFolderRecursive(const IURI* uri) override;
    bool deleteFolderUndoable(const IURI* uri) override;
    bool createFolder(const IURI* uri, bool failIfExists) override;
    void createFolders(const IURI* uri, bool failIfExists) override;
    void runMessageLoop() override;
    void processNextMessage() override;
    bool processPendingMessage() override;
    void postAction(IAction* action) override;
    void quit() override;
    bool isQuitting() override;
    void setStateValue(int value) override;
    int getStateValue() override;
    String toNativePath(const IURI* uri, bool uriTextForOtherSchemes) override;
    P<IURI> fromNativePath(const String& path) override;
    bool isRelativePath(const String& path) override;
    bool hasTouchInput() override;
    void setMessageWindowEnabled(bool enabled) override;
    void addWorkLoopListener(IWorkLoopListener* listener) override;
    void addWorkLoopListener(const P<IWorkLoopListener>& listener) override;
    bool removeWorkLoopListener(IWorkLoopListener* listener) override;
    P<IArray> getDisplayInformation() override;
    P<IArray> getGraphicsAdapters() override;
    P<IEnum> getNetworkAdapters() override;
    P<IFileTimes> getFileTimes(const IURI* uri) override;
    String makeValidFileName(const String& name, const String& replacement) override;
    String makeValidPath(const String& path, const String& replacement, bool allowDriveColon) override;
    bool setExecutionState(int flags) override;
    P<IURI> rebaseURI(const IURI* uri, const IURI* fromFolder, const IURI* toFolder) override;
    bool isProcessDPIAware() override;
    int getProcessDpiAwareness() override;
    int getDllVersion(const String& dllName) override;
    int getShell32Version() override;
    int getShlwapiVersion() override;
    int getComctl32Version() override;
    bool isShell32VersionAtLeast(int major, int minor) override;
    bool isShlwapiVersionAtLeast(int major, int minor) override;
    bool isComctl32VersionAtLeast(int major, int minor) override;
    LPITEMIDLIST splitIDList(LPCITEMIDLIST list, LPITEMIDLIST* lastItem) override;
    void* bindToParent(LPCITEMIDLIST list, REFIID iid, LPCITEMIDLIST* childItem) override;
    void* bindToObject(LPCITEMIDLIST list, REFIID iid) override;
    void* getUIObjectOf(LPCITEMIDLIST list, REFIID iid, HWND owner) override;
    LPITEMIDLIST resolveLink(LPCITEMIDLIST list, bool copyWhenNotALink) override;
    IShellFolder* getDesktopShellFolder() override;
    String idListToPath(LPCITEMIDLIST list, bool followLinks) override;
    P<IURI> idListToURI(LPCITEMIDLIST list, bool followLinks) override;
    LPITEMIDLIST copyIDList(LPCITEMIDLIST list) override;
    void shellFree(void* pointer) override;
    void* shellAlloc(size_t size) override;
    bool isNT() override;
    bool isWin2000Or98OrLater() override;
    bool isWin2000OrMeOrLater() override;
    bool isWin2000OrLater() override;
    bool isXPOr2003() override;
    bool isXPOrLater() override;
    bool isVistaOrLater() override;
    bool isWin7OrLater() override;
    bool isWin8OrLater() override;
    P<IURI> getSpecialFolder(int csidl) override;
    bool isRecycleBin(const IURI* uri) override;
private:
    [[noreturn]] void notBuilt(const char* operation) const;

    P<IPathes> m_pathes;
};

/// The creator behind getSystem.
P<ISystem>& createSystem(P<ISystem>& out);

} // namespace win32
} // namespace rilo

#endif
