#include "rilo/win32/CDisplaySetting.h"

namespace rilo {
namespace win32 {

static_assert(sizeof(DEVMODEW) == 220, "DEVMODEW as the display functions expect it");

CDisplaySetting::CDisplaySetting(DEVMODEW mode)
    : m_width(static_cast<int>(mode.dmPelsWidth)), m_height(static_cast<int>(mode.dmPelsHeight)),
      m_x(mode.dmPosition.x), m_y(mode.dmPosition.y), m_frequency(static_cast<int>(mode.dmDisplayFrequency)),
      m_bitsPerPixel(static_cast<int>(mode.dmBitsPerPel)), m_logPixels(mode.dmLogPixels) {}

Size CDisplaySetting::getSize() const { return Size{m_width, m_height}; }
Point CDisplaySetting::getPosition() const { return Point{m_x, m_y}; }
int CDisplaySetting::getFrequency() const { return m_frequency; }
int CDisplaySetting::getBitsPerPixel() const { return m_bitsPerPixel; }
int CDisplaySetting::getLogPixels() const { return m_logPixels; }

} // namespace win32
} // namespace rilo
