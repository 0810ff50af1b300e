#include "rilo/CConstMultiEnum.h"

#include "rilo/CArray.h"
#include "rilo/CEndOfEnumError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/createObject.h"

namespace rilo {

CConstMultiEnum::CConstMultiEnum()
    : m_subEnums(createObject<CArray>(__FILE__, __LINE__, 10)), m_index(0), m_count(0), m_started(false) {}

CConstMultiEnum::~CConstMultiEnum() {}

void CConstMultiEnum::addEnum(IConstEnum* sub) {
    if (m_started) {
        throw CInvalidObjectStateError(
            String::lit("No more sub enums can be added to a multi enum after one of its IConstEnum methods has been called."),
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

void CConstMultiEnum::advance() {
    if (m_current && !m_current->hasMore()) {
        m_current = nullptr;
        ++m_index;
    }
    while (!m_current && m_index < m_subEnums->getCount()) {
        m_current = dynamic_cast<IConstEnum*>(m_subEnums->getAt(m_index));
        if (m_current && m_current->hasMore()) break;
        m_current = nullptr;
        ++m_index;
    }
}

bool CConstMultiEnum::hasMore() {
    m_started = true;
    advance();
    return m_current.get() != nullptr;
}

int CConstMultiEnum::getCount() {
    m_started = true;
    return m_count;
}

void CConstMultiEnum::reset() {
    m_started = true;
    m_index = 0;
    m_current = nullptr;
}

PC<IBase> CConstMultiEnum::next() {
    m_started = true;
    advance();
    if (!m_current) throw CEndOfEnumError(this);
    return m_current->next();
}

} // namespace rilo
