#include "rilo/win32/CFileSystem.h"

#include <exception>
#include <initializer_list>
#include <string>
#include <utility>

#include "rilo/CConstArray.h"
#include "rilo/CError.h"
#include "rilo/CFileError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CURI.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/ICopyProgress.h"
#include "rilo/IFileInformation.h"
#include "rilo/IFileObjectCursor.h"
#include "rilo/IFileSystemVolume.h"
#include "rilo/IIconFactory.h"
#include "rilo/IMutexFactory.h"
#include "rilo/IStringLocalizer.h"
#include "rilo/ISystem.h"
#include "rilo/numberText.h"
#include "rilo/win32/CDesktopFileObject.h"
#include "rilo/win32/CFileInformation.h"
#include "rilo/win32/CFileSystemFileObject.h"
#include "rilo/win32/CFileSystemFolderCursor.h"
#include "rilo/win32/CFindSearch.h"
#include "rilo/win32/CPathes.h"
#include "rilo/win32/CShellFileObject.h"
#include "rilo/win32/CShellFolder.h"
#include "rilo/win32/CShellFolderCursor.h"
#include "rilo/win32/WinHelpers.h"
#include "fileIdentity.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

const DWORD COPY_ALLOW_DECRYPTED = 8;  // COPY_FILE_ALLOW_DECRYPTED_DESTINATION
const DWORD COPY_FAIL_IF_EXISTS = 1;   // COPY_FILE_FAIL_IF_EXISTS
const FILEOP_FLAGS UNDOABLE_DELETE_FLAGS = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI;

typedef std::initializer_list<std::pair<const char*, String>> Fillings;

// The localised text with each placeholder replaced.
String localized(const char* key, const char* defaultText, Fillings fillings) {
    String text = localize(String::lit(key), String::lit(defaultText));
    for (const auto& f : fillings) text = text.replace(String::lit(f.first), f.second);
    return text;
}

bool hasScheme(const IURI* uri, const char* scheme) { return uri && uri->isScheme(String::lit(scheme)); }

// A copy's progress object, and what it threw: an exception must not cross the copy
// function's frames, so it is kept and thrown again once the copy has returned.
struct CopyContext {
    ICopyProgress* progress;
    std::exception_ptr failure;
};

DWORD CALLBACK copyProgressRoutine(LARGE_INTEGER totalFileSize, LARGE_INTEGER totalBytesTransferred, LARGE_INTEGER,
                                   LARGE_INTEGER, DWORD, DWORD, HANDLE, HANDLE, LPVOID data) {
    CopyContext* context = static_cast<CopyContext*>(data);
    try {
        P<ICopyProgress> progress(context->progress);
        return progress->onProgress(totalBytesTransferred.QuadPart, totalFileSize.QuadPart) ? PROGRESS_CONTINUE
                                                                                            : PROGRESS_CANCEL;
    } catch (...) {
        context->failure = std::current_exception();
        return PROGRESS_CANCEL;
    }
}

[[noreturn]] void throwCreateFolderFailed(const IURI* folderURI, DWORD code) {
    throw CError(localized("rilo.CFileSystem.CreateFolderFailed", "Error creating folder '%DIR%' (%MSG%).",
                           {{"%DIR%", folderURI->toString()}, {"%MSG%", getSystemErrorText(code)}}));
}

[[noreturn]] void throwFolderIsFile(const IURI* uri) {
    throw CError(localized("rilo.CFileSystem.CreateFolderFailed.FolderIsFile",
                           "Error creating folder '%DIR%' - the URI specified is not a folder.",
                           {{"%DIR%", uri->toString()}}));
}

} // namespace

CFileSystem::CFileSystem() : CFileSystem(&CVolumeManager::kernel32EntryPoint) {}

CFileSystem::CFileSystem(const CVolumeManager::Resolver& resolver)
    : m_volumeManager(resolver),
      m_lock(createMutex()),
      m_pathes(adopt<IPathes>(new CPathes())),
      m_cancelCopies(FALSE),
      m_copyFileEx(CopyFileExW) {}

CFileSystem::~CFileSystem() {
    // A copy of this file system still running is cancelled by Windows.
    m_cancelCopies = TRUE;
    // The window may outlive this call while a message is dispatched.
    if (m_messageWindow) m_messageWindow->removeMessageListener(this);
}

void CFileSystem::setCopyFileExFunction(CopyFileExFunction function) {
    m_copyFileEx = function ? function : CopyFileExW;
}

