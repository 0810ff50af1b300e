/*
 * Exercises making new files and folders under names with a random middle part, and the list of
 * temporary files behind deleteTempFiles. Names are checked as prefix, eight upper-case
 * hexadecimal digits and suffix; failures are checked by error type and by the text of the
 * description. Tests of single names go through the shared getSystem object, while those that
 * count or delete temporary files make their own, so that its list holds just what the test made.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <mutex>
#include <regex>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMersenneTwisterRandomNumberGenerator.h"
#include "rilo/win32/WinHelpers.h"
#include "../support/runTogether.h"
#include "tmpFilesSupport.h"

using namespace tmpfilestest;

namespace {

typedef ScratchTest UniqueFiles;

// The name of the last segment of a file or folder URI.
std::wstring nameOf(const IURI* u) {
    std::wstring path = pathOf(u);
    // A folder's path ends with a separator, and without this step the part after the last one
    // would be empty.
    if (!path.empty() && path.back() == L'\\') path.pop_back();
    return path.substr(path.find_last_of(L'\\') + 1);
}

bool isFileWithSize0(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    return !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && data.nFileSizeLow == 0 && data.nFileSizeHigh == 0;
}

bool isFolder(const std::wstring& path) {
    DWORD a = attributesOf(path);
    // The first test is needed: INVALID_FILE_ATTRIBUTES has every bit set, so a missing path would
    // otherwise pass as a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(UniqueFiles, MakesNewEmptyFilesInTheFolder) {
    struct Case {
        const char* name;
        std::wstring folder;  // inside the scratch folder
        bool withSlash;
        String prefix, suffix;
        // Matched against the whole name, so extra characters on either side fail too.
        const wchar_t* pattern;
    } cases[] = {
        {"prefix and suffix", L"", true, String::lit("tmp"), String::lit(".dat"), L"tmp[0-9A-F]{8}\\.dat"},
        {"empty prefix and suffix", L"", true, String::empty(), String::empty(), L"[0-9A-F]{8}"},
        {"null prefix and suffix", L"", true, String(), String(), L"[0-9A-F]{8}"},
        {"missing folder", L"made\\", true, String::lit("a "), String::lit("#1"), L"a [0-9A-F]{8}#1"},
        {"folder without its slash", L"plain\\", false, String::lit("x"), String(), L"x[0-9A-F]{8}"},
    };
    // Made beforehand, unlike "made", which the call itself has to create.
    makeFolder(L"plain");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring folderPath = at(c.folder);
        std::wstring folderURI = uriText(fileURI(folderPath).get());
        // Without its slash the URI ends in "plain" like a file name. The new file must still land
        // inside that folder, not beside it.
        if (!c.withSlash) folderURI.pop_back();
        P<IURI> file = getSystem()->createUniqueFile(uri(folderURI).get(), c.prefix, c.suffix);
        ASSERT_TRUE(file);
        EXPECT_TRUE(std::regex_match(nameOf(file.get()), std::wregex(c.pattern))) << uriText(file.get());
        EXPECT_EQ(folderPath + nameOf(file.get()), pathOf(file.get()));
        EXPECT_TRUE(isFileWithSize0(pathOf(file.get())));
    }
}

TEST_F(UniqueFiles, HundredCallsGiveHundredFiles) {
    std::set<std::wstring> names;
    for (int i = 0; i < 100; ++i) {
        names.insert(nameOf(getSystem()->createUniqueFile(uriAt(L"").get(), String(), String::lit(".u")).get()));
    }
    // The set drops repeats, so a name given twice would leave fewer than 100.
    EXPECT_EQ(100u, names.size());
    for (const std::wstring& name : names) EXPECT_TRUE(exists(at(name))) << name.c_str();
}

TEST_F(UniqueFiles, ANameTakenAlreadyLeavesThatFileAlone) {
    // The same seed twice: the first number names a file made beforehand.
    const uint32_t seed = 0x5EED0049;
    getRandomNumberGenerator()->seed(seed);
    wchar_t taken[16];
    // Builds the name that createUniqueFile is expected to try first after the same seed: "u", the
    // number as eight hexadecimal digits, ".t". That is 11 characters and a null, within the 16.
    swprintf(taken, 16, L"u%08X.t", static_cast<unsigned>(getRandomNumberGenerator()->next()));
    writeFile(at(taken), "kept");

    // Seeding again rewinds the shared generator, so nothing else may draw from it between here
    // and the call.
    getRandomNumberGenerator()->seed(seed);
    P<IURI> file = getSystem()->createUniqueFile(uriAt(L"").get(), String::lit("u"), String::lit(".t"));
    ASSERT_TRUE(file);
    // The call must go on to another number instead of failing or emptying the file already there.
    EXPECT_NE(std::wstring(taken), nameOf(file.get()));
    EXPECT_TRUE(std::regex_match(nameOf(file.get()), std::wregex(L"u[0-9A-F]{8}\\.t"))) << uriText(file.get());
    EXPECT_TRUE(isFileWithSize0(pathOf(file.get())));
    EXPECT_EQ("kept", readFile(at(taken)));
}

TEST_F(UniqueFiles, AFolderOnAMissingDriveCannotBeMade) {
    std::wstring root = missingDriveRoot();
    // An empty root means that every letter from Q to Z is in use, and the test cannot run.
    ASSERT_FALSE(root.empty());
    try {
        getSystem()->createUniqueFile(fileURI(root + L"rilo\\tmpfiles\\").get(), String::lit("t"), String());
        // Reached when nothing was thrown; FAIL returns from the test and is not caught below.
        FAIL() << "no error";
    } catch (const CError& e) {
        EXPECT_EQ(0u, show(e.getDescription()).find(L"Error creating folder '")) << show(e.getDescription());
    }
}

TEST(UniqueNames, NoFolderIsAnInvalidArgument) {
    EXPECT_THROW(getSystem()->createUniqueFile(nullptr, String::lit("t"), String()), CInvalidArgError);
    EXPECT_THROW(getSystem()->createUniqueFolder(nullptr, String::lit("t"), String()), CInvalidArgError);
}

TEST_F(UniqueFiles, MakesNewFolders) {
    P<IURI> made = getSystem()->createUniqueFolder(uriAt(L"").get(), String::lit("dir"), String::lit(".d"));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isFolder());
    EXPECT_EQ(L'/', uriText(made.get()).back());
    EXPECT_TRUE(std::regex_match(nameOf(made.get()), std::wregex(L"dir[0-9A-F]{8}\\.d"))) << uriText(made.get());
    EXPECT_TRUE(isFolder(pathOf(made.get())));

    // A folder URI without its slash: the new folder is inside it, not beside it.
    makeFolder(L"plain");
    std::wstring plain = uriText(uriAt(L"plain\\").get());
    plain.pop_back();
    P<IURI> inside = getSystem()->createUniqueFolder(uri(plain).get(), String(), String());
    // The name is eight digits alone, as prefix and suffix are null; had it replaced "plain", the
    // path would lack that part.
    EXPECT_EQ(at(L"plain\\") + nameOf(inside.get()) + L"\\", pathOf(inside.get()));
    EXPECT_TRUE(isFolder(pathOf(inside.get())));
}

TEST_F(UniqueFiles, AFolderOnAMissingDriveIsNotFoundAtOnce) {
    std::wstring root = missingDriveRoot();
    ASSERT_FALSE(root.empty());
    // After 10000 attempts the error would be the last attempt's, not file-not-found.
    EXPECT_THROW(getSystem()->createUniqueFolder(fileURI(root + L"rilo\\").get(), String::lit("t"), String()),
                 CFileNotFoundError);
}

TEST_F(UniqueFiles, AParentThatIsAFileFailsWithTheLastAttemptsError) {
    // The file stands where the parent folder should be, so making a folder below it cannot
    // succeed under any name.
    writeFile(at(L"file"), "x");
    try {
        getSystem()->createUniqueFolder(uriAt(L"file\\").get(), String::lit("t"), String());
        FAIL() << "no error";
    } catch (const CFileNotFoundError& e) {
        // This handler stands before the one for CError so that a file-not-found error fails the
        // test even where it would also match the general handler.
        FAIL() << show(e.getDescription());
    } catch (const CError& e) {
        std::wstring text = show(e.getDescription());
        EXPECT_EQ(0u, text.find(L"Error creating unique folder name. ")) << text;
        // Longer than the fixed part means that a system text was added, and it must not be the
        // text for code 0, which would show that the error code was lost on the way.
        EXPECT_GT(text.size(), std::wstring(L"Error creating unique folder name. ").size()) << text;
        EXPECT_EQ(std::wstring::npos, text.find(show(win32::getSystemErrorText(0)))) << text;
    }
}

// One of the four operations that make a new name: in the folder, or in the temporary
// folder (which then ignores the folder given).
struct MakeOperation {
    const char* what;
    // The system is passed in rather than taken from getSystem, so the test decides whose list of
    // temporary files is used.
    std::function<P<IURI>(win32::CSystem&, const IURI*, const String&, const String&)> make;
};

const MakeOperation makeOperations[] = {
    {"createUniqueFile", [](win32::CSystem& s, const IURI* f, const String& p, const String& x) {
         return s.createUniqueFile(f, p, x);
     }},
    {"createUniqueFolder", [](win32::CSystem& s, const IURI* f, const String& p, const String& x) {
         return s.createUniqueFolder(f, p, x);
     }},
    {"createTempFile", [](win32::CSystem& s, const IURI*, const String& p, const String& x) {
         return s.createTempFile(p, x);
     }},
    {"createTempFolder", [](win32::CSystem& s, const IURI*, const String& p, const String& x) {
         return s.createTempFolder(p, x);
     }},
};

TEST_F(UniqueFiles, APrefixOrSuffixWithASeparatorIsRefused) {
    struct Case {
        const char* prefix;
        const char* suffix;
        // The name the error must report as the refused argument. In the last two rows the prefix
        // is fine, so the suffix alone is the cause.
        const char* argument;
    } cases[] = {
        {"../", "", "prefix"},
        {"..\\", "", "prefix"},
        {"a/b", ".t", "prefix"},
        {"tovi2_tmpfiles_", "/../../x.t", "suffix"},
        {"tovi2_tmpfiles_", "\\x", "suffix"},
    };
    P<win32::CSystem> s = makeSystem();
    makeFolder(L"inner");
    // Four operations by five rows give 20 refusals, each followed by a look that nothing was made
    // in the scratch folder or in "inner".
    for (const MakeOperation& operation : makeOperations) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(operation.what) + " '" + c.prefix + "' '" + c.suffix + "'");
            try {
                P<IURI> made = operation.make(*s, uriAt(L"inner\\").get(), String(c.prefix), String(c.suffix));
                ADD_FAILURE() << "made " << uriText(made.get()).c_str();
            } catch (const CInvalidArgError& e) {
                EXPECT_EQ(std::wstring(c.argument, c.argument + strlen(c.argument)), show(e.getArgument()));
            }
            EXPECT_EQ(std::vector<std::wstring>{L"inner"}, namesInFolder(folder.substr(0, folder.size() - 1)));
            EXPECT_TRUE(namesInFolder(at(L"inner")).empty());
        }
    }
    // A missing folder is not made for a name that is refused.
    EXPECT_THROW(s->createUniqueFile(uriAt(L"missing\\").get(), String::lit("../"), String()), CInvalidArgError);
    EXPECT_FALSE(exists(at(L"missing")));
}

TEST_F(UniqueFiles, ErrorTextsCarryTheSystemsTextForTheCode) {
    std::wstring root = missingDriveRoot();
    ASSERT_FALSE(root.empty());
    // Longer than any name Windows allows: every attempt fails the same way.
    String longPrefix(std::wstring(300, L'p').c_str());
    struct Case {
        const char* what;
        std::function<P<IURI>()> make;
        const wchar_t* text;  // what the description ends with, before the system's text
    } cases[] = {
        {"folder on a missing drive",
         [&] { return getSystem()->createUniqueFolder(fileURI(root + L"rilo\\").get(), String::lit("t"), String()); },
         L"Error creating unique folder name. "},
        {"file name too long",
         [&] { return getSystem()->createUniqueFile(uriAt(L"").get(), longPrefix, String::lit(".t")); },
         L"Error creating unique file name. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.make();
            ADD_FAILURE() << "no error";
        } catch (const CException& e) {
            std::wstring text = show(e.getDescription());
            // A placeholder left in the text would mean that the system's message was not put in
            // its place.
            EXPECT_EQ(std::wstring::npos, text.find(L"%ERRORDESC%")) << text;
            // Codes 2 and 3 (a file-not-found error) are the ones whose message is taken as given.
            EXPECT_NE(nullptr, dynamic_cast<const CFileNotFoundError*>(&e)) << text;
            // Either code's message is accepted, and only at the end, so the description may have
            // more text in front.
            bool endsWithSystemText = false;
            for (unsigned code : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND}) {
                std::wstring expected = c.text + show(win32::getSystemErrorText(code));
                // The size is checked first because the subtraction is unsigned and would wrap for
                // a shorter text.
                endsWithSystemText |= text.size() >= expected.size() &&
                                      text.compare(text.size() - expected.size(), expected.size(), expected) == 0;
            }
            EXPECT_TRUE(endsWithSystemText) << text;
        }
    }
    EXPECT_TRUE(namesInFolder(folder.substr(0, folder.size() - 1)).empty());
}

TEST(TempFiles, ManyThreadsAtOnceAllRecordTheirFiles) {
    const int threads = 16, calls = 200;
    P<win32::CSystem> s = makeSystem();
    std::mutex guard;
    std::vector<std::wstring> made;
    std::vector<std::string> errors;
    runTogether(threads, [&](int) {
        for (int i = 0; i < calls; ++i) {
            try {
                // Runs outside the lock so that the calls can overlap; the lock covers just the
                // shared vector.
                std::wstring path = pathOf(s->createTempFile(String::lit("tovi2_tmpthreads_"), String::lit(".tmp")).get());
                std::lock_guard<std::mutex> lock(guard);
                made.push_back(path);
            } catch (const std::exception& e) {
                // Kept as text so that one failed call does not end the thread's remaining calls.
                std::lock_guard<std::mutex> lock(guard);
                errors.push_back(e.what());
            }
        }
    });
    // The message is evaluated only on failure, so front is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // 16 threads by 200 calls must give 3200 different paths; the set would shrink if two threads
    // got the same one.
    EXPECT_EQ(static_cast<size_t>(threads * calls), std::set<std::wstring>(made.begin(), made.end()).size());

    s->deleteTempFiles();
    size_t left = 0;
    for (const std::wstring& path : made) {
        if (exists(path)) {
            ++left;
            // Counted as left over first, then removed, so a failing run does not fill the
            // temporary folder.
            DeleteFileW(path.c_str());
        }
    }
    EXPECT_EQ(0u, left);
}

TEST(TempFiles, DeletingSkipsFilesGoneAndEmptiesTheList) {
    P<win32::CSystem> s = makeSystem();
    P<IURI> first = s->createTempFile(String::lit("tovi2_tmpfiles_"), String::lit(".tmp"));
    P<IURI> second = s->createTempFile(String::lit("tovi2_tmpfiles_"), String::lit(".tmp"));
    std::wstring temp = pathOf(s->getTempFolder().get());
    EXPECT_EQ(temp + nameOf(first.get()), pathOf(first.get()));
    ASSERT_TRUE(isFileWithSize0(pathOf(second.get())));
    // Removed behind the system's back: deleteTempFiles must pass over it and still reach the
    // second file.
    ASSERT_TRUE(DeleteFileW(pathOf(first.get()).c_str()));

    s->deleteTempFiles();
    EXPECT_FALSE(exists(pathOf(second.get())));

    // The list is empty now: a file made again under a recorded name stays.
    writeFile(pathOf(first.get()), "again");
    s->deleteTempFiles();
    EXPECT_EQ("again", readFile(pathOf(first.get())));
    // No longer on the list, so the test removes it itself.
    DeleteFileW(pathOf(first.get()).c_str());
}

TEST(TempFiles, AnErrorKeepsTheListForALaterCall) {
    P<win32::CSystem> s = makeSystem();
    P<IURI> file = s->createTempFile(String::lit("tovi2_tmpfiles_"), String());
    std::wstring path = pathOf(file.get());
    // Share mode 0 keeps others from deleting the file while the handle is open, which forces the
    // error below.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_THROW(s->deleteTempFiles(), CError);
    EXPECT_TRUE(exists(path));
    CloseHandle(held);
    // Works only if the failed call left the path on the list; the handle has to be closed before.
    s->deleteTempFiles();
    EXPECT_FALSE(exists(path));
}

TEST(TempFiles, TemporaryFoldersAreNotRecorded) {
    P<win32::CSystem> s = makeSystem();
    P<IURI> made = s->createTempFolder(String::lit("tovi2_tmpfiles_"), String());
    std::wstring path = pathOf(made.get());
    EXPECT_EQ(pathOf(s->getTempFolder().get()) + nameOf(made.get()) + L"\\", path);
    EXPECT_TRUE(isFolder(path));
    s->deleteTempFiles();
    EXPECT_TRUE(isFolder(path));
    RemoveDirectoryW(path.c_str());
}

} // namespace
