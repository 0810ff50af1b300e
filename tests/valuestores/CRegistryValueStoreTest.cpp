/*
 * Runs CRegistryValueStore and its factory against the real registry, below one test key under
 * HKEY_CURRENT_USER. Stores come mostly from the fixture's open(), which turns a "registry:" URI
 * into a key, and results are checked through the store interface or by asking Windows directly.
 * The tests cover how stored types and sizes map to the typed readers, opening with and without
 * write access, names and removal, and copying one store into another. Shared state lives in the
 * registry and not in the fixture, so the key is wiped before and after each test.
 */
#include <windows.h>
#include <shlwapi.h>

#include <cstring>
#include <functional>

#include "rilo/CError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CURI.h"
#include "rilo/IMemoryBlock.h"
#include "rilo/win32/CRegistryValueStore.h"
#include "rilo/win32/CRegistryValueStoreFactory.h"
#include "rilo/win32/WinHelpers.h"
#include "valueStoreTestSupport.h"

using namespace rilo;
using rilo::win32::CRegistryValueStore;
using rilo::win32::CRegistryValueStoreFactory;

namespace {

// Relative to HKEY_CURRENT_USER. It names the same key as the URI in open() and the full paths
// given to keyExists(), so a change here has to be made there too, or the cleanup misses what the
// tests write.
const wchar_t* const testKey = L"Software\\tovi2-tests\\valuestores";

class RegistryStore : public ::testing::Test {
protected:
    // Deletes the whole subtree, which clears what an aborted run may have left. The result is
    // ignored because the key often does not exist yet.
    void SetUp() override { SHDeleteKeyW(HKEY_CURRENT_USER, testKey); }
    void TearDown() override { SHDeleteKeyW(HKEY_CURRENT_USER, testKey); }

    // A store made through the factory from a "registry:" URI below the test key.
    P<IValueStore> open(const wchar_t* below, int flags) {
        // The suffix is appended as it stands: it is either empty, for the test key itself, or
        // starts with a slash, so "/a/b" gives the key valuestores\a\b.
        String text = String(L"registry:HKEY_CURRENT_USER/Software/tovi2-tests/valuestores") + below;
        P<IURI> uri = adopt<IURI>(new CURI(text));
        P<CRegistryValueStoreFactory> factory = adopt(new CRegistryValueStoreFactory());
        return factory->create(uri.get(), flags);
    }

    // Yields null when the store is empty or of another class. The callers use the result without
    // a check of their own, so a wrong class ends in a null dereference.
    static CRegistryValueStore* registry(const P<IValueStore>& store) {
        return dynamic_cast<CRegistryValueStore*>(store.get());
    }

    // Asks Windows and not the store under test. Any failure to open counts as absent, a refused
    // access included.
    static bool keyExists(const wchar_t* path) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }
};

// The Windows error text a store reports for a code.
std::wstring systemText(unsigned code) { return show(win32::getSystemErrorText(code)); }

// READ means the value is found. ABSENT means found is cleared and the default comes back.
// MORE_DATA means the reader raises an error with the Windows text for that code.
enum Outcome { READ, ABSENT, MORE_DATA };

// One row of the type table: write puts a value named "v" into a fresh key, then reader names the
// load method that is tried on it.
struct ReadCase {
    const char* what;
    // May be null, which leaves the value unwritten.
    std::function<void(IValueStore&)> write;
    const char* reader;  // "string", "int", "int64", "bool", "double", "binary"
    Outcome outcome;
    // Loads the value a second time and compares its content, which read() does not do. Null where
    // no value is expected.
    std::function<void(IValueStore&)> check;  // for READ
};

