/*
 * Runs the JSON value store against real files in a scratch folder and compares the exact bytes it
 * leaves there. Content is read when a store is opened, changed in memory, and written when flush
 * is called. Sub-stores work on the tree of their root, so two of them opened on one name see each
 * other's changes, and flushing one writes the root's file. The tests also fix what the access
 * flags allow, what survives a failed parse or write, and when a sub-store loses its place in the
 * tree and refuses further calls.
 */
#include <windows.h>
#include <shlwapi.h>

#include <functional>

#include "rilo/CError.h"
#include "rilo/CFileAccessDeniedError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/CJsonValueStore.h"
#include "rilo/CJsonValueStoreFactory.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CURI.h"
#include "rilo/IInStream.h"
#include "rilo/IMemoryBlock.h"
#include "rilo/IOutStream.h"
#include "rilo/IStreamManager.h"
#include "rilo/win32/CRegistryValueStore.h"
#include "fileTestSupport.h"
#include "valueStoreTestSupport.h"

using namespace rilo;

namespace {

// Opens stores through the factory, as a caller would. The test framework makes a new fixture
// object for each test, so no test sees the folder object of another.
class JsonStore : public ::testing::Test {
protected:
    JsonStore() : folder(L"jsonstore-scratch") {}

    // The file need not exist: a new store then starts empty. A name the factory does not accept
    // gives null, and broken content raises out of this call.
    P<IValueStore> open(const wchar_t* file, int flags = VALUESTORE_READ | VALUESTORE_WRITE) {
        P<IURI> uri = folder.uri(file);
        P<CJsonValueStoreFactory> factory = adopt(new CJsonValueStoreFactory());
        return factory->create(uri.get(), flags);
    }

    // The description of the access error that run raises, or "<none>".
    static std::wstring accessError(const std::function<void()>& run) {
        try {
            run();
        } catch (const CFileAccessDeniedError& e) {
            return descriptionOf(e);
        }
        return L"<none>";
    }

    // Belongs to the fixture, so it outlives the stores and streams that a test body holds as
    // locals.
    ScratchFolder folder;
};

} // namespace

TEST_F(JsonStore, NewStoreWritesOnlyOnFlush) {
    P<IValueStore> store = open(L"new.json");
    ASSERT_TRUE(store);
    EXPECT_TRUE(namesOf(store->getValueNames().get()).empty());
    store->storeInt(String::lit("n"), 5);
    // Opening and storing leave no trace on disk, so a store that is dropped without a flush loses
    // its changes.
    EXPECT_FALSE(folder.exists(L"new.json"));
    store->flush();
    // The format is fixed to the byte: one tab for each level, a space after the colon and no line
    // break at the end.
    EXPECT_EQ(folder.read(L"new.json"), "{\n\t\"n\": 5\n}");
}

