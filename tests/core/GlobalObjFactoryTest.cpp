#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "module/CoreTestModule.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/CObject.h"

namespace {

using namespace rilo;

class CCounted : public CObject {
public:
    explicit CCounted(int id) : m_id(id) {}
    int id() const { return m_id; }

private:
    int m_id;
};

std::atomic<int> contendedCreations(0);

P<CCounted>& createContended(P<CCounted>& out) {
    ++contendedCreations;
    Sleep(30); // widen the window for the other threads
    out = P<CCounted>(new CCounted(1), adoptRef);
    return out;
}

TEST(GlobalObjFactory, CreatorRunsOnceUnderContention) {
    static char key;
    std::vector<std::thread> threads;
    std::vector<CCounted*> seen(8, nullptr);
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([i, &seen] { seen[i] = getGlobalObject<CCounted>(&key, createContended).get(); });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(1, contendedCreations.load());
    for (CCounted* s : seen) EXPECT_EQ(seen[0], s);
    ASSERT_NE(nullptr, seen[0]);
}

P<CCounted>& createTwo(P<CCounted>& out) {
    out = P<CCounted>(new CCounted(2), adoptRef);
    return out;
}

TEST(GlobalObjFactory, DifferentKeysGiveDifferentObjectsAndCellsStayPut) {
    static char keyA, keyB;
    P<CCounted>& cellA = getGlobalObject<CCounted>(&keyA, createTwo);
    CCounted* a = cellA.get();
    // Many more registrations must not move the first cell.
    static char keys[64];
    for (char& k : keys) getGlobalObject<CCounted>(&k, createTwo);
    P<CCounted>& cellB = getGlobalObject<CCounted>(&keyB, createTwo);
    EXPECT_NE(a, cellB.get());
    EXPECT_EQ(&cellA, &getGlobalObject<CCounted>(&keyA, createTwo));
    EXPECT_EQ(a, cellA.get());
}

int throwingCalls = 0;

P<CCounted>& createThrowingOnce(P<CCounted>& out) {
    if (++throwingCalls == 1) throw std::runtime_error("creator failed");
    out = P<CCounted>(new CCounted(3), adoptRef);
    return out;
}

TEST(GlobalObjFactory, ThrowingCreatorRegistersNothingAndIsRetried) {
    static char key;
    EXPECT_THROW(getGlobalObject<CCounted>(&key, createThrowingOnce), std::runtime_error);
    P<CCounted>& cell = getGlobalObject<CCounted>(&key, createThrowingOnce);
    ASSERT_NE(nullptr, cell.get());
    EXPECT_EQ(3, cell->id());
    EXPECT_EQ(2, throwingCalls);
    getGlobalObject<CCounted>(&key, createThrowingOnce);
    EXPECT_EQ(2, throwingCalls);
}

P<CCounted>& createNull(P<CCounted>& out) {
    return out;
}

TEST(GlobalObjFactory, NullCreatorResultIsRegisteredAsEmptyCell) {
    static char key;
    EXPECT_EQ(nullptr, getGlobalObject<CCounted>(&key, createNull).get());
    EXPECT_EQ(nullptr, getGlobalObject<CCounted>(&key, createTwo).get());
}

std::vector<std::string> unloadEvents;

void recordEvent(const char* event) {
    unloadEvents.push_back(event);
}

TEST(GlobalObjFactory, SingletonsDieInReverseOrderAtUnload) {
    HMODULE module = LoadLibraryW(L"coretest_module.dll");
    ASSERT_NE(nullptr, module);
    CoreTestMakeSingletonsFn make =
        reinterpret_cast<CoreTestMakeSingletonsFn>(reinterpret_cast<void*>(GetProcAddress(module, "coreTestMakeSingletons")));
    ASSERT_NE(nullptr, make);
    unloadEvents.clear();
    EXPECT_EQ(3, make(recordEvent));
    EXPECT_TRUE(unloadEvents.empty());
    ASSERT_TRUE(FreeLibrary(module));
    std::vector<std::string> expected = {"last", "outer", "inner"};
    EXPECT_EQ(expected, unloadEvents);
}

TEST(LinkModel, ExceptionThrownInDllIsCaughtByTypeInExe) {
    HMODULE module = LoadLibraryW(L"coretest_module.dll");
    ASSERT_NE(nullptr, module);
    CoreTestThrowFn thrower = reinterpret_cast<CoreTestThrowFn>(reinterpret_cast<void*>(GetProcAddress(module, "coreTestThrow")));
    ASSERT_NE(nullptr, thrower);
    int caught = 0;
    try {
        thrower(42);
    } catch (const CoreTestModuleError& e) {
        caught = e.code;
    } catch (...) {
        caught = -1;
    }
    EXPECT_EQ(42, caught);
    FreeLibrary(module);
}

} // namespace