// Calls the load method named by reader on the value "v" and checks the default on absence; found
// must not be null. The defaults are unlikely contents such as -77 and -7.5, so a reader that
// returned zero on absence would be noticed.
void read(IValueStore& store, const char* reader, bool* found) {
    // An absent value must give the caller's default back.
    String n = String::lit("v");
    std::string r = reader;
    // Compared by address further down: the very block passed as default must come back, not a
    // copy with the same byte.
    P<IMemoryBlock> def = adopt<IMemoryBlock>(new CMemoryBlock(1, "d"));
    if (r == "string") {
        String v = store.loadString(n, String::lit("dflt"), found);
        if (!*found) { EXPECT_EQ(show(v), L"dflt"); }
    } else if (r == "int") {
        int v = store.loadInt(n, -77, found);
        if (!*found) { EXPECT_EQ(v, -77); }
    } else if (r == "int64") {
        int64_t v = store.loadInt64(n, -77, found);
        if (!*found) { EXPECT_EQ(v, -77); }
    } else if (r == "bool") {
        bool v = store.loadBool(n, true, found);
        if (!*found) { EXPECT_TRUE(v); }
    } else if (r == "double") {
        double v = store.loadDouble(n, -7.5, found);
        if (!*found) { EXPECT_EQ(v, -7.5); }
    } else if (r == "binary") {
        P<IMemoryBlock> v = store.loadBinary(n, def.get(), found);
        if (!*found) { EXPECT_EQ(v.get(), def.get()); }
    } else {
        // Catches a misspelt reader name in the table. FAIL() returns from the function without a
        // value, so read() has to stay void.
        FAIL() << reader;
    }
}

} // namespace

