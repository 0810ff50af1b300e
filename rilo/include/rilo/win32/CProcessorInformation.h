#ifndef RILO_WIN32_CPROCESSORINFORMATION_H
#define RILO_WIN32_CPROCESSORINFORMATION_H

#include <cstdint>
#include <functional>

#include "rilo/CObject.h"
#include "rilo/IProcessorInformation.h"
#include "rilo/String.h"

namespace rilo {
namespace win32 {

/// The processor as CPUID and the system report it, read in the constructor.
class CProcessorInformation : public CObject, public IProcessorInformation {
public:
    /// What one CPUID execution answers.
    struct CpuidResult {
        uint32_t eax;
        uint32_t ebx;
        uint32_t ecx;
        uint32_t edx;
    };
    /// Executes CPUID for a leaf and sub-leaf.
    typedef std::function<CpuidResult(uint32_t leaf, uint32_t subLeaf)> CpuidSource;

    /// Reads the processor through the CPUID instruction.
    CProcessorInformation();
    /// Reads the processor through the given source (processor tables in tests).
    explicit CProcessorInformation(const CpuidSource& cpuid);

    /// The CPUID instruction itself.
    static CpuidResult executeCpuid(uint32_t leaf, uint32_t subLeaf);
    /// The architecture number of a SYSTEM_INFO wProcessorArchitecture.
    static int architectureOf(uint16_t processorArchitecture);

    String getVendor() const override;
    String getBrandString() const override;
    int getStepping() const override;
    int getModel() const override;
    int getFamily() const override;
    int getArchitecture() const override;
    int getProcessorType() const override;
    int getExtendedModel() const override;
    int getExtendedFamily() const override;
    int getBrandIndex() const override;
    int getCacheLineSize() const override;
    int getL2Associativity() const override;
    int getL2CacheSize() const override;
    int getLogicalProcessorCount() const override;
    int getCoresPerPackage() const override;

private:
    void read(const CpuidSource& cpuid);

    String m_vendor;
    String m_brand;
    int m_stepping = 0;
    int m_model = 0;
    int m_family = 0;
    int m_processorType = 0;
    int m_extendedModel = 0;
    int m_extendedFamily = 0;
    int m_brandIndex = 0;
    int m_cacheLineSize = 0;
    int m_l2Associativity = 0;
    int m_l2CacheSize = 0;
    int m_logicalProcessorCount = 0;
    int m_coresPerPackage = 0;
    int m_architecture = 0;
};

} // namespace win32
} // namespace rilo

#endif
