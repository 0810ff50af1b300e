#include <string>

#include <gtest/gtest.h>

#include "rilo/CBase64InStream.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/CObject.h"
#include "rilo/COutOfmemoryException.h"
#include "rilo/IMemoryManager.h"
#include "streamTestSupport.h"

using namespace rilo;
using testsupport::memorySource;

namespace {

// Serves the first allocations it is allowed, then runs out of memory.
class CRunningOutMemoryManager : public CObject, public IMemoryManager {
public:
    explicit CRunningOutMemoryManager(int allowed) : allowed(allowed) {}
    P<IMemoryBlock> allocate(int size) override {
        if (allowed-- <= 0) throw COutOfmemoryException(String::lit("test memory is used up"), size);
        return adopt<IMemoryBlock>(new CMemoryBlock(size));
    }
    void freeCache() override {}
    unsigned int getCachedBytes() override { return 0; }

private:
    int allowed;
};

} // namespace

// A failed allocation while decoding is the caller's error, not the end of the stream.
TEST(Base64Streams, AllocationFailureWhileDecodingReachesTheCaller) {
    P<CMemoryIOStream> source = memorySource("TWFu");
    P<CRunningOutMemoryManager> memory = adopt(new CRunningOutMemoryManager(1));
    P<CBase64InStream> s = adopt(new CBase64InStream(source.get(), memory.get()));
    char buf[4];
    EXPECT_THROW(s->read(buf, sizeof buf), COutOfmemoryException);
    EXPECT_THROW(s->skip(1), COutOfmemoryException);
}
