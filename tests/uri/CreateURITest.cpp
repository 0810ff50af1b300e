/*
 * Checks the createURI overloads that build a URI from components or from a base and a reference,
 * and put it into the caller's reference. The component calls show which parts are escaped and how
 * a null part differs from an empty one. The base and reference calls are compared with the
 * resolving constructor as well as with literal texts.
 */
#include <gtest/gtest.h>

#include "rilo/CURI.h"
#include "rilo/createURI.h"
#include "uriTestSupport.h"

using namespace rilo;

namespace {

// The forms the conversion and the system object use, each against the component
// constructor's text; left-out and null components are absent.
TEST(CreateURI, ComponentForms) {
    P<IURI> u;
    createURI(u, String(), String(L"dir/a b.txt"));
    ASSERT_TRUE(u);
    EXPECT_EQ(L"dir/a%20b.txt", show(u->toString()));
    EXPECT_TRUE(u->isRelative());
    EXPECT_EQ(L"<null>", show(u->getRawAuthority()));

    createURI(u, String(), String(L"x"), String(), String(), String(), String());
    EXPECT_EQ(L"x", show(u->toString()));
    EXPECT_EQ(L"<null>", show(u->getQuery()));

    createURI(u, String(), String(L"x"), String(), String(), String(), String(), String(L"f g"));
    EXPECT_EQ(L"x#f%20g", show(u->toString()));
    EXPECT_EQ(L"f g", show(u->getFragment()));

    // A null path adds nothing after the host, not even a slash, and it reads back as null.
    createURI(u, String(L"file"), String(), String(L"server"));
    EXPECT_EQ(L"file://server", show(u->toString()));
    EXPECT_EQ(L"<null>", show(u->getRawPath()));

    // The host is empty, not null, so "//" is written with nothing after it. The path gets a slash
    // in front of the drive letter, which makes three slashes in a row.
    createURI(u, String(L"file"), String(L"C:/a.txt"), String::empty());
    EXPECT_EQ(L"file:///C:/a.txt", show(u->toString()));
    EXPECT_EQ(L"", show(u->getRawAuthority()));

    // With all seven parts given, the order shows: scheme, path, host, port as text, user info,
    // query, fragment.
    createURI(u, String(L"proto"), String(L"/p"), String(L"h"), String(L"81"), String(L"u"), String(L"q"), String(L"f"));
    EXPECT_EQ(L"proto://u@h:81/p?q#f", show(u->toString()));
    EXPECT_EQ(81, u->getPort());
}

TEST(CreateURI, ReplacesWhatTheOutReferenceHeld) {
    P<IURI> u;
    createURI(u, String(L"file"), String(L"C:/first.txt"), String::empty());
    // Keeps the first object alive, so the test can see that the next call stores a new object and
    // leaves the old one unchanged.
    P<IURI> first = u;
    P<IURI>& result = createURI(u, String(L"file"), String(L"C:/second.txt"), String::empty());
    EXPECT_EQ(&u, &result);
    EXPECT_NE(first.get(), u.get());
    EXPECT_EQ(L"file:///C:/first.txt", show(first->toString()));
    EXPECT_EQ(L"file:///C:/second.txt", show(u->toString()));
}

TEST(CreateURI, FromABaseAndAReference) {
    struct {
        const wchar_t* base; const wchar_t* reference; const wchar_t* expected;
    } cases[] = {
        {L"file:///C:/a/b.txt", L"c.txt", L"file:///C:/a/c.txt"},
        {L"file:///C:/a/", L"../x/y", L"file:///C:/x/y"},
        {L"proto://h/a/b", L"//g/z", L"proto://g/z"},
        {L"proto://h/a/b", L"#frag", L"proto://h/a/b#frag"},
    };
    // For "../x/y" the ".." removes the folder a from /C:/a/, which leaves /C:/x/y. "//g/z" brings
    // its own authority, so the path of the base plays no part.
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.expected));
        CURI base{String(c.base)};
        CURI reference{String(c.reference)};
        P<IURI> u;
        createURI(u, base, reference);
        ASSERT_TRUE(u);
        EXPECT_EQ(c.expected, show(u->toString()));
        // The same as the resolving constructor gives.
        CURI direct(base, reference);
        EXPECT_EQ(show(direct.toString()), show(u->toString()));
    }
}

} // namespace
