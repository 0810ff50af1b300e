#include "rilo/CMemoryIOStream.h"

#include <cstring>
#include <vector>

#include "rilo/CCastError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/CMemoryManager.h"
#include "rilo/CMutexLock.h"
#include "rilo/CStreamClosedError.h"
#include "rilo/IMutexFactory.h"
#include "rilo/createMemoryManager.h"
#include "rilo/interfaceCast.h"

#include "streamChecks.h"

namespace rilo {

P<CMemoryIOStream> createMemoryIOStream(const char*, int, IMemoryBlock* block) {
    return adopt(new CMemoryIOStream(block));
}

P<IMemoryManager> createMemoryManager(const char*, int) { return adopt<IMemoryManager>(new CMemoryManager(30)); }

CMemoryIOStream::CMemoryIOStream(IMemoryBlock* block, const IURI* uri)
    : m_lock(createMutex()), m_block(block), m_position(0), m_closed(false) {
    if (!m_block) m_block = adopt<IMemoryBlock>(new CMemoryBlock());
    if (uri) m_uri = uri->clone();
}

CMemoryIOStream::~CMemoryIOStream() {}

void CMemoryIOStream::checkOpen() const {
    if (m_closed) throw CStreamClosedError();
}

int64_t CMemoryIOStream::getPosition() {
    CMutexLock lock(m_lock);
    return m_position;
}

int64_t CMemoryIOStream::getSize() {
    CMutexLock lock(m_lock);
    return m_block->getSize();
}

bool CMemoryIOStream::isClosed() {
    CMutexLock lock(m_lock);
    return m_closed;
}

void CMemoryIOStream::close() {
    CMutexLock lock(m_lock);
    m_closed = true;
}

P<IURI>& CMemoryIOStream::getURI(P<IURI>& out) {
    CMutexLock lock(m_lock);
    out = m_uri;
    return out;
}

int CMemoryIOStream::readFully(void* buffer, int length) { return wholeOrThrow(read(buffer, length), length); }

int CMemoryIOStream::read(void* buffer, int length) {
    if (length < 0) refuse("length", "CMemoryIOStream::read", this);
    CMutexLock lock(m_lock);
    checkOpen();
    int64_t size = m_block->getSize();
    int64_t count = m_position + length > size ? size - m_position : length;
    if (count > 0) {
        std::memcpy(buffer, m_block->getData() + m_position, static_cast<size_t>(count));
        m_position += count;
    }
    return static_cast<int>(count);
}

void CMemoryIOStream::skipFully(int count) { wholeOrThrow(skip(count), count); }

int CMemoryIOStream::skip(int count) {
    if (count < 0) refuse("count", "CMemoryIOStream::skip", this);
    CMutexLock lock(m_lock);
    checkOpen();
    int64_t size = m_block->getSize();
    int64_t n = m_position + count > size ? size - m_position : count;
    m_position += n;
    return static_cast<int>(n);
}

bool CMemoryIOStream::isEndOfStream() {
    CMutexLock lock(m_lock);
    return m_position == m_block->getSize();
}

void CMemoryIOStream::writeFully(const void* data, int length) {
    if (length < 0) refuse("length", "CMemoryIOStream::writeFully", this);
    CMutexLock lock(m_lock);
    checkOpen();
    int64_t end = m_position + length;
    if (end > INT32_MAX) refuse("length", "CMemoryIOStream::writeFully", this);
    // Bytes from inside our own block would move when it grows: copy them first.
    std::vector<uint8_t> own;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uintptr_t from = reinterpret_cast<uintptr_t>(bytes);
    uintptr_t blockStart = reinterpret_cast<uintptr_t>(m_block->getData());
    uintptr_t blockEnd = blockStart + static_cast<uintptr_t>(m_block->getCapacity());
    if (length > 0 && blockStart && from < blockEnd && from + static_cast<uintptr_t>(length) > blockStart) {
        own.assign(bytes, bytes + length);
        bytes = own.data();
    }
    int size = m_block->getSize();
    if (end >= m_block->getCapacity()) {
        int64_t doubled = 2 * static_cast<int64_t>(size);
        if (doubled <= INT32_MAX) m_block->reserve(static_cast<int>(doubled));
    }
    m_block->reserve(static_cast<int>(end));
    if (length > 0) std::memcpy(m_block->getData() + m_position, bytes, static_cast<size_t>(length));
    m_position = end;
    if (m_position > size) m_block->setSize(static_cast<int>(m_position));
}

int CMemoryIOStream::write(const void* data, int length) {
    writeFully(data, length);
    return length;
}

void CMemoryIOStream::flush() {
    CMutexLock lock(m_lock);
    checkOpen();
}

P<IStreamMarker>& CMemoryIOStream::createMarker(P<IStreamMarker>& out) {
    CMutexLock lock(m_lock);
    checkOpen();
    out = adopt<IStreamMarker>(new CMarker(m_position));
    return out;
}

void CMemoryIOStream::gotoMarker(IStreamMarker* marker) {
    CMutexLock lock(m_lock);
    checkOpen();
    if (!marker) refuse("marker", "CMemoryIOStream::gotoMarker", this);
    IMarker* own = interfaceCast<IMarker>(marker);
    if (!own) throw CCastError(marker, typeid(IMarker));
    seek(own->getPosition());
}

void CMemoryIOStream::seek(int64_t position) {
    CMutexLock lock(m_lock);
    checkOpen();
    if (position < 0 || position > m_block->getSize()) throw CInvalidArgError(String(), String());
    m_position = position;
}

void CMemoryIOStream::seekFromEnd(int64_t offset) { seek(getSize() + offset); }

void CMemoryIOStream::seekRelative(int64_t offset) { seek(getPosition() + offset); }

P<IMemoryBlock> CMemoryIOStream::getMemoryBlock() {
    CMutexLock lock(m_lock);
    return m_block;
}

void CMemoryIOStream::clear() {
    CMutexLock lock(m_lock);
    m_block->setSize(0);
    m_position = 0;
}

} // namespace rilo
