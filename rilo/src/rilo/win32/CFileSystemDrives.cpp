// The volume side of the Windows file system: volume ids, volume objects, free space
// and the device broadcasts of drives that come and go.
#include "rilo/win32/CFileSystem.h"

#include <dbt.h>

#include <typeinfo>
#include <vector>

#include "rilo/CCastError.h"
#include "rilo/CConstArray.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidVolumeIDError.h"
#include "rilo/CMutexLock.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/IFileSystemVolumeListener.h"
#include "rilo/IPathes.h"
#include "rilo/ISystem.h"
#include "rilo/interfaceCast.h"
#include "rilo/win32/CFileSystemVolume.h"
#include "rilo/win32/IWin32FileSystemVolume.h"
#include "../guardedCall.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

// The parts of a device broadcast that are read, and the sizes that must have arrived.
const DWORD headerTypeEnd = 8;
const DWORD volumeMaskEnd = 16;
const int driveLetters = 26;

/// The root of a path that Windows names no mount point for: the server and share of a
/// network path, else the drive.
String derivedRootOf(const String& native) {
    String root;
    if (native->startsWith("\\\\", 0)) {
        IString::Position first = native->find(static_cast<uint32_t>('\\'), 2);
        IString::Position second =
            first == IString::npos ? IString::npos : native->find(static_cast<uint32_t>('\\'), first.charIndex + 1);
        root = second == IString::npos ? native : native.substring(0, second.charIndex);
    } else {
        if (native.length() < 2 || native->charAt(1) != ':') throw CURITypeNotSupportedError(nullptr);
        root = native.substring(0, 2);
    }
    if (!root->endsWith("\\") && !root->endsWith("/")) root += "\\";
    return root;
}

/// False for no root, and for a network root without its server and share.
bool isRoot(const std::wstring& root) {
    if (root.empty()) return false;
    if (root.compare(0, 2, L"\\\\") != 0) return true;
    size_t share = root.find(L'\\', 2);
    return share != std::wstring::npos && share > 2 && share + 1 < root.size();
}

} // namespace

bool CFileSystem::isVolumeID(const String& id) { return CFileSystemVolume::isID(id); }

P<IFileSystemVolume> CFileSystem::getVolumeOf(const IURI* uri) {
    String native = getSystem()->toNativePath(toFileURI(uri).get(), false);
    // Windows answers long paths with prefixed roots (all of a network's as "\\?\UNC\"):
    // without the prefix one volume has one id.
    std::wstring root = withoutLongPathPrefix(wideOf(m_volumeManager.getVolumeOfPath(native)));
    if (!isRoot(root)) root = wideOf(derivedRootOf(stringOf(withoutLongPathPrefix(wideOf(native)))));
    return adopt<IFileSystemVolume>(new CFileSystemVolume(stringOf(root)));
}

P<IFileSystemVolume> CFileSystem::getVolume(const String& id) {
    if (!isVolumeID(id)) throw CInvalidVolumeIDError(id);
    return adopt<IFileSystemVolume>(new CFileSystemVolume(id));
}

P<IConstEnum> CFileSystem::getVolumeIDs(const String& scheme) {
    P<CConstArray> ids = adopt(new CConstArray());
    if (scheme.isNull() || scheme->equals("file", 0, -1)) {
        P<IConstEnum> list =
            m_volumeManager.supportsVolumeNames() ? m_volumeManager.getVolumes() : m_volumeManager.getLogicalDrives();
        while (list && list->hasMore()) {
            PC<IBase> entry = list->next();
            ids->add((CFileSystemVolume::ID_PREFIX + String(dynamic_cast<const IString*>(entry.get()))).get());
        }
    }
    return ids->getConstEnum();
}

void CFileSystem::addVolumeListener(IFileSystemVolumeListener* listener) { addVolumeListenerEntry(listener, false); }

void CFileSystem::addVolumeListener(const P<IFileSystemVolumeListener>& listener) {
    addVolumeListenerEntry(listener.get(), true);
}

void CFileSystem::addVolumeListenerEntry(IFileSystemVolumeListener* listener, bool counted) {
    if (!listener) throw CInvalidArgError(String::lit("listener"), String::lit("CFileSystem::addVolumeListener"));
    CMutexLock lock(m_lock);
    // The window first: when it cannot be made, nothing has changed.
    checkVolumeWindow();
    m_volumeListeners.add(listener, counted);
}

void CFileSystem::checkVolumeWindow() {
    CMutexLock lock(m_lock);
    // The window dies with the thread that made it; the caller's thread makes a new one.
    if (m_messageWindow && IsWindow(m_messageWindow->getWindow())) return;
    P<CMessageWindow> window = adopt(new CMessageWindow(nullptr));
    window->addMessageListener(this);
    if (m_messageWindow) m_messageWindow->removeMessageListener(this);
    m_messageWindow = window;
}

void CFileSystem::removeVolumeListener(IFileSystemVolumeListener* listener) {
    CMutexLock lock(m_lock);
    m_volumeListeners.remove(listener);
}

int64_t CFileSystem::getFreeSpace(const IURI* uri) {
    P<IFileSystemVolume> volume = getVolumeOf(uri);
    IWin32FileSystemVolume* windowsVolume = interfaceCast<IWin32FileSystemVolume>(volume.get(), true);
    if (!windowsVolume) throw CCastError(volume.get(), typeid(IWin32FileSystemVolume));
    return static_cast<int64_t>(windowsVolume->getFreeSpace());
}

void CFileSystem::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_DEVICECHANGE || (wParam != DBT_DEVICEARRIVAL && wParam != DBT_DEVICEREMOVECOMPLETE)) return;
    {
        CMutexLock lock(m_lock);
        if (m_volumeListeners.getCount() == 0) return;
    }
    // The broadcast is outside input: read only what its size says arrived.
    const DEV_BROADCAST_HDR* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    if (!header || header->dbch_size < headerTypeEnd || header->dbch_devicetype != DBT_DEVTYP_VOLUME) return;
    if (header->dbch_size < volumeMaskEnd) return;
    DWORD units = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(header)->dbcv_unitmask;
    for (int i = 0; i < driveLetters; ++i) {
        if (units & (1u << i)) {
            wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', 0};
            notifyVolumeListeners(String(root), wParam == DBT_DEVICEARRIVAL);
        }
    }
}

bool CFileSystem::notifyVolumeListeners(const String& rootPath, bool arrived) {
    if (rootPath.isEmpty()) return false;
    P<IURI> root = getPathes()->fromWindowsPath(rootPath);
    if (!root) return false;
    // Listeners may add and remove listeners while they are told.
    std::vector<P<IFileSystemVolumeListener>> listeners;
    {
        CMutexLock lock(m_lock);
        listeners = m_volumeListeners.liveSnapshotFromLast();
    }
    for (const P<IFileSystemVolumeListener>& listener : listeners) {
        guardedCall(String::lit("rilo.CFileSystem"), [&] {
            if (arrived) {
                listener->onVolumeAdded(this, root.get());
            } else {
                listener->onVolumeRemoved(this, root.get());
            }
        });
    }
    return true;
}

} // namespace win32
} // namespace rilo
