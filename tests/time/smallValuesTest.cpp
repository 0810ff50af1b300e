#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "rilo/CException.h"
#include "rilo/CMacAddress.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/CMersenneTwisterRandomNumberGenerator.h"
#include "rilo/COSVersionInfo.h"
#include "rilo/CParseError.h"
#include "rilo/CVersion.h"
#include "rilo/ITimeManager.h"
#include "rilo/hexText.h"
#include "rilo/win32/CFileVersion.h"
#include "../support/textOf.h"

using namespace rilo;

TEST(MersenneTwister, ReferenceSequence) {
    CMersenneTwisterRandomNumberGenerator g(5489);
    EXPECT_EQ(g.next(), 3499211612u);
    EXPECT_EQ(g.next(), 581869302u);
    // The standard library's mt19937 is the reference generator; the 625th draw
    // regenerates the state.
    std::mt19937 reference(5489);
    g.seed(5489);
    for (int i = 1; i <= 2000; ++i) {
        uint32_t expected = reference();
        ASSERT_EQ(g.next(), expected) << "draw " << i;
    }
    g.seed(5489);
    for (int i = 1; i < 10000; ++i) g.next();
    EXPECT_EQ(g.next(), 4123659995u); // the 10000th output of the reference
    for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu}) {
        std::mt19937 r(seed);
        CMersenneTwisterRandomNumberGenerator h(seed);
        for (int i = 0; i < 700; ++i) ASSERT_EQ(h.next(), r()) << seed;
    }
}

TEST(MersenneTwister, ClockSeeded) {
    // Two generators made in the same millisecond give the same sequence.
    P<ITimeManager> tm = getTimeManager();
    for (int attempt = 0; attempt < 100; ++attempt) {
        int64_t before = tm->now();
        CMersenneTwisterRandomNumberGenerator a;
        CMersenneTwisterRandomNumberGenerator b;
        if (tm->now() != before) continue;
        CMersenneTwisterRandomNumberGenerator expected(static_cast<uint32_t>(before));
        for (int i = 0; i < 10; ++i) {
            uint32_t x = a.next();
            EXPECT_EQ(x, b.next());
            EXPECT_EQ(x, expected.next());
        }
        return;
    }
    FAIL() << "no two constructions within one millisecond";
}

TEST(MersenneTwister, SharedGeneratorFromTwoThreads) {
    CMersenneTwisterRandomNumberGenerator* shared = getRandomNumberGenerator();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, getRandomNumberGenerator());
    shared->seed(5489);
    const int perThread = 40000;
    std::vector<uint32_t> first, second;
    first.reserve(perThread);
    second.reserve(perThread);
    std::thread a([&] { for (int i = 0; i < perThread; ++i) first.push_back(shared->next()); });
    std::thread b([&] { for (int i = 0; i < perThread; ++i) second.push_back(shared->next()); });
    a.join();
    b.join();
    // Together the two threads drew exactly the reference sequence's first values.
    std::vector<uint32_t> all(first);
    all.insert(all.end(), second.begin(), second.end());
    std::mt19937 reference(5489);
    std::vector<uint32_t> expected;
    for (int i = 0; i < 2 * perThread; ++i) expected.push_back(reference());
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(all == expected);
}

TEST(MacAddress, ParseAndFormat) {
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"00:1a:2B:3c:4D:5e", L"00-1A-2B-3C-4D-5E"},
        {L"001A2B3C4D5E", L"00-1A-2B-3C-4D-5E"},
        {L"00-1A-2B-3C-4D-5E", L"00-1A-2B-3C-4D-5E"},
        {L"ff-ff-ff-ff-ff-ff", L"FF-FF-FF-FF-FF-FF"},
        {L"a0b1c2d3e4f5", L"A0-B1-C2-D3-E4-F5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textOf(CMacAddress(String(c.text)).toString()), c.expected);
    }
    const uint8_t record[8] = {0x00, 0x0C, 0x29, 0xAB, 0xCD, 0xEF, 0x77, 0x88};
    CMacAddress fromRecord(record);
    EXPECT_EQ(textOf(fromRecord.toString()), L"00-0C-29-AB-CD-EF");
    EXPECT_EQ(fromRecord.getBytes()[7], 0x88);
    CMacAddress copy(fromRecord);
    EXPECT_EQ(textOf(copy.toString()), L"00-0C-29-AB-CD-EF");
}

