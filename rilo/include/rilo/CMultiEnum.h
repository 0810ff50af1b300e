#ifndef RILO_CMULTIENUM_H
#define RILO_CMULTIENUM_H

#include "rilo/CObject.h"
#include "rilo/IEnum.h"
#include "rilo/P.h"
#include "rilo/TMultiEnumCore.h"

namespace rilo {

/// Yields the elements of its sub-enumerators one after another, in the order they
/// were added. Sub-enumerators are added before the first enumerator operation only.
class CMultiEnum : public CObject, public IEnum {
public:
    CMultiEnum();
    ~CMultiEnum() override;

    /// CInvalidObjectStateError once an enumerator operation has been called.
    void addEnum(IEnum* sub);

    bool hasMore() override;
    /// The sum of the counts the subs reported when added; -1 when any reported -1.
    int getCount() override;
    PC<IBase> next() override;
    /// Back to the first sub; the subs themselves are not reset.
    void reset() override;
    P<IBase> nextMutable() override;

private:
    TMultiEnumCore<IEnum> m_core;
};

} // namespace rilo

#endif
