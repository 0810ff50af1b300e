#ifndef RILO_IWIN32FILETYPE_H
#define RILO_IWIN32FILETYPE_H

#include "rilo/IFileType.h"

namespace rilo {

/// What Windows adds to a file type. The slot order is fixed.
class IWin32FileType : public virtual IFileType {
public:
    /// Whether the type gathers every extension of one perceived type.
    virtual bool isGroup() const = 0;
    /// A value of the Windows PERCEIVED enumeration; -2 (unspecified) when unknown.
    virtual int getPerceivedType() const = 0;
};

} // namespace rilo

#endif
