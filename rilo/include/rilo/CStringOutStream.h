#ifndef RILO_CSTRINGOUTSTREAM_H
#define RILO_CSTRINGOUTSTREAM_H

#include <cstdint>

#include "rilo/CMemoryIOStream.h"
#include "rilo/CObject.h"
#include "rilo/IOutStream.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// Collects the bytes written to it and hands them back as a code-page String.
/// Closing only sets a flag: later writes are still collected. One writer at a time.
class CStringOutStream : public CObject, public virtual IOutStream {
public:
    /// The block starts with initialSize bytes (0 means 65535), written over from the start.
    explicit CStringOutStream(int initialSize = 0);
    ~CStringOutStream() override;

    CStringOutStream(const CStringOutStream&) = delete;
    CStringOutStream& operator=(const CStringOutStream&) = delete;

    int64_t getPosition() override;
    /// The number of bytes written.
    int64_t getSize() override;
    bool isClosed() override;
    void close() override;
    /// Always null.
    P<IURI>& getURI(P<IURI>& out) override;

    void writeFully(const void* data, int length) override;
    int write(const void* data, int length) override;
    void flush() override;

    /// The bytes written so far, zero bytes included, as a code-page string.
    String getString();

private:
    P<CMemoryIOStream> inner;
    bool closed;
    int count;
};

} // namespace rilo

#endif
