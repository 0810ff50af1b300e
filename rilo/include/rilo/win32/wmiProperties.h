#ifndef RILO_WIN32_WMIPROPERTIES_H
#define RILO_WIN32_WMIPROPERTIES_H

#include <windows.h>
#include <wbemcli.h>

#include <cstdint>

#include "rilo/String.h"

namespace rilo {
namespace win32 {

/// Readers of one property of a WMI object. Each answers the HRESULT of the reading;
/// on failure the out value keeps its starting value (-1 for numbers, "" for text).

/// The raw value (initialised first; the caller clears it).
HRESULT getWmiProperty(IWbemClassObject* object, const char* name, VARIANT& value);
/// Any value convertible to a 32- or 64-bit integer, cut to its low 32 bits. Empty and
/// NULL values answer E_FAIL.
HRESULT getWmiInt32Property(IWbemClassObject* object, const char* name, int32_t& value);
/// Any value convertible to a 64-bit integer. Empty and NULL values answer E_FAIL.
HRESULT getWmiInt64Property(IWbemClassObject* object, const char* name, int64_t& value);
/// The value as text. Empty and NULL values give "" with S_OK; arrays are not text
/// (E_FAIL).
HRESULT getWmiStringProperty(IWbemClassObject* object, const char* name, String& value);

} // namespace win32
} // namespace rilo

#endif
