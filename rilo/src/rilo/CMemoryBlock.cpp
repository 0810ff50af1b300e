#include "rilo/CMemoryBlock.h"

#include <cstring>
#include <vector>

#include "rilo/CInvalidArgError.h"
#include "rilo/String.h"

namespace rilo {

CMemoryBlock::CMemoryBlock(int size, const void* initialBytes) {
    if (size < 0) throw CInvalidArgError(String::lit("size"), String::lit("CMemoryBlock"), nullptr, &typeid(CMemoryBlock));
    if (size == 0) return;
    setSize(size);
    if (initialBytes) std::memcpy(m_data, initialBytes, static_cast<size_t>(size));
}

CMemoryBlock::~CMemoryBlock() { delete[] m_data; }

void CMemoryBlock::setCapacity(int bytes) {
    if (bytes < 0) bytes = 0;
    uint8_t* fresh = bytes > 0 ? new uint8_t[bytes] : nullptr;
    int kept = m_size < bytes ? m_size : bytes;
    if (kept > 0) std::memcpy(fresh, m_data, static_cast<size_t>(kept));
    delete[] m_data;
    m_data = fresh;
    m_capacity = bytes;
    m_size = kept;
}

} // namespace rilo