bool CFileSystem::supportsURI(const IURI* uri) { return hasScheme(uri, "file") || hasScheme(uri, "shellid"); }

// The volume side is in CFileSystemDrives.cpp.

P<IConstEnum> CFileSystem::getRootObjects() {
    P<CConstArray> roots = adopt(new CConstArray());
    roots->add(specialFolderURI(CSIDL_DESKTOP).get());
    return roots->getConstEnum();
}

P<IConstEnum> CFileSystem::getAncestors(const IURI* uri) {
    P<CItemIDList> list;
    if (hasScheme(uri, "file")) list = pathToIDList(getSystem()->toNativePath(uri, false));
    else if (hasScheme(uri, "shellid")) list = CItemIDList::fromShellURI(uri);
    else throw CURITypeNotSupportedError(nullptr);

    P<CConstArray> ancestors = adopt(new CConstArray());
    ancestors->add(specialFolderURI(CSIDL_DESKTOP).get());
    CItemIDList prefix;
    const ITEMIDLIST* item = list->get();
    for (; item && item->mkid.cb != 0; item = CItemIDList::nextItem(item)) {
        prefix.appendItem(&item->mkid);
        P<IURI> shellURI = CItemIDList::toShellURI(prefix, true);
        try {
            ancestors->add(toFileURI(shellURI.get()).get());
        } catch (const CException&) {
            // An item without a file-system path stays a shell item.
            ancestors->add(shellURI.get());
        }
    }
    return ancestors->getConstEnum();
}

P<IFileObjectCursor> CFileSystem::openFolderCursor(const IURI* uri, const String& pattern) {
    return adopt<IFileObjectCursor>(new CFileSystemFolderCursor(toFileURI(uri).get(), pattern));
}

P<IFileObjectCursor> CFileSystem::openShellFolderCursor(const IURI* uri) {
    return adopt<IFileObjectCursor>(new CShellFolderCursor(uri));
}

bool CFileSystem::isShellURI(const IURI* uri) { return uri && !hasScheme(uri, "file"); }

P<IFileObject> CFileSystem::getFileObject(const IURI* uri) {
    if (hasScheme(uri, "file")) return adopt<IFileObject>(new CFileSystemFileObject(uri));
    P<CItemIDList> list = CItemIDList::fromShellURI(uri);
    P<CItemIDList> parent, last;
    list->splitLast(parent, last);
    if (!parent) return adopt<IFileObject>(new CDesktopFileObject());
    P<CShellFolder> folder = adopt(new CShellFolder(*parent));
    return adopt<IFileObject>(new CShellFileObject(folder.get(), *last));
}

namespace {

// The file system's own picture, a drive: one letter a pixel, rows top first.
const char DRIVE_PICTURE[16][17] = {
    "................", "................", "................", "..kkkkkkkkkkkk..",
    ".kwwwwwwwwwwwwk.", ".kwggggggggggwk.", ".kwggggggggggwk.", ".kwggggggggggwk.",
    ".kkkkkkkkkkkkkk.", ".kggggggggggggk.", ".kgbbbbbbbgGGgk.", ".kggggggggggggk.",
    ".kkkkkkkkkkkkkk.", "................", "................", "................",
};

// Red, green, blue and alpha of a picture letter.
const unsigned char* rgbaOf(char letter) {
    static const unsigned char clear[4] = {0, 0, 0, 0}, dark[4] = {64, 64, 64, 255}, grey[4] = {192, 192, 192, 255},
                               white[4] = {255, 255, 255, 255}, blue[4] = {0, 120, 215, 255},
                               green[4] = {0, 200, 0, 255};
    switch (letter) {
    case 'k': return dark;
    case 'g': return grey;
    case 'w': return white;
    case 'b': return blue;
    case 'G': return green;
    default: return clear;
    }
}

} // namespace

P<IURI> CFileSystem::getIcon() {
    unsigned char pixels[16 * 16 * 4];
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            const unsigned char* rgba = rgbaOf(DRIVE_PICTURE[row][column]);
            unsigned char* out = pixels + (row * 16 + column) * 4;
            // The icon factory takes blue, green, red, alpha.
            out[0] = rgba[2];
            out[1] = rgba[1];
            out[2] = rgba[0];
            out[3] = rgba[3];
        }
    }
    return getIconFactory()->createEmbeddedIconURI(pixels, 16 * 4, 16);
}

