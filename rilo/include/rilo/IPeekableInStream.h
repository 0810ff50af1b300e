#ifndef RILO_IPEEKABLEINSTREAM_H
#define RILO_IPEEKABLEINSTREAM_H

#include <cstdint>

#include "rilo/IBase.h"

namespace rilo {

class IMemoryBlock;
class ISignal;

/// Looks at bytes ahead of the read position without consuming them. Successive
/// peeks continue where the previous one ended (the peek cursor); the next read,
/// skip, end test or position query starts again at the consumer position.
/// The slot order is fixed.
class IPeekableInStream : public virtual IBase {
public:
    /// Copies up to length bytes from the peek cursor on and moves the cursor past them.
    virtual int peek(void* buffer, int length) = 0;
    /// The peek cursor (the consumer position when no peek is pending). Not the
    /// stream position of IStreamBase, which rewinds a pending peek first.
    virtual int64_t getPosition() = 0;
    /// The offset of the first match of pattern within the next limit bytes from the
    /// peek cursor, or -1; consumes nothing. cancel, when set, stops the search.
    virtual int64_t find(const IMemoryBlock* pattern, int limit, ISignal* cancel) = 0;
    /// Returns the peek cursor to the consumer position.
    virtual void rewindPeek() = 0;
    /// Drops every byte taken ahead from the source: reading continues at the source's position.
    virtual void dropLookAhead() = 0;
};

} // namespace rilo

#endif
