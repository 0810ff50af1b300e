#ifndef RILO_WIN32_SYSTEMSHELLSERVICES_H
#define RILO_WIN32_SYSTEMSHELLSERVICES_H

#include <windows.h>
#include <shtypes.h>

struct IShellFolder;

namespace rilo {
namespace win32 {

// The rules behind the system object's process queries, callable on given inputs so
// that every branch can be reached on a machine that answers only one way.

/// Whether a digitizer report (the SM_DIGITIZER metric) means touch input is ready:
/// ready and integrated touch or multi-input; never on XP and Server 2003.
bool touchInputFromDigitizer(int digitizer, bool xpOr2003);

/// The Windows execution state for the library's bits: 2 continuous, 4 display
/// required, 8 system required; 1 (and every other bit) requests nothing.
EXECUTION_STATE executionStateFromFlags(int flags);

/// Whether the process is DPI aware, worked out once into cache (-1 until known, then
/// 0 or 1) from the libraries of these names: first the awareness query of
/// shcoreName, then the awareness test of user32Name, else not aware.
bool processDPIAware(int& cache, const wchar_t* shcoreName, const wchar_t* user32Name);

/// The process's DPI awareness (0 unaware, 1 system, 2 per monitor) from the library
/// named shcoreName; 1 when it cannot be loaded or lacks the query. An invalid-argument
/// answer throws.
int processDpiAwareness(const wchar_t* shcoreName);

/// The shell's item-data call that the recycle-bin test asks for the description id.
typedef HRESULT(WINAPI* ShellItemDataFunction)(IShellFolder* folder, LPCITEMIDLIST child, int format,
                                                void* data, int size);

/// Replaces the item-data call (null restores the shell's own); answers the one it
/// replaced. Not synchronised: set it while no recycle-bin test runs.
ShellItemDataFunction setShellItemDataFunction(ShellItemDataFunction function);

} // namespace win32
} // namespace rilo

#endif
