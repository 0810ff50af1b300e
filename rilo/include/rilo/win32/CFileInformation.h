#ifndef RILO_WIN32_CFILEINFORMATION_H
#define RILO_WIN32_CFILEINFORMATION_H

#include "rilo/CObject.h"
#include "rilo/IFileInformation.h"
#include "rilo/IURI.h"

namespace rilo {
namespace win32 {

/// A file's version resource (the eight text items of its first translation and the
/// fixed file version), then its size and times from the system object.
class CFileInformation : public CObject, public virtual IFileInformation {
public:
    explicit CFileInformation(const IURI* uri);

    String& getCompanyName(String& out) const override;
    String& getLegalCopyright(String& out) const override;
    String& getLegalTrademarks(String& out) const override;
    String& getOriginalFilename(String& out) const override;
    String& getProductName(String& out) const override;
    String& getProductVersion(String& out) const override;
    String& getFileDescription(String& out) const override;
    String& getInternalName(String& out) const override;
    bool hasFileVersion() const override;
    P<CVersion>& getFileVersion(P<CVersion>& out) const override;
    int64_t getFileSize() const override;
    P<IFileTimes>& getFileTimes(P<IFileTimes>& out) const override;

private:
    static const int ITEM_COUNT = 8;

    /// The first step of the constructor: the version resource.
    void readVersionResource(const IURI* uri);

    String m_items[ITEM_COUNT];
    P<CVersion> m_fileVersion;
    int64_t m_fileSize;
    P<IFileTimes> m_fileTimes;
};

} // namespace win32
} // namespace rilo

#endif
