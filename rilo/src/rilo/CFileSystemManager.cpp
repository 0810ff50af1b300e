#include "rilo/CFileSystemManager.h"

#include <string>

#include "rilo/CArray.h"
#include "rilo/CConstArray.h"
#include "rilo/CError.h"
#include "rilo/CFileError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CFileTimes.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidVolumeIDError.h"
#include "rilo/CObject.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/ICopyProgress.h"
#include "rilo/IFileObject.h"
#include "rilo/IFileInformation.h"
#include "rilo/IFileObjectCursor.h"
#include "rilo/IFileSystemVolume.h"
#include "rilo/IMutexFactory.h"
#include "rilo/IPathes.h"
#include "rilo/IStreamManager.h"
#include "rilo/IStringLocalizer.h"
#include "rilo/globalInstance.h"
#include "rilo/win32/CFileSystem.h"
#include "guardedCall.h"
#include "win32/fileIdentity.h"
#include "win32/wideText.h"

namespace rilo {

namespace {

const int COPY_BLOCK = 65536;

bool isFileURI(const IURI* uri) { return uri && !uri->isEmpty() && !uri->isFolder(); }
bool isFolderURI(const IURI* uri) { return uri && !uri->isEmpty() && uri->isFolder(); }

// The localised text with %SRC% and %DEST% filled in; the error carries no URI.
CFileError fileError(const char* key, const char* defaultText, const IURI* source, const IURI* destination) {
    String text = localize(String::lit(key), String::lit(defaultText));
    text = text.replace(String::lit("%SRC%"), source->toString());
    text = text.replace(String::lit("%DEST%"), destination->toString());
    return CFileError(text, nullptr);
}

CFileError moveFolderFailed(const IURI* source, const IURI* destination) {
    return fileError("rilo.CFileSystemManager.MoveFolderFailed", "Error moving folder '%SRC%' to '%DEST%'.", source,
                     destination);
}

/// The Windows path of a URI that has one, else empty.
std::wstring nativePathOf(const IURI* uri) { return win32::wideOf(getPathes()->toWindowsPath(uri, false)); }

/// True when moving the folder would copy it into itself, or delete it (as the
/// destination or a folder holding it) to make room for its own copy.
bool movesIntoItself(const IURI* source, const IURI* destination) {
    std::wstring from = nativePathOf(source), to = nativePathOf(destination);
    if (!from.empty() && !to.empty()) {
        // By identity: opening resolves every spelling, short name and link.
        return win32::chainHolds(to, win32::identityOf(from)) || win32::chainHolds(from, win32::identityOf(to));
    }
    if (!from.empty() || !to.empty() || !source->isScheme(destination->getScheme())) return false;
    String a = source->getPath(), b = destination->getPath();
    if (a.isNull() || b.isNull()) return false;
    return a->startsWithNoCase(b.get(), 0) || b->startsWithNoCase(a.get(), 0);
}

/// Passes a copy's progress on and notes a cancel: a copy cancelled onto an existing file
/// leaves that file, which then tells nothing of whether the copy was made.
class CCancelNote : public CObject, public ICopyProgress {
public:
    explicit CCancelNote(ICopyProgress* progress) : cancelled(false), m_progress(progress) {}
    bool onProgress(int64_t bytesDone, int64_t totalBytes) override {
        bool goOn = m_progress->onProgress(bytesDone, totalBytes);
        if (!goOn) cancelled = true;
        return goOn;
    }
    bool cancelled;

private:
    P<ICopyProgress> m_progress;
};

} // namespace

P<IFileSystemManager>& createFileSystemManager(P<IFileSystemManager>& out) {
    P<IFileSystemManager> manager = adopt<IFileSystemManager>(new CFileSystemManager());
    P<IFileSystem> windows = adopt<IFileSystem>(new win32::CFileSystem());
    manager->registerFileSystem(windows.get());
    out = manager;
    return out;
}

P<IFileSystemManager>& getFileSystemManager() {
    static char key;
    return getGlobalObject<IFileSystemManager>(&key, createFileSystemManager);
}

CFileSystemManager::CFileSystemManager() : m_lock(createMutex()), m_fileSystems(adopt<IArray>(new CArray(10))) {}

CFileSystemManager::~CFileSystemManager() {}

std::vector<P<IFileSystem>> CFileSystemManager::fileSystemsInOrder(Order order) const {
    int n = m_fileSystems->getCount();
    std::vector<P<IFileSystem>> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        IBase* entry = m_fileSystems->getAt(order == FIRST_FIRST ? i : n - 1 - i);
        out.push_back(P<IFileSystem>(dynamic_cast<IFileSystem*>(entry)));
    }
    return out;
}

