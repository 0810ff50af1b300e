// The system object's file operations: "file" URIs go to its own file system, every
// other URI to the file-system manager; moves and waiting for access are its own.
#include <windows.h>

#include <algorithm>
#include <string>

#include "rilo/CFileError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CStringFormat.h"
#include "rilo/CURI.h"
#include "rilo/ICopyProgress.h"
#include "rilo/IFileInformation.h"
#include "rilo/IFileSystemManager.h"
#include "rilo/IStringLocalizer.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/CSystem.h"
#include "rilo/win32/WinHelpers.h"
#include "fileIdentity.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

/// Tries at least this far apart while waiting for access.
const int MIN_WAIT_STEP_MS = 100;

bool isFileURI(const IURI* uri) { return uri && uri->isScheme(String::lit("file")); }

bool isEmptyURI(const IURI* uri) { return !uri || uri->isEmpty(); }

/// The own file system for a "file" URI, else the manager.
IFileSystem* routeOf(const P<IFileSystem>& own, const IURI* uri) {
    if (isFileURI(uri)) return own.get();
    return getFileSystemManager().get();
}

/// A copy or a move stays in the own file system only when both ends are "file" URIs.
IFileSystem* routeOf(const P<IFileSystem>& own, const IURI* source, const IURI* destination) {
    if (isFileURI(source) && isFileURI(destination)) return own.get();
    return getFileSystemManager().get();
}

/// The native path of the URI; "" (no native path) is refused.
std::wstring nativePathOf(ISystem* system, const IURI* uri) {
    std::wstring path = wideOf(system->toNativePath(uri, false));
    if (path.empty()) throw CInvalidArgError(String(), String());
    return path;
}

/// The localised text of the key with %SRC% and %DEST% filled in.
String moveFailedText(const char* key, const char* defaultText, const String& source, const String& destination) {
    String text = localize(String::lit(key), String::lit(defaultText));
    text = text.replace(String::lit("%SRC%"), source);
    return text.replace(String::lit("%DEST%"), destination);
}

CFileError moveFolderFailed(const IURI* source, const IURI* destination) {
    return CFileError(moveFailedText("rilo.CSystem.MoveFolderFailed", "Error moving folder '%SRC%' to '%DEST%'.",
                                     source->toString(), destination->toString()),
                      nullptr);
}

/// The URI in folder form (ending in "/"), so that path comparisons cover its contents.
P<IURI> folderFormOf(const IURI* uri) {
    if (uri->isFolder()) return uri->clone();
    return adopt<IURI>(new CURI(uri->toString() + "/"));
}

/// The last name of the path.
std::wstring lastNameOf(std::wstring path) {
    while (endsWithSeparator(path)) path.pop_back();
    size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

} // namespace

bool CSystem::fileExists(const IURI* uri) {
    if (isFileURI(uri)) return m_pathes->exists(uri);
    return getFileSystemManager()->fileExists(uri);
}

int64_t CSystem::getFileSize(const IURI* uri) {
    if (!isFileURI(uri)) return getFileSystemManager()->getFileSize(uri);
    std::wstring path = wideOf(toNativePath(uri, false));
    // Attributes, not a search: a search would read "*" and "?" as wildcards and answer
    // another file's size.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || endsWithSeparator(path) || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        throw CFileNotFoundError(uri);
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

P<IFileInformation> CSystem::getFileInformation(const IURI* uri) {
    return routeOf(m_fileSystem, uri)->getFileInformation(uri);
}

bool CSystem::waitForFileAccess(const IURI* uri, int timeoutMs, int intervalMs, bool mustExist) {
    if (!isFileURI(uri)) return false;
    std::wstring path = nativePathOf(this, uri);
    // A root has no parent: like a URI without a path, it names no file to wait for.
    P<IURI> parent = uri->getParentURI();
    if (!parent) throw CInvalidArgError(String(), String());
    nativePathOf(this, parent.get());

    const bool unlimited = timeoutMs < 0;
    int remaining = unlimited ? 0 : timeoutMs;
    int step = std::max(intervalMs, MIN_WAIT_STEP_MS);
    if (!unlimited) step = std::min(step, remaining);
    for (;;) {
        HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    mustExist ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
            CloseHandle(handle);
            // Opening made the file: it goes again.
            if (!mustExist && !existed) deleteFile(uri);
            return true;
        }
        if (!unlimited && (remaining <= 0 || step <= 0)) return false;
        Sleep(step);
        if (!unlimited) remaining -= std::max(step, MIN_WAIT_STEP_MS);
    }
}

