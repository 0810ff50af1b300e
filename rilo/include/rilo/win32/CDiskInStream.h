#ifndef RILO_WIN32_CDISKINSTREAM_H
#define RILO_WIN32_CDISKINSTREAM_H

#include "rilo/win32/CDiskIOStream.h"

namespace rilo {
namespace win32 {

/// A disk stream for reading an existing file; every operation is the embedded
/// stream's.
class CDiskInStream : public CObject, public virtual ISeekableInStream, public virtual ISeekableStream {
public:
    CDiskInStream(const IURI* uri, int share);
    ~CDiskInStream() override;

    int64_t getPosition() override { return m_stream.getPosition(); }
    int64_t getSize() override { return m_stream.getSize(); }
    bool isClosed() override { return m_stream.isClosed(); }
    void close() override { m_stream.close(); }
    P<IURI>& getURI(P<IURI>& out) override { return m_stream.getURI(out); }

    using IInStream::read;
    using IInStream::skip;
    void copyTo(IOutStream* sink, void* buffer, int bufferSize, ISignal* cancel) override {
        m_stream.copyTo(sink, buffer, bufferSize, cancel);
    }
    int readFully(void* buffer, int length) override { return m_stream.readFully(buffer, length); }
    int read(void* buffer, int length) override { return m_stream.read(buffer, length); }
    void skipFully(int count) override { m_stream.skipFully(count); }
    int skip(int count) override { return m_stream.skip(count); }
    bool isEndOfStream() override { return m_stream.isEndOfStream(); }

    P<IStreamMarker>& createMarker(P<IStreamMarker>& out) override { return m_stream.createMarker(out); }
    void gotoMarker(IStreamMarker* marker) override { m_stream.gotoMarker(marker); }

    void seek(int64_t position) override { m_stream.seek(position); }
    void seekFromEnd(int64_t offset) override { m_stream.seekFromEnd(offset); }
    void seekRelative(int64_t offset) override { m_stream.seekRelative(offset); }

private:
    CDiskIOStream m_stream;
};

} // namespace win32
} // namespace rilo

#endif