TEST_F(RegistryStore, TypeAndSizeTable) {
    // The table's lambdas capture this array by reference, which holds because the table is used
    // up inside this function.
    uint8_t sixteen[16];
    // Gives 0, 7, 14 up to 105: distinct values that fit a byte, so shifted or swapped bytes would
    // show in the comparison.
    for (int i = 0; i < 16; ++i) sixteen[i] = static_cast<uint8_t>(i * 7);
    // Builds a writer for types and sizes that the store methods would not produce. The lambda
    // copies the data pointer and not the bytes, so the data must outlive the table; that is why
    // the arrays below are static. setValue belongs to the concrete class, hence the cast.
    auto raw = [](DWORD type, const void* data, DWORD size) {
        return [=](IValueStore& s) { dynamic_cast<CRegistryValueStore&>(s).setValue(String::lit("v"), type, data, size); };
    };
    // Two wide characters, 4 bytes, with no closing zero. The reader has to end the text by the
    // stored size.
    static const wchar_t abUnterminated[] = {L'a', L'b'};
    static const uint8_t twoBytes[] = {1, 2};
    static const uint8_t oneByte[] = {65};
    // For the fixed-size readers, size is judged before type. An int or bool takes 4 bytes, an
    // int64 or double 8. "abc" with its terminator is 8 bytes, too long for an int, so the result
    // is MORE_DATA; "a" is 4 bytes, which fits, and then the type differs, so it is ABSENT. In the
    // same way an int64 read as double is absent, while 16 bytes read as double raise.
    const ReadCase cases[] = {
        {"string as string", [](IValueStore& s) { s.storeString(String::lit("v"), String::lit(L"h\u00e9llo")); }, "string", READ,
         [](IValueStore& s) { EXPECT_EQ(show(s.loadString(String::lit("v"), String())), L"h\u00e9llo"); }},
        {"empty string", [](IValueStore& s) { s.storeString(String::lit("v"), String::empty()); }, "string", READ,
         [](IValueStore& s) { EXPECT_EQ(show(s.loadString(String::lit("v"), String::lit("x"))), L""); }},
        {"string of 1 byte", raw(REG_SZ, oneByte, 1), "string", ABSENT, nullptr},
        {"string without terminator", raw(REG_SZ, abUnterminated, 4), "string", READ,
         [](IValueStore& s) { EXPECT_EQ(show(s.loadString(String::lit("v"), String())), L"ab"); }},
        {"expandable string as string", raw(REG_EXPAND_SZ, L"x", 4), "string", ABSENT, nullptr},
        {"string as int (longer)", [](IValueStore& s) { s.storeString(String::lit("v"), String::lit("abc")); }, "int", MORE_DATA, nullptr},
        {"short string as int", [](IValueStore& s) { s.storeString(String::lit("v"), String::lit("a")); }, "int", ABSENT, nullptr},
        {"int as int", [](IValueStore& s) { s.storeInt(String::lit("v"), -5); }, "int", READ,
         [](IValueStore& s) { EXPECT_EQ(s.loadInt(String::lit("v"), 0), -5); }},
        {"int as bool", [](IValueStore& s) { s.storeInt(String::lit("v"), 7); }, "bool", READ,
         [](IValueStore& s) { EXPECT_TRUE(s.loadBool(String::lit("v"), false)); }},
        {"int as int64", [](IValueStore& s) { s.storeInt(String::lit("v"), 7); }, "int64", ABSENT, nullptr},
        {"int as double", [](IValueStore& s) { s.storeInt(String::lit("v"), 7); }, "double", ABSENT, nullptr},
        {"int as string", [](IValueStore& s) { s.storeInt(String::lit("v"), 7); }, "string", ABSENT, nullptr},
        {"int as binary", [](IValueStore& s) { s.storeInt(String::lit("v"), 7); }, "binary", ABSENT, nullptr},
        {"two-byte dword as int", raw(REG_DWORD, twoBytes, 2), "int", ABSENT, nullptr},
        {"int64 as int64", [](IValueStore& s) { s.storeInt64(String::lit("v"), -(INT64_C(1) << 40)); }, "int64", READ,
         [](IValueStore& s) { EXPECT_EQ(s.loadInt64(String::lit("v"), 0), -(INT64_C(1) << 40)); }},
        {"int64 as int", [](IValueStore& s) { s.storeInt64(String::lit("v"), 1); }, "int", MORE_DATA, nullptr},
        {"int64 as bool", [](IValueStore& s) { s.storeInt64(String::lit("v"), 1); }, "bool", MORE_DATA, nullptr},
        {"int64 as double", [](IValueStore& s) { s.storeInt64(String::lit("v"), 1); }, "double", ABSENT, nullptr},
        {"bool as int", [](IValueStore& s) { s.storeBool(String::lit("v"), true); }, "int", READ,
         [](IValueStore& s) { EXPECT_EQ(s.loadInt(String::lit("v"), 0), 1); }},
        {"false as bool", [](IValueStore& s) { s.storeBool(String::lit("v"), false); }, "bool", READ,
         [](IValueStore& s) { EXPECT_FALSE(s.loadBool(String::lit("v"), true)); }},
        {"double as double", [](IValueStore& s) { s.storeDouble(String::lit("v"), 3.14159265); }, "double", READ,
         [](IValueStore& s) { EXPECT_EQ(s.loadDouble(String::lit("v"), 0), 3.14159265); }},
        {"double as binary", [](IValueStore& s) { s.storeDouble(String::lit("v"), 2.5); }, "binary", READ,
         [](IValueStore& s) {
             // A double is kept as its 8 raw bytes in binary form, so the binary reader finds it
             // too. The null default makes an absent value show up as an empty pointer.
             P<IMemoryBlock> b = s.loadBinary(String::lit("v"), nullptr);
             ASSERT_TRUE(b);
             const IMemoryBlock* c = b.get();
             double d = 2.5;
             // Must stop the lambda on a mismatch, since comparing 8 bytes of a shorter block
             // would read past its end.
             ASSERT_EQ(c->getSize(), 8);
             EXPECT_EQ(std::memcmp(c->getData(), &d, 8), 0);
         }},
        {"double as int", [](IValueStore& s) { s.storeDouble(String::lit("v"), 2.5); }, "int", MORE_DATA, nullptr},
        {"double as int64", [](IValueStore& s) { s.storeDouble(String::lit("v"), 2.5); }, "int64", ABSENT, nullptr},
        {"16 bytes as double", [&](IValueStore& s) { s.storeBinary(String::lit("v"), sixteen, 16); }, "double", MORE_DATA, nullptr},
        {"16 bytes as binary", [&](IValueStore& s) { s.storeBinary(String::lit("v"), sixteen, 16); }, "binary", READ,
         [&](IValueStore& s) {
             P<IMemoryBlock> b = s.loadBinary(String::lit("v"), nullptr);
             ASSERT_TRUE(b);
             const IMemoryBlock* c = b.get();
             ASSERT_EQ(c->getSize(), 16);
             EXPECT_EQ(std::memcmp(c->getData(), sixteen, 16), 0);
         }},
        {"3 bytes as double", [&](IValueStore& s) { s.storeBinary(String::lit("v"), sixteen, 3); }, "double", ABSENT, nullptr},
        {"block as binary", [](IValueStore& s) {
             // This reference ends with the lambda, before the value is read back.
             P<IMemoryBlock> b = adopt<IMemoryBlock>(new CMemoryBlock(3, "xyz"));
             s.storeBinary(String::lit("v"), b.get());
         }, "binary", READ,
         [](IValueStore& s) {
             P<IMemoryBlock> b = s.loadBinary(String::lit("v"), nullptr);
             ASSERT_TRUE(b);
             const IMemoryBlock* c = b.get();
             ASSERT_EQ(c->getSize(), 3);
             EXPECT_EQ(std::memcmp(c->getData(), "xyz", 3), 0);
         }},
        {"missing as string", nullptr, "string", ABSENT, nullptr},
        {"missing as int", nullptr, "int", ABSENT, nullptr},
        {"missing as double", nullptr, "double", ABSENT, nullptr},
        {"missing as binary", nullptr, "binary", ABSENT, nullptr},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the value "v" of the row before would still be there, and the rows with no
        // writer would find it. It has to come before open(), because a store opened earlier would
        // hold a handle to a deleted key.
        SHDeleteKeyW(HKEY_CURRENT_USER, testKey);
        P<IValueStore> store = open(L"", VALUESTORE_READ | VALUESTORE_WRITE);
        ASSERT_TRUE(store);
        if (c.write) c.write(*store);
        // A reader that never touches the flag therefore fails the comparison below instead of
        // passing by luck.
        bool found = c.outcome != READ;  // the opposite of what is expected
        if (c.outcome == MORE_DATA) {
            // Data that does not fit must raise, not fall back to the default. The error is
            // recognised by its description, which is the system text for the code.
            try {
                read(*store, c.reader, &found);
                ADD_FAILURE() << "no error";
            } catch (const CError& e) {
                EXPECT_EQ(descriptionOf(e), systemText(ERROR_MORE_DATA));
            }
            // After an error the flag carries no promise, so the found and content checks are
            // skipped.
            continue;
        }
        read(*store, c.reader, &found);
        EXPECT_EQ(found, c.outcome == READ);
        if (c.check) c.check(*store);
    }
}

