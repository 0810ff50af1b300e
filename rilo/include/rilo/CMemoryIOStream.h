#ifndef RILO_CMEMORYIOSTREAM_H
#define RILO_CMEMORYIOSTREAM_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IMemoryBlock.h"
#include "rilo/IMutex.h"
#include "rilo/ISeekableIOStream.h"
#include "rilo/ISeekableInStream.h"
#include "rilo/ISeekableOutStream.h"
#include "rilo/ISeekableStream.h"
#include "rilo/IStreamMarker.h"
#include "rilo/IURI.h"
#include "rilo/P.h"

namespace rilo {

/// A readable, writable, seekable stream over a growable memory block, every
/// operation under the stream's re-entrant lock. Positions stay within 0 and the size.
class CMemoryIOStream : public CObject,
                        public virtual ISeekableIOStream,
                        public virtual ISeekableInStream,
                        public virtual ISeekableOutStream,
                        public virtual ISeekableStream {
public:
    /// The marker interface of memory streams: any memory stream takes any of them.
    class IMarker : public virtual IStreamMarker, public virtual IBase {
    public:
        virtual int64_t getPosition() = 0;
    };

    class CMarker : public CObject, public IMarker {
    public:
        explicit CMarker(int64_t position) : m_position(position) {}
        void markerReserved() override {}
        int64_t getPosition() override { return m_position; }

    private:
        int64_t m_position;
    };

    /// Over block (shared with its other holders; a new empty one when null), from
    /// position 0; the stream keeps a clone of uri when one is given.
    explicit CMemoryIOStream(IMemoryBlock* block = nullptr, const IURI* uri = nullptr);
    ~CMemoryIOStream() override;

    CMemoryIOStream(const CMemoryIOStream&) = delete;
    CMemoryIOStream& operator=(const CMemoryIOStream&) = delete;

    int64_t getPosition() override;
    int64_t getSize() override;
    bool isClosed() override;
    void close() override;
    P<IURI>& getURI(P<IURI>& out) override;

    using IInStream::read;
    using IInStream::skip;
    int readFully(void* buffer, int length) override;
    int read(void* buffer, int length) override;
    void skipFully(int count) override;
    int skip(int count) override;
    bool isEndOfStream() override;

    void writeFully(const void* data, int length) override;
    int write(const void* data, int length) override;
    void flush() override;

    P<IStreamMarker>& createMarker(P<IStreamMarker>& out) override;
    void gotoMarker(IStreamMarker* marker) override;

    void seek(int64_t position) override;
    void seekFromEnd(int64_t offset) override;
    void seekRelative(int64_t offset) override;

    /// The live block (not a copy); its capacity may exceed the size.
    P<IMemoryBlock> getMemoryBlock();
    /// Size and position back to 0; the capacity stays. Works on a closed stream too.
    void clear();

private:
    void checkOpen() const;

    P<IMutex> m_lock;
    P<IMemoryBlock> m_block;
    P<IURI> m_uri;
    int64_t m_position;
    bool m_closed;
};

/// A new memory stream over block (which may be null), without a URI. The source
/// file and line are for allocation tracking and have no effect.
P<CMemoryIOStream> createMemoryIOStream(const char* file, int line, IMemoryBlock* block);

} // namespace rilo

#endif