void CSystem::moveFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) {
    if (!isFileURI(source) || !isFileURI(destination)) {
        getFileSystemManager()->moveFile(source, destination, overwrite, progress);
        return;
    }
    P<ICopyProgress> held(progress);
    int64_t size = getFileSize(source);
    std::wstring from = nativePathOf(this, source);
    std::wstring to = nativePathOf(this, destination);
    if (progress) progress->onProgress(0, size);

    // One move that replaces in place: deleting the destination first would lose it when
    // the move then fails. A read-only destination is made writable for the replacement
    // and given its bit back when the move fails.
    DWORD restoreAttributes = INVALID_FILE_ATTRIBUTES;
    if (overwrite && !m_pathes->isSamePath(source, destination) && !m_pathes->isSamePath(destination, source)) {
        DWORD attributes = GetFileAttributesW(to.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
            SetFileAttributesW(to.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY))
            restoreAttributes = attributes;
    }
    DWORD error = moveFileAtPaths(from, to, overwrite);
    if (error != ERROR_SUCCESS) {
        if (restoreAttributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(to.c_str(), restoreAttributes);
        CStringFormat code(String::lit(" (Code: %d, %s)"));
        code << static_cast<int>(error) << getSystemErrorText(error);
        throw CFileError(moveFailedText("rilo.CSystem.MoveFileFailed", "Error moving file '%SRC%' to '%DEST%'.",
                                        stringOf(from), stringOf(to)) +
                             code.toString(),
                         nullptr);
    }
    if (progress) progress->onProgress(size, size);
}

DWORD CSystem::moveFileAtPaths(const std::wstring& from, const std::wstring& to, bool overwrite) {
    // The same file under another spelling: there is nothing to move, and nothing may be
    // replaced. Another name of it (a change of case) is a rename.
    if (isSameItem(from, to) && lastNameOf(from) == lastNameOf(to)) return ERROR_SHARING_VIOLATION;
    // Across volumes Windows would replace the destination before the copy is whole: the
    // file system's copy keeps it until then.
    if (MoveFileExW(from.c_str(), to.c_str(), overwrite ? MOVEFILE_REPLACE_EXISTING : 0)) return ERROR_SUCCESS;
    DWORD error = GetLastError();
    if (error != ERROR_NOT_SAME_DEVICE) return error;
    CFileSystem* fileSystem = static_cast<CFileSystem*>(m_fileSystem.get());
    bool replacing = GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES;
    error = fileSystem->copyFileAtPaths(from, to, overwrite, nullptr);
    if (error != ERROR_SUCCESS) return error;
    try {
        fileSystem->deleteFileAtPath(stringOf(from));
    } catch (...) {
        // A source that stays takes back its new copy.
        if (!replacing) DeleteFileW(to.c_str());
        throw;
    }
    return ERROR_SUCCESS;
}

void CSystem::moveFile(const IURI* source, const IURI* destination, bool overwrite) {
    moveFile(source, destination, overwrite, nullptr);
}

void CSystem::moveFolder(const IURI* source, const IURI* destination, bool overwrite) {
    if (!isFileURI(source) || !isFileURI(destination)) {
        getFileSystemManager()->moveFolder(source, destination, overwrite);
        return;
    }
    std::wstring from = nativePathOf(this, source);
    std::wstring to = nativePathOf(this, destination);
    // Onto itself, into itself or onto a folder holding it: replacing the destination
    // would delete the source.
    P<IURI> sourceFolder = folderFormOf(source), destinationFolder = folderFormOf(destination);
    if (m_pathes->isSamePath(sourceFolder.get(), destinationFolder.get()) ||
        m_pathes->isSamePath(destinationFolder.get(), sourceFolder.get()))
        throw moveFolderFailed(source, destination);

    if (MoveFileW(from.c_str(), to.c_str())) return;
    DWORD error = GetLastError();
    if (!overwrite || (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS))
        throw moveFolderFailed(source, destination);

    // The destination is moved aside, not deleted, so a failing move can give it back.
    std::wstring aside = freeNameBeside(to);
    if (!MoveFileW(to.c_str(), aside.c_str())) throw moveFolderFailed(source, destination);
    if (!MoveFileW(from.c_str(), to.c_str())) {
        MoveFileW(aside.c_str(), to.c_str());
        throw moveFolderFailed(source, destination);
    }
    // What cannot be deleted stays aside and the error passes.
    P<IURI> asideURI = fromNativePath(stringOf(aside));
    DWORD attributes = GetFileAttributesW(aside.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) deleteFile(asideURI.get());
    else deleteFolderRecursive(asideURI.get());
}

void CSystem::copyFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) {
    routeOf(m_fileSystem, source, destination)->copyFile(source, destination, overwrite, progress);
}

void CSystem::copyFile(const IURI* source, const IURI* destination, bool overwrite) {
    copyFile(source, destination, overwrite, nullptr);
}

bool CSystem::deleteFile(const IURI* uri) {
    if (isEmptyURI(uri)) return false;
    return routeOf(m_fileSystem, uri)->deleteFile(uri, false);
}

bool CSystem::deleteFileUndoable(const IURI* uri) { return routeOf(m_fileSystem, uri)->deleteFile(uri, true); }

bool CSystem::deleteFolder(const IURI* uri) {
    if (isEmptyURI(uri)) return false;
    return routeOf(m_fileSystem, uri)->deleteFolder(uri, false);
}

bool CSystem::deleteFolderRecursive(const IURI* uri) {
    if (isEmptyURI(uri)) return false;
    return routeOf(m_fileSystem, uri)->deleteFolderRecursive(uri, false);
}

bool CSystem::deleteFolderUndoable(const IURI* uri) { return routeOf(m_fileSystem, uri)->deleteFolder(uri, true); }

bool CSystem::createFolder(const IURI* uri, bool failIfExists) {
    return routeOf(m_fileSystem, uri)->createFolder(uri, failIfExists);
}

void CSystem::createFolders(const IURI* uri, bool failIfExists) {
    if (!uri) return;
    P<IURI> parent = uri->getParentURI();
    if (!parent) return;
    if (!pathExists(parent.get())) createFolders(parent.get(), failIfExists);
    // A parent that still cannot be made (a missing drive) leaves it quietly.
    if (pathExists(parent.get())) createFolder(uri, failIfExists);
}

} // namespace win32
} // namespace rilo
