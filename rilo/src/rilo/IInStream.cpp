#include "rilo/IInStream.h"

#include <vector>

#include "rilo/CException.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/IOutStream.h"
#include "rilo/ISignal.h"

namespace rilo {

void IInStream::copyTo(IOutStream* sink, void* buffer, int bufferSize, ISignal* cancel) {
    // A buffer of no bytes would never move anything.
    if (bufferSize <= 0) throw CInvalidArgError(String::lit("bufferSize"), String::lit("IInStream::copyTo"), this);
    std::vector<uint8_t> own;
    if (!buffer) {
        own.resize(static_cast<size_t>(bufferSize));
        buffer = own.data();
    }
    while (!isEndOfStream()) {
        if (cancel && cancel->isSet()) break;
        int n = read(buffer, bufferSize);
        if (n < 0) throw CException(String::lit("Input stream read error"), String());
        sink->writeFully(buffer, n);
    }
}

} // namespace rilo
