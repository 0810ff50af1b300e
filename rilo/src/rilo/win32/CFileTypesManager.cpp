#include "rilo/win32/CFileTypesManager.h"

#include <shellapi.h>

#include "rilo/CCastError.h"
#include "rilo/CException.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/CMutexLock.h"
#include "rilo/CURI.h"
#include "rilo/IIconFactory.h"
#include "rilo/IMutexFactory.h"
#include "rilo/IPathes.h"
#include "rilo/IStringLocalizer.h"
#include "rilo/interfaceCast.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/CFileType.h"
#include "rilo/win32/WinHelpers.h"
#include "wideText.h"
#include "windowsPathOrNull.h"

namespace rilo {

IFileTypesManager* getFileTypesManager() {
    static char key;
    return getGlobalObject<IFileTypesManager>(&key, win32::createFileTypesManager).get();
}

namespace win32 {

P<IFileTypesManager>& createFileTypesManager(P<IFileTypesManager>& out) {
    out = adopt<IFileTypesManager>(new CFileTypesManager());
    return out;
}

namespace {

const UINT kShellQuery = SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON;
static_assert(kShellQuery == 0x4411, "the shell query of every file type");

// The shell's type name and image list entry of a name with the given attributes; false
// when the shell answers 0.
bool shellFileInfo(CFileTypesManager::FileInfoFunction query, const std::wstring& name, DWORD attributes,
                   SHFILEINFOW& info) {
    info = SHFILEINFOW();
    return query(name.c_str(), attributes, &info, sizeof info, kShellQuery) != 0;
}

// One association text of the extension; null unless the query answers S_OK.
String queryAssociation(ASSOCF flags, ASSOCSTR what, const std::wstring& extension) {
    wchar_t buffer[1024] = {};
    DWORD units = 1024;
    if (AssocQueryStringW(flags, what, extension.c_str(), nullptr, buffer, &units) != S_OK) return String();
    return makeWCharString(buffer, static_cast<int>(wcsnlen(buffer, 1024)));
}

std::wstring lowerCase(const String& text) { return wideOf(text.foldCase()); }

struct Group {
    int perceivedType;
    const char* key;
    const char* text;
};

// In the order they are reported.
const Group kGroups[] = {
    {PERCEIVED_TYPE_IMAGE, "rilo.CFileTypesManager.ImageFiles", "Image Files"},
    {PERCEIVED_TYPE_AUDIO, "rilo.CFileTypesManager.AudioFiles", "Audio Files"},
    {PERCEIVED_TYPE_VIDEO, "rilo.CFileTypesManager.VideoFiles", "Video Files"},
    {PERCEIVED_TYPE_TEXT, "rilo.CFileTypesManager.TextFiles", "Text Files"},
    {PERCEIVED_TYPE_COMPRESSED, "rilo.CFileTypesManager.CompressedFiles", "Compressed Files"},
    {PERCEIVED_TYPE_SYSTEM, "rilo.CFileTypesManager.SystemFiles", "System Files"},
};

} // namespace

CFileTypesManager::CFileTypesManager(PerceivedTypeFunction perceivedType, FileInfoFunction fileInfo)
    : m_perceivedType(perceivedType), m_fileInfo(fileInfo), m_lock(createMutex()), m_loaded(false) {}

CFileTypesManager::~CFileTypesManager() {}

bool CFileTypesManager::enumerateFileTypes(IFileTypeEnumCallback* callback, uint32_t userValue) {
    CMutexLock lock(m_lock);
    if (!m_loaded) return loadFileTypes(callback, userValue);
    // Once loaded the list never changes, so a callback may enumerate again.
    for (const P<IFileType>& type : m_list) {
        if (callback && !callback->onFileType(type.get(), userValue)) return false;
    }
    return true;
}

bool CFileTypesManager::loadFileTypes(IFileTypeEnumCallback* callback, uint32_t userValue) {
    // A list of this enumeration's own: a callback may enumerate again while it loads,
    // and the list whose load ends first is the one kept.
    TypeList list;
    PerceivedTypeIndex index;
    PerceivedTypeFunction perceivedType = m_perceivedType;
    if (!perceivedType) {
        // Only when shlwapi is there already; it is never loaded for this.
        HMODULE shlwapi = GetModuleHandleW(L"shlwapi.dll");
        if (shlwapi) {
            perceivedType =
                reinterpret_cast<PerceivedTypeFunction>(
                reinterpret_cast<void*>(GetProcAddress(shlwapi, "AssocGetPerceivedType")));
        }
    }
    for (DWORD position = 0;; ++position) {
        wchar_t name[512];
        DWORD units = 512;
        if (RegEnumKeyExW(HKEY_CLASSES_ROOT, position, name, &units, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        if (units <= 1) continue;
        if (name[0] != L'.') break;
        SHFILEINFOW info;
        shellFileInfo(m_fileInfo, name, FILE_ATTRIBUTE_NORMAL, info);
        P<CFileType> type = adopt(new CFileType(info));
        type->addExtension(makeWCharString(name, static_cast<int>(units)));
        PERCEIVED perceived = PERCEIVED_TYPE_UNSPECIFIED;
        PERCEIVEDFLAG flag = 0;
        if (perceivedType && perceivedType(name, &perceived, &flag, nullptr) == S_OK) {
            type->setPerceivedType(perceived);
            index[perceived].push_back(list.size());
        }
        list.push_back(P<IFileType>(type));
        if (callback && !callback->onFileType(type.get(), userValue)) return false;
    }
    for (const Group& g : kGroups) {
        if (!reportGroup(g.perceivedType, list, index, callback, userValue)) return false;
    }
    if (!m_loaded) {
        m_list.swap(list);
        m_perceivedTypeIndex.swap(index);
        m_loaded = true;
    }
    return true;
}

bool CFileTypesManager::reportGroup(int perceivedType, TypeList& list, const PerceivedTypeIndex& index,
                                    IFileTypeEnumCallback* callback, uint32_t userValue) {
    const Group* group = nullptr;
    for (const Group& g : kGroups) {
        if (g.perceivedType == perceivedType) group = &g;
    }
    P<CFileType> type = adopt(new CFileType());
    type->setDescription(localize(String(group->key), String(group->text)));
    type->setPerceivedType(perceivedType);
    type->setGroup(true);
    bool hasExtension = false;
    auto positions = index.find(perceivedType);
    if (positions != index.end()) {
        for (size_t position : positions->second) {
            CFileType* member = dynamic_cast<CFileType*>(list[position].get());
            if (!member) throw CCastError(list[position].get(), typeid(CFileType));
            // The first member with a positive index gives the icon, else the last one.
            if (type->getSystemIconIndex() <= 0) type->setSystemIconIndex(member->getSystemIconIndex());
            P<IEnum> extensions = member->getExtensions();
            while (extensions->hasMore()) {
                type->addExtension(String(interfaceCast<IString>(extensions->next().get())));
                hasExtension = true;
            }
        }
    }
    if (!hasExtension) return true;
    list.push_back(P<IFileType>(type));
    return callback ? callback->onFileType(type.get(), userValue) : true;
}

P<IFileType> CFileTypesManager::cached(const std::wstring& key) const {
    auto found = m_cache.find(key);
    return found == m_cache.end() ? P<IFileType>() : found->second;
}

P<IFileType> CFileTypesManager::getFileType(const String& extension) {
    // No extension names no type (a file URI without one gives a null extension).
    if (extension.isNull() || extension.isEmpty()) return P<IFileType>();
    CMutexLock lock(m_lock);
    const std::wstring key = lowerCase(extension);
    if (P<IFileType> type = cached(key)) return type;

    const std::wstring ext = wideOf(extension);
    const String description = queryAssociation(ASSOCF_INIT_DEFAULTTOSTAR, ASSOCSTR_FRIENDLYDOCNAME, ext);
    if (description.isNull()) return P<IFileType>();
    P<IURI> executable;
    const String executablePath = queryAssociation(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, ext);
    if (!executablePath.isNull()) {
        try {
            executable = getPathes()->fromWindowsPath(executablePath);
        } catch (const CException&) {
            executable = nullptr;
        }
    }
    String applicationName = queryAssociation(ASSOCF_NONE, ASSOCSTR_FRIENDLYAPPNAME, ext);
    if (applicationName.isNull()) applicationName = String::empty();

    String location;
    if (key == L".exe") {
        location = getIconFactory()->getStockIconURI(2)->getPath();
    } else {
        location = queryAssociation(ASSOCF_INIT_DEFAULTTOSTAR | ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_DEFAULTICON, ext);
        if (!location.isNull()) {
            location = location.replace("\"", "").replace("'", "");
        } else {
            SHFILEINFOW info;
            const std::wstring pattern = key[0] == L'*' ? key : L"*" + key;
            if (shellFileInfo(m_fileInfo, pattern, FILE_ATTRIBUTE_NORMAL, info) && info.iIcon > 0) {
                P<CFileType> type = adopt(new CFileType(info));
                type->addExtension(extension);
                type->setApplicationName(applicationName);
                type->setExecutable(executable.get());
                m_cache[key] = P<IFileType>(type);
                return P<IFileType>(type);
            }
            location = getIconFactory()->getStockIconURI(1)->getPath();
        }
    }
    if (description.isEmpty() || location.isNull() || location.isEmpty()) return P<IFileType>();

    P<CFileType> type = adopt(new CFileType());
    type->addExtension(extension);
    type->setDescription(description);
    type->setApplicationName(applicationName);
    type->setExecutable(executable.get());
    CURI icon(String::lit("winresicon"), getPathes()->fromWindowsPath(location)->getPath(), String(), String(),
              String(), String(), String());
    type->setIconURI(&icon);
    m_cache[key] = P<IFileType>(type);
    return P<IFileType>(type);
}

P<IFileType> CFileTypesManager::getFileTypeOfFile(const IURI* uri) {
    if (!uri) return P<IFileType>();
    CMutexLock lock(m_lock);
    const String extension = uri->getExtension();
    const String lowerExtension = extension.isNull() ? String::empty() : extension.foldCase();
    const std::wstring lower = wideOf(lowerExtension);
    // Lower case: the type made here is shared by every spelling of the extension.
    if (!uri->isFolder() && lower != L".exe" && lower != L".lnk") return getFileType(lowerExtension);

    // Folders, programs and shortcuts have types of their own.
    const String path = windowsPathOrNull(uri);
    if (path.isNull()) return P<IFileType>(); // no Windows path, no shell type
    const std::wstring key = lowerCase(path);
    if (P<IFileType> type = cached(key)) return type;
    SHFILEINFOW info;
    const DWORD attributes = uri->isFolder() ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    if (!shellFileInfo(m_fileInfo, wideOf(path), attributes, info)) return P<IFileType>();
    P<CFileType> type = adopt(new CFileType(info));
    type->addExtension(lowerExtension);
    if (!key.empty()) m_cache[key] = P<IFileType>(type);
    return P<IFileType>(type);
}

} // namespace win32
} // namespace rilo
