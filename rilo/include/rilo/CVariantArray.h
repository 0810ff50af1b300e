#ifndef RILO_CVARIANTARRAY_H
#define RILO_CVARIANTARRAY_H

#include <vector>

#include "rilo/CObject.h"
#include "rilo/IEnum.h"
#include "rilo/IVariant.h"
#include "rilo/String.h"
#include "rilo/WArray.h"

namespace rilo {

/// An ordered list of variants, one counted reference each.
class CVariantArray : public IVariant, public CObject {
public:
    CVariantArray();
    /// The elements' texts joined with ", " (a missing element reads "null").
    String toString() const override;
    /// A new array of the elements' clones.
    P<IVariant> clone() const override;

    void add(IVariant* element);
    P<IVariant> get(int index) const;
    int getCount() const;
    P<IEnum> getEnum();

private:
    friend class CJsonPrinter;  // walks the elements without a counted copy or a cast each

    /// The element at index, borrowed (index in range).
    IVariant* getVariantAt(int index) const { return m_variants[static_cast<size_t>(index)]; }

    WArray m_elements;
    /// The same elements as variants (borrowed: m_elements holds the references).
    std::vector<IVariant*> m_variants;
};

} // namespace rilo

#endif
