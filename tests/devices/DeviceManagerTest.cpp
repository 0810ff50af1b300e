/*
 * Tests device lookup, registry property texts, parent links and the location of a volume. The
 * first tests run on the real setup functions, once as they are and once through a table with an
 * entry missing. The others replace seven entries with functions that answer from global maps, so
 * a test shapes the device tree by changing those maps before it calls the manager. The manager
 * calls these functions through its table, and the set handle they receive is ignored. Because the
 * maps are shared, they are reset before each fixture test and between the location cases.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rilo/CMemoryBlock.h"
#include "rilo/win32/CDeviceManager.h"
#include "rilo/win32/CFileSystemVolume.h"
#include "rilo/win32/CVolumeManager.h"
#include "../support/textOf.h"

using namespace rilo;
using namespace rilo::win32;

namespace {

const GUID monitorClass = {0xE6F07B5F, 0xEE97, 0x4A90, {0xB0, 0x76, 0x33, 0xF5, 0x7B, 0xF4, 0xEA, 0xA7}};

// Setup functions check cbSize before they use a record, so it has to be filled in. The rest is
// zero, which lets a test see whether DevInst was written.
SP_DEVINFO_DATA record() {
    SP_DEVINFO_DATA r;
    std::memset(&r, 0, sizeof(r));
    r.cbSize = sizeof(r);
    return r;
}

String cVolumeName() { return CVolumeManager().getVolumeName(String("C:\\")); }

TEST(DeviceManagerUnderWine, MonitorAndVolumeClasses) {
    CDeviceManager::EntryPoints real = CDeviceManager::lookUpEntryPoints();
    // The enumeration function is looked up here by hand, so that the test finds a device without
    // help from the manager it checks.
    typedef BOOL(WINAPI * EnumDeviceInfoFn)(HDEVINFO, DWORD, PSP_DEVINFO_DATA);
    EnumDeviceInfoFn enumDeviceInfo = reinterpret_cast<EnumDeviceInfoFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"setupapi.dll"), "SetupDiEnumDeviceInfo")));
    ASSERT_NE(nullptr, enumDeviceInfo);
    // DIGCF_DEVICEINTERFACE makes the GUID count as an interface class, and DIGCF_PRESENT leaves
    // out devices that are not there.
    HDEVINFO set = real.getClassDevs(&monitorClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    ASSERT_NE(INVALID_HANDLE_VALUE, set);
    SP_DEVINFO_DATA first = record();
    ASSERT_TRUE(enumDeviceInfo(set, 0, &first));
    DWORD hardwareIdSize = 0;
    // A size query: with no buffer the call fails but still stores the needed byte count, so its
    // result is not looked at.
    real.getDeviceRegistryProperty(set, &first, SPDRP_HARDWAREID, nullptr, nullptr, 0, &hardwareIdSize);
    real.destroyDeviceInfoList(set);

    CDeviceManager monitors(monitorClass);
    SP_DEVINFO_DATA monitor = record();
    // The set that found the device is already destroyed. DevInst names the device node itself, so
    // the second set can open the same device from it.
    ASSERT_TRUE(monitors.openDeviceInfo(monitor, first.DevInst));
    EXPECT_EQ(first.DevInst, monitor.DevInst);
    EXPECT_EQ(L"Monitor", show(monitors.getRegistryPropertyString(monitor, SPDRP_CLASS)));
    // The hardware id exists, as the raw read below shows, but its type is REG_MULTI_SZ and the
    // text reader answers null for that.
    EXPECT_EQ(L"<null>", show(monitors.getRegistryPropertyString(monitor, SPDRP_HARDWAREID)));
    EXPECT_EQ(L"<null>", show(monitors.getRegistryPropertyString(monitor, SPDRP_LOCATION_INFORMATION)));
    P<IMemoryBlock> block = adopt<IMemoryBlock>(new CMemoryBlock());
    // A marker value, so that the type seen below must have been written by the call.
    DWORD type = 99;
    EXPECT_TRUE(monitors.getRegistryProperty(block.get(), type, monitor, SPDRP_HARDWAREID));
    EXPECT_EQ(static_cast<DWORD>(REG_MULTI_SZ), type);
    EXPECT_GT(hardwareIdSize, 0u);
    EXPECT_EQ(static_cast<int>(hardwareIdSize), block->getSize());
    // Wine links no device to a parent.
    SP_DEVINFO_DATA parent = record();
    EXPECT_FALSE(monitors.openParentDeviceInfo(parent, monitor));

    // Nor does it list volume interfaces.
    CDeviceManager volumes(volumeInterfaceClass);
    SP_DEVINFO_DATA device = record();
    EXPECT_FALSE(volumes.findVolumeDevice(device, cVolumeName()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_ITEMS), GetLastError());
    // The search is for volumes whatever class the set was opened on.
    EXPECT_FALSE(monitors.findVolumeDevice(device, cVolumeName()));
}

// Counts of the set calls of the tables below.
int setsOpened = 0;
int setsDestroyed = 0;

// Counts and then forwards to the real function, so that the manager works with a genuine set
// while the test can see how many were opened.
HDEVINFO WINAPI countedGetClassDevs(const GUID* guid, PCWSTR enumerator, HWND window, DWORD flags) {
    ++setsOpened;
    return CDeviceManager::lookUpEntryPoints().getClassDevs(guid, enumerator, window, flags);
}

BOOL WINAPI countedDestroy(HDEVINFO set) {
    ++setsDestroyed;
    return CDeviceManager::lookUpEntryPoints().destroyDeviceInfoList(set);
}

// One missing entry is enough to turn the manager off: lookups fail, the property text is null and
// no device set is opened. With the entry put back, the same table opens one set and destroys it.
TEST(DeviceManagerWithoutAnEntryPoint, AnswersNothing) {
    CDeviceManager::EntryPoints table = CDeviceManager::lookUpEntryPoints();
    table.getClassDevs = &countedGetClassDevs;
    table.destroyDeviceInfoList = &countedDestroy;
    table.getSibling = nullptr;  // no cfgmgr32
    setsOpened = setsDestroyed = 0;
    {
        CDeviceManager devices(monitorClass, table);
        SP_DEVINFO_DATA out = record();
        SP_DEVINFO_DATA child = record();
        EXPECT_FALSE(devices.findVolumeDevice(out, cVolumeName()));
        EXPECT_FALSE(devices.openDeviceInfo(out, 0));
        EXPECT_FALSE(devices.openParentDeviceInfo(out, child));
        P<IMemoryBlock> block = adopt<IMemoryBlock>(new CMemoryBlock());
        DWORD type = 99;
        EXPECT_FALSE(devices.getRegistryProperty(block.get(), type, child, SPDRP_CLASS));
        EXPECT_TRUE(devices.getRegistryPropertyString(child, SPDRP_CLASS).isNull());
    }
    // Checked after the inner block so that the destructor has run too: without an opened set
    // there must be nothing to destroy.
    EXPECT_EQ(0, setsOpened);
    EXPECT_EQ(0, setsDestroyed);

    // The whole table opens and destroys one set.
    table.getSibling = CDeviceManager::lookUpEntryPoints().getSibling;
    { CDeviceManager devices(monitorClass, table); }
    EXPECT_EQ(1, setsOpened);
    EXPECT_EQ(1, setsDestroyed);
}

// A fixed device tree: volume 1 below disk 2 below port 3. Interfaces: 0 gives no
// detail size, 1 a path no volume has, 2 the path "C:" of volume 1.
struct Property {
    DWORD type;
    std::vector<BYTE> bytes;
};
// Keyed by device and property code, so the same property can differ between disk and port.
std::map<std::pair<DEVINST, DWORD>, Property> properties;
// Maps a child to its parent. A device without an entry has no parent, which is how the tests cut
// the chain.
std::map<DEVINST, DEVINST> parents;
const std::map<DEVINST, std::wstring> deviceIds = {{1, L"STORAGE\\VOLUME\\1"}, {2, L"DISK\\2"}, {3, L"PORT\\3"}};
const wchar_t* const interfacePaths[] = {L"", L"\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\", L"C:"};
const DWORD interfaceCount = 3;
// Device of each interface by index. Only the last, 1, is part of the tree; finding 9 or 8 in a
// result would show that a wrong interface was taken.
const DEVINST interfaceDevices[] = {9, 8, 1};
// Records the order in which interfaces were asked for, so a test can see where the search
// stopped.
std::vector<DWORD> enumeratedIndexes;

// Stores the text as raw UTF-16 bytes, as the registry does. "Rear" takes 10 bytes with its
// terminator and 8 without.
Property text(const wchar_t* t, bool terminated = true) {
    const BYTE* b = reinterpret_cast<const BYTE*>(t);
    return Property{REG_SZ, std::vector<BYTE>(b, b + 2 * (wcslen(t) + (terminated ? 1 : 0)))};
}

// Rebuilds the standard chain 1 to 2 to 3, with a disk class on 2 and a location on 3. Properties
// that an earlier case added are dropped.
void resetTree() {
    properties.clear();
    properties[{2, SPDRP_CLASS}] = text(L"DiskDrive");
    properties[{3, SPDRP_LOCATION_INFORMATION}] = text(L"Port_#0002.Hub_#0003");
    parents = {{1, 2}, {2, 3}};
    enumeratedIndexes.clear();
}

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

BOOL WINAPI treeEnumInterfaces(HDEVINFO, PSP_DEVINFO_DATA, const GUID* guid, DWORD index,
                               PSP_DEVICE_INTERFACE_DATA data) {
    enumeratedIndexes.push_back(index);
    // 28 is the size of the structure in a 32-bit build. A wrong cbSize or another interface class
    // fails as an invalid parameter, which differs from the normal end of the list.
    if (std::memcmp(guid, &volumeInterfaceClass, sizeof(GUID)) != 0 || data->cbSize != 28)
        return fail(ERROR_INVALID_PARAMETER);
    if (index >= interfaceCount) return fail(ERROR_NO_MORE_ITEMS);
    // Carries the index over to treeInterfaceDetail, which gets this structure back and has no
    // other way to know which interface is meant.
    data->Reserved = index;
    return TRUE;
}

BOOL WINAPI treeInterfaceDetail(HDEVINFO, PSP_DEVICE_INTERFACE_DATA data, PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail,
                                DWORD size, PDWORD required, PSP_DEVINFO_DATA device) {
    DWORD index = static_cast<DWORD>(data->Reserved);
    if (index == 0) return fail(ERROR_INVALID_PARAMETER);
    const wchar_t* path = interfacePaths[index];
    // Four bytes for cbSize plus the path with its terminator: "C:" needs 4 + 2 * 3 = 10. The size
    // is stored before the missing buffer is refused, which makes the usual two-step query work.
    DWORD needed = static_cast<DWORD>(4 + 2 * (wcslen(path) + 1));
    if (required) *required = needed;
    if (!detail) return fail(ERROR_INSUFFICIENT_BUFFER);
    // 6 is the 32-bit size of the detail structure, cbSize plus one character; it does not grow
    // with the path. The real length is passed in size.
    if (detail->cbSize != 6 || size < needed || (device && device->cbSize != 28)) return fail(ERROR_INVALID_USER_BUFFER);
    std::memcpy(detail->DevicePath, path, 2 * (wcslen(path) + 1));
    if (device) device->DevInst = interfaceDevices[index];
    return TRUE;
}

BOOL WINAPI treeOpenDeviceInfo(HDEVINFO, PCWSTR id, HWND, DWORD, PSP_DEVINFO_DATA out) {
    if (out->cbSize != 28) return fail(ERROR_INVALID_USER_BUFFER);
    for (const auto& d : deviceIds) {
        if (d.second == id) {
            out->DevInst = d.first;
            return TRUE;
        }
    }
    return fail(ERROR_NO_SUCH_DEVINST);
}

BOOL WINAPI treeRegistryProperty(HDEVINFO, PSP_DEVINFO_DATA device, DWORD property, PDWORD type, PBYTE buffer,
                                 DWORD size, PDWORD needed) {
    if (device->cbSize != 28) return fail(ERROR_INVALID_USER_BUFFER);
    auto found = properties.find({device->DevInst, property});
    if (found == properties.end()) return fail(ERROR_INVALID_DATA);
    const Property& p = found->second;
    if (type) *type = p.type;
    if (needed) *needed = static_cast<DWORD>(p.bytes.size());
    // Type and size are stored before this test, so a call without a buffer still learns both. An
    // empty property passes with size 0, and the next line then keeps memcpy away from a null
    // buffer.
    if (size < p.bytes.size()) return fail(ERROR_INSUFFICIENT_BUFFER);
    if (!p.bytes.empty()) std::memcpy(buffer, p.bytes.data(), p.bytes.size());
    return TRUE;
}

CONFIGRET WINAPI treeParent(PDEVINST parent, DEVINST child, ULONG) {
    auto found = parents.find(child);
    if (found == parents.end()) return CR_NO_SUCH_DEVNODE;
    *parent = found->second;
    return CR_SUCCESS;
}

CONFIGRET WINAPI treeIdSize(PULONG length, DEVINST instance, ULONG) {
    auto found = deviceIds.find(instance);
    // The length excludes the terminator, while treeId demands room for it. A caller must add one:
    // "DISK\2" reports 6 and needs a buffer of 7.
    if (found == deviceIds.end()) return CR_NO_SUCH_DEVNODE;
    *length = static_cast<ULONG>(found->second.size());
    return CR_SUCCESS;
}

CONFIGRET WINAPI treeId(DEVINST instance, PWSTR buffer, ULONG length, ULONG) {
    auto found = deviceIds.find(instance);
    if (found == deviceIds.end()) return CR_NO_SUCH_DEVNODE;
    if (length < found->second.size() + 1) return CR_BUFFER_SMALL;
    std::memcpy(buffer, found->second.c_str(), 2 * (found->second.size() + 1));
    return CR_SUCCESS;
}

// Starts from the real table, so the entries not replaced, among them those that open and destroy
// the set, still work.
CDeviceManager::EntryPoints treeTable() {
    CDeviceManager::EntryPoints t = CDeviceManager::lookUpEntryPoints();
    t.enumDeviceInterfaces = &treeEnumInterfaces;
    t.getDeviceInterfaceDetail = &treeInterfaceDetail;
    t.openDeviceInfo = &treeOpenDeviceInfo;
    t.getDeviceRegistryProperty = &treeRegistryProperty;
    t.getParent = &treeParent;
    t.getDeviceIDSize = &treeIdSize;
    t.getDeviceID = &treeId;
    return t;
}

class FixedDeviceTree : public ::testing::Test {
protected:
    // Runs after the devices member is built. That order is harmless because the tree functions
    // read the maps when they are called.
    void SetUp() override { resetTree(); }
    CDeviceManager devices{volumeInterfaceClass, treeTable()};
};

TEST_F(FixedDeviceTree, FindsTheVolumeDevice) {
    ASSERT_FALSE(cVolumeName().isEmpty());
    SP_DEVINFO_DATA out = record();
    ASSERT_TRUE(devices.findVolumeDevice(out, cVolumeName()));
    EXPECT_EQ(1u, out.DevInst);
    EXPECT_EQ(28u, out.cbSize);
    // Interface 0 without a detail size and interface 1 with a foreign path must be passed over,
    // not end the search; it stops at the match, 2.
    EXPECT_EQ((std::vector<DWORD>{0, 1, 2}), enumeratedIndexes);

    enumeratedIndexes.clear();
    out = record();
    EXPECT_FALSE(devices.findVolumeDevice(out, String("\\\\?\\Volume{11111111-1111-1111-1111-111111111111}\\")));
    // Index 3 is the call that answers ERROR_NO_MORE_ITEMS. The record stays zero although other
    // devices were looked at on the way.
    EXPECT_EQ((std::vector<DWORD>{0, 1, 2, 3}), enumeratedIndexes);
    EXPECT_EQ(0u, out.DevInst);
    // Exact comparison: another case is another name.
    EXPECT_FALSE(devices.findVolumeDevice(out, String(cVolumeName()->toLower())));
}

TEST_F(FixedDeviceTree, ClimbsToParents) {
    SP_DEVINFO_DATA volume = record();
    volume.DevInst = 1;
    SP_DEVINFO_DATA disk = record();
    ASSERT_TRUE(devices.openParentDeviceInfo(disk, volume));
    EXPECT_EQ(2u, disk.DevInst);
    SP_DEVINFO_DATA port = record();
    ASSERT_TRUE(devices.openParentDeviceInfo(port, disk));
    EXPECT_EQ(3u, port.DevInst);
    SP_DEVINFO_DATA none = record();
    // Device 3 has no entry among the parents, so the climb ends there. The next check uses 7, an
    // instance without a device id.
    EXPECT_FALSE(devices.openParentDeviceInfo(none, port));
    EXPECT_FALSE(devices.openDeviceInfo(none, 7));
}

// Only REG_SZ gives a text. A missing terminator is tolerated, a NUL inside ends the text ("A",
// NUL, "B" reads as "A"), and an empty value gives an empty text, not null.
TEST_F(FixedDeviceTree, PropertyTexts) {
    SP_DEVINFO_DATA port = record();
    port.DevInst = 3;
    struct Case {
        const char* what;
        Property stored;
        const wchar_t* expected;
    } cases[] = {
        {"terminated", text(L"Front USB"), L"Front USB"},
        {"without a terminator", text(L"Rear", false), L"Rear"},
        {"empty, without a terminator", Property{REG_SZ, {}}, L""},
        {"NUL inside", Property{REG_SZ, {'A', 0, 0, 0, 'B', 0, 0, 0}}, L"A"},
        {"REG_DWORD", Property{REG_DWORD, {1, 0, 0, 0}}, L"<null>"},
        {"REG_MULTI_SZ", Property{REG_MULTI_SZ, {'A', 0, 0, 0, 0, 0}}, L"<null>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        properties[{3, SPDRP_FRIENDLYNAME}] = c.stored;
        EXPECT_EQ(c.expected, show(devices.getRegistryPropertyString(port, SPDRP_FRIENDLYNAME)));
    }
    EXPECT_EQ(L"<null>", show(devices.getRegistryPropertyString(port, SPDRP_MFG)));
}

// The location is reached in steps: volume name to device 1, its parent 2, whose class must be
// DiskDrive in upper or lower case, then parent 3, whose location text counts from four characters
// on. A step that fails gives an empty text, not null.
TEST_F(FixedDeviceTree, LocationOfTheVolume) {
    struct Case {
        const char* what;
        Property diskClass;
        const wchar_t* location;  // null: none stored
        bool diskHasParent;
        const wchar_t* expected;
    } cases[] = {
        {"disk drive", text(L"DiskDrive"), L"Port_#0002.Hub_#0003", true, L"Port_#0002.Hub_#0003"},
        {"class in another case", text(L"diskdrive"), L"Port_#0002.Hub_#0003", true, L"Port_#0002.Hub_#0003"},
        {"four characters", text(L"DiskDrive"), L"abcd", true, L"abcd"},
        {"three characters", text(L"DiskDrive"), L"abc", true, L""},
        {"no location", text(L"DiskDrive"), nullptr, true, L""},
        {"not a disk drive", text(L"CDROM"), L"Port_#0002.Hub_#0003", true, L""},
        {"class not a text", Property{REG_MULTI_SZ, text(L"DiskDrive").bytes}, L"Port_#0002.Hub_#0003", true, L""},
        {"disk without a parent", text(L"DiskDrive"), L"Port_#0002.Hub_#0003", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetTree();
        properties[{2, SPDRP_CLASS}] = c.diskClass;
        // Removed first, so that a case with a null location really has none; the reset above has
        // just stored the standard one.
        properties.erase({3, SPDRP_LOCATION_INFORMATION});
        if (c.location) properties[{3, SPDRP_LOCATION_INFORMATION}] = text(c.location);
        if (!c.diskHasParent) parents.erase(2);
        EXPECT_EQ(c.expected, show(CFileSystemVolume::locationOf(devices, cVolumeName())));
    }
    // The last case cut the disk from its parent, so the tree is restored before the checks with
    // an unknown volume and a volume without a parent.
    resetTree();
    EXPECT_EQ(L"", show(CFileSystemVolume::locationOf(devices, String("\\\\?\\Volume{none}\\"))));
    // A volume device without a parent.
    parents.erase(1);
    EXPECT_EQ(L"", show(CFileSystemVolume::locationOf(devices, cVolumeName())));
}

} // namespace
