#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "../support/textOf.h"
#include "rilo/CException.h"
#include "rilo/win32/buildOSName.h"

using namespace rilo;
using rilo::win32::OSNameFacts;

namespace {

struct Row {
    DWORD platform, major, minor, build;
    BYTE productType;
    WORD suite;
    const wchar_t* servicePack;
    OSNameFacts facts;
    const wchar_t* expected; // null: refused as "Unsupported OS"
};

const BYTE WS = VER_NT_WORKSTATION;
const BYTE SRV = VER_NT_SERVER;
const DWORD NT = VER_PLATFORM_WIN32_NT;
const DWORD W9X = VER_PLATFORM_WIN32_WINDOWS;

const Row rows[] = {
    {NT, 10, 0, 22000, WS, 0, L"", {9, 48, 0},
     L"Microsoft Windows 11 Professional (build 22000), 64-bit, 21H2 - Windows 11 Insider Preview"},
    {NT, 10, 0, 22621, WS, 0, L"", {9, 48, 0}, L"Microsoft Windows 11 Professional (build 22621), 64-bit"},
    {NT, 10, 0, 19043, WS, 0, L"", {9, 48, 0},
     L"Microsoft Windows 10 Professional (build 19043), 64-bit, 21H1 - May 2021 Update"},
    {NT, 6, 1, 7601, WS, 0, L"Service Pack 1", {9, 1, 0},
     L"Microsoft Windows 7 Ultimate Edition Service Pack 1 (build 7601), 64-bit"},
    {NT, 10, 0, 19045, WS, 0, L"", {0, 4, 0}, L"Microsoft Windows 10 Enterprise Edition (build 19045), 32-bit"},
    {NT, 10, 0, 14393, SRV, 0, L"", {9, 7, 0},
     L"Microsoft Windows 10 Server Standard Edition (build 14393), 64-bit, 1607 Redstone 1 - Anniversary Update "
     L"(08/2016)"},
    {NT, 6, 5, 9999, WS, 0, L"", {0, 1, 0}, L"Microsoft Ultimate Edition (build 9999), 32-bit"},
    {NT, 10, 0, 19041, WS, 0, L"", {12, 48, 0},
     L"Microsoft Windows 10 Professional (build 19041), 2004 20H1 - May 2020 Update"},
    {NT, 6, 0, 6002, SRV, 0, L"Service Pack 2", {6, 15, 0},
     L"Microsoft Windows Server 2008 Enterprise Edition for Itanium-based Systems Service Pack 2 (build 6002)"},
    {NT, 11, 0, 30000, WS, 0, L"", {9, 48, 0}, L"Microsoft (build 30000), 64-bit"},
    // 5.x
    {NT, 5, 2, 3790, SRV, 0, L"", {0, 0, 1}, L"Microsoft Windows Server 2003 R2, Standard Edition (build 3790)"},
    {NT, 5, 2, 3790, SRV, 0x2000, L"", {0, 0, 0},
     L"Microsoft Windows Storage Server 2003 Standard Edition (build 3790)"},
    {NT, 5, 2, 3790, SRV, 0x8000, L"", {0, 0, 0}, L"Microsoft Windows Home Server Standard Edition (build 3790)"},
    {NT, 5, 2, 3790, WS, 0, L"Service Pack 2", {9, 0, 0},
     L"Microsoft Windows XP Professional x64 Edition Service Pack 2 (build 3790)"},
    {NT, 5, 2, 3790, SRV, 0x80, L"", {6, 0, 0},
     L"Microsoft Windows Server 2003, Datacenter Edition for Itanium-based Systems (build 3790)"},
    {NT, 5, 2, 3790, SRV, 2, L"", {6, 0, 0},
     L"Microsoft Windows Server 2003, Enterprise Edition for Itanium-based Systems (build 3790)"},
    {NT, 5, 2, 3790, SRV, 0, L"", {6, 0, 0}, L"Microsoft Windows Server 2003 (build 3790)"},
    {NT, 5, 2, 3790, SRV, 2, L"", {9, 0, 0}, L"Microsoft Windows Server 2003, Enterprise x64 Edition (build 3790)"},
    {NT, 5, 2, 3790, SRV, 0, L"", {9, 0, 0}, L"Microsoft Windows Server 2003, Standard x64 Edition (build 3790)"},
    {NT, 5, 2, 3790, SRV, 0x4080, L"", {0, 0, 0},
     L"Microsoft Windows Server 2003, Compute Cluster Edition (build 3790)"},
    {NT, 5, 2, 3790, SRV, 0x400, L"", {0, 0, 0}, L"Microsoft Windows Server 2003, Web Edition (build 3790)"},
    {NT, 5, 2, 3790, WS, 0, L"", {0, 0, 0}, L"Microsoft Windows Server 2003 (build 3790)"},
    {NT, 5, 1, 2600, WS, 0x200, L"Service Pack 3", {0, 0, 0},
     L"Microsoft Windows XP Home Edition Service Pack 3 (build 2600)"},
    {NT, 5, 1, 2600, WS, 0, L"", {0, 0, 0}, L"Microsoft Windows XP Professional (build 2600)"},
    {NT, 5, 0, 2195, WS, 0, L"", {0, 0, 0}, L"Microsoft Windows 2000 Professional (build 2195)"},
    {NT, 5, 0, 2195, SRV, 0x82, L"", {0, 0, 0}, L"Microsoft Windows 2000 Datacenter Server (build 2195)"},
    {NT, 5, 0, 2195, SRV, 2, L"", {0, 0, 0}, L"Microsoft Windows 2000 Advanced Server (build 2195)"},
    {NT, 5, 0, 2195, SRV, 0, L"", {0, 0, 0}, L"Microsoft Windows 2000 Server (build 2195)"},
    // Wine's own record: a product type the table lacks.
    {NT, 6, 1, 7601, WS, 0, L"Service Pack 1", {0, 28, 0}, L"Microsoft Windows 7 Service Pack 1 (build 7601), 32-bit"},
    // 9x keeps its version in the build number's high word.
    {W9X, 4, 10, 0x040A08AE, 0, 0, L" A ", {0, 0, 0}, L"Microsoft Windows 98 A (build 2222)"},
    {W9X, 4, 0, 950, 0, 0, L"", {0, 0, 0}, L"Microsoft Windows 95 (build 950)"},
    {W9X, 4, 90, 0x045A0BB8, 0, 0, L"", {0, 0, 0}, L"Microsoft Windows ME (build 3000)"},
    {W9X, 4, 20, 1, 0, 0, L"", {0, 0, 0}, nullptr},
    {W9X, 3, 0, 1, 0, 0, L"", {0, 0, 0}, nullptr},
    {NT, 4, 0, 1381, WS, 0, L"Service Pack 6", {0, 0, 0}, nullptr},
    {NT, 3, 51, 1057, WS, 0, L"", {0, 0, 0}, nullptr},
};

OSVERSIONINFOEXW recordOf(const Row& r) {
    OSVERSIONINFOEXW record = {};
    record.dwOSVersionInfoSize = sizeof record;
    record.dwPlatformId = r.platform;
    record.dwMajorVersion = r.major;
    record.dwMinorVersion = r.minor;
    record.dwBuildNumber = r.build;
    record.wProductType = r.productType;
    record.wSuiteMask = r.suite;
    wcsncpy(record.szCSDVersion, r.servicePack, 127);
    return record;
}

TEST(OSName, Table) {
    for (const Row& r : rows) {
        OSVERSIONINFOEXW record = recordOf(r);
        if (r.expected) {
            EXPECT_EQ(std::wstring(r.expected), show(win32::buildOSName(record, r.facts)))
                << r.major << "." << r.minor << "." << r.build;
        } else {
            try {
                win32::buildOSName(record, r.facts);
                ADD_FAILURE() << "accepted " << r.major << "." << r.minor;
            } catch (const CException& e) {
                EXPECT_EQ(L"Unsupported OS", show(e.getDescription()));
            }
        }
    }
}

// The edition text of every product type GetProductInfo can answer, and the release
// text of every known Windows 10 and 11 build, each in a full name.
struct Named {
    DWORD key;
    const wchar_t* text;
};

const Named editions[] = {
    {1, L"Ultimate Edition"},
    {2, L"Home Basic Edition"},
    {3, L"Home Premium Edition"},
    {4, L"Enterprise Edition"},
    {6, L"Business Edition"},
    {7, L"Standard Edition"},
    {8, L"Datacenter Edition"},
    {9, L"Small Business Server"},
    {10, L"Enterprise Edition"},
    {11, L"Starter Edition"},
    {12, L"Datacenter Edition (core installation)"},
    {13, L"Standard Edition (core installation)"},
    {14, L"Enterprise Edition (core installation)"},
    {15, L"Enterprise Edition for Itanium-based Systems"},
    {17, L"Web Server Edition"},
    {18, L"Cluster Server Edition"},
    {25, L"Small Business Server Premium Edition"},
    {47, L"Starter N Edition"},
    {48, L"Professional"},
    {49, L"Professional N Edition"},
    {66, L"Starter E Edition"},
    {67, L"Home Basic E Edition"},
    {68, L"Premium E Edition"},
    {69, L"Professional E Edition"},
    {70, L"Enterprise E Edition"},
    {71, L"Ultimate E Edition"},
};

const Named releases[] = {
    {10240, L", 1507 Threshold 1 (07/2015)"},
    {10586, L", 1511 Threshold 2 - November Update (11/2015)"},
    {14393, L", 1607 Redstone 1 - Anniversary Update (08/2016)"},
    {15063, L", 1703 Redstone 2 - Creators Update (4/2017)"},
    {16299, L", 1709 Redstone 3 - Fall Creators Update (10/2017)"},
    {17134, L", 1803 Redstone 4 - April 2018 Update"},
    {17763, L", 1809 Redstone 5 - October 2018 Update"},
    {18362, L", 1903 19H1 - May 2019 Update"},
    {18363, L", 1909 19H2 - November 2019 Update"},
    {19041, L", 2004 20H1 - May 2020 Update"},
    {19042, L", 20H2 - October 2020 Update"},
    {19043, L", 21H1 - May 2021 Update"},
    {22000, L", 21H2 - Windows 11 Insider Preview"},
};

TEST(OSName, EveryEditionText) {
    for (const Named& e : editions) {
        // Both majors that ask GetProductInfo, a workstation and a server.
        const struct {
            Row record;
            const wchar_t* product;
        } variants[] = {
            {{NT, 6, 2, 9200, WS, 0, L"", {9, e.key, 0}, nullptr}, L"Windows 8 "},
            {{NT, 10, 0, 20348, SRV, 0, L"", {9, e.key, 0}, nullptr}, L"Windows 10 Server "},
        };
        for (const auto& v : variants) {
            std::wstring want = L"Microsoft " + std::wstring(v.product) + e.text + L" (build " +
                                std::to_wstring(v.record.build) + L"), 64-bit";
            EXPECT_EQ(want, show(win32::buildOSName(recordOf(v.record), v.record.facts))) << e.key;
        }
    }
}

TEST(OSName, EveryReleaseText) {
    for (const Named& release : releases) {
        const Row r = {NT, 10, 0, release.key, WS, 0, L"", {9, 48, 0}, nullptr};
        std::wstring product = release.key >= 22000 ? L"Windows 11 " : L"Windows 10 ";
        std::wstring want = L"Microsoft " + product + L"Professional (build " + std::to_wstring(release.key) +
                            L"), 64-bit" + release.text;
        EXPECT_EQ(want, show(win32::buildOSName(recordOf(r), r.facts))) << release.key;
        // A build one beside a known one is no release of its own (unless it is known too).
        bool nextKnown = false;
        for (const Named& other : releases) nextKnown = nextKnown || other.key == release.key + 1;
        if (nextKnown) continue;
        const Row next = {NT, 10, 0, release.key + 1, WS, 0, L"", {9, 48, 0}, nullptr};
        std::wstring name = show(win32::buildOSName(recordOf(next), next.facts));
        EXPECT_EQ(L"), 64-bit", name.substr(name.size() - 9)) << release.key + 1;
    }
}

TEST(OSName, ServerProductsAndEditions) {
    const Row servers[] = {
        {NT, 10, 0, 25398, SRV, 0, L"", {9, 8, 0},
         L"Microsoft Windows 11 Server Datacenter Edition (build 25398), 64-bit"},
        {NT, 10, 0, 22000, SRV, 0, L"", {0, 7, 0},
         L"Microsoft Windows 11 Server Standard Edition (build 22000), 32-bit, 21H2 - Windows 11 Insider Preview"},
        {NT, 10, 0, 21999, SRV, 0, L"", {9, 7, 0},
         L"Microsoft Windows 10 Server Standard Edition (build 21999), 64-bit"},
        // 5.2 servers by suite bits: x64 Datacenter, and the 32-bit Datacenter and Enterprise.
        {NT, 5, 2, 3790, SRV, 0x82, L"", {9, 0, 0},
         L"Microsoft Windows Server 2003, Datacenter x64 Edition (build 3790)"},
        {NT, 5, 2, 3790, SRV, 0x82, L"", {0, 0, 0}, L"Microsoft Windows Server 2003, Datacenter Edition (build 3790)"},
        {NT, 5, 2, 3790, SRV, 0x402, L"", {0, 0, 0}, L"Microsoft Windows Server 2003, Enterprise Edition (build 3790)"},
        {NT, 5, 2, 3790, SRV, 0, L"", {0, 0, 0}, L"Microsoft Windows Server 2003, Standard Edition (build 3790)"},
        // The other products of 6.x as servers.
        {NT, 6, 1, 7601, SRV, 0, L"", {9, 7, 0},
         L"Microsoft Windows Server 2008 R2 Standard Edition (build 7601), 64-bit"},
        {NT, 6, 2, 9200, SRV, 0, L"", {9, 7, 0},
         L"Microsoft Windows Server 2012 Standard Edition (build 9200), 64-bit"},
        {NT, 6, 3, 9600, SRV, 0, L"", {9, 7, 0},
         L"Microsoft Windows Server 2012 R2 Standard Edition (build 9600), 64-bit"},
        {NT, 6, 3, 9600, WS, 0, L"", {9, 48, 0}, L"Microsoft Windows 8.1 Professional (build 9600), 64-bit"},
        {NT, 6, 4, 9841, WS, 0, L"", {9, 48, 0}, L"Microsoft Windows 10 Professional (build 9841), 64-bit"},
        {NT, 6, 4, 9841, SRV, 0, L"", {9, 7, 0}, L"Microsoft Windows 10 Server Standard Edition (build 9841), 64-bit"},
        {NT, 6, 0, 6002, WS, 0, L"", {0, 3, 0}, L"Microsoft Windows Vista Home Premium Edition (build 6002), 32-bit"},
    };
    for (const Row& r : servers)
        EXPECT_EQ(std::wstring(r.expected), show(win32::buildOSName(recordOf(r), r.facts)))
            << r.major << "." << r.minor << "." << r.build;
}

TEST(OSName, ServicePackTextEndsAtItsRoom) {
    OSVERSIONINFOEXW record = {};
    record.dwOSVersionInfoSize = sizeof record;
    record.dwPlatformId = VER_PLATFORM_WIN32_NT;
    record.dwMajorVersion = 6;
    record.dwMinorVersion = 1;
    record.dwBuildNumber = 7601;
    record.wProductType = VER_NT_WORKSTATION;
    for (wchar_t& c : record.szCSDVersion) c = L'x'; // no terminator
    record.wServicePackMajor = 0x4141;
    std::wstring name = show(win32::buildOSName(record, OSNameFacts{0, 0, 0}));
    EXPECT_EQ(L"Microsoft Windows 7 " + std::wstring(128, L'x') + L" (build 7601), 32-bit", name);
}

} // namespace
