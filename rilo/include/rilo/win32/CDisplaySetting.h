#ifndef RILO_WIN32_CDISPLAYSETTING_H
#define RILO_WIN32_CDISPLAYSETTING_H

#include <windows.h>

#include "rilo/CObject.h"
#include "rilo/IDisplaySetting.h"

namespace rilo {
namespace win32 {

/// One display mode copied out of a DEVMODEW, whatever its dmFields says.
class CDisplaySetting : public CObject, public IDisplaySetting {
public:
    explicit CDisplaySetting(DEVMODEW mode);

    Size getSize() const override;
    Point getPosition() const override;
    int getFrequency() const override;
    int getBitsPerPixel() const override;
    int getLogPixels() const override;

private:
    int m_width;
    int m_height;
    int m_x;
    int m_y;
    int m_frequency;
    int m_bitsPerPixel;
    int m_logPixels;
};

} // namespace win32
} // namespace rilo

#endif
