#ifndef RILO_WIN32_ICONURIS_H
#define RILO_WIN32_ICONURIS_H

#include <windows.h>

#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {
namespace win32 {

/// "winsysicon:<index>": an entry of the shell's system image list.
P<IURI> makeSystemIconURI(int index);
/// "iconfile:" with the file's host and path and the index as the fragment, for a
/// native path (C:\Icons\a.ico, 3 gives iconfile:///C:/Icons/a.ico#3).
P<IURI> makeIconFileURI(const String& path, int index);
/// "winHandle:/<handle>", a URI that owns the handle from now on.
P<IURI> makeIconHandleURI(HICON handle);

/// The native path an "iconfile" URI reads (host kept, environment strings expanded);
/// null when its path names no file (a NUL in it, say).
String iconFilePathOf(const IURI* uri);

} // namespace win32
} // namespace rilo

#endif
