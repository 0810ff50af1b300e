#include "rilo/win32/CVolumeManager.h"

#include <winioctl.h>

#include <cstring>
#include <type_traits>
#include <vector>

#include "rilo/CConstArray.h"
#include "rilo/CError.h"
#include "rilo/IStringLocalizer.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/TOwnedHandle.h"
#include "rilo/win32/WinHelpers.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

const DWORD logicalDrivesUnits = 2000;
const DWORD volumeNameUnits = 260;
const DWORD labelUnits = 1000;
const DWORD storageBufferBytes = 10000;

// Offsets in a STORAGE_DEVICE_DESCRIPTOR.
const DWORD removableMediaOffset = 10;
const DWORD serialNumberOffsetOffset = 24;
const DWORD busTypeOffset = 28;

[[noreturn]] void failWithLastError() { throwWin32Error(GetLastError(), String(), nullptr); }

String fromWide(const wchar_t* text) { return makeWCharString(text, -1); }

/// Each entry of a list of NUL-terminated texts ending in an empty one.
P<IConstEnum> enumOfList(const wchar_t* list) {
    P<CConstArray> array = adopt(new CConstArray());
    for (const wchar_t* p = list; *p; p += wcslen(p) + 1) array->add(fromWide(p).get());
    return array->getConstEnum();
}

P<IConstEnum> emptyEnum() { return adopt(new CConstArray())->getConstEnum(); }

/// The drive text of a drive argument: blanks trimmed, one leading "/" dropped.
String driveText(const String& drive) {
    if (drive.isNull()) return String::empty();
    String t(drive->trim(static_cast<uint32_t>(' ')));
    if (t->startsWith("/", 0)) t = t.substring(1);
    return t;
}

template <class T>
T fieldAt(const void* descriptor, DWORD bytesReturned, DWORD offset) {
    T value = T();
    if (bytesReturned >= offset + sizeof(T)) std::memcpy(&value, static_cast<const char*>(descriptor) + offset, sizeof(T));
    return value;
}

/// A hexadecimal digit's value, or -1.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The printable character of two hexadecimal digits, or -1.
int printablePair(const char* pair) {
    int high = hexValue(pair[0]);
    int low = hexValue(pair[1]);
    if (high < 0 || low < 0) return -1;
    int value = high * 16 + low;
    return value >= 32 && value <= 126 ? value : -1;
}

String trimBlanks(const String& text) { return String(text->trim(static_cast<uint32_t>(' '))); }

[[noreturn]] void failStorageQuery(const String& letter, const String& message) {
    String text = localize(String::lit("rilo.CVolumeManager.GetStoragePropertiesFailed"),
                           String::lit(L"Error while retrieving storage properties for drive '%DRIVE%' (%MSG%)."));
    text = text.replace(String::lit("%DRIVE%"), letter);
    text = text.replace(String::lit("%MSG%"), message);
    throw CError(text, String());
}

} // namespace

String withTrailingBackslash(const String& path) {
    if (path->endsWith("/")) return path.substring(0, path.length() - 1) + "\\";
    if (!path->endsWith("\\")) return path + "\\";
    return path;
}

FARPROC CVolumeManager::kernel32EntryPoint(const char* name) {
    // Loaded for the life of the process: the entry points are kept.
    static HMODULE kernel = LoadLibraryA("kernel32.dll");
    return kernel ? GetProcAddress(kernel, name) : nullptr;
}

CVolumeManager::CVolumeManager() { resolve(&kernel32EntryPoint); }

CVolumeManager::CVolumeManager(const Resolver& resolver) { resolve(resolver); }

CVolumeManager::~CVolumeManager() {}

void CVolumeManager::resolve(const Resolver& resolver) {
    auto look = [&](auto& field, const char* name) {
        field = reinterpret_cast<typename std::remove_reference<decltype(field)>::type>(
            reinterpret_cast<void*>(resolver(name)));
    };
    look(m_getDiskFreeSpaceEx, "GetDiskFreeSpaceExW");
    look(m_getVolumeNameForVolumeMountPoint, "GetVolumeNameForVolumeMountPointW");
    look(m_getVolumePathName, "GetVolumePathNameW");
    look(m_findFirstVolume, "FindFirstVolumeW");
    look(m_findNextVolume, "FindNextVolumeW");
    look(m_findVolumeClose, "FindVolumeClose");
    look(m_getVolumePathNamesForVolumeName, "GetVolumePathNamesForVolumeNameW");
}

