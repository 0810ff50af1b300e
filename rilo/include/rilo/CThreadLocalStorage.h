#ifndef RILO_CTHREADLOCALSTORAGE_H
#define RILO_CTHREADLOCALSTORAGE_H

#include "rilo/CObject.h"
#include "rilo/CThreadLocalStorageManager.h"
#include "rilo/IThreadLocalStorage.h"
#include "rilo/P.h"

namespace rilo {

/// One managed slot.
class CThreadLocalStorage : public CObject, public IThreadLocalStorage {
public:
    CThreadLocalStorage();
    ~CThreadLocalStorage() override;

    void setValue(void* value) override;
    void* getValue() override;
    void setObject(IBase* object) override;
    IBase* getObject() override;

    int getSlotIndex() const { return m_index; }

private:
    CThreadLocalStorage(const CThreadLocalStorage&) = delete;
    CThreadLocalStorage& operator=(const CThreadLocalStorage&) = delete;

    int m_index;
    P<CThreadLocalStorageManager> m_manager;
};

} // namespace rilo

#endif
