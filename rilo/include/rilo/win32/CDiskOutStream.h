#ifndef RILO_WIN32_CDISKOUTSTREAM_H
#define RILO_WIN32_CDISKOUTSTREAM_H

#include "rilo/win32/CDiskIOStream.h"

namespace rilo {
namespace win32 {

/// A disk stream for writing; every operation is the embedded stream's.
class CDiskOutStream : public CObject, public virtual ISeekableOutStream, public virtual ISeekableStream {
public:
    CDiskOutStream(const IURI* uri, int share, int creation, bool deleteOnClose);
    ~CDiskOutStream() override;

    int64_t getPosition() override { return m_stream.getPosition(); }
    int64_t getSize() override { return m_stream.getSize(); }
    bool isClosed() override { return m_stream.isClosed(); }
    void close() override { m_stream.close(); }
    P<IURI>& getURI(P<IURI>& out) override { return m_stream.getURI(out); }

    void copyFrom(IInStream* source, void* buffer, int bufferSize, ISignal* cancel) override {
        m_stream.copyFrom(source, buffer, bufferSize, cancel);
    }
    void writeFully(const void* data, int length) override { m_stream.writeFully(data, length); }
    int write(const void* data, int length) override { return m_stream.write(data, length); }
    void flush() override { m_stream.flush(); }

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
