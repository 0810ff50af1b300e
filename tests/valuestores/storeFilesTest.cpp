// What both file stores share: a failed write leaves the file as it was, and files in
// other encodings read without loss.
#include <functional>

#include "rilo/CJsonValueStoreFactory.h"
#include "rilo/CParseError.h"
#include "rilo/CXmlValueStoreFactory.h"
#include "rilo/IValueStoreFactory.h"
#include "rilo/numberText.h"
#include "rilo/win32/WinHelpers.h"
#include "fileTestSupport.h"
#include "valueStoreTestSupport.h"

using namespace rilo;

namespace {

// One file store: how it is made and how a change reaches its file.
struct StoreKind {
    // Goes into the trace, to tell which kind a failed check belongs to.
    const char* what;
    const wchar_t* file;
    // Called anew for each store that is opened, so no two stores come from the same factory
    // object.
    std::function<P<IValueStoreFactory>()> factory;
    // The XML store writes every change at once, the JSON store on flush.
    bool writesOnFlushOnly;
};

// The order matters: tests that need one certain kind take the XML store as element 0 and the JSON
// store as element 1.
const StoreKind storeKinds[] = {
    {"xml", L"settings.xml", [] { return adopt<IValueStoreFactory>(new CXmlValueStoreFactory()); }, false},
    {"json", L"settings.json", [] { return adopt<IValueStoreFactory>(new CJsonValueStoreFactory()); }, true},
};

P<IValueStore> openStore(const StoreKind& kind, const P<IURI>& uri) {
    return kind.factory()->create(uri.get(), VALUESTORE_READ | VALUESTORE_WRITE);
}

// Stores a string the way the kind writes it to its file.
void storeAndWrite(const StoreKind& kind, IValueStore& store, const String& name, const String& value) {
    // For the XML kind this line already writes the file, for the JSON kind the flush does. A
    // write error can therefore come from either line, and callers must expect it from the whole
    // function.
    store.storeString(name, value);
    if (kind.writesOnFlushOnly) store.flush();
}

std::string utf8Text(const wchar_t* text) {
    char buffer[256];
    // With a length of -1 the terminating null is converted and counted too, hence the n - 1:
    // "café" gives n = 6 and a string of five bytes. If the call fails, n is 0 and the result is
    // empty. The buffer limits the text to 255 bytes.
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
    return std::string(buffer, n > 0 ? n - 1 : 0);
}

// Little-endian UTF-16 bytes.
std::string utf16Bytes(const std::wstring& text) {
    // Copies the characters as they lie in memory, so it relies on the two-byte, little-endian
    // wchar_t of Windows.
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

String valueName(int i) { return String(L"v") + intToString(i); }
// The accented letter makes a wrong encoding visible, and the differing numbers make mixed-up
// values visible: index 39 gives "café 308841".
String valueText(int i) { return String(L"caf\u00e9 ") + intToString(i * 7919); }

} // namespace

TEST(StoreFiles, FailedWriteOnAFullVolumeLeavesTheFileAsItWas) {
    // Too long to be saved on a filled volume, yet short enough for 64k once the filler is gone,
    // even next to the old file.
    std::wstring bigText(20000, L'x');
    for (const StoreKind& kind : storeKinds) {
        SCOPED_TRACE(kind.what);
        SmallVolume volume(L"valuestores-volume", "64k");
        ASSERT_TRUE(volume.mounted()) << "a small tmpfs must be mountable (root with CAP_SYS_ADMIN)";
        P<IURI> uri = volume.uri(kind.file);
        P<IValueStore> store = openStore(kind, uri);
        // The XML store saves after each of these calls, the JSON store at the flush below. Either
        // way a complete file exists before the volume fills up.
        for (int i = 0; i < 40; ++i) store->storeString(valueName(i), valueText(i));
        store->flush();
        std::string before = readFile(volume.path(kind.file));
        ASSERT_FALSE(before.empty());

        volume.fill();
        try {
            // The error must be the system's own text for a full disk, whether it comes out of the
            // store call or out of the flush.
            storeAndWrite(kind, *store, String::lit("big"), String(bigText.c_str()));
            ADD_FAILURE() << "the write to a full volume succeeded";
        } catch (const CException& e) {
            EXPECT_EQ(descriptionOf(e), show(win32::getSystemErrorText(ERROR_DISK_FULL)));
        }
        EXPECT_TRUE(readFile(volume.path(kind.file)) == before) << "the file changed";
        // Just the filler and the old file may be there: a partly written file left behind would
        // show up in this list.
        EXPECT_EQ(volume.files(), (std::vector<std::wstring>{L"filler", kind.file}));
        {
            // A second store knows just what is on disk, so it sees the 40 old values and no
            // "big", while the first store still holds the change.
            P<IValueStore> reopened = openStore(kind, uri);
            for (int i = 0; i < 40; ++i) {
                EXPECT_EQ(show(reopened->loadString(valueName(i), String())), show(valueText(i)));
            }
            EXPECT_FALSE(reopened->hasValue(String::lit("big")));
        }
        // The change stays in memory; once there is room, a flush writes it.
        EXPECT_EQ(store->loadString(String::lit("big"), String()).length(), 20000);
        // No further change is made before this flush. It writes "big" only if the failed save did
        // not mark the document as saved.
        volume.freeSpace();
        store->flush();
        EXPECT_EQ(volume.files(), std::vector<std::wstring>{kind.file});
        P<IValueStore> reopened = openStore(kind, uri);
        EXPECT_EQ(reopened->loadString(String::lit("big"), String()).length(), 20000);
        EXPECT_EQ(show(reopened->loadString(valueName(39), String())), show(valueText(39)));
    }
}

TEST(StoreFiles, ForeignEncodingsReadWithoutLoss) {
    struct Case {
        const char* what;
        // Refers to an element of storeKinds, which outlives the test.
        const StoreKind& kind;
        std::string bytes;
        const wchar_t* expected;  // the value "name"
    };
    const StoreKind& xml = storeKinds[0];
    const StoreKind& json = storeKinds[1];
    const std::string mark = "\xEF\xBB\xBF";
    // A lone E9 byte before a quote is not valid UTF-8, where E9 would have to begin a sequence of
    // three bytes. Such a file is read in a single-byte encoding in which E9 is é, even if it
    // declares UTF-8. The 80 byte tells windows-1252, where it is the euro sign, from ISO-8859-1,
    // where it is a control character.
    const Case cases[] = {
        {"xml declaring ISO-8859-1", xml,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<valuestore name=\"caf\xE9\" />\n", L"caf\u00e9"},
        {"xml declaring windows-1252", xml,
         "<?xml version='1.0' encoding='windows-1252'?><valuestore name=\"\x80 caf\xE9\"/>", L"\u20ac caf\u00e9"},
        {"xml without declaration, not UTF-8", xml, "<valuestore name=\"caf\xE9\"/>", L"caf\u00e9"},
        {"xml declaring UTF-8, not UTF-8", xml,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><valuestore name=\"caf\xE9\"/>", L"caf\u00e9"},
        {"xml UTF-8 with mark", xml, mark + "<valuestore name=\"caf\xC3\xA9\"/>", L"caf\u00e9"},
        {"xml UTF-8 without mark", xml, "<valuestore name=\"caf\xC3\xA9\"/>", L"caf\u00e9"},
        {"xml UTF-8 character reference", xml, "<valuestore name=\"caf&#233;\"/>", L"caf\u00e9"},
        // The mark tells more than a declaration an editor left behind.
        {"xml UTF-8 with mark declaring ISO-8859-1", xml,
         mark + "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><valuestore name=\"caf\xC3\xA9\"/>", L"caf\u00e9"},
        {"xml UTF-16 with mark", xml, utf16Bytes(L"\ufeff<valuestore name=\"caf\u00e9\"/>"), L"caf\u00e9"},
        {"json in the ANSI code page", json, "{\"name\": \"caf\xE9\"}", L"caf\u00e9"},
        {"json UTF-8 with mark", json, mark + "{\"name\": \"caf\xC3\xA9\"}", L"caf\u00e9"},
        {"json UTF-8 without mark", json, "{\"name\": \"caf\xC3\xA9\"}", L"caf\u00e9"},
    };
    ScratchFolder folder(L"valuestores-encodings");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases of one kind use the same file name, so each overwrites what the case before it
        // left.
        folder.write(c.kind.file, c.bytes);
        P<IURI> uri = folder.uri(c.kind.file);
        try {
            {
                P<IValueStore> store = openStore(c.kind, uri);
                EXPECT_EQ(show(store->loadString(String::lit("name"), String())), c.expected);
                // Forces the store to write the file, so that the second open reads its own
                // output: the text must survive being read, written and read again.
                store->storeInt(String::lit("n"), 1);
                store->flush();
            }
            P<IValueStore> store = openStore(c.kind, uri);
            EXPECT_EQ(show(store->loadString(String::lit("name"), String())), c.expected);
            EXPECT_EQ(store->loadInt(String::lit("n"), 0), 1);
            // Written as UTF-8 whatever was read.
            EXPECT_NE(folder.read(c.kind.file).find(utf8Text(c.expected)), std::string::npos);
        } catch (const CException& e) {
            ADD_FAILURE() << testing::PrintToString(descriptionOf(e));
        }
    }
}