P<IFileSystem> CFileSystemManager::firstSupporting(Order order, const IURI* uri) const {
    if (uri) {
        for (const P<IFileSystem>& fs : fileSystemsInOrder(order))
            if (fs->supportsURI(uri)) return fs;
    }
    return P<IFileSystem>();
}

bool CFileSystemManager::supportsURI(const IURI* uri) {
    CMutexLock lock(m_lock);
    return firstSupporting(LAST_FIRST, uri) != nullptr;
}

bool CFileSystemManager::isVolumeID(const String& id) {
    CMutexLock lock(m_lock);
    for (const P<IFileSystem>& fs : fileSystemsInOrder(LAST_FIRST))
        if (fs->isVolumeID(id)) return true;
    return false;
}

P<IFileSystemVolume> CFileSystemManager::getVolumeOf(const IURI* uri) {
    return routeURI(LAST_FIRST, uri, [&](IFileSystem* fs) { return fs->getVolumeOf(uri); },
                    [&]() -> P<IFileSystemVolume> { throw CURITypeNotSupportedError(uri); });
}

P<IFileSystemVolume> CFileSystemManager::getVolume(const String& id) {
    CMutexLock lock(m_lock);
    for (const P<IFileSystem>& fs : fileSystemsInOrder(LAST_FIRST))
        if (fs->isVolumeID(id)) return fs->getVolume(id);
    throw CInvalidVolumeIDError(id);
}

template <class Ask>
P<IConstEnum> CFileSystemManager::combine(Ask ask) {
    CMutexLock lock(m_lock);
    P<CConstArray> all = adopt(new CConstArray());
    for (const P<IFileSystem>& fs : fileSystemsInOrder(FIRST_FIRST)) {
        P<IConstEnum> part = ask(fs.get());
        if (part) all->addAll(part.get());
    }
    return all->getConstEnum();
}

P<IConstEnum> CFileSystemManager::getVolumeIDs(const String& scheme) {
    return combine([&](IFileSystem* fs) { return fs->getVolumeIDs(scheme); });
}

P<IConstEnum> CFileSystemManager::getRootObjects() {
    return combine([](IFileSystem* fs) { return fs->getRootObjects(); });
}

int64_t CFileSystemManager::getFreeSpace(const IURI* uri) {
    return routeURI(LAST_FIRST, uri, [&](IFileSystem* fs) { return fs->getFreeSpace(uri); },
                    [&]() -> int64_t { throw CURITypeNotSupportedError(uri); });
}

P<IConstEnum> CFileSystemManager::getAncestors(const IURI* uri) {
    return routeURI(LAST_FIRST, uri, [&](IFileSystem* fs) { return fs->getAncestors(uri); },
                    [&]() -> P<IConstEnum> { throw CURITypeNotSupportedError(uri); });
}

P<IFileObjectCursor> CFileSystemManager::openFolderCursor(const IURI* uri, const String& pattern) {
    return routeURI(LAST_FIRST, uri, [&](IFileSystem* fs) { return fs->openFolderCursor(uri, pattern); },
                    [&]() -> P<IFileObjectCursor> { throw CURITypeNotSupportedError(uri); });
}

P<IFileObjectCursor> CFileSystemManager::openShellFolderCursor(const IURI* uri) {
    return routeURI(LAST_FIRST, uri, [&](IFileSystem* fs) { return fs->openShellFolderCursor(uri); },
                    [&]() -> P<IFileObjectCursor> { throw CURITypeNotSupportedError(uri); });
}

P<IFileObject> CFileSystemManager::getFileObject(const IURI* uri) {
    return routeURI(LAST_FIRST, uri, [&](IFileSystem* fs) { return fs->getFileObject(uri); },
                    [&]() -> P<IFileObject> { throw CURITypeNotSupportedError(uri); });
}

