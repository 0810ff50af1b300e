#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "TaskMemorySpy.h"
#include "systemShellTestSupport.h"

using namespace rilo;

namespace {

typedef std::vector<BYTE> Bytes;

// A list of items with the given byte counts (each count includes its own two bytes),
// filled with bytes that tell the items apart, and its terminator.
Bytes buildList(const std::vector<USHORT>& sizes) {
    Bytes out;
    BYTE fill = 0x41;
    for (USHORT size : sizes) {
        out.push_back(static_cast<BYTE>(size & 0xFF));
        out.push_back(static_cast<BYTE>(size >> 8));
        for (USHORT i = 2; i < size; ++i) out.push_back(fill++);
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

// The bytes of a shell-allocated list, as many as the shell's allocator gave it.
Bytes allocatedBytes(const void* list) {
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator))) return Bytes();
    SIZE_T size = allocator->GetSize(const_cast<void*>(list));
    allocator->Release();
    const BYTE* p = static_cast<const BYTE*>(list);
    return Bytes(p, p + size);
}

struct Case {
    const char* name;
    std::vector<USHORT> items;
    std::vector<USHORT> parent;
    std::vector<USHORT> last;
};

const Case cases[] = {
    {"empty", {}, {}, {}},
    {"one item", {3}, {}, {3}},
    {"three items", {5, 2, 7}, {5, 2}, {7}},
    {"three larger items", {301, 17, 1025}, {301, 17}, {1025}},
};

TEST(ItemIdLists, CopyHasTheSameBytesInAnAllocationOfTheirSize) {
    win32::IWin32System* s = winSystem();
    for (const Case& c : cases) {
        Bytes list = buildList(c.items);
        LPITEMIDLIST copy = s->copyIDList(reinterpret_cast<LPCITEMIDLIST>(list.data()));
        ASSERT_NE(nullptr, copy) << c.name;
        EXPECT_NE(static_cast<void*>(list.data()), static_cast<void*>(copy)) << c.name;
        EXPECT_EQ(list, allocatedBytes(copy)) << c.name;
        s->shellFree(copy);
    }
}

TEST(ItemIdLists, SplitGivesEveryItemButTheLastAndTheLastAlone) {
    win32::IWin32System* s = winSystem();
    for (const Case& c : cases) {
        Bytes list = buildList(c.items);
        Bytes whole = list;
        LPITEMIDLIST last = nullptr;
        LPITEMIDLIST parent = s->splitIDList(reinterpret_cast<LPCITEMIDLIST>(list.data()), &last);
        ASSERT_NE(nullptr, parent) << c.name;
        ASSERT_NE(nullptr, last) << c.name;
        EXPECT_EQ(whole, list) << c.name;

        Bytes expectedParent = buildList(c.parent);
        Bytes expectedLast = buildList(c.last);
        // The last item's bytes are those at the end of the original list.
        if (!c.last.empty()) {
            expectedLast.assign(list.end() - 2 - c.last[0], list.end());
        }
        EXPECT_EQ(expectedParent, allocatedBytes(parent)) << c.name;
        EXPECT_EQ(expectedLast, allocatedBytes(last)) << c.name;
        s->shellFree(parent);
        s->shellFree(last);

        parent = s->splitIDList(reinterpret_cast<LPCITEMIDLIST>(list.data()), nullptr);
        ASSERT_NE(nullptr, parent) << c.name;
        EXPECT_EQ(expectedParent, allocatedBytes(parent)) << c.name;
        s->shellFree(parent);
    }
}

TEST(ItemIdLists, NoListGivesNoCopyAndNoParts) {
    win32::IWin32System* s = winSystem();
    EXPECT_EQ(nullptr, s->copyIDList(nullptr));
    LPITEMIDLIST last = reinterpret_cast<LPITEMIDLIST>(&last);
    EXPECT_EQ(nullptr, s->splitIDList(nullptr, &last));
    EXPECT_EQ(nullptr, last);
}

TEST(ItemIdLists, ShellMemoryComesFromTheShellsAllocator) {
    win32::IWin32System* s = winSystem();
    void* memory = s->shellAlloc(24);
    ASSERT_NE(nullptr, memory);
    IMalloc* allocator = nullptr;
    ASSERT_TRUE(SUCCEEDED(SHGetMalloc(&allocator)));
    EXPECT_EQ(1, allocator->DidAlloc(memory));
    EXPECT_LE(24u, allocator->GetSize(memory));
    allocator->Release();
    s->shellFree(memory);
    s->shellFree(nullptr);
}

TEST(ItemIdLists, FailedAllocationAnswersNullAndKeepsNothing) {
    win32::IWin32System* s = winSystem();
    Bytes list = buildList({5, 2, 7});
    LPCITEMIDLIST source = reinterpret_cast<LPCITEMIDLIST>(list.data());
    TaskMemorySpy spy;
    ASSERT_TRUE(spy.registered);

    // The spy sees the shell's allocations at all.
    LPITEMIDLIST copy = s->copyIDList(source);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(1u, spy.held());
    s->shellFree(copy);
    EXPECT_EQ(0u, spy.held());

    spy.failAllocation(1);
    EXPECT_EQ(nullptr, s->shellAlloc(8));
    spy.failAllocation(1);
    EXPECT_EQ(nullptr, s->copyIDList(source));
    spy.failAllocation(1);
    EXPECT_EQ(nullptr, s->splitIDList(source, nullptr));
    for (int failing : {1, 2}) {
        spy.failAllocation(failing);
        LPITEMIDLIST last = reinterpret_cast<LPITEMIDLIST>(&last);
        EXPECT_EQ(nullptr, s->splitIDList(source, &last)) << failing;
        EXPECT_EQ(nullptr, last) << failing;
    }
    spy.failAllocation(0);
    EXPECT_EQ(0u, spy.held());
}

} // namespace
