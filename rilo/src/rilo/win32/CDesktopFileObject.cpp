#include "rilo/win32/CDesktopFileObject.h"

#include <shlobj.h>

#include <cstring>

#include "rilo/CError.h"
#include "rilo/CReadOnlyError.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/CShellFolder.h"

namespace rilo {
namespace win32 {

CDesktopFileObject::CDesktopFileObject() : m_container(false), m_fileSystemAncestor(false) {
    P<CItemIDList> list = specialFolderIDList(CSIDL_DESKTOP);
    if (list) m_list = *list;
    SHFILEINFOW info;
    std::memset(&info, 0, sizeof info);
    info.dwAttributes = SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR;
    // A null list reaches the shell as the desktop's empty list, not as "no item".
    if (!SHGetFileInfoW(reinterpret_cast<LPCWSTR>(m_list.shellList()), 0, &info, sizeof info,
                        SHGFI_ATTR_SPECIFIED | SHGFI_ATTRIBUTES | SHGFI_DISPLAYNAME | SHGFI_PIDL))
        throw CError(String::lit("Error obtaining information about the shell's root item."));
    m_name = makeWCharString(info.szDisplayName);
    m_container = (info.dwAttributes & SFGAO_HASSUBFOLDER) != 0;
    m_fileSystemAncestor = (info.dwAttributes & SFGAO_FILESYSANCESTOR) != 0;
    m_uri = CItemIDList::toShellURI(m_list, true);
}

CDesktopFileObject::~CDesktopFileObject() {}

int CDesktopFileObject::getKind() { return KIND_FOLDER; }
bool CDesktopFileObject::isFile() { return false; }
bool CDesktopFileObject::isFolder() { return true; }
bool CDesktopFileObject::isContainer() { return m_container; }
bool CDesktopFileObject::isFileSystemAncestor() { return m_fileSystemAncestor; }
String CDesktopFileObject::getName() { return m_name; }
uint64_t CDesktopFileObject::getSize() { return static_cast<uint64_t>(-1); }
int64_t CDesktopFileObject::getLastAccessTime() { return -1; }
int64_t CDesktopFileObject::getLastWriteTime() { return -1; }
int64_t CDesktopFileObject::getCreationTime() { return -1; }
void CDesktopFileObject::setCreationTime(int64_t) { throw CReadOnlyError(String::lit("desktop")); }
uint32_t CDesktopFileObject::getAttributes() { return 0; }
void CDesktopFileObject::setAttributes(uint32_t) { throw CReadOnlyError(String::lit("desktop")); }
P<IURI> CDesktopFileObject::getURI() { return m_uri; }
P<IURI> CDesktopFileObject::getIcon(bool open) { return CShellFolder::getIconURIOf(m_list, open); }
String CDesktopFileObject::getTypeName() { return String(); }

} // namespace win32
} // namespace rilo
