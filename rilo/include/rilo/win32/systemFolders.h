#ifndef RILO_WIN32_SYSTEMFOLDERS_H
#define RILO_WIN32_SYSTEMFOLDERS_H

// Where the system object finds its folders: the module path, the current user's Shell
// Folders values, the first fixed drive and the shell's known and special folders.

#include <windows.h>

#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {
namespace win32 {

/// The whole path of a loaded module's file (null: the process's executable), however long.
String getModulePath(HMODULE module);

/// A text value of the current user's Shell Folders key; defaultValue when it is absent
/// or the registry cannot be read.
String readShellFolderValue(const String& name, const String& defaultValue);

/// The root of the first fixed drive from C to Z, or null.
P<IURI> firstFixedDrive();

/// The local application-data folder as the shell's known folder, or null.
P<IURI> localAppDataKnownFolder();

} // namespace win32
} // namespace rilo

#endif
