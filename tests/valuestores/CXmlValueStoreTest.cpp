/*
 * Drives the XML value store through real files: a test opens a store by way of the factory,
 * changes or reads it, then checks the bytes on disk or the values that a second store loads from
 * them. The fixture ties stores to a scratch folder, so a test passes a bare file name to open.
 * Sub-stores work on the same document as the store they came from, which is why a test can write
 * through one object and look for the effect in another or in the file. Whole-file comparisons are
 * exact down to the mark, attribute order, tabs and final newline.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "rilo/CFileAccessDeniedError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CParseError.h"
#include "rilo/CURI.h"
#include "rilo/CXmlValueStore.h"
#include "rilo/CXmlValueStoreFactory.h"
#include "rilo/IMemoryBlock.h"
#include "rilo/numberText.h"
#include "rilo/xmlValueStoreNames.h"
#include "fileTestSupport.h"
#include "valueStoreTestSupport.h"

using namespace rilo;

namespace {

// The UTF-8 byte order mark. The store puts it in front of the file it writes even when the file
// it read had none, so expected texts begin with it.
const std::string mark = "\xEF\xBB\xBF";

// Googletest builds a new fixture object for each test, so the folder starts out empty although
// its name is fixed. Because of that shared name, two of these tests must not run at the same time
// from one current directory.
class XmlStore : public ::testing::Test {
protected:
    XmlStore() : folder(L"xmlstore-scratch") {}

    // The file need not exist: a missing one gives an empty store. A file that does not parse
    // makes create throw, so that error comes out of this call and not out of a later load.
    P<IValueStore> open(const wchar_t* file, int flags = VALUESTORE_READ | VALUESTORE_WRITE) {
        P<IURI> uri = folder.uri(file);
        P<CXmlValueStoreFactory> factory = adopt(new CXmlValueStoreFactory());
        return factory->create(uri.get(), flags);
    }

    ScratchFolder folder;
};

} // namespace

// A missing file counts as an empty store. Neither flush nor reload may create it, since nothing
// has changed yet.
TEST_F(XmlStore, NewStoreWritesNothingUntilTheFirstChange) {
    P<IValueStore> store = open(L"new.xml");
    ASSERT_TRUE(store);
    EXPECT_TRUE(namesOf(store->getValueNames().get()).empty());
    EXPECT_TRUE(namesOf(store->getSubStoreNames().get()).empty());
    // Without VALUESTORE_WRITE a missing sub-store gives null instead of being created.
    EXPECT_FALSE(store->openSubStore(String::lit("s"), VALUESTORE_READ));
    // Starts out as true so that the check after the load proves the flag was cleared.
    bool found = true;
    EXPECT_EQ(store->loadInt(String::lit("n"), 7, &found), 7);
    EXPECT_FALSE(found);
    store->flush();
    store->reload();
    EXPECT_FALSE(folder.exists(L"new.xml"));

    // The change is on disk without a flush. A root with no children is written as one self-closed
    // element.
    store->storeInt(String::lit("n"), 5);
    EXPECT_EQ(folder.read(L"new.xml"), mark + "<valuestore n=\"5\" />\n");
}

TEST_F(XmlStore, GoldenFileWithSubStore) {
    P<IValueStore> store = open(L"golden.xml");
    store->storeInt(String::lit("a"), 1);
    store->storeBool(String::lit("b"), true);
    // Creating a sub-store is a change in itself: the empty element is in the file before any
    // value goes into it. The root now has a child, so it gets a closing tag, and each level below
    // it is indented by one more tab.
    P<IValueStore> sub = store->openSubStore(String::lit("s"), VALUESTORE_WRITE);
    ASSERT_TRUE(sub);
    EXPECT_EQ(folder.read(L"golden.xml"), mark + "<valuestore a=\"1\" b=\"true\">\n\t<s />\n</valuestore>\n");
    // Each of the four characters becomes an entity in the file, the double quote too, although
    // the single quotes around the value would already allow it.
    sub->storeString(String::lit("x"), String::lit("<&>\""));
    P<IValueStore> deeper = sub->openSubStore(String::lit("t"), VALUESTORE_WRITE);
    store->storeInt(String::lit("a"), 2);  // changed in place, keeps its position
    EXPECT_EQ(folder.read(L"golden.xml"), mark +
                                              "<valuestore a=\"2\" b=\"true\">\n"
                                              "\t<s x='&lt;&amp;&gt;&quot;'>\n"  // a value holding '"' gets single quotes
                                              "\t\t<t />\n"
                                              "\t</s>\n"
                                              "</valuestore>\n");
}

TEST_F(XmlStore, TypesRoundTripThroughTheFile) {
    // Base64 takes three bytes at a time: 0, 1, 2 give AAEC, then 250, 251, 252 give +vv8, and the
    // lone 253 gives /Q== with two padding signs. Seven bytes thus cover a partial last group as
    // well as both '+' and '/'.
    const uint8_t bytes[] = {0, 1, 2, 250, 251, 252, 253};
    {
        // This store ends with its scope, so the loads further down depend on what went through
        // the file.
        P<IValueStore> store = open(L"types.xml");
        store->storeString(String::lit("str"), String(L"caf\u00e9 & \"q\" <tag> \u20ac"));
        store->storeString(String::lit("empty"), String::empty());
        // The smallest int, written as a subtraction because 2147483648 does not fit an int and
        // negating it would give a wider type.
        store->storeInt(String::lit("int"), -2147483647 - 1);
        // Minus (2^53 + 1), which a double cannot hold: a conversion by way of double would come
        // back as -9007199254740992.
        store->storeInt64(String::lit("i64"), INT64_C(-9007199254740993));
        store->storeBool(String::lit("t"), true);
        store->storeBool(String::lit("f"), false);
        store->storeDouble(String::lit("dbl"), 3.14159265);
        store->storeDouble(String::lit("big"), 1e20);
        store->storeBinary(String::lit("bin"), bytes, 7);
        store->storeString(String::lit("True"), String::lit("True"));
    }
    std::string file = folder.read(L"types.xml");
    EXPECT_NE(file.find("dbl=\"3.14159265\""), std::string::npos) << file;
    EXPECT_NE(file.find("big=\"1e+20\""), std::string::npos) << file;
    EXPECT_NE(file.find("bin=\"AAEC+vv8/Q==\""), std::string::npos) << file;
    EXPECT_NE(file.find("str='caf\xC3\xA9 &amp; &quot;q&quot; &lt;tag&gt; \xE2\x82\xAC'"), std::string::npos) << file;

    P<IValueStore> store = open(L"types.xml", VALUESTORE_READ);
    bool found = false;
    EXPECT_EQ(show(store->loadString(String::lit("str"), String(), &found)), L"caf\u00e9 & \"q\" <tag> \u20ac");
    EXPECT_TRUE(found);
    EXPECT_EQ(show(store->loadString(String::lit("empty"), String::lit("d"))), L"");
    EXPECT_EQ(store->loadInt(String::lit("int"), 0), -2147483647 - 1);
    EXPECT_EQ(store->loadInt64(String::lit("i64"), 0), INT64_C(-9007199254740993));
    EXPECT_TRUE(store->loadBool(String::lit("t"), false));
    EXPECT_FALSE(store->loadBool(String::lit("f"), true));
    EXPECT_FALSE(store->loadBool(String::lit("True"), true));  // only "true" is true
    EXPECT_EQ(store->loadDouble(String::lit("dbl"), 0), 3.14159265);
    EXPECT_EQ(store->loadDouble(String::lit("big"), 0), 1e20);
    P<IMemoryBlock> bin = store->loadBinary(String::lit("bin"), nullptr);
    ASSERT_TRUE(bin);
    const IMemoryBlock* b = bin.get();
    ASSERT_EQ(b->getSize(), 7);
    EXPECT_EQ(std::memcmp(b->getData(), bytes, 7), 0);
    // Present but empty numbers read as 0, not as the default; absent ones give the default.
    found = false;
    EXPECT_EQ(store->loadInt(String::lit("empty"), 9, &found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(store->loadInt64(String::lit("empty"), 9), 0);
    EXPECT_EQ(store->loadDouble(String::lit("empty"), 9), 0.0);
    EXPECT_EQ(store->loadDouble(String::lit("none"), 2.718281828459045, &found), 2.718281828459045);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_TRUE(store->loadBool(String::lit("none"), true, &found));
    EXPECT_FALSE(found);
    // For binary values an empty text counts as absent, unlike for numbers, where it reads as 0.
    // The pointers are compared because the caller must get its own fallback object back, not a
    // copy.
    P<IMemoryBlock> fallback = adopt<IMemoryBlock>(new CMemoryBlock(2, "zz"));
    EXPECT_EQ(store->loadBinary(String::lit("none"), fallback.get()).get(), fallback.get());
    EXPECT_EQ(store->loadBinary(String::lit("empty"), fallback.get()).get(), fallback.get());
    // The default stands in for an absent value, not for an unreadable one: text that is no number
    // throws.
    EXPECT_THROW(store->loadInt(String::lit("str"), 0), CParseError);
    EXPECT_THROW(store->loadDouble(String::lit("str"), 0), CParseError);
    // Names are listed in the order in which they were first stored, which is also the order of
    // the attributes in the file.
    EXPECT_EQ(namesOf(store->getValueNames().get()),
              (std::vector<std::wstring>{L"str", L"empty", L"int", L"i64", L"t", L"f", L"dbl", L"big", L"bin", L"True"}));
}

// A space becomes its decimal character code between double underscores, and a name starting with
// a digit or '-' gets the prefix __L__, since XML names may not start that way. So "2nd value"
// turns into __L__2nd__32__value: prefix for the 2, __32__ for the space. " lead" needs no prefix,
// because its replaced space already starts with an underscore.
TEST(XmlStoreNames, EscapeTable) {
    struct Case {
        const wchar_t* name;
        const wchar_t* escaped;
        const wchar_t* listedAs;  // the unescaped form of escaped
    } cases[] = {
        {L"plain", L"plain", L"plain"},
        {L"2nd value", L"__L__2nd__32__value", L"2nd value"},
        {L"-dash", L"__L__-dash", L"-dash"},
        {L"0", L"__L__0", L"0"},
        {L"a b  c", L"a__32__b__32____32__c", L"a b  c"},
        {L" lead", L"__32__lead", L" lead"},
        {L"", L"", L""},
        // A name holding the codes itself is listed differently from the way it was given.
        {L"__L__5", L"__L__5", L"5"},
        {L"x__32__y", L"x__32__y", L"x y"},
        // Only a leading prefix before '-' or a digit is taken off.
        {L"__L__x", L"__L__x", L"__L__x"},
        {L"a__L__5", L"a__L__5", L"a__L__5"},
    };
    // The directions are checked apart from each other, because unescaping does not undo escaping
    // for a name that already looks escaped: "x__32__y" goes in unchanged but is listed as "x y".
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        EXPECT_EQ(show(escapeXmlValueStoreName(String(c.name))), c.escaped);
        EXPECT_EQ(show(unescapeXmlValueStoreName(String(c.escaped))), c.listedAs);
    }
}

TEST_F(XmlStore, EscapedNamesInTheFile) {
    P<IValueStore> store = open(L"names.xml");
    store->storeInt(String::lit("2nd value"), 2);
    P<IValueStore> sub = store->openSubStore(String::lit("9 lives"), VALUESTORE_WRITE);
    EXPECT_EQ(folder.read(L"names.xml"), mark + "<valuestore __L__2nd__32__value=\"2\">\n\t<__L__9__32__lives />\n</valuestore>\n");
    // A second store has to find the names by parsing the escaped ones. Listing and lookup both
    // use the plain form, so callers never see the prefix or the codes.
    P<IValueStore> again = open(L"names.xml", VALUESTORE_READ);
    EXPECT_EQ(namesOf(again->getValueNames().get()), std::vector<std::wstring>{L"2nd value"});
    EXPECT_EQ(namesOf(again->getSubStoreNames().get()), std::vector<std::wstring>{L"9 lives"});
    EXPECT_EQ(again->loadInt(String::lit("2nd value"), 0), 2);
    EXPECT_TRUE(again->hasValue(String::lit("2nd value")));
    EXPECT_TRUE(again->hasSubStore(String::lit("9 lives")));
}

// An attribute or element with such a name would leave a file that does not parse. The names are
// therefore refused before the tree or the file changes, which the comparisons after the loop
// check.
TEST_F(XmlStore, NamesTheParserCannotReadBackAreRefused) {
    P<IValueStore> store = open(L"refused.xml");
    store->storeInt(String::lit("ok"), 1);
    std::string before = folder.read(L"refused.xml");
    const wchar_t* refused[] = {L"", L"a<b", L"a/b", L"x=y", L"q\"", L"tab\there", L".dot", L":colon", L"semi;",
                                L"amp&", L"new\nline", L"\u0001"};
    for (const wchar_t* name : refused) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        EXPECT_THROW(store->storeInt(String(name), 1), CInvalidArgError);
        EXPECT_THROW(store->openSubStore(String(name), VALUESTORE_WRITE), CInvalidArgError);
        // Asking for a refused name is no error: it simply does not exist.
        EXPECT_FALSE(store->hasValue(String(name)));
    }
    EXPECT_EQ(folder.read(L"refused.xml"), before);
    EXPECT_EQ(namesOf(store->getValueNames().get()), std::vector<std::wstring>{L"ok"});
    EXPECT_TRUE(namesOf(store->getSubStoreNames().get()).empty());

    // Names that work keep working, non-ASCII ones included, and the file still parses.
    const wchar_t* accepted[] = {L"_u", L"a:b", L"a.b-c_d", L"\u00e9t\u00e9", L"\u65e5\u672c", L"1.5", L"-"};
    for (const wchar_t* name : accepted) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        EXPECT_NO_THROW(store->storeInt(String(name), 3));
        EXPECT_NO_THROW(store->openSubStore(String(name), VALUESTORE_WRITE));
    }
    P<IValueStore> again = open(L"refused.xml", VALUESTORE_READ);
    for (const wchar_t* name : accepted) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        EXPECT_EQ(again->loadInt(String(name), 0), 3);
        EXPECT_TRUE(again->hasSubStore(String(name)));
    }
}

// The message holds the bare file name without its folder, and a literal question mark in place of
// the line number.
TEST_F(XmlStore, ParseErrorText) {
    folder.write(L"bad.xml", "<valuestore a=\"1\"><unclosed></valuestore>");
    try {
        open(L"bad.xml");
        ADD_FAILURE() << "parsed";
    } catch (const CParseError& e) {
        EXPECT_EQ(descriptionOf(e), L"XML Parse Error in file 'bad.xml', line ?.");
    }
    // Content without a root element is a parse error, whereas a file with no content at all opens
    // as an empty store.
    folder.write(L"text.xml", "just text");
    EXPECT_THROW(open(L"text.xml"), CParseError);
}

// Opening must not rewrite the file, so its bytes are compared before the first change. Only that
// change gives it a root element, and the mark appears once even if the file already began with
// one.
TEST_F(XmlStore, EmptyFileOpensAsEmptyStore) {
    for (const std::string& content : {std::string(), mark}) {
        folder.write(L"empty.xml", content);
        P<IValueStore> store = open(L"empty.xml");
        ASSERT_TRUE(store);
        EXPECT_TRUE(namesOf(store->getValueNames().get()).empty());
        EXPECT_EQ(folder.read(L"empty.xml"), content);
        store->storeBool(String::lit("b"), false);
        EXPECT_EQ(folder.read(L"empty.xml"), mark + "<valuestore b=\"false\" />\n");
    }
}

// The root's own name survives a rewrite, but the rest is put into the store's layout: the
// declaration and the comment are gone, single quotes become double and the children are indented.
// Of two sub-stores with the same name both are listed, while opening by name reaches the first.
TEST_F(XmlStore, ForeignRootElementKeepsItsName) {
    folder.write(L"foreign.xml", "<?xml version=\"1.0\"?>\n<!-- c -->\n<settings x='1'><inner/><inner a='2'/></settings>\n");
    P<IValueStore> store = open(L"foreign.xml");
    EXPECT_EQ(store->loadInt(String::lit("x"), 0), 1);
    EXPECT_TRUE(store->hasSubStore(String::lit("inner")));
    EXPECT_EQ(namesOf(store->getSubStoreNames().get()), (std::vector<std::wstring>{L"inner", L"inner"}));
    EXPECT_FALSE(store->openSubStore(String::lit("inner"), VALUESTORE_READ)->hasValue(String::lit("a")));  // the first
    store->storeInt(String::lit("y"), 2);
    EXPECT_EQ(folder.read(L"foreign.xml"),
              mark + "<settings x=\"1\" y=\"2\">\n\t<inner />\n\t<inner a=\"2\" />\n</settings>\n");
}

// Whichever store takes a change, the file is written from the root down. Here storeInt on the
// sub-store writes the valuestore element around it too.
TEST_F(XmlStore, SubStoreFlushReachesTheRootFile) {
    const std::string original = "<valuestore><s x='1'/></valuestore>";
    folder.write(L"flush.xml", original);
    P<IValueStore> store = open(L"flush.xml");
    P<IValueStore> sub = store->openSubStore(String::lit("s"), VALUESTORE_READ | VALUESTORE_WRITE);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->getAccessFlags(), VALUESTORE_READ | VALUESTORE_WRITE);
    EXPECT_EQ(sub->loadInt(String::lit("x"), 0), 1);
    sub->flush();  // nothing changed yet: nothing written
    EXPECT_EQ(folder.read(L"flush.xml"), original);
    sub->storeInt(String::lit("y"), 2);
    const std::string rewritten = mark + "<valuestore>\n\t<s x=\"1\" y=\"2\" />\n</valuestore>\n";
    EXPECT_EQ(folder.read(L"flush.xml"), rewritten);
    // Replacing the file behind the store's back shows that flush writes from memory without
    // looking at what is on disk: the foreign text is lost.
    folder.write(L"flush.xml", "changed elsewhere");
    sub->flush();  // the tree has changed once: every flush writes the whole file again
    EXPECT_EQ(folder.read(L"flush.xml"), rewritten);
}

// Each kind of change must throw the same access error. That includes removing a value that does
// not exist, so the access check may not depend on finding something to remove.
TEST_F(XmlStore, ReadOnlyStoreRefusesChanges) {
    folder.write(L"ro.xml", mark + "<valuestore a=\"1\">\n\t<s />\n</valuestore>\n");
    std::string before = folder.read(L"ro.xml");
    P<IValueStore> store = open(L"ro.xml", VALUESTORE_READ);
    EXPECT_EQ(store->getAccessFlags(), VALUESTORE_READ);
    const uint8_t byte = 1;
    // Wrapping the calls in lambdas lets one loop apply the same checks to them; what appears in
    // the trace and tells which one failed.
    struct Change {
        const char* what;
        std::function<void()> run;
    } changes[] = {
        {"storeString", [&] { store->storeString(String::lit("a"), String::lit("x")); }},
        {"storeInt", [&] { store->storeInt(String::lit("b"), 1); }},
        {"storeInt64", [&] { store->storeInt64(String::lit("b"), 1); }},
        {"storeBool", [&] { store->storeBool(String::lit("b"), true); }},
        {"storeDouble", [&] { store->storeDouble(String::lit("b"), 1.0); }},
        {"storeBinary", [&] { store->storeBinary(String::lit("b"), &byte, 1); }},
        {"removeValue", [&] { store->removeValue(String::lit("a")); }},
        {"removeValue of a missing one", [&] { store->removeValue(String::lit("zz")); }},
        {"removeSubStore", [&] { store->removeSubStore(String::lit("s")); }},
        {"openSubStore creating", [&] { store->openSubStore(String::lit("new"), VALUESTORE_WRITE); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        try {
            c.run();
            ADD_FAILURE() << "changed";
        } catch (const CFileAccessDeniedError& e) {
            EXPECT_EQ(descriptionOf(e), L"No write access");
        }
    }
    // The refused calls must not have reached the tree in memory either: "a" keeps its value, and
    // neither "b" nor "new" has appeared.
    EXPECT_EQ(store->loadInt(String::lit("a"), 0), 1);
    EXPECT_FALSE(store->hasValue(String::lit("b")));
    EXPECT_TRUE(store->hasSubStore(String::lit("s")));
    EXPECT_FALSE(store->hasSubStore(String::lit("new")));
    // Flushing a read-only store is allowed. With no change made, it leaves the file alone.
    store->flush();
    EXPECT_EQ(folder.read(L"ro.xml"), before);

    // An existing sub-store opens; its own flags decide what it may do.
    P<IValueStore> sub = store->openSubStore(String::lit("s"), VALUESTORE_READ | VALUESTORE_WRITE);
    ASSERT_TRUE(sub);
    // The change saves the whole root file, although the root itself was opened for reading.
    sub->storeInt(String::lit("w"), 1);
    EXPECT_EQ(folder.read(L"ro.xml"), mark + "<valuestore a=\"1\">\n\t<s w=\"1\" />\n</valuestore>\n");
}

// In a writable store, removing a value or sub-store that does not exist is no error. Removing "s"
// takes its child "t" along.
TEST_F(XmlStore, RemovingValuesAndSubStores) {
    P<IValueStore> store = open(L"remove.xml");
    store->storeInt(String::lit("a"), 1);
    store->storeInt(String::lit("b"), 2);
    P<IValueStore> s = store->openSubStore(String::lit("s"), VALUESTORE_WRITE);
    // The returned stores are dropped at once. The elements stay, since they belong to the
    // document and not to the objects that opened them.
    s->openSubStore(String::lit("t"), VALUESTORE_WRITE);
    store->openSubStore(String::lit("u"), VALUESTORE_WRITE);
    store->removeValue(String::lit("a"));
    store->removeValue(String::lit("missing"));
    store->removeSubStore(String::lit("missing"));
    store->removeSubStore(String::lit("s"));
    EXPECT_EQ(folder.read(L"remove.xml"), mark + "<valuestore b=\"2\">\n\t<u />\n</valuestore>\n");
    EXPECT_EQ(namesOf(store->getValueNames().get()), std::vector<std::wstring>{L"b"});
    EXPECT_EQ(namesOf(store->getSubStoreNames().get()), std::vector<std::wstring>{L"u"});
}

// Removing a sub-store cuts off the objects open on its element or below it: s itself, s2 as a
// second object on the same element, and t one level deeper. From then on they throw on every call
// tried here, reading ones and flush included.
TEST_F(XmlStore, StaleSubStoresRefuseCalls) {
    P<IValueStore> store = open(L"stale.xml");
    P<IValueStore> s = store->openSubStore(String::lit("s"), VALUESTORE_READ | VALUESTORE_WRITE);
    P<IValueStore> t = s->openSubStore(String::lit("t"), VALUESTORE_READ | VALUESTORE_WRITE);
    P<IValueStore> s2 = store->openSubStore(String::lit("s"), VALUESTORE_READ | VALUESTORE_WRITE);
    P<IValueStore> u = store->openSubStore(String::lit("u"), VALUESTORE_READ | VALUESTORE_WRITE);
    t->storeInt(String::lit("x"), 1);
    // s and s2 are two objects over one element, so a value stored below s can be read by way of
    // s2 at once.
    EXPECT_EQ(s2->openSubStore(String::lit("t"), VALUESTORE_READ)->loadInt(String::lit("x"), 0), 1);
    store->removeSubStore(String::lit("s"));
    // Borrowed pointers: the P variables above keep the three objects alive during the loop.
    for (IValueStore* stale : {s.get(), t.get(), s2.get()}) {
        EXPECT_THROW(stale->loadInt(String::lit("x"), 0), CInvalidObjectStateError);
        EXPECT_THROW(stale->storeInt(String::lit("x"), 0), CInvalidObjectStateError);
        EXPECT_THROW(stale->openSubStore(String::lit("t"), VALUESTORE_WRITE), CInvalidObjectStateError);
        EXPECT_THROW(stale->getValueNames(), CInvalidObjectStateError);
        EXPECT_THROW(stale->hasSubStore(String::lit("t")), CInvalidObjectStateError);
        EXPECT_THROW(stale->flush(), CInvalidObjectStateError);
    }
    u->storeInt(String::lit("y"), 2);  // a sibling stays usable
    EXPECT_EQ(folder.read(L"stale.xml"), mark + "<valuestore>\n\t<u y=\"2\" />\n</valuestore>\n");
    // Released in any order without touching freed elements.
    store = nullptr;
    t = nullptr;
    s = nullptr;
    EXPECT_EQ(u->loadInt(String::lit("y"), 0), 2);
}

// A reload swaps documents only after the file has parsed. Until then the root and its sub-stores
// keep working on the old tree. After the swap the root follows the new document, while sub-stores
// opened earlier are stale even if the new file has an element of the same name.
TEST_F(XmlStore, ReloadReplacesTheDocument) {
    P<IValueStore> store = open(L"reload.xml");
    store->storeInt(String::lit("a"), 1);
    P<IValueStore> sub = store->openSubStore(String::lit("s"), VALUESTORE_READ | VALUESTORE_WRITE);

    // A file that no longer parses: the error reaches the caller, the old document stays.
    folder.write(L"reload.xml", "<broken");
    EXPECT_THROW(store->reload(), CParseError);
    EXPECT_EQ(store->loadInt(String::lit("a"), 0), 1);
    // What counts is that the call does not throw: a failed reload has not made the sub-store
    // stale.
    EXPECT_TRUE(sub->hasValue(String::lit("nothing")) == false);
    sub->storeInt(String::lit("k"), 3);

    folder.write(L"reload.xml", "<valuestore a=\"5\"><s k=\"9\"/></valuestore>");
    store->reload();
    EXPECT_EQ(store->loadInt(String::lit("a"), 0), 5);
    EXPECT_THROW(sub->loadInt(String::lit("k"), 0), CInvalidObjectStateError);
    P<IValueStore> fresh = store->openSubStore(String::lit("s"), VALUESTORE_READ);
    EXPECT_EQ(fresh->loadInt(String::lit("k"), 0), 9);

    // A file that has gone leaves the document as it is.
    DeleteFileW(folder.path(L"reload.xml").c_str());
    // No swap takes place here, so fresh stays valid as well, unlike sub after the successful
    // reload.
    store->reload();
    EXPECT_EQ(store->loadInt(String::lit("a"), 0), 5);
    EXPECT_EQ(fresh->loadInt(String::lit("k"), 0), 9);
}

// Of the two forms of storeBinary, the one taking a pointer and a size works and the one taking a
// block does not. The calls are refused before a file comes into being.
TEST_F(XmlStore, UnsupportedOperations) {
    P<IValueStore> store = open(L"unsupported.xml");
    P<IMemoryBlock> block = adopt<IMemoryBlock>(new CMemoryBlock(1, "x"));
    EXPECT_THROW(store->load(nullptr), CMethodNotImplementedError);
    EXPECT_THROW(store->store(nullptr), CMethodNotImplementedError);
    EXPECT_THROW(store->assignTo(store.get()), CMethodNotImplementedError);
    EXPECT_THROW(store->storeBinary(String::lit("b"), block.get()), CMethodNotImplementedError);
    EXPECT_FALSE(folder.exists(L"unsupported.xml"));
}

// For a URI it does not handle, create returns null and does not throw. The ending is compared
// without regard to case and must come last: "b.XML" is accepted, "c.xml.bak" is not. None of
// these files exist, which does not keep the store from opening.
TEST_F(XmlStore, FactoryAcceptsFileUrisEndingInXml) {
    P<CXmlValueStoreFactory> factory = adopt(new CXmlValueStoreFactory());
    struct Case {
        const wchar_t* uri;
        bool accepted;
    } cases[] = {
        {L"a.xml", true},        {L"b.XML", true},     {L"c.xml.bak", false},
        {L"d.json", false},      {L"e", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.uri)));
        P<IURI> uri = folder.uri(c.uri);
        EXPECT_EQ(static_cast<bool>(factory->create(uri.get(), VALUESTORE_READ)), c.accepted);
    }
    // These all end in .xml, so it is the wrong scheme, or the lack of one, that gets them turned
    // down.
    for (const char* text : {"registry:HKEY_CURRENT_USER/x.xml", "http://host/x.xml", "x.xml"}) {
        SCOPED_TRACE(text);
        P<IURI> uri = adopt<IURI>(new CURI(String(text)));
        EXPECT_FALSE(factory->create(uri.get(), VALUESTORE_READ));
    }
}

// The folder in the path does not exist. Opening succeeds all the same, because a missing file is
// an empty store, and the first write is what fails. The value is in the tree by then and is not
// rolled back, so the flush tries again and throws again.
TEST_F(XmlStore, WriteErrorsReachTheCallerAndTheChangeStays) {
    P<IValueStore> store = open(L"no-such-folder\\x.xml");
    ASSERT_TRUE(store);
    EXPECT_THROW(store->storeInt(String::lit("n"), 1), CException);
    EXPECT_EQ(store->loadInt(String::lit("n"), 0), 1);
    EXPECT_THROW(store->flush(), CException);
}

// The values are compared without tolerance, so the text must carry enough digits: 1.0 / 3 cut to
// 0.333333 would fail. At the same time 123456789.123 has to appear in that short form, not with
// the digits of its nearest binary value.
TEST_F(XmlStore, DoublesReadBackExactly) {
    struct Case {
        double value;
        const char* text;  // in the file; null: any text that reads back
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {123456789.123, "123456789.123"},
        {1.0 / 3, nullptr},
        {5e-324, nullptr},
        {1e300, "1e+300"},
        {-0.0, "-0"},
        {infinity, "inf"},
        {-infinity, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    {
        P<IValueStore> store = open(L"doubles.xml");
        // The index becomes the value's name, and the reading loop depends on it: cases[4] is
        // stored as "d4", so the file must hold d4="-0".
        for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
            store->storeDouble(String(L"d") + intToString(static_cast<int>(i)), cases[i].value);
        }
    }
    std::string file = folder.read(L"doubles.xml");
    P<IValueStore> store = open(L"doubles.xml", VALUESTORE_READ);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::PrintToString(c.value));
        std::string name = "d" + std::to_string(i);
        if (c.text) {
            EXPECT_NE(file.find(name + "=\"" + c.text + "\""), std::string::npos) << file;
        }
        // 42 is not among the cases, so a value that went missing cannot pass as one that was
        // read.
        double back = store->loadDouble(String(name.c_str()), 42);
        // NaN differs from everything, itself included, so it needs its own check. For the others
        // EXPECT_EQ alone would let a lost sign through, because -0.0 equals 0.0.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            EXPECT_EQ(back, c.value);
            EXPECT_EQ(std::signbit(back), std::signbit(c.value));
        }
    }
}

// These are the spellings that older Microsoft C runtimes print for infinities and NaN. The store
// reads them besides the "inf" and "nan" it writes itself. The sign counts for infinity; the NaN
// forms are checked just for being NaN.
TEST_F(XmlStore, NonFiniteDoublesOfOlderFilesRead) {
    folder.write(L"old.xml", "<valuestore a=\"1.#INF\" b=\"-1.#INF\" c=\"1.#QNAN\" d=\"-1.#IND\" e=\"-1.#QNAN\" />");
    P<IValueStore> store = open(L"old.xml", VALUESTORE_READ);
    EXPECT_EQ(store->loadDouble(String::lit("a"), 0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(store->loadDouble(String::lit("b"), 0), -std::numeric_limits<double>::infinity());
    for (const char* name : {"c", "d", "e"}) EXPECT_TRUE(std::isnan(store->loadDouble(String(name), 0))) << name;
}

TEST_F(XmlStore, RemoveSubStoreRefusesNullAndEmptyNames) {
    P<IValueStore> store = open(L"names.xml");
    store->openSubStore(String::lit("s"), VALUESTORE_WRITE);
    std::string file = folder.read(L"names.xml");
    // Both a default-constructed String and the empty one throw, whereas an unknown but valid name
    // is passed over in silence. The check must come before any change, so the file and "s" are
    // looked at afterwards.
    for (const String& name : {String(), String::empty()}) {
        EXPECT_THROW(store->removeSubStore(name), CInvalidArgError);
    }
    EXPECT_EQ(folder.read(L"names.xml"), file);
    EXPECT_TRUE(store->hasSubStore(String::lit("s")));
}
