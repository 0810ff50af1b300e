#include "rilo/CMultiEnum.h"

namespace rilo {

CMultiEnum::CMultiEnum() {}

CMultiEnum::~CMultiEnum() {}

void CMultiEnum::addEnum(IEnum* sub) {
    m_core.add(sub,
               String::lit("No more sub enums can be added to a multi enum after one of its IEnum methods has been called."),
               this);
}

bool CMultiEnum::hasMore() { return m_core.hasMore(); }

int CMultiEnum::getCount() { return m_core.getCount(); }

void CMultiEnum::reset() { m_core.reset(); }

P<IBase> CMultiEnum::nextMutable() { return m_core.current(this).nextMutable(); }

PC<IBase> CMultiEnum::next() { return nextMutable(); }

} // namespace rilo
