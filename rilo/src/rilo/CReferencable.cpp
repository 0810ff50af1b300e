#include "rilo/CReferencable.h"

#include <windows.h>

namespace rilo {

void CReferencable::addRef() const {
    InterlockedIncrement(&m_count);
}

void CReferencable::release() const {
    if (InterlockedDecrement(&m_count) != 0) return;
    m_count = DYING_COUNT;
    destroy();
}

void CReferencable::destroy() const {
    delete this;
}

} // namespace rilo
