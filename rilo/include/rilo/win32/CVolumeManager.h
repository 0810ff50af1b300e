#ifndef RILO_WIN32_CVOLUMEMANAGER_H
#define RILO_WIN32_CVOLUMEMANAGER_H

#include <windows.h>

#include <cstdint>
#include <functional>

#include "rilo/CObject.h"
#include "rilo/IConstEnum.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {
namespace win32 {

/// The path ending in exactly the one backslash it had or gets ("/" at the end becomes "\").
String withTrailingBackslash(const String& path);

/// Every volume and drive query of the library. Held by value by its owners; the
/// optional kernel32 entry points are looked up once, in the constructor, and a missing
/// one switches its operation to the fallback or to a null answer.
class CVolumeManager : public CObject {
public:
    /// An entry point of kernel32 by name, null when missing.
    typedef std::function<FARPROC(const char* name)> Resolver;
    /// The default resolver: kernel32, loaded once and never freed.
    static FARPROC kernel32EntryPoint(const char* name);

    CVolumeManager();
    explicit CVolumeManager(const Resolver& resolver);
    ~CVolumeManager() override;

    /// String root paths (C:\ and so on).
    P<IConstEnum> getLogicalDrives();
    /// String volume names; null without the volume search.
    P<IConstEnum> getVolumes();
    bool supportsVolumeNames() const;
    /// The volume name of a mount point; null when Windows fails (its last error is kept).
    String getVolumeName(const String& path);
    /// String mount-point paths of a volume; null without the entry point.
    P<IConstEnum> getMountPoints(const String& volumeName);
    /// The mount point that holds the path, or null.
    String getVolumeOfPath(const String& path);
    /// The volume label.
    String getVolumeInformation(const String& path);
    /// Either output may be null.
    void getFreeSpace(const String& path, uint64_t* availableToCaller, uint64_t* totalFree);

    /// The drive arguments below are read as: blanks trimmed, one leading "/" dropped,
    /// the first character being the letter.
    UINT getDriveType(const String& drive);
    bool isCDROM(const String& drive);
    bool isRemote(const String& drive);
    bool isRemovable(const String& drive);
    /// Fills the buffer with the drive's STORAGE_DEVICE_DESCRIPTOR; answers the bytes
    /// Windows returned. The letter must be upper case.
    DWORD getStorageProperties(const String& drive, void* buffer, DWORD size);
    /// "" when the device reports none.
    String getSerialNumber(const String& drive);

    /// Hexadecimal digits of byte-swapped 16-bit words as their characters; any other
    /// text comes back unchanged. Blanks are trimmed either way.
    static String decodeSerialNumber(const String& text);
    /// Readers of a descriptor of which only the returned bytes count.
    static bool reportsRemovable(const void* descriptor, DWORD bytesReturned);
    static String serialNumberOf(const void* descriptor, DWORD bytesReturned);

private:
    typedef BOOL(WINAPI* GetDiskFreeSpaceExWFn)(LPCWSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    typedef BOOL(WINAPI* GetVolumeNameForVolumeMountPointWFn)(LPCWSTR, LPWSTR, DWORD);
    typedef BOOL(WINAPI* GetVolumePathNameWFn)(LPCWSTR, LPWSTR, DWORD);
    typedef HANDLE(WINAPI* FindFirstVolumeWFn)(LPWSTR, DWORD);
    typedef BOOL(WINAPI* FindNextVolumeWFn)(HANDLE, LPWSTR, DWORD);
    typedef BOOL(WINAPI* FindVolumeCloseFn)(HANDLE);
    typedef BOOL(WINAPI* GetVolumePathNamesForVolumeNameWFn)(LPCWSTR, LPWCH, DWORD, PDWORD);

    void resolve(const Resolver& resolver);

    GetDiskFreeSpaceExWFn m_getDiskFreeSpaceEx;
    GetVolumeNameForVolumeMountPointWFn m_getVolumeNameForVolumeMountPoint;
    GetVolumePathNameWFn m_getVolumePathName;
    FindFirstVolumeWFn m_findFirstVolume;
    FindNextVolumeWFn m_findNextVolume;
    FindVolumeCloseFn m_findVolumeClose;
    GetVolumePathNamesForVolumeNameWFn m_getVolumePathNamesForVolumeName;
};

} // namespace win32
} // namespace rilo

#endif
