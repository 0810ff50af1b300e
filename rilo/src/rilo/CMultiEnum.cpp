#include "rilo/CMultiEnum.h"

#include "rilo/CArray.h"
#include "rilo/CEndOfEnumError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/createObject.h"

namespace rilo {

CMultiEnum::CMultiEnum()
    : m_subEnums(createObject<CArray>(__FILE__, __LINE__, 10)), m_index(0), m_count(0), m_started(false) {}

CMultiEnum::~CMultiEnum() {}

void CMultiEnum::addEnum(IEnum* sub) {
    if (m_started) {
        throw CInvalidObjectStateError(
            String::lit("No more sub enums can be added to a multi enum after one of its IEnum methods has been called."),
            this);
    }
    m_subEnums->add(sub);
    int k = sub ? sub->getCount() : 0;
    if (k == -1) {
        m_count = -1;
    } else if (m_count != -1) {
        m_count += k;
    }
}

void CMultiEnum::advance() {
    if (m_current && !m_current->hasMore()) {
        m_current = nullptr;
        ++m_index;
    }
    while (!m_current && m_index < m_subEnums->getCount()) {
        m_current = dynamic_cast<IEnum*>(m_subEnums->getAt(m_index));
        if (m_current && m_current->hasMore()) break;
        m_current = nullptr;
        ++m_index;
    }
}

bool CMultiEnum::hasMore() {
    m_started = true;
    advance();
    return m_current.get() != nullptr;
}

int CMultiEnum::getCount() {
    m_started = true;
    return m_count;
}

void CMultiEnum::reset() {
    m_started = true;
    m_index = 0;
    m_current = nullptr;
}

P<IBase> CMultiEnum::nextMutable() {
    m_started = true;
    advance();
    if (!m_current) throw CEndOfEnumError(this);
    return m_current->nextMutable();
}

PC<IBase> CMultiEnum::next() { return nextMutable(); }

} // namespace rilo
