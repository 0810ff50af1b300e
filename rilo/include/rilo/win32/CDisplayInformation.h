#ifndef RILO_WIN32_CDISPLAYINFORMATION_H
#define RILO_WIN32_CDISPLAYINFORMATION_H

#include <windows.h>

#include "rilo/CObject.h"
#include "rilo/IDisplayInformation.h"

namespace rilo {
namespace win32 {

/// One display adapter as EnumDisplayDevicesW reported it: its name, current mode and
/// modes, read in the constructor.
class CDisplayInformation : public CObject, public IDisplayInformation {
public:
    explicit CDisplayInformation(DISPLAY_DEVICEW adapter);

    String getName() const override;
    Rect getBounds() const override;
    P<IDisplaySetting> getCurrentSetting() const override;
    P<IArray> getSettings() const override;

private:
    String m_name;
    P<IDisplaySetting> m_currentSetting;
    P<IArray> m_settings;
};

} // namespace win32
} // namespace rilo

#endif
