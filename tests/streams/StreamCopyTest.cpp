#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rilo/CException.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMemoryIOStream.h"
#include "rilo/CObject.h"
#include "rilo/IInStream.h"
#include "rilo/IOutStream.h"
#include "rilo/ISignal.h"
#include "rilo/ISignalFactory.h"
#include "streamTestSupport.h"

using namespace rilo;

namespace {

// An input stream that hands out its bytes in scripted read results and records
// what it was asked for. A scripted -1 or 0 is answered as such.
class ScriptedIn : public CObject, public IInStream {
public:
    ScriptedIn(const std::string& bytes, std::vector<int> script = {}) : data(bytes), script(script) {}
    int64_t getPosition() override { return static_cast<int64_t>(pos); }
    int64_t getSize() override { return static_cast<int64_t>(data.size()); }
    bool isClosed() override { return false; }
    void close() override {}
    P<IURI>& getURI(P<IURI>& out) override { return out = nullptr; }
    using IInStream::read;
    using IInStream::skip;
    int readFully(void* b, int n) override { return read(b, n); }
    int read(void* buffer, int length) override {
        requests.push_back(length);
        if (!script.empty()) {
            int s = script.front();
            script.erase(script.begin());
            if (s <= 0) return s;
        }
        int n = static_cast<int>(std::min<size_t>(length, data.size() - pos));
        memcpy(buffer, data.data() + pos, n);
        pos += n;
        return n;
    }
    void skipFully(int) override {}
    int skip(int) override { return 0; }
    bool isEndOfStream() override { return pos >= data.size(); }

    std::string data;
    std::vector<int> script;
    size_t pos = 0;
    std::vector<int> requests;
};

std::string contentOf(CMemoryIOStream& s) {
    P<IMemoryBlock> b = s.getMemoryBlock();
    return std::string(reinterpret_cast<const char*>(b->getData()), b->getSize());
}

std::string bytes(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>(i * 7 + 3);
    return s;
}

TEST(StreamCopies, EmptySourceWritesNothingAndNeverReads) {
    P<ScriptedIn> in = adopt(new ScriptedIn(""));
    P<CMemoryIOStream> out = adopt(new CMemoryIOStream());
    out->copyFrom(in.get(), nullptr, 1024, nullptr);
    in->copyTo(out.get(), nullptr, 1024, nullptr);
    EXPECT_TRUE(in->requests.empty());
    EXPECT_EQ(0, out->getSize());
}

TEST(StreamCopies, CopyInChunksOfTheBufferSize) {
    for (int direction = 0; direction < 2; ++direction) {
        P<ScriptedIn> in = adopt(new ScriptedIn(bytes(3000)));
        P<CMemoryIOStream> out = adopt(new CMemoryIOStream());
        if (direction == 0) in->copyTo(out.get(), nullptr, 1024, nullptr);
        else out->copyFrom(in.get(), nullptr, 1024, nullptr);
        EXPECT_EQ(bytes(3000), contentOf(*out));
        EXPECT_EQ((std::vector<int>{1024, 1024, 1024}), in->requests);
    }
}

TEST(StreamCopies, AGivenBufferIsUsed) {
    P<ScriptedIn> in = adopt(new ScriptedIn(bytes(10)));
    P<CMemoryIOStream> out = adopt(new CMemoryIOStream());
    char buffer[4];
    in->copyTo(out.get(), buffer, 4, nullptr);
    EXPECT_EQ(bytes(10), contentOf(*out));
    EXPECT_EQ((std::vector<int>{4, 4, 4}), in->requests);
}

TEST(StreamCopies, ANegativeReadIsAnError) {
    for (int direction = 0; direction < 2; ++direction) {
        P<ScriptedIn> in = adopt(new ScriptedIn(bytes(100), {10, -1}));
        P<CMemoryIOStream> out = adopt(new CMemoryIOStream());
        try {
            if (direction == 0) in->copyTo(out.get(), nullptr, 10, nullptr);
            else out->copyFrom(in.get(), nullptr, 10, nullptr);
            FAIL() << "no error";
        } catch (const CException& e) {
            EXPECT_EQ(L"Input stream read error", show(e.getDescription()));
        }
        EXPECT_EQ(10, out->getSize());
    }
}

TEST(StreamCopies, AZeroReadOfCopyFromYieldsAndGoesOn) {
    P<ScriptedIn> in = adopt(new ScriptedIn(bytes(5), {0, 0}));
    P<CMemoryIOStream> out = adopt(new CMemoryIOStream());
    out->copyFrom(in.get(), nullptr, 8, nullptr);
    EXPECT_EQ(bytes(5), contentOf(*out));
    EXPECT_EQ(3u, in->requests.size());
}

TEST(StreamCopies, ASetCancelSignalStopsBeforeAnything) {
    P<ISignal> cancel = getSignalFactory()->createSignal();
    cancel->set();
    P<ScriptedIn> in = adopt(new ScriptedIn(bytes(100)));
    P<CMemoryIOStream> out = adopt(new CMemoryIOStream());
    in->copyTo(out.get(), nullptr, 10, cancel.get());
    out->copyFrom(in.get(), nullptr, 10, cancel.get());
    EXPECT_TRUE(in->requests.empty());
    EXPECT_EQ(0, out->getSize());
    // An unset signal lets the copy run.
    cancel->reset();
    in->copyTo(out.get(), nullptr, 64, cancel.get());
    EXPECT_EQ(bytes(100), contentOf(*out));
}

TEST(StreamCopies, ABufferOfNoBytesIsRefused) {
    P<ScriptedIn> in = adopt(new ScriptedIn(bytes(5)));
    P<CMemoryIOStream> out = adopt(new CMemoryIOStream());
    EXPECT_THROW(in->copyTo(out.get(), nullptr, 0, nullptr), CInvalidArgError);
    EXPECT_THROW(out->copyFrom(in.get(), nullptr, -1, nullptr), CInvalidArgError);
    EXPECT_TRUE(in->requests.empty());
}

TEST(StreamCopies, MemoryToMemory) {
    P<CMemoryIOStream> in = adopt(new CMemoryIOStream());
    in->writeFully(bytes(3000).data(), 3000);
    in->seek(0);
    P<CMemoryIOStream> out = adopt(new CMemoryIOStream());
    in->copyTo(out.get(), nullptr, 1024, nullptr);
    EXPECT_EQ(bytes(3000), contentOf(*out));
    EXPECT_TRUE(in->isEndOfStream());
}

} // namespace
