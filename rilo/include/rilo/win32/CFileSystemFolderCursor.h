#ifndef RILO_WIN32_CFILESYSTEMFOLDERCURSOR_H
#define RILO_WIN32_CFILESYSTEMFOLDERCURSOR_H

#include <memory>

#include "rilo/CFolderEntryURIs.h"
#include "rilo/CURI.h"
#include "rilo/IFileObjectCursor.h"
#include "rilo/String.h"
#include "rilo/win32/CFindSearch.h"
#include "rilo/win32/TFindRecordFileObject.h"

namespace rilo {
namespace win32 {

/// Steps forward through the entries of one folder whose names match a pattern, in
/// the order Windows lists them, without "." and "..". A missing or empty folder has
/// no entries.
class CFileSystemFolderCursor : public TFindRecordFileObject<IFileObjectCursor> {
public:
    /// An empty or null pattern lists every entry; a pattern naming another folder
    /// (holding "\" or "/") is refused with CInvalidArgError.
    CFileSystemFolderCursor(const IURI* folder, const String& pattern);
    ~CFileSystemFolderCursor() override;

    P<IURI> getURI() override;
    /// Always the null string.
    String getTypeName() override;
    bool next() override;
    P<IFileObjectCursor> openChildCursor() override;

private:
    /// Moves past folders named "." or "..".
    void skipDotEntries();
    void advance();

    CURI m_folder;
    std::unique_ptr<CFolderEntryURIs> m_entryURIs;  // over m_folder, made on the first getURI
    CFindSearch m_search;
    bool m_firstPending;
};

} // namespace win32
} // namespace rilo

#endif
