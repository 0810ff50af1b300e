#include "rilo/CConstMultiEnum.h"

namespace rilo {

CConstMultiEnum::CConstMultiEnum() {}

CConstMultiEnum::~CConstMultiEnum() {}

void CConstMultiEnum::addEnum(IConstEnum* sub) {
    m_core.add(sub,
               String::lit("No more sub enums can be added to a multi enum after one of its IConstEnum methods has been called."),
               this);
}

bool CConstMultiEnum::hasMore() { return m_core.hasMore(); }

int CConstMultiEnum::getCount() { return m_core.getCount(); }

void CConstMultiEnum::reset() { m_core.reset(); }

PC<IBase> CConstMultiEnum::next() { return m_core.current(this).next(); }

} // namespace rilo