// Opening an absent key for reading gives a store without a key, not null. It reads as empty,
// refuses writes as access denied, and reports removals as not found.
TEST_F(RegistryStore, MissingKeyReadOnly) {
    P<IValueStore> store = open(L"/missing/deeper", VALUESTORE_READ);
    ASSERT_TRUE(store);
    EXPECT_FALSE(registry(store)->hasKey());
    EXPECT_EQ(store->getAccessFlags(), VALUESTORE_READ);
    EXPECT_TRUE(namesOf(store->getValueNames().get()).empty());
    EXPECT_TRUE(namesOf(store->getSubStoreNames().get()).empty());
    // Starts as true so that the load has to clear it.
    bool found = true;
    EXPECT_EQ(store->loadInt(String::lit("x"), 9, &found), 9);
    EXPECT_FALSE(found);
    EXPECT_FALSE(store->hasValue(String::lit("x")));
    EXPECT_FALSE(store->hasSubStore(String::lit("x")));
    // Asking for write access does not help: with no key in the parent, there is nothing to create
    // the sub-store under.
    EXPECT_FALSE(store->openSubStore(String::lit("x"), VALUESTORE_READ | VALUESTORE_WRITE));
    // Spelled out with try because both the class and the text matter. The first matching handler
    // wins, so the specific class has to stand before CError.
    try {
        store->storeInt(String::lit("x"), 1);
        ADD_FAILURE() << "storeInt without key";
    } catch (const CFileNotFoundError&) {
        ADD_FAILURE() << "wrong error";
    } catch (const CError& e) {
        EXPECT_EQ(descriptionOf(e), systemText(ERROR_ACCESS_DENIED));
    }
    EXPECT_THROW(store->removeValue(String::lit("x")), CFileNotFoundError);
    EXPECT_THROW(store->removeSubStore(String::lit("x")), CFileNotFoundError);
    // Looks at the upper of the two levels, which covers "deeper" as well: neither opening nor the
    // refused calls above may leave a key behind.
    EXPECT_FALSE(keyExists(L"Software\\tovi2-tests\\valuestores\\missing"));
}

