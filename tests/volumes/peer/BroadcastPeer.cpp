// Broadcasts the arrival of drive H: with the header size given as its argument (a
// header shorter than the record copies only part of it across). Exit code 0 when sent.
#include <windows.h>

#include <dbt.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    DEV_BROADCAST_VOLUME v = {};
    v.dbcv_size = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    v.dbcv_devicetype = DBT_DEVTYP_VOLUME;
    v.dbcv_unitmask = 1u << ('H' - 'A');
    DWORD_PTR result = 0;
    LRESULT sent = SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&v),
                                       SMTO_ABORTIFHUNG, 2000, &result);
    return sent ? 0 : 1;
}