TEST_F(JsonStore, RoundTripThroughFlushAndReload) {
    {
        // This block releases the writing stores before the file is read back, so the checks after
        // it rest on the file alone.
        P<IValueStore> store = open(L"trip.json");
        store->storeString(String::lit("str"), String(L"caf\u00e9 \"q\"\\\n\u20ac"));
        // Written as a subtraction because 2147483648 does not fit an int, so the lowest int can't
        // be written as a plain negated literal.
        store->storeInt(String::lit("int"), -2147483647 - 1);
        // 2 to the power of 53, 9007199254740992, is the end of the range in which a double holds
        // every integer exactly.
        store->storeInt64(String::lit("i64"), INT64_C(1) << 53);
        store->storeBool(String::lit("yes"), true);
        store->storeDouble(String::lit("half"), 2.5);
        store->storeDouble(String::lit("whole"), 2.0);
        P<IValueStore> sub = store->openSubStore(String::lit("sub"), VALUESTORE_READ | VALUESTORE_WRITE);
        sub->storeInt(String::lit("inner"), 7);
        P<IValueStore> leaf = sub->openSubStore(String::lit("leaf"), VALUESTORE_WRITE);
        leaf->storeString(String::lit("z"), String::lit("zz"));
        EXPECT_EQ(store->loadDouble(String::lit("whole"), 0), 2.0);
        store->flush();
    }
    std::string file = folder.read(L"trip.json");
    // 2.0 is written without a decimal point, so a reload finds an integer there, and loadDouble
    // has to accept it.
    EXPECT_NE(file.find("\"whole\": 2"), std::string::npos) << file;
    EXPECT_EQ(file.find("\xEF\xBB\xBF"), std::string::npos) << "no byte-order mark";
    EXPECT_NE(file.find("caf\xC3\xA9"), std::string::npos) << "UTF-8 text";

    P<IValueStore> store = open(L"trip.json", VALUESTORE_READ);
    EXPECT_EQ(show(store->loadString(String::lit("str"), String())), L"caf\u00e9 \"q\"\\\n\u20ac");
    EXPECT_EQ(store->loadInt(String::lit("int"), 0), -2147483647 - 1);
    EXPECT_EQ(store->loadInt64(String::lit("i64"), 0), INT64_C(1) << 53);
    EXPECT_TRUE(store->loadBool(String::lit("yes"), false));
    EXPECT_EQ(store->loadDouble(String::lit("half"), 0), 2.5);
    EXPECT_EQ(store->loadDouble(String::lit("whole"), 0), 2.0);  // an integer entry now
    // The names are expected in sorted order, not in the order of storing, and the sub-store
    // counts among the value names too.
    EXPECT_EQ(namesOf(store->getValueNames().get()),
              (std::vector<std::wstring>{L"half", L"i64", L"int", L"str", L"sub", L"whole", L"yes"}));
    EXPECT_EQ(namesOf(store->getSubStoreNames().get()), std::vector<std::wstring>{L"sub"});
    P<IValueStore> sub = store->openSubStore(String::lit("sub"), VALUESTORE_READ);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->loadInt(String::lit("inner"), 0), 7);
    EXPECT_EQ(show(sub->openSubStore(String::lit("leaf"), VALUESTORE_READ)->loadString(String::lit("z"), String())), L"zz");
}

