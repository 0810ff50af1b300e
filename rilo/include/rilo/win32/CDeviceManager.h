#ifndef RILO_WIN32_CDEVICEMANAGER_H
#define RILO_WIN32_CDEVICEMANAGER_H

#include <windows.h>

#include <cfgmgr32.h>
#include <setupapi.h>

#include "rilo/CObject.h"
#include "rilo/IMemoryBlock.h"
#include "rilo/String.h"

namespace rilo {
namespace win32 {

/// The volume device interface class.
extern const GUID volumeInterfaceClass;

/// Walks the device tree for one query and is dropped. The device functions are looked
/// up at run time: where one is missing, every operation answers false or the null
/// string. Nothing throws.
class CDeviceManager : public CObject {
public:
    /// The eleven device functions, null where missing.
    struct EntryPoints {
        HDEVINFO(WINAPI* getClassDevs)(const GUID*, PCWSTR, HWND, DWORD);
        BOOL(WINAPI* destroyDeviceInfoList)(HDEVINFO);
        BOOL(WINAPI* enumDeviceInterfaces)(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD, PSP_DEVICE_INTERFACE_DATA);
        BOOL(WINAPI* getDeviceInterfaceDetail)(HDEVINFO, PSP_DEVICE_INTERFACE_DATA, PSP_DEVICE_INTERFACE_DETAIL_DATA_W,
                                               DWORD, PDWORD, PSP_DEVINFO_DATA);
        BOOL(WINAPI* openDeviceInfo)(HDEVINFO, PCWSTR, HWND, DWORD, PSP_DEVINFO_DATA);
        BOOL(WINAPI* getDeviceRegistryProperty)(HDEVINFO, PSP_DEVINFO_DATA, DWORD, PDWORD, PBYTE, DWORD, PDWORD);
        CONFIGRET(WINAPI* getParent)(PDEVINST, DEVINST, ULONG);
        CONFIGRET(WINAPI* getDeviceIDSize)(PULONG, DEVINST, ULONG);
        CONFIGRET(WINAPI* getDeviceID)(DEVINST, PWSTR, ULONG, ULONG);
        CONFIGRET(WINAPI* getChild)(PDEVINST, DEVINST, ULONG);
        CONFIGRET(WINAPI* getSibling)(PDEVINST, DEVINST, ULONG);
    };
    /// From "setupapi.dll" and "cfgmgr32.dll", loaded once and never freed.
    static EntryPoints lookUpEntryPoints();

    /// Opens the set of present devices of the interface class.
    explicit CDeviceManager(const GUID& interfaceClass);
    CDeviceManager(const GUID& interfaceClass, const EntryPoints& entryPoints);
    ~CDeviceManager() override;
    CDeviceManager(const CDeviceManager&) = delete;
    CDeviceManager& operator=(const CDeviceManager&) = delete;

    /// The device of the volume interface whose path Windows maps to the volume name
    /// (compared exactly), whatever class the set was opened on.
    bool findVolumeDevice(SP_DEVINFO_DATA& out, const String& volumeName);
    bool openDeviceInfo(SP_DEVINFO_DATA& out, DEVINST instance);
    bool openParentDeviceInfo(SP_DEVINFO_DATA& out, const SP_DEVINFO_DATA& child);
    /// The property's bytes into the block, its registry type into type.
    bool getRegistryProperty(IMemoryBlock* block, DWORD& type, const SP_DEVINFO_DATA& device, DWORD property);
    /// A REG_SZ property's text; null for any other type or a failed read.
    String getRegistryPropertyString(const SP_DEVINFO_DATA& device, DWORD property);

private:
    bool complete() const;

    EntryPoints m_entryPoints;
    HDEVINFO m_set;
};

} // namespace win32
} // namespace rilo

#endif
