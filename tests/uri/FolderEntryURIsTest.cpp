#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rilo/CFolderEntryURIs.h"
#include "rilo/CURI.h"
#include "rilo/createURI.h"
#include "uriTestSupport.h"

using namespace rilo;

namespace {

// Every component as text with its encoding, so that equal URIs must agree exactly.
std::wstring component(const String& s) {
    if (s.isNull()) return L"<null>";
    return std::to_wstring(s->getEncodingId()) + L":" + textOf(s);
}

std::vector<std::wstring> fieldsOf(const IURI& u) {
    const std::function<String()> getters[] = {
        [&] { return u.getScheme(); },       [&] { return u.getSchemeSpecificPart(); },
        [&] { return u.getRawSchemeSpecificPart(); }, [&] { return u.getAuthority(); },
        [&] { return u.getRawAuthority(); }, [&] { return u.getUserInfo(); },
        [&] { return u.getRawUserInfo(); },  [&] { return u.getHost(); },
        [&] { return u.getPortText(); },     [&] { return u.getPath(); },
        [&] { return u.getRawPath(); },      [&] { return u.getFileName(); },
        [&] { return u.getRawFileName(); },  [&] { return u.getName(); },
        [&] { return u.getRawName(); },      [&] { return u.getExtension(); },
        [&] { return u.getRawExtension(); }, [&] { return u.getFolderPath(); },
        [&] { return u.getRawFolderPath(); }, [&] { return u.getQuery(); },
        [&] { return u.getRawQuery(); },     [&] { return u.getFragment(); },
        [&] { return u.getRawFragment(); },  [&] { return u.toString(); },
    };
    std::vector<std::wstring> out;
    for (const auto& get : getters) out.push_back(component(get()));
    out.push_back(std::to_wstring(u.getPort()) + (u.isRelative() ? L" relative" : L"") +
                  (u.isHierarchical() ? L" hierarchical" : L"") + (u.isFolder() ? L" folder" : L""));
    return out;
}

// What the folder cursor made before: the name as a relative URI, resolved against the folder.
P<IURI> resolvedEntry(const IURI& folder, const std::wstring& name, bool isFolder) {
    P<IURI> relative, entry;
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
                EXPECT_EQ(fieldsOf(*expected), fieldsOf(*direct))
                    << narrow(f) << " + " << narrow(name) << (isFolder ? " (folder)" : "");
            }
        }
        EXPECT_EQ(2 * static_cast<int>(sizeof names / sizeof names[0]), served) << narrow(f);
    }
}

TEST(CFolderEntryURIs, NamesItCannotServeAreLeftToTheCaller) {
    CURI folder{String(L"file:///C:/data/")};
    CFolderEntryURIs entries(folder);
    EXPECT_TRUE(entries.entryURI(L"a.txt", false));
    for (const wchar_t* name : {L".", L"..", L"a/b", L""}) {
        EXPECT_FALSE(entries.entryURI(name, true)) << narrow(name);
    }
    // The empty URI: its entries' paths are the bare names, with no folder part.
    EXPECT_FALSE(CFolderEntryURIs(CURI()).entryURI(L"a.txt", false));
}
