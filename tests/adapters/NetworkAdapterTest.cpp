// Network adapters: CNetworkAdapterInformation from hand-built entries against a class
// key of the test's own under HKEY_CURRENT_USER (Wine has no network class key), and the
// system's query against a direct GetAdaptersAddresses.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <shlwapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "rilo/IEnum.h"
#include "rilo/ISystem.h"
#include "rilo/interfaceCast.h"
#include "rilo/win32/CNetworkAdapterInformation.h"
#include "rilo/win32/CSystem.h"
#include "rilo/win32/networkAdapters.h"
#include "../support/textOf.h"

using namespace rilo;
using namespace rilo::win32;

namespace {

const wchar_t* const testKey = L"Software\\rilo-tests\\netclass";
const wchar_t* const testKeyURI = L"registry:HKEY_CURRENT_USER/Software/rilo-tests/netclass";

// One sub-key of the test's class key; null values are left out.
struct ClassEntry {
    const wchar_t* subKey;
    const wchar_t* instanceId;
    const DWORD* characteristics;
    const wchar_t* busType;
};

const DWORD physicalAndHidden = 0x84, virtualOnly = 0x1;

class NetworkAdapterInformation : public ::testing::Test {
protected:
    void SetUp() override {
        SHDeleteKeyW(HKEY_CURRENT_USER, testKey);
        const ClassEntry entries[] = {
            {L"0000", L"{AAAA0000-0000-0000-0000-000000000001}", &physicalAndHidden, L"5"},
            {L"0001", L"{aaaa0000-0000-0000-0000-000000000002}", nullptr, L"x5"},
            {L"0002", L"{AAAA0000-0000-0000-0000-000000000003}", &virtualOnly, nullptr},
            {L"0003", L"{AAAA0000-0000-0000-0000-000000000004}", &physicalAndHidden, nullptr},
        };
        for (const ClassEntry& e : entries) {
            std::wstring path = std::wstring(testKey) + L"\\" + e.subKey;
            HKEY key = nullptr;
            ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                                     &key, nullptr));
            setText(key, L"NetCfgInstanceId", e.instanceId);
            if (e.characteristics)
                RegSetValueExW(key, L"Characteristics", 0, REG_DWORD, reinterpret_cast<const BYTE*>(e.characteristics),
                               sizeof(DWORD));
            if (e.busType) setText(key, L"BusType", e.busType);
            RegCloseKey(key);
        }
    }

    void TearDown() override {
        SHDeleteKeyW(HKEY_CURRENT_USER, testKey);
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\rilo-tests");  // only when nothing else is left in it
    }

    static void setText(HKEY key, const wchar_t* name, const wchar_t* text) {
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    }
};

// A hand-built adapter entry.
struct Entry {
    IP_ADAPTER_ADDRESSES record;
    Entry(const char* adapterName, const wchar_t* description, const wchar_t* friendlyName) {
        std::memset(&record, 0, sizeof record);
        record.AdapterName = const_cast<char*>(adapterName);
        record.Description = const_cast<wchar_t*>(description);
        record.FriendlyName = const_cast<wchar_t*>(friendlyName);
        record.DnsSuffix = const_cast<wchar_t*>(L"");
        record.IfType = 6;
    }
};

P<CNetworkAdapterInformation> make(const Entry& entry, const wchar_t* classKey = testKeyURI) {
    return adopt(new CNetworkAdapterInformation(&entry.record, String(classKey)));
}

TEST_F(NetworkAdapterInformation, TextsFallBackToTheAdapterName) {
    struct Row { const wchar_t* description; const wchar_t* friendlyName; const wchar_t* dnsSuffix;
                 std::wstring expectedDescription, expectedFriendlyName, expectedDnsSuffix; };
    const wchar_t* name = L"{BBBB0000-0000-0000-0000-000000000009}";
    const Row rows[] = {
        {L"", nullptr, nullptr, name, name, L""},
        {nullptr, L"", L"example.test", name, name, L"example.test"},
        {L"Test Ethernet", L"Local Area Connection", L"", L"Test Ethernet", L"Local Area Connection", L""},
    };
    for (const Row& row : rows) {
        Entry entry("{BBBB0000-0000-0000-0000-000000000009}", row.description, row.friendlyName);
        entry.record.DnsSuffix = const_cast<wchar_t*>(row.dnsSuffix);
        P<CNetworkAdapterInformation> adapter = make(entry);
        EXPECT_EQ(row.expectedDescription, show(adapter->getDescription()));
        EXPECT_EQ(row.expectedFriendlyName, show(adapter->getFriendlyName()));
        EXPECT_EQ(row.expectedDnsSuffix, show(adapter->getDnsSuffix()));
    }
    // Without even an adapter name, every text is empty.
    Entry bare(nullptr, nullptr, nullptr);
    bare.record.DnsSuffix = nullptr;
    P<CNetworkAdapterInformation> adapter = make(bare);
    EXPECT_EQ(L"", show(adapter->getDescription()));
    EXPECT_EQ(L"", show(adapter->getFriendlyName()));
    EXPECT_EQ(L"", show(adapter->getDnsSuffix()));
}

