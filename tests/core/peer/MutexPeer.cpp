// Peer process for the named-mutex tests: takes the named mutex, tells the test it
// holds it (a named event "<name>.ready"), then holds it for a while or ends without
// releasing it (abandoned).
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const wchar_t* name = argv[1];
    const wchar_t* mode = argv[2];
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
    if (!mutex) return 3;
    if (WaitForSingleObject(mutex, INFINITE) != WAIT_OBJECT_0) return 4;
    wchar_t eventName[300];
    swprintf(eventName, 300, L"%ls.ready", name);
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName);
    if (ready) SetEvent(ready);
    if (wcscmp(mode, L"abandon") == 0) {
        ExitProcess(0); // ends while owning the mutex
    }
    DWORD holdMs = argc > 3 ? static_cast<DWORD>(_wtoi(argv[3])) : 500;
    Sleep(holdMs);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    if (ready) CloseHandle(ready);
    return 0;
}