P<IBase> CFileSystem::getReservedObject(IBase*) { return P<IBase>(); }

P<IFileInformation> CFileSystem::getFileInformation(const IURI* uri) {
    return adopt<IFileInformation>(new CFileInformation(uri));
}

void CFileSystem::copyFile(const IURI* source, const IURI* destination, bool overwrite, ICopyProgress* progress) {
    for (const IURI* u : {source, destination}) {
        if (!u || u->isEmpty() || u->isFolder()) throw CInvalidArgError(String(), String());
    }
    if (!hasScheme(source, "file") || !hasScheme(destination, "file"))
        throw CMethodNotImplementedError(String::lit("CFileSystem::copyFile"), this);
    String sourcePath = m_pathes->toWindowsPath(source, false);
    String destinationPath = m_pathes->toWindowsPath(destination, false);
    if (sourcePath.isNull() || sourcePath.isEmpty() || destinationPath.isNull() || destinationPath.isEmpty())
        throw CInvalidArgError(String(), String());
    DWORD error = copyFileAtPaths(wideOf(sourcePath), wideOf(destinationPath), overwrite, progress);
    if (error == ERROR_SUCCESS) return;
    // The progress object cancelled.
    if (progress && error == ERROR_REQUEST_ABORTED) return;
    throw CFileError(localized("rilo.CFileSystem.CopyFileFailed", "Error copying file '%SRC%' to '%DEST%' (%MSG%).",
                               {{"%SRC%", source->toString()},
                                {"%DEST%", destination->toString()},
                                {"%MSG%", getSystemErrorText(error)}}),
                     nullptr);
}

DWORD CFileSystem::copyOnce(const std::wstring& from, const std::wstring& to, bool overwrite, ICopyProgress* progress) {
    if (!progress) return CopyFileW(from.c_str(), to.c_str(), !overwrite) ? ERROR_SUCCESS : GetLastError();
    P<ICopyProgress> held(progress);
    CopyContext context = {progress, nullptr};
    DWORD flags = COPY_ALLOW_DECRYPTED | (overwrite ? 0 : COPY_FAIL_IF_EXISTS);
    BOOL copied = m_copyFileEx(from.c_str(), to.c_str(), copyProgressRoutine, &context, &m_cancelCopies, flags);
    DWORD error = copied ? ERROR_SUCCESS : GetLastError();
    if (context.failure) std::rethrow_exception(context.failure);
    return error;
}

