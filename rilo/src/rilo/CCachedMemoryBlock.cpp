#include "rilo/CCachedMemoryBlock.h"

#include <windows.h>

#include <cstring>
#include <typeinfo>
#include <vector>

#include "rilo/CCastError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/CMemoryManager.h"
#include "rilo/CReferencable.h"
#include "rilo/String.h"

namespace rilo {

CCachedMemoryBlock::CCachedMemoryBlock(CMemoryManager* manager, int size, int index)
    : m_uses(1), m_index(index), m_manager(manager), m_next(nullptr) {
    m_capacity = 2 << index;
    m_data = new uint8_t[m_capacity];
    m_size = size;
}

CCachedMemoryBlock::~CCachedMemoryBlock() { delete[] m_data; }

void CCachedMemoryBlock::addRef() const { InterlockedIncrement(&m_uses); }

void CCachedMemoryBlock::release() const {
    if (InterlockedDecrement(&m_uses) != 0) return;
    CCachedMemoryBlock* self = const_cast<CCachedMemoryBlock*>(this);
    if (CMemoryManager* manager = m_manager.get()) {
        manager->giveBack(self);
        return;
    }
    m_uses = CReferencable::DYING_COUNT;
    delete self;
}

void CCachedMemoryBlock::setBuffer(void* data, int capacity, int index) {
    m_data = static_cast<uint8_t*>(data);
    m_capacity = capacity;
    m_index = index;
}

void CCachedMemoryBlock::setManager(CMemoryManager* manager) { m_manager = manager; }

void CCachedMemoryBlock::setCapacity(int bytes) {
    if (bytes > m_capacity) {
        if (!m_manager) {
            throw CInvalidObjectStateError(String::lit("a cached block without a manager cannot grow"), this);
        }
        P<IMemoryBlock> other = m_manager->allocate(bytes);
        CCachedMemoryBlock* larger = dynamic_cast<CCachedMemoryBlock*>(other.get());
        if (!larger) throw CCastError(other.get(), typeid(CCachedMemoryBlock));
        uint8_t* freshData = larger->m_data;
        int freshCapacity = larger->m_capacity;
        int freshIndex = larger->m_index;
        if (m_size > 0) std::memcpy(freshData, m_data, static_cast<size_t>(m_size));
        larger->setBuffer(m_data, m_capacity, m_index);
        larger->m_size = m_size;
        setBuffer(freshData, freshCapacity, freshIndex);
        // Releasing the other block sends the old buffer back to its free list.
    }
    if (bytes < m_size) m_size = bytes < 0 ? 0 : bytes;
}

} // namespace rilo