// Without a usable decoder the store does not guess at the bytes but throws while opening. The
// message gives the file name without its folder and the encoding just as the file spells it.
TEST(StoreFiles, AnXmlEncodingThatCannotBeDecodedIsRefusedAtOpen) {
    ScratchFolder folder(L"valuestores-encodings");
    folder.write(L"sjis.xml", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><valuestore name=\"\x83\x4c\"/>");
    P<IURI> uri = folder.uri(L"sjis.xml");
    try {
        openStore(storeKinds[0], uri);
        ADD_FAILURE() << "opened";
    } catch (const CParseError& e) {
        EXPECT_EQ(descriptionOf(e), L"XML file 'sjis.xml' declares the encoding 'Shift_JIS', which cannot be read.");
    }
}

TEST(StoreFiles, AFileThatCannotBeReplacedFailsAndStaysAsItWas) {
    struct Case {
        const char* what;
        // Makes the file at path impossible to replace until the returned handle closes.
        std::function<HANDLE(const std::wstring& path)> block;
    };
    const Case cases[] = {
        {"held open without delete sharing",
         [](const std::wstring& path) {
             // FILE_SHARE_DELETE is left out, so Windows lets nobody delete the file or rename
             // another over it while this handle is open. Reading it stays possible.
             return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                0, nullptr);
         }},
        {"a folder of that name",
         [](const std::wstring& path) {
             // A folder stands in the way until it is removed, so there is no handle to close.
             // INVALID_HANDLE_VALUE tells the loop this, and it skips the checks that need the old
             // file back.
             DeleteFileW(path.c_str());
             CreateDirectoryW(path.c_str(), nullptr);
             return INVALID_HANDLE_VALUE;
         }},
    };
    for (const StoreKind& kind : storeKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.what) + ", " + c.what);
            ScratchFolder folder(L"valuestores-blocked");
            P<IValueStore> store = openStore(kind, folder.uri(kind.file));
            storeAndWrite(kind, *store, String::lit("a"), String::lit("1"));
            std::string before = folder.read(kind.file);
            HANDLE handle = c.block(folder.path(kind.file));
            EXPECT_THROW(storeAndWrite(kind, *store, String::lit("b"), String::lit("2")), CException);
            // Has to happen before the flush further down, which is expected to succeed.
            if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
            // Nothing of the failed write is left, under whatever name it was made.
            EXPECT_EQ(folder.files(), std::vector<std::wstring>{kind.file});
            if (handle != INVALID_HANDLE_VALUE) {
                EXPECT_EQ(folder.read(kind.file), before);
                store->flush();  // free again: the change kept in memory is written
                EXPECT_EQ(show(openStore(kind, folder.uri(kind.file))->loadString(String::lit("b"), String())), L"2");
            }
            // Takes away the folder of the second case while the store is still alive. In the
            // first case the path is a file, on which RemoveDirectoryW fails without doing
            // anything.
            RemoveDirectoryW(folder.path(kind.file).c_str());
        }
    }
}

