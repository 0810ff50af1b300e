/*
 * Converts a URI to a Windows path, turning a thrown CError into the null string.
 */
#include "windowsPathOrNull.h"

#include "rilo/CError.h"
#include "rilo/IPathes.h"

namespace rilo {
namespace win32 {

String windowsPathOrNull(const IURI* uri) {
    try {
        return getPathes()->toWindowsPath(uri, false);
    } catch (const CError&) {
        return String();
    }
}

} // namespace win32
} // namespace rilo
