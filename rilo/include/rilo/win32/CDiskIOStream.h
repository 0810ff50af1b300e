#ifndef RILO_WIN32_CDISKIOSTREAM_H
#define RILO_WIN32_CDISKIOSTREAM_H

#include <windows.h>

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/IMutex.h"
#include "rilo/ISeekableIOStream.h"
#include "rilo/ISeekableInStream.h"
#include "rilo/ISeekableOutStream.h"
#include "rilo/ISeekableStream.h"
#include "rilo/IStreamMarker.h"
#include "rilo/IURI.h"
#include "rilo/P.h"

namespace rilo {
namespace win32 {

/// A file read and written through its Windows handle with no buffering of our own:
/// every read, write, seek and size query is one Win32 call, under the stream's
/// re-entrant lock. Seeks may pass the end of the file, as Windows allows.
class CDiskIOStream : public CObject,
                      public virtual ISeekableIOStream,
                      public virtual ISeekableInStream,
                      public virtual ISeekableOutStream,
                      public virtual ISeekableStream {
public:
    /// The marker interface of disk streams.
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

    /// share: 0 none, 1 read, 2 read and write (and delete from NT 5 on);
    /// creation: 1 open existing, 2 create always, 3 open always; access: bit 0 read,
    /// bit 1 write. A write open that meets a sharing violation is tried again every
    /// 250 ms for about 3 s, unless everything is shared.
    CDiskIOStream(const IURI* uri, int share, int creation, int access, bool deleteOnClose);
    ~CDiskIOStream() override;

    CDiskIOStream(const CDiskIOStream&) = delete;
    CDiskIOStream& operator=(const CDiskIOStream&) = delete;

    int64_t getPosition() override;
    int64_t getSize() override;
    bool isClosed() override;
    void close() override;
    P<IURI>& getURI(P<IURI>& out) override;

    using IInStream::read;
    using IInStream::skip;
    int readFully(void* buffer, int length) override;
    int read(void* buffer, int length) override;
    /// Moves count bytes on without looking at the end of the file.
    void skipFully(int count) override;
    /// Moves up to the end of the file at most.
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

    /// The delay between two attempts of an open that meets a sharing violation.
    static const unsigned sharingRetryDelayMs = 250;
    static const int sharingRetries = 12;

private:
    void checkOpen() const;
    void setPointer(int64_t distance, DWORD method);
    [[noreturn]] void fail(DWORD code);

    HANDLE m_handle;
    P<IMutex> m_lock;
    P<IURI> m_uri;
};

} // namespace win32
} // namespace rilo

#endif