TEST_F(JsonStore, TypedLoads) {
    folder.write(L"typed.json",
                 "{\"max\": 2147483647, \"over\": 2147483648, \"neg\": -2147483649, \"dbl\": 1.5, \"s\": \"7\","
                 " \"t\": \"true\", \"T\": \"True\", \"b\": false, \"n\": null, \"a\": [1], \"m\": {}}");
    P<IValueStore> store = open(L"typed.json", VALUESTORE_READ);
    EXPECT_EQ(store->loadInt(String::lit("max"), -1), 2147483647);
    // Each of these gives the default. "over" is one above the highest int and "neg" is one below
    // the lowest, and neither is cut down to fit. The text "7" is not parsed as a number, and 1.5
    // is not rounded.
    for (const char* name : {"over", "neg", "dbl", "s", "n", "a", "m", "none"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(store->loadInt(String(name), -1), -1);
    }
    EXPECT_EQ(store->loadInt64(String::lit("over"), 0), INT64_C(2147483648));
    EXPECT_EQ(store->loadInt64(String::lit("dbl"), -1), -1);
    EXPECT_EQ(store->loadDouble(String::lit("dbl"), 0), 1.5);
    // Widening is allowed: an integer entry loads as a double, although a double entry does not
    // load as an integer.
    EXPECT_EQ(store->loadDouble(String::lit("max"), 0), 2147483647.0);
    EXPECT_EQ(store->loadDouble(String::lit("s"), -1), -1);
    EXPECT_EQ(show(store->loadString(String::lit("s"), String())), L"7");
    EXPECT_EQ(show(store->loadString(String::lit("max"), String::lit("d"))), L"d");
    EXPECT_TRUE(store->loadBool(String::lit("t"), false));
    // The text "True" gives false, not the default of true, so the match with "true" depends on
    // case.
    EXPECT_FALSE(store->loadBool(String::lit("T"), true));
    EXPECT_FALSE(store->loadBool(String::lit("b"), true));
    EXPECT_TRUE(store->loadBool(String::lit("max"), true));
    EXPECT_FALSE(store->loadBool(String::lit("none"), false));
    // The loads never write through found.
    bool found = true;
    store->loadInt(String::lit("none"), 0, &found);
    EXPECT_TRUE(found);
    found = false;
    store->loadString(String::lit("s"), String(), &found);
    EXPECT_FALSE(found);
    // A null entry counts as present, although loadInt gives the default for it. The object "m"
    // counts both as a value and as a sub-store.
    EXPECT_TRUE(store->hasValue(String::lit("n")));
    EXPECT_TRUE(store->hasValue(String::lit("m")));
    EXPECT_TRUE(store->hasSubStore(String::lit("m")));
    EXPECT_FALSE(store->hasSubStore(String::lit("a")));
}

TEST_F(JsonStore, AccessFlagTable) {
    const std::string content = "{\"v\": 1, \"sub\": {\"w\": 2}}";
    // The rows that remove something name an entry that is not there, so the error shows that
    // access is checked even when there is nothing to remove.
    struct Op {
        const char* what;
        std::function<void(IValueStore&)> run;
        int needs;  // 0 none, 1 read, 2 write
    } ops[] = {
        {"loadString", [](IValueStore& s) { s.loadString(String::lit("v"), String()); }, 1},
        {"loadInt", [](IValueStore& s) { s.loadInt(String::lit("v"), 0); }, 1},
        {"loadInt64", [](IValueStore& s) { s.loadInt64(String::lit("v"), 0); }, 1},
        {"loadBool", [](IValueStore& s) { s.loadBool(String::lit("v"), false); }, 1},
        {"loadDouble", [](IValueStore& s) { s.loadDouble(String::lit("v"), 0); }, 1},
        {"storeString", [](IValueStore& s) { s.storeString(String::lit("x"), String::lit("y")); }, 2},
        {"storeInt", [](IValueStore& s) { s.storeInt(String::lit("x"), 1); }, 2},
        {"storeInt64", [](IValueStore& s) { s.storeInt64(String::lit("x"), 1); }, 2},
        {"storeBool", [](IValueStore& s) { s.storeBool(String::lit("x"), true); }, 2},
        {"storeDouble", [](IValueStore& s) { s.storeDouble(String::lit("x"), 1.0); }, 2},
        {"removeValue", [](IValueStore& s) { s.removeValue(String::lit("none")); }, 2},
        {"removeSubStore", [](IValueStore& s) { s.removeSubStore(String::lit("none")); }, 2},
        {"flush", [](IValueStore& s) { s.flush(); }, 2},
        {"openSubStore creating", [](IValueStore& s) { s.openSubStore(String::lit("new"), VALUESTORE_WRITE); }, 2},
        {"hasValue", [](IValueStore& s) { s.hasValue(String::lit("v")); }, 0},
        {"hasSubStore", [](IValueStore& s) { s.hasSubStore(String::lit("sub")); }, 0},
        {"getValueNames", [](IValueStore& s) { s.getValueNames(); }, 0},
        {"getSubStoreNames", [](IValueStore& s) { s.getSubStoreNames(); }, 0},
        {"reload", [](IValueStore& s) { s.reload(); }, 0},
        {"openSubStore absent without create", [](IValueStore& s) { s.openSubStore(String::lit("none"), VALUESTORE_READ); }, 0},
    };
    for (int flags = 0; flags <= 3; ++flags) {
        for (const Op& op : ops) {
            SCOPED_TRACE(testing::Message() << "flags " << flags << ", " << op.what);
            // Written anew for each operation, because a flush in an earlier round may have
            // changed it. A store without read access starts empty, for instance, and its flush
            // replaces the content.
            folder.write(L"access.json", content);
            P<IValueStore> store = open(L"access.json", flags);
            EXPECT_EQ(store->getAccessFlags(), flags);
            std::wstring expected = L"<none>";
            if (op.needs == 1 && !(flags & VALUESTORE_READ)) expected = L"No read access";
            if (op.needs == 2 && !(flags & VALUESTORE_WRITE)) expected = L"No write access";
            // Comparing the description and not just the type keeps a read refusal from passing
            // for a write refusal.
            EXPECT_EQ(accessError([&] { op.run(*store); }), expected);
        }
    }
    folder.write(L"access.json", content);
    // Opening an existing sub-store looks at the requested flags, not the store's own.
    P<IValueStore> readOnly = open(L"access.json", VALUESTORE_READ);
    P<IValueStore> writableSub = readOnly->openSubStore(String::lit("sub"), VALUESTORE_READ | VALUESTORE_WRITE);
    ASSERT_TRUE(writableSub);
    writableSub->storeInt(String::lit("w"), 3);
    // The change reaches the shared tree, so a second sub-store sees 3. The file keeps 2, because
    // nothing was flushed.
    EXPECT_EQ(readOnly->openSubStore(String::lit("sub"), VALUESTORE_READ)->loadInt(String::lit("w"), 0), 3);
    // Opening an existing sub-store needs read among the requested flags, so write alone is
    // refused. Creating a new one with write alone works, as the table above shows.
    EXPECT_EQ(accessError([&] { readOnly->openSubStore(String::lit("sub"), VALUESTORE_WRITE); }), L"No read access");
    // A refused change changes nothing.
    EXPECT_FALSE(readOnly->hasValue(String::lit("x")));
    EXPECT_EQ(folder.read(L"access.json"), content);
}

TEST_F(JsonStore, WriteOnlyStoreStartsEmptyAndReplacesTheFile) {
    folder.write(L"wo.json", "{\"old\": 1}");
    P<IValueStore> store = open(L"wo.json", VALUESTORE_WRITE);
    EXPECT_FALSE(store->hasValue(String::lit("old")));
    // Without read access a reload does not bring in the file either, so "old" stays absent.
    store->reload();
    EXPECT_FALSE(store->hasValue(String::lit("old")));
    store->storeInt(String::lit("new"), 2);
    store->flush();
    // The flush writes the whole tree in place of the old content and does not merge with it, so
    // "old" is gone from the file.
    EXPECT_EQ(folder.read(L"wo.json"), "{\n\t\"new\": 2\n}");
}

TEST_F(JsonStore, TopLevelArrayAndEmptyFileGiveEmptyStores) {
    // The last content is a byte-order mark with nothing after it, which must count as empty and
    // not as a parse error.
    for (const char* content : {"[1, 2, {\"a\": 1}]", "", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(content)));
        folder.write(L"odd.json", content);
        P<IValueStore> store;
        try {
            store = open(L"odd.json");
        } catch (const CException& e) {
            // Reports the description of the error, which an exception leaving the test body might
            // not show.
            FAIL() << testing::PrintToString(descriptionOf(e));
        }
        ASSERT_TRUE(store);
        EXPECT_TRUE(namesOf(store->getValueNames().get()).empty());
        EXPECT_FALSE(store->hasValue(String::lit("a")));
        EXPECT_EQ(store->loadInt(String::lit("a"), -1), -1);
        store->storeInt(String::lit("k"), 1);
        store->reload();  // reading the same file again also gives an empty, usable store
        EXPECT_FALSE(store->hasValue(String::lit("k")));
        store->storeInt(String::lit("k"), 1);
        store->flush();
        // The flush writes an object even where the file held an array, so the array's elements
        // are lost.
        EXPECT_EQ(folder.read(L"odd.json"), "{\n\t\"k\": 1\n}");
    }
}

