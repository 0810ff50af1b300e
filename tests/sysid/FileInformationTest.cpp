#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "../support/testFiles.h"
#include "../support/textOf.h"
#include "rilo/IURI.h"
#include "rilo/win32/CFileInformation.h"
#include "sysIdSupport.h"

using namespace rilo;

namespace {

/// What these tests read of a file's information: its version resource.
using CVersionResource = win32::CFileInformation;

struct Texts {
    const wchar_t* company;
    const wchar_t* copyright;
    const wchar_t* trademarks;
    const wchar_t* original;
    const wchar_t* product;
    const wchar_t* productVersion;
    const wchar_t* description;
    const wchar_t* internal;
};

std::wstring shown(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(L"<null>"); }

TEST(FileInformation, VersionResourcesOfTestLibraries) {
    struct Row { const wchar_t* dll; Texts texts; const char* version; };
    const Row rows[] = {
        // The first translation only: the German block's trademark stays unseen.
        {L"sysid_version_two.dll",
         {L"Example Company", L"Copyright 2026", L"", L"sysid_version_two.dll", L"Example Product", L"5.6 beta",
          L"Two translations", L"versiontwo"},
         "1.2.3.4"},
        {L"sysid_version_notranslation.dll", {L"", L"", L"", L"", L"", L"", L"", L""}, "3.0.0.7"},
        {L"sysid_version_none.dll", {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, nullptr},
    };
    for (const Row& r : rows) {
        P<IURI> uri = getSystem()->fromNativePath(String((binFolder() + r.dll).c_str()));
        P<CVersionResource> info(new CVersionResource(uri.get()), adoptRef);
        String text;
        EXPECT_EQ(shown(r.texts.company), show(info->getCompanyName(text))) << r.dll;
        EXPECT_EQ(shown(r.texts.copyright), show(info->getLegalCopyright(text))) << r.dll;
        EXPECT_EQ(shown(r.texts.trademarks), show(info->getLegalTrademarks(text))) << r.dll;
        EXPECT_EQ(shown(r.texts.original), show(info->getOriginalFilename(text))) << r.dll;
        EXPECT_EQ(shown(r.texts.product), show(info->getProductName(text))) << r.dll;
        EXPECT_EQ(shown(r.texts.productVersion), show(info->getProductVersion(text))) << r.dll;
        EXPECT_EQ(shown(r.texts.description), show(info->getFileDescription(text))) << r.dll;
        EXPECT_EQ(shown(r.texts.internal), show(info->getInternalName(text))) << r.dll;
        P<CVersion> version;
        info->getFileVersion(version);
        EXPECT_EQ(r.version != nullptr, info->hasFileVersion()) << r.dll;
        if (r.version) {
            ASSERT_NE(nullptr, version.get());
            EXPECT_EQ(r.version, plain(version->toString())) << r.dll;
        } else {
            EXPECT_EQ(nullptr, version.get());
        }
    }
}

// Version resources built by hand, for what a resource compiler never writes.
typedef std::vector<BYTE> Bytes;

void padToFour(Bytes& bytes) {
    while (bytes.size() % 4) bytes.push_back(0);
}

// One node: its lengths, type and key, then its value bytes (of which valueLength counts,
// in bytes for binary values and in characters for texts), then its children.
Bytes node(const wchar_t* key, WORD type, const Bytes& value, WORD valueLength, const std::vector<Bytes>& children) {
    Bytes out(6, 0);
    for (const wchar_t* c = key; ; ++c) {
        out.push_back(static_cast<BYTE>(*c & 0xFF));
        out.push_back(static_cast<BYTE>(*c >> 8));
        if (!*c) break;
    }
    padToFour(out);
    out.insert(out.end(), value.begin(), value.end());
    for (const Bytes& child : children) {
        padToFour(out);
        out.insert(out.end(), child.begin(), child.end());
    }
    const WORD length = static_cast<WORD>(out.size());
    const WORD header[3] = {length, valueLength, type};
    std::memcpy(out.data(), header, sizeof header);
    return out;
}

Bytes textBytes(const wchar_t* text, size_t units) {
    Bytes out;
    for (size_t i = 0; i < units; ++i) {
        out.push_back(static_cast<BYTE>(text[i] & 0xFF));
        out.push_back(static_cast<BYTE>(text[i] >> 8));
    }
    return out;
}

// A text value; units of text are stored, length of them are counted.
Bytes textNode(const wchar_t* key, const wchar_t* text, size_t units, WORD length) {
    return node(key, 1, textBytes(text, units), length, {});
}

Bytes fixedPart(size_t bytes) {
    VS_FIXEDFILEINFO fixed = {};
    fixed.dwSignature = 0xFEEF04BD;
    fixed.dwStrucVersion = 0x10000;
    fixed.dwFileVersionMS = 0x00010002;
    fixed.dwFileVersionLS = 0x00030004;
    const BYTE* raw = reinterpret_cast<const BYTE*>(&fixed);
    return Bytes(raw, raw + bytes);
}

Bytes versionResource(size_t fixedBytes, const Bytes& translation, WORD translationLength, const Bytes& company,
                      WORD companyLength) {
    Bytes strings = node(L"040904b0", 1, {}, 0,
                         {node(L"CompanyName", 1, company, companyLength, {}),
                          textNode(L"ProductName", L"Product\0", 8, 8)});
    Bytes translations = node(L"Translation", 0, translation, translationLength, {});
    return node(L"VS_VERSION_INFO", 0, fixedPart(fixedBytes), static_cast<WORD>(fixedBytes),
                {node(L"StringFileInfo", 1, {}, 0, {strings}), node(L"VarFileInfo", 1, {}, 0, {translations})});
}

// A copy of the library without a version resource, given the resource.
std::wstring libraryWith(const std::wstring& folder, const wchar_t* name, const Bytes& resource) {
    std::wstring path = folder + name;
    if (!CopyFileW((binFolder() + L"sysid_version_none.dll").c_str(), path.c_str(), FALSE)) return std::wstring();
    HANDLE update = BeginUpdateResourceW(path.c_str(), FALSE);
    if (!update) return std::wstring();
    bool written = UpdateResourceW(update, RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO),
                                   MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), const_cast<BYTE*>(resource.data()),
                                   static_cast<DWORD>(resource.size()));
    if (!EndUpdateResourceW(update, !written) || !written) return std::wstring();
    return path;
}

