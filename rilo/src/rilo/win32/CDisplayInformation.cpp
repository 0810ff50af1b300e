#include "rilo/win32/CDisplayInformation.h"

#include "rilo/CArray.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/CDisplaySetting.h"

namespace rilo {
namespace win32 {

static_assert(sizeof(DISPLAY_DEVICEW) == 840, "DISPLAY_DEVICEW as the display functions expect it");

namespace {

DEVMODEW emptyMode() {
    DEVMODEW mode = {};
    mode.dmSize = sizeof mode;
    return mode;
}

} // namespace

CDisplayInformation::CDisplayInformation(DISPLAY_DEVICEW adapter)
    : m_name(String::empty()), m_settings(adopt<IArray>(new CArray(10))) {
    // Named by its first monitor; an adapter without one by its own description.
    DISPLAY_DEVICEW monitor = {};
    monitor.cb = sizeof monitor;
    const wchar_t* name = adapter.DeviceString;
    if (EnumDisplayDevicesW(adapter.DeviceName, 0, &monitor, 0) == 1) name = monitor.DeviceString;
    m_name = makeWCharString(name, static_cast<int>(wcsnlen(name, 128)))->trim(' ');

    DEVMODEW mode = emptyMode();
    for (DWORD index = 0; EnumDisplaySettingsW(adapter.DeviceName, index, &mode) == 1; ++index)
        m_settings->add(adopt<IDisplaySetting>(new CDisplaySetting(mode)).get());

    mode = emptyMode();
    if (EnumDisplaySettingsW(adapter.DeviceName, ENUM_CURRENT_SETTINGS, &mode) != 1) mode = emptyMode();
    m_currentSetting = adopt<IDisplaySetting>(new CDisplaySetting(mode));
}

String CDisplayInformation::getName() const { return m_name; }

Rect CDisplayInformation::getBounds() const {
    const Size size = m_currentSetting->getSize();
    const Point position = m_currentSetting->getPosition();
    return Rect{position.x, position.y, size.width, size.height};
}

P<IDisplaySetting> CDisplayInformation::getCurrentSetting() const { return m_currentSetting; }
P<IArray> CDisplayInformation::getSettings() const { return m_settings; }

} // namespace win32
} // namespace rilo
