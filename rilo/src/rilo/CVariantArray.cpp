#include "rilo/CVariantArray.h"

#include <iterator>

#include "rilo/CArray.h"
#include "rilo/createObject.h"
#include "rilo/CVariantMap.h"
#include "rilo/interfaceCast.h"

#include "CVariantNesting.h"
#include "CVariantRelease.h"
#include "CVariantText.h"

namespace rilo {

CVariantArray::CVariantArray() {}

CVariantArray::~CVariantArray() {
    // Nested maps and arrays die after this one, in the loop of the outermost
    // dying container, not in one destructor inside the other.
    CVariantRelease release;
    for (P<IVariant>& element : m_variants) release.take(element);
    m_elements = nullptr; // its references to the nested ones are not their last
}

String CVariantArray::toString() const { return CVariantText::of(this); }

P<IVariant> CVariantArray::clone() const {
    CVariantNesting level(CVariantMap::maxCloneNesting, "CVariantArray::clone");
    P<CVariantArray> copy = createObject<CVariantArray>(__FILE__, __LINE__);
    copy->m_variants.reserve(m_variants.size());
    for (const P<IVariant>& element : m_variants) copy->add(element ? element->clone().get() : nullptr);
    return copy;
}

P<IArray> CVariantArray::makeElements() const {
    P<IArray> made = createObject<CArray>(__FILE__, __LINE__, 10);
    // Sized once: an array of step 10 filled one by one copies itself n / 10 times.
    made->setCount(static_cast<int>(m_variants.size()));
    for (size_t i = 0; i < m_variants.size(); ++i) made->setAt(static_cast<int>(i), m_variants[i].get());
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
