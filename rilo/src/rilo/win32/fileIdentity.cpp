#include "fileIdentity.h"

#include "rilo/CStringFormat.h"
#include "rilo/CMersenneTwisterRandomNumberGenerator.h"
#include "rilo/win32/TOwnedHandle.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

FileIdentity identityOf(const std::wstring& path) {
    FileIdentity identity = {false, 0, 0, 0};
    if (path.empty()) return identity;
    HANDLE opened = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return identity;
    OwnedFile file(opened);
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file.get(), &information)) return identity;
    identity.valid = true;
    identity.volumeSerial = information.dwVolumeSerialNumber;
    identity.indexHigh = information.nFileIndexHigh;
    identity.indexLow = information.nFileIndexLow;
    return identity;
}

bool isSameItem(const std::wstring& first, const std::wstring& second) {
    return identityOf(first).sameAs(identityOf(second));
}

namespace {

/// The path without its last name (and the separators before it); empty at the root.
std::wstring parentOf(std::wstring path) {
    while (endsWithSeparator(path)) path.pop_back();
    size_t cut = path.find_last_of(L"\\/");
    if (cut == std::wstring::npos) return std::wstring();
    path.erase(cut);
    while (endsWithSeparator(path)) path.pop_back();
    // "\\?" and "\\?\UNC" are no folders; "C:" alone would mean the drive's current folder.
    if (path.size() < 2 || path == L"\\\\?" || path == L"\\\\?\\UNC") return std::wstring();
    if (path.back() == L':') path += L'\\';
    return path;
}

typedef DWORD(WINAPI* FinalPathFunction)(HANDLE, LPWSTR, DWORD, DWORD);

/// The path Windows opens for the given one, links followed; empty when it cannot tell.
std::wstring finalPathOf(const std::wstring& path) {
    static const FinalPathFunction finalPath = reinterpret_cast<FinalPathFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW")));
    if (!finalPath) return std::wstring();
    HANDLE opened = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return std::wstring();
    OwnedFile file(opened);
    std::wstring buffer(1024, L'\0');
    for (;;) {
        DWORD n = finalPath(file.get(), &buffer[0], static_cast<DWORD>(buffer.size()), 0);
        if (n == 0) return std::wstring();
        if (n < buffer.size()) return buffer.substr(0, n);
        buffer.assign(n + 1, L'\0');
    }
}

} // namespace

bool chainHolds(const std::wstring& path, const FileIdentity& item) {
    if (!item.valid) return false;
    for (std::wstring p = path; !p.empty(); p = parentOf(p)) {
        if (identityOf(p).sameAs(item)) return true;
    }
    return false;
}

bool isFolderLinkInto(std::wstring path, const FileIdentity& folder, const std::wstring& destination) {
    // With its separator the path names the target, not the link.
    while (endsWithSeparator(path)) path.pop_back();
    if (!isFolderLink(GetFileAttributesW(path.c_str()))) return false;
    // A target holding the link holds the tree, and one holding the destination holds
    // the copy as it grows: either would be copied into itself, inside the tree or not.
    FileIdentity target = identityOf(path);
    if (chainHolds(parentOf(path), target) || chainHolds(destination, target)) return true;
    std::wstring targetPath = finalPathOf(path);
    return !targetPath.empty() && chainHolds(targetPath, folder);
}

std::wstring freeNameBeside(std::wstring path) {
    while (endsWithSeparator(path)) path.pop_back();
    // A name with no room left for the suffix under Windows' limit gives way to the
    // suffix alone, in the same folder.
    const size_t maxNameUnits = 255, suffixUnits = 9;
    size_t nameStart = path.find_last_of(L"\\/");
    nameStart = nameStart == std::wstring::npos ? 0 : nameStart + 1;
    if (path.size() - nameStart + suffixUnits > maxNameUnits) path.erase(nameStart);
    for (;;) {
        CStringFormat suffix(String::lit("~%08x"));
        suffix << static_cast<unsigned int>(getRandomNumberGenerator()->next());
        std::wstring candidate = path + wideOf(suffix.toString());
        if (GetFileAttributesW(candidate.c_str()) == INVALID_FILE_ATTRIBUTES) return candidate;
    }
}

} // namespace win32
} // namespace rilo
