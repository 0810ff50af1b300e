#include "rilo/CThreadLocalStorage.h"

#include "rilo/CGlobalObjFactory.h"

namespace rilo {

CThreadLocalStorage::CThreadLocalStorage()
    : m_index(0), m_manager(getThreadLocalStorageManager()) {
    m_index = m_manager->allocateSlot();
}

CThreadLocalStorage::~CThreadLocalStorage() {
    m_manager->freeSlot(m_index);
}

void CThreadLocalStorage::setValue(void* value) {
    m_manager->setValue(m_index, value);
}

void* CThreadLocalStorage::getValue() {
    return m_manager->getValue(m_index);
}

void CThreadLocalStorage::setObject(IBase* object) {
    m_manager->setObject(m_index, object);
}

IBase* CThreadLocalStorage::getObject() {
    return m_manager->getObject(m_index);
}

namespace {
P<CThreadLocalStorage>& createThreadLocalStorage(P<CThreadLocalStorage>& out) {
    out = P<CThreadLocalStorage>(new CThreadLocalStorage(), adoptRef);
    return out;
}
} // namespace

IThreadLocalStorage* getSharedThreadLocalStorage() {
    static char key;
    return getGlobalObject<CThreadLocalStorage>(&key, &createThreadLocalStorage).get();
}

} // namespace rilo
