// A library named like the NVENC one but without its entry point, for tests of a driver
// library that lacks NvEncodeAPICreateInstance. It is built into bin/noentry/. A test
// loads it by its full path first; a later LoadLibraryW(L"nvEncodeAPI.dll") in the same
// process then gets this module, since a module of that name is already loaded.

extern "C" __declspec(dllexport) int __cdecl StandinNvencWithoutEntryPoint() { return 1; }
