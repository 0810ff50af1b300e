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
    // No throw between the two appends. The room of both lists grows geometrically:
    // an exact reserve of one more, or the element array's fixed grow step, would
    // copy the whole list again and again while a long array is built. The element
    // array keeps its capacity when its count is set back.
    if (m_variants.size() == m_variants.capacity()) {
        size_t count = m_variants.size();
        size_t room = count * 2 + 8;
        m_elements.setCount(static_cast<int>(room));
        m_elements.setCount(static_cast<int>(count));
        m_variants.reserve(room);
    }
    m_elements.add(element);
    m_variants.push_back(element);
}

P<IVariant> CVariantArray::get(int index) const { return P<IVariant>(interfaceCast<IVariant>(m_elements.getAt(index))); }

int CVariantArray::getCount() const { return m_elements.getCount(); }

P<IEnum> CVariantArray::getEnum() { return m_elements.getEnum(); }

} // namespace rilo
