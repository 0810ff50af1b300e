#include "rilo/win32/CFileVersion.h"

namespace rilo {
namespace win32 {

CFileVersion::CFileVersion(const VS_FIXEDFILEINFO& info)
    : CVersion(HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS), HIWORD(info.dwFileVersionLS),
               LOWORD(info.dwFileVersionLS)) {}

} // namespace win32
} // namespace rilo
