#include "rilo/win32/CShellFolder.h"

#include <shlwapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CException.h"
#include "rilo/numberText.h"
#include "rilo/win32/iconURIs.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

const wchar_t LONG_UNC_PREFIX[] = L"\\\\?\\UNC\\";
const int ICON_LOCATION_UNITS = 2000;

[[noreturn]] void throwItemInformationError() {
    throw CError(String::lit("Error obtaining shell folder item information."));
}

const ITEMID_CHILD* childOf(const CItemIDList& child) {
    return reinterpret_cast<const ITEMID_CHILD*>(child.shellList());
}

// SHGetFileInfoW's icon of the list: the system image list first, a handle of its own
// only when the list gives no index.
P<IURI> fileInfoIconURI(const ITEMIDLIST* list, bool open) {
    const UINT openFlag = open ? SHGFI_OPENICON : 0;
    const UINT attempts[] = {
        SHGFI_LINKOVERLAY | SHGFI_SYSICONINDEX | SHGFI_ADDOVERLAYS | SHGFI_PIDL | SHGFI_SMALLICON,
        SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON,
        SHGFI_LINKOVERLAY | SHGFI_ICON | SHGFI_ADDOVERLAYS | SHGFI_PIDL | SHGFI_SMALLICON,
    };
    for (UINT flags : attempts) {
        SHFILEINFOW info;
        std::memset(&info, 0, sizeof info);
        if (!SHGetFileInfoW(reinterpret_cast<LPCWSTR>(list), 0, &info, sizeof info, flags | openFlag)) continue;
        if (info.hIcon) return makeIconHandleURI(info.hIcon);
        if (info.iIcon != -1) return makeSystemIconURI(info.iIcon);
        return P<IURI>();
    }
    return P<IURI>();
}

} // namespace

CShellFolder::CShellFolder(const CItemIDList& list) : m_list(list) {
    TComPtr<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.out())) || !desktop) throw CError(String::lit("Error binding to shell folder."));
    if (list.isDesktop()) {
        *m_folder.out() = desktop.get();
        desktop->AddRef();
        return;
    }
    HRESULT hr = desktop->BindToObject(reinterpret_cast<PCUIDLIST_RELATIVE>(list.shellList()), nullptr,
                                       IID_IShellFolder, reinterpret_cast<void**>(m_folder.out()));
    if (FAILED(hr) || !m_folder) throw CError(String::lit("Error binding to shell folder."));
}

CShellFolder::~CShellFolder() {}

IEnumIDList* CShellFolder::enumObjects(HWND window, SHCONTF flags) {
    IEnumIDList* enumerator = nullptr;
    if (FAILED(m_folder->EnumObjects(window, flags, &enumerator)))
        throw CError(String::lit("Error enumerating shell folder contents."));
    return enumerator;
}

SFGAOF CShellFolder::getAttributesOf(const CItemIDList& child, SFGAOF mask) {
    const ITEMID_CHILD* item = childOf(child);
    SFGAOF value = mask;
    if (FAILED(m_folder->GetAttributesOf(1, &item, &value))) throwItemInformationError();
    return value;
}

String CShellFolder::getDisplayNameOf(const CItemIDList& child, SHGDNF flags) {
    STRRET name;
    std::memset(&name, 0, sizeof name);
    if (FAILED(m_folder->GetDisplayNameOf(childOf(child), flags, &name))) throwItemInformationError();
    wchar_t* text = nullptr;
    if (FAILED(StrRetToStrW(&name, childOf(child), &text)) || !text) throwItemInformationError();
    String result = makeWCharString(text);
    CoTaskMemFree(text);
    return result;
}

String CShellFolder::getTypeName(const CItemIDList& child) {
    try {
        CItemIDList list = absoluteListOf(child);
        SHFILEINFOW info;
        std::memset(&info, 0, sizeof info);
        if (!SHGetFileInfoW(reinterpret_cast<LPCWSTR>(list.shellList()), 0, &info, sizeof info,
                            SHGFI_TYPENAME | SHGFI_PIDL))
            return String();
        return makeWCharString(info.szTypeName);
    } catch (const CException&) {
        return String();
    }
}

bool CShellFolder::getIconLocation(const CItemIDList& child, bool open, String& location, int& index) {
    location = String();
    index = -1;
    const ITEMID_CHILD* item = childOf(child);
    TComPtr<IExtractIconW> extractor;
    if (FAILED(m_folder->GetUIObjectOf(nullptr, 1, &item, IID_IExtractIconW, nullptr,
                                       reinterpret_cast<void**>(extractor.out()))) ||
        !extractor)
        return false;
    std::vector<wchar_t> buffer(ICON_LOCATION_UNITS + 1, 0);
    int found = -1;
    UINT flags = 0;
    if (extractor->GetIconLocation(open ? GIL_OPENICON : 0, buffer.data(), ICON_LOCATION_UNITS, &found, &flags) != S_OK)
        return false;
    location = makeWCharString(buffer.data());
    index = found;
    return true;
}

P<IURI> CShellFolder::getIconURI(const CItemIDList& child, bool open) {
    P<IURI> icon;
    try {
        icon = fileInfoIconURI(absoluteListOf(child).shellList(), open);
    } catch (const CException&) {
    }
    if (icon) return icon;

    TComPtr<IShellIcon> shellIcon;
    if (SUCCEEDED(m_folder->QueryInterface(IID_IShellIcon, reinterpret_cast<void**>(shellIcon.out()))) && shellIcon) {
        int index = -1;
        if (shellIcon->GetIconOf(childOf(child), open ? GIL_OPENICON : 0, &index) == S_OK && index != -1)
            return makeSystemIconURI(index);
    }

    String location;
    int index = -1;
    if (getIconLocation(child, open, location, index)) return makeIconFileURI(location, index);
    return P<IURI>();
}

P<CItemIDList> CShellFolder::parseDisplayName(HWND window, const String& name) {
    std::wstring text = wideOf(name);
    ITEMIDLIST* list = nullptr;
    HRESULT hr = m_folder->ParseDisplayName(window, nullptr, &text[0], nullptr, &list, nullptr);
    if (FAILED(hr) && hasLongPathPrefix(text)) {
        std::wstring retry = wideOf(withoutLongPathPrefix(name));
        list = nullptr;
        hr = m_folder->ParseDisplayName(window, nullptr, &retry[0], nullptr, &list, nullptr);
    }
    if (FAILED(hr) || !list)
        throw CError(String::lit("Error obtaining ITEMIDLIST from path or name:") + name + " result:" +
                     intToString(static_cast<int>(hr)));
    return P<CItemIDList>(new CItemIDList(list, false), adoptRef);
}

P<IURI> CShellFolder::getIconURIOf(const CItemIDList& list, bool open) { return fileInfoIconURI(list.shellList(), open); }

String CShellFolder::withoutLongPathPrefix(const String& name) {
    std::wstring text = wideOf(name);
    if (text.compare(0, 8, LONG_UNC_PREFIX) == 0) return stringOf(L"\\\\" + text.substr(8));
    if (hasLongPathPrefix(text)) return stringOf(text.substr(4));
    return name;
}

CItemIDList CShellFolder::absoluteListOf(const CItemIDList& child) const {
    CItemIDList list(m_list);
    list.append(child);
    return list;
}

} // namespace win32
} // namespace rilo
