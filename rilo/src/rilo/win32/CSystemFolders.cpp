// The system object's folders: the module, associations, known and special folders, and
// files and folders with names that do not exist yet.
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CException.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMersenneTwisterRandomNumberGenerator.h"
#include "rilo/CMutexLock.h"
#include "rilo/CStringFormat.h"
#include "rilo/CURI.h"
#include "rilo/IValueStore.h"
#include "rilo/createURI.h"
#include "rilo/interfaceCast.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/CItemIDList.h"
#include "rilo/win32/CRegistryValueStore.h"
#include "rilo/win32/CSystem.h"
#include "rilo/win32/TOwnedHandle.h"
#include "rilo/win32/WinHelpers.h"
#include "rilo/win32/systemFolders.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

/// Windows' own limit for a path, with its terminator.
const DWORD maxPathUnits = 32768;
const int uniqueNameAttempts = 10000;

/// Reads a text that Windows writes into the caller's buffer. fill(buffer, units) answers
/// the length written or, when the text does not fit, the room it needs (with its
/// terminator), or only the room itself as a truncating call does. The buffer grows to
/// the room named, else twice its size, up to Windows' limit. False when a call fails
/// (its error stays the thread's last error) or the text never fits.
template <class Fill>
bool readWindowsText(DWORD units, Fill fill, std::wstring& out) {
    std::vector<wchar_t> buffer;
    for (;;) {
        // One unit more than offered, so a truncated text is still terminated.
        buffer.assign(units + 1, L'\0');
        DWORD length = fill(buffer.data(), units);
        if (length == 0) return false;
        if (length < units) {
            out.assign(buffer.data(), length);
            return true;
        }
        if (units >= maxPathUnits) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return false;
        }
        units = std::min(maxPathUnits, length > units ? length : units * 2);
    }
}

/// The same, throwing the call's error.
template <class Fill>
std::wstring readWindowsTextOrThrow(DWORD units, Fill fill) {
    std::wstring text;
    if (!readWindowsText(units, fill, text)) throwWin32Error(GetLastError(), String(), nullptr);
    return text;
}

/// The URI of a folder's path, with the separator added where the path lacks one.
P<IURI> folderURIOf(ISystem* system, std::wstring path, wchar_t separator) {
    if (!endsWithSeparator(path)) path += separator;
    return system->fromNativePath(stringOf(path));
}

/// A Shell Folders value as a folder URI; null when the value is absent or empty.
P<IURI> shellFolderValueURI(ISystem* system, const char* name) {
    String text = readShellFolderValue(String::lit(name), String());
    if (text.isNull() || text.isEmpty()) return P<IURI>();
    return folderURIOf(system, wideOf(text), L'\\');
}

/// The folder a URI names, also when it lacks its final "/": names are resolved
/// against it, so they land inside it and not beside it.
P<IURI> folderFormOf(const IURI* folder, const char* method) {
    if (!folder) throw CInvalidArgError(String::lit("folder"), String::lit(method));
    if (folder->isFolder()) return folder->clone();
    return adopt<IURI>(new CURI(folder->toString() + "/"));
}

/// A prefix or suffix with a separator would put the name in another folder, perhaps
/// outside this one, while the URI answered still looks as if it lay inside.
void checkNamePart(const String& part, const char* argument, const char* method) {
    if (part.isNull()) return;
    std::wstring text = wideOf(part);
    if (text.find_first_of(L"/\\") != std::wstring::npos) {
        throw CInvalidArgError(String::lit(argument), String::lit(method));
    }
}

/// The folder for a unique name, checked with the prefix and suffix before anything is made.
P<IURI> uniqueNameFolder(const IURI* folder, const String& prefix, const String& suffix, const char* method) {
    P<IURI> base = folderFormOf(folder, method);
    checkNamePart(prefix, "prefix", method);
    checkNamePart(suffix, "suffix", method);
    return base;
}

/// A random name in the folder: format gets the prefix, a 32-bit number and the suffix.
P<IURI> randomNameIn(const IURI& folder, const String& prefix, const String& suffix, const char* format) {
    CStringFormat name(String::lit(format));
    name << prefix << getRandomNumberGenerator()->next() << suffix;
    P<IURI> uri;
    createURI(uri, String(), name.toString());
    uri->resolve(folder);
    return uri;
}

/// The shell folders of the folder kinds 0 to 11 (CSIDL values).
const int folderKindCSIDL[] = {
    CSIDL_PERSONAL,     CSIDL_MYMUSIC, CSIDL_MYVIDEO,         CSIDL_MYPICTURES,    // 0 to 3
    CSIDL_PERSONAL,     CSIDL_STARTUP, CSIDL_COMMON_PICTURES, CSIDL_COMMON_VIDEO,  // 4 to 7
    CSIDL_COMMON_MUSIC, CSIDL_PROFILE, CSIDL_NETWORK,         CSIDL_DRIVES,        // 8 to 11
};
const int userFolderKinds = 12;
const int standardFolderKinds = 10;

