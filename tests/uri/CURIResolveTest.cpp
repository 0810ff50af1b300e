/*
 * Checks how a URI is resolved against a base and how it is made relative to one, mostly from
 * tables of literal texts. Both operations change the object they are called on, so a test builds
 * the URI, applies the base and then reads the whole text or single components back. The resolving
 * table sends each row through three routes, the method, the two-URI constructor and createURI,
 * which must agree. The last test chains the two operations with one base and expects the starting
 * text again.
 */
#include <gtest/gtest.h>

#include "rilo/CURI.h"
#include "rilo/createURI.h"
#include "uriTestSupport.h"

using namespace rilo;

namespace {

#define N nullptr

struct Case {
    const wchar_t* base;
    const wchar_t* reference;
    const wchar_t* expected;
};

TEST(CURIResolve, Table) {
    // Three rows need a closer look. For "../../../d.txt" the base path is cut to /a/b/, two of
    // the ".." remove b and a, and the third finds no folder left and stays, giving /../d.txt.
    // "?q" has an empty path that still replaces c.txt, so the result is /a/b/?q, while "#f" alone
    // keeps c.txt. An empty reference also keeps the path but drops the fragment of the base, as
    // the row with #g shows.
    const Case cases[] = {
        {L"file:///a/b/c.txt", L"d.txt", L"file:///a/b/d.txt"},
        {L"file:///a/b/c.txt", L"../d.txt", L"file:///a/d.txt"},
        {L"file:///a/b/c.txt", L"../../../d.txt", L"file:///../d.txt"},
        {L"file:///a/b/c.txt", L"/x", L"file:///x"},
        {L"file:///a/b/c.txt", L"//h/x", L"file://h/x"},
        {L"file:///a/b/c.txt", L"?q", L"file:///a/b/?q"},
        {L"file:///a/b/c.txt", L"#f", L"file:///a/b/c.txt#f"},
        {L"file:///a/b/c.txt", L"", L"file:///a/b/c.txt"},
        {L"file:///a/b/c.txt#g", L"", L"file:///a/b/c.txt"},
        {L"file:///a/b/c.txt", L"proto:x", L"proto:x"},
        {L"file:///a/b/c.txt", L".", L"file:///a/b/"},
        {L"file:///a/b/c.txt", L"..", L"file:///a/"},
        {L"file:///a/b/c.txt", L"d/e/../f", L"file:///a/b/d/f"},
        {L"file:///a/b/c.txt", L"d.txt?x#y", L"file:///a/b/d.txt?x#y"},
        {L"file:///a/b/", L"c%20d.txt", L"file:///a/b/c%20d.txt"},
        {L"proto://u@h:81/a/b", L"c?x#y", L"proto://u@h:81/a/c?x#y"},
        // A base with an authority and no path: the merged path starts with "/".
        {L"proto://h", L"d.txt", L"proto://h/d.txt"},
        {L"a/b", L"c", L"a/c"},
    };
    for (const auto& c : cases) {
        CURI base{String(c.base)};
        CURI u{String(c.reference)};
        u.resolve(base);
        EXPECT_EQ(want(c.expected), show(u.toString())) << narrow(c.base) << " + " << narrow(c.reference);
        // The same through the two-URI constructor and createURI.
        CURI made(base, CURI(String(c.reference)));
        EXPECT_EQ(want(c.expected), show(made.toString()));
        // The reference starts with an object in it, so createURI has to replace a held URI here
        // and not just fill a null one.
        P<IURI> out = adopt<IURI>(new CURI());
        createURI(out, base, CURI(String(c.reference)));
        EXPECT_EQ(want(c.expected), show(out->toString()));
    }
}

TEST(CURIResolve, RecomputedComponents) {
    CURI base(String("file:///a/b/c.txt"));
    CURI u(String("d.txt?x#y"));
    u.resolve(base);
    // This part is everything after "file:", so it takes in the fragment "#y" as well as the
    // query.
    EXPECT_EQ(L"///a/b/d.txt?x#y", show(u.getRawSchemeSpecificPart()));
    EXPECT_FALSE(u.isRelative());
    EXPECT_EQ(L"d.txt", show(u.getFileName()));
    EXPECT_EQ(L"/a/b/", show(u.getFolderPath()));
    EXPECT_EQ(L"", show(u.getHost()));

    CURI plain(String("d.txt"));
    plain.resolve(base);
    EXPECT_EQ(L"///a/b/d.txt", show(plain.getRawSchemeSpecificPart()));

    CURI withUser(String("c"));
    // The escape keeps the first "@" from being read as the end of the user info; getUserInfo
    // decodes it, so "u%40v" comes back as "u@v".
    withUser.resolve(CURI(String("proto://u%40v@h:81/a/b")));
    EXPECT_EQ(L"u@v", show(withUser.getUserInfo()));
    EXPECT_EQ(L"h", show(withUser.getHost()));
    EXPECT_EQ(81, withUser.getPort());
}

TEST(CURIResolve, BaseWithoutSchemeLeavesItRelative) {
    CURI u(String("c"));
    // The path merges as usual, but this base has no scheme to pass on. Being relative depends on
    // the scheme, so "/a/c" still counts as relative despite its leading slash.
    u.resolve(CURI(String("/a/b")));
    EXPECT_TRUE(u.isRelative());
    EXPECT_EQ(L"/a/c", show(u.toString()));
}

TEST(CURIRelativize, Table) {
    struct { const wchar_t* uri; const wchar_t* base; const wchar_t* expected; bool relative; } cases[] = {
        {L"file:///a/b/c.txt", L"file:///a/b/", L"c.txt", true},
        {L"file:///a/b/c.txt", L"file:///a/b/d.txt", L"../c.txt", true},
        {L"file:///a/b/c.txt", L"file:///x/", L"file:///a/b/c.txt", false},
        {L"file:///a/b/c.txt", L"file:///", L"a/b/c.txt", true},
        {L"file:///a/b/", L"file:///a/b/", L"", true},
        // Equal to its base: an empty path, no character dropped from nothing.
        {L"file:///a/b.txt", L"file:///a/b.txt", L"", true},
        {L"file:///a/b/c/", L"file:///a/x/", L"../b/c/", true},
        {L"file:///a/b/c.txt", L"FILE:///a/b/", L"file:///a/b/c.txt", false},
        {L"file:///a/b/c.txt", L"proto:///a/b/", L"file:///a/b/c.txt", false},
        {L"file:///a/b/c.txt", L"/a/b/", L"file:///a/b/c.txt", false},
        // Other hosts are not below the base; the authority compares without case.
        {L"proto://h1/a/b.txt", L"proto://h2/a/", L"proto://h1/a/b.txt", false},
        {L"proto://H1/a/b.txt", L"proto://h1/a/", L"b.txt", true},
        {L"proto://h/a/b.txt", L"proto:/a/", L"proto://h/a/b.txt", false},
        {L"proto:/a/b.txt", L"proto:/a/", L"b.txt", true},
        {L"d/e.txt", L"file:///d/", L"d/e.txt", true},
    };
    for (const auto& c : cases) {
        CURI u{String(c.uri)};
        u.relativize(CURI(String(c.base)));
        EXPECT_EQ(want(c.expected), show(u.toString())) << narrow(c.uri) << " - " << narrow(c.base);
        EXPECT_EQ(c.relative, u.isRelative()) << narrow(c.uri) << " - " << narrow(c.base);
    }
}

TEST(CURIRelativize, ComponentsAfterwards) {
    CURI u(String("proto://u@h:81/a/b.txt?q#f"));
    u.relativize(CURI(String("proto://u@h:81/a/")));
    EXPECT_EQ(L"b.txt?q#f", show(u.toString()));
    EXPECT_FALSE(u.hasHost());
    EXPECT_FALSE(u.hasUserInfo());
    EXPECT_FALSE(u.hasPort());
    EXPECT_FALSE(u.hasAuthority());
    // With no port left, the number reads as -1.
    EXPECT_EQ(-1, u.getPort());
    // "b.txt" has no slash, so there is no folder part at all, while the query and the fragment
    // survive.
    EXPECT_FALSE(u.hasFolderPath());
    EXPECT_EQ(L"b.txt", show(u.getName()));
    EXPECT_EQ(L"q", show(u.getQuery()));
    EXPECT_EQ(L"f", show(u.getFragment()));

    CURI same(String("file:///a/b/"));
    same.relativize(CURI(String("file:///a/b/")));
    // The path is present but empty, which differs from having no path.
    EXPECT_TRUE(same.hasPath());
    EXPECT_EQ(L"", show(same.getPath()));
}

TEST(CURIRelativize, ResolvingTheResultGivesTheURIBack) {
    // Folder bases only: a file base counts as a folder too, so ../c.txt comes
    // from file:///a/b/d.txt and names another file when resolved against it.
    const wchar_t* bases[] = {L"file:///a/b/", L"file:///", L"file:///a/x/y/", L"file:///a/b/c/"};
    for (const wchar_t* b : bases) {
        CURI base{String(b)};
        // With the base /a/x/y/ the middle step is ../../b/c%20d.txt, and resolving removes y and
        // x again. The base /a/b/c/ shares the letter c with the file name but not a whole
        // segment, so it has to give ../c%20d.txt. The escape must pass both steps without being
        // escaped a second time.
        CURI u(String("file:///a/b/c%20d.txt"));
        u.relativize(base);
        u.resolve(base);
        EXPECT_EQ(L"file:///a/b/c%20d.txt", show(u.toString())) << narrow(b);
    }
}

} // namespace