TEST(FileInformation, VersionResourcesThatDoNotHoldWhatTheySay) {
    const Bytes usTranslation = {0x09, 0x04, 0xB0, 0x04};
    // A 2-byte translation whose padding reads as the code page of the string table.
    const Bytes shortTranslation = {0x09, 0x04, 0xB0, 0x04};
    const Bytes example = textBytes(L"Example\0", 8);
    // "Exam" counted, "ple" and the rest of the table behind it without a terminator.
    const Bytes unterminated = textBytes(L"Example", 7);
    struct Row {
        const char* what;
        const wchar_t* file;
        Bytes resource;
        const char* version;  // null: none
        const wchar_t* company;
        const wchar_t* product;
    } rows[] = {
        {"well formed", L"well.dll", versionResource(sizeof(VS_FIXEDFILEINFO), usTranslation, 4, example, 8), "1.2.3.4",
         L"Example", L"Product"},
        {"fixed part of 20 bytes", L"shortfixed.dll", versionResource(20, usTranslation, 4, example, 8), nullptr,
         L"Example", L"Product"},
        {"translation of 2 bytes", L"shorttranslation.dll",
         versionResource(sizeof(VS_FIXEDFILEINFO), shortTranslation, 2, example, 8), "1.2.3.4", L"", L""},
        {"text without its terminator", L"unterminated.dll",
         versionResource(sizeof(VS_FIXEDFILEINFO), usTranslation, 4, unterminated, 4), "1.2.3.4", L"Exam",
         L"Product"},
    };
    std::wstring folder = makeScratchFolder(L"tovi2_sysid_");
    ASSERT_FALSE(folder.empty());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::wstring path = libraryWith(folder, r.file, r.resource);
        ASSERT_FALSE(path.empty()) << GetLastError();
        P<IURI> uri = getSystem()->fromNativePath(String(path.c_str()));
        P<win32::CFileInformation> info(new win32::CFileInformation(uri.get()), adoptRef);
        String text;
        EXPECT_EQ(r.company, show(info->getCompanyName(text)));
        EXPECT_EQ(r.product, show(info->getProductName(text)));
        EXPECT_EQ(L"", show(info->getLegalCopyright(text)));
        EXPECT_EQ(r.version != nullptr, info->hasFileVersion());
        P<CVersion> version;
        info->getFileVersion(version);
        if (r.version && version) {
            EXPECT_EQ(r.version, plain(version->toString()));
        }
    }
    removeTree(folder.substr(0, folder.size() - 1));
}

} // namespace
