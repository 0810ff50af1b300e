#ifndef RILO_IFILESYSTEMMANAGER_H
#define RILO_IFILESYSTEMMANAGER_H

#include <cstdint>

#include "rilo/IFileSystem.h"
#include "rilo/IFileTimes.h"

namespace rilo {

/// A file system over registered file systems: each call goes to one that accepts
/// its URI. Adds registration, existence, size and time queries and moves. The slot
/// order is fixed.
class IFileSystemManager : public virtual IFileSystem, public virtual IBase {
public:
    virtual void registerFileSystem(IFileSystem* fileSystem) = 0;
    /// Removes the first entry of the file system.
    virtual void unregisterFileSystem(IFileSystem* fileSystem) = 0;
    virtual int64_t getFileSize(const IURI* uri) = 0;
    virtual P<IFileTimes> getFileTimes(const IURI* uri) = 0;
    virtual bool fileExists(const IURI* uri) = 0;
    virtual bool folderExists(const IURI* uri) = 0;
    virtual void moveFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) = 0;
    virtual void moveFile(const IURI* source, const IURI* destination, bool overwrite) = 0;
    virtual void moveFolder(const IURI* source, const IURI* destination, bool overwrite) = 0;
};

/// The process-wide file-system manager, made on first use (the factory's cell, borrowed).
P<IFileSystemManager>& getFileSystemManager();
/// The creator behind getFileSystemManager.
P<IFileSystemManager>& createFileSystemManager(P<IFileSystemManager>& out);

} // namespace rilo

#endif
