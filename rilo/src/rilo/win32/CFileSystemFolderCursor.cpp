#include "rilo/win32/CFileSystemFolderCursor.h"

#include <string>

#include "rilo/CError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/IPathes.h"
#include "rilo/createURI.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

// Entries resolve against the folder itself only when its URI ends in "/".
CURI folderFormOf(const IURI* folder) {
    if (!folder) return CURI();
    if (folder->isEmpty() || folder->isFolder()) return CURI(*folder);
    return CURI(folder->toString() + "/");
}

} // namespace

CFileSystemFolderCursor::CFileSystemFolderCursor(const IURI* folder, const String& pattern)
    : m_folder(folderFormOf(folder)), m_firstPending(false) {
    std::wstring filter = wideOf(pattern);
    // Entries of another folder would be named under this one's URI.
    if (filter.find_first_of(L"\\/") != std::wstring::npos)
        throw CInvalidArgError(String::lit("pattern"), String::lit("CFileSystemFolderCursor::CFileSystemFolderCursor"));
    std::wstring path = wideOf(getPathes()->toWindowsPath(&m_folder, false));
    // No path names no folder (a bare "\*" would list the drive's root).
    if (!path.empty()) {
        if (!endsWithSeparator(path)) path += L'\\';
        path += filter.empty() ? std::wstring(L"*") : filter;
        m_search.first(path.c_str(), m_record.data());
    }
    m_firstPending = true;
    skipDotEntries();
}

CFileSystemFolderCursor::~CFileSystemFolderCursor() {}

void CFileSystemFolderCursor::skipDotEntries() {
    while (m_search.isOpen() && m_record.isFolder()) {
        std::wstring name = m_record.data().cFileName;
        if (name != L"." && name != L"..") break;
        advance();
    }
}

void CFileSystemFolderCursor::advance() {
    m_record.forgetIcons();
    m_search.next(m_record.data());
}

bool CFileSystemFolderCursor::next() {
    if (m_firstPending) {
        m_firstPending = false;
        return m_search.isOpen();
    }
    advance();
    skipDotEntries();
    return m_search.isOpen();
}

P<IURI> CFileSystemFolderCursor::getURI() {
    if (!m_entryURIs) m_entryURIs.reset(new CFolderEntryURIs(m_folder));
    P<IURI> direct = m_entryURIs->entryURI(m_record.data().cFileName, m_record.isFolder());
    if (direct) return direct;
    std::wstring name = m_record.data().cFileName;
    if (m_record.isFolder()) name += L'/';
    P<IURI> relative, entry;
    createURI(relative, String(), stringOf(name));
    return createURI(entry, m_folder, *relative);
}

String CFileSystemFolderCursor::getTypeName() { return String(); }

P<IFileObjectCursor> CFileSystemFolderCursor::openChildCursor() {
    if (!isFolder()) throw CError(String::lit("The file object is not a folder."));
    return adopt<IFileObjectCursor>(new CFileSystemFolderCursor(getURI().get(), String()));
}

} // namespace win32
} // namespace rilo