TEST_F(JsonStore, ParseErrorsKeepTheOldContent) {
    folder.write(L"bad.json", "{\"a\": }");
    EXPECT_THROW(open(L"bad.json"), CException);

    folder.write(L"keep.json", "{\"a\": 1}");
    P<IValueStore> store = open(L"keep.json");
    // This sub-store exists in memory alone, so the failed reload below would lose it if the old
    // tree were dropped before parsing had succeeded.
    P<IValueStore> sub = store->openSubStore(String::lit("s"), VALUESTORE_READ | VALUESTORE_WRITE);
    folder.write(L"keep.json", "{\"a\": ");
    EXPECT_THROW(store->reload(), CException);
    EXPECT_EQ(store->loadInt(String::lit("a"), 0), 1);
    EXPECT_TRUE(store->hasSubStore(String::lit("s")));
    sub->storeInt(String::lit("k"), 2);
    // Replaces the broken file with the kept tree. The value stored through the older sub-store
    // must be in it, which shows that the sub-store still belongs to that tree.
    store->flush();
    P<IValueStore> again = open(L"keep.json", VALUESTORE_READ);
    EXPECT_EQ(again->openSubStore(String::lit("s"), VALUESTORE_READ)->loadInt(String::lit("k"), 0), 2);

    folder.write(L"bad-stream.json", "[oops");
    P<IInStream> in;
    getStreamManager()->openInStream(in, folder.uri(L"bad-stream.json").get(), 1);
    // A load that succeeds separates a root store from its file. A failed one must change neither
    // the content nor that link.
    EXPECT_THROW(store->load(in.get()), CException);
    EXPECT_EQ(store->loadInt(String::lit("a"), 0), 1);
    store->storeInt(String::lit("a"), 4);
    store->flush();  // still attached to its file
    EXPECT_EQ(open(L"keep.json", VALUESTORE_READ)->loadInt(String::lit("a"), 0), 4);
}