// The file name plus ".tmp" is an obvious choice for a temporary file, and a user may already have
// a file of that name. Saving must neither overwrite nor delete it.
TEST(StoreFiles, SavingLeavesAUsersOwnTmpFileAlone) {
    for (const StoreKind& kind : storeKinds) {
        SCOPED_TRACE(kind.what);
        ScratchFolder folder(L"valuestores-usertmp");
        std::wstring mine = std::wstring(kind.file) + L".tmp";
        folder.write(mine.c_str(), "the user's own");
        {
            P<IValueStore> store = openStore(kind, folder.uri(kind.file));
            storeAndWrite(kind, *store, String::lit("a"), String::lit("1"));
            // The first save creates the file and this one replaces it, so both ways of saving are
            // tried next to the user's file.
            storeAndWrite(kind, *store, String::lit("b"), String::lit("2"));
            store->flush();
        }
        EXPECT_EQ(folder.read(mine.c_str()), "the user's own");
        // Nothing else may remain in the folder. The user's file sorts second, because its name is
        // the store's file name with a suffix.
        EXPECT_EQ(folder.files(), (std::vector<std::wstring>{kind.file, mine}));
        P<IValueStore> reopened = openStore(kind, folder.uri(kind.file));
        EXPECT_EQ(show(reopened->loadString(String::lit("a"), String())), L"1");
        EXPECT_EQ(show(reopened->loadString(String::lit("b"), String())), L"2");
    }
}
