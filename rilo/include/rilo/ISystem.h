#ifndef RILO_ISYSTEM_H
#define RILO_ISYSTEM_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/IWorker.h"
#include "rilo/IWorkerManager.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

class COSVersionInfo;
class IAction;
class IArray;
class ICopyProgress;
class IEnum;
class IFileInformation;
class IFileTimes;
class ILocalCopyProgress;
class IProcessorInformation;
class IURI;
class IWorkLoopListener;

/// The library's single entry point to the operating system (one per process,
/// reached through getSystem). The slot order is fixed.
///
/// The system dies when the library's copy unloads (or the process exits): it then lets
/// its workers go and releases queued actions unrun. What runs then (removeManager, the
/// destructors of workers and actions) must not call into the unloading copy: getSystem
/// and its log stop in the debugger at that point. Log through a copy that stays loaded.
class ISystem : public virtual IWorkerManager, public virtual IWorker, public virtual IBase {
public:
    /// Filled by getMemoryStatus.
    struct MemoryStatus {
        uint64_t totalVirtual;
        uint64_t availableVirtual;
        uint64_t totalPhysical;
        uint64_t availablePhysical;
    };

    /// One node of the idle-handler list. Nodes are allocated with new by whoever
    /// links them in; the system deletes them (releasing counted owners) when it dies.
    struct IdleHandlerEntry {
        IBase* owner;
        bool counted;
        void (*callback)(uintptr_t userData);
        uintptr_t userData;
        IdleHandlerEntry* next;
    };

    virtual String getUserLanguage() = 0;
    virtual String getSystemLanguage() = 0;
    virtual String getComputerName() = 0;
    virtual uint32_t getProcessId() = 0;
    virtual COSVersionInfo getOSVersion() = 0;
    virtual void getMemoryStatus(MemoryStatus& status) = 0;
    virtual int getProcessorCount() = 0;
    virtual P<IProcessorInformation> getProcessorInformation() = 0;
    /// The address of the list head, through which callers link in nodes.
    virtual IdleHandlerEntry** getIdleHandlers() = 0;
    virtual void shellOpen(const IURI* uri) = 0;
    virtual void addSubSystem(const String& type, IBase* object) = 0;
    virtual bool removeSubSystem(const String& type, IBase* object) = 0;
    virtual P<IBase> getSubSystem(const String& type) = 0;
    virtual P<IBase> findSubSystem(const String& type) = 0;
    virtual P<IEnum> getSubSystems(const String& type) = 0;
    virtual P<IURI> getModuleURI() = 0;
    virtual P<IURI> getAssociatedExecutable(const IURI* uri) = 0;
    virtual P<IURI> getAppDataFolder() = 0;
    virtual P<IURI> getDesktopFolder() = 0;
    virtual P<IURI> getCurrentDirectory() = 0;
    virtual String getUserName() = 0;
    virtual P<IURI> getUserFolder(int kind) = 0;
    virtual P<IURI> getStandardFolder(int kind) = 0;
    virtual P<IURI> getWindowsFolder() = 0;
    virtual P<IURI> getTempFolder() = 0;
    virtual P<IURI> createTempFile(const String& prefix, const String& suffix) = 0;
    virtual void deleteTempFiles() = 0;
    virtual P<IURI> createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) = 0;
    virtual P<IURI> createTempFolder(const String& prefix, const String& suffix) = 0;
    virtual P<IURI> createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) = 0;
    virtual String getLineSeparator() = 0;
    /// Whether a file (not a folder) exists at the URI.
    virtual bool fileExists(const IURI* uri) = 0;
    /// Whether a folder exists at the URI.
    virtual bool pathExists(const IURI* uri) = 0;
    virtual int64_t getFileSize(const IURI* uri) = 0;
    virtual P<IFileInformation> getFileInformation(const IURI* uri) = 0;
    virtual bool waitForFileAccess(const IURI* uri, int timeoutMs, int intervalMs, bool mustExist) = 0;
    virtual void moveFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) = 0;
    virtual void moveFile(const IURI* source, const IURI* destination, bool overwrite) = 0;
    virtual void moveFolder(const IURI* source, const IURI* destination, bool overwrite) = 0;
    virtual void copyFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) = 0;
    virtual void copyFile(const IURI* source, const IURI* destination, bool overwrite) = 0;
    virtual P<IURI> makeLocalCopy(const IURI* folder, const IURI* source, ILocalCopyProgress* progress) = 0;
    virtual bool deleteFile(const IURI* uri) = 0;
    virtual bool deleteFileUndoable(const IURI* uri) = 0;
    virtual bool deleteFolder(const IURI* uri) = 0;
    virtual bool deleteFolderRecursive(const IURI* uri) = 0;
    virtual bool deleteFolderUndoable(const IURI* uri) = 0;
    virtual bool createFolder(const IURI* uri, bool failIfExists) = 0;
    virtual void createFolders(const IURI* uri, bool failIfExists) = 0;
    virtual void runMessageLoop() = 0;
    virtual void processNextMessage() = 0;
    virtual bool processPendingMessage() = 0;
    /// Runs the action in a later work pass; one still queued when the system dies is
    /// released unrun (see above on what it may do then).
    virtual void postAction(IAction* action) = 0;
    virtual void quit() = 0;
    virtual bool isQuitting() = 0;
    virtual void setStateValue(int value) = 0;
    virtual int getStateValue() = 0;
    /// The native path of the URI; for other schemes its text when uriTextForOtherSchemes
    /// is set, else the empty string.
    virtual String toNativePath(const IURI* uri, bool uriTextForOtherSchemes) = 0;
    virtual P<IURI> fromNativePath(const String& path) = 0;
    virtual bool isRelativePath(const String& path) = 0;
    virtual bool hasTouchInput() = 0;
    virtual void setMessageWindowEnabled(bool enabled) = 0;
    /// Holds the listener without a reference.
    virtual void addWorkLoopListener(IWorkLoopListener* listener) = 0;
    /// Holds the listener with a counted reference.
    virtual void addWorkLoopListener(const P<IWorkLoopListener>& listener) = 0;
    virtual bool removeWorkLoopListener(IWorkLoopListener* listener) = 0;
    virtual P<IArray> getDisplayInformation() = 0;
    virtual P<IArray> getGraphicsAdapters() = 0;
    virtual P<IEnum> getNetworkAdapters() = 0;
    virtual P<IFileTimes> getFileTimes(const IURI* uri) = 0;
    virtual String makeValidFileName(const String& name, const String& replacement) = 0;
    virtual String makeValidPath(const String& path, const String& replacement, bool allowDriveColon) = 0;
    virtual bool setExecutionState(int flags) = 0;
    virtual P<IURI> rebaseURI(const IURI* uri, const IURI* fromFolder, const IURI* toFolder) = 0;
    virtual bool isProcessDPIAware() = 0;
    virtual int getProcessDpiAwareness() = 0;
};

/// The process-wide system object, made on first use. Borrowed: no reference is added.
ISystem* getSystem();

} // namespace rilo

#endif