TEST_F(NetworkAdapterInformation, MacAddressAndDhcp) {
    struct Row { ULONG length; ULONG flags; const char* mac; bool dhcp; };
    const Row rows[] = {
        {0, 0x4, "00-00-00-00-00-00", true},
        {6, 0x0, "02-FC-00-00-00-01", false},
        {8, 0x5, "02-FC-00-00-00-01", true},
    };
    for (const Row& row : rows) {
        Entry entry("{CCCC0000-0000-0000-0000-000000000001}", L"d", L"f");
        const BYTE address[8] = {0x02, 0xFC, 0x00, 0x00, 0x00, 0x01, 0xEE, 0xFF};
        std::memcpy(entry.record.PhysicalAddress, address, 8);
        entry.record.PhysicalAddressLength = row.length;
        entry.record.Flags = row.flags;
        P<CNetworkAdapterInformation> adapter = make(entry);
        ASSERT_TRUE(adapter->getMACAddress()) << row.length;
        EXPECT_EQ(row.mac, plain(adapter->getMACAddress()->toString())) << row.length;
        EXPECT_EQ(row.dhcp, adapter->isDhcpEnabled()) << row.length;
    }
}

TEST_F(NetworkAdapterInformation, ClassKeyLookup) {
    struct Row { const char* what; const char* adapterName; const wchar_t* classKey; bool physical; int busType; };
    const Row rows[] = {
        {"Characteristics 0x84, BusType \"5\"", "{AAAA0000-0000-0000-0000-000000000001}", testKeyURI, true, 5},
        {"id differing in case, no Characteristics, BusType \"x5\"", "{AAAA0000-0000-0000-0000-000000000002}",
         testKeyURI, true, -1},
        {"Characteristics 0x1, no BusType", "{aaaa0000-0000-0000-0000-000000000003}", testKeyURI, false, 0},
        {"Characteristics 0x84, no BusType", "{AAAA0000-0000-0000-0000-000000000004}", testKeyURI, true, 0},
        {"adapter not in the key", "{AAAA0000-0000-0000-0000-000000000099}", testKeyURI, false, 0},
        {"no class key at all", "{AAAA0000-0000-0000-0000-000000000001}",
         L"registry:HKEY_CURRENT_USER/Software/rilo-tests/netclass/missing", false, 0},
    };
    for (const Row& row : rows) {
        Entry entry(row.adapterName, L"d", L"f");
        P<CNetworkAdapterInformation> adapter = make(entry, row.classKey);
        EXPECT_EQ(row.physical, adapter->isPhysical()) << row.what;
        EXPECT_EQ(!row.physical, adapter->isVirtual()) << row.what;
        EXPECT_EQ(row.busType, adapter->getBusType()) << row.what;
    }
}

TEST_F(NetworkAdapterInformation, WinesMissingClassKeyMakesEveryAdapterVirtual) {
    Entry entry("{AAAA0000-0000-0000-0000-000000000001}", L"d", L"f");
    P<CNetworkAdapterInformation> adapter = adopt(new CNetworkAdapterInformation(&entry.record));
    EXPECT_TRUE(adapter->isVirtual());
    EXPECT_EQ(0, adapter->getBusType());
}

// What a direct GetAdaptersAddresses lists: description and MAC text of each Ethernet
// or wireless adapter, in order.
std::vector<std::wstring> directAdapters() {
    std::vector<std::wstring> out;
    ULONG size = 15000;
    std::vector<BYTE> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    for (int i = 0; i < 4 && result == ERROR_BUFFER_OVERFLOW; ++i) {
        buffer.assign(size, 0);
        result = GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, nullptr,
                                      reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    EXPECT_EQ(static_cast<ULONG>(NO_ERROR), result);
    if (result != NO_ERROR) return out;
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); a; a = a->Next) {
        if (a->IfType != 6 && a->IfType != 71) continue;
        wchar_t mac[32] = L"00-00-00-00-00-00";
        if (a->PhysicalAddressLength)
            swprintf(mac, 32, L"%02X-%02X-%02X-%02X-%02X-%02X", a->PhysicalAddress[0], a->PhysicalAddress[1],
                     a->PhysicalAddress[2], a->PhysicalAddress[3], a->PhysicalAddress[4], a->PhysicalAddress[5]);
        out.push_back(std::wstring(a->Description && *a->Description ? a->Description : L"?") + L" " + mac);
    }
    return out;
}

std::vector<std::wstring> listed(const P<IEnum>& adapters) {
    std::vector<std::wstring> out;
    while (adapters->hasMore()) {
        const INetworkAdapterInformation* adapter = interfaceCast<INetworkAdapterInformation>(adapters->next().get());
        EXPECT_NE(nullptr, adapter);
        if (!adapter) continue;
        out.push_back(show(adapter->getDescription()) + L" " + show(adapter->getMACAddress()->toString()));
    }
    return out;
}

