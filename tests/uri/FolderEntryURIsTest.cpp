/*
 * Compares the URIs that CFolderEntryURIs makes for the entries of a folder with those made by
 * resolving each name against that folder. The two must agree field by field over a grid of folder
 * forms and awkward names, each name as a file and as a folder. A null result means that the class
 * leaves the name to its caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rilo/CFolderEntryURIs.h"
#include "rilo/CURI.h"
#include "rilo/createURI.h"
#include "uriTestSupport.h"
#include "../support/uriFields.h"

using namespace rilo;

namespace {

// What the folder cursor made before: the name as a relative URI, resolved against the folder.
P<IURI> resolvedEntry(const IURI& folder, const std::wstring& name, bool isFolder) {
    P<IURI> relative, entry;
    // The name goes in as a path component, so characters such as "#" and "?" are escaped and
    // don't start a fragment or query. The added slash is what makes the entry a folder.
    createURI(relative, String(), String((name + (isFolder ? L"/" : L"")).c_str()));
    return createURI(entry, folder, *relative);
}

} // namespace

TEST(CFolderEntryURIs, SameURIsAsResolvingEachName) {
    const wchar_t* folders[] = {
        L"file:///C:/data/",
        L"file:///C:/Program%20Files/app/",
        L"file:///C:/M%C3%BCller/",
        L"file:///C:/caf\u00e9/",
        L"file://server/share/dir/",
        L"proto://u%40x@host:81/p/",
        L"proto://host:x/p/",
        L"file:///C:/a/./b/../c/",
        L"file:///C:/a/%2E%2E/b/",
        L"file:///C:/s%ED%A0%80t/",
        L"file:///C:/x%2Fy/",
        L"file:///",
        L"dir/",
        L"/rooted/",
        L"file:///C:/with?query",
        L"file:///C:/with/#fragment",
        L"file:///C:/dir",
    };
    const wchar_t* names[] = {
        L"a.txt", L"a b.txt", L"100%.txt", L"%41", L"x#y?z", L"caf\u00e9.doc", L".profile", L"a.b c.d%e",
        L"noext", L"tr\u00e9s #1", L"\U0001F600.png", L"...", L"a;b=c&d", L"ext.%20",
    };
    for (const wchar_t* f : folders) {
        CURI folder{String(f)};
        // As the cursor holds its folder: in folder form.
        CURI folderForm = folder.isFolder() || folder.isEmpty() ? folder : CURI(folder.toString() + "/");
        CFolderEntryURIs entries(folderForm);
        int served = 0;
        for (const wchar_t* name : names) {
            for (bool isFolder : {false, true}) {
                P<IURI> direct = entries.entryURI(name, isFolder);
                if (!direct) continue;
                ++served;
                P<IURI> expected = resolvedEntry(folderForm, name, isFolder);
                EXPECT_EQ(uriFieldsOf(*expected), uriFieldsOf(*direct))
                    << narrow(f) << " + " << narrow(name) << (isFolder ? " (folder)" : "");
            }
        }
        // A null result skips the comparison, so the count proves that none was skipped: 14 names,
        // each as file and as folder, make 28.
        EXPECT_EQ(2 * static_cast<int>(sizeof names / sizeof names[0]), served) << narrow(f);
    }
}

TEST(CFolderEntryURIs, NamesItCannotServeAreLeftToTheCaller) {
    CURI folder{String(L"file:///C:/data/")};
    CFolderEntryURIs entries(folder);
    // One plain name is served first, so the null results below come from the names and not from
    // the folder.
    EXPECT_TRUE(entries.entryURI(L"a.txt", false));
    for (const wchar_t* name : {L".", L"..", L"a/b", L""}) {
        EXPECT_FALSE(entries.entryURI(name, true)) << narrow(name);
    }
    // The empty URI: its entries' paths are the bare names, with no folder part.
    EXPECT_FALSE(CFolderEntryURIs(CURI()).entryURI(L"a.txt", false));
}
