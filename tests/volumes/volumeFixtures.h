#ifndef TESTS_VOLUMES_VOLUMEFIXTURES_H
#define TESTS_VOLUMES_VOLUMEFIXTURES_H

#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "rilo/IConstEnum.h"
#include "rilo/IString.h"
#include "rilo/IURI.h"
#include "rilo/win32/CVolumeManager.h"
#include "../support/testDrive.h"
#include "../support/textOf.h"

namespace voltest {

/// Drive K: of this program's own over a plain folder in the bin folder. Unlike Wine's Z:,
/// whose device opens or not depending on what the host's root is backed by, its device
/// is refused on every machine (error 2: the mount manager does not know the letter).
class OwnDrive {
public:
    OwnDrive() : m_drive(L'K', L"volumes_drive_k") {}
    bool mapped() const { return m_drive.mapped(); }

private:
    TestDrive m_drive;
};

/// The String or IURI elements as texts.
inline std::set<std::wstring> textsOf(const rilo::P<rilo::IConstEnum>& elements) {
    std::set<std::wstring> out;
    if (!elements) return out;
    while (elements->hasMore()) {
        rilo::PC<rilo::IBase> e = elements->next();
        if (const rilo::IString* s = dynamic_cast<const rilo::IString*>(e.get())) {
            out.insert(textOf(rilo::String(s)));
        } else if (const rilo::IURI* u = dynamic_cast<const rilo::IURI*>(e.get())) {
            out.insert(textOf(u->toString()));
        } else {
            out.insert(L"<not a text>");
        }
    }
    return out;
}

inline std::set<std::wstring> logicalDrivesOfWindows() {
    std::vector<wchar_t> buffer(4000, 0);
    GetLogicalDriveStringsW(3999, buffer.data());
    std::set<std::wstring> out;
    for (const wchar_t* p = buffer.data(); *p; p += wcslen(p) + 1) out.insert(p);
    return out;
}

inline std::set<std::wstring> volumesOfWindows() {
    std::set<std::wstring> out;
    wchar_t name[300];
    HANDLE h = FindFirstVolumeW(name, 300);
    if (h == INVALID_HANDLE_VALUE) return out;
    do out.insert(name);
    while (FindNextVolumeW(h, name, 300));
    FindVolumeClose(h);
    return out;
}

/// "" when Windows names no volume.
inline std::wstring volumeNameOfWindows(const wchar_t* root) {
    wchar_t name[300];
    return GetVolumeNameForVolumeMountPointW(root, name, 300) ? std::wstring(name) : std::wstring();
}

inline std::wstring labelOfWindows(const wchar_t* root) {
    wchar_t label[300] = {0};
    GetVolumeInformationW(root, label, 300, nullptr, nullptr, nullptr, nullptr, 0);
    return label;
}

/// kernel32 without the named entry points.
inline rilo::win32::CVolumeManager::Resolver without(std::initializer_list<const char*> names) {
    std::vector<std::string> missing(names.begin(), names.end());
    return [missing](const char* name) -> FARPROC {
        for (const std::string& m : missing)
            if (m == name) return nullptr;
        return rilo::win32::CVolumeManager::kernel32EntryPoint(name);
    };
}

} // namespace voltest

#endif
