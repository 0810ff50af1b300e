#include <gtest/gtest.h>

#include "rilo/CURI.h"
#include "rilo/IEnum.h"
#include "uriTestSupport.h"

using namespace rilo;

namespace {

#define N nullptr

// One parsed text against every component. Raw forms first, decoded forms after.
struct ParseCase {
    const wchar_t* text;
    const wchar_t* scheme;
    const wchar_t* rawSsp;
    const wchar_t* rawAuthority;
    const wchar_t* rawUserInfo;
    const wchar_t* host;
    const wchar_t* portText;
    int port;
    const wchar_t* rawPath;
    const wchar_t* rawFileName;
    const wchar_t* rawName;
    const wchar_t* rawExtension;
    const wchar_t* rawFolderPath;
    const wchar_t* rawQuery;
    const wchar_t* rawFragment;
    // decoded
    const wchar_t* userInfo;
    const wchar_t* path;
    const wchar_t* fileName;
    const wchar_t* folderPath;
    const wchar_t* query;
    bool relative;
    bool hierarchical;
    bool folder;
    bool empty;
    const wchar_t* text2;   // toString
    const wchar_t* ascii;   // toASCIIString
};

const ParseCase parseCases[] = {
    {L"file:///C:/dir/name.txt", L"file", L"///C:/dir/name.txt", L"", N, L"", N, -1,
     L"/C:/dir/name.txt", L"name.txt", L"name.txt", L".txt", L"/C:/dir/", N, N,
     N, L"/C:/dir/name.txt", L"name.txt", L"/C:/dir/", N, false, true, false, false,
     L"file:///C:/dir/name.txt", L"file:///C:/dir/name.txt"},
    // The UTF-8 escape is decoded by the text constructor; %20 stays in the raw path.
    {L"file:///C:/M%C3%BCller%20a.txt", L"file", L"///C:/M\u00FCller%20a.txt", L"", N, L"", N, -1,
     L"/C:/M\u00FCller%20a.txt", L"M\u00FCller%20a.txt", L"M\u00FCller%20a.txt", L".txt", L"/C:/", N, N,
     N, L"/C:/M\u00FCller a.txt", L"M\u00FCller a.txt", L"/C:/", N, false, true, false, false,
     L"file:///C:/M\u00FCller%20a.txt", L"file:///C:/M%C3%BCller%20a.txt"},
    {L"proto://u@h:81/a?x=1&y=2#top", L"proto", L"//u@h:81/a?x=1&y=2#top", L"u@h:81", L"u", L"h", L"81", 81,
     L"/a", L"a", L"a", N, L"/", L"x=1&y=2", L"top",
     L"u", L"/a", L"a", L"/", L"x=1&y=2", false, true, false, false,
     L"proto://u@h:81/a?x=1&y=2#top", L"proto://u@h:81/a?x=1&y=2#top"},
    // A broken port keeps the authority only as a whole.
    {L"proto://h:/a", L"proto", L"//h:/a", L"h:", N, N, N, -1,
     L"/a", L"a", L"a", N, L"/", N, N,
     N, L"/a", L"a", L"/", N, false, true, false, false, L"proto://h:/a", L"proto://h:/a"},
    {L"proto://u@h:x/a", L"proto", L"//u@h:x/a", L"u@h:x", N, N, N, -1,
     L"/a", L"a", L"a", N, L"/", N, N,
     N, L"/a", L"a", L"/", N, false, true, false, false, L"proto://u@h:x/a", L"proto://u@h:x/a"},
    {L"proto://[::1]/a", L"proto", L"//[::1]/a", L"[::1]", N, L"[::1]", N, -1,
     L"/a", L"a", L"a", N, L"/", N, N,
     N, L"/a", L"a", L"/", N, false, true, false, false, L"proto://[::1]/a", L"proto://[::1]/a"},
    {L"proto://[::1]:8/a", L"proto", L"//[::1]:8/a", L"[::1]:8", N, L"[::1]", L"8", 8,
     L"/a", L"a", L"a", N, L"/", N, N,
     N, L"/a", L"a", L"/", N, false, true, false, false, L"proto://[::1]:8/a", L"proto://[::1]:8/a"},
    {L"urn:a:b", L"urn", L"a:b", N, N, N, N, -1,
     L"a:b", L"a:b", L"a:b", N, N, N, N,
     N, L"a:b", L"a:b", N, N, false, false, false, false, L"urn:a:b", L"urn:a:b"},
    // A drive letter reads as a scheme.
    {L"C:\\temp\\a.txt", L"C", L"\\temp\\a.txt", N, N, N, N, -1,
     L"\\temp\\a.txt", L"\\temp\\a.txt", L"\\temp\\a.txt", L".txt", N, N, N,
     N, L"\\temp\\a.txt", L"\\temp\\a.txt", N, N, false, false, false, false,
     L"C:\\temp\\a.txt", L"C:\\temp\\a.txt"},
    // Dot segments leave the decoded path only; the folder path comes from the raw path.
    {L"a/b/../c", N, L"a/b/../c", N, N, N, N, -1,
     L"a/b/../c", L"c", L"c", N, L"a/b/../", N, N,
     N, L"a/c", L"c", L"a/b/../", N, true, true, false, false, L"a/b/../c", L"a/b/../c"},
    {L"", N, L"", N, N, N, N, -1,
     N, N, N, N, N, N, N,
     N, N, N, N, N, true, true, false, true, L"", L""},
    {L"?a=1", N, L"?a=1", N, N, N, N, -1,
     N, N, N, N, N, L"a=1", N,
     N, N, N, N, L"a=1", true, true, false, false, L"?a=1", L"?a=1"},
    {L"/", N, L"/", N, N, N, N, -1,
     L"/", N, N, N, L"/", N, N,
     N, L"/", N, L"/", N, true, true, true, false, L"/", L"/"},
    {L"dir/", N, L"dir/", N, N, N, N, -1,
     L"dir/", N, N, N, N, N, N,
     N, L"dir/", N, N, N, true, true, true, false, L"dir/", L"dir/"},
    {L"/a/b/", N, L"/a/b/", N, N, N, N, -1,
     L"/a/b/", N, L"b", N, L"/a/", N, N,
     N, L"/a/b/", N, L"/a/", N, true, true, true, false, L"/a/b/", L"/a/b/"},
    // %2541 decodes once, to %41.
    {L"http://h/p%2541?x=1&y=%2541", L"http", L"//h/p%2541?x=1&y=%2541", L"h", N, L"h", N, -1,
     L"/p%2541", L"p%2541", L"p%2541", N, L"/", L"x=1&y=%2541", N,
     N, L"/p%41", L"p%41", L"/", L"x=1&y=%41", false, true, false, false,
     L"http://h/p%2541?x=1&y=%2541", L"http://h/p%2541?x=1&y=%2541"},
    // An invalid UTF-8 run is read as Latin-1; a lead byte before a plain character too.
    {L"/%E9/%C3x", N, L"/\u00E9/\u00C3x", N, N, N, N, -1,
     L"/\u00E9/\u00C3x", L"\u00C3x", L"\u00C3x", N, L"/\u00E9/", N, N,
     N, L"/\u00E9/\u00C3x", L"\u00C3x", L"/\u00E9/", N, true, true, false, false,
     L"/\u00E9/\u00C3x", L"/%C3%A9/%C3%83x"},
    {L"file://server/share/a.txt", L"file", L"//server/share/a.txt", L"server", N, L"server", N, -1,
     L"/share/a.txt", L"a.txt", L"a.txt", L".txt", L"/share/", N, N,
     N, L"/share/a.txt", L"a.txt", L"/share/", N, false, true, false, false,
     L"file://server/share/a.txt", L"file://server/share/a.txt"},
    {L"mailto:someone@example.com", L"mailto", L"someone@example.com", N, N, N, N, -1,
     L"someone@example.com", L"someone@example.com", L"someone@example.com", L".com", N, N, N,
     N, L"someone@example.com", L"someone@example.com", N, N, false, false, false, false,
     L"mailto:someone@example.com", L"mailto:someone@example.com"},
    {L"proto://h", L"proto", L"//h", L"h", N, L"h", N, -1,
     N, N, N, N, N, N, N,
     N, N, N, N, N, false, true, false, false, L"proto://h", L"proto://h"},
    {L"proto:/a/./b/../c?q#f", L"proto", L"/a/./b/../c?q#f", N, N, N, N, -1,
     L"/a/./b/../c", L"c", L"c", N, L"/a/./b/../", L"q", L"f",
     N, L"/a/c", L"c", L"/a/./b/../", L"q", false, true, false, false,
     L"proto:/a/./b/../c?q#f", L"proto:/a/./b/../c?q#f"},
    {L".profile", N, L".profile", N, N, N, N, -1,
     L".profile", L".profile", L".profile", L".profile", N, N, N,
     N, L".profile", L".profile", N, N, true, true, false, false, L".profile", L".profile"},
    // A network-path reference: relative, yet with an authority.
    {L"//h/x", N, L"//h/x", L"h", N, L"h", N, -1,
     L"/x", L"x", L"x", N, L"/", N, N,
     N, L"/x", L"x", L"/", N, true, true, false, false, L"//h/x", L"//h/x"},
    // An empty scheme-specific part is opaque with an empty (present) path.
    {L"file:", L"file", L"", N, N, N, N, -1,
     L"", L"", L"", N, N, N, N,
     N, L"", L"", N, N, false, false, false, false, L"file:", L"file:"},
    {L"proto://u%40x@h/p%2Fq.tar.gz", L"proto", L"//u%40x@h/p%2Fq.tar.gz", L"u%40x@h", L"u%40x", L"h", N, -1,
     L"/p%2Fq.tar.gz", L"p%2Fq.tar.gz", L"p%2Fq.tar.gz", L".gz", L"/", N, N,
     L"u@x", L"/p/q.tar.gz", L"p/q.tar.gz", L"/", N, false, true, false, false,
     L"proto://u%40x@h/p%2Fq.tar.gz", L"proto://u%40x@h/p%2Fq.tar.gz"},
    // Present but empty query and fragment.
    {L"http://h/a?#", L"http", L"//h/a?#", L"h", N, L"h", N, -1,
     L"/a", L"a", L"a", N, L"/", L"", L"",
     N, L"/a", L"a", L"/", L"", false, true, false, false, L"http://h/a?#", L"http://h/a?#"},
    {L"file:///C:/a%20b/", L"file", L"///C:/a%20b/", L"", N, L"", N, -1,
     L"/C:/a%20b/", N, L"a%20b", N, L"/C:/", N, N,
     N, L"/C:/a b/", N, L"/C:/", N, false, true, true, false, L"file:///C:/a%20b/", L"file:///C:/a%20b/"},
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, EveryComponent) {
    const ParseCase& c = GetParam();
    CURI u{String(c.text)};
    SCOPED_TRACE(narrow(c.text));
    EXPECT_EQ(want(c.scheme), show(u.getScheme()));
    EXPECT_EQ(want(c.rawSsp), show(u.getRawSchemeSpecificPart()));
    EXPECT_EQ(want(c.rawAuthority), show(u.getRawAuthority()));
    EXPECT_EQ(want(c.rawUserInfo), show(u.getRawUserInfo()));
    EXPECT_EQ(want(c.host), show(u.getHost()));
    EXPECT_EQ(want(c.portText), show(u.getPortText()));
    EXPECT_EQ(c.port, u.getPort());
    EXPECT_EQ(want(c.rawPath), show(u.getRawPath()));
    EXPECT_EQ(want(c.rawFileName), show(u.getRawFileName()));
    EXPECT_EQ(want(c.rawName), show(u.getRawName()));
    EXPECT_EQ(want(c.rawExtension), show(u.getRawExtension()));
    EXPECT_EQ(want(c.rawFolderPath), show(u.getRawFolderPath()));
    EXPECT_EQ(want(c.rawQuery), show(u.getRawQuery()));
    EXPECT_EQ(want(c.rawFragment), show(u.getRawFragment()));
    EXPECT_EQ(want(c.userInfo), show(u.getUserInfo()));
    EXPECT_EQ(want(c.path), show(u.getPath()));
    EXPECT_EQ(want(c.fileName), show(u.getFileName()));
    EXPECT_EQ(want(c.folderPath), show(u.getFolderPath()));
    EXPECT_EQ(want(c.query), show(u.getQuery()));
    EXPECT_EQ(want(c.rawFragment), show(u.getFragment()));
    EXPECT_EQ(c.relative, u.isRelative());
    EXPECT_EQ(c.hierarchical, u.isHierarchical());
    EXPECT_EQ(c.folder, u.isFolder());
    EXPECT_EQ(c.empty, u.isEmpty());
    EXPECT_EQ(want(c.text2), show(u.toString()));
    EXPECT_EQ(want(c.ascii), show(u.toASCIIString()));
    // The has operations tell null from empty.
    EXPECT_EQ(c.scheme != nullptr, u.hasScheme());
    EXPECT_EQ(c.rawAuthority != nullptr, u.hasAuthority());
    EXPECT_EQ(c.host != nullptr, u.hasHost());
    EXPECT_EQ(c.portText != nullptr, u.hasPort());
    EXPECT_EQ(c.path != nullptr, u.hasPath());
    EXPECT_EQ(c.fileName != nullptr, u.hasFileName());
    EXPECT_EQ(c.rawName != nullptr, u.hasName());
    EXPECT_EQ(c.rawExtension != nullptr, u.hasExtension());
    EXPECT_EQ(c.folderPath != nullptr, u.hasFolderPath());
    EXPECT_EQ(c.query != nullptr, u.hasQuery());
    EXPECT_EQ(c.rawFragment != nullptr, u.hasFragment());
    EXPECT_EQ(c.userInfo != nullptr || c.rawUserInfo != nullptr, u.hasUserInfo());
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseTable, ::testing::ValuesIn(parseCases));

TEST(CURIParse, DecodedAuthorityAndSchemeSpecificPart) {
    CURI u(String(L"proto://u%40x@h/p%2Fq?a%3Db"));
    EXPECT_EQ(L"u@x@h", show(u.getAuthority()));
    EXPECT_EQ(L"//u@x@h/p/q?a=b", show(u.getSchemeSpecificPart()));
    EXPECT_EQ(L"p/q", show(u.getName()));
}

TEST(CURIParse, DotSegmentsOfTheDecodedPath) {
    struct { const wchar_t* text; const wchar_t* path; } cases[] = {
        {L"/a/./b", L"/a/b"},           {L"/a/.", L"/a/"},
        {L"/a/b/../../../c", L"/../c"}, {L"a/../..", L".."},
        {L"a/..", L""},                 {L"/../a", L"/../a"},
        {L"./a", L"a"},                 {L"/a/b/../c/./d", L"/a/c/d"},
        {L"/a..b/..c/", L"/a..b/..c/"}, {L"/a/b/..", L"/a/"},
        {L"/.hidden/x", L"/.hidden/x"},
        // At the root and between: what cannot be cancelled stays, in order.
        {L"/.", L"/"},                  {L"/..", L"/.."},
        {L"/./", L"/"},                 {L"/../..", L"/../.."},
        {L"/a/./../..", L"/.."},        {L"/x/../y/./z/..", L"/y/"},
        {L"a//..", L"a/"},              {L".//../a", L"/../a"},
        {L"..//..", L"../"},            {L"../a/../b", L"../b"},
        {L"a/./../b", L"b"},            {L"./../a", L"../a"},
        {L"./.", L""},                  {L"x/..//y", L"/y"},
        {L"/..a/.../...", L"/..a/.../..."},
    };
    for (const auto& c : cases) {
        CURI u{String(c.text)};
        EXPECT_EQ(want(c.path), show(u.getPath())) << narrow(c.text);
        EXPECT_EQ(want(c.text), show(u.getRawPath())) << narrow(c.text);
    }
}

TEST(CURIParse, RootAndRootFolder) {
    EXPECT_TRUE(CURI(String("file:///")).isRoot());
    EXPECT_FALSE(CURI(String("file:///a")).isRoot());
    EXPECT_TRUE(CURI(String("file:///a")).isInRootFolder());
    EXPECT_FALSE(CURI(String("file:///a/b")).isInRootFolder());
    EXPECT_FALSE(CURI(String("")).isRoot());
}

TEST(CURIParse, IsSchemeIgnoresCase) {
    CURI u(String("FiLe:///x"));
    EXPECT_TRUE(u.isScheme(String("file")));
    EXPECT_FALSE(u.isScheme(String("fil")));
    EXPECT_FALSE(CURI(String("/x")).isScheme(String("")));
}

TEST(CURIParse, IsExtension) {
    CURI withExt(String("a.txt"));
    CURI without(String("a"));
    EXPECT_TRUE(withExt.isExtension(String(".TXT")));
    EXPECT_FALSE(withExt.isExtension(String("txt")));
    EXPECT_FALSE(withExt.isExtension(String("")));
    EXPECT_TRUE(without.isExtension(String("")));
    EXPECT_FALSE(without.isExtension(String(".txt")));
}

TEST(CURIParse, EqualsComparesTheWholeTextWithCase) {
    CURI a(String("FILE:///a"));
    CURI b(String("file:///a"));
    CURI c(String("file:///a"));
    EXPECT_FALSE(a.equals(b));
    EXPECT_TRUE(b.equals(c));
    EXPECT_TRUE(b.equals(static_cast<const IURI*>(&c)));
    EXPECT_FALSE(b.equals(static_cast<const IURI*>(nullptr)));
    IURI& writable = c;
    EXPECT_TRUE(b.equals(writable));
}

TEST(CURIParse, QueryParametersSplitBeforeDecoding) {
    CURI u(String("http://h/?x=1&y=%2541&a%26b=c%3Dd&&Y=late&flag"));
    // Names match without case; the first match wins; each part is decoded once.
    EXPECT_EQ(L"%41", show(u.getQueryParameter(String("Y"))));
    EXPECT_EQ(L"1", show(u.getQueryParameter(String("x"))));
    EXPECT_EQ(L"c=d", show(u.getQueryParameter(String("a&b"))));
    EXPECT_EQ(L"<null>", show(u.getQueryParameter(String("a"))));
    EXPECT_EQ(L"<null>", show(u.getQueryParameter(String("z"))));
    EXPECT_EQ(L"<null>", show(u.getQueryParameter(String("flag"))));

    P<IEnum> names = u.getQueryParameterNames();
    std::wstring all;
    while (names->hasMore()) {
        PC<IBase> n = names->next();
        all += show(String(dynamic_cast<const IString*>(n.get()))) + L"|";
    }
    EXPECT_EQ(L"x|y|a&b||Y|flag|", all);
}

TEST(CURIParse, NoQueryGivesNoParameters) {
    EXPECT_FALSE(CURI(String("http://h/")).getQueryParameterNames()->hasMore());
    EXPECT_FALSE(CURI(String("http://h/?")).getQueryParameterNames()->hasMore());
    EXPECT_TRUE(CURI(String("http://h/")).getQueryParameter(String("a")).isNull());
}

TEST(CURIParse, ParentAndFolderURIs) {
    struct { const wchar_t* text; const wchar_t* parent; const wchar_t* folder; } cases[] = {
        {L"file:///C:/dir/a.txt?q#f", L"file:///C:/dir/?q#f", L"file:///C:/dir/?q#f"},
        {L"file:///C:/dir/", L"file:///C:/", L"file:///C:/dir/"},
        {L"file:///C:/", L"file:///", L"file:///C:/"},
        // Above the root there is nothing, so a climb to the root ends.
        {L"file:///", N, L"file:///"},
        {L"proto://u@h:81/a/b", L"proto://u@h:81/a/", L"proto://u@h:81/a/"},
        {L"a.txt", N, N},
        {L"dir/", N, L"dir/"},
        {L"urn:a:b", N, N},
    };
    for (const auto& c : cases) {
        CURI u{String(c.text)};
        P<IURI> parent = u.getParentURI();
        P<IURI> folder = u.getFolderURI();
        EXPECT_EQ(want(c.parent), parent ? show(parent->toString()) : want(nullptr)) << narrow(c.text);
        EXPECT_EQ(want(c.folder), folder ? show(folder->toString()) : want(nullptr)) << narrow(c.text);
    }
}

TEST(CURIParse, ClimbingParentsEndsAtTheRoot) {
    P<IURI> u = adopt<IURI>(new CURI(String("file:///C:/a/b/c/d.txt")));
    int steps = 0;
    while (u && steps < 100) {
        u = u->getParentURI();
        ++steps;
    }
    EXPECT_EQ(6, steps);
}

TEST(CURIParse, CloneAssignAndSetQuery) {
    CURI u(String("proto://u@h:81/a%20b?x=1#f"));
    P<IURI> copy = u.clone();
    EXPECT_TRUE(copy->equals(u));
    EXPECT_EQ(81, copy->getPort());
    EXPECT_EQ(L"/a b", show(copy->getPath()));

    CURI other;
    other = u;
    EXPECT_EQ(show(u.toString()), show(other.toString()));
    EXPECT_EQ(L"a b", show(other.getName()));

    u.setQuery(String("k=v w&z"));
    EXPECT_EQ(L"k=v%20w&z", show(u.getRawQuery()));
    EXPECT_EQ(L"k=v w&z", show(u.getQuery()));
    EXPECT_EQ(L"proto://u@h:81/a%20b?k=v%20w&z#f", show(u.toString()));
    // The scheme-specific part keeps its former text.
    EXPECT_EQ(L"//u@h:81/a%20b?x=1#f", show(u.getRawSchemeSpecificPart()));
    u.setQuery(String());
    EXPECT_FALSE(u.hasQuery());
    EXPECT_EQ(L"proto://u@h:81/a%20b#f", show(u.toString()));
}

TEST(CURIParse, DefaultConstructed) {
    CURI u;
    EXPECT_TRUE(u.isEmpty());
    EXPECT_TRUE(u.isRelative());
    EXPECT_TRUE(u.isHierarchical());
    EXPECT_EQ(-1, u.getPort());
    EXPECT_EQ(L"", show(u.toString()));
    EXPECT_EQ(L"<null>", show(u.getRawSchemeSpecificPart()));
}

TEST(CURIParse, UTF8TextForm) {
    CURI u(String(L"file:///\u00FC"));
    String t = u.toUTF8String();
    EXPECT_EQ(L"file:///\u00FC", show(t));
    EXPECT_EQ(10, t->getSize());
}

} // namespace
