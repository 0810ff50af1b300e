#include "rilo/win32/CDeviceManager.h"

#include <cstring>
#include <type_traits>
#include <vector>

#include "rilo/CMemoryBlock.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/CVolumeManager.h"

namespace rilo {
namespace win32 {

const GUID volumeInterfaceClass = {0x53F5630D, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}};

namespace {

// The 32-bit sizes Windows checks.
const DWORD deviceRecordSize = 28;
const DWORD interfaceRecordSize = 28;
const DWORD interfaceDetailSize = 6;

SP_DEVINFO_DATA emptyDeviceRecord() {
    SP_DEVINFO_DATA record;
    std::memset(&record, 0, sizeof(record));
    record.cbSize = deviceRecordSize;
    return record;
}

template <class F>
void lookUp(F& field, HMODULE library, const char* name) {
    field = library ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

} // namespace

CDeviceManager::EntryPoints CDeviceManager::lookUpEntryPoints() {
    // Kept loaded for the life of the process.
    static HMODULE setupapi = LoadLibraryA("setupapi.dll");
    static HMODULE cfgmgr32 = LoadLibraryA("cfgmgr32.dll");
    EntryPoints e;
    lookUp(e.getClassDevs, setupapi, "SetupDiGetClassDevsW");
    lookUp(e.destroyDeviceInfoList, setupapi, "SetupDiDestroyDeviceInfoList");
    lookUp(e.enumDeviceInterfaces, setupapi, "SetupDiEnumDeviceInterfaces");
    lookUp(e.getDeviceInterfaceDetail, setupapi, "SetupDiGetDeviceInterfaceDetailW");
    lookUp(e.openDeviceInfo, setupapi, "SetupDiOpenDeviceInfoW");
    lookUp(e.getDeviceRegistryProperty, setupapi, "SetupDiGetDeviceRegistryPropertyW");
    lookUp(e.getParent, cfgmgr32, "CM_Get_Parent");
    lookUp(e.getDeviceIDSize, cfgmgr32, "CM_Get_Device_ID_Size");
    lookUp(e.getDeviceID, cfgmgr32, "CM_Get_Device_IDW");
    lookUp(e.getChild, cfgmgr32, "CM_Get_Child");
    lookUp(e.getSibling, cfgmgr32, "CM_Get_Sibling");
    return e;
}

CDeviceManager::CDeviceManager(const GUID& interfaceClass) : CDeviceManager(interfaceClass, lookUpEntryPoints()) {}

CDeviceManager::CDeviceManager(const GUID& interfaceClass, const EntryPoints& entryPoints)
    : m_entryPoints(entryPoints), m_set(INVALID_HANDLE_VALUE) {
    if (complete())
        m_set = m_entryPoints.getClassDevs(&interfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
}

CDeviceManager::~CDeviceManager() {
    if (m_set != INVALID_HANDLE_VALUE) m_entryPoints.destroyDeviceInfoList(m_set);
}

bool CDeviceManager::complete() const {
    const EntryPoints& e = m_entryPoints;
    return e.getClassDevs && e.destroyDeviceInfoList && e.enumDeviceInterfaces && e.getDeviceInterfaceDetail &&
           e.openDeviceInfo && e.getDeviceRegistryProperty && e.getParent && e.getDeviceIDSize && e.getDeviceID &&
           e.getChild && e.getSibling;
}

bool CDeviceManager::findVolumeDevice(SP_DEVINFO_DATA& out, const String& volumeName) {
    if (m_set == INVALID_HANDLE_VALUE) return false;
    CVolumeManager volumes;
    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA interfaceRecord;
        std::memset(&interfaceRecord, 0, sizeof(interfaceRecord));
        interfaceRecord.cbSize = interfaceRecordSize;
        if (!m_entryPoints.enumDeviceInterfaces(m_set, nullptr, &volumeInterfaceClass, index, &interfaceRecord))
            return false;

        DWORD needed = 0;
        if (m_entryPoints.getDeviceInterfaceDetail(m_set, &interfaceRecord, nullptr, 0, &needed, nullptr) ||
            GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed < interfaceDetailSize)
            continue;
        // Room for one NUL beyond what was asked, so the path always ends.
        std::vector<char> detailBytes(static_cast<size_t>(needed) + sizeof(wchar_t), 0);
        PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail = reinterpret_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_W>(detailBytes.data());
        detail->cbSize = interfaceDetailSize;
        SP_DEVINFO_DATA device = emptyDeviceRecord();
        if (!m_entryPoints.getDeviceInterfaceDetail(m_set, &interfaceRecord, detail, needed, nullptr, &device)) continue;
        if (detail->DevicePath[0] == L'\0') continue;

        String name = volumes.getVolumeName(makeWCharString(detail->DevicePath, -1));
        if (!name.isNull() && name->equals(volumeName.get(), 0, -1)) {
            out = device;
            return true;
        }
    }
}

bool CDeviceManager::openDeviceInfo(SP_DEVINFO_DATA& out, DEVINST instance) {
    if (m_set == INVALID_HANDLE_VALUE) return false;
    ULONG length = 0;
    if (m_entryPoints.getDeviceIDSize(&length, instance, 0) != CR_SUCCESS) return false;
    std::vector<wchar_t> id(static_cast<size_t>(length) + 1, L'\0');
    if (m_entryPoints.getDeviceID(instance, id.data(), length + 1, 0) != CR_SUCCESS) return false;
    out = emptyDeviceRecord();
    return m_entryPoints.openDeviceInfo(m_set, id.data(), nullptr, 0, &out) != FALSE;
}

bool CDeviceManager::openParentDeviceInfo(SP_DEVINFO_DATA& out, const SP_DEVINFO_DATA& child) {
    if (m_set == INVALID_HANDLE_VALUE) return false;
    DEVINST parent = 0;
    if (m_entryPoints.getParent(&parent, child.DevInst, 0) != CR_SUCCESS) return false;
    return openDeviceInfo(out, parent);
}

bool CDeviceManager::getRegistryProperty(IMemoryBlock* block, DWORD& type, const SP_DEVINFO_DATA& device,
                                         DWORD property) {
    type = 0;
    if (m_set == INVALID_HANDLE_VALUE || !block) return false;
    SP_DEVINFO_DATA record = device;
    DWORD needed = 0;
    if (!m_entryPoints.getDeviceRegistryProperty(m_set, &record, property, &type, nullptr, 0, &needed) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;
    block->setSize(static_cast<int>(needed));
    return m_entryPoints.getDeviceRegistryProperty(m_set, &record, property, &type, block->getData(), needed,
                                                   &needed) != FALSE;
}

String CDeviceManager::getRegistryPropertyString(const SP_DEVINFO_DATA& device, DWORD property) {
    P<IMemoryBlock> block = adopt<IMemoryBlock>(new CMemoryBlock());
    DWORD type = 0;
    if (!getRegistryProperty(block.get(), type, device, property) || type != REG_SZ) return String();
    // A value stored without its NUL ends with the block.
    const wchar_t* text = reinterpret_cast<const wchar_t*>(block->getData());
    int units = block->getSize() / static_cast<int>(sizeof(wchar_t));
    int length = 0;
    while (length < units && text[length] != L'\0') ++length;
    return length == 0 ? String::empty() : makeWCharString(text, length);
}

} // namespace win32
} // namespace rilo
