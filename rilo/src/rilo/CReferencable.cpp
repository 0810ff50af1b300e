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

bool CReferencable::tryAddRef() const {
    // The count drops to 0 before the dying mark is written: testing it and then adding
    // would race with a release on another thread, so the add itself checks.
    for (;;) {
        long count = m_count;
        if (count <= 0) return false;
        if (InterlockedCompareExchange(&m_count, count + 1, count) == count) return true;
    }
}

void CReferencable::destroy() const {
    delete this;
}

} // namespace rilo
