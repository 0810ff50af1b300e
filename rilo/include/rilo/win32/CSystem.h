#ifndef RILO_WIN32_CSYSTEM_H
#define RILO_WIN32_CSYSTEM_H

#include <string>
#include <vector>

#include "rilo/CPartitionedBucket.h"
#include "rilo/CWorkerManager.h"
#include "rilo/IArray.h"
#include "rilo/IFileSystem.h"
#include "rilo/IMutex.h"
#include "rilo/IPathes.h"
#include "rilo/IURI.h"
#include "rilo/IWorkLoopListener.h"
#include "rilo/P.h"
#include "rilo/TFrailArray.h"
#include "rilo/win32/CMessageWindow.h"
#include "rilo/win32/CWindowTimer.h"
#include "rilo/win32/IWin32System.h"
#include "rilo/win32/IWin32SystemMessageHandler.h"

namespace rilo {
namespace win32 {

/// The system object: one per process, reached through getSystem. A worker manager
/// whose workers a window timer drives on the thread that made it; it runs that
/// thread's message loop.
class CSystem : public CWorkerManager, public IWin32System, public CWindowTimer::ITimerListener {
public:
    typedef ISystem::IdleHandlerEntry IdleHandlerEntry;

    /// Posted to wake a loop waiting for messages (to the window, or to the waiting thread).
    static const UINT WAKE_MESSAGE = WM_USER + 0x14D;

    CSystem();
    ~CSystem() override;

    /// Offers the message to the handlers, last to first; true when one consumed it.
    virtual bool dispatchToMessageHandlers(MSG* message);

    void onTimer(CWindowTimer* timer) override;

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
    /// The log category of the errors the system object catches and logs.
    static const String& logCategory();
    /// Offered to the handlers, else translated and dispatched; true when a handler took it.
    bool handleMessage(MSG& message);
    /// GetMessageW and handling, as the loop's blocking step (without the lock).
    void waitAndHandleMessage();
    void callIdleHandlers();
    void callWorkLoopListeners();
    /// The timer's period for the worker list's interval: 100 ms for none, else at least 20.
    static int timerPeriod(int interval);
    void updateTimerPeriod();
    void makeWindows();
    void dropWindows();
    /// Makes both windows again on the calling thread when they are enabled but the
    /// message window is gone (its thread ended). Only the system's own pumps call it.
    void remakeDeadWindows();
    /// Looks up GetUserNameExW (NT 5.0 and later).
    void findUserNameEx();
    /// The cached packed version of the DLL, asked once; 0 is taken as 4.0.
    int cachedDllVersion(int& cache, const char* dllName);
    /// Moves the file at one path to another; 0 or the Windows error code.
    DWORD moveFileAtPaths(const std::wstring& from, const std::wstring& to, bool overwrite);

    friend class CWaitingThreadNote;
    friend class CPassNote;

    P<IPathes> m_pathes;
    bool m_messageWindowEnabled;
    P<CWindowTimer> m_workerTimer;
    CWorkerManager m_embeddedWorkerManager;
    TFrailArray<IWin32SystemMessageHandler> m_messageHandlers;
    TFrailArray<IWorkLoopListener> m_workLoopListeners;
    P<CMessageWindow> m_messageWindow;
    void* m_getUserNameEx;
    int m_shell32Version;
    int m_shlwapiVersion;
    int m_comctl32Version;
    P<IMutex> m_lock;
    CPartitionedBucket m_subSystems;
    volatile LONG m_quitting;
    int m_stateValue;
    P<IArray> m_pendingActions;
    P<IArray> m_tempFiles;
    /// Guards m_tempFiles alone: the host may make temporary files from threads of its own.
    P<IMutex> m_tempFilesLock;
    P<IURI> m_moduleURI;
    String m_lineSeparator;
    IdleHandlerEntry* m_idleHandlers;
    /// The system's own file system for "file" URIs.
    P<IFileSystem> m_fileSystem;
    /// Threads waiting for messages in this object's pumps, woken by quit directly when
    /// the message window cannot reach them.
    std::vector<DWORD> m_waitingThreads;
    /// Threads running a work pass now: a pass does not start inside another on one thread.
    std::vector<DWORD> m_passThreads;
};

/// The creator behind getSystem.
P<ISystem>& createSystem(P<ISystem>& out);

} // namespace win32
} // namespace rilo

#endif
