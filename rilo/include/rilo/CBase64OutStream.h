#ifndef RILO_CBASE64OUTSTREAM_H
#define RILO_CBASE64OUTSTREAM_H

#include <cstdint>

#include "rilo/CMemoryIOStream.h"
#include "rilo/CObject.h"
#include "rilo/IMemoryManager.h"
#include "rilo/IOutStream.h"
#include "rilo/P.h"

namespace rilo {

/// Collects the bytes written to it; each flush writes the unpadded Base64 text of
/// everything written so far, then one zero byte, to the target. Destruction
/// flushes once more only when bytes came in since the last flush (or there never
/// was one), and swallows any failure of that flush.
class CBase64OutStream : public CObject, public virtual IOutStream {
public:
    /// A memory manager of its own is made when none is given.
    explicit CBase64OutStream(IOutStream* target, IMemoryManager* memoryManager = nullptr);
    ~CBase64OutStream() override;

    CBase64OutStream(const CBase64OutStream&) = delete;
    CBase64OutStream& operator=(const CBase64OutStream&) = delete;

    // The target's.
    int64_t getPosition() override;
    int64_t getSize() override;
    bool isClosed() override;
    /// Closes the target at once, without encoding.
    void close() override;
    P<IURI>& getURI(P<IURI>& out) override;

    /// The same as write.
    void writeFully(const void* data, int length) override;
    /// Appends the bytes; returns length.
    int write(const void* data, int length) override;
    void flush() override;

private:
    P<IOutStream> target;
    P<IMemoryManager> memoryManager;
    P<CMemoryIOStream> buffer;
    bool unflushed; // bytes written since the last flush, or never flushed
};

} // namespace rilo

#endif