/// The kinds that fall back to the documents folder: all but documents itself.
bool fallsBackToDocuments(int kind) { return kind != 0 && kind != 4; }

} // namespace

String getModulePath(HMODULE module) {
    std::wstring path = readWindowsTextOrThrow(
        1000, [module](wchar_t* buffer, DWORD units) { return GetModuleFileNameW(module, buffer, units); });
    return stringOf(path);
}

String readShellFolderValue(const String& name, const String& defaultValue) {
    String value;
    try {
        CRegistryValueStore store(HKEY_CURRENT_USER,
                                  String::lit("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
                                  VALUESTORE_READ);
        value = store.loadString(name, String());
    } catch (const CException&) {
        // A registry that cannot be read gives the default.
    }
    return value.isNull() ? defaultValue : value;
}

P<IURI> firstFixedDrive() {
    DWORD drives = GetLogicalDrives();
    for (int bit = 2; bit <= 25; ++bit) {
        if (!(drives & (1u << bit))) continue;
        char root[] = {static_cast<char>('A' + bit), ':', '\\', '\0'};
        if (GetDriveTypeA(root) == DRIVE_FIXED) return getSystem()->fromNativePath(String(root));
    }
    return P<IURI>();
}

P<IURI> localAppDataKnownFolder() {
    wchar_t* path = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path))) {
        CoTaskMemFree(path);
        return P<IURI>();
    }
    std::wstring text(path);
    CoTaskMemFree(path);
    return folderURIOf(getSystem(), text, L'\\');
}

P<IURI> CSystem::getModuleURI() { return m_moduleURI; }

P<IURI> CSystem::getAssociatedExecutable(const IURI* uri) {
    std::wstring path = wideOf(m_pathes->toWindowsPath(uri, false));
    wchar_t buffer[MAX_PATH];
    auto ask = [&buffer](const wchar_t* what) {
        std::fill(buffer, buffer + MAX_PATH, L'\0');
        DWORD size = MAX_PATH;
        return AssocQueryStringW(ASSOCF_INIT_DEFAULTTOSTAR, ASSOCSTR_EXECUTABLE, what, L"open", buffer, &size);
    };
    HRESULT result = ask(path.c_str());
    if (result == HRESULT_FROM_WIN32(ERROR_NO_ASSOCIATION)) {
        // Some shells answer only for the extension, not for a whole path.
        const wchar_t* extension = PathFindExtensionW(path.c_str());
        if (*extension) result = ask(extension);
    }
    if (FAILED(result)) return P<IURI>();
    buffer[MAX_PATH - 1] = L'\0';
    return m_pathes->fromWindowsPath(makeWCharString(buffer));
}

P<IURI> CSystem::getSpecialFolder(int csidl) {
    P<CItemIDList> list = specialFolderIDList(csidl);
    if (!list) return P<IURI>();
    wchar_t path[1040] = {};
    // A text beginning with "::" is a shell item's name, not a path (a virtual folder).
    if (SHGetPathFromIDListW(list->shellList(), path) && !(path[0] == L':' && path[1] == L':')) {
        path[1039] = L'\0';
        if (!path[0]) return P<IURI>();
        return folderURIOf(getSystem(), path, L'/');
    }
    return CItemIDList::toShellURI(*list, true);
}

P<IURI> CSystem::getAppDataFolder() {
    if (P<IURI> known = localAppDataKnownFolder()) return known;
    if (P<IURI> special = getSpecialFolder(CSIDL_LOCAL_APPDATA)) return special;
    String text = readShellFolderValue(String::lit("Local AppData"), String());
    if (text.isNull()) text = readShellFolderValue(String::lit("AppData"), String());
    if (text.isNull() || text.isEmpty()) return isNT() ? P<IURI>() : firstFixedDrive();
    return folderURIOf(this, wideOf(text), L'\\');
}

P<IURI> CSystem::getDesktopFolder() {
    if (P<IURI> special = getSpecialFolder(CSIDL_DESKTOPDIRECTORY)) return special;
    return shellFolderValueURI(this, "Desktop");
}