DWORD CFileSystem::copyFileAtPaths(const std::wstring& from, const std::wstring& to, bool overwrite,
                                   ICopyProgress* progress) {
    // What a failed copy left goes, read-only or not; the copy's error is the one to pass on.
    auto removePartialFile = [this](const std::wstring& path) {
        try {
            deleteFileAtPath(stringOf(path));
        } catch (const CError&) {
        }
    };
    if (!overwrite) {
        // A file that was there is never written; one this copy made goes when it fails.
        bool existed = GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES;
        DWORD error;
        try {
            error = copyOnce(from, to, false, progress);
        } catch (...) {
            if (!existed) removePartialFile(to);
            throw;
        }
        // A file that appeared since the look is another writer's, not this copy's.
        bool madeByOther = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        if (error != ERROR_SUCCESS && !existed && !madeByOther) removePartialFile(to);
        return error;
    }
    // Copying a file onto itself would replace it with nothing.
    if (isSameItem(from, to)) return ERROR_SHARING_VIOLATION;
    // The copy is made beside the destination and replaces it only once it is whole.
    std::wstring temporary = freeNameBeside(to);
    DWORD error;
    try {
        error = copyOnce(from, temporary, true, progress);
    } catch (...) {
        removePartialFile(temporary);
        throw;
    }
    if (error == ERROR_SUCCESS && !MoveFileExW(temporary.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        error = GetLastError();
    if (error != ERROR_SUCCESS) removePartialFile(temporary);
    return error;
}

namespace {

// What the deletes accept: a URI that names a path, with the "file" scheme or none.
bool deletable(const IURI* uri) { return uri && !uri->isEmpty() && (!uri->hasScheme() || uri->isScheme(String::lit("file"))); }

} // namespace

bool CFileSystem::deleteFile(const IURI* uri, bool undoable) {
    if (!deletable(uri)) return false;
    if (undoable) return deleteUndoable(uri);
    return deleteFileAtPath(m_pathes->toWindowsPath(uri, false));
}

bool CFileSystem::deleteFileAtPath(const String& path) {
    std::wstring p = wideOf(path);
    DWORD attributes = GetFileAttributesW(p.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(p.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (DeleteFileW(p.c_str())) return true;
    DWORD error = GetLastError();
    if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(p.c_str(), attributes);
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
    throw CError(localized("rilo.CFileSystem.DeleteFileFailed", "Error deleting the file '%FILE%' (%MSG%).",
                           {{"%FILE%", path}, {"%MSG%", getSystemErrorText(error)}}));
}

bool CFileSystem::deleteFolder(const IURI* uri, bool undoable) {
    if (!deletable(uri)) return false;
    if (undoable) return deleteUndoable(uri);
    return removeFolderAtPath(m_pathes->toWindowsPath(uri, false));
}

bool CFileSystem::removeFolderAtPath(const String& path) {
    if (RemoveDirectoryW(wideOf(path).c_str())) return true;
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
    throw CError(localized("rilo.CFileSystem.DeleteFolderFailed", "Error deleting folder '%FOLDER%' (%MSG%).",
                           {{"%FOLDER%", path}, {"%MSG%", getSystemErrorText(error)}}));
}

bool CFileSystem::deleteFolderRecursive(const IURI* uri, bool undoable) {
    if (!deletable(uri)) return false;
    if (undoable) return deleteUndoable(uri);
    std::wstring folder = wideOf(m_pathes->toWindowsPath(uri, false));
    if (!endsWithSeparator(folder)) folder += L'\\';
    return deleteFolderTree(stringOf(folder));
}

bool CFileSystem::deleteFolderTree(const String& folderPath) {
    std::wstring folder = wideOf(folderPath);
    // Entering a folder link would delete what it points to. Every folder of the walk
    // comes through here, links inside the tree included.
    std::wstring itself = folder;
    if (endsWithSeparator(itself)) itself.pop_back();
    if (isFolderLink(GetFileAttributesW(itself.c_str()))) return removeFolderAtPath(stringOf(itself));

    WIN32_FIND_DATAW entry;
    CFindSearch search;
    for (bool found = search.first((folder + L"*").c_str(), entry); found; found = search.next(entry)) {
        std::wstring name = entry.cFileName;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (name == L"." || name == L"..") continue;
            deleteFolderTree(stringOf(folder + name + L"\\"));
        } else {
            deleteFile(m_pathes->fromWindowsPath(stringOf(folder + name)).get(), false);
        }
    }
    return removeFolderAtPath(folderPath);
}

bool CFileSystem::deleteUndoable(const IURI* uri) {
    std::wstring path = wideOf(m_pathes->toWindowsPath(uri, false));
    // The shell expands wildcards, so such a path would delete every match.
    if (hasWildcard(path)) return false;
    // The shell refuses long-path prefixes (Windows always, Wine beyond some length).
    path = withoutLongPathPrefix(path);
    // Given a folder with its trailing separator, the shell reports success and bins
    // nothing; a drive root keeps its separator.
    const size_t rootEnd = 3;
    while (endsWithSeparator(path) && path.size() > rootEnd) path.pop_back();
    // The shell takes a list of names ending in two NULs.
    path.push_back(L'\0');

    int result;
    if (isNTPlatform()) {
        SHFILEOPSTRUCTW operation = {};
        operation.wFunc = FO_DELETE;
        operation.pFrom = path.c_str();
        operation.fFlags = UNDOABLE_DELETE_FLAGS;
        result = SHFileOperationW(&operation);
    } else {
        String narrow = toCPString(stringOf(path.substr(0, path.size() - 1)));
        const char* data = static_cast<const char*>(narrow->getData());
        std::string names(data, data + narrow->getSize());
        names.push_back('\0');
        SHFILEOPSTRUCTA operation = {};
        operation.wFunc = FO_DELETE;
        operation.pFrom = names.c_str();
        operation.fFlags = UNDOABLE_DELETE_FLAGS;
        result = SHFileOperationA(&operation);
    }
    if (result == 0) return true;

    P<IFileObject> item;
    try {
        item = getFileObject(uri);
    } catch (const CFileNotFoundError&) {
        return false;
    }
    if (!item) return false;
    throw CError(localized("rilo.CFileSystem.shellDeleteUndoable", "Error deleting file '%FILE%' (%MSG%).",
                           {{"%FILE%", m_pathes->toWindowsPath(uri, true)},
                            {"%MSG%", String::lit("shell error ") + intToString(result)}}));
}

bool CFileSystem::createFolder(const IURI* uri, bool failIfExists) {
    ISystem* system = getSystem();
    if (system->fileExists(uri)) throwFolderIsFile(uri);
    if (system->pathExists(uri)) {
        if (!failIfExists) return true;
        throw CError(localized("rilo.CFileSystem.CreateFolderFailed.FolderExists", "Error creating folder '%DIR%' (%MSG%).",
                               {{"%DIR%", uri->toString()}, {"%MSG%", getSystemErrorText(ERROR_ALREADY_EXISTS)}}));
    }
    String text = uri->toString();
    if (!text->endsWith("/") && !text->endsWith("\\")) text += "/";
    P<IURI> folderURI = adopt<IURI>(new CURI(text));
    std::wstring native = wideOf(m_pathes->toWindowsPath(folderURI.get(), false));

    size_t first = native.find_first_of(L"\\/");
    if (first == std::wstring::npos) throwCreateFolderFailed(folderURI.get(), ERROR_INVALID_NAME);
    if (native.find_first_of(L"\\/", first + 1) == std::wstring::npos) {
        // A drive root: it exists or not, nothing is made.
        if (!system->pathExists(folderURI.get())) return false;
        if (!failIfExists) return true;
        throwCreateFolderFailed(folderURI.get(), ERROR_ALREADY_EXISTS);
    }

    while (endsWithSeparator(native)) native.pop_back();
    // Parents first; those that exist simply fail.
    for (size_t k = native.find_first_of(L"\\/"); k != std::wstring::npos; k = native.find_first_of(L"\\/", k + 1))
        CreateDirectoryW(native.substr(0, k).c_str(), nullptr);
    if (CreateDirectoryW(native.c_str(), nullptr)) return true;
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        // A file of that name, which the tests before cannot see behind a folder URI.
        DWORD attributes = GetFileAttributesW(native.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) throwFolderIsFile(uri);
        if (!failIfExists) return true;
    }
    throwCreateFolderFailed(folderURI.get(), error);
}

P<IURI> toFileURI(const IURI* uri) {
    if (hasScheme(uri, "shellid")) {
        P<CItemIDList> list = CItemIDList::fromShellURI(uri);
        P<CItemIDList> parent, last;
        list->splitLast(parent, last);
        if (parent) return idListToFileURI(*list, uri->isFolder());
        P<CItemIDList> desktop = specialFolderIDList(CSIDL_DESKTOP);
        return idListToFileURI(desktop ? *desktop : CItemIDList(), true);
    }
    if (hasScheme(uri, "file")) return uri->clone();
    throw CURITypeNotSupportedError(nullptr);
}

String idListToPath(const CItemIDList& list, bool trailingSeparator) {
    wchar_t buffer[520] = {};
    // A text that is no absolute path ("::{class}" of a shell folder, "") names no file.
    if (!SHGetPathFromIDListW(list.shellList(), buffer) || !CShellFileObject::isAbsolutePath(stringOf(buffer)))
        throw CError(String::lit("The ITEMIDLIST does not refer to a path."));
    std::wstring path = buffer;
    if (trailingSeparator && !endsWithSeparator(path)) path += L'\\';
    return stringOf(path);
}

P<IURI> idListToFileURI(const CItemIDList& list, bool trailingSeparator) {
    return getSystem()->fromNativePath(idListToPath(list, trailingSeparator));
}

P<CItemIDList> pathToIDList(const String& path) { return CShellFolder(CItemIDList()).parseDisplayName(nullptr, path); }

P<CItemIDList> specialFolderIDList(int csidl) {
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || !list) return P<CItemIDList>();
    return adopt(new CItemIDList(list, false));
}

P<IURI> specialFolderURI(int csidl) {
    P<CItemIDList> list = specialFolderIDList(csidl);
    if (!list) return P<IURI>();
    return CItemIDList::toShellURI(*list, true);
}

P<IURI> shellIconURIOf(const IURI* uri, bool open) {
    try {
        P<CItemIDList> list = pathToIDList(getSystem()->toNativePath(uri, false));
        P<CItemIDList> parent, last;
        list->splitLast(parent, last);
        if (!parent) return CDesktopFileObject().getIcon(open);
        // The path's last item is the child of its parent folder: no need to parse the name again.
        return CShellFolder(*parent).getIconURI(*last, open);
    } catch (const CException&) {
        return P<IURI>();
    }
}

} // namespace win32
} // namespace rilo