bool CFileSystemManager::isShellURI(const IURI* uri) {
    return routeURI(FIRST_FIRST, uri, [&](IFileSystem* fs) { return fs->isShellURI(uri); },
                    [&]() -> bool { throw CURITypeNotSupportedError(uri); });
}

P<IFileInformation> CFileSystemManager::getFileInformation(const IURI* uri) {
    return routeURI(FIRST_FIRST, uri, [&](IFileSystem* fs) { return fs->getFileInformation(uri); },
                    [&]() -> P<IFileInformation> { throw CURITypeNotSupportedError(uri); });
}

bool CFileSystemManager::createFolder(const IURI* uri, bool failIfExists) {
    return routeURI(FIRST_FIRST, uri, [&](IFileSystem* fs) { return fs->createFolder(uri, failIfExists); },
                    [&]() -> bool { throw CURITypeNotSupportedError(uri); });
}

bool CFileSystemManager::deleteFile(const IURI* uri, bool undoable) {
    return routeURI(FIRST_FIRST, uri, [&](IFileSystem* fs) { return fs->deleteFile(uri, undoable); },
                    [] { return false; });
}

bool CFileSystemManager::deleteFolder(const IURI* uri, bool undoable) {
    return routeURI(FIRST_FIRST, uri, [&](IFileSystem* fs) { return fs->deleteFolder(uri, undoable); },
                    [] { return false; });
}

bool CFileSystemManager::deleteFolderRecursive(const IURI* uri, bool undoable) {
    return routeURI(FIRST_FIRST, uri, [&](IFileSystem* fs) { return fs->deleteFolderRecursive(uri, undoable); },
                    [] { return false; });
}

P<IURI> CFileSystemManager::getIcon() { return P<IURI>(); }

P<IBase> CFileSystemManager::getReservedObject(IBase*) { return P<IBase>(); }

void CFileSystemManager::copyFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) {
    if (!isFileURI(source) || !isFileURI(destination)) throw CInvalidArgError(String(), String());
    bool completed;
    {
        CMutexLock lock(m_lock);
        bool copied = routeURI(LAST_FIRST, destination, [&](IFileSystem* fs) {
            try {
                fs->copyFile(source, destination, overwrite, progress);
                return true;
            } catch (const CMethodNotImplementedError&) {
                return false;
            }
        }, [] { return false; });
        if (copied) return;

        if (!overwrite && fileExists(destination))
            throw fileError("rilo.CFileSystemManager.CopyFile.Error.FileExists",
                            "Error copying file '%SRC%' to '%DEST%'. The file already exists.", source, destination);
        // Opening the destination would truncate the source before it is read.
        std::wstring from = nativePathOf(source), to = nativePathOf(destination);
        if (getPathes()->isSamePath(source, destination) || (!from.empty() && win32::isSameItem(from, to)))
            throw fileError("rilo.CFileSystemManager.CopyFile.Error.SameFile",
                            "Error copying file '%SRC%' to '%DEST%'. Source and destination are the same file.",
                            source, destination);
        P<IStreamManager> streams = getStreamManager();
        P<IInStream> input;
        streams->openInStream(input, source, 1);
        P<IOutStream> output;
        // A failed open leaves the destination alone: it may be the source under another name.
        streams->openOutStream(output, destination, 0, 2, false);
        try {
            completed = copyStreamWithProgress(input.get(), output.get(), progress, COPY_BLOCK);
            output->close();
        } catch (...) {
            // A partial file cannot be told from a whole one.
            output->close();
            input->close();
            deleteQuietly(destination);
            throw;
        }
        input->close();
    }
    if (!completed) deleteFile(destination, false);
}

bool copyStreamWithProgress(IInStream* input, IOutStream* output, ICopyProgress* progress, int bufferSize) {
    if (bufferSize <= 0) bufferSize = COPY_BLOCK;
    std::vector<uint8_t> buffer(static_cast<size_t>(bufferSize));
    int64_t total = input->getSize();
    while (!input->isEndOfStream()) {
        int n = input->read(buffer.data(), bufferSize);
        if (progress && !progress->onProgress(input->getPosition(), total)) return false;
        if (n > 0) output->writeFully(buffer.data(), n);
    }
    return true;
}