TEST_F(JsonStore, SubStoreFlushWritesTheRootFile) {
    P<IValueStore> sub;
    {
        P<IValueStore> store = open(L"subflush.json");
        store->storeInt(String::lit("top"), 1);
        sub = store->openSubStore(String::lit("s"), VALUESTORE_READ | VALUESTORE_WRITE);
    }
    // The root is released by its caller; the sub-store still reaches its file.
    sub->storeInt(String::lit("inner"), 2);
    sub->flush();
    // "s" comes before "top" although it was added later, since names are written in sorted order.
    EXPECT_EQ(folder.read(L"subflush.json"), "{\n\t\"s\": {\n\t\t\"inner\": 2\n\t},\n\t\"top\": 1\n}");

    // A writable sub-store of a read-only root: the root's write check refuses the flush.
    P<IValueStore> readOnly = open(L"subflush.json", VALUESTORE_READ);
    P<IValueStore> writable = readOnly->openSubStore(String::lit("s"), VALUESTORE_READ | VALUESTORE_WRITE);
    writable->storeInt(String::lit("inner"), 3);
    // The sub-store may write, so storing works, but its flush writes the root's file and so needs
    // the root's permission too.
    EXPECT_EQ(accessError([&] { writable->flush(); }), L"No write access");
    P<IValueStore> readOnlySub = open(L"subflush.json")->openSubStore(String::lit("s"), VALUESTORE_READ);
    // The reverse case: the root may write, but the sub-store's own flags refuse the flush.
    EXPECT_EQ(accessError([&] { readOnlySub->flush(); }), L"No write access");
    EXPECT_EQ(open(L"subflush.json", VALUESTORE_READ)->openSubStore(String::lit("s"), VALUESTORE_READ)->loadInt(String::lit("inner"), 0), 2);
}

TEST_F(JsonStore, RemovalAndNames) {
    P<IValueStore> store = open(L"names.json");
    store->storeInt(String::lit("b"), 1);
    store->storeInt(String::lit("a"), 1);
    store->openSubStore(String::lit("c"), VALUESTORE_WRITE);
    store->openSubStore(String::lit("d"), VALUESTORE_WRITE);
    store->storeString(String::lit("d"), String::lit("replaced"));  // a value may replace a sub-store
    // "d" is still listed once after its sub-store became a text, and it is missing from the
    // sub-store names below.
    EXPECT_EQ(namesOf(store->getValueNames().get()), (std::vector<std::wstring>{L"a", L"b", L"c", L"d"}));
    EXPECT_EQ(namesOf(store->getSubStoreNames().get()), std::vector<std::wstring>{L"c"});
    store->removeValue(String::lit("c"));  // either kind goes, whichever operation is used
    store->removeSubStore(String::lit("a"));
    EXPECT_EQ(namesOf(store->getValueNames().get()), (std::vector<std::wstring>{L"b", L"d"}));
    P<IValueStore> sub = store->openSubStore(String::lit("b"), VALUESTORE_WRITE);  // replaces the value
    EXPECT_TRUE(store->hasSubStore(String::lit("b")));
}

TEST_F(JsonStore, LoadDetachesTheStoreFromItsFile) {
    // The mark at the start must not become part of the content, and the two bytes C3 A4 must load
    // as the single letter ä.
    folder.write(L"source.json", "\xEF\xBB\xBF{\"from\": \"stre\xC3\xA4m\"}");
    folder.write(L"own.json", "{\"own\": 1}");
    P<IValueStore> store = open(L"own.json");
    P<IInStream> in;
    getStreamManager()->openInStream(in, folder.uri(L"source.json").get(), 1);
    store->load(in.get());
    EXPECT_EQ(show(store->loadString(String::lit("from"), String())), L"stre\u00e4m");
    EXPECT_FALSE(store->hasValue(String::lit("own")));
    store->storeInt(String::lit("x"), 1);
    // After a load the store has no file, so this flush writes nothing and the reload keeps the
    // content, and neither of them raises an error.
    store->flush();
    store->reload();
    EXPECT_TRUE(store->hasValue(String::lit("x")));
    // The original text has no line breaks or tabs, so even a rewrite with the same content would
    // be noticed here.
    EXPECT_EQ(folder.read(L"own.json"), "{\"own\": 1}");

    // Without a mark the stream is read as UTF-8.
    folder.write(L"plain.json", "{\"t\": \"\xC3\xA9\"}");
    getStreamManager()->openInStream(in, folder.uri(L"plain.json").get(), 1);
    store->load(in.get());
    EXPECT_EQ(show(store->loadString(String::lit("t"), String())), L"\u00e9");
}

