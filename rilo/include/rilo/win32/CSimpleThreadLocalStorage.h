#ifndef RILO_WIN32_CSIMPLETHREADLOCALSTORAGE_H
#define RILO_WIN32_CSIMPLETHREADLOCALSTORAGE_H

#include <windows.h>

#include "rilo/CObject.h"
#include "rilo/ISimpleThreadLocalStorage.h"

namespace rilo {
namespace win32 {

/// One Windows thread-local index.
class CSimpleThreadLocalStorage : public CObject, public ISimpleThreadLocalStorage {
public:
    CSimpleThreadLocalStorage();
    ~CSimpleThreadLocalStorage() override;

    void setValue(void* value) override;
    void* getValue() override;

private:
    CSimpleThreadLocalStorage(const CSimpleThreadLocalStorage&) = delete;
    CSimpleThreadLocalStorage& operator=(const CSimpleThreadLocalStorage&) = delete;

    DWORD m_index;
};

} // namespace win32
} // namespace rilo

#endif
