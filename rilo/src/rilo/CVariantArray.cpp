#include "rilo/CVariantArray.h"

#include <iterator>

#include "rilo/CArray.h"
#include "rilo/createObject.h"
#include "rilo/interfaceCast.h"

namespace rilo {

CVariantArray::CVariantArray() {}

String CVariantArray::toString() const {
    String text = String::empty();
    for (size_t i = 0; i < m_variants.size(); ++i) {
        if (i > 0) text += ", ";
        const IVariant* element = m_variants[i].get();
        text += element ? element->toString() : String::lit("null");
    }
    return text;
}

P<IVariant> CVariantArray::clone() const {
    P<CVariantArray> copy = createObject<CVariantArray>(__FILE__, __LINE__);
    copy->m_variants.reserve(m_variants.size());
    for (const P<IVariant>& element : m_variants) copy->add(element ? element->clone().get() : nullptr);
    return copy;
}

P<IArray> CVariantArray::makeElements() const {
    P<IArray> made = createObject<CArray>(__FILE__, __LINE__, 10);
    for (const P<IVariant>& element : m_variants) made->add(element.get());
    return made;
}

IArray* CVariantArray::elements() {
    if (!m_elements) m_elements = makeElements();
    return m_elements.get();
}

void CVariantArray::add(IVariant* element) {
    // No throw between the two appends: the room is made first.
    if (m_variants.size() == m_variants.capacity()) m_variants.reserve(m_variants.size() * 2 + 8);
    if (m_elements) m_elements->add(element);
    m_variants.emplace_back(element);
}

void CVariantArray::takeElements(P<IVariant>* first, P<IVariant>* last) {
    m_variants.assign(std::make_move_iterator(first), std::make_move_iterator(last));
}

P<IVariant> CVariantArray::get(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_variants.size()) {
        // Out of range: the IArray raises its own error. A const read caches nothing,
        // so readers on several threads never race on the cache.
        return P<IVariant>(interfaceCast<IVariant>(makeElements()->getAt(index)));
    }
    return m_variants[static_cast<size_t>(index)];
}

int CVariantArray::getCount() const { return static_cast<int>(m_variants.size()); }

P<IEnum> CVariantArray::getEnum() { return elements()->getEnum(); }

} // namespace rilo
