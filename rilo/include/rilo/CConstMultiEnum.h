#ifndef RILO_CCONSTMULTIENUM_H
#define RILO_CCONSTMULTIENUM_H

#include "rilo/CObject.h"
#include "rilo/IArray.h"
#include "rilo/IConstEnum.h"
#include "rilo/P.h"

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
    void advance();

    P<IArray> m_subEnums;
    P<IConstEnum> m_current;
    int m_index;
    int m_count;
    bool m_started;
};

} // namespace rilo

#endif