TEST(NetworkAdapters, TheSystemListsTheEthernetAndWirelessAdaptersInOrder) {
    P<IEnum> adapters = getSystem()->getNetworkAdapters();
    ASSERT_TRUE(adapters);
    std::vector<std::wstring> expected = directAdapters();
    // Whatever adapters the host has: that the loopback and other types stay out is
    // shown on the made-up list below, not on the host's own interfaces.
    EXPECT_EQ(expected, listed(adapters));
}

TEST(NetworkAdapters, TheBufferGrowsWithTheSizeWindowsAsksFor) {
    // 10 bytes are too few; one retry with the size asked for is enough.
    EXPECT_EQ(directAdapters(), listed(collectNetworkAdapters(10, 1)));
}

// Scripted entry points in GetAdaptersAddresses's place: what each was asked, in order.
std::vector<ULONG> askedSizes;

// Always wants 100 bytes more than it was given.
ULONG WINAPI alwaysTooSmall(ULONG, ULONG, PVOID, PIP_ADAPTER_ADDRESSES, PULONG size) {
    askedSizes.push_back(*size);
    *size += 100;
    return ERROR_BUFFER_OVERFLOW;
}

// A made-up list of adapters of every kind, written into the buffer given.
struct MadeUpAdapter {
    ULONG type;
    const wchar_t* description;
};
const MadeUpAdapter madeUpAdapters[] = {
    {6, L"Ethernet one"}, {24, L"Loopback"}, {71, L"Wireless"}, {131, L"Tunnel"},
    {23, L"Point to point"}, {6, L"Ethernet two"}, {243, L"Mobile broadband"}, {71, L"Wireless two"},
};
const size_t madeUpCount = sizeof madeUpAdapters / sizeof madeUpAdapters[0];

ULONG WINAPI listMadeUpAdapters(ULONG, ULONG, PVOID, PIP_ADAPTER_ADDRESSES buffer, PULONG size) {
    askedSizes.push_back(*size);
    const ULONG needed = static_cast<ULONG>(madeUpCount * sizeof(IP_ADAPTER_ADDRESSES));
    if (*size < needed) {
        *size = needed;
        return ERROR_BUFFER_OVERFLOW;
    }
    std::memset(buffer, 0, needed);
    for (size_t i = 0; i < madeUpCount; ++i) {
        IP_ADAPTER_ADDRESSES& entry = buffer[i];
        entry.Length = sizeof entry;
        entry.AdapterName = const_cast<char*>("{DDDD0000-0000-0000-0000-000000000001}");
        entry.Description = const_cast<wchar_t*>(madeUpAdapters[i].description);
        entry.FriendlyName = const_cast<wchar_t*>(madeUpAdapters[i].description);
        entry.DnsSuffix = const_cast<wchar_t*>(L"");
        entry.IfType = madeUpAdapters[i].type;
        entry.PhysicalAddressLength = 6;
        entry.PhysicalAddress[5] = static_cast<BYTE>(i + 1);
        entry.Next = i + 1 < madeUpCount ? &buffer[i + 1] : nullptr;
    }
    return NO_ERROR;
}

TEST(NetworkAdapters, OnlyEthernetAndWirelessAdaptersAreKept) {
    askedSizes.clear();
    std::vector<std::wstring> expected = {L"Ethernet one 00-00-00-00-00-01", L"Wireless 00-00-00-00-00-03",
                                          L"Ethernet two 00-00-00-00-00-06", L"Wireless two 00-00-00-00-00-08"};
    EXPECT_EQ(expected, listed(collectNetworkAdapters(listMadeUpAdapters)));
    EXPECT_EQ(std::vector<ULONG>{15000}, askedSizes);
    // A first buffer too small: one more call, with the size asked for.
    askedSizes.clear();
    EXPECT_EQ(expected, listed(collectNetworkAdapters(10, 1, listMadeUpAdapters)));
    EXPECT_EQ((std::vector<ULONG>{10, static_cast<ULONG>(madeUpCount * sizeof(IP_ADAPTER_ADDRESSES))}), askedSizes);
}

TEST(NetworkAdapters, ABufferAlwaysTooSmallEndsAfterFourCalls) {
    askedSizes.clear();
    P<IEnum> adapters = collectNetworkAdapters(alwaysTooSmall);
    ASSERT_TRUE(adapters);
    EXPECT_EQ(0, adapters->getCount());
    // The first call and three retries, each with the size the one before asked for.
    EXPECT_EQ((std::vector<ULONG>{15000, 15100, 15200, 15300}), askedSizes);
}

TEST(NetworkAdapters, ExhaustedRetriesGiveAnEmptyEnumeration) {
    P<IEnum> adapters = collectNetworkAdapters(10, 0);
    ASSERT_TRUE(adapters);
    EXPECT_FALSE(adapters->hasMore());
    EXPECT_EQ(0, adapters->getCount());
}

} // namespace
