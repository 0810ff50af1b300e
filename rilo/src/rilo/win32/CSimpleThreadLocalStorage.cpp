#include "rilo/win32/CSimpleThreadLocalStorage.h"

namespace rilo {
namespace win32 {

CSimpleThreadLocalStorage::CSimpleThreadLocalStorage() : m_index(TlsAlloc()) {}

CSimpleThreadLocalStorage::~CSimpleThreadLocalStorage() {
    TlsFree(m_index);
}

void CSimpleThreadLocalStorage::setValue(void* value) {
    TlsSetValue(m_index, value);
}

void* CSimpleThreadLocalStorage::getValue() {
    return TlsGetValue(m_index);
}

} // namespace win32
} // namespace rilo