// The write flag alone is enough to create the key and the levels above it; here a, b and c are
// all new.
TEST_F(RegistryStore, MissingKeyWritableIsCreatedWithParents) {
    P<IValueStore> store = open(L"/a/b/c", VALUESTORE_WRITE);
    ASSERT_TRUE(store);
    EXPECT_TRUE(registry(store)->hasKey());
    EXPECT_EQ(store->getAccessFlags(), VALUESTORE_WRITE);
    EXPECT_TRUE(keyExists(L"Software\\tovi2-tests\\valuestores\\a\\b\\c"));
    store->storeInt(String::lit("n"), 4);
    // The writer has no read flag, so a second store reads the value back. It sees the value with
    // no flush in between.
    P<IValueStore> reader = open(L"/a/b/c", VALUESTORE_READ);
    EXPECT_EQ(reader->loadInt(String::lit("n"), 0), 4);
}

// Calls createKey directly. The path counts from the base key passed in and not from the store's
// own key, and the returned handle belongs to the caller, who has to close it.
TEST_F(RegistryStore, CreateKeyMakesMissingParents) {
    CRegistryValueStore* base = nullptr;
    P<IValueStore> store = open(L"", VALUESTORE_WRITE);
    base = registry(store);
    HKEY key = base->createKey(HKEY_CURRENT_USER, String(L"Software\\tovi2-tests\\valuestores\\p\\q"), KEY_READ | KEY_WRITE);
    ASSERT_NE(key, nullptr);
    RegCloseKey(key);
    EXPECT_TRUE(keyExists(L"Software\\tovi2-tests\\valuestores\\p\\q"));
}

