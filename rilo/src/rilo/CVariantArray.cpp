#include "rilo/CVariantArray.h"

#include "rilo/createObject.h"
#include "rilo/interfaceCast.h"

namespace rilo {

CVariantArray::CVariantArray() {}

String CVariantArray::toString() const {
    String text = String::empty();
    for (int i = 0; i < m_elements.getCount(); ++i) {
        if (i > 0) text += ", ";
        P<IVariant> element = get(i);
        text += element ? element->toString() : String::lit("null");
    }
    return text;
}

P<IVariant> CVariantArray::clone() const {
    P<CVariantArray> copy = createObject<CVariantArray>(__FILE__, __LINE__);
    for (int i = 0; i < m_elements.getCount(); ++i) {
        P<IVariant> element = get(i);
        copy->add(element ? element->clone().get() : nullptr);
    }
    return copy;
}

void CVariantArray::add(IVariant* element) {
    m_variants.reserve(m_variants.size() + 1);  // no throw between the two appends
    m_elements.add(element);
    m_variants.push_back(element);
}

P<IVariant> CVariantArray::get(int index) const { return P<IVariant>(interfaceCast<IVariant>(m_elements.getAt(index))); }

int CVariantArray::getCount() const { return m_elements.getCount(); }

P<IEnum> CVariantArray::getEnum() { return m_elements.getEnum(); }

} // namespace rilo
