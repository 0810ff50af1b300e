#include <gtest/gtest.h>

#include <string>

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

} // namespace
