#include "rilo/CStringInStream.h"

#include <cstring>
#include <cwchar>

#include "rilo/CMemoryBlock.h"

namespace rilo {

CStringInStream::CStringInStream(const char* text) {
    init(text, text ? static_cast<int>(std::strlen(text)) : 0);
}

CStringInStream::CStringInStream(const wchar_t* text) {
    init(text, text ? static_cast<int>(2 * std::wcslen(text)) : 0);
}

void CStringInStream::init(const void* bytes, int size) {
    P<IMemoryBlock> block = adopt<IMemoryBlock>(new CMemoryBlock(size, size > 0 ? bytes : nullptr));
    inner = createMemoryIOStream(__FILE__, __LINE__, block.get());
}

CStringInStream::~CStringInStream() {}

int64_t CStringInStream::getPosition() { return inner->getPosition(); }
int64_t CStringInStream::getSize() { return inner->getSize(); }
bool CStringInStream::isClosed() { return inner->isClosed(); }
void CStringInStream::close() { inner->close(); }

P<IURI>& CStringInStream::getURI(P<IURI>& out) {
    out = nullptr;
    return out;
}

int CStringInStream::readFully(void* buffer, int length) { return inner->readFully(buffer, length); }
int CStringInStream::read(void* buffer, int length) { return inner->read(buffer, length); }
void CStringInStream::skipFully(int count) { inner->skipFully(count); }
int CStringInStream::skip(int count) { return inner->skip(count); }
bool CStringInStream::isEndOfStream() { return inner->isEndOfStream(); }

} // namespace rilo
