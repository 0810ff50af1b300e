#ifndef RILO_CPEEKABLEINSTREAM_H
#define RILO_CPEEKABLEINSTREAM_H

#include <cstdint>

#include "rilo/CMemoryIOStream.h"
#include "rilo/CObject.h"
#include "rilo/IInStream.h"
#include "rilo/IMemoryManager.h"
#include "rilo/IPeekableInStream.h"
#include "rilo/P.h"

namespace rilo {

// IStreamBase::getPosition (the consumer position) and IPeekableInStream::getPosition
// (the peek cursor) share one signature but differ in behaviour; each gets its own
// final overrider in one of these two bases, which forward to named operations.
class CPeekableInStreamStreamSide : public virtual IInStream {
public:
    int64_t getPosition() override { return getConsumerPosition(); }
protected:
    virtual int64_t getConsumerPosition() = 0;
};

class CPeekableInStreamPeekSide : public virtual IPeekableInStream {
public:
    int64_t getPosition() override { return getPeekPosition(); }
protected:
    virtual int64_t getPeekPosition() = 0;
};

/// An input stream over another one that can look ahead: bytes taken from the
/// source ahead of time wait in a memory stream (the look-ahead) and are served
/// first to later reads. Used by one thread at a time; takes no lock of its own.
class CPeekableInStream : public CObject,
                          public CPeekableInStreamStreamSide,
                          public CPeekableInStreamPeekSide {
public:
    /// Keeps a counted reference to source; reads nothing yet.
    explicit CPeekableInStream(IInStream* source);
    ~CPeekableInStream() override;

    CPeekableInStream(const CPeekableInStream&) = delete;
    CPeekableInStream& operator=(const CPeekableInStream&) = delete;

    // IStreamBase: the source's, except the position.
    int64_t getSize() override;
    bool isClosed() override;
    /// Closes the source; the look-ahead stays.
    void close() override;
    P<IURI>& getURI(P<IURI>& out) override;

    // IInStream: each first returns a pending peek to the consumer position.
    using IInStream::read;
    using IInStream::skip;
    int readFully(void* buffer, int length) override;
    int read(void* buffer, int length) override;
    void skipFully(int count) override;
    int skip(int count) override;
    /// The source is at its end and no look-ahead byte is left.
    bool isEndOfStream() override;

    // IPeekableInStream
    int peek(void* buffer, int length) override;
    int64_t find(const IMemoryBlock* pattern, int limit, ISignal* cancel) override;
    void rewindPeek() override;
    void dropLookAhead() override;

protected:
    int64_t getConsumerPosition() override;
    int64_t getPeekPosition() override;

private:
    void rewind();
    void prepareLookAhead(int sizeHint);

    P<IInStream> source;
    P<CMemoryIOStream> lookAhead;
    P<IMemoryManager> memoryManager;
    int64_t peekStart;
};

} // namespace rilo

#endif
