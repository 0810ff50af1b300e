#ifndef RILO_WIN32_BUILDOSNAME_H
#define RILO_WIN32_BUILDOSNAME_H

#include <windows.h>

#include "rilo/String.h"

namespace rilo {
namespace win32 {

/// What the display name needs besides the version record.
struct OSNameFacts {
    /// The processor architecture (0 x86, 6 Itanium, 9 x64, 12 ARM64).
    int architecture;
    /// The product type from GetProductInfo (majors 6 and 10).
    DWORD productType;
    /// GetSystemMetrics(SM_SERVERR2) (5.2 only).
    int serverR2;
};

/// The facts as this machine answers them for the record.
OSNameFacts askOSNameFacts(const OSVERSIONINFOEXW& record);

/// The display name of the system the record describes, such as "Microsoft Windows 7
/// Service Pack 1 (build 7601), 32-bit". Systems it cannot name (NT 4 or older, 9x other
/// than 95, 98 and ME) raise CException "Unsupported OS".
String buildOSName(const OSVERSIONINFOEXW& record, const OSNameFacts& facts);

/// The same with the facts asked of this machine.
String buildOSName(const OSVERSIONINFOEXW& record);

} // namespace win32
} // namespace rilo

#endif
