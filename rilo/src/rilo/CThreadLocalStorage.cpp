/*
 * Ties one slot index of the shared manager to the lifetime of an object: the constructor takes
 * the index, the destructor gives it back, and the accessors pass it on, so each thread sees its
 * own value under the same index.
 */
#include "rilo/CThreadLocalStorage.h"

#include "rilo/globalInstance.h"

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

IThreadLocalStorage* getSharedThreadLocalStorage() {
    return globalInstance<CThreadLocalStorage, CThreadLocalStorage>().get();
}

} // namespace rilo
