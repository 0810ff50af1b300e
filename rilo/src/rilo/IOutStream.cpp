#include "rilo/IOutStream.h"

#include <vector>

#include "rilo/CException.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/IInStream.h"
#include "rilo/ISignal.h"
#include "rilo/IThreadManager.h"

namespace rilo {

void IOutStream::copyFrom(IInStream* source, void* buffer, int bufferSize, ISignal* cancel) {
    // A buffer of no bytes would read nothing for ever.
    if (bufferSize <= 0) throw CInvalidArgError(String::lit("bufferSize"), String::lit("IOutStream::copyFrom"), this);
    std::vector<uint8_t> own;
    if (!buffer) {
        own.resize(static_cast<size_t>(bufferSize));
        buffer = own.data();
    }
    while (!source->isEndOfStream()) {
        if (cancel && cancel->isSet()) break;
        int n = source->read(buffer, bufferSize);
        if (n > 0) {
            writeFully(buffer, n);
        } else if (n == 0) {
            getThreadManager()->yield(true);
        } else {
            throw CException(String::lit("Input stream read error"), String());
        }
    }
}

} // namespace rilo