P<IConstEnum> CVolumeManager::getLogicalDrives() {
    std::vector<wchar_t> buffer(logicalDrivesUnits + 1, L'\0');
    if (GetLogicalDriveStringsW(logicalDrivesUnits, buffer.data()) == 0) failWithLastError();
    return enumOfList(buffer.data());
}

P<IConstEnum> CVolumeManager::getVolumes() {
    if (!m_findFirstVolume || !m_findNextVolume || !m_findVolumeClose) return P<IConstEnum>();
    std::vector<wchar_t> buffer(volumeNameUnits + 1, L'\0');
    HANDLE search = m_findFirstVolume(buffer.data(), volumeNameUnits);
    if (search == INVALID_HANDLE_VALUE) return emptyEnum();
    struct SearchCloser {
        FindVolumeCloseFn close;
        HANDLE search;
        ~SearchCloser() { close(search); }
    } closer = {m_findVolumeClose, search};
    P<CConstArray> names = adopt(new CConstArray());
    do {
        names->add(fromWide(buffer.data()).get());
    } while (m_findNextVolume(search, buffer.data(), volumeNameUnits));
    return names->getConstEnum();
}

bool CVolumeManager::supportsVolumeNames() const { return m_getVolumeNameForVolumeMountPoint != nullptr; }

String CVolumeManager::getVolumeName(const String& path) {
    String result;
    if (!m_getVolumeNameForVolumeMountPoint) return result;
    std::wstring mountPoint = wideOf(withTrailingBackslash(path));
    DWORD n = static_cast<DWORD>(mountPoint.size());
    std::vector<wchar_t> buffer(n + 103, L'\0');
    BOOL found = m_getVolumeNameForVolumeMountPoint(mountPoint.c_str(), buffer.data(), n + 101);
    DWORD error = GetLastError();
    if (found) result = fromWide(buffer.data());
    // Callers read the reason of a failure.
    SetLastError(error);
    return result;
}

P<IConstEnum> CVolumeManager::getMountPoints(const String& volumeName) {
    if (!m_getVolumePathNamesForVolumeName) return P<IConstEnum>();
    std::wstring name = wideOf(volumeName);
    DWORD length = 0;
    if (m_getVolumePathNamesForVolumeName(name.c_str(), nullptr, 0, &length)) return emptyEnum();
    if (GetLastError() != ERROR_MORE_DATA) failWithLastError();
    length += 1000;
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    if (!m_getVolumePathNamesForVolumeName(name.c_str(), buffer.data(), length, &length)) failWithLastError();
    return enumOfList(buffer.data());
}

String CVolumeManager::getVolumeOfPath(const String& path) {
    String result;
    if (!m_getVolumePathName) return result;
    std::wstring text = wideOf(path);
    DWORD n = 2 * static_cast<DWORD>(text.size());
    if (n < MAX_PATH) n = MAX_PATH;
    n += 2;
    std::vector<wchar_t> buffer(static_cast<size_t>(n) + 1, L'\0');
    if (m_getVolumePathName(text.c_str(), buffer.data(), n)) result = fromWide(buffer.data());
    return result;
}

String CVolumeManager::getVolumeInformation(const String& path) {
    std::wstring root = wideOf(path);
    std::vector<wchar_t> label(labelUnits + 1, L'\0');
    if (!GetVolumeInformationW(root.c_str(), label.data(), labelUnits, nullptr, nullptr, nullptr, nullptr, 0))
        failWithLastError();
    return fromWide(label.data());
}