void CFileSystemManager::moveFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) {
    if (!isFileURI(source) || !isFileURI(destination)) throw CInvalidArgError(String(), String());
    bool replacing = fileExists(destination);
    P<CCancelNote> note = progress ? adopt(new CCancelNote(progress)) : P<CCancelNote>();
    copyFile(source, destination, overwrite, note.get());
    if ((note && note->cancelled) || !fileExists(destination)) return;
    try {
        deleteFile(source, true);
    } catch (...) {
        // A source that stays takes back its new copy: a failed move changes nothing.
        if (!replacing) deleteQuietly(destination);
        throw;
    }
}

void CFileSystemManager::moveFile(const IURI* source, const IURI* destination, bool overwrite) {
    moveFile(source, destination, overwrite, nullptr);
}

void CFileSystemManager::moveFolder(const IURI* source, const IURI* destination, bool overwrite) {
    if (!isFolderURI(source) || !isFolderURI(destination)) throw CInvalidArgError(String(), String());
    // A folder moved into itself would copy itself without end, and one moved onto a
    // folder holding it would be deleted with the destination. Nor is a destination
    // given up for a source that is not there.
    if (movesIntoItself(source, destination) || !folderExists(source)) throw moveFolderFailed(source, destination);
    if (copyFolderTree(source, destination, overwrite, source) && folderExists(destination))
        deleteFolderRecursive(source, true);
}

bool CFileSystemManager::copyFolderTree(const IURI* source, const IURI* destination, bool overwrite, const IURI* top) {
    if (!isFolderURI(source) || !isFolderURI(destination)) throw CInvalidArgError(String(), String());
    if (overwrite && folderExists(destination)) deleteFolderRecursive(destination, false);
    if (folderExists(destination))
        throw fileError("rilo.CFileSystemManager.MoveFolderFailed.FolderExists",
                        "Error moving folder '%SRC%' to '%DEST%'. The folder already exists.", source, destination);
    createFolder(destination, false);
    if (!folderExists(destination))
        throw fileError("rilo.CFileSystemManager.MoveFolderFailed.CreateFolder",
                        "Error moving folder '%SRC%' to '%DEST%'. Could not create the folder.", source, destination);

    P<IFileObjectCursor> cursor = openFolderCursor(source, String());
    while (cursor->next()) {
        P<IURI> child = cursor->getURI();
        P<IURI> target = child->clone();
        target->relativize(*source);
        target->resolve(*destination);
        if (cursor->isFolder()) {
            // A link to a folder of the tree, or to one holding it or the copy, would copy
            // the tree into itself.
            std::wstring childPath = nativePathOf(child.get());
            if (!childPath.empty() &&
                win32::isFolderLinkInto(childPath, win32::identityOf(nativePathOf(top)), nativePathOf(destination)))
                throw moveFolderFailed(child.get(), target.get());
            copyFolderTree(child.get(), target.get(), overwrite, top);
            continue;
        }
        try {
            copyFile(child.get(), target.get(), overwrite, nullptr);
        } catch (const CError&) {
            throw moveFolderFailed(source, destination);
        }
    }
    return true;
}

void CFileSystemManager::deleteQuietly(const IURI* uri) {
    // The error that made the delete necessary is the one to pass on.
    try {
        deleteFile(uri, false);
    } catch (const CError&) {
    }
}

P<IFileObject> CFileSystemManager::tryGetFileObject(const IURI* uri) {
    try {
        return getFileObject(uri);
    } catch (const CError&) {
        return P<IFileObject>();
    }
}

bool CFileSystemManager::fileExists(const IURI* uri) {
    if (!isFileURI(uri)) return false;
    P<IFileObject> object = tryGetFileObject(uri);
    return object && object->isFile();
}

bool CFileSystemManager::folderExists(const IURI* uri) {
    if (!isFolderURI(uri)) return false;
    P<IFileObject> object = tryGetFileObject(uri);
    return object && object->isFolder();
}

int64_t CFileSystemManager::getFileSize(const IURI* uri) {
    P<IFileObject> object = isFileURI(uri) ? tryGetFileObject(uri) : P<IFileObject>();
    if (!object || object->isFolder()) throw CFileNotFoundError(uri);
    return static_cast<int64_t>(object->getSize());
}

