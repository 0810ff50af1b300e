#include <gtest/gtest.h>

#include <windows.h>

#include "rilo/CException.h"
#include "rilo/win32/SystemShellServices.h"
#include "rilo/win32/WinHelpers.h"
#include "systemShellTestSupport.h"

using namespace rilo;
using namespace rilo::win32;

namespace {

const wchar_t* const missingLibrary = L"systemshell_no_such_library.dll";
const wchar_t* const fakeShcore = L"systemshell_fakeshcore.dll";

TEST(ProcessQueries, ProcessIdIsTheCurrentProcess) {
    EXPECT_EQ(GetCurrentProcessId(), getSystem()->getProcessId());
}

TEST(ProcessQueries, TouchRuleNeedsReadyAndTouchOrMultiInput) {
    struct Case {
        int digitizer;
        bool xpOr2003;
        bool touch;
    } cases[] = {
        {0x81, false, true},  {0xC0, false, true}, {0xC1, false, true}, {0x80, false, false},
        {0x41, false, false}, {0x84, false, false}, {0, false, false},  {0x81, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.touch, touchInputFromDigitizer(c.digitizer, c.xpOr2003))
            << std::hex << c.digitizer << " xp/2003 " << c.xpOr2003;
    }
}

TEST(ProcessQueries, NoTouchInputHere) {
    // Wine's digitizer metric is 0.
    EXPECT_EQ(0, GetSystemMetrics(SM_DIGITIZER));
    EXPECT_FALSE(getSystem()->hasTouchInput());
}

TEST(ProcessQueries, ExecutionStateBitsMapToWindowsFlags) {
    struct Case {
        int flags;
        EXECUTION_STATE windows;
    } cases[] = {
        {2 + 8, ES_CONTINUOUS | ES_SYSTEM_REQUIRED},
        {2, ES_CONTINUOUS},
        {4, ES_DISPLAY_REQUIRED},
        {8, ES_SYSTEM_REQUIRED},
        {1, 0},
        {1 + 2 + 4 + 8, ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED},
        {0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.windows, executionStateFromFlags(c.flags)) << c.flags;
}

TEST(ProcessQueries, ExecutionStateRequestIsAccepted) {
    EXPECT_TRUE(getSystem()->setExecutionState(2 + 8));
    // Continuous alone clears the request again.
    EXPECT_TRUE(getSystem()->setExecutionState(2));
}

TEST(ProcessQueries, ProcessIsDpiAwareTheSameOnEveryCall) {
    EXPECT_TRUE(getSystem()->isProcessDPIAware());
    EXPECT_TRUE(getSystem()->isProcessDPIAware());
}

TEST(ProcessQueries, DpiAwarenessIsPerMonitorHere) { EXPECT_EQ(2, getSystem()->getProcessDpiAwareness()); }

TEST(ProcessQueries, DpiAwarenessWithoutTheLibraryIsSystemAware) {
    EXPECT_EQ(1, processDpiAwareness(missingLibrary));
}

// The stand-in library answers what it is told; the test holds it loaded throughout.
class FakeShcore : public ::testing::Test {
protected:
    typedef void (*SetAnswer)(HRESULT result, int awareness, bool stores);

    void SetUp() override {
        module = LoadLibraryW(fakeShcore);
        ASSERT_NE(nullptr, module);
        setAnswer = reinterpret_cast<SetAnswer>(reinterpret_cast<void*>(GetProcAddress(module, "fakeShcoreSetAnswer")));
        ASSERT_NE(nullptr, setAnswer);
    }
    void TearDown() override { FreeLibrary(module); }

    HMODULE module = nullptr;
    SetAnswer setAnswer = nullptr;
};

TEST_F(FakeShcore, AwarenessIsWhatTheQueryStored) {
    struct Case {
        HRESULT result;
        int awareness;
        bool stores;
        int expected;
    } cases[] = {
        {S_OK, 2, true, 2},           {S_OK, 0, true, 0},          {S_OK, 1, true, 1},
        {S_OK, 2, false, 0},          {E_ACCESSDENIED, 1, true, 1}, {E_FAIL, 2, false, 0},
    };
    for (const Case& c : cases) {
        setAnswer(c.result, c.awareness, c.stores);
        EXPECT_EQ(c.expected, processDpiAwareness(fakeShcore)) << std::hex << c.result << " " << c.awareness;
    }
}

TEST_F(FakeShcore, InvalidArgumentThrowsWithItsOwnCode) {
    setAnswer(E_INVALIDARG, 2, true);
    // Whatever the thread's last error was, the error is the one the result stands for.
    SetLastError(ERROR_FILE_NOT_FOUND);
    try {
        processDpiAwareness(fakeShcore);
        FAIL() << "no error";
    } catch (const CException& e) {
        EXPECT_EQ(textOf(getSystemErrorText(ERROR_INVALID_PARAMETER)), textOf(e.getDescription()));
    }
}

TEST_F(FakeShcore, AwareAnswerComesFromTheFirstLibraryThatKnows) {
    struct Case {
        const char* name;
        int cacheBefore;
        HRESULT result;
        int awareness;
        const wchar_t* shcore;
        const wchar_t* user32;
        bool aware;
    } cases[] = {
        {"unaware per the DPI library, User32 not asked", -1, S_OK, 0, fakeShcore, L"User32.dll", false},
        {"per-monitor aware", -1, S_OK, 2, fakeShcore, missingLibrary, true},
        {"DPI library fails: User32 answers", -1, E_INVALIDARG, 2, fakeShcore, L"User32.dll", true},
        {"no DPI library: User32 answers", -1, S_OK, 0, missingLibrary, L"User32.dll", true},
        {"User32 stand-in lacks the test", -1, E_FAIL, 0, fakeShcore, fakeShcore, false},
        {"neither library", -1, S_OK, 0, missingLibrary, missingLibrary, false},
        {"known unaware: not asked again", 0, S_OK, 2, fakeShcore, L"User32.dll", false},
        {"known aware: not asked again", 1, S_OK, 0, missingLibrary, missingLibrary, true},
    };
    for (const Case& c : cases) {
        setAnswer(c.result, c.awareness, true);
        int cache = c.cacheBefore;
        EXPECT_EQ(c.aware, processDPIAware(cache, c.shcore, c.user32)) << c.name;
        EXPECT_EQ(c.aware ? 1 : 0, cache) << c.name;
        // Once known, the answer stays, whatever the libraries say later.
        setAnswer(S_OK, c.aware ? 0 : 2, true);
        EXPECT_EQ(c.aware, processDPIAware(cache, fakeShcore, L"User32.dll")) << c.name;
    }
}

} // namespace
