#ifndef RILO_IFILETYPE_H
#define RILO_IFILETYPE_H

#include "rilo/IBase.h"
#include "rilo/IEnum.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// A kind of file as the shell shows it. The slot order is fixed.
class IFileType : public virtual IBase {
public:
    /// A "winsysicon" URI when the type has a system image list entry, else its icon
    /// URI, which may be null.
    virtual P<IURI> getIconURI() const = 0;
    /// The shell's type name.
    virtual String getDescription() const = 0;
    /// The extension texts (with their leading dot), in the order added.
    virtual P<IEnum> getExtensions() const = 0;
    virtual String getApplicationName() const = 0;
    /// The program that opens files of the type, or null.
    virtual P<IURI> getExecutable() const = 0;
};

} // namespace rilo

#endif