P<IURI> CSystem::getUserFolder(int kind) {
    if (kind >= 0 && kind < userFolderKinds) {
        if (P<IURI> folder = getSpecialFolder(folderKindCSIDL[kind])) return folder;
    }
    if (fallsBackToDocuments(kind)) {
        if (P<IURI> documents = getSpecialFolder(CSIDL_PERSONAL)) return documents;
    }
    if (P<IURI> personal = shellFolderValueURI(this, "Personal")) return personal;
    return isNT() ? P<IURI>() : firstFixedDrive();
}

P<IURI> CSystem::getStandardFolder(int kind) {
    if (kind >= 0 && kind < standardFolderKinds) {
        if (P<IURI> folder = specialFolderURI(folderKindCSIDL[kind])) return folder;
    }
    if (fallsBackToDocuments(kind)) return specialFolderURI(CSIDL_PERSONAL);
    return P<IURI>();
}

P<IURI> CSystem::getCurrentDirectory() {
    std::wstring current = readWindowsTextOrThrow(
        520, [](wchar_t* buffer, DWORD units) { return GetCurrentDirectoryW(units, buffer); });
    std::wstring full = readWindowsTextOrThrow(520, [&current](wchar_t* buffer, DWORD units) {
        return GetFullPathNameW(current.c_str(), units, buffer, nullptr);
    });
    return folderURIOf(this, full, L'\\');
}

P<IURI> CSystem::getWindowsFolder() {
    std::wstring folder = readWindowsTextOrThrow(
        520, [](wchar_t* buffer, DWORD units) { return GetWindowsDirectoryW(buffer, units); });
    return folderURIOf(this, folder, L'\\');
}

P<IURI> CSystem::getTempFolder() {
    // No answer is an error: an empty URI would put temporary files in the current folder.
    std::wstring folder =
        readWindowsTextOrThrow(200, [](wchar_t* buffer, DWORD units) { return GetTempPathW(units, buffer); });
    return folderURIOf(this, folder, L'/');
}

P<IURI> CSystem::createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) {
    P<IURI> base = uniqueNameFolder(folder, prefix, suffix, "CSystem::createUniqueFile");
    if (!pathExists(base.get())) createFolder(base.get(), false);
    for (int failed = 0;;) {
        P<IURI> uri = randomNameIn(*base, prefix, suffix, "%s%08X%s");
        HANDLE file = CreateFileW(wideOf(toNativePath(uri.get(), false)).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            OwnedFile made(file);
            return uri;
        }
        DWORD error = GetLastError();
        if (++failed >= uniqueNameAttempts) {
            // Codes 2 and 3 keep the message as it is: the system's text goes in here.
            throwWin32Error(error, withSystemErrorText(String::lit("Error creating unique file name. %ERRORDESC%"), error),
                            uri.get());
        }
    }
}

P<IURI> CSystem::createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) {
    static const char* const failure = "Error creating unique folder name. ";
    P<IURI> base = uniqueNameFolder(folder, prefix, suffix, "CSystem::createUniqueFolder");
    String lastError = String::empty();
    for (int failed = 0; failed < uniqueNameAttempts; ++failed) {
        P<IURI> uri = randomNameIn(*base, prefix, suffix, "%s%08X%s/");
        try {
            createFolders(uri.get(), true);
        } catch (const CException& e) {
            // A name taken, or a folder that cannot be made: the next name may do.
            lastError = e.getDescription();
            continue;
        } catch (const std::exception& e) {
            lastError = String(e.what());
            continue;
        }
        // Nothing thrown but no folder: its parent could not be made, which no name mends.
        if (!pathExists(uri.get())) {
            throwWin32Error(ERROR_PATH_NOT_FOUND,
                            withSystemErrorText(String(failure) + "%ERRORDESC%", ERROR_PATH_NOT_FOUND), uri.get());
        }
        return uri;
    }
    throw CError(String(failure) + lastError);
}

P<IURI> CSystem::createTempFile(const String& prefix, const String& suffix) {
    P<IURI> uri = createUniqueFile(getTempFolder().get(), prefix, suffix);
    CMutexLock lock(m_tempFilesLock);
    m_tempFiles->add(uri.get());
    return uri;
}

P<IURI> CSystem::createTempFolder(const String& prefix, const String& suffix) {
    return createUniqueFolder(getTempFolder().get(), prefix, suffix);
}

void CSystem::deleteTempFiles() {
    // Held throughout: a file recorded meanwhile is neither skipped nor cleared unvisited.
    // An error leaves the list as it is, so a later call tries again.
    CMutexLock lock(m_tempFilesLock);
    for (int i = 0; i < m_tempFiles->getCount(); ++i) {
        IURI* uri = interfaceCast<IURI>(m_tempFiles->getAt(i));
        if (uri && fileExists(uri)) deleteFile(uri);
    }
    m_tempFiles->clear();
}

} // namespace win32
} // namespace rilo
