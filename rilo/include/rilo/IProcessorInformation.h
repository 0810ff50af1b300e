#ifndef RILO_IPROCESSORINFORMATION_H
#define RILO_IPROCESSORINFORMATION_H

#include "rilo/IBase.h"
#include "rilo/String.h"

namespace rilo {

/// What the processor reports about itself, read once. A value it does not report
/// reads as 0 or as the empty text. The slot order is fixed.
class IProcessorInformation : public virtual IBase {
public:
    /// The 12-character vendor identification.
    virtual String getVendor() const = 0;
    /// The brand text, trimmed of blanks; empty when the processor has none.
    virtual String getBrandString() const = 0;
    virtual int getStepping() const = 0;
    /// As reported, not combined with the extended model.
    virtual int getModel() const = 0;
    /// As reported, not combined with the extended family.
    virtual int getFamily() const = 0;
    /// Of the operating system: 0 x86 (and anything unlisted), 1 x64, 2 ARM.
    virtual int getArchitecture() const = 0;
    virtual int getProcessorType() const = 0;
    virtual int getExtendedModel() const = 0;
    virtual int getExtendedFamily() const = 0;
    virtual int getBrandIndex() const = 0;
    /// In bytes.
    virtual int getCacheLineSize() const = 0;
    /// The encoded associativity field, not a number of ways.
    virtual int getL2Associativity() const = 0;
    /// In kilobytes.
    virtual int getL2CacheSize() const = 0;
    virtual int getLogicalProcessorCount() const = 0;
    virtual int getCoresPerPackage() const = 0;
};

} // namespace rilo

#endif
