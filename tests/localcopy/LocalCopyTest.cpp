/*
 * Tests makeLocalCopy against a real scratch folder on Windows, with sources that come from an
 * in-memory "memtest" store. The fixture registers a file system and a stream factory for that
 * store, and item() adds sources to it that can be told to fail, to answer a negative count or to
 * stall. A test then calls makeLocalCopy, often with a CProgressRecorder, and looks at the answer,
 * the reports and what the folder holds. The file names the copy chooses, how it ends when
 * cancelled or failing, and two copies running at once are the main subjects.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "rilo/CFileNotFoundError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CStreamError.h"
#include "rilo/CURI.h"
#include "rilo/IFileSystemManager.h"
#include "rilo/ILocalCopyProgress.h"
#include "rilo/IStreamManager.h"
#include "rilo/ISystem.h"
#include "rilo/win32/WinHelpers.h"

#include "../support/runTogether.h"
#include "../support/testFiles.h"
#include "memtestFixtures.h"

using namespace rilo;

namespace {

// Bytes that do not repeat with the copy buffer's period.
std::string bytesOf(size_t count) {
    std::string bytes(count, '\0');
    // The second term shifts the pattern by one for each further 256 bytes: byte 0 is 0, byte 256
    // is 7936 + 1, which is 1 after the cast to a char.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i * 31 + (i >> 8));
    return bytes;
}

// "report-123.pdf" against "report-" and ".pdf": the number between, or -1.
long numberBetween(const std::wstring& name, const std::wstring& front, const std::wstring& back) {
    // Demands at least one character between the two parts. It also keeps front and back from
    // overlapping and the subtractions below from going under zero.
    if (name.size() <= front.size() + back.size()) return -1;
    if (name.compare(0, front.size(), front) != 0) return -1;
    if (name.compare(name.size() - back.size(), back.size(), back) != 0) return -1;
    std::wstring digits = name.substr(front.size(), name.size() - front.size() - back.size());
    // With digits alone and at most six of them, stol can neither throw nor overflow. For
    // "report-123.pdf" the cut starts at 7 and is 14 - 7 - 4 = 3 long, which gives 123.
    if (digits.size() > 6 || digits.find_first_not_of(L"0123456789") != std::wstring::npos) return -1;
    return std::stol(digits);
}

struct Report {
    std::wstring name;
    int64_t position;
    int64_t size;
};

// Answers answer, except false from the report numbered cancelAt (1 for the first) on.
class CProgressRecorder : public CObject, public ILocalCopyProgress {
public:
    // The default cancelAt of 0 means that no report cancels and answer alone decides.
    explicit CProgressRecorder(bool answer, size_t cancelAt = 0) : answer(answer), cancelAt(cancelAt) {}
    bool onLocalCopyProgress(const String& itemName, int64_t position, int64_t size) override {
        reports.push_back(Report{show(itemName), position, size});
        // The report is recorded before the answer is worked out, so the count includes the
        // current one. With cancelAt 4 the first three are answered true and the fourth false.
        return answer && (cancelAt == 0 || reports.size() < cancelAt);
    }
    bool answer;
    size_t cancelAt;
    std::vector<Report> reports;
};

// Gives each test its own scratch folder, store and registrations. The folder copies is only named
// here and not created, so tests can check whether makeLocalCopy makes it.
class LocalCopy : public ::testing::Test {
protected:
    void SetUp() override {
        root = makeScratchFolder(L"tovi2_localcopy_");
        // Has to come before pop_back, which is undefined on an empty string.
        ASSERT_FALSE(root.empty());
        // The last character is dropped because the paths below add their own backslash after
        // root.
        root.pop_back();
        copies = root + L"\\copies";
        copiesURI = folderURI(copies);
        fileSystem = P<memtest::CFileSystem>(new memtest::CFileSystem(store), adoptRef);
        streams = P<memtest::CStreamFactory>(new memtest::CStreamFactory(store), adoptRef);
        // The managers are reached through global functions and outlast the test, so whatever is
        // registered here has to be taken out again in TearDown.
        getFileSystemManager()->registerFileSystem(fileSystem.get());
        getStreamManager()->registerFactory(streams.get());
    }
    void TearDown() override {
        // Unregistering comes first, while the objects and the store still exist. Otherwise the
        // managers would go on offering a store whose fixture is gone.
        getStreamManager()->unregisterFactory(streams.get());
        getFileSystemManager()->unregisterFileSystem(fileSystem.get());
        removeTree(root);
    }

    static P<IURI> folderURI(const std::wstring& path) {
        // The backslash at the end marks the path as a folder, so the URI gets its closing slash.
        return getSystem()->fromNativePath(String((path + L"\\").c_str()));
    }
    // A "memtest" item of the given name holding count bytes.
    P<IURI> item(const char* id, const char* name, size_t count, int failAfter = -1, bool negativeRead = false,
                 bool stall = false) {
        std::string text = std::string("memtest://store/") + id;
        // The URI text is also the key in the store, so a second item with the same id replaces
        // the first. That is why loops number their items. A failAfter of -1 leaves the source
        // without a fault.
        store[text] = memtest::Item{String(name), bytesOf(count), failAfter, negativeRead, stall};
        return P<IURI>(new CURI(String(text.c_str())), adoptRef);
    }
    std::wstring pathOf(const P<IURI>& uri) { return show(getSystem()->toNativePath(uri.get(), false)); }

    // Declared ahead of the two objects that are built on it, so it is destroyed after the
    // fixture's references to them.
    memtest::Store store;
    P<memtest::CFileSystem> fileSystem;
    P<memtest::CStreamFactory> streams;
    std::wstring root, copies;
    P<IURI> copiesURI;
};

TEST_F(LocalCopy, AFileSourceIsAnsweredAsACopyOfItsURI) {
    // The scheme is written in capitals, so recognising a file source must not depend on case.
    CURI source(String("FILE:///C:/some/where.txt"));
    P<IURI> answer = getSystem()->makeLocalCopy(copiesURI.get(), &source, nullptr);
    ASSERT_TRUE(answer);
    // The answer is a URI object of its own, equal to the source, and not the caller's object
    // handed back.
    EXPECT_NE(static_cast<IURI*>(&source), answer.get());
    EXPECT_TRUE(answer->equals(&source));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(copies.c_str())) << "nothing is made";
}

TEST_F(LocalCopy, CopiesTheBytesAndReportsProgress) {
    P<IURI> source = item("1", "data.bin", 200000);
    P<CProgressRecorder> progress(new CProgressRecorder(true), adoptRef);
    P<IURI> answer = getSystem()->makeLocalCopy(copiesURI.get(), source.get(), progress.get());
    ASSERT_TRUE(answer);
    EXPECT_EQ(copies + L"\\data.bin", pathOf(answer));
    EXPECT_TRUE(readFile(copies + L"\\data.bin") == bytesOf(200000));

    // 200000 bytes have to arrive in more than one step; a single report at the end would not do.
    ASSERT_GE(progress->reports.size(), 2u);
    int64_t last = 0;
    for (const Report& r : progress->reports) {
        EXPECT_EQ(L"data.bin", r.name);
        // last starts at 0, so the first report must already show progress and no position may be
        // repeated. The final one must stand at the full size.
        EXPECT_GT(r.position, last);
        EXPECT_EQ(200000, r.size);
        last = r.position;
    }
    EXPECT_EQ(200000, last);

    // Without a progress object, and for an item of no bytes.
    P<IURI> empty = item("2", "empty.bin", 0);
    // An item of no bytes still yields a file and a URI, not the null that stands for a cancelled
    // copy.
    answer = getSystem()->makeLocalCopy(copiesURI.get(), empty.get(), nullptr);
    ASSERT_TRUE(answer);
    EXPECT_EQ(copies + L"\\empty.bin", pathOf(answer));
    EXPECT_EQ("", readFile(copies + L"\\empty.bin"));
}

struct TakenCase {
    const wchar_t* present;
    bool presentIsFolder;
    const char* itemName;
    const wchar_t* front;
    const wchar_t* back;
};

// A number goes in front of the last extension. For "archive.tar.gz" the expected form is like
// archive-123.gz: the text between the first and the last dot is not part of the new name.
TEST_F(LocalCopy, ATakenNameGetsANumber) {
    const TakenCase cases[] = {
        {L"report.pdf", false, "report.pdf", L"report-", L".pdf"},
        {L"archive.tar.gz", false, "archive.tar.gz", L"archive-", L".gz"},
        {L"README", false, "README", L"README-", L""},
        // A folder of the name counts as taken.
        {L"data.bin", true, "data.bin", L"data-", L".bin"},
        // The cleaned name is the one tested.
        {L"a_b.txt", false, "a:b.txt", L"a_b-", L".txt"},
    };
    int i = 0;
    for (const TakenCase& c : cases) {
        SCOPED_TRACE(c.itemName);
        std::wstring folder = copies + L"\\" + std::to_wstring(++i);
        // All cases share the outer folder, so from the second case on it is already there and
        // that must not count as a failure.
        ASSERT_TRUE(CreateDirectoryW(copies.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        std::wstring present = folder + L"\\" + c.present;
        if (c.presentIsFolder) ASSERT_TRUE(CreateDirectoryW(present.c_str(), nullptr));
        else writeFile(present, "old");

        P<IURI> source = item(std::to_string(i).c_str(), c.itemName, 1000);
        P<IURI> answer = getSystem()->makeLocalCopy(folderURI(folder).get(), source.get(), nullptr);
        ASSERT_TRUE(answer);
        std::wstring path = pathOf(answer);
        ASSERT_EQ(folder + L"\\", path.substr(0, folder.size() + 1));
        std::wstring name = path.substr(folder.size() + 1);
        // The number itself is not foreseeable, so the test takes it out of the name and checks
        // only its form and that it lies between 0 and 99999.
        long n = numberBetween(name, c.front, c.back);
        EXPECT_GE(n, 0) << "name " << std::string(name.begin(), name.end());
        EXPECT_LT(n, 100000);
        EXPECT_TRUE(readFile(path) == bytesOf(1000));
        if (!c.presentIsFolder) {
            // The file that had the name first must keep its content.
            EXPECT_EQ("old", readFile(present));
        }
        // The old entry and the copy are all there may be, so nothing temporary is left behind.
        EXPECT_EQ(2u, namesInFolder(folder).size());
    }
}

struct NameCase {
    const char* itemName;
    const wchar_t* fileName;
};

// Characters that Windows forbids become an underscore, outer spaces are dropped, and a name of
// nothing but dots, or none, becomes a single underscore. Device names get an underscore in front.
// They are recognised in any case and by the part before the first dot, so "nul.tar.gz" counts
// while "nul-file" does not.
TEST_F(LocalCopy, TheItemNameIsMadeSafeForAWindowsFolder) {
    const NameCase cases[] = {
        {"a:b?.txt", L"a_b_.txt"},
        {"  spaced.txt ", L"spaced.txt"},
        // Device names would send the bytes to the device; these name the folder itself.
        {"NUL", L"_NUL"},
        {"con.txt", L"_con.txt"},
        {"nul.tar.gz", L"_nul.tar.gz"},
        {"Com7", L"_Com7"},
        {"lpt9.log", L"_lpt9.log"},
        {"aux .txt", L"_aux .txt"},
        {"CONOUT$", L"_CONOUT$"},
        {"..", L"_"},
        {".", L"_"},
        {"", L"_"},
        {"...", L"_"},
        // Not device names.
        {"COM0", L"COM0"},
        {"console.txt", L"console.txt"},
        {"nul-file", L"nul-file"},
    };
    int i = 0;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string("item name '") + c.itemName + "'");
        // The folder is not created beforehand; makeLocalCopy has to make it, and copies above it
        // for the first case.
        std::wstring folder = copies + L"\\" + std::to_wstring(++i);
        P<IURI> source = item(std::to_string(i).c_str(), c.itemName, 70000);
        P<IURI> answer = getSystem()->makeLocalCopy(folderURI(folder).get(), source.get(), nullptr);
        ASSERT_TRUE(answer);
        EXPECT_EQ(folder + L"\\" + c.fileName, pathOf(answer));
        // Lists the folder and does not rely on the path alone, because writing to a name such as
        // NUL can succeed without any file coming into being.
        std::vector<std::wstring> names = namesInFolder(folder);
        ASSERT_EQ(1u, names.size());
        EXPECT_EQ(std::wstring(c.fileName), names[0]);
        EXPECT_TRUE(readFile(pathOf(answer)) == bytesOf(70000));
    }
}

TEST_F(LocalCopy, ACancelledCopyLeavesNoFile) {
    P<IURI> source = item("1", "data.bin", 200000);
    P<CProgressRecorder> progress(new CProgressRecorder(false), adoptRef);
    // Cancelling is answered with a null URI and not with an exception. The first false also ends
    // the reports, and the partly written file is gone afterwards.
    EXPECT_FALSE(getSystem()->makeLocalCopy(copiesURI.get(), source.get(), progress.get()));
    EXPECT_EQ(1u, progress->reports.size());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(copies.c_str())) << "the folder is made";
    EXPECT_TRUE(namesInFolder(copies).empty());
}

TEST_F(LocalCopy, AStreamFailingMidwayPassesItsErrorAndLeavesNoFile) {
    struct FailureCase {
        bool negativeRead;
        const char* message;
    };
    // The stream's own error, and a read answering a negative count.
    const FailureCase cases[] = {{false, "The device went away."}, {true, "Input stream read error"}};
    int i = 0;
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.message);
        P<IURI> source = item(std::to_string(++i).c_str(), "data.bin", 200000, 100000, c.negativeRead);
        P<CProgressRecorder> progress(new CProgressRecorder(true), adoptRef);
        // A try block takes the place of EXPECT_THROW because the message and the class of the
        // error are both examined.
        try {
            getSystem()->makeLocalCopy(copiesURI.get(), source.get(), progress.get());
            ADD_FAILURE() << "no error";
        } catch (const CException& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.message)) << e.what();
            if (!c.negativeRead) {
                // The error thrown by the stream has to arrive with its own class, not wrapped in
                // a general one. For the negative count only the message is checked.
                EXPECT_NE(nullptr, dynamic_cast<const CStreamError*>(&e));
            }
        }
        // Everything read before the fault has been reported, so the last position is the 100000
        // bytes after which the source fails.
        EXPECT_EQ(100000, progress->reports.back().position);
        EXPECT_TRUE(namesInFolder(copies).empty());
    }
}

TEST_F(LocalCopy, AStalledSourceCanBeCancelled) {
    struct StallCase {
        const char* what;
        int stallAfter;
        size_t cancelAt;
    };
    // With a source that stalls from the start, the very first report must come at position 0. In
    // the second case the fourth report already stands at the stalling point.
    const StallCase cases[] = {{"at once", 0, 1}, {"midway", 100000, 4}};
    int i = 0;
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.what);
        P<IURI> source = item(std::to_string(++i).c_str(), "data.bin", 200000, c.stallAfter, false, true);
        P<CProgressRecorder> progress(new CProgressRecorder(true, c.cancelAt), adoptRef);
        // While no bytes arrive, the progress object must still be called, since its answer is the
        // only way here to end the copy.
        EXPECT_FALSE(getSystem()->makeLocalCopy(copiesURI.get(), source.get(), progress.get()));
        // An exact count: after the answer false there must be no further call.
        ASSERT_EQ(c.cancelAt, progress->reports.size());
        // The reports after the source stalled still tell where it stands.
        EXPECT_EQ(c.stallAfter, progress->reports.back().position);
        EXPECT_EQ(200000, progress->reports.back().size);
        EXPECT_TRUE(namesInFolder(copies).empty());
    }
}

TEST_F(LocalCopy, TheCopyLandsInsideAFolderWrittenWithoutItsSlash) {
    struct FolderCase {
        const wchar_t* folder;
        bool existing;
        bool withSlash;
    };
    const FolderCase cases[] = {
        {L"noslash", false, false},
        {L"there", true, false},
        {L"slash", false, true},
    };
    ASSERT_TRUE(CreateDirectoryW(copies.c_str(), nullptr));
    int i = 0;
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(std::string(c.folder, c.folder + wcslen(c.folder)));
        std::wstring folder = copies + L"\\" + c.folder;
        if (c.existing) {
            ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        }
        std::string text = plain(folderURI(folder)->toString());
        // Takes the closing slash off, so the last part of the URI reads like a file name. The
        // copy must still treat it as a folder.
        if (!c.withSlash) text.pop_back();
        P<IURI> given(new CURI(String(text.c_str())), adoptRef);
        P<IURI> source = item(std::to_string(++i).c_str(), "data.bin", 1000);
        P<IURI> answer = getSystem()->makeLocalCopy(given.get(), source.get(), nullptr);
        ASSERT_TRUE(answer);
        EXPECT_EQ(folder + L"\\data.bin", pathOf(answer));
        EXPECT_TRUE(readFile(folder + L"\\data.bin") == bytesOf(1000));
        // If the last part were dropped as a file name, data.bin would land in copies itself, next
        // to the intended folder.
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((copies + L"\\data.bin").c_str())) << "nothing beside it";
    }
}

TEST_F(LocalCopy, TwoCopiesAtOnceOfOneNameTakeTwoNames) {
    const int rounds = 50;
    // Two items of one name, told apart by their bytes.
    const size_t sizes[2] = {70000, 70001};
    P<IURI> sources[2] = {item("a", "same.bin", sizes[0]), item("b", "same.bin", sizes[1])};
    ASSERT_TRUE(CreateDirectoryW(copies.c_str(), nullptr));
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        // Each round uses a folder that does not exist yet, so the two copies compete for making
        // the folder as well as for the name.
        std::wstring folder = copies + L"\\" + std::to_wstring(round);
        P<IURI> into = folderURI(folder);
        std::wstring paths[2];
        std::string errors[2];
        // Each call writes only to the slots of its own k, so the arrays need no lock, and they
        // are read after both calls have finished.
        runTogether(2, [&](int k) {
            try {
                P<IURI> answer = getSystem()->makeLocalCopy(into.get(), sources[k].get(), nullptr);
                // Two null answers would give the same text twice and so fail the check that the
                // paths differ.
                paths[k] = answer ? pathOf(answer) : std::wstring(L"<null>");
            } catch (const std::exception& e) {
                errors[k] = e.what();
            }
        });
        ASSERT_EQ("", errors[0] + errors[1]);
        ASSERT_NE(paths[0], paths[1]);
        for (int k = 0; k < 2; ++k) EXPECT_TRUE(readFile(paths[k]) == bytesOf(sizes[k])) << k;
        EXPECT_EQ(2u, namesInFolder(folder).size());
    }
}

// Windows allows 255 UTF-16 units in one name. The limit applies to the name finally chosen: 254
// units fit, but a hyphen and even a single digit make 256.
TEST_F(LocalCopy, ANameLongerThanWindowsAllowsIsRefusedBeforeReading) {
    struct LengthCase {
        const char* what;
        size_t length;     // of the item's name, "x" repeated, then ".bin"
        bool taken;        // a file of that name is there, so the name gets a number
        bool refused;
    };
    const LengthCase cases[] = {
        {"255 units", 255, false, false},
        {"256 units", 256, false, true},
        {"300 units", 300, false, true},
        {"254 units, numbered past 255", 254, true, true},
    };
    ASSERT_TRUE(CreateDirectoryW(copies.c_str(), nullptr));
    int i = 0;
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The four characters of the extension count towards the length, so the longest allowed
        // name has 251 times x.
        std::string name = std::string(c.length - 4, 'x') + ".bin";
        std::wstring folder = copies + L"\\" + std::to_wstring(++i);
        // The prefix lifts the usual limit of 260 characters for a whole path, which folder and
        // name together exceed here.
        std::wstring longFolder = L"\\\\?\\" + folder;
        std::vector<std::wstring> before;
        if (c.taken) {
            ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
            writeFile(longFolder + L"\\" + std::wstring(name.begin(), name.end()), "old");
            before = namesInFolder(folder);
            ASSERT_EQ(1u, before.size());
        }
        // Reading the source would fail: a refusal must come first.
        P<IURI> source = item(std::to_string(i).c_str(), name.c_str(), 1000, c.refused ? 0 : -1);
        try {
            P<IURI> answer = getSystem()->makeLocalCopy(folderURI(folder).get(), source.get(), nullptr);
            EXPECT_FALSE(c.refused) << "copied";
            ASSERT_TRUE(answer);
            EXPECT_TRUE(readFile(longFolder + L"\\" + std::wstring(name.begin(), name.end())) == bytesOf(1000));
        } catch (const CFileNotFoundError& e) {
            ADD_FAILURE() << e.what();
        } catch (const CException& e) {
            EXPECT_TRUE(c.refused) << e.what();
            std::wstring text = show(e.getDescription());
            // The description must contain the system's own text for the overlong name, and the
            // placeholder for it must have been filled in.
            EXPECT_NE(std::wstring::npos, text.find(show(win32::getSystemErrorText(ERROR_FILENAME_EXCED_RANGE)))) << text;
            EXPECT_EQ(std::wstring::npos, text.find(L"%ERRORDESC%")) << text;
        }
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(folder.c_str())) << "the folder is made";
        if (c.refused) {
            // For a taken name the listing is still the one old file; in the other refused cases
            // before is empty, so nothing may have been created.
            EXPECT_EQ(before, namesInFolder(folder));
        }
    }
}

TEST_F(LocalCopy, AnItemWithoutFileObjectAnswersNull) {
    // No item was put in the store under this id, so there is nothing to copy, and the answer is
    // null without an exception.
    CURI source(String("memtest://store/missing"));
    EXPECT_FALSE(getSystem()->makeLocalCopy(copiesURI.get(), &source, nullptr));
    EXPECT_TRUE(namesInFolder(copies).empty());
}

TEST_F(LocalCopy, RefusesAMissingFolderOrSource) {
    P<IURI> source = item("1", "data.bin", 10);
    EXPECT_THROW(getSystem()->makeLocalCopy(nullptr, source.get(), nullptr), CInvalidArgError);
    EXPECT_THROW(getSystem()->makeLocalCopy(copiesURI.get(), nullptr, nullptr), CInvalidArgError);
    // Both arguments are checked before anything is done on disk, so the folder has not been made.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(copies.c_str()));
}

} // namespace
