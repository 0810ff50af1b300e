#ifndef RILO_IFILEINFORMATION_H
#define RILO_IFILEINFORMATION_H

#include <cstdint>

#include "rilo/CVersion.h"
#include "rilo/IBase.h"
#include "rilo/IFileTimes.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// A file's version texts, fixed file version, size and times, read once. The text
/// operations fill out and return it. The slot order is fixed.
class IFileInformation : public virtual IBase {
public:
    virtual String& getCompanyName(String& out) const = 0;
    virtual String& getLegalCopyright(String& out) const = 0;
    virtual String& getLegalTrademarks(String& out) const = 0;
    virtual String& getOriginalFilename(String& out) const = 0;
    virtual String& getProductName(String& out) const = 0;
    /// The text item, not the fixed version.
    virtual String& getProductVersion(String& out) const = 0;
    virtual String& getFileDescription(String& out) const = 0;
    virtual String& getInternalName(String& out) const = 0;
    virtual bool hasFileVersion() const = 0;
    /// The fixed file version, or null.
    virtual P<CVersion>& getFileVersion(P<CVersion>& out) const = 0;
    virtual int64_t getFileSize() const = 0;
    virtual P<IFileTimes>& getFileTimes(P<IFileTimes>& out) const = 0;
};

} // namespace rilo

#endif
