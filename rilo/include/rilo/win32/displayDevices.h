#ifndef RILO_WIN32_DISPLAYDEVICES_H
#define RILO_WIN32_DISPLAYDEVICES_H

#include <windows.h>

#include "rilo/IArray.h"
#include "rilo/P.h"

namespace rilo {
namespace win32 {

/// EnumDisplayDevicesW's signature.
typedef BOOL(WINAPI* EnumDisplayDevicesFunction)(LPCWSTR device, DWORD index, PDISPLAY_DEVICEW record, DWORD flags);

/// The display devices attached to the desktop, as CDisplayInformation objects in the
/// order the enumeration gives them; devices that are not attached are left out.
P<IArray> collectDisplays(EnumDisplayDevicesFunction enumerate = EnumDisplayDevicesW);

} // namespace win32
} // namespace rilo

#endif
