#ifndef RILO_WIN32_CSHELLFOLDERCURSOR_H
#define RILO_WIN32_CSHELLFOLDERCURSOR_H

#include <cstddef>
#include <vector>

#include "rilo/IFileObjectCursor.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/win32/CItemIDList.h"
#include "rilo/win32/CShellFileObject.h"
#include "rilo/win32/TComPtr.h"

namespace rilo {
namespace win32 {

/// Lists one shell folder, hidden items included: the computer folder and the network
/// folder first, then the rest in the shell's order. The whole enumeration is read at
/// the first next; the cursor moves forward only.
class CShellFolderCursor : public CShellFileObject, public IFileObjectCursor {
public:
    /// The folder of a "file" or "shellid" URI. Throws CInvalidArgError for null,
    /// CURITypeNotSupportedError for another scheme, the binding error when the shell
    /// cannot open the folder; a folder it cannot enumerate has no entries.
    explicit CShellFolderCursor(const IURI* folder);
    ~CShellFolderCursor() override;

    bool next() override;
    /// Throws CInvalidObjectStateError without a current entry.
    P<IFileObjectCursor> openChildCursor() override;

    /// The order in which entries are handed out, as indexes into entries: every entry
    /// whose text equals a priority text (without case) in the order of the priorities,
    /// then the others as they came. A null priority matches nothing.
    static std::vector<size_t> orderEntries(const std::vector<String>& entries, const std::vector<String>& priorities);

private:
    void readEntries();

    P<CShellFolder> m_folder;
    TComPtr<IEnumIDList> m_enum;
    size_t m_index;
    bool m_read;
    std::vector<P<CItemIDList>> m_entries;
    std::vector<P<IURI>> m_priorities;
};

} // namespace win32
} // namespace rilo

#endif