TEST_F(RegistryStore, UriForms) {
    P<CRegistryValueStoreFactory> factory = adopt(new CRegistryValueStoreFactory());
    {
        // With no path after the base key, the store stands on the base key itself. It is opened
        // for reading, so the user's own settings are left alone.
        P<IURI> uri = adopt<IURI>(new CURI(String::lit("registry:HKEY_CURRENT_USER")));
        P<IValueStore> store = factory->create(uri.get(), VALUESTORE_READ);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->hasSubStore(String::lit("Software")));
    }
    {
        // Slashes in the URI become levels of keys. The value is then read through the Windows
        // API, so that a matching mistake in the store's writing and reading could not hide.
        P<IValueStore> writer = open(L"/A/B", VALUESTORE_WRITE);
        writer->storeString(String::lit("k"), String::lit("deep"));
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\tovi2-tests\\valuestores\\A\\B", 0, KEY_READ, &key), ERROR_SUCCESS);
        wchar_t text[16] = {0};
        // Counts bytes both ways: the call receives the capacity, 32, and puts back the stored
        // size, 10.
        DWORD size = sizeof text;
        DWORD type = 0;
        EXPECT_EQ(RegQueryValueExW(key, L"k", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
        RegCloseKey(key);
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(size, 10u);  // four units and the terminator
        EXPECT_EQ(std::wstring(text), L"deep");
    }
    {
        // The path is taken decoded.
        P<IValueStore> spaced = open(L"/My%20App/x", VALUESTORE_WRITE);
        ASSERT_TRUE(spaced);
        EXPECT_TRUE(keyExists(L"Software\\tovi2-tests\\valuestores\\My App\\x"));
    }
    {
        // The scheme matches in any case, in contrast to the base key name.
        P<IURI> uri = adopt<IURI>(new CURI(String::lit("REGISTRY:HKEY_CURRENT_USER/Software")));
        EXPECT_TRUE(factory->create(uri.get(), VALUESTORE_READ));
    }
    // A foreign scheme yields null and no error, which lets a caller go on to another factory. The
    // http address carries a valid base key name in its path, so it is the scheme that must
    // decide.
    for (const char* other : {"file:///c:/x.xml", "c:/x.xml", "http://host/HKEY_CURRENT_USER"}) {
        SCOPED_TRACE(other);
        P<IURI> uri = adopt<IURI>(new CURI(String(other)));
        EXPECT_FALSE(factory->create(uri.get(), VALUESTORE_READ));
    }
    EXPECT_FALSE(factory->create(nullptr, VALUESTORE_READ));
}

// Once the scheme fits, an unknown base key is an error and not a null store. The names tried are
// lower case, a short form, an empty name and one with a trailing space; none may be trimmed or
// folded into a match.
TEST_F(RegistryStore, BaseKeyNamesAreExact) {
    EXPECT_EQ(win32::registryBaseKey(String::lit("HKEY_CURRENT_USER")), HKEY_CURRENT_USER);
    EXPECT_EQ(win32::registryBaseKey(String::lit("HKEY_LOCAL_MACHINE")), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(win32::registryBaseKey(String::lit("HKEY_CLASSES_ROOT")), HKEY_CLASSES_ROOT);
    EXPECT_EQ(win32::registryBaseKey(String::lit("HKEY_USERS")), HKEY_USERS);
    P<CRegistryValueStoreFactory> factory = adopt(new CRegistryValueStoreFactory());
    for (const wchar_t* name : {L"hkey_current_user", L"HKCU", L"", L"HKEY_CURRENT_USER "}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        P<IURI> uri = adopt<IURI>(new CURI(String(L"registry:") + name + L"/Software"));
        try {
            factory->create(uri.get(), VALUESTORE_READ);
            ADD_FAILURE() << "accepted";
        } catch (const CError& e) {
            // The name is repeated in the text just as it was given, so the last case ends in a
            // space.
            EXPECT_EQ(descriptionOf(e), std::wstring(L"Unknown registry base key: ") + name);
            EXPECT_EQ(show(e.getName()), L"Error");  // the unnamed error's default
        }
    }
}

// Builds values and nested sub-stores, lists them, then removes them step by step; later checks
// depend on what the earlier removals left.
TEST_F(RegistryStore, NamesAndRemoval) {
    P<IValueStore> store = open(L"", VALUESTORE_READ | VALUESTORE_WRITE);
    store->storeInt(String::lit("b"), 1);
    store->storeString(String::lit("a"), String::lit("x"));
    store->storeBool(String::lit("c c"), true);
    P<IValueStore> sub = store->openSubStore(String::lit("s1"), VALUESTORE_READ | VALUESTORE_WRITE);
    ASSERT_TRUE(sub);
    sub->storeInt(String::lit("inner"), 3);
    P<IValueStore> deeper = sub->openSubStore(String::lit("s2"), VALUESTORE_WRITE);
    ASSERT_TRUE(deeper);
    EXPECT_TRUE(store->openSubStore(String::lit("t"), VALUESTORE_WRITE));
    // Compared as sets, because the order in which names are listed is not part of the contract
    // tested here.
    EXPECT_EQ(nameSetOf(store->getValueNames().get()), (std::set<std::wstring>{L"a", L"b", L"c c"}));
    EXPECT_EQ(nameSetOf(store->getSubStoreNames().get()), (std::set<std::wstring>{L"s1", L"t"}));
    EXPECT_TRUE(store->hasValue(String::lit("a")));
    // Values and sub-stores have separate names: "s1" is no value, and "a" is no sub-store.
    EXPECT_FALSE(store->hasValue(String::lit("s1")));
    EXPECT_TRUE(store->hasSubStore(String::lit("s1")));
    EXPECT_FALSE(store->hasSubStore(String::lit("a")));
    // Here an absent key gives null, while the factory answers with a keyless store. The next line
    // makes sure the attempt created nothing.
    EXPECT_FALSE(store->openSubStore(String::lit("none"), VALUESTORE_READ));
    EXPECT_FALSE(store->hasSubStore(String::lit("none")));

    store->removeValue(String::lit("a"));
    EXPECT_FALSE(store->hasValue(String::lit("a")));
    EXPECT_THROW(store->removeValue(String::lit("a")), CFileNotFoundError);
    EXPECT_THROW(store->removeValue(String::lit("never")), CFileNotFoundError);

    // Lets go of the key s1\s2 before the tree is removed. The variable sub deliberately stays
    // open for the check on a deleted key.
    deeper = nullptr;
    store->removeSubStore(String::lit("s1"));  // with everything under it
    EXPECT_FALSE(store->hasSubStore(String::lit("s1")));
    EXPECT_FALSE(keyExists(L"Software\\tovi2-tests\\valuestores\\s1"));
    EXPECT_THROW(store->removeSubStore(String::lit("s1")), CFileNotFoundError);
    // The sub-store keeps its own handle, to a deleted key: Windows refuses reads on it.
    try {
        // The default must not come back: a deleted key is an error, unlike a value that is simply
        // not there.
        sub->loadInt(String::lit("inner"), -1);
        ADD_FAILURE() << "read from a deleted key";
    } catch (const CError& e) {
        EXPECT_EQ(descriptionOf(e), systemText(ERROR_KEY_DELETED));
    }

    // These two only have to return without an error. Loading and storing as a document are not
    // supported here and raise even for a null argument.
    store->flush();
    store->reload();
    EXPECT_THROW(store->load(nullptr), CMethodNotImplementedError);
    EXPECT_THROW(store->store(nullptr), CMethodNotImplementedError);
}

// The sub-store is declared outside the block so that it outlives its parent.
TEST_F(RegistryStore, SubStoreFlagsAndLifetime) {
    P<IValueStore> sub;
    {
        P<IValueStore> store = open(L"", VALUESTORE_READ | VALUESTORE_WRITE);
        // Without the write flag an absent sub-store is not created, and the caller gets null.
        EXPECT_FALSE(store->openSubStore(String::lit("s"), 0));
        EXPECT_FALSE(keyExists(L"Software\\tovi2-tests\\valuestores\\s"));
        sub = store->openSubStore(String::lit("s"), VALUESTORE_READ | VALUESTORE_WRITE);
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->getAccessFlags(), VALUESTORE_READ | VALUESTORE_WRITE);
    }
    // The parent is gone; the sub-store's own key still works.
    sub->storeInt64(String::lit("q"), 5);
    EXPECT_EQ(sub->loadInt64(String::lit("q"), 0), 5);
}

// Copies a store with values of many types and two nested levels into another key that already
// holds a value, then reads everything back from the target.
TEST_F(RegistryStore, AssignToSecondKey) {
    P<IValueStore> source = open(L"/src", VALUESTORE_READ | VALUESTORE_WRITE);
    CRegistryValueStore* raw = registry(source);
    source->storeString(String::lit("str"), String::lit("text"));
    source->storeInt(String::lit("int"), -3);
    source->storeInt64(String::lit("i64"), INT64_C(1) << 35);
    source->storeBool(String::lit("bool"), true);
    source->storeDouble(String::lit("dbl"), 1.5);
    const uint8_t bytes[] = {9, 8, 7, 6, 5};
    source->storeBinary(String::lit("bin"), bytes, 5);
    // The size is in bytes: eight characters and the terminator make 9 units, or 18. loadString
    // finds no text of this type in the source, as the type table shows, so reading it from the
    // target proves that the copy is a plain string.
    raw->setValue(String::lit("exp"), REG_EXPAND_SZ, L"%TEMP%\\x", 18);
    // Most significant byte first: 0x00000102 is 258. Copied byte for byte and read as an ordinary
    // number it would be 0x02010000, or 33619968.
    const uint8_t bigEndian[] = {0x00, 0x00, 0x01, 0x02};
    raw->setValue(String::lit("be"), REG_DWORD_BIG_ENDIAN, bigEndian, 4);
    // Two texts with their zeros plus the literal's own closing zero make 5 units, 10 bytes. The
    // name is not among those expected in the target: this type is left out of the copy without an
    // error.
    raw->setValue(String::lit("multi"), REG_MULTI_SZ, L"a\0b\0", 10);
    P<IValueStore> sub = source->openSubStore(String::lit("sub"), VALUESTORE_WRITE);
    sub->storeInt(String::lit("inner"), 11);
    P<IValueStore> subsub = sub->openSubStore(String::lit("leaf"), VALUESTORE_WRITE);
    subsub->storeString(String::lit("z"), String::lit("zz"));

    P<IValueStore> target = open(L"/dst", VALUESTORE_READ | VALUESTORE_WRITE);
    // Must survive, since assigning adds to the target and does not empty it first.
    target->storeString(String::lit("kept"), String::lit("k"));
    source->assignTo(target.get());

    EXPECT_EQ(nameSetOf(target->getValueNames().get()),
              (std::set<std::wstring>{L"str", L"int", L"i64", L"bool", L"dbl", L"bin", L"exp", L"be", L"kept"}));
    EXPECT_EQ(show(target->loadString(String::lit("str"), String())), L"text");
    EXPECT_EQ(target->loadInt(String::lit("int"), 0), -3);
    EXPECT_EQ(target->loadInt64(String::lit("i64"), 0), INT64_C(1) << 35);
    // Read as int on purpose: a bool is kept as the number 1, and the copy has to keep it so.
    EXPECT_EQ(target->loadInt(String::lit("bool"), 0), 1);
    EXPECT_EQ(target->loadDouble(String::lit("dbl"), 0), 1.5);
    P<IMemoryBlock> bin = target->loadBinary(String::lit("bin"), nullptr);
    ASSERT_TRUE(bin);
    const IMemoryBlock* b = bin.get();
    ASSERT_EQ(b->getSize(), 5);
    EXPECT_EQ(std::memcmp(b->getData(), bytes, 5), 0);
    // Expandable text arrives as its stored text, big-endian as the number it denotes.
    EXPECT_EQ(show(target->loadString(String::lit("exp"), String())), L"%TEMP%\\x");
    EXPECT_EQ(target->loadInt(String::lit("be"), 0), 258);
    EXPECT_EQ(nameSetOf(target->getSubStoreNames().get()), (std::set<std::wstring>{L"sub"}));
    P<IValueStore> tsub = target->openSubStore(String::lit("sub"), VALUESTORE_READ);
    ASSERT_TRUE(tsub);
    EXPECT_EQ(tsub->loadInt(String::lit("inner"), 0), 11);
    P<IValueStore> tleaf = tsub->openSubStore(String::lit("leaf"), VALUESTORE_READ);
    ASSERT_TRUE(tleaf);
    EXPECT_EQ(show(tleaf->loadString(String::lit("z"), String())), L"zz");
}

// The source holds a sub-store and no values, so the error has to come from the step that opens
// the sub-store in the target, not from writing a value.
TEST_F(RegistryStore, AssignToTargetWithoutSubStoreRaises) {
    P<IValueStore> source = open(L"/src", VALUESTORE_READ | VALUESTORE_WRITE);
    source->openSubStore(String::lit("sub"), VALUESTORE_WRITE);
    P<IValueStore> keyless = open(L"/nothere", VALUESTORE_READ);
    ASSERT_FALSE(registry(keyless)->hasKey());
    EXPECT_THROW(source->assignTo(keyless.get()), CError);
}

// For Windows an empty subkey name can mean the opened key itself, so such a removal could reach
// the store's own content. The names are refused before anything is deleted.
TEST_F(RegistryStore, RemoveSubStoreRefusesNullAndEmptyNames) {
    P<IValueStore> store = open(L"", VALUESTORE_READ | VALUESTORE_WRITE);
    store->storeInt(String::lit("kept"), 1);
    P<IValueStore> sub = store->openSubStore(String::lit("s"), VALUESTORE_READ | VALUESTORE_WRITE);
    ASSERT_TRUE(sub);
    sub->storeInt(String::lit("inner"), 2);
    // Tries the default-built String and the empty one on both levels, four refused calls in all,
    // before the content is checked.
    for (const String& name : {String(), String::empty()}) {
        EXPECT_THROW(store->removeSubStore(name), CInvalidArgError);
        EXPECT_THROW(sub->removeSubStore(name), CInvalidArgError);
    }
    EXPECT_EQ(nameSetOf(store->getValueNames().get()), std::set<std::wstring>{L"kept"});
    EXPECT_EQ(nameSetOf(store->getSubStoreNames().get()), std::set<std::wstring>{L"s"});
    EXPECT_EQ(sub->loadInt(String::lit("inner"), 0), 2);
    EXPECT_TRUE(keyExists(L"Software\\tovi2-tests\\valuestores\\s"));
}
