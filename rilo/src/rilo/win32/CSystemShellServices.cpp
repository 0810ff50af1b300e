// The system object's layer over the shell's item ID lists. None of these takes the
// system object's lock; the shell services expect COM to be initialised on the calling
// thread and answer null or false on failure.
#include "rilo/win32/CSystem.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>

#include "rilo/IURI.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/SystemShellServices.h"
#include "rilo/win32/TComPtr.h"
#include "rilo/win32/WinHelpers.h"
#include "wideText.h"
#include "windowsPathOrNull.h"

namespace rilo {
namespace win32 {

namespace {

/// The recycle bin's class identifier {645FF040-5081-101B-9F08-00AA002F954E}.
const CLSID recycleBinClassId = {0x645FF040, 0x5081, 0x101B, {0x9F, 0x08, 0x00, 0xAA, 0x00, 0x2F, 0x95, 0x4E}};

/// The size of SHGetPathFromIDListW's buffer, in UTF-16 units.
const int shellPathUnits = 521;

ShellItemDataFunction shellItemData = &SHGetDataFromIDListW;

/// Takes over the reference that a call handed out (the holder releases it).
template <class T>
void adoptInto(TComPtr<T>& holder, void* object) {
    *holder.out() = static_cast<T*>(object);
}

/// What a COM call handed out: the object on success; on failure null, releasing
/// anything it stored all the same.
void* succeeded(HRESULT result, void* object) {
    if (SUCCEEDED(result) && object) return object;
    if (object) static_cast<IUnknown*>(object)->Release();
    return nullptr;
}

void* allocateShellMemory(size_t size) {
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)) || !allocator) return nullptr;
    void* memory = allocator->Alloc(size);
    allocator->Release();
    return memory;
}

void freeShellMemory(void* pointer) {
    if (!pointer) return;
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)) || !allocator) return;
    allocator->Free(pointer);
    allocator->Release();
}

/// Shell memory freed at the end of the scope.
class ShellMemory {
public:
    explicit ShellMemory(const void* pointer) : m_pointer(const_cast<void*>(pointer)) {}
    ~ShellMemory() { freeShellMemory(m_pointer); }
    ShellMemory(const ShellMemory&) = delete;
    ShellMemory& operator=(const ShellMemory&) = delete;

private:
    void* m_pointer;
};

/// Task memory (what SHParseDisplayName hands out) freed at the end of the scope.
class TaskMemory {
public:
    TaskMemory() : m_pointer(nullptr) {}
    ~TaskMemory() { CoTaskMemFree(m_pointer); }
    TaskMemory(const TaskMemory&) = delete;
    TaskMemory& operator=(const TaskMemory&) = delete;

    PIDLIST_ABSOLUTE* slot() { return &m_pointer; }
    PIDLIST_ABSOLUTE get() const { return m_pointer; }

private:
    PIDLIST_ABSOLUTE m_pointer;
};

const BYTE* bytesOf(LPCITEMIDLIST list) { return reinterpret_cast<const BYTE*>(list); }

/// An item's byte count (it includes the count itself); items need not be aligned.
USHORT itemSize(const BYTE* item) {
    USHORT size;
    std::memcpy(&size, item, sizeof size);
    return size;
}

/// The bytes of all items before the terminator; lastStart receives where the last
/// item begins (0 for the empty list).
size_t itemBytes(LPCITEMIDLIST list, size_t* lastStart = nullptr) {
    const BYTE* bytes = bytesOf(list);
    size_t total = 0, last = 0;
    for (USHORT size; (size = itemSize(bytes + total)) != 0; total += size) last = total;
    if (lastStart) *lastStart = last;
    return total;
}

/// A new shell-allocated list of the given item bytes and a terminator; null when the
/// allocation fails.
LPITEMIDLIST makeList(const BYTE* items, size_t size) {
    BYTE* list = static_cast<BYTE*>(allocateShellMemory(size + sizeof(USHORT)));
    if (!list) return nullptr;
    std::memcpy(list, items, size);
    std::memset(list + size, 0, sizeof(USHORT));
    return reinterpret_cast<LPITEMIDLIST>(list);
}

} // namespace

ShellItemDataFunction setShellItemDataFunction(ShellItemDataFunction function) {
    ShellItemDataFunction previous = shellItemData;
    shellItemData = function ? function : &SHGetDataFromIDListW;
    return previous;
}

