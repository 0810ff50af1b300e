#ifndef RILO_WIN32_CFILEVERSION_H
#define RILO_WIN32_CFILEVERSION_H

#include <windows.h>

#include "rilo/CVersion.h"

namespace rilo {
namespace win32 {

/// The file version (not the product version) of a VS_FIXEDFILEINFO.
class CFileVersion : public CVersion {
public:
    explicit CFileVersion(const VS_FIXEDFILEINFO& info);
};

} // namespace win32
} // namespace rilo

#endif
