#ifndef RILO_WIN32_CGRAPHICSADAPTER_H
#define RILO_WIN32_CGRAPHICSADAPTER_H

#include <windows.h>
#include <wbemcli.h>

#include "rilo/CObject.h"
#include "rilo/IGraphicsAdapter.h"

namespace rilo {
namespace win32 {

/// A graphics adapter read from one Win32_VideoController object; a property that
/// cannot be read keeps its fallback ("" for texts, -1 for RAM and the error code, 0
/// for the rest). Keeps no reference to the object.
class CGraphicsAdapter : public CObject, public IGraphicsAdapter {
public:
    /// A null object leaves the texts "", RAM and error code -1, resolution 0 by 0,
    /// bits per pixel and refresh rate -1.
    explicit CGraphicsAdapter(IWbemClassObject* object);

    String getDeviceID() const override { return m_deviceID; }
    String getName() const override { return m_name; }
    String getInstalledDisplayDrivers() const override { return m_installedDisplayDrivers; }
    String getDriverVersion() const override { return m_driverVersion; }
    int64_t getAdapterRAM() const override { return m_adapterRAM; }
    int32_t getConfigManagerErrorCode() const override { return m_configManagerErrorCode; }
    Size getResolution() const override { return m_resolution; }
    int32_t getBitsPerPixel() const override { return m_bitsPerPixel; }
    int32_t getRefreshRate() const override { return m_refreshRate; }

private:
    String m_deviceID;
    String m_name;
    String m_installedDisplayDrivers;
    String m_driverVersion;
    int64_t m_adapterRAM;
    int32_t m_configManagerErrorCode;
    Size m_resolution;
    int32_t m_bitsPerPixel;
    int32_t m_refreshRate;
};

} // namespace win32
} // namespace rilo

#endif
