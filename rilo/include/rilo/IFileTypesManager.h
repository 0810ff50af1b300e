#ifndef RILO_IFILETYPESMANAGER_H
#define RILO_IFILETYPESMANAGER_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/IFileType.h"
#include "rilo/IFileTypeEnumCallback.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// Knows the file types of the system. Types are shared: one key answers one object.
/// Any thread may call. The slot order is fixed.
class IFileTypesManager : public virtual IBase {
public:
    /// Every registered extension's type, then the group types. The callback may be
    /// null; false when it asked to stop. The list is read once and then replayed.
    virtual bool enumerateFileTypes(IFileTypeEnumCallback* callback, uint32_t userValue) = 0;
    /// The type of an extension with its leading dot (case ignored), or null.
    virtual P<IFileType> getFileType(const String& extension) = 0;
    /// The type of a file or folder, or null.
    virtual P<IFileType> getFileTypeOfFile(const IURI* uri) = 0;
};

/// The process-wide file-types manager, made on first use. Borrowed: no reference is added.
IFileTypesManager* getFileTypesManager();

} // namespace rilo

#endif
