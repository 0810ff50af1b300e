#ifndef RILO_WIN32_CFILESYSTEM_H
#define RILO_WIN32_CFILESYSTEM_H

#include <windows.h>

#include <string>

#include "rilo/CObject.h"
#include "rilo/IFileSystem.h"
#include "rilo/IFileSystemVolumeListener.h"
#include "rilo/IMutex.h"
#include "rilo/IPathes.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/TFrailArray.h"
#include "rilo/win32/CItemIDList.h"
#include "rilo/win32/CMessageWindow.h"
#include "rilo/win32/CVolumeManager.h"

namespace rilo {
namespace win32 {

/// The Windows file system: "file" URIs name paths, "shellid" URIs items of the
/// shell namespace. Copies, deletes and creates with the Windows file functions and
/// sends undoable deletes to the recycle bin. Keeps no state about files between
/// calls, so its file operations take no lock. Drive arrivals and removals reach its
/// volume listeners through a hidden window of its own.
class CFileSystem : public CObject, public IFileSystem, public CMessageWindow::IMessageListener {
public:
    /// The copy function with progress (CopyFileExW's signature).
    typedef BOOL(WINAPI* CopyFileExFunction)(LPCWSTR source, LPCWSTR destination, LPPROGRESS_ROUTINE routine,
                                             LPVOID data, LPBOOL cancel, DWORD flags);

    CFileSystem();
    /// Its volume manager's kernel32 entry points come from the resolver.
    explicit CFileSystem(const CVolumeManager::Resolver& resolver);
    ~CFileSystem() override;

    bool supportsURI(const IURI* uri) override;
    bool isVolumeID(const String& id) override;
    P<IFileSystemVolume> getVolumeOf(const IURI* uri) override;
    P<IFileSystemVolume> getVolume(const String& id) override;
    P<IConstEnum> getVolumeIDs(const String& scheme) override;
    /// The first listener makes the window that receives the device broadcasts: events
    /// arrive only while the thread that added it dispatches messages.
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

    /// Drive arrivals and removals (WM_DEVICECHANGE) become volume events.
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    /// Tells every volume listener, the last added first; false for a root without URI.
    bool notifyVolumeListeners(const String& rootPath, bool arrived);
    /// Makes the volume window on the calling thread when there is none or when it died
    /// with the thread that made it.
    void checkVolumeWindow();

    /// Deletes a file, read-only or not; false when it is missing.
    bool deleteFileAtPath(const String& path);
    /// Removes an empty folder (or a folder link); false when it is missing.
    bool removeFolderAtPath(const String& path);
    /// Deletes the folder (path ending in "\") with everything in it, depth first. A
    /// folder link is removed itself; what it points to is left alone.
    bool deleteFolderTree(const String& folderPath);
    /// Sends the item to the recycle bin; false when it is missing.
    bool deleteUndoable(const IURI* uri);

    /// Copies the file at one path to another and answers 0 or the Windows error code.
    /// A failed copy leaves no partial file: without overwrite a destination it made is
    /// deleted, with overwrite it copies beside the destination and then replaces it.
    /// A source that is the destination gives ERROR_SHARING_VIOLATION.
    DWORD copyFileAtPaths(const std::wstring& from, const std::wstring& to, bool overwrite, ICopyProgress* progress);

    /// Test seam: the copy function used with a progress object (null: CopyFileExW).
    void setCopyFileExFunction(CopyFileExFunction function);

private:
    void addVolumeListenerEntry(IFileSystemVolumeListener* listener, bool counted);
    /// One copy with the Windows function; 0 or the error code.
    DWORD copyOnce(const std::wstring& from, const std::wstring& to, bool overwrite, ICopyProgress* progress);

    CVolumeManager m_volumeManager;
    /// Guards the volume listeners and the window.
    P<IMutex> m_lock;
    TFrailArray<IFileSystemVolumeListener> m_volumeListeners;
    /// Made with the first volume listener, kept until the file system goes.
    P<CMessageWindow> m_messageWindow;
    P<IPathes> m_pathes;
    /// The cancel flag of every copy with progress; set when the file system goes.
    BOOL m_cancelCopies;
    CopyFileExFunction m_copyFileEx;
};

/// The "file" form of a "file" or "shellid" URI.
P<IURI> toFileURI(const IURI* uri);
/// The Windows path of the list; trailingSeparator ends it in "\".
String idListToPath(const CItemIDList& list, bool trailingSeparator);
/// A "file" URI of the list's path.
P<IURI> idListToFileURI(const CItemIDList& list, bool trailingSeparator);
/// The item ID list of a Windows path.
P<CItemIDList> pathToIDList(const String& path);
/// The list of a special folder (a CSIDL value), or null.
P<CItemIDList> specialFolderIDList(int csidl);
/// The special folder as a "shellid" folder URI, or null when it has no location.
P<IURI> specialFolderURI(int csidl);
/// The shell's icon URI for the file or folder (open: the expanded form), or null.
P<IURI> shellIconURIOf(const IURI* uri, bool open);

} // namespace win32
} // namespace rilo

#endif
