#ifndef RILO_CFILESYSTEMMANAGER_H
#define RILO_CFILESYSTEMMANAGER_H

#include <vector>

#include "rilo/CMutexLock.h"
#include "rilo/CObject.h"
#include "rilo/IArray.h"
#include "rilo/IFileSystemManager.h"
#include "rilo/IFileSystemVolumeListener.h"
#include "rilo/IInStream.h"
#include "rilo/IMutex.h"
#include "rilo/IOutStream.h"
#include "rilo/TFrailArray.h"

namespace rilo {

/// The file-system manager: hands each call to a registered file system that accepts
/// its URI, copies through streams when that one cannot copy, and passes the volume
/// events of its file systems on to its own listeners. One re-entrant lock
/// serialises it; it listens to its file systems exactly while it has listeners.
class CFileSystemManager : public CObject, public IFileSystemManager, public IFileSystemVolumeListener {
public:
    CFileSystemManager();
    ~CFileSystemManager() override;

    bool supportsURI(const IURI* uri) override;
    bool isVolumeID(const String& id) override;
    P<IFileSystemVolume> getVolumeOf(const IURI* uri) override;
    P<IFileSystemVolume> getVolume(const String& id) override;
    P<IConstEnum> getVolumeIDs(const String& scheme) override;
    void addVolumeListener(IFileSystemVolumeListener* listener) override;
    void addVolumeListener(const P<IFileSystemVolumeListener>& listener) override;
    void removeVolumeListener(IFileSystemVolumeListener* listener) override;
    int64_t getFreeSpace(const IURI* uri) override;
    P<IConstEnum> getRootObjects() override;
    P<IConstEnum> getAncestors(const IURI* uri) override;
    P<IFileObjectCursor> openFolderCursor(const IURI* uri, const String& pattern) override;
    P<IFileObjectCursor> openShellFolderCursor(const IURI* uri) override;
    bool isShellURI(const IURI* uri) override;
    P<IFileObject> getFileObject(const IURI* uri) override;
    P<IURI> getIcon() override;
    P<IBase> getReservedObject(IBase* argument) override;
    P<IFileInformation> getFileInformation(const IURI* uri) override;
    void copyFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) override;
    bool deleteFile(const IURI* uri, bool undoable) override;
    bool deleteFolder(const IURI* uri, bool undoable) override;
    bool deleteFolderRecursive(const IURI* uri, bool undoable) override;
    bool createFolder(const IURI* uri, bool failIfExists) override;

    void registerFileSystem(IFileSystem* fileSystem) override;
    void unregisterFileSystem(IFileSystem* fileSystem) override;
    int64_t getFileSize(const IURI* uri) override;
    P<IFileTimes> getFileTimes(const IURI* uri) override;
    bool fileExists(const IURI* uri) override;
    bool folderExists(const IURI* uri) override;
    void moveFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) override;
    void moveFile(const IURI* source, const IURI* destination, bool overwrite) override;
    void moveFolder(const IURI* source, const IURI* destination, bool overwrite) override;

    void onVolumeAdded(IFileSystem* reporter, const IURI* root) override;
    void onVolumeRemoved(IFileSystem* reporter, const IURI* root) override;

private:
    enum Order { LAST_FIRST, FIRST_FIRST };

    /// Counted references to the file systems in the given order (caller holds the lock).
    std::vector<P<IFileSystem>> fileSystemsInOrder(Order order) const;

    /// The first file system in order that supports the URI, or null; a null URI
    /// reaches no file system (caller holds the lock).
    P<IFileSystem> firstSupporting(Order order, const IURI* uri) const;

    /// Under the lock, call(fs) for the first file system in order that supports the
    /// URI, else none().
    template <class Call, class None>
    auto routeURI(Order order, const IURI* uri, Call call, None none) -> decltype(none()) {
        CMutexLock lock(m_lock);
        P<IFileSystem> fs = firstSupporting(order, uri);
        return fs ? call(fs.get()) : none();
    }

    /// Under the lock, every file system's enumeration (first registered first) in one array.
    template <class Ask>
    P<IConstEnum> combine(Ask ask);

    void addVolumeListenerEntry(IFileSystemVolumeListener* listener, bool counted);
    void subscribe(bool on);
    void notify(bool added, const IURI* root);
    P<IFileObject> tryGetFileObject(const IURI* uri);
    /// Deletes the file (not to the recycle bin), errors left out.
    void deleteQuietly(const IURI* uri);
    /// Copies the folder source, a level of the tree below top, to destination.
    bool copyFolderTree(const IURI* source, const IURI* destination, bool overwrite, const IURI* top);

    P<IMutex> m_lock;
    P<IArray> m_fileSystems;
    TFrailArray<IFileSystemVolumeListener> m_volumeListeners;
};

/// Copies the input to its end in blocks of bufferSize bytes (65536 for 0 or less),
/// telling progress (may be null) the input's position against its size after each
/// read; false when progress cancelled the copy.
bool copyStreamWithProgress(IInStream* input, IOutStream* output, ICopyProgress* progress, int bufferSize);

} // namespace rilo

#endif
