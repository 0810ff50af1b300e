// A library named like the CUDA driver that exports cuInit only, for tests of a driver
// that lacks some of the functions we call. It is built into bin/incomplete/. A test
// loads it by its full path first; a later LoadLibraryW(L"nvcuda.dll") in the same
// process then gets this module, since a module of that name is already loaded.

extern "C" __declspec(dllexport) int __stdcall cuInit(unsigned int) { return 0; }