TEST_F(JsonStore, StoreWritesToAStreamAndLeavesItOpen) {
    P<IValueStore> store = open(L"store.json");
    store->storeBool(String::lit("b"), false);
    P<IOutStream> out;
    getStreamManager()->openOutStream(out, folder.uri(L"copy.json").get(), 0, 2, false);
    store->store(out.get());
    EXPECT_FALSE(out->isClosed());
    // The store leaves closing to the owner of the stream. The file is read after the close, when
    // all output has been handed over.
    out->close();
    EXPECT_EQ(folder.read(L"copy.json"), "{\n\t\"b\": false\n}");
    EXPECT_FALSE(folder.exists(L"store.json"));
}

TEST_F(JsonStore, UnsupportedBinaryValues) {
    P<IValueStore> store = open(L"bin.json");
    const uint8_t byte = 1;
    P<IMemoryBlock> block = adopt<IMemoryBlock>(new CMemoryBlock(1, "x"));
    try {
        store->storeBinary(String::lit("b"), &byte, 1);
        // Records the failure without leaving the test, so the other binary calls below are still
        // checked.
        ADD_FAILURE() << "stored";
    } catch (const CException& e) {
        EXPECT_EQ(descriptionOf(e), L"Not implemented");
    }
    EXPECT_THROW(store->storeBinary(String::lit("b"), block.get()), CException);
    EXPECT_THROW(store->loadBinary(String::lit("b"), nullptr), CMethodNotImplementedError);
    // The refused calls must not leave an entry behind, not even an empty one.
    EXPECT_FALSE(store->hasValue(String::lit("b")));
}

TEST_F(JsonStore, AssignToRegistryStore) {
    const wchar_t* key = L"Software\\tovi2-tests\\jsonassign";
    // Removes what an interrupted run may have left, since old values would show up among the
    // names compared below.
    SHDeleteKeyW(HKEY_CURRENT_USER, key);
    folder.write(L"assign.json",
                 "{\"s\": \"text\", \"i\": 5, \"d\": 1.5, \"b\": true, \"n\": null, \"a\": [1],"
                 " \"sub\": {\"x\": 1, \"deeper\": {\"y\": \"z\"}}}");
    P<IValueStore> source = open(L"assign.json", VALUESTORE_READ);
    P<IValueStore> target = adopt<IValueStore>(new win32::CRegistryValueStore(HKEY_CURRENT_USER, String(key), 3));
    source->assignTo(target.get());
    // The null and the array are not carried over. The registry store does not list "sub" as a
    // value, unlike the JSON store, whose value names include sub-stores. A set is compared, so
    // the order does not matter.
    EXPECT_EQ(nameSetOf(target->getValueNames().get()), (std::set<std::wstring>{L"s", L"i", L"d", L"b"}));
    EXPECT_EQ(show(target->loadString(String::lit("s"), String())), L"text");
    EXPECT_EQ(target->loadInt64(String::lit("i"), 0), 5);
    EXPECT_EQ(target->loadDouble(String::lit("d"), 0), 1.5);
    EXPECT_TRUE(target->loadBool(String::lit("b"), false));
    P<IValueStore> sub = target->openSubStore(String::lit("sub"), VALUESTORE_READ);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->loadInt64(String::lit("x"), 0), 1);
    P<IValueStore> deeper = sub->openSubStore(String::lit("deeper"), VALUESTORE_READ);
    ASSERT_TRUE(deeper);
    EXPECT_EQ(show(deeper->loadString(String::lit("y"), String())), L"z");

    // A target that cannot make the sub-store raises instead of failing on nothing.
    P<IValueStore> keyless =
        adopt<IValueStore>(new win32::CRegistryValueStore(HKEY_CURRENT_USER, String(L"Software\\tovi2-tests\\none"), 1));
    EXPECT_THROW(source->assignTo(keyless.get()), CException);
    // The stores are released before the key is deleted, so that none of them is still using it.
    sub = nullptr;
    deeper = nullptr;
    target = nullptr;
    SHDeleteKeyW(HKEY_CURRENT_USER, key);
}

