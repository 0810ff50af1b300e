/*
 * Runs tables of URI triples through rebaseURI, which moves a URI from one folder to another, and
 * compares the answers as text. One test covers the moves that succeed, the other those that must
 * give null. A relative URI goes with a null from and is placed directly under to. Several rows
 * cross from another scheme into "file", where names are also made fit for Windows.
 */
#include <gtest/gtest.h>

#include <string>

#include "rilo/CURI.h"
#include "rilo/ISystem.h"
#include "rilo/P.h"

#include "../support/textOf.h"

using namespace rilo;

namespace {

// nullptr stands for no URI (as an argument) and for a null answer (as expected).
P<IURI> uriOf(const char* text) { return text ? P<IURI>(new CURI(String(text)), adoptRef) : P<IURI>(); }

// Gives a null answer a text of its own, so that a failed comparison can print it like a URI.
std::string answerOf(const P<IURI>& uri) { return uri ? plain(uri->toString()) : std::string("<null>"); }

// One call of rebaseURI with its answer. Of the three inputs just from may be nullptr, because uri
// and to go into the trace text unguarded.
struct RebaseCase {
    const char* uri;
    const char* from;
    const char* to;
    const char* expected;
};

TEST(RebaseURI, NamesUnderToWhatTheURINamesUnderFrom) {
    // In the wpd rows a forbidden character ends up as "_" and its hexadecimal code: ':' becomes
    // _3A, and %3F, which decodes to '?', becomes _3F. The #obj7 row shows that a fragment on to
    // moves behind the added name.
    const RebaseCase cases[] = {
        {"file:///C:/a/b/c.txt", "file:///C:/a/", "file:///D:/x/", "file:///D:/x/b/c.txt"},
        {"file:///C:/a/b%20c/d.txt", "file:///C:/a/", "file:///D:/x/", "file:///D:/x/b%20c/d.txt"},
        {"wpd://dev/a:b.txt", "wpd://dev/", "file:///D:/x/", "file:///D:/x/a_3Ab.txt"},
        {"wpd://dev/f/a%3Fb.txt", "wpd://dev/", "file:///D:/x/", "file:///D:/x/f/a_3Fb.txt"},
        {"b.txt", nullptr, "wpd://dev/f/#obj7", "wpd://dev/f/b.txt#obj7"},
        {"b/c.txt", nullptr, "file:///D:/x/", "file:///D:/x/b/c.txt"},
        {"b/c.txt", nullptr, "wpd://dev/f/", "wpd://dev/f/b/c.txt"},
        // The decoded path is cleaned: a blank stays, a "%" of the name's own becomes "_" too.
        {"wpd://dev/my%20file.txt", "wpd://dev/", "file:///D:/x/", "file:///D:/x/my%20file.txt"},
        {"b%25c.txt", nullptr, "file:///D:/x/", "file:///D:/x/b_c.txt"},
        // A ".." that stays inside to is resolved away.
        {"b/../c.txt", nullptr, "file:///D:/x/", "file:///D:/x/c.txt"},
        // Device names from another scheme would send the bytes to the device.
        {"http://h/a/NUL.txt", "http://h/a/", "file:///C:/r/", "file:///C:/r/_NUL.txt"},
        {"http://h/a/sub/nul", "http://h/a/", "file:///C:/r/", "file:///C:/r/sub/_nul"},
        {"http://h/a/aux.log", "http://h/a/", "file:///C:/r/", "file:///C:/r/_aux.log"},
        {"http://h/a/CON", "http://h/a/", "file:///C:/r/", "file:///C:/r/_CON"},
        {"http://h/a/com1/lpt2.x", "http://h/a/", "file:///C:/r/", "file:///C:/r/_com1/_lpt2.x"},
        {"http://h/a/console/nul-file", "http://h/a/", "file:///C:/r/", "file:///C:/r/console/nul-file"},
        // Between "file" folders the names are Windows' already.
        {"file:///C:/a/nul.txt", "file:///C:/a/", "file:///D:/x/", "file:///D:/x/nul.txt"},
    };
    for (const RebaseCase& c : cases) {
        SCOPED_TRACE(std::string(c.uri) + " from " + (c.from ? c.from : "<null>") + " to " + c.to);
        // These locals own the URIs for the length of the call, which gets raw pointers.
        P<IURI> uri = uriOf(c.uri), from = uriOf(c.from), to = uriOf(c.to);
        EXPECT_EQ(std::string(c.expected), answerOf(getSystem()->rebaseURI(uri.get(), from.get(), to.get())));
        EXPECT_EQ(std::string(c.uri), plain(uri->toString())) << "the uri is not changed";
    }
}

TEST(RebaseURI, AnswersNullForWhatCannotBeRebased) {
    // Escapes out of to are caught after decoding as well: %2E%2E is "..", and %5C is a backslash,
    // which separates folders on Windows. In the "//evil" rows the path alone would fit under to,
    // so the host has to be compared too.
    const RebaseCase cases[] = {
        {"file:///C:/z.txt", "file:///C:/a/", "file:///D:/x/", nullptr},
        {"file:///C:/a/b.txt", "file:///C:/a/", "file:///D:/x", nullptr},
        {"b.txt", nullptr, "file:///D:/x", nullptr},
        {"b.txt", nullptr, "x/", nullptr},
        {"", "file:///C:/a/", "file:///D:/x/", nullptr},
        {"file:///C:/a/b.txt", nullptr, "file:///D:/x/", nullptr},
        {"file:///C:/a/b.txt", "file:///C:/a", "file:///D:/x/", nullptr},
        {"file:///C:/a/b.txt", "a/", "file:///D:/x/", nullptr},
        {"wpd://dev/b.txt", "file:///C:/a/", "file:///D:/x/", nullptr},
        // The escapes out of to.
        {"../x.txt", nullptr, "file:///D:/x/", nullptr},
        {"b/../../x.txt", nullptr, "file:///D:/x/", nullptr},
        {"../x.txt", nullptr, "wpd://dev/f/", nullptr},
        {"file:///C:/a/%2E%2E/b.txt", "file:///C:/a/", "file:///D:/x/", nullptr},
        {"file:///C:/a/..%5Cb.txt", "file:///C:/a/", "file:///D:/x/", nullptr},
        // Segments of dots only name their folder, leaving no name to write.
        {"http://h/a/..%2e/b.txt", "http://h/a/", "file:///C:/r/", nullptr},
        {"http://h/a/b/..../c.txt", "http://h/a/", "file:///C:/r/", nullptr},
        {"http://h/a/b/...", "http://h/a/", "file:///C:/r/", nullptr},
        {"http://h/a/.%20./b.txt", "http://h/a/", "file:///C:/r/", nullptr},
        // Another host under the same path.
        {"//evil/D:/x/b.txt", "file:///C:/a/", "file:///D:/x/", nullptr},
        {"//evil/f/b.txt", nullptr, "wpd://dev/f/", nullptr},
    };
    for (const RebaseCase& c : cases) {
        SCOPED_TRACE(std::string(c.uri) + " from " + (c.from ? c.from : "<null>") + " to " + c.to);
        P<IURI> uri = uriOf(c.uri), from = uriOf(c.from), to = uriOf(c.to);
        EXPECT_EQ("<null>", answerOf(getSystem()->rebaseURI(uri.get(), from.get(), to.get())));
    }
    P<IURI> to = uriOf("file:///D:/x/");
    // A null uri or a null to is answered with null as well, without an exception.
    EXPECT_EQ("<null>", answerOf(getSystem()->rebaseURI(nullptr, nullptr, to.get())));
    P<IURI> uri = uriOf("b.txt");
    EXPECT_EQ("<null>", answerOf(getSystem()->rebaseURI(uri.get(), nullptr, nullptr)));
}

} // namespace
