#include "rilo/win32/CFileSystemFileObject.h"

#include <cwchar>
#include <string>

#include "rilo/CFileNotFoundError.h"
#include "rilo/IFileType.h"
#include "rilo/IFileTypesManager.h"
#include "rilo/ISystem.h"
#include "rilo/win32/CFindSearch.h"
#include "rilo/win32/TOwnedHandle.h"
#include "rilo/win32/WinHelpers.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

bool isDriveRootPath(const std::wstring& path) { return path.size() == 3 && path[1] == L':'; }

} // namespace

CFileSystemFileObject::CFileSystemFileObject(const IURI* uri) : m_driveRoot(false) {
    std::wstring path = wideOf(getSystem()->toNativePath(uri, false));
    if (isDriveRootPath(path)) {
        m_driveRoot = true;
        readDriveRoot(uri, path);
    } else {
        if (endsWithSeparator(path)) path.pop_back();
        // The search would take a wildcard as a pattern and describe its first match.
        if (hasWildcard(path)) throw CFileNotFoundError(uri);
        CFindSearch search;
        if (!search.first(path.c_str(), m_record.data()))
            throwWin32Error(GetLastError(), String(), const_cast<IURI*>(uri));
    }
    m_uri = uri->clone();
}

CFileSystemFileObject::~CFileSystemFileObject() {}

void CFileSystemFileObject::readDriveRoot(const IURI* uri, const std::wstring& path) {
    WIN32_FIND_DATAW& data = m_record.data();
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) throwWin32Error(GetLastError(), String(), const_cast<IURI*>(uri));
    data.dwFileAttributes = attributes;

    String drive = uri->getName();
    wchar_t label[MAX_PATH + 1] = {};
    String labelText;
    if (GetVolumeInformationW((wideOf(drive) + L"\\").c_str(), label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0))
        labelText = makeWCharString(label);
    std::wstring name = wideOf(driveDisplayName(labelText, drive));
    wcsncpy(data.cFileName, name.c_str(), MAX_PATH / 2);
    data.cFileName[MAX_PATH - 1] = 0;

    // The drive's size and times, where the volume device tells them.
    HANDLE opened = CreateFileW((L"\\\\.\\" + wideOf(drive)).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return;
    OwnedFile volume(opened);
    DWORD high = 0;
    SetLastError(NO_ERROR);
    DWORD low = GetFileSize(volume.get(), &high);
    if (low != INVALID_FILE_SIZE || GetLastError() == NO_ERROR) {
        data.nFileSizeLow = low;
        data.nFileSizeHigh = high;
    }
    FILETIME created, accessed, written;
    if (GetFileTime(volume.get(), &created, &accessed, &written)) {
        data.ftCreationTime = created;
        data.ftLastAccessTime = accessed;
        data.ftLastWriteTime = written;
    }
}

String CFileSystemFileObject::driveDisplayName(const String& label, const String& drive) {
    if (label.isNull() || label.isEmpty()) return drive;
    return label + " (" + drive + ")";
}

P<IURI> CFileSystemFileObject::getURI() { return m_uri; }

String CFileSystemFileObject::getTypeName() {
    P<IFileType> type = getFileTypesManager()->getFileType(m_uri->getExtension());
    return type ? type->getDescription() : String();
}

} // namespace win32
} // namespace rilo