TEST(MacAddress, Refusals) {
    const wchar_t* refused[] = {
        L"00-1A-2B-3C-4D:5E",   // one colon: the last piece has 5 characters
        L"00-1A-2B-3C-4D-5",    // 16 characters
        L"001A2B3C4D5",         // 11 characters
        L"001A2B3C4D5E6",       // 13 characters
        L"",                    //
        L"00.1A.2B.3C.4D.5E",   // no separator of either kind
        L"ZZ-1A-2B-3C-4D-5E",   // not hexadecimal
        L"00:1a:2b:3c:4d:5g",   //
        L"00112233445G",        //
        L"0-11-22-33-44-5566",  // pieces of the wrong length
        L"-0011-22-33-44-556",  //
        L" 0-11-22-33-44-55 ",  //
    };
    for (const wchar_t* text : refused) {
        try {
            CMacAddress address{String(text)};
            ADD_FAILURE() << "accepted " << testing::PrintToString(std::wstring(text));
        } catch (const CException& e) {
            EXPECT_EQ(textOf(e.getDescription()), L"Could not parse mac address '" + std::wstring(text) + L"'");
            EXPECT_TRUE(e.getName().isNull());
        }
    }
}

TEST(HexText, BytesToHexAndBack) {
    const uint8_t bytes[] = {0x00, 0xAB, 0xFF};
    EXPECT_EQ(textOf(bytesToHex(bytes, 3)), L"00abff");
    EXPECT_EQ(textOf(bytesToHex(bytes, 0)), L"");
    P<IMemoryBlock> block(new CMemoryBlock(), adoptRef);
    hexToBytes(String::lit("00ABff"), block.get(), 0);
    ASSERT_EQ(block->getSize(), 3);
    EXPECT_EQ(std::vector<uint8_t>(block->getData(), block->getData() + 3), std::vector<uint8_t>(bytes, bytes + 3));
    hexToBytes(String::lit("abc"), block.get(), 0);
    ASSERT_EQ(block->getSize(), 1);
    EXPECT_EQ(block->getData()[0], 0xAB);
    // From an offset on: the bytes before it stay.
    hexToBytes(String::lit("0102"), block.get(), 1);
    ASSERT_EQ(block->getSize(), 3);
    EXPECT_EQ(block->getData()[0], 0xAB);
    EXPECT_EQ(block->getData()[1], 0x01);
    EXPECT_EQ(block->getData()[2], 0x02);
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    String text = bytesToHex(all.data(), 256);
    hexToBytes(text, block.get(), 0);
    EXPECT_EQ(std::vector<uint8_t>(block->getData(), block->getData() + block->getSize()), all);
}

TEST(HexText, Refusals) {
    P<IMemoryBlock> block(new CMemoryBlock(), adoptRef);
    const wchar_t* refused[] = {L"0g", L"g0", L"12 4", L"-1", L"0x", L"\u00e9\u00e9"};
    for (const wchar_t* text : refused) {
        try {
            hexToBytes(String(text), block.get(), 0);
            ADD_FAILURE() << "accepted " << testing::PrintToString(std::wstring(text));
        } catch (const CParseError& e) {
            EXPECT_EQ(textOf(e.getDescription()), L"Error parsing hex data.");
        }
    }
    // The pairs before the bad one are written, and the block keeps its new size.
    try {
        hexToBytes(String::lit("0102zz03"), block.get(), 0);
        ADD_FAILURE() << "accepted";
    } catch (const CParseError&) {
    }
    ASSERT_EQ(block->getSize(), 4);
    EXPECT_EQ(block->getData()[0], 1);
    EXPECT_EQ(block->getData()[1], 2);
    for (int c = 0; c < 128; ++c) {
        bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        EXPECT_EQ(hexDigitValue(static_cast<uint32_t>(c)) >= 0, digit) << c;
    }
}

TEST(Versions, Texts) {
    EXPECT_EQ(textOf(CVersion(10, 0, 19041, -1).toString()), L"10.0.19041.-1");
    EXPECT_EQ(textOf(CVersion(1, 2, 3, 4).toString()), L"1.2.3.4");
    COSVersionInfo os(String::lit("Windows 7"), 6, 1, 7601, 0);
    EXPECT_EQ(textOf(os.toString()), L"6.1.7601.0");
    EXPECT_EQ(textOf(os.name), L"Windows 7");
    COSVersionInfo copy(os);
    EXPECT_EQ(copy.major, 6);
    EXPECT_EQ(textOf(copy.name), L"Windows 7");
    VS_FIXEDFILEINFO info = {};
    info.dwFileVersionMS = MAKELONG(3, 12);  // 12.3
    info.dwFileVersionLS = MAKELONG(9, 456); // 456.9
    info.dwProductVersionMS = MAKELONG(7, 7);
    info.dwProductVersionLS = MAKELONG(7, 7);
    win32::CFileVersion file(info);
    EXPECT_EQ(textOf(file.toString()), L"12.3.456.9");
    EXPECT_EQ(file.revision, 9);
}
