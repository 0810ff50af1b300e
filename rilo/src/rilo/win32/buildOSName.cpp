/*
 * Turns a Windows version record into one readable line: product, edition, service pack, build
 * number and, for newer systems, word size and release. askOSNameFacts collects from the running
 * system what the record does not hold, and the two-argument buildOSName works from its arguments
 * alone. The one-argument form chains the two. Product texts may end in a blank or a comma; the
 * final assembly cleans these up, so the tables and branches need not agree on spacing.
 */
#include "rilo/win32/buildOSName.h"

#include <cwchar>
#include <string>

#include "rilo/CException.h"

namespace rilo {
namespace win32 {

namespace {

// These match the wProcessorArchitecture values of SYSTEM_INFO, which askOSNameFacts copies
// unchanged. A value outside the three gets no word size in the name.
const int ARCH_X86 = 0;
const int ARCH_ITANIUM = 6;
const int ARCH_X64 = 9;

struct TextOf {
    unsigned key;
    const wchar_t* text;
};

// Keyed by the type GetProductInfo reports. Type 0, kept when that call is absent or fails, has no
// row, so the name then carries no edition.
const TextOf productEditions[] = {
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

// Keys are exact build numbers, not lower bounds: build 19044 finds nothing. Each text brings its
// own leading comma because it is appended directly, without appendPart.
const TextOf releases[] = {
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

template <size_t N>
const wchar_t* lookUp(const TextOf (&table)[N], unsigned key) {
    // The first match wins. A miss gives an empty text rather than null, so callers can assign or
    // append the result unchecked.
    for (const TextOf& row : table)
        if (row.key == key) return row.text;
    return L"";
}

const wchar_t* pick(bool workstation, const wchar_t* forWorkstation, const wchar_t* forServer) {
    return workstation ? forWorkstation : forServer;
}

/// The product text and the edition text of 5.2 (2003, XP x64 and their kin).
void name52(const OSVERSIONINFOEXW& r, const OSNameFacts& facts, bool workstation, std::wstring& product,
            std::wstring& edition) {
    WORD suite = r.wSuiteMask;
    // The order is the rule: R2 wins over the suite bits, and these win over the workstation test.
    // Texts ending in a comma expect an edition to follow.
    if (facts.serverR2) product = L"Windows Server 2003 R2, ";
    else if (suite & 0x2000) product = L"Windows Storage Server 2003";
    else if (suite & 0x8000) product = L"Windows Home Server";
    else if (workstation && facts.architecture == ARCH_X64) product = L"Windows XP Professional x64 Edition";
    else product = L"Windows Server 2003, ";
    if (workstation) return;
    if (facts.architecture == ARCH_ITANIUM) {
        // Datacenter is tested first, so a mask of 0x82 gives Datacenter, not Enterprise. With
        // neither bit the edition stays empty and buildOSName drops the comma after "2003".
        if (suite & 0x80) edition = L"Datacenter Edition for Itanium-based Systems";
        else if (suite & 2) edition = L"Enterprise Edition for Itanium-based Systems";
    } else if (facts.architecture == ARCH_X64) {
        if (suite & 0x80) edition = L"Datacenter x64 Edition";
        else if (suite & 2) edition = L"Enterprise x64 Edition";
        else edition = L"Standard x64 Edition";
    } else {
        if (suite & 0x4000) edition = L"Compute Cluster Edition";
        else if (suite & 0x80) edition = L"Datacenter Edition";
        else if (suite & 2) edition = L"Enterprise Edition";
        else if (suite & 0x400) edition = L"Web Edition";
        else edition = L"Standard Edition";
    }
}

[[noreturn]] void unsupported() { throw CException(String::lit("Unsupported OS"), String()); }

/// Blanks at both ends go; the pieces are joined with one blank each.
std::wstring trimmed(const std::wstring& text) {
    // For "Windows 7 " the first non-blank is at 0 and the last at 8, so 9 units are kept. A text
    // of blanks alone has no first one and must leave before the subtraction.
    size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return std::wstring();
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

void appendPart(std::wstring& name, const std::wstring& part) {
    std::wstring piece = trimmed(part);
    if (!piece.empty()) name += L" " + piece;
}

} // namespace

OSNameFacts askOSNameFacts(const OSVERSIONINFOEXW& record) {
    OSNameFacts facts = {ARCH_X86, 0, 0};
    SYSTEM_INFO info = {};
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    typedef void(WINAPI * NativeInfo)(LPSYSTEM_INFO);
    // Looked up at run time, so the program does not need the export in order to start. The module
    // handle is borrowed and needs no release.
    NativeInfo native = kernel ? reinterpret_cast<NativeInfo>(
                                     reinterpret_cast<void*>(GetProcAddress(kernel, "GetNativeSystemInfo")))
                               : nullptr;
    // In a 32-bit process on 64-bit Windows, GetSystemInfo describes the emulated x86 processor;
    // the native call describes the real one, which is what the name should state.
    if (native) native(&info);
    else GetSystemInfo(&info);
    facts.architecture = info.wProcessorArchitecture;
    if (record.dwMajorVersion == 6 || record.dwMajorVersion == 10) {
        typedef BOOL(WINAPI * ProductInfo)(DWORD, DWORD, DWORD, DWORD, PDWORD);
        ProductInfo productInfo = kernel ? reinterpret_cast<ProductInfo>(
                                               reinterpret_cast<void*>(GetProcAddress(kernel, "GetProductInfo")))
                                         : nullptr;
        DWORD type = 0;
        if (productInfo && productInfo(record.dwMajorVersion, record.dwMinorVersion, 0, 0, &type))
            facts.productType = type;
    }
    // Queried for 5.2 alone, since name52 is the only reader of serverR2.
    if (record.dwMajorVersion == 5 && record.dwMinorVersion == 2) facts.serverR2 = GetSystemMetrics(SM_SERVERR2);
    return facts;
}

String buildOSName(const OSVERSIONINFOEXW& r, const OSNameFacts& facts) {
    // Domain controllers have a product type of their own and so count as servers here.
    bool workstation = r.wProductType == VER_NT_WORKSTATION;
    DWORD major = r.dwMajorVersion, minor = r.dwMinorVersion;
    DWORD build = r.dwBuildNumber;
    std::wstring product, edition;
    if (r.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
        // 9x keeps its version in the high word of the build number.
        build &= 0xFFFF;
        if (major != 4) unsupported();
        if (minor == 0) product = L"Windows 95";
        else if (minor == 10) product = L"Windows 98";
        else if (minor == 90) product = L"Windows ME";
        else unsupported();
    } else if (r.dwPlatformId != VER_PLATFORM_WIN32_NT || major <= 4) {
        // NT up to 4 and every platform other than 9x and NT end here, so the branches below can
        // rely on NT with a major version of 5 or more.
        unsupported();
    } else if (major == 6) {
        static const wchar_t* const names[][2] = {
            {L"Windows Vista ", L"Windows Server 2008 "}, {L"Windows 7 ", L"Windows Server 2008 R2 "},
            {L"Windows 8 ", L"Windows Server 2012 "},     {L"Windows 8.1 ", L"Windows Server 2012 R2 "},
            {L"Windows 10 ", L"Windows 10 Server "},
        };
        // The test keeps the index inside the table. For a higher minor version the product stays
        // empty, and the name goes on with edition and build.
        if (minor <= 4) product = pick(workstation, names[minor][0], names[minor][1]);
    } else if (major == 10) {
        // Both systems report major version 10, so the build number alone tells them apart.
        product = build >= 22000 ? pick(workstation, L"Windows 11 ", L"Windows 11 Server ")
                                 : pick(workstation, L"Windows 10 ", L"Windows 10 Server ");
    } else if (major == 5 && minor == 2) {
        name52(r, facts, workstation, product, edition);
    } else if (major == 5 && minor == 1) {
        product = L"Windows XP ";
        edition = (r.wSuiteMask & 0x200) ? L"Home Edition" : L"Professional";
    } else if (major == 5 && minor == 0) {
        product = L"Windows 2000 ";
        if (workstation) edition = L"Professional";
        else if (r.wSuiteMask & 0x80) edition = L"Datacenter Server";
        else if (r.wSuiteMask & 2) edition = L"Advanced Server";
        else edition = L"Server";
    }
    if (major == 6 || major == 10) edition = lookUp(productEditions, facts.productType);

    std::wstring name = L"Microsoft";
    // A product text whose edition is missing keeps no dangling comma.
    std::wstring productPart = trimmed(product);
    // The blanks are already trimmed, so a comma can only be the last unit: "Windows Server 2003,
    // " without an edition ends as "Windows Server 2003".
    if (edition.empty() && !productPart.empty() && productPart.back() == L',') productPart.pop_back();
    appendPart(name, productPart);
    appendPart(name, edition);
    // The length is capped at the field's 128 units, so a text filling it without a terminator is
    // not read past its end.
    appendPart(name, std::wstring(r.szCSDVersion, wcsnlen(r.szCSDVersion, 128)));
    wchar_t buildText[32];
    swprintf(buildText, 32, L" (build %lu)", static_cast<unsigned long>(build));
    name += buildText;
    if (r.dwPlatformId == VER_PLATFORM_WIN32_NT && major >= 6) {
        if (facts.architecture == ARCH_X64) name += L", 64-bit";
        else if (facts.architecture == ARCH_X86) name += L", 32-bit";
    }
    // An x64 build 19041 of type 48 without a service pack gives "Microsoft Windows 10
    // Professional (build 19041), 64-bit, 2004 20H1 - May 2020 Update".
    if (major == 10) name += lookUp(releases, build);
    return String(name.c_str());
}

// The facts come from the running system, so the record must describe this same machine.
String buildOSName(const OSVERSIONINFOEXW& record) { return buildOSName(record, askOSNameFacts(record)); }

} // namespace win32
} // namespace rilo
