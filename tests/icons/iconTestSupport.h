#ifndef TESTS_ICONS_ICONTESTSUPPORT_H
#define TESTS_ICONS_ICONTESTSUPPORT_H

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/textOf.h"
#include "rilo/IIcon.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/interfaceCast.h"
#include "rilo/win32/IWin32Icon.h"

// The handle behind an icon of the factory.
inline HICON handleOf(const rilo::P<rilo::IIcon>& icon) {
    rilo::win32::IWin32Icon* w = rilo::interfaceCast<rilo::win32::IWin32Icon>(icon.get());
    return w ? w->getHandle() : nullptr;
}

// Whether the handle still names an icon.
inline bool iconAlive(HICON h) {
    ICONINFO info = {};
    if (!GetIconInfo(h, &info)) return false;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return true;
}

// The colour pixels of an icon as 32-bit top-down rows (blue, green, red, alpha).
inline std::vector<uint8_t> colourPixels(HICON h, int width, int height) {
    std::vector<uint8_t> out;
    ICONINFO info = {};
    if (!GetIconInfo(h, &info)) return out;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    out.resize(static_cast<size_t>(width) * height * 4);
    HDC dc = GetDC(nullptr);
    if (!info.hbmColor || GetDIBits(dc, info.hbmColor, 0, height, out.data(), &bi, DIB_RGB_COLORS) != height)
        out.clear();
    ReleaseDC(nullptr, dc);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return out;
}

// A folder of the system's temporary folder, named after this test program and process.
inline std::wstring testFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"rilo_icons_test_" + std::to_wstring(GetCurrentProcessId());
}

inline std::wstring systemFolder() {
    wchar_t path[MAX_PATH];
    GetSystemDirectoryW(path, MAX_PATH);
    return path;
}

inline std::wstring uriText(const rilo::P<rilo::IURI>& uri) { return show(uri->toString()); }

#endif
