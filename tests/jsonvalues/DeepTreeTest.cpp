// Trees of variants nested far deeper than any parsed text: refused where a walk
// recurses (print, clone), walked in a loop where it must not fail (toString), and
// released without a destructor per level on the stack.

#include <gtest/gtest.h>

#include <windows.h>
#include <process.h>

#include <functional>
#include <string>

#include "rilo/CError.h"
#include "rilo/CJsonPrinter.h"
#include "rilo/CVariantArray.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/CVariantString.h"
#include "rilo/charEncodings.h"
#include "rilo/createObject.h"
#include "rilo/interfaceCast.h"
#include "rilo/stringConversions.h"

#include "../support/textOf.h"

using namespace rilo;

namespace {

/// levels maps (key "k") or arrays, one inside the other, around the integer 1.
P<IVariant> chain(int levels, bool maps) {
    P<IVariant> inner = createObject<CVariantInt64>(__FILE__, __LINE__, 1);
    for (int i = 0; i < levels; ++i) {
        if (maps) {
            P<CVariantMap> map = createObject<CVariantMap>(__FILE__, __LINE__);
            map->put(String::lit("k"), inner.get());
            inner = map;
        } else {
            P<CVariantArray> array = createObject<CVariantArray>(__FILE__, __LINE__);
            array->add(inner.get());
            inner = array;
        }
    }
    return inner;
}

/// Runs work on a new thread with the default stack of 1 MB; false when the thread
/// did not get to the end of it (a stack overflow ends only that thread).
bool onOneMegabyteThread(const std::function<void()>& work) {
    struct Run {
        const std::function<void()>* work;
        bool finished;
        static unsigned __stdcall start(void* p) {
            Run* run = static_cast<Run*>(p);
            (*run->work)();
            run->finished = true;
            return 0;
        }
    } run = {&work, false};
    HANDLE thread = reinterpret_cast<HANDLE>(
        _beginthreadex(nullptr, 1024 * 1024, &Run::start, &run, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread) return false;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return run.finished;
}

/// The description of the CError that work raises, or "<none>".
std::wstring errorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const CError& e) {
        return textOf(e.getDescription());
    }
    return L"<none>";
}

} // namespace

TEST(DeepTree, PrintAndCloneRefuseOneLevelPastTheLimit) {
    ASSERT_GT(CJsonPrinter::maxNesting, 512 * 4);
    ASSERT_GT(CVariantMap::maxCloneNesting, 512 * 4);
    const std::wstring printLimit = std::to_wstring(CJsonPrinter::maxNesting);
    const std::wstring cloneLimit = std::to_wstring(CVariantMap::maxCloneNesting);
    for (bool maps : {true, false}) {
        SCOPED_TRACE(maps ? "maps" : "arrays");
        P<IVariant> atLimit = chain(CJsonPrinter::maxNesting, maps);
        P<IVariant> pastLimit = chain(CJsonPrinter::maxNesting + 1, maps);
        for (bool pretty : {false, true}) {
            CJsonPrinter printer(pretty);
            // At the limit it prints, on a thread of the default stack size.
            String text;
            ASSERT_TRUE(onOneMegabyteThread([&] { text = printer.print(atLimit.get()); }));
            // Compact: {"k": and } or [ and ] a level, around the 1.
            const int compact = (maps ? 6 : 2) * CJsonPrinter::maxNesting + 1;
            if (pretty) {
                EXPECT_GT(text.length(), compact);
            } else {
                EXPECT_EQ(text.length(), compact);
            }
            EXPECT_EQ(errorOf([&] { printer.print(pastLimit.get()); }),
                      L"CJsonPrinter::print: the tree is nested deeper than " + printLimit + L" levels");
            // The printer is as good as new after the refusal.
            P<IVariant> small = chain(2, maps);
            EXPECT_EQ(textOf(printer.print(small.get())), textOf(CJsonPrinter(pretty).print(small.get())));
        }
        P<IVariant> cloneAtLimit = chain(CVariantMap::maxCloneNesting, maps);
        P<IVariant> cloneOver = chain(CVariantMap::maxCloneNesting + 1, maps);
        P<IVariant> copy;
        ASSERT_TRUE(onOneMegabyteThread([&] { copy = cloneAtLimit->clone(); }));
        EXPECT_EQ(textOf(CJsonPrinter(false).print(copy.get())), textOf(CJsonPrinter(false).print(cloneAtLimit.get())));
        EXPECT_EQ(errorOf([&] { cloneOver->clone(); }),
                  std::wstring(maps ? L"CVariantMap" : L"CVariantArray") + L"::clone: the tree is nested deeper than " +
                      cloneLimit + L" levels");
        // The count of open levels went back: a small clone still works.
        EXPECT_TRUE(chain(3, maps)->clone());
    }
}

TEST(DeepTree, ToStringOfAHundredThousandLevels) {
    const int levels = 100000;
    std::wstring mapText;
    for (int i = 0; i < levels; ++i) mapText += L"Key: k\nValue: ";
    mapText += L"1\n" + std::wstring(levels - 1, L'\n');
    struct Case {
        bool maps;
        std::wstring text;
    };
    const Case cases[] = {{true, mapText}, {false, L"1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maps ? "maps" : "arrays");
        P<IVariant> tree = chain(levels, c.maps);
        String text;
        ASSERT_TRUE(onOneMegabyteThread([&] { text = tree->toString(); }));
        EXPECT_EQ(text->getEncodingId(), encodingIdUTF8);
        EXPECT_TRUE(textOf(text) == c.text);
        ASSERT_TRUE(onOneMegabyteThread([&] { tree = nullptr; }));
    }
}

TEST(DeepTree, AHundredThousandLevelsDieOnAWorkerThread) {
    // Maps and arrays by turns, some with an enumerator's copy of their elements.
    P<IVariant> inner = createObject<CVariantString>(__FILE__, __LINE__, String::lit("leaf"));
    for (int i = 0; i < 100000; ++i) {
        if (i % 2) {
            P<CVariantMap> map = createObject<CVariantMap>(__FILE__, __LINE__);
            map->put(String::lit("k"), inner.get());
            map->putInt64(String::lit("n"), i);
            inner = map;
        } else {
            P<CVariantArray> array = createObject<CVariantArray>(__FILE__, __LINE__);
            array->add(inner.get());
            array->add(nullptr);
            if (i % 3 == 0) array->getEnum();
            inner = array;
        }
    }
    EXPECT_TRUE(onOneMegabyteThread([&] { inner = nullptr; }));
    // And the thread's list is closed: a second tree dies the same way.
    P<IVariant> again = chain(100000, true);
    EXPECT_TRUE(onOneMegabyteThread([&] { again = nullptr; }));
}
