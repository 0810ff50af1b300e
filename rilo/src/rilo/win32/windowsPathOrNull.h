#ifndef RILO_SRC_WIN32_WINDOWSPATHORNULL_H
#define RILO_SRC_WIN32_WINDOWSPATHORNULL_H

#include "rilo/IURI.h"
#include "rilo/String.h"

namespace rilo {
namespace win32 {

/// The Windows path of the URI (without the URI-text fallback), or the null string when
/// the conversion refuses it (a NUL in its path, a relative path too long for the prefix):
/// for queries that answer "nothing there" rather than throw.
String windowsPathOrNull(const IURI* uri);

} // namespace win32
} // namespace rilo

#endif
