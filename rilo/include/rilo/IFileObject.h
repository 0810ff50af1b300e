#ifndef RILO_IFILEOBJECT_H
#define RILO_IFILEOBJECT_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// One item of a file system or of the shell namespace: a file, a folder or a drive.
/// Times are microseconds since 1900-01-01 00:00 UTC. The slot order is fixed.
class IFileObject : public virtual IBase {
public:
    /// getKind answers one of these.
    enum Kind { KIND_FILE = 0, KIND_FOLDER = 1 };
    /// The bits of getAttributes and setAttributes.
    enum Attribute { ATTRIBUTE_HIDDEN = 1, ATTRIBUTE_READONLY = 2 };

    virtual int getKind() = 0;
    virtual bool isFile() = 0;
    virtual bool isFolder() = 0;
    /// Whether the item can be opened as a folder.
    virtual bool isContainer() = 0;
    /// Whether the item contains file-system items.
    virtual bool isFileSystemAncestor() = 0;
    virtual String getName() = 0;
    virtual uint64_t getSize() = 0;
    virtual int64_t getLastAccessTime() = 0;
    virtual int64_t getLastWriteTime() = 0;
    virtual int64_t getCreationTime() = 0;
    virtual void setCreationTime(int64_t time) = 0;
    virtual uint32_t getAttributes() = 0;
    virtual void setAttributes(uint32_t attributes) = 0;
    virtual P<IURI> getURI() = 0;
    /// An icon URI; open asks for the expanded form.
    virtual P<IURI> getIcon(bool open) = 0;
    /// The item's type name, or the null string.
    virtual String getTypeName() = 0;
};

} // namespace rilo

#endif
