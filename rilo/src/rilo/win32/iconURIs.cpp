/*
 * Builds icon URIs from a system icon index, an icon file with an index, or an icon handle, and
 * turns an icon file's URI back into a native path.
 */
#include "rilo/win32/iconURIs.h"

#include "rilo/CStringFormat.h"
#include "rilo/CURI.h"
#include "rilo/IPathes.h"
#include "rilo/ISystem.h"
#include "rilo/createURI.h"
#include "rilo/numberText.h"
#include "rilo/win32/CWin32IconHandleURI.h"
#include "windowsPathOrNull.h"

namespace rilo {
namespace win32 {

P<IURI> makeSystemIconURI(int index) {
    CStringFormat text(String::lit("winsysicon:%d"));
    text << index;
    return adopt<IURI>(new CURI(text.toString()));
}

P<IURI> makeIconFileURI(const String& path, int index) {
    // The path goes through a file URI first, so that its path and host parts can be reused under
    // the other scheme.
    P<IURI> file = getSystem()->fromNativePath(path);
    P<IURI> out;
    return createURI(out, String::lit("iconfile"), file->getPath(), file->getHost(), String(), String(), String(),
                     intToString(index));
}

P<IURI> makeIconHandleURI(HICON handle) { return adopt<IURI>(new CWin32IconHandleURI(handle)); }

String iconFilePathOf(const IURI* uri) {
    // The host stays: iconfile://server/share/a.ico names a file on a share.
    CURI file(String::lit("file"), uri->getPath(), uri->getHost(), String(), String(), String(), String());
    // A refused conversion stays null and skips the expansion of environment variables.
    const String native = windowsPathOrNull(&file);
    return native.isNull() ? native : getPathes()->expandEnvironmentStrings(native);
}

} // namespace win32
} // namespace rilo
