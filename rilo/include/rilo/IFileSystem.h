#ifndef RILO_IFILESYSTEM_H
#define RILO_IFILESYSTEM_H

#include <cstdint>

#include "rilo/CMethodNotImplementedError.h"
#include "rilo/IBase.h"
#include "rilo/IConstEnum.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

class ICopyProgress;
class IFileInformation;
class IFileObject;
class IFileObjectCursor;
class IFileSystemVolume;
class IFileSystemVolumeListener;

/// The operations of a file system over the URI schemes it understands. The slot
/// order is fixed.
class IFileSystem : public virtual IBase {
public:
    virtual bool supportsURI(const IURI* uri) = 0;
    virtual bool isVolumeID(const String& id) = 0;
    virtual P<IFileSystemVolume> getVolumeOf(const IURI* uri) = 0;
    virtual P<IFileSystemVolume> getVolume(const String& id) = 0;
    /// String volume ids of the volumes serving the scheme; null: the file system's own.
    virtual P<IConstEnum> getVolumeIDs(const String& scheme) = 0;
    /// Holds the listener without a reference.
    virtual void addVolumeListener(IFileSystemVolumeListener* listener) = 0;
    /// Holds the listener with a counted reference.
    virtual void addVolumeListener(const P<IFileSystemVolumeListener>& listener) = 0;
    /// Removes the first entry holding the listener.
    virtual void removeVolumeListener(IFileSystemVolumeListener* listener) = 0;
    virtual int64_t getFreeSpace(const IURI* uri) = 0;
    /// IURIs of the top items.
    virtual P<IConstEnum> getRootObjects() = 0;
    /// IURIs of the items from the top down to the URI's item.
    virtual P<IConstEnum> getAncestors(const IURI* uri) = 0;
    /// The folder's entries matching the pattern; an empty or null pattern means all.
    virtual P<IFileObjectCursor> openFolderCursor(const IURI* uri, const String& pattern) = 0;
    virtual P<IFileObjectCursor> openShellFolderCursor(const IURI* uri) = 0;
    /// Whether the URI names a shell item rather than a plain file-system path.
    virtual bool isShellURI(const IURI* uri) = 0;
    virtual P<IFileObject> getFileObject(const IURI* uri) = 0;
    /// The icon URI of the file system itself, or null.
    virtual P<IURI> getIcon() = 0;
    /// Kept for the slot order; answered null.
    virtual P<IBase> getReservedObject(IBase* argument) = 0;
    virtual P<IFileInformation> getFileInformation(const IURI* uri) = 0;
    /// Optional: a file system that cannot copy keeps this body, and callers copy
    /// through streams instead.
    virtual void copyFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) {
        (void)source;
        (void)destination;
        (void)overwrite;
        (void)progress;
        throw CMethodNotImplementedError(String::lit("IFileSystem::copyFile"));
    }
    /// undoable sends the file to the recycle bin.
    virtual bool deleteFile(const IURI* uri, bool undoable) = 0;
    /// Deletes an empty folder.
    virtual bool deleteFolder(const IURI* uri, bool undoable) = 0;
    virtual bool deleteFolderRecursive(const IURI* uri, bool undoable) = 0;
    /// Creates the folder and its missing parents.
    virtual bool createFolder(const IURI* uri, bool failIfExists) = 0;
};

} // namespace rilo

#endif