P<IFileTimes> CFileSystemManager::getFileTimes(const IURI* uri) {
    P<IFileObject> object = isFileURI(uri) ? tryGetFileObject(uri) : P<IFileObject>();
    if (!object) throw CFileNotFoundError(uri);
    // File objects count microseconds in UTC; file times count milliseconds.
    return adopt<IFileTimes>(new CFileTimes(object->getCreationTime() / 1000, object->getLastAccessTime() / 1000,
                                            object->getLastWriteTime() / 1000, true));
}

void CFileSystemManager::registerFileSystem(IFileSystem* fileSystem) {
    if (!fileSystem)
        throw CInvalidArgError(String::lit("fileSystem"), String::lit("CFileSystemManager::registerFileSystem"), this);
    CMutexLock lock(m_lock);
    m_fileSystems->add(fileSystem);
    if (m_volumeListeners.getCount() > 0) fileSystem->addVolumeListener(static_cast<IFileSystemVolumeListener*>(this));
}

void CFileSystemManager::unregisterFileSystem(IFileSystem* fileSystem) {
    CMutexLock lock(m_lock);
    for (int i = 0, n = m_fileSystems->getCount(); i < n; ++i) {
        P<IFileSystem> entry(dynamic_cast<IFileSystem*>(m_fileSystems->getAt(i)));
        if (entry.get() != fileSystem) continue;
        m_fileSystems->removeAt(i);
        entry->removeVolumeListener(this);
        return;
    }
}

void CFileSystemManager::subscribe(bool on) {
    for (const P<IFileSystem>& fs : fileSystemsInOrder(LAST_FIRST)) {
        if (on) fs->addVolumeListener(static_cast<IFileSystemVolumeListener*>(this));
        else fs->removeVolumeListener(this);
    }
}

void CFileSystemManager::addVolumeListener(IFileSystemVolumeListener* listener) {
    addVolumeListenerEntry(listener, false);
}

void CFileSystemManager::addVolumeListener(const P<IFileSystemVolumeListener>& listener) {
    addVolumeListenerEntry(listener.get(), true);
}

void CFileSystemManager::addVolumeListenerEntry(IFileSystemVolumeListener* listener, bool counted) {
    if (!listener)
        throw CInvalidArgError(String::lit("listener"), String::lit("CFileSystemManager::addVolumeListener"), this);
    CMutexLock lock(m_lock);
    m_volumeListeners.add(listener, counted);
    if (m_volumeListeners.getCount() == 1) {
        subscribe(true);
        return;
    }
    // Already subscribed; a Windows file system's window may have died with the thread
    // that made it, and adding to it is what makes it again.
    // The listener is in; a window that cannot be made now is logged, not thrown.
    static const String category = String::lit("rilo.CFileSystemManager");
    for (const P<IFileSystem>& fs : fileSystemsInOrder(LAST_FIRST))
        if (win32::CFileSystem* windows = dynamic_cast<win32::CFileSystem*>(fs.get()))
            guardedCall(category, [&] { windows->checkVolumeWindow(); });
}

void CFileSystemManager::removeVolumeListener(IFileSystemVolumeListener* listener) {
    CMutexLock lock(m_lock);
    if (m_volumeListeners.remove(listener) && m_volumeListeners.getCount() == 0) subscribe(false);
}

void CFileSystemManager::notify(bool added, const IURI* root) {
    CMutexLock lock(m_lock);
    // A listener may add or remove listeners while it is told: walk a snapshot of
    // counted references, last added first.
    std::vector<P<IFileSystemVolumeListener>> listeners = m_volumeListeners.liveSnapshotFromLast();
    IFileSystem* reporter = this;
    for (const P<IFileSystemVolumeListener>& listener : listeners) {
        guardedCall(String::lit("rilo.CFileSystemManager"), [&] {
            if (added) listener->onVolumeAdded(reporter, root);
            else listener->onVolumeRemoved(reporter, root);
        });
    }
}

void CFileSystemManager::onVolumeAdded(IFileSystem*, const IURI* root) { notify(true, root); }

void CFileSystemManager::onVolumeRemoved(IFileSystem*, const IURI* root) { notify(false, root); }

} // namespace rilo
