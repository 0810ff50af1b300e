/*
 * Tests enumeration through the file types manager: a run that the callback stops leaves the list
 * unloaded, a complete run loads it, and later runs replay the same objects. The first test walks
 * the process-wide manager through these states in order, adding registry keys between the steps
 * to tell a fresh read from a replay. The other two let threads mix lookups and enumerations,
 * first on that shared manager and then on a new one. Threads only count mismatches or record
 * pointers, and the checks follow after the joins.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "fileTypesTestSupport.h"
#include "rilo/IFileTypesManager.h"
#include "rilo/IWin32FileType.h"
#include "rilo/win32/CFileTypesManager.h"

using namespace rilo;

namespace {

// The position of the type of an extension in an enumeration; -1 when absent.
int positionOf(const std::vector<P<IFileType>>& types, const wchar_t* extension) {
    // The entry must list exactly this one extension in the same spelling, and must not be a
    // group, so a group that contains the extension is passed over.
    for (size_t i = 0; i < types.size(); ++i) {
        const IWin32FileType* w = interfaceCast<IWin32FileType>(types[i].get());
        if (!w->isGroup() && extensionsOf(types[i].get()) == std::vector<std::wstring>{extension})
            return static_cast<int>(i);
    }
    return -1;
}

int shellIconIndex(const wchar_t* extension) {
    SHFILEINFOW info = {};
    // With SHGFI_USEFILEATTRIBUTES the shell goes by the name and the given attributes alone, so
    // no such file has to exist.
    SHGetFileInfoW(extension, FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                   SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON);
    return info.iIcon;
}

// The manager's whole life in one test: these steps depend on one another, and no other
// test of this program enumerates the process-wide manager before them.
TEST(FileTypeEnumeration, LoadsOnceAndThenReplays) {
    IFileTypesManager* m = getFileTypesManager();

    // The limit of 1 ends the enumeration after the first type, which the manager reports by
    // returning false.
    P<CCollectingCallback> stopAtOnce = adopt(new CCollectingCallback(1));
    EXPECT_FALSE(m->enumerateFileTypes(stopAtOnce.get(), 7));
    ASSERT_EQ(1u, stopAtOnce->types.size());
    EXPECT_EQ(7u, stopAtOnce->userValues[0]);

    // Not loaded: the next enumeration reads the registry anew.
    fixture::addClassKey(L".rilotest3", L"RiloTest.Two");
    P<CCollectingCallback> all = adopt(new CCollectingCallback());
    // A callback may call the manager again on its own thread.
    all->onEach = [] { EXPECT_TRUE(getFileTypesManager()->getFileType(String(".rilotest1"))); };
    EXPECT_TRUE(m->enumerateFileTypes(all.get(), 9));
    const int one = positionOf(all->types, L".rilotest1");
    ASSERT_GE(one, 0);
    // The three test keys are neighbours in the sorted registry, so their types must follow one
    // another without a gap.
    EXPECT_EQ(one + 1, positionOf(all->types, L".rilotest2"));
    EXPECT_EQ(one + 2, positionOf(all->types, L".rilotest3"));
    // The third row has the second one's description because both extensions name the class
    // RiloTest.Two.
    const struct { int offset; const wchar_t* extension; const wchar_t* description; } kFixtures[] = {
        {0, L".rilotest1", L"Rilo Test One"}, {1, L".rilotest2", L"Rilo Test Two"}, {2, L".rilotest3", L"Rilo Test Two"}};
    for (const auto& f : kFixtures) {
        SCOPED_TRACE(f.extension);
        const P<IFileType>& type = all->types[one + f.offset];
        EXPECT_EQ(f.description, show(type->getDescription()));
        // An enumerated type carries the shell's image list index, even for .rilotest1, whose
        // class has a DefaultIcon key. The index differs between systems, so it is asked for here
        // instead of being written down.
        EXPECT_EQ(L"winsysicon:" + std::to_wstring(shellIconIndex(f.extension)), uriText(type->getIconURI()));
    }
    // The walk keeps the registry's order, and this system has no perceived types.
    for (size_t i = 0; i < all->types.size(); ++i) {
        const IWin32FileType* w = interfaceCast<IWin32FileType>(all->types[i].get());
        EXPECT_FALSE(w->isGroup());
        EXPECT_EQ(9u, all->userValues[i]);
        // Strictly ascending without regard to case, so an extension listed twice would fail as
        // well.
        if (i > 0) {
            EXPECT_LT(_wcsicmp(extensionsOf(all->types[i - 1].get())[0].c_str(),
                               extensionsOf(all->types[i].get())[0].c_str()),
                      0);
        }
    }
    // Enumerated types are not the looked-up ones.
    EXPECT_NE(all->types[one].get(), m->getFileType(String(".rilotest1")).get());

    // Loaded: the list is replayed, a key added now does not appear.
    fixture::addClassKey(L".rilotest4", L"RiloTest.Two");
    P<CCollectingCallback> again = adopt(new CCollectingCallback());
    EXPECT_TRUE(m->enumerateFileTypes(again.get(), 0));
    EXPECT_EQ(-1, positionOf(again->types, L".rilotest4"));
    ASSERT_EQ(all->types.size(), again->types.size());
    // Equal pointers show that the replay hands out the stored objects and does not build new
    // ones.
    for (size_t i = 0; i < all->types.size(); ++i) EXPECT_EQ(all->types[i].get(), again->types[i].get());
    // On a loaded manager a null callback is accepted and the result is still true.
    EXPECT_TRUE(m->enumerateFileTypes(nullptr, 0));
}

TEST(FileTypeEnumeration, ThreadsShareTheManager) {
    IFileTypesManager* m = getFileTypesManager();
    // Includes another spelling of a known extension and an empty one, so that lookups that find
    // nothing are also repeated by the threads.
    const char* const extensions[] = {".rilotest1", ".RiloTest2", ".txt", ".exe", ".mp3", ""};
    const P<IURI> files[] = {fixture::fileURI(L"a.txt"), fixture::fileURI(L"a.exe"), fixture::fileURI(L"x.lnk"),
                             fixture::folderURI(), fixture::fileURI(L"noextension")};
    // These raw pointers are only compared, never dereferenced.
    std::vector<IFileType*> expectedTypes, expectedFiles;
    for (const char* e : extensions) expectedTypes.push_back(m->getFileType(String(e)).get());
    for (const P<IURI>& f : files) expectedFiles.push_back(m->getFileTypeOfFile(f.get()).get());
    // Completing an enumeration before the threads start means that the list is loaded by then, so
    // they exercise the replay.
    P<CCollectingCallback> reference = adopt(new CCollectingCallback());
    m->enumerateFileTypes(reference.get(), 0);

    std::atomic<int> wrong(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The lambdas refer to the locals of this test, which is sound because all threads are
        // joined before it ends.
        threads.emplace_back([&] {
            for (int round = 0; round < 50; ++round) {
                for (size_t i = 0; i < expectedTypes.size(); ++i)
                    if (m->getFileType(String(extensions[i])).get() != expectedTypes[i]) ++wrong;
                for (size_t i = 0; i < expectedFiles.size(); ++i)
                    if (m->getFileTypeOfFile(files[i].get()).get() != expectedFiles[i]) ++wrong;
            }
        });
    }
    threads.emplace_back([&] {
        for (int round = 0; round < 5; ++round) {
            P<CCollectingCallback> c = adopt(new CCollectingCallback());
            if (!m->enumerateFileTypes(c.get(), 0) || c->types.size() != reference->types.size()) ++wrong;
        }
    });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(0, wrong.load());
}

TEST(FileTypeEnumeration, ThreadsShareANewManagerFromTheStart) {
    // Nothing is cached or loaded when the five threads begin.
    P<IFileTypesManager> reference = adopt<IFileTypesManager>(new win32::CFileTypesManager());
    P<CCollectingCallback> whole = adopt(new CCollectingCallback());
    // Uses a manager of its own to learn the expected count, which leaves m untouched until the
    // threads reach it.
    ASSERT_TRUE(reference->enumerateFileTypes(whole.get(), 0));
    // The first extension appears again at index 5, so that every thread asks for it twice.
    const char* const extensions[] = {".rilotest1", ".RiloTest2", ".txt", ".exe", ".mp3", ".rilotest1"};
    const P<IURI> files[] = {fixture::fileURI(L"a.txt"), fixture::fileURI(L"a.exe"), fixture::folderURI()};
    // Kinds 0 to 5 are extensions, 6 to 8 are files, and the extra kind 9 is an enumeration.
    const int threadCount = 5, kinds = 6 + 3;
    P<IFileTypesManager> m = adopt<IFileTypesManager>(new win32::CFileTypesManager());
    // Sized before the threads start, and each thread appends only to its own inner vector, so no
    // lock is needed.
    std::vector<std::vector<IFileType*>> seen(threadCount);
    std::atomic<int> wrong(0);
    std::atomic<int> ready(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value because the loop changes it while earlier threads are running.
        threads.emplace_back([&, t] {
            // Each thread reports in and then waits until all five have done so, which makes their
            // first calls overlap.
            ++ready;
            while (ready.load() < threadCount) Sleep(0);
            // Each thread starts at another kind of call, so they meet in different ones.
            for (int step = 0; step < kinds + 1; ++step) {
                // Thread 0 begins at kind 0, thread 1 at kind 2 and thread 4 at kind 8, which then
                // goes on with 9, 0, 1 and so on to 7.
                int kind = (step + t * 2) % (kinds + 1);
                if (kind < 6) {
                    seen[t].push_back(m->getFileType(String(extensions[kind])).get());
                } else if (kind < kinds) {
                    seen[t].push_back(m->getFileTypeOfFile(files[kind - 6].get()).get());
                } else {
                    P<CCollectingCallback> c = adopt(new CCollectingCallback());
                    if (!m->enumerateFileTypes(c.get(), 0) || c->types.size() != whole->types.size()) ++wrong;
                    // An enumeration has no single type to record; the null keeps the index in
                    // seen[t] equal to the step.
                    seen[t].push_back(nullptr);
                }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(0, wrong.load());
    // One object per extension and per file, whichever thread asked first.
    std::vector<IFileType*> byKind(kinds + 1, nullptr);
    for (int t = 0; t < threadCount; ++t) {
        for (int step = 0; step < kinds + 1; ++step) {
            // The same formula as in the threads turns a step back into its kind: thread 1 did
            // kind 0 at step 8, as (8 + 2) % 10 is 0.
            int kind = (step + t * 2) % (kinds + 1);
            if (t == 0) byKind[kind] = seen[t][step];
            else EXPECT_EQ(byKind[kind], seen[t][step]) << "thread " << t << " kind " << kind;
        }
    }
    EXPECT_EQ(byKind[0], byKind[5]);
    // Equality alone would also hold if every lookup had failed, so two known extensions must have
    // given a type.
    EXPECT_NE(nullptr, byKind[0]);
    EXPECT_NE(nullptr, byKind[1]);
}

} // namespace