void CVolumeManager::getFreeSpace(const String& path, uint64_t* availableToCaller, uint64_t* totalFree) {
    std::wstring root = wideOf(withTrailingBackslash(path));
    uint64_t available;
    uint64_t free;
    if (m_getDiskFreeSpaceEx) {
        ULARGE_INTEGER callerBytes;
        ULARGE_INTEGER freeBytes;
        if (!m_getDiskFreeSpaceEx(root.c_str(), &callerBytes, nullptr, &freeBytes)) failWithLastError();
        available = callerBytes.QuadPart;
        free = freeBytes.QuadPart;
    } else {
        DWORD sectorsPerCluster;
        DWORD bytesPerSector;
        DWORD freeClusters;
        DWORD clusters;
        if (!GetDiskFreeSpaceW(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
            failWithLastError();
        // This call knows no per-user quota.
        available = free = static_cast<uint64_t>(sectorsPerCluster) * bytesPerSector * freeClusters;
    }
    if (availableToCaller) *availableToCaller = available;
    if (totalFree) *totalFree = free;
}

UINT CVolumeManager::getDriveType(const String& drive) {
    String letter = driveText(drive);
    // An empty text would ask about the current directory's drive.
    if (letter.isEmpty()) return DRIVE_UNKNOWN;
    std::wstring root = wideOf(letter.substring(0, 1) + ":\\");
    return GetDriveTypeW(root.c_str());
}

bool CVolumeManager::isCDROM(const String& drive) { return getDriveType(drive) == DRIVE_CDROM; }

bool CVolumeManager::isRemote(const String& drive) { return getDriveType(drive) == DRIVE_REMOTE; }

bool CVolumeManager::isRemovable(const String& drive) {
    std::vector<char> descriptor(storageBufferBytes, 0);
    DWORD bytes = getStorageProperties(drive, descriptor.data(), storageBufferBytes);
    return reportsRemovable(descriptor.data(), bytes) || getDriveType(drive) == DRIVE_REMOVABLE;
}

DWORD CVolumeManager::getStorageProperties(const String& drive, void* buffer, DWORD size) {
    String text = driveText(drive);
    String letter = text.isEmpty() ? String::empty() : text.substring(0, 1);
    uint32_t c = letter.isEmpty() ? 0 : letter->charAt(0);
    if (c < 'A' || c > 'Z') failStorageQuery(letter, String::lit("Invalid drive letter"));

    std::wstring device = wideOf(String::lit("\\\\.\\") + letter + ":");
    HANDLE handle = CreateFileW(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) failStorageQuery(letter, getSystemErrorText(GetLastError()));
    OwnedFile closer(handle);

    std::memset(buffer, 0, size);
    STORAGE_PROPERTY_QUERY query;
    std::memset(&query, 0, sizeof(query));
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    DWORD returned = 0;
    if (!DeviceIoControl(handle, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof(query), buffer, size, &returned, nullptr))
        failStorageQuery(letter, getSystemErrorText(GetLastError()));
    return returned;
}

String CVolumeManager::getSerialNumber(const String& drive) {
    std::vector<char> descriptor(storageBufferBytes, 0);
    DWORD bytes = getStorageProperties(drive, descriptor.data(), storageBufferBytes);
    return serialNumberOf(descriptor.data(), bytes);
}

bool CVolumeManager::reportsRemovable(const void* descriptor, DWORD bytesReturned) {
    if (fieldAt<BYTE>(descriptor, bytesReturned, removableMediaOffset) != 0) return true;
    switch (fieldAt<DWORD>(descriptor, bytesReturned, busTypeOffset)) {
    case 4:   // IEEE 1394
    case 6:   // Fibre Channel
    case 7:   // USB
    case 12:  // SD
    case 13:  // MMC
        return true;
    default:
        return false;
    }
}

String CVolumeManager::serialNumberOf(const void* descriptor, DWORD bytesReturned) {
    DWORD offset = fieldAt<DWORD>(descriptor, bytesReturned, serialNumberOffsetOffset);
    // Only an offset inside what Windows returned points at the text.
    if (offset == 0 || offset >= bytesReturned) return String::empty();
    const char* start = static_cast<const char*>(descriptor) + offset;
    const void* nul = std::memchr(start, 0, bytesReturned - offset);
    int size = static_cast<int>(nul ? static_cast<const char*>(nul) - start : bytesReturned - offset);
    String text = trimBlanks(makeCPString(start, size));

    int controls = 0;
    while (controls < text.length() && text->charAt(controls) < 0x20) ++controls;
    if (controls == text.length()) return String::empty();
    if (controls > 0) text = text.substring(controls);
    return decodeSerialNumber(text);
}

String CVolumeManager::decodeSerialNumber(const String& text) {
    String bytes = toCPString(text);
    const char* data = static_cast<const char*>(bytes->getData());
    int size = bytes->getSize();
    // A group cut short would be read past the text's end.
    if (size % 4 != 0) return trimBlanks(text);
    std::vector<char> decoded;
    for (int i = 0; i < size; i += 4) {
        int first = printablePair(data + i + 2);
        int second = first < 0 ? -1 : printablePair(data + i);
        if (second < 0) return trimBlanks(text);
        decoded.push_back(static_cast<char>(first));
        decoded.push_back(static_cast<char>(second));
    }
    if (decoded.empty()) return String::empty();
    return trimBlanks(makeCPString(decoded.data(), static_cast<int>(decoded.size())));
}

} // namespace win32
} // namespace rilo
