// Nothing but a module of its own, to be loaded from a long path.
#include <windows.h>

extern "C" __declspec(dllexport) int tmpFilesModuleAnswer() { return 7; }
