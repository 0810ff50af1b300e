#ifndef RILO_WIN32_CSHELLFILEOBJECT_H
#define RILO_WIN32_CSHELLFILEOBJECT_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IFileObject.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/win32/CItemIDList.h"
#include "rilo/win32/CShellFolder.h"

namespace rilo {
namespace win32 {

/// One item of a shell folder, as of its last initialisation; only size and times are
/// read later, once. Without an item (made without a parent) it answers null texts and
/// URIs, -1 and attributes 0, and refuses changes.
class CShellFileObject : public CObject, public virtual IFileObject {
public:
    /// The shell attributes asked of every item.
    static const SFGAOF ATTRIBUTE_MASK = SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_BROWSABLE |
                                         SFGAO_HIDDEN | SFGAO_READONLY;

    /// No item yet (init gives it one).
    CShellFileObject();
    /// Describes the child of the parent at once.
    CShellFileObject(CShellFolder* parent, const CItemIDList& child);
    ~CShellFileObject() override;

    /// Describes the child of the parent from now on; false when the shell gives the
    /// child no attribute bits at all. A failure leaves the object as it was.
    bool init(CShellFolder* parent, const CItemIDList& child);

    /// True for a path the file system can open on its own: a drive letter, ':' and a
    /// separator, or \\server\share. Shell items whose parsing name is anything else
    /// ("::{class}", "", a bare name) have no file path.
    static bool isAbsolutePath(const String& path);

    int getKind() override;
    bool isFile() override;
    bool isFolder() override;
    bool isContainer() override;
    bool isFileSystemAncestor() override;
    String getName() override;
    uint64_t getSize() override;
    int64_t getLastAccessTime() override;
    int64_t getLastWriteTime() override;
    int64_t getCreationTime() override;
    void setCreationTime(int64_t time) override;
    uint32_t getAttributes() override;
    void setAttributes(uint32_t attributes) override;
    P<IURI> getURI() override;
    P<IURI> getIcon(bool open) override;
    String getTypeName() override;

protected:
    bool hasItem() const { return static_cast<bool>(m_parent); }
    /// Throws CInvalidObjectStateError without an item, CReadOnlyError without a path.
    const IURI* writableFileURI();

private:
    void loadSizeAndTimes();

    P<CShellFolder> m_parent;
    int m_kind;
    CItemIDList m_absoluteList;
    CItemIDList m_child;
    P<IURI> m_shellURI;
    P<IURI> m_fileURI;
    P<IURI> m_uri;
    String m_name;
    uint32_t m_attributes;
    bool m_container;
    bool m_fileSystemAncestor;
    int64_t m_size;
    int64_t m_lastAccessTime;
    int64_t m_lastWriteTime;
    int64_t m_creationTime;
    bool m_timesLoaded;
    P<IURI> m_icons[2];
    bool m_iconKnown[2];
};

} // namespace win32
} // namespace rilo

#endif
