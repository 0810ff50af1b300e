#include "rilo/win32/CFileSystemVolume.h"

#include "rilo/CConstArray.h"
#include "rilo/CException.h"
#include "rilo/IString.h"
#include "rilo/ISystem.h"
#include "rilo/win32/CDeviceManager.h"
#include "rilo/win32/CFileSystem.h"
#include "rilo/win32/WinHelpers.h"

namespace rilo {
namespace win32 {

namespace {

/// The native path of the drive or share root above a "file" URI, or null.
String rootPathAbove(P<IURI> uri) {
    if (!uri) return String();
    while (!uri->isEmpty() && !uri->isRoot() && !uri->isInRootFolder()) {
        P<IURI> parent = uri->getParentURI();
        if (!parent) return String();
        uri = parent;
    }
    if (uri->isEmpty() || uri->isRoot()) return String();
    return getSystem()->toNativePath(uri.get(), false);
}

bool isDrivePath(const String& path) { return path.length() >= 2 && path->charAt(1) == ':'; }

/// The storage query accepts only an upper-case letter; URIs may carry either case.
String withUpperCaseLetter(const String& path) { return String(path.substring(0, 1)->toUpper()) + path.substring(1); }

bool sameText(const String& a, const String& b) { return !a.isNull() && !b.isNull() && a->equals(b.get(), 0, -1); }

} // namespace

CFileSystemVolume::CFileSystemVolume(const String& idOrPath)
    : CFileSystemVolume(idOrPath, &CVolumeManager::kernel32EntryPoint) {}

CFileSystemVolume::CFileSystemVolume(const String& idOrPath, const CVolumeManager::Resolver& resolver)
    : m_path(isID(idOrPath) ? withTrailingBackslash(idOrPath.substring(static_cast<int>(sizeof(ID_PREFIX) - 1)))
                            : idOrPath),
      m_volumeManager(resolver) {}

CFileSystemVolume::~CFileSystemVolume() {}

bool CFileSystemVolume::isID(const String& text) { return !text.isNull() && text->startsWith(ID_PREFIX, 0); }

String CFileSystemVolume::getID() {
    String name;
    if (m_volumeManager.supportsVolumeNames()) {
        name = m_volumeManager.getVolumeName(m_path);
        DWORD error = GetLastError();
        // Windows answers 2 as well as 3 for a drive that is not there.
        if (name.isNull() && (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND)) {
            ISystem* system = getSystem();
            P<IURI> uri = system->fromNativePath(m_path);
            if (!system->pathExists(uri.get())) throwWin32Error(ERROR_PATH_NOT_FOUND, String(), nullptr);
        }
    }
    if (name.isNull()) name = m_path;
    return ID_PREFIX + name;
}

String CFileSystemVolume::getName() { return m_volumeManager.getVolumeInformation(m_path); }

P<IConstEnum> CFileSystemVolume::getMountPoints() {
    P<CConstArray> result = adopt(new CConstArray());
    ISystem* system = getSystem();
    String name = m_volumeManager.getVolumeName(m_path);
    P<IConstEnum> paths = name.isNull() ? P<IConstEnum>() : m_volumeManager.getMountPoints(name);
    if (paths) {
        while (paths->hasMore()) {
            PC<IBase> entry = paths->next();
            const IString* path = dynamic_cast<const IString*>(entry.get());
            if (!path) continue;
            result->add(system->fromNativePath(withTrailingBackslash(String(path))).get());
        }
    } else {
        P<IConstEnum> drives = m_volumeManager.getLogicalDrives();
        while (drives->hasMore()) {
            PC<IBase> entry = drives->next();
            String drive(dynamic_cast<const IString*>(entry.get()));
            String driveName = name.isNull() ? String() : m_volumeManager.getVolumeName(drive);
            if (sameText(driveName, name) || sameText(drive, m_path))
                result->add(system->fromNativePath(withTrailingBackslash(drive)).get());
        }
    }
    return result->getConstEnum();
}

uint64_t CFileSystemVolume::getTotalFreeSpace() {
    uint64_t free = 0;
    m_volumeManager.getFreeSpace(m_path, nullptr, &free);
    return free;
}

String CFileSystemVolume::getLocation() {
    String name = m_volumeManager.getVolumeName(m_path);
    if (name.isEmpty()) return String::empty();
    CDeviceManager devices(volumeInterfaceClass);
    return locationOf(devices, name);
}

String CFileSystemVolume::locationOf(CDeviceManager& devices, const String& volumeName) {
    SP_DEVINFO_DATA volume;
    SP_DEVINFO_DATA disk;
    SP_DEVINFO_DATA diskParent;
    if (!devices.findVolumeDevice(volume, volumeName) || !devices.openParentDeviceInfo(disk, volume))
        return String::empty();
    String diskClass = devices.getRegistryPropertyString(disk, SPDRP_CLASS);
    if (diskClass.isNull() || !diskClass->equalsNoCase("DiskDrive", 0, -1)) return String::empty();
    if (!devices.openParentDeviceInfo(diskParent, disk)) return String::empty();
    String location = devices.getRegistryPropertyString(diskParent, SPDRP_LOCATION_INFORMATION);
    return location.length() > 3 ? location : String::empty();
}

String CFileSystemVolume::getSerialNumberOf(const IURI* uri) {
    String path = rootPathAbove(toFileURI(uri));
    return isDrivePath(path) ? m_volumeManager.getSerialNumber(withUpperCaseLetter(path)) : String();
}

uint64_t CFileSystemVolume::getFreeSpace() {
    uint64_t available = 0;
    m_volumeManager.getFreeSpace(m_path, &available, nullptr);
    return available;
}

String CFileSystemVolume::getDrivePathOf(const IURI* uri) {
    P<IURI> fileURI;
    try {
        fileURI = toFileURI(uri);
    } catch (const CException&) {
        return String();
    }
    return rootPathAbove(fileURI);
}

bool CFileSystemVolume::isRemovable(const IURI* uri) {
    String path = getDrivePathOf(uri);
    return isDrivePath(path) && m_volumeManager.isRemovable(withUpperCaseLetter(path));
}

bool CFileSystemVolume::isRemote(const IURI* uri) {
    if (uri && !uri->getHost().isEmpty()) return true;
    String path = getDrivePathOf(uri);
    return isDrivePath(path) && m_volumeManager.isRemote(path);
}

bool CFileSystemVolume::isCDROM(const IURI* uri) {
    String path = getDrivePathOf(uri);
    return isDrivePath(path) && m_volumeManager.isCDROM(path);
}

int CFileSystemVolume::getDriveType(const IURI* uri) {
    String path = getDrivePathOf(uri);
    return isDrivePath(path) ? static_cast<int>(m_volumeManager.getDriveType(path)) : 0;
}

} // namespace win32
} // namespace rilo
