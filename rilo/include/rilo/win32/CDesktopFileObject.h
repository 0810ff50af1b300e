#ifndef RILO_WIN32_CDESKTOPFILEOBJECT_H
#define RILO_WIN32_CDESKTOPFILEOBJECT_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IFileObject.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/win32/CItemIDList.h"

namespace rilo {
namespace win32 {

/// The shell's root item, the desktop, as of when it was made. It cannot be changed.
class CDesktopFileObject : public CObject, public IFileObject {
public:
    /// Throws CError "Error obtaining information about the shell's root item." when the
    /// shell cannot describe the desktop.
    CDesktopFileObject();
    ~CDesktopFileObject() override;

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

private:
    CItemIDList m_list;
    String m_name;
    P<IURI> m_uri;
    bool m_container;
    bool m_fileSystemAncestor;
};

} // namespace win32
} // namespace rilo

#endif
