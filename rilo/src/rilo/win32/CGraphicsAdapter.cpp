#include "rilo/win32/CGraphicsAdapter.h"

#include "rilo/win32/TComPtr.h"
#include "rilo/win32/wmiProperties.h"

namespace rilo {
namespace win32 {

namespace {

String textOr(IWbemClassObject* object, const char* name) {
    String value;
    if (FAILED(getWmiStringProperty(object, name, value))) return String::empty();
    return value;
}

int32_t numberOr(IWbemClassObject* object, const char* name, int32_t fallback) {
    int32_t value = 0;
    return SUCCEEDED(getWmiInt32Property(object, name, value)) ? value : fallback;
}

} // namespace

CGraphicsAdapter::CGraphicsAdapter(IWbemClassObject* wmiObject)
    : m_deviceID(String::empty()), m_name(String::empty()), m_installedDisplayDrivers(String::empty()),
      m_driverVersion(String::empty()), m_adapterRAM(-1), m_configManagerErrorCode(-1), m_resolution{0, 0},
      m_bitsPerPixel(-1), m_refreshRate(-1) {
    if (!wmiObject) return;
    TComPtr<IWbemClassObject> object(wmiObject);  // held while reading only
    m_deviceID = textOr(object.get(), "DeviceID");
    m_name = textOr(object.get(), "Name");
    m_installedDisplayDrivers = textOr(object.get(), "InstalledDisplayDrivers");
    m_driverVersion = textOr(object.get(), "DriverVersion");
    int64_t ram = -1;
    // A negative size is raised by 2^32 until it is not: that lands on its low 32 bits
    // (a 32-bit property read back signed gives its unsigned value).
    if (SUCCEEDED(getWmiInt64Property(object.get(), "AdapterRAM", ram)) && ram < 0) ram &= 0xFFFFFFFFLL;
    m_adapterRAM = ram;
    m_configManagerErrorCode = numberOr(object.get(), "ConfigManagerErrorCode", -1);
    m_bitsPerPixel = numberOr(object.get(), "CurrentBitsPerPixel", 0);
    m_refreshRate = numberOr(object.get(), "CurrentRefreshRate", 0);
    m_resolution.width = numberOr(object.get(), "CurrentHorizontalResolution", 0);
    m_resolution.height = numberOr(object.get(), "CurrentVerticalResolution", 0);
}

} // namespace win32
} // namespace rilo
