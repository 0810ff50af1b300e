#include "rilo/CMemoryBlockBase.h"

#include <cstring>
#include <vector>

#include "rilo/CInvalidArgError.h"
#include "rilo/ISerialReader.h"
#include "rilo/ISerialWriter.h"
#include "rilo/String.h"

namespace rilo {

CMemoryBlockBase::CMemoryBlockBase() : m_data(nullptr), m_capacity(0), m_size(0) {}

CMemoryBlockBase::~CMemoryBlockBase() {}

bool CMemoryBlockBase::isOwnBytes(const void* bytes) const {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    return m_data && p >= m_data && p < m_data + m_capacity;
}

const void* CMemoryBlockBase::copiedIfOwn(const void* bytes, int length, std::vector<uint8_t>& own) const {
    if (length <= 0 || !isOwnBytes(bytes)) return bytes;
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    own.assign(p, p + length);
    return own.data();
}

void CMemoryBlockBase::checkLength(int length, const char* method) const {
    if (length < 0) throw CInvalidArgError(String::lit("length"), String(method), this);
}

void CMemoryBlockBase::reserve(int bytes) {
    if (m_capacity < bytes) setCapacity(bytes);
}

int CMemoryBlockBase::getCapacity() const { return m_capacity; }

void CMemoryBlockBase::setSize(int bytes) {
    if (bytes < 0) throw CInvalidArgError(String::lit("size"), String::lit("setSize"), this);
    reserve(bytes);
    m_size = bytes;
}

int CMemoryBlockBase::getSize() const { return m_size; }

void CMemoryBlockBase::fill(uint8_t value) {
    ensureOwned();
    if (m_size > 0) std::memset(m_data, value, static_cast<size_t>(m_size));
}

const uint8_t* CMemoryBlockBase::getData() const { return m_data; }

uint8_t* CMemoryBlockBase::getData() { return m_data; }

int CMemoryBlockBase::compare(const IMemoryBlock* other) const {
    int otherSize = other->getSize();
    if (m_size != otherSize) return m_size - otherSize;
    const uint8_t* theirs = other->getData();
    for (int i = 0; i < m_size; ++i) {
        if (m_data[i] != theirs[i]) return m_data[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

bool CMemoryBlockBase::startsWith(const IMemoryBlock* other) const {
    int otherSize = other->getSize();
    if (m_size < otherSize) return false;
    return otherSize == 0 || std::memcmp(m_data, other->getData(), static_cast<size_t>(otherSize)) == 0;
}

void CMemoryBlockBase::remove(int position, int length) {
    if (position < 0 || position > m_size) throw CInvalidArgError(String::lit("position"), String::lit("remove"), this);
    if (length < 0 || length > m_size - position) {
        throw CInvalidArgError(String::lit("length"), String::lit("remove"), this);
    }
    if (length == 0) return;
    ensureOwned();
    int tail = m_size - position - length;
    if (tail > 0) std::memmove(m_data + position, m_data + position + length, static_cast<size_t>(tail));
    setSize(m_size - length);
}

void CMemoryBlockBase::append(const IMemoryBlock* other) { append(other->getData(), other->getSize()); }

void CMemoryBlockBase::append(const void* bytes, int length) {
    checkLength(length, "append");
    if (static_cast<long long>(m_size) + length > 0x7FFFFFFF) {
        throw CInvalidArgError(String::lit("length"), String::lit("append"), this);
    }
    if (length == 0) return;
    // Growing replaces the buffer: bytes of our own are copied away first.
    std::vector<uint8_t> own;
    bytes = copiedIfOwn(bytes, length, own);
    int old = m_size;
    setSize(old + length);
    std::memcpy(m_data + old, bytes, static_cast<size_t>(length));
}

void CMemoryBlockBase::assign(const void* bytes, int length) {
    checkLength(length, "assign");
    std::vector<uint8_t> own;
    bytes = copiedIfOwn(bytes, length, own);
    setSize(length);
    if (length > 0) std::memcpy(m_data, bytes, static_cast<size_t>(length));
}

void CMemoryBlockBase::ensureOwned() {}

void CMemoryBlockBase::serialize(ISerialWriter* writer) const {
    writer->writeInt(m_size);
    writer->writeBytes(m_data, m_size);
}

bool CMemoryBlockBase::deserialize(ISerialReader* reader) {
    int n = reader->readInt();
    if (n < 0) return false;
    // Read aside first, so that a failing reader leaves the block as it was.
    std::vector<uint8_t> bytes(static_cast<size_t>(n) + 1);
    reader->readBytes(bytes.data(), n);
    assign(bytes.data(), n);
    return true;
}

} // namespace rilo
