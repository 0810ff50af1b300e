#ifndef RILO_CBASE64INSTREAM_H
#define RILO_CBASE64INSTREAM_H

#include <cstdint>

#include "rilo/CMemoryIOStream.h"
#include "rilo/CObject.h"
#include "rilo/IInStream.h"
#include "rilo/IMemoryManager.h"
#include "rilo/P.h"

namespace rilo {

/// Reads unpadded Base64 text (the standard alphabet, no "=", no line breaks) from a
/// source and serves the decoded bytes. The text ends at the source's end or at its
/// first zero byte; the first read decodes the whole source. A character outside
/// the alphabet raises CParseError. The size is unknown (-1); short reads are no error.
class CBase64InStream : public CObject, public virtual IInStream {
public:
    /// A memory manager of its own is made when none is given.
    explicit CBase64InStream(IInStream* source, IMemoryManager* memoryManager = nullptr);
    ~CBase64InStream() override;

    CBase64InStream(const CBase64InStream&) = delete;
    CBase64InStream& operator=(const CBase64InStream&) = delete;

    /// The decoded bytes delivered so far.
    int64_t getPosition() override;
    int64_t getSize() override;
    bool isClosed() override;
    void close() override;
    P<IURI>& getURI(P<IURI>& out) override;

    using IInStream::read;
    using IInStream::skip;
    /// The same as read: a short count raises nothing.
    int readFully(void* buffer, int length) override;
    int read(void* buffer, int length) override;
    /// The same as skip.
    void skipFully(int count) override;
    int skip(int count) override;
    bool isEndOfStream() override;

private:
    void fill(int sizeHint);

    P<IInStream> source;
    P<IMemoryManager> memoryManager;
    P<CMemoryIOStream> decoded;
    int64_t position;
};

} // namespace rilo

#endif
