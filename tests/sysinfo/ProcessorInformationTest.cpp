/*
 * Tests how processor information is decoded from CPUID registers, using made-up processors in
 * place of the real one. A map of leaves is turned into a callable source, CProcessorInformation
 * reads it, and the getters are compared with a table of expected values. Each table case starts
 * from the same complete processor and alters a few leaves. Further tests record which leaves are
 * requested, feed all-zero registers, map architecture numbers and finally look at the machine's
 * own processor.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../support/textOf.h"
#include "rilo/IProcessorInformation.h"
#include "rilo/ISystem.h"
#include "rilo/win32/CProcessorInformation.h"

using namespace rilo;
using rilo::win32::CProcessorInformation;

namespace {

// Brace lists of this type give EAX, EBX, ECX and EDX in that order.
typedef CProcessorInformation::CpuidResult Regs;
typedef std::map<uint32_t, Regs> Leaves;

// A processor given by its leaves. Leaves above the highest basic or extended one answer,
// as Intel processors do, the data of the highest basic leaf; a listed leaf answers its
// own data even when it lies above them (to show which leaves are executed at all).
CProcessorInformation::CpuidSource processor(const Leaves& leaves) {
    // The map is captured by value, so the source keeps working after the caller's map changes or
    // goes away. The sub-leaf is ignored here.
    return [leaves](uint32_t leaf, uint32_t) -> Regs {
        auto found = leaves.find(leaf);
        if (found != leaves.end()) return found->second;
        auto basic = leaves.find(0);
        const uint32_t highestBasic = basic == leaves.end() ? 0 : basic->second.eax;
        auto extended = leaves.find(0x80000000u);
        // Without leaf 0x80000000 the whole extended range counts as unsupported.
        const bool aboveExtended = extended == leaves.end() || leaf > extended->second.eax;
        if ((leaf < 0x80000000u && leaf > highestBasic) || (leaf >= 0x80000000u && aboveExtended)) {
            // Example: with the extended leaves erased, a query for 0x80000000 returns leaf 0xD
            // with EAX 7. A reader must notice that 7 is below 0x80000002 and skip the brand
            // leaves.
            auto top = leaves.find(highestBasic);
            if (top != leaves.end()) return top->second;
        }
        return Regs{0, 0, 0, 0};
    };
}

// Packs up to 16 characters into the registers in brand string order. Shorter text is padded with
// zero bytes: "sor 3000" fills EAX and EBX and leaves ECX and EDX zero. Text of 16 characters has
// no terminator.
Regs text16(const char* text) {
    char bytes[16] = {};
    std::memcpy(bytes, text, std::min<size_t>(16, std::strlen(text)));
    Regs r;
    std::memcpy(&r.eax, bytes, 4);
    std::memcpy(&r.ebx, bytes + 4, 4);
    std::memcpy(&r.ecx, bytes + 8, 4);
    std::memcpy(&r.edx, bytes + 12, 4);
    return r;
}

// "GenuineTests" in EBX, EDX, ECX order.
Regs leaf0(uint32_t highest) {
    Regs r = {highest, 0, 0, 0};
    std::memcpy(&r.ebx, "Genu", 4);
    std::memcpy(&r.edx, "ineT", 4);
    std::memcpy(&r.ecx, "ests", 4);
    return r;
}

// A complete processor that each case changes in a few leaves.
Leaves fullProcessor() {
    Leaves l;
    l[0] = leaf0(0xD);
    // EAX 0x000306C3 reads from the low end as stepping 3, model 12, family 6, type 0 and extended
    // model 3. The low byte of EBX is the brand index, here 0.
    l[1] = Regs{0x000306C3, 0x01100800, 0, 0};
    // Bits 26-31 of 0x1C004121 hold 7, and one more than that gives the 8 cores in kFull. Bits 4-7
    // are non-zero, which the core count also requires.
    l[4] = Regs{0x1C004121, 0, 0, 0};
    // What leaves above the highest ones answer: its EAX is far below the extended range.
    l[0xD] = Regs{0x00000007, 0x00000340, 0x00000340, 0};
    l[0x80000000u] = Regs{0x80000008u, 0, 0, 0};
    l[0x80000002u] = text16("Full Test Proces");
    l[0x80000003u] = text16("sor 3000");
    l[0x80000004u] = text16("");
    // ECX 0x01006040 splits into line size 0x40 = 64, the raw associativity field 6 in bits 12-15,
    // and L2 size 0x0100 = 256 in the upper half.
    l[0x80000006u] = Regs{0, 0, 0x01006040, 0};
    return l;
}

struct Expected {
    const wchar_t* brand;
    int stepping, model, family, type, extendedModel, extendedFamily, brandIndex;
    int lineSize, associativity, l2Size, cores;
};

// The change is a plain function pointer, so the lambdas in the table can't capture anything.
struct ProcessorCase {
    const char* what;
    void (*change)(Leaves&);
    Expected expected;
};

const Expected kFull = {L"Full Test Processor 3000", 3, 12, 6, 0, 3, 0, 0, 64, 6, 256, 8};

// Rows that lower a highest leaf often keep the data of the leaves above it, so a reader that
// skips the limit check would show values where zeros are expected. In the bit range row,
// 0x00A20F12 gives stepping 2, model 1, family 15, extended model 2 and extended family 10; family
// and extended family are reported separately, not summed to 25. In the row for the processor
// type, the surrounding bits are set to show that they are masked off.
const ProcessorCase kProcessors[] = {
    {"the full processor", [](Leaves&) {}, kFull},
    {"highest basic leaf 0 leaves the leaf-1 values at 0",
     [](Leaves& l) { l[0] = leaf0(0); l.erase(1); l.erase(4); l.erase(0xD); },
     {L"Full Test Processor 3000", 0, 0, 0, 0, 0, 0, 0, 64, 6, 256, 0}},
    {"leaf 1 is decoded bit range by bit range",
     [](Leaves& l) { l[1] = Regs{0x00A20F12, 0x00000007, 0, 0}; },
     {L"Full Test Processor 3000", 2, 1, 15, 0, 2, 10, 7, 64, 6, 256, 8}},
    {"processor type is bits 12-13",
     [](Leaves& l) { l[1] = Regs{0xF0003000, 0xFFFFFF00, 0, 0}; },
     {L"Full Test Processor 3000", 0, 0, 0, 3, 0, 0, 0, 64, 6, 256, 8}},
    {"highest extended leaf 0x80000003 gives an empty brand and no cache figures",
     [](Leaves& l) { l[0x80000000u].eax = 0x80000003u; },
     {L"", 3, 12, 6, 0, 3, 0, 0, 0, 0, 0, 8}},
    {"no extended leaves at all", [](Leaves& l) {
         for (uint32_t leaf = 0x80000000u; leaf <= 0x80000006u; ++leaf) l.erase(leaf);
     },
     {L"", 3, 12, 6, 0, 3, 0, 0, 0, 0, 0, 8}},
    {"the brand is trimmed of blanks",
     [](Leaves& l) {
         l[0x80000002u] = text16("  Test CPU  ");
         // The complete processor has "sor 3000" here, which would otherwise follow the new text.
         l[0x80000003u] = text16("");
     },
     {L"Test CPU", 3, 12, 6, 0, 3, 0, 0, 64, 6, 256, 8}},
    {"a brand of all 48 bytes", [](Leaves& l) {
         // The three leaves supply 48 characters and no zero byte, so the reader has to stop by
         // length.
         l[0x80000002u] = text16("0123456789ABCDEF");
         l[0x80000003u] = text16("GHIJKLMNOPQRSTUV");
         l[0x80000004u] = text16("WXYZabcdefghijkl");
     },
     {L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijkl", 3, 12, 6, 0, 3, 0, 0, 64, 6, 256, 8}},
    {"leaf 4 with 63 in bits 26-31 gives 64 cores", [](Leaves& l) { l[4] = Regs{0xFC000121, 0, 0, 0}; },
     {L"Full Test Processor 3000", 3, 12, 6, 0, 3, 0, 0, 64, 6, 256, 64}},
    {"leaf 4 with bits 4-7 zero gives 0 cores", [](Leaves& l) { l[4] = Regs{0xFC000101, 0, 0, 0}; },
     {L"Full Test Processor 3000", 3, 12, 6, 0, 3, 0, 0, 64, 6, 256, 0}},
    {"leaf 4 is not executed below highest basic leaf 4",
     [](Leaves& l) { l[0] = leaf0(3); l[4] = Regs{0xFC000121, 0, 0, 0}; l.erase(0xD); },
     {L"Full Test Processor 3000", 3, 12, 6, 0, 3, 0, 0, 64, 6, 256, 0}},
    {"leaf 0x80000006 gives line size, associativity field and L2 size",
     [](Leaves& l) { l[0x80000006u] = Regs{0xFFFFFFFF, 0xFFFFFFFF, 0x02006140, 0xFFFFFFFF}; },
     {L"Full Test Processor 3000", 3, 12, 6, 0, 3, 0, 0, 64, 6, 512, 8}},
    {"highest extended leaf 0x80000005 reads the brand but no cache figures",
     [](Leaves& l) { l[0x80000000u].eax = 0x80000005u; },
     {L"Full Test Processor 3000", 3, 12, 6, 0, 3, 0, 0, 0, 0, 0, 8}},
};

TEST(ProcessorInformation, ReadsTheProcessorTables) {
    for (const ProcessorCase& c : kProcessors) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the changes of one row out of the next.
        Leaves leaves = fullProcessor();
        c.change(leaves);
        CProcessorInformation p(processor(leaves));
        const Expected& e = c.expected;
        EXPECT_EQ(L"GenuineTests", show(p.getVendor()));
        EXPECT_EQ(e.brand, show(p.getBrandString()));
        EXPECT_EQ(e.stepping, p.getStepping());
        EXPECT_EQ(e.model, p.getModel());
        EXPECT_EQ(e.family, p.getFamily());
        EXPECT_EQ(e.type, p.getProcessorType());
        EXPECT_EQ(e.extendedModel, p.getExtendedModel());
        EXPECT_EQ(e.extendedFamily, p.getExtendedFamily());
        EXPECT_EQ(e.brandIndex, p.getBrandIndex());
        EXPECT_EQ(e.lineSize, p.getCacheLineSize());
        EXPECT_EQ(e.associativity, p.getL2Associativity());
        EXPECT_EQ(e.l2Size, p.getL2CacheSize());
        EXPECT_EQ(e.cores, p.getCoresPerPackage());
    }
}

TEST(ProcessorInformation, ExecutesOnlyTheLeavesItMayAndSubLeafZeroOfLeaf4) {
    struct Call { uint32_t leaf, subLeaf; };
    std::vector<Call> calls;
    Leaves leaves = fullProcessor();
    auto inner = processor(leaves);
    // No getter is called before the calls are examined, so the expected list also shows that the
    // constructor does all the reading.
    CProcessorInformation p([&](uint32_t leaf, uint32_t subLeaf) {
        calls.push_back(Call{leaf, subLeaf});
        return inner(leaf, subLeaf);
    });
    // Writes each call as leaf/sub-leaf, with extended leaves reduced by 0x80000000 and marked
    // "x": 0x80000002 becomes "2x/0". The order counts too, with leaf 4 coming after the extended
    // leaves.
    std::string seen;
    for (const Call& c : calls) seen += std::to_string(c.leaf - (c.leaf >= 0x80000000u ? 0x80000000u : 0)) +
                                         (c.leaf >= 0x80000000u ? "x" : "") + "/" + std::to_string(c.subLeaf) + " ";
    EXPECT_EQ("0/0 1/0 0x/0 2x/0 3x/0 4x/0 6x/0 4/0 ", seen);
}

TEST(ProcessorInformation, TextsStartEmptyNotNull) {
    // All-zero registers also report a highest leaf of 0, so the brand text and the figures keep
    // their starting values.
    CProcessorInformation p([](uint32_t, uint32_t) { return Regs{0, 0, 0, 0}; });
    EXPECT_FALSE(p.getBrandString().isNull());
    EXPECT_TRUE(p.getBrandString().isEmpty());
    EXPECT_FALSE(p.getVendor().isNull());
    EXPECT_EQ(0, p.getCoresPerPackage());
    EXPECT_EQ(0, p.getCacheLineSize());
}

TEST(ProcessorInformation, ArchitectureOfTheSystemInfoNumber) {
    // AMD64 maps to 1 and ARM to 2. Everything else in the table gives 0, the same value as Intel,
    // so 0 doesn't prove an x86 processor.
    const struct { uint16_t windows; int expected; } kArchitectures[] = {
        {PROCESSOR_ARCHITECTURE_INTEL, 0}, {PROCESSOR_ARCHITECTURE_ARM, 2}, {PROCESSOR_ARCHITECTURE_IA64, 0},
        {PROCESSOR_ARCHITECTURE_AMD64, 1}, {12 /* ARM64 */, 0}, {0xFFFF, 0},
    };
    for (const auto& a : kArchitectures) {
        SCOPED_TRACE(a.windows);
        EXPECT_EQ(a.expected, CProcessorInformation::architectureOf(a.windows));
    }
}

TEST(ProcessorInformation, TheRealProcessor) {
    P<IProcessorInformation> p = getSystem()->getProcessorInformation();
    ASSERT_TRUE(p);
    // The vendor text is the 12 bytes of three registers of leaf 0.
    EXPECT_EQ(12, p->getVendor().length());
    const String brand = p->getBrandString();
    EXPECT_FALSE(brand.isNull());
    const std::wstring text = textOf(brand);
    // front() and back() are undefined on an empty string, and a processor may have no brand text.
    if (!text.empty()) {
        EXPECT_NE(L' ', text.front());
        EXPECT_NE(L' ', text.back());
    }
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    EXPECT_EQ(static_cast<int>(info.dwNumberOfProcessors), p->getLogicalProcessorCount());
    EXPECT_EQ(static_cast<int>(info.dwNumberOfProcessors), getSystem()->getProcessorCount());
    // A 32-bit prefix reports x86 even on a 64-bit host.
    EXPECT_EQ(0, p->getArchitecture());
    // p still holds the first object, so a different address shows that each query creates a new
    // one.
    EXPECT_NE(p.get(), getSystem()->getProcessorInformation().get());
}

} // namespace
