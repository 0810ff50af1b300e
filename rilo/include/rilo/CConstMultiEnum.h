#ifndef RILO_CCONSTMULTIENUM_H
#define RILO_CCONSTMULTIENUM_H

#include "rilo/CObject.h"
#include "rilo/IConstEnum.h"
#include "rilo/P.h"
#include "rilo/TMultiEnumCore.h"

namespace rilo {

/// The read-only twin of CMultiEnum, over IConstEnum sub-enumerators.
class CConstMultiEnum : public CObject, public IConstEnum {
public:
    CConstMultiEnum();
    ~CConstMultiEnum() override;

    /// CInvalidObjectStateError once an enumerator operation has been called.
    void addEnum(IConstEnum* sub);

    bool hasMore() override;
    int getCount() override;
    PC<IBase> next() override;
    void reset() override;

private:
    TMultiEnumCore<IConstEnum> m_core;
};

} // namespace rilo

#endif
