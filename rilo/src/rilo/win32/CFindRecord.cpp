#include "rilo/win32/CFindRecord.h"

#include <cstring>

#include "rilo/IFileObject.h"
#include "rilo/ISystem.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/TOwnedHandle.h"
#include "rilo/win32/WinHelpers.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

IBase* contextOf(const IURI* uri) { return const_cast<IURI*>(uri); }

} // namespace

CFindRecord::CFindRecord() : m_iconKnown{false, false} { std::memset(&m_data, 0, sizeof m_data); }

String CFindRecord::getName() const { return makeWCharString(m_data.cFileName); }

uint64_t CFindRecord::getSize() const {
    return (static_cast<uint64_t>(m_data.nFileSizeHigh) << 32) + m_data.nFileSizeLow;
}

int64_t CFindRecord::getLastAccessTime() const { return fileTimeToMicroseconds(m_data.ftLastAccessTime); }

int64_t CFindRecord::getLastWriteTime() const { return fileTimeToMicroseconds(m_data.ftLastWriteTime); }

int64_t CFindRecord::getCreationTime() const { return fileTimeToMicroseconds(m_data.ftCreationTime); }

uint32_t CFindRecord::getAttributes() const {
    uint32_t bits = 0;
    if (m_data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) bits |= IFileObject::ATTRIBUTE_HIDDEN;
    if (m_data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) bits |= IFileObject::ATTRIBUTE_READONLY;
    return bits;
}

void CFindRecord::setCreationTime(const IURI* uri, int64_t time) {
    std::wstring path = wideOf(getSystem()->toNativePath(uri, false));
    // Folders open only with backup semantics.
    HANDLE opened = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) throwWin32Error(GetLastError(), String(), contextOf(uri));
    OwnedFile file(opened);
    FILETIME created;
    microsecondsToFileTime(time, created);
    if (!SetFileTime(file.get(), &created, nullptr, nullptr)) throwWin32Error(GetLastError(), String(), contextOf(uri));
    m_data.ftCreationTime = created;
}

void CFindRecord::setAttributes(const IURI* uri, uint32_t attributes) {
    std::wstring path = wideOf(getSystem()->toNativePath(uri, false));
    DWORD now = GetFileAttributesW(path.c_str());
    if (now == INVALID_FILE_ATTRIBUTES) throwWin32Error(GetLastError(), String(), contextOf(uri));
    now &= ~static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    if (attributes & IFileObject::ATTRIBUTE_HIDDEN) now |= FILE_ATTRIBUTE_HIDDEN;
    if (attributes & IFileObject::ATTRIBUTE_READONLY) now |= FILE_ATTRIBUTE_READONLY;
    if (!SetFileAttributesW(path.c_str(), now)) throwWin32Error(GetLastError(), String(), contextOf(uri));
    m_data.dwFileAttributes = now;
}

P<IURI> CFindRecord::getIcon(const IURI* uri, bool open) {
    int which = open ? 1 : 0;
    if (!m_iconKnown[which]) {
        m_icons[which] = shellIconURIOf(uri, open);
        m_iconKnown[which] = true;
    }
    return m_icons[which];
}

void CFindRecord::forgetIcons() {
    m_icons[0] = P<IURI>();
    m_icons[1] = P<IURI>();
    m_iconKnown[0] = m_iconKnown[1] = false;
}

} // namespace win32
} // namespace rilo