TEST_F(JsonStore, FactoryAcceptsFileUrisEndingInJson) {
    P<CJsonValueStoreFactory> factory = adopt(new CJsonValueStoreFactory());
    // The files do not exist, which is no obstacle for reading: the name decides, and the case of
    // the extension does not count.
    for (const wchar_t* name : {L"a.json", L"b.JSON"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        EXPECT_TRUE(factory->create(folder.uri(name).get(), VALUESTORE_READ));
    }
    // The name has to end in the extension, so "c.json.bak" is refused. A refusal gives null and
    // raises no error, which lets a caller tell it from a broken file.
    for (const wchar_t* name : {L"c.json.bak", L"d.xml", L"e"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        EXPECT_FALSE(factory->create(folder.uri(name).get(), VALUESTORE_READ));
    }
    // The name ends in ".json", but the scheme is not the file scheme, so the ending alone is not
    // enough.
    P<IURI> registry = adopt<IURI>(new CURI(String::lit("registry:HKEY_CURRENT_USER/x.json")));
    EXPECT_FALSE(factory->create(registry.get(), VALUESTORE_READ));
}

TEST_F(JsonStore, FlushErrorsReachTheCaller) {
    // The missing folder goes unnoticed on opening, like a missing file. It matters when the flush
    // tries to write, and the values in memory outlast that failure.
    P<IValueStore> store = open(L"no-such-folder\\x.json");
    ASSERT_TRUE(store);
    store->storeInt(String::lit("n"), 1);
    EXPECT_THROW(store->flush(), CException);
    EXPECT_EQ(store->loadInt(String::lit("n"), 0), 1);
}

TEST_F(JsonStore, StaleSubStoresRefuseEveryCall) {
    // One way for the root to cut a sub-store out of its tree. The detach function gets the files
    // as well, because loading needs a second file as its source.
    struct Case {
        const char* what;
        std::function<void(const ScratchFolder&, IValueStore&)> detach;
        const char* file;  // what the root's flush leaves in the file
    };
    // An empty object is written with a blank line between its braces, as "t" shows.
    const char* const before = "{\n\t\"s\": {\n\t\t\"before\": 1,\n\t\t\"t\": {\n\n\t\t}\n\t}\n}";
    const Case cases[] = {
        {"reload", [](const ScratchFolder&, IValueStore& root) { root.reload(); },
         "{\n\t\"r\": 1,\n\t\"s\": {\n\t\t\"before\": 1,\n\t\t\"t\": {\n\n\t\t}\n\t}\n}"},
        {"load",
         [](const ScratchFolder& files, IValueStore& root) {
             files.write(L"other.json", "{\"s\": {\"other\": 1}}");
             P<IInStream> in;
             getStreamManager()->openInStream(in, files.uri(L"other.json").get(), 1);
             root.load(in.get());
         },
         before},  // a loaded store no longer writes its file
        {"removeSubStore", [](const ScratchFolder&, IValueStore& root) { root.removeSubStore(String::lit("s")); },
         "{\n\t\"r\": 1\n}"},
        {"a value of the same name", [](const ScratchFolder&, IValueStore& root) { root.storeInt(String::lit("s"), 7); },
         "{\n\t\"r\": 1,\n\t\"s\": 7\n}"},
    };
    const int rw = VALUESTORE_READ | VALUESTORE_WRITE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a file, so the root opens empty and the sub-stores are created
        // afresh.
        DeleteFileW(folder.path(L"stale.json").c_str());
        P<IValueStore> root = open(L"stale.json");
        P<IValueStore> sub = root->openSubStore(String::lit("s"), rw);
        P<IValueStore> deeper = sub->openSubStore(String::lit("t"), rw);
        sub->storeInt(String::lit("before"), 1);
        // Puts "s" and "t" into the file. In the reload case both names then exist again in the
        // new tree, yet the old sub-stores stay stale: they belong to the replaced tree and are
        // not looked up again by name.
        root->flush();
        ASSERT_EQ(folder.read(L"stale.json"), before);

        c.detach(folder, *root);
        // Shows that the root itself still works. The "r" also marks which cases still write to
        // this file: after a load it stays out.
        root->storeInt(String::lit("r"), 1);
        // "deeper" was not touched directly, but it goes stale together with the branch it hangs
        // on.
        for (IValueStore* stale : {sub.get(), deeper.get()}) {
            EXPECT_THROW(stale->storeInt(String::lit("x"), 2), CInvalidObjectStateError);
            EXPECT_THROW(stale->loadInt(String::lit("before"), 0), CInvalidObjectStateError);
            EXPECT_THROW(stale->hasValue(String::lit("before")), CInvalidObjectStateError);
            EXPECT_THROW(stale->getValueNames(), CInvalidObjectStateError);
            EXPECT_THROW(stale->openSubStore(String::lit("t"), rw), CInvalidObjectStateError);
            EXPECT_THROW(stale->removeSubStore(String::lit("t")), CInvalidObjectStateError);
            EXPECT_THROW(stale->flush(), CInvalidObjectStateError);
            EXPECT_THROW(stale->reload(), CInvalidObjectStateError);
        }
        root->flush();
        // No "x" may appear here: a stale sub-store that accepted the value would either lose it
        // silently or write it into the wrong place.
        EXPECT_EQ(folder.read(L"stale.json"), c.file);
    }
}

TEST_F(JsonStore, SubStoresStayLiveThroughChangesBesideThem) {
    const int rw = VALUESTORE_READ | VALUESTORE_WRITE;
    P<IValueStore> root = open(L"live.json");
    P<IValueStore> sub = root->openSubStore(String::lit("s"), rw);
    // A second sub-store on the same entry, used below to see both shared changes and the effect
    // of a load through the first.
    P<IValueStore> again = root->openSubStore(String::lit("s"), rw);
    P<IValueStore> sibling = root->openSubStore(String::lit("u"), rw);
    root->storeInt(String::lit("other"), 1);
    root->removeSubStore(String::lit("u"));
    // Removing "u" ends this sub-store but must leave "s" beside it alone.
    EXPECT_THROW(sibling->loadInt(String::lit("a"), 0), CInvalidObjectStateError);
    // A reload that fails keeps the tree and so its sub-stores.
    folder.write(L"live.json", "{\"broken\": ");
    EXPECT_THROW(root->reload(), CException);
    sub->storeInt(String::lit("a"), 1);
    EXPECT_EQ(again->loadInt(String::lit("a"), 0), 1);

    // A sub-store's load puts the content into the tree, so the root's file gets it.
    folder.write(L"part.json", "{\"loaded\": 2}");
    P<IInStream> in;
    getStreamManager()->openInStream(in, folder.uri(L"part.json").get(), 1);
    sub->load(in.get());
    // The load put new content in the place of the old, so the other sub-store on "s" goes stale,
    // while the one that did the loading moves on to the new content.
    EXPECT_THROW(again->loadInt(String::lit("a"), 0), CInvalidObjectStateError);
    sub->storeInt(String::lit("b"), 3);
    sub->flush();
    // "a" is gone, because the load replaced the content of "s". Unlike a root, a sub-store keeps
    // its link to the root's file after a load, and the flush also overwrites the broken text from
    // above.
    EXPECT_EQ(folder.read(L"live.json"),
              "{\n\t\"other\": 1,\n\t\"s\": {\n\t\t\"b\": 3,\n\t\t\"loaded\": 2\n\t}\n}");
}

TEST_F(JsonStore, RemoveSubStoreRefusesNullAndEmptyNames) {
    // The file really has an entry with an empty name, so the refusal can't be put down to a
    // missing entry. Removing it here would lose "kept".
    folder.write(L"names.json", "{\"\": {\"kept\": 1}, \"s\": {}}");
    P<IValueStore> store = open(L"names.json");
    for (const String& name : {String(), String::empty()}) {
        EXPECT_THROW(store->removeSubStore(name), CInvalidArgError);
    }
    // Both sub-stores are still there, so the refused calls changed nothing.
    EXPECT_EQ(namesOf(store->getSubStoreNames().get()), (std::vector<std::wstring>{L"", L"s"}));
}
