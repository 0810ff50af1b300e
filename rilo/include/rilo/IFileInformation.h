#ifndef RILO_IFILEINFORMATION_H
#define RILO_IFILEINFORMATION_H

#include <cstdint>

#include "rilo/CVersion.h"
#include "rilo/IBase.h"
#include "rilo/IFileTimes.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// A snapshot of a file's version resource, size and times. Texts are null without a
/// version resource and empty for an item the resource lacks. The slot order is fixed.
class IFileInformation : public virtual IBase {
public:
    virtual String& getCompanyName(String& out) = 0;
    virtual String& getLegalCopyright(String& out) = 0;
    virtual String& getLegalTrademarks(String& out) = 0;
    virtual String& getOriginalFilename(String& out) = 0;
    virtual String& getProductName(String& out) = 0;
    /// The text item, not the fixed version.
    virtual String& getProductVersion(String& out) = 0;
    virtual String& getFileDescription(String& out) = 0;
    virtual String& getInternalName(String& out) = 0;
    virtual bool hasFileVersion() = 0;
    /// The fixed file version, or null.
    virtual P<CVersion>& getFileVersion(P<CVersion>& out) = 0;
    virtual int64_t getFileSize() = 0;
    virtual P<IFileTimes>& getFileTimes(P<IFileTimes>& out) = 0;
};

} // namespace rilo

#endif
