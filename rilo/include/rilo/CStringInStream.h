#ifndef RILO_CSTRINGINSTREAM_H
#define RILO_CSTRINGINSTREAM_H

#include <cstdint>

#include "rilo/CMemoryIOStream.h"
#include "rilo/CObject.h"
#include "rilo/IInStream.h"
#include "rilo/P.h"

namespace rilo {

/// Serves a private copy of a 0-terminated text's bytes (terminator excluded) as an
/// input stream: a narrow text byte for byte, a wide text as UTF-16LE units without
/// a byte-order mark. Every operation is the inner memory stream's; no URI.
class CStringInStream : public CObject, public virtual IInStream {
public:
    explicit CStringInStream(const char* text);
    explicit CStringInStream(const wchar_t* text);
    ~CStringInStream() override;

    CStringInStream(const CStringInStream&) = delete;
    CStringInStream& operator=(const CStringInStream&) = delete;

    int64_t getPosition() override;
    int64_t getSize() override;
    bool isClosed() override;
    void close() override;
    /// Always null.
    P<IURI>& getURI(P<IURI>& out) override;

    using IInStream::read;
    using IInStream::skip;
    int readFully(void* buffer, int length) override;
    int read(void* buffer, int length) override;
    void skipFully(int count) override;
    int skip(int count) override;
    bool isEndOfStream() override;

private:
    void init(const void* bytes, int size);

    P<CMemoryIOStream> inner;
};

} // namespace rilo

#endif
