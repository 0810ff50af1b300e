#include "rilo/win32/CProcessorInformation.h"

#include <windows.h>

#include <cpuid.h>

#include <cstring>

#include "rilo/stringConversions.h"

namespace rilo {
namespace win32 {

namespace {

// Bits first..last (inclusive) of a register.
int bits(uint32_t value, int first, int last) {
    return static_cast<int>((value >> first) & ((1u << (last - first + 1)) - 1u));
}

void storeRegisters(char* at, const CProcessorInformation::CpuidResult& r) {
    std::memcpy(at, &r.eax, 4);
    std::memcpy(at + 4, &r.ebx, 4);
    std::memcpy(at + 8, &r.ecx, 4);
    std::memcpy(at + 12, &r.edx, 4);
}

} // namespace

CProcessorInformation::CProcessorInformation() : CProcessorInformation(CpuidSource(&executeCpuid)) {}

CProcessorInformation::CProcessorInformation(const CpuidSource& cpuid)
    : m_vendor(String::empty()), m_brand(String::empty()) {
    read(cpuid);
}

CProcessorInformation::CpuidResult CProcessorInformation::executeCpuid(uint32_t leaf, uint32_t subLeaf) {
    CpuidResult r = {};
    __cpuid_count(leaf, subLeaf, r.eax, r.ebx, r.ecx, r.edx);
    return r;
}

int CProcessorInformation::architectureOf(uint16_t processorArchitecture) {
    switch (processorArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64: return 1;
    case PROCESSOR_ARCHITECTURE_ARM: return 2;
    default: return 0; // x86, and whatever is not listed
    }
}

void CProcessorInformation::read(const CpuidSource& cpuid) {
    CpuidResult r = cpuid(0, 0);
    const uint32_t highestBasic = r.eax;
    char vendor[12];
    std::memcpy(vendor, &r.ebx, 4);
    std::memcpy(vendor + 4, &r.edx, 4);
    std::memcpy(vendor + 8, &r.ecx, 4);
    m_vendor = makeCPString(vendor, 12);

    if (highestBasic >= 1) {
        r = cpuid(1, 0);
        m_stepping = bits(r.eax, 0, 3);
        m_model = bits(r.eax, 4, 7);
        m_family = bits(r.eax, 8, 11);
        m_processorType = bits(r.eax, 12, 13);
        m_extendedModel = bits(r.eax, 16, 19);
        m_extendedFamily = bits(r.eax, 20, 27);
        m_brandIndex = bits(r.ebx, 0, 7);
    }

    const uint32_t highestExtended = cpuid(0x80000000u, 0).eax;
    char brand[64] = {};
    for (uint32_t leaf = 0x80000002u; leaf <= 0x80000004u && leaf <= highestExtended; ++leaf)
        storeRegisters(brand + 16 * (leaf - 0x80000002u), cpuid(leaf, 0));
    if (highestExtended >= 0x80000006u) {
        r = cpuid(0x80000006u, 0);
        m_cacheLineSize = bits(r.ecx, 0, 7);
        m_l2Associativity = bits(r.ecx, 12, 15);
        m_l2CacheSize = bits(r.ecx, 16, 31);
    }
    if (highestExtended >= 0x80000004u) m_brand = makeCPString(brand);
    m_brand = m_brand->trim(' ');

    // Below leaf 4 the processor answers another leaf's data, which would read as a
    // made-up core count.
    if (highestBasic >= 4) {
        r = cpuid(4, 0);
        if (bits(r.eax, 4, 7) != 0) m_coresPerPackage = bits(r.eax, 26, 31) + 1;
    }

    SYSTEM_INFO info;
    GetSystemInfo(&info);
    m_logicalProcessorCount = static_cast<int>(info.dwNumberOfProcessors);

    SYSTEM_INFO native = {};
    GetNativeSystemInfo(&native);
    m_architecture = architectureOf(native.wProcessorArchitecture);
}

String CProcessorInformation::getVendor() const { return m_vendor; }
String CProcessorInformation::getBrandString() const { return m_brand; }
int CProcessorInformation::getStepping() const { return m_stepping; }
int CProcessorInformation::getModel() const { return m_model; }
int CProcessorInformation::getFamily() const { return m_family; }
int CProcessorInformation::getArchitecture() const { return m_architecture; }
int CProcessorInformation::getProcessorType() const { return m_processorType; }
int CProcessorInformation::getExtendedModel() const { return m_extendedModel; }
int CProcessorInformation::getExtendedFamily() const { return m_extendedFamily; }
int CProcessorInformation::getBrandIndex() const { return m_brandIndex; }
int CProcessorInformation::getCacheLineSize() const { return m_cacheLineSize; }
int CProcessorInformation::getL2Associativity() const { return m_l2Associativity; }
int CProcessorInformation::getL2CacheSize() const { return m_l2CacheSize; }
int CProcessorInformation::getLogicalProcessorCount() const { return m_logicalProcessorCount; }
int CProcessorInformation::getCoresPerPackage() const { return m_coresPerPackage; }

} // namespace win32
} // namespace rilo