void CSystem::shellOpen(const IURI* uri) {
    if (!uri) return;
    const std::wstring target = wideOf(toNativePath(uri, true));
    // No URI or an empty one names nothing to open: the shell is not asked.
    if (target.empty()) return;
    ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void* CSystem::shellAlloc(size_t size) { return allocateShellMemory(size); }

void CSystem::shellFree(void* pointer) { freeShellMemory(pointer); }

LPITEMIDLIST CSystem::copyIDList(LPCITEMIDLIST list) {
    if (!list) return nullptr;
    return makeList(bytesOf(list), itemBytes(list));
}

LPITEMIDLIST CSystem::splitIDList(LPCITEMIDLIST list, LPITEMIDLIST* lastItem) {
    if (lastItem) *lastItem = nullptr;
    if (!list) return nullptr;
    size_t lastStart = 0;
    size_t total = itemBytes(list, &lastStart);
    LPITEMIDLIST parent = makeList(bytesOf(list), lastStart);
    if (!parent || !lastItem) return parent;
    *lastItem = makeList(bytesOf(list) + lastStart, total - lastStart);
    if (*lastItem) return parent;
    freeShellMemory(parent);
    return nullptr;
}

IShellFolder* CSystem::getDesktopShellFolder() {
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop))) return nullptr;
    return desktop;
}

void* CSystem::bindToObject(LPCITEMIDLIST list, REFIID iid) {
    if (!list) return nullptr;
    TComPtr<IShellFolder> desktop;
    adoptInto(desktop, getDesktopShellFolder());
    if (!desktop) return nullptr;
    void* object = nullptr;
    // The empty list is the desktop itself.
    HRESULT result = itemSize(bytesOf(list)) == 0 ? desktop->QueryInterface(iid, &object)
                                                  : desktop->BindToObject(list, nullptr, iid, &object);
    return succeeded(result, object);
}

void* CSystem::bindToParent(LPCITEMIDLIST list, REFIID iid, LPCITEMIDLIST* childItem) {
    if (childItem) *childItem = nullptr;
    LPITEMIDLIST last = nullptr;
    LPITEMIDLIST parent = splitIDList(list, childItem ? &last : nullptr);
    if (!parent) return nullptr;
    void* object = bindToObject(parent, iid);
    freeShellMemory(parent);
    if (!object) {
        freeShellMemory(last);
        return nullptr;
    }
    if (childItem) *childItem = last;
    return object;
}

void* CSystem::getUIObjectOf(LPCITEMIDLIST list, REFIID iid, HWND owner) {
    LPCITEMIDLIST child = nullptr;
    TComPtr<IShellFolder> parent;
    adoptInto(parent, bindToParent(list, IID_IShellFolder, &child));
    ShellMemory childMemory(child);
    if (!parent) return nullptr;
    void* object = nullptr;
    HRESULT result = parent->GetUIObjectOf(owner, 1, &child, iid, nullptr, &object);
    return succeeded(result, object);
}

LPITEMIDLIST CSystem::resolveLink(LPCITEMIDLIST list, bool copyWhenNotALink) {
    LPITEMIDLIST target = nullptr;
    TComPtr<IShellLinkW> link;
    adoptInto(link, getUIObjectOf(list, IID_IShellLinkW, nullptr));
    if (link && FAILED(link->GetIDList(&target))) {
        freeShellMemory(target);
        target = nullptr;
    }
    if (!target && copyWhenNotALink) target = copyIDList(list);
    return target;
}

String CSystem::idListToPath(LPCITEMIDLIST list, bool followLinks) {
    LPITEMIDLIST resolved = followLinks ? resolveLink(list, true) : nullptr;
    ShellMemory resolvedMemory(resolved);
    if (followLinks) list = resolved;
    if (!list) return String();

    TComPtr<IShellFolder> folder;
    adoptInto(folder, bindToObject(list, IID_IShellFolder));
    bool isFolder = folder.get() != nullptr;
    folder.reset();
    wchar_t buffer[shellPathUnits] = {};
    if (!SHGetPathFromIDListW(list, buffer) || buffer[0] == 0) return String();
    // Shell-namespace names such as "::{...}" are no file-system paths.
    if (buffer[0] == L':' && buffer[1] == L':') return String();
    String path(buffer);
    if (isFolder && !path->endsWith(L"\\") && !path->endsWith(L"/")) path += L"\\";
    return path;
}

P<IURI> CSystem::idListToURI(LPCITEMIDLIST list, bool followLinks) {
    String path = idListToPath(list, followLinks);
    if (path.isNull()) return P<IURI>();
    return fromNativePath(path);
}

bool CSystem::isRecycleBin(const IURI* uri) {
    if (!uri) return false;
    const String path = windowsPathOrNull(uri); // null: no native path (a NUL in the URI's path)
    if (path.isNull()) return false;
    TaskMemory list;
    if (FAILED(SHParseDisplayName(wideOf(path).c_str(), nullptr, list.slot(), 0, nullptr)) || !list.get()) return false;
    TComPtr<IShellFolder> parent;
    LPCITEMIDLIST child = nullptr;
    HRESULT bound = SHBindToParent(list.get(), IID_IShellFolder, reinterpret_cast<void**>(parent.out()), &child);
    if (FAILED(bound) || !parent) return false;
    SHDESCRIPTIONID description = {};
    if (FAILED(shellItemData(parent.get(), child, SHGDFIL_DESCRIPTIONID, &description, sizeof description))) {
        return false;
    }
    return std::memcmp(&description.clsid, &recycleBinClassId, sizeof recycleBinClassId) == 0;
}

} // namespace win32
} // namespace rilo
