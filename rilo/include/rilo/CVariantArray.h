#ifndef RILO_CVARIANTARRAY_H
#define RILO_CVARIANTARRAY_H

#include <vector>

#include "rilo/CObject.h"
#include "rilo/IArray.h"
#include "rilo/IEnum.h"
#include "rilo/IVariant.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// An ordered list of variants, one counted reference each.
class CVariantArray : public IVariant, public CObject {
public:
    CVariantArray();
    ~CVariantArray() override;
    /// The elements' texts joined with ", " (a missing element reads "null"), as
    /// UTF-8; a tree of any depth (the nested maps and arrays are walked without
    /// recursion).
    String toString() const override;
    /// A new array of the elements' clones; a tree nested deeper than
    /// CVariantMap::maxCloneNesting raises CError.
    P<IVariant> clone() const override;

    void add(IVariant* element);
    P<IVariant> get(int index) const;
    int getCount() const;
    P<IEnum> getEnum();

private:
    friend class CJsonPrinter;  // walks the elements without a counted copy or a cast each
    friend class CJsonParser;   // hands over each array's elements at once
    friend class CVariantText;  // writes the text of a whole tree in one loop

    /// The element at index, borrowed (index in range).
    IVariant* getVariantAt(int index) const { return m_variants[static_cast<size_t>(index)].get(); }
    /// A new IArray of the same elements.
    P<IArray> makeElements() const;
    /// The same elements as an IArray (for the enumerators): made at the first need,
    /// from then on added to alongside.
    IArray* elements();
    /// Fills an empty array with the elements in [first, last), moved out.
    void takeElements(P<IVariant>* first, P<IVariant>* last);

    std::vector<P<IVariant>> m_variants;
    P<IArray> m_elements;
};

} // namespace rilo

#endif
