/*
 * Checks that a stream manager passes each open call to its registered factories in order, takes
 * the first stream it gets and reports a refusal as null or as an error, depending on the form
 * called. Most tests build a private manager with two recording factories that write to one log,
 * so comparing the log with an expected list proves who was asked, for which kind and in what
 * order. Factories must be registered before the first open call, and the log is cleared between
 * phases of a test. The last two tests use the manager returned by getStreamManager() with real
 * files, so whatever they register there they must also remove.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMemoryIOStream.h"
#include "rilo/CObject.h"
#include "rilo/CStreamManager.h"
#include "rilo/IStreamManager.h"
#include "rilo/interfaceCast.h"
#include "rilo/win32/CDiskInStream.h"
#include "streamTestSupport.h"

using namespace rilo;

namespace {

// A factory that records every call in a shared log and answers its own scheme with
// a memory stream; it can also be told to throw.
class RecordingFactory : public CObject, public IStreamFactory {
public:
    // The log is borrowed, not owned, and must outlive the factory. Factories that share one log
    // interleave their entries in call order.
    RecordingFactory(const char* name, const char* scheme, std::vector<std::string>* log)
        : name(name), scheme(scheme), log(log) {}

    // The steps run in a fixed order. The call is logged first, so a call that throws still leaves
    // its entry, and out is cleared before anything can fail, so a refusal or an error never
    // leaves an earlier stream in it. A scheme that doesn't match is a refusal: out stays null and
    // nothing is thrown.
    template <class T>
    P<T>& answer(P<T>& out, const IURI* uri, const char* kind) {
        log->push_back(name + ":" + kind);
        out = nullptr;
        if (throwError) throw CError(String("factory failed"));
        if (reenter) {
            // Cleared before the nested call, because the manager asks this same factory again;
            // with the flag still set the recursion would not end.
            reenter = false;
            P<IInStream> inner;
            // The nested call asks for an InStream whatever kind the outer call wanted, and its
            // stream is dropped with inner. getManager must be set before reenter is, since
            // calling an empty std::function throws.
            getManager()->tryOpenInStream(inner, uri, 0);
        }
        if (uri->isScheme(String(scheme.c_str()))) out = adopt(new CMemoryIOStream());
        return out;
    }
    template <class T>
    P<T>& refuse(P<T>&, const IURI* uri) {
        // The entry matters more than the error: the manager's own refusal is also a
        // CFileNotFoundError, so the log is what shows that a factory's throwing form was used.
        log->push_back(name + ":throwing form");
        throw CFileNotFoundError(uri);
    }

// Writes both overrides for one stream kind. K is pasted into the method names and also turned
// into the text that is logged, so KIND(OutStream, ...) defines tryOpenOutStream and openOutStream
// and logs "a:OutStream" for the factory named a.
#define KIND(K, I, ARGS, CALL)                                                      \
    P<I>& tryOpen##K(P<I>& out, ARGS) override { return answer(out, uri, #K); }    \
    P<I>& open##K(P<I>& out, ARGS) override { return refuse(out, uri); }
// The parameter lists are macros because a plain list would be split at its commas into several
// arguments of KIND. Only uri has a name, since the bodies use nothing else.
#define IN_ARGS const IURI* uri, int
#define OUT_ARGS const IURI* uri, int, int, bool
    // One entry for each of the nine kinds. The same CMemoryIOStream answers them all, so it has
    // to convert to every interface listed here.
    KIND(InStream, IInStream, IN_ARGS, )
    KIND(ResetableInStream, IResetableInStream, IN_ARGS, )
    KIND(SeekableInStream, ISeekableInStream, IN_ARGS, )
    KIND(OutStream, IOutStream, OUT_ARGS, )
    KIND(ResetableOutStream, IResetableOutStream, OUT_ARGS, )
    KIND(SeekableOutStream, ISeekableOutStream, OUT_ARGS, )
    KIND(IOStream, IIOStream, OUT_ARGS, )
    KIND(ResetableIOStream, IResetableIOStream, OUT_ARGS, )
    KIND(SeekableIOStream, ISeekableIOStream, OUT_ARGS, )
#undef KIND

    std::function<IStreamManager*()> getManager;
    std::string name;
    std::string scheme;
    std::vector<std::string>* log;
    // Makes the next calls throw a plain CError after logging, until a test resets it.
    bool throwError = false;
    // Works for one call; answer() resets it itself.
    bool reenter = false;
};

// The log is declared first and so destroyed last, after the manager and the factories that point
// to it.
class StreamManagerTest : public ::testing::Test {
protected:
    // Each test starts with an empty manager: the factories are created here but not registered,
    // so that a test chooses which ones take part and in what order.
    void SetUp() override {
        manager = adopt<IStreamManager>(new CStreamManager());
        a = adopt(new RecordingFactory("a", "alpha", &log));
        b = adopt(new RecordingFactory("b", "beta", &log));
    }
    std::vector<std::string> log;
    P<IStreamManager> manager;
    P<RecordingFactory> a, b;
};

// With a before b, alpha is settled by a and b is not asked. For beta, a refuses and b answers,
// which gives two entries. For gamma both are asked and both refuse.
TEST_F(StreamManagerTest, AsksInRegistrationOrderAndTheFirstAnswerWins) {
    manager->registerFactory(a.get());
    manager->registerFactory(b.get());
    CURI alpha(String("alpha:/x"));
    CURI beta(String("beta:/x"));
    CURI gamma(String("gamma:/x"));
    P<IInStream> in;
    EXPECT_TRUE(manager->tryOpenInStream(in, &alpha, 0));
    EXPECT_EQ((std::vector<std::string>{"a:InStream"}), log);
    log.clear();
    P<ISeekableIOStream> io;
    EXPECT_TRUE(manager->tryOpenSeekableIOStream(io, &beta, 0, 3, false));
    EXPECT_EQ((std::vector<std::string>{"a:SeekableIOStream", "b:SeekableIOStream"}), log);
    log.clear();
    // Filled beforehand so that the null check below proves the manager cleared the reference, not
    // that it was empty all along.
    P<IOutStream> out = adopt<IOutStream>(new CMemoryIOStream());
    EXPECT_FALSE(manager->tryOpenOutStream(out, &gamma, 0, 2, false));
    EXPECT_FALSE(out);
    EXPECT_EQ((std::vector<std::string>{"a:OutStream", "b:OutStream"}), log);
}

// Compares the whole log in call order, so a manager that served one kind by asking for another,
// say a SeekableInStream for an InStream, would fail here even though a usable stream came back.
TEST_F(StreamManagerTest, EveryKindIsAskedByItsOwnForm) {
    manager->registerFactory(a.get());
    CURI alpha(String("alpha:/x"));
    P<IInStream> k1; P<IResetableInStream> k2; P<ISeekableInStream> k3;
    P<IOutStream> k4; P<IResetableOutStream> k5; P<ISeekableOutStream> k6;
    P<IIOStream> k7; P<IResetableIOStream> k8; P<ISeekableIOStream> k9;
    EXPECT_TRUE(manager->openInStream(k1, &alpha, 1));
    EXPECT_TRUE(manager->openResetableInStream(k2, &alpha, 1));
    EXPECT_TRUE(manager->openSeekableInStream(k3, &alpha, 1));
    EXPECT_TRUE(manager->openOutStream(k4, &alpha, 1, 2, false));
    EXPECT_TRUE(manager->openResetableOutStream(k5, &alpha, 1, 2, false));
    EXPECT_TRUE(manager->openSeekableOutStream(k6, &alpha, 1, 2, false));
    EXPECT_TRUE(manager->openIOStream(k7, &alpha, 1, 2, false));
    EXPECT_TRUE(manager->openResetableIOStream(k8, &alpha, 1, 2, false));
    EXPECT_TRUE(manager->openSeekableIOStream(k9, &alpha, 1, 2, false));
    // The throwing forms use the factories' try forms only.
    EXPECT_EQ((std::vector<std::string>{"a:InStream", "a:ResetableInStream", "a:SeekableInStream", "a:OutStream",
                                        "a:ResetableOutStream", "a:SeekableOutStream", "a:IOStream",
                                        "a:ResetableIOStream", "a:SeekableIOStream"}),
              log);
}

TEST_F(StreamManagerTest, EveryTryFormAsksItsOwnFormAndAnswersNullWhenRefused) {
    manager->registerFactory(a.get());
    manager->registerFactory(b.get());
    CURI beta(String("beta:/x"));
    CURI gamma(String("gamma:/x"));
    P<IInStream> k1; P<IResetableInStream> k2; P<ISeekableInStream> k3;
    P<IOutStream> k4; P<IResetableOutStream> k5; P<ISeekableOutStream> k6;
    P<IIOStream> k7; P<IResetableIOStream> k8; P<ISeekableIOStream> k9;
    // The second factory answers what the first refuses.
    EXPECT_TRUE(manager->tryOpenInStream(k1, &beta, 1));
    EXPECT_TRUE(manager->tryOpenResetableInStream(k2, &beta, 1));
    EXPECT_TRUE(manager->tryOpenSeekableInStream(k3, &beta, 1));
    EXPECT_TRUE(manager->tryOpenOutStream(k4, &beta, 1, 2, false));
    EXPECT_TRUE(manager->tryOpenResetableOutStream(k5, &beta, 1, 2, false));
    EXPECT_TRUE(manager->tryOpenSeekableOutStream(k6, &beta, 1, 2, false));
    EXPECT_TRUE(manager->tryOpenIOStream(k7, &beta, 1, 2, false));
    EXPECT_TRUE(manager->tryOpenResetableIOStream(k8, &beta, 1, 2, false));
    EXPECT_TRUE(manager->tryOpenSeekableIOStream(k9, &beta, 1, 2, false));
    const std::vector<std::string> kinds = {"InStream",           "ResetableInStream", "SeekableInStream",
                                            "OutStream",          "ResetableOutStream", "SeekableOutStream",
                                            "IOStream",           "ResetableIOStream",  "SeekableIOStream"};
    // Each call adds a pair, a's refusal and then b's answer, so nine calls give eighteen entries.
    // The order of kinds must match the order of the calls above.
    std::vector<std::string> expected;
    for (const std::string& k : kinds) {
        expected.push_back("a:" + k);
        expected.push_back("b:" + k);
    }
    EXPECT_EQ(expected, log);
    // Nobody answers: null, and the out reference no longer holds the earlier stream.
    log.clear();
    // k1 to k9 still hold the streams b gave for beta, so each call has something to clear.
    EXPECT_FALSE(manager->tryOpenInStream(k1, &gamma, 1));
    EXPECT_FALSE(manager->tryOpenResetableInStream(k2, &gamma, 1));
    EXPECT_FALSE(manager->tryOpenSeekableInStream(k3, &gamma, 1));
    EXPECT_FALSE(manager->tryOpenOutStream(k4, &gamma, 1, 2, false));
    EXPECT_FALSE(manager->tryOpenResetableOutStream(k5, &gamma, 1, 2, false));
    EXPECT_FALSE(manager->tryOpenSeekableOutStream(k6, &gamma, 1, 2, false));
    EXPECT_FALSE(manager->tryOpenIOStream(k7, &gamma, 1, 2, false));
    EXPECT_FALSE(manager->tryOpenResetableIOStream(k8, &gamma, 1, 2, false));
    EXPECT_FALSE(manager->tryOpenSeekableIOStream(k9, &gamma, 1, 2, false));
    EXPECT_FALSE(k1 || k2 || k3 || k4 || k5 || k6 || k7 || k8 || k9);
    // The same list fits again: the first round stopped at b because it answered, this one because
    // b is the last factory.
    EXPECT_EQ(expected, log);
}

// The error text must show the path as Windows writes it: the URI's slashes become backslashes and
// %20 becomes a space. The only factory serves alpha, so the file URI is refused and the manager
// itself raises the error.
TEST_F(StreamManagerTest, ThrowingFormsNameTheNativePath) {
    manager->registerFactory(a.get());
    CURI missing(String("file:///C:/out/x%20y.264"));
    P<IOutStream> out;
    try {
        manager->openOutStream(out, &missing, 0, 2, false);
        // Reached only if nothing was thrown; FAIL() then leaves the test.
        FAIL() << "no error";
    } catch (const CFileNotFoundError& e) {
        EXPECT_EQ(L"The file 'C:\\out\\x y.264' was not found.", show(e.getDescription()));
    }
    P<IInStream> in;
    EXPECT_THROW(manager->openInStream(in, &missing, 0), CFileNotFoundError);
    // One entry for each of the two open calls.
    EXPECT_EQ(2u, log.size());
}

// An error is not a refusal. Although b would answer beta, the log ends with a's entry, because
// the exception leaves the manager before b is asked.
TEST_F(StreamManagerTest, AFactorysErrorPassesThroughWithTheLockReleased) {
    a->throwError = true;
    manager->registerFactory(a.get());
    manager->registerFactory(b.get());
    CURI beta(String("beta:/x"));
    P<IInStream> in;
    EXPECT_THROW(manager->tryOpenInStream(in, &beta, 0), CError);
    EXPECT_EQ((std::vector<std::string>{"a:InStream"}), log);
    // Reset before the second thread starts, so that a now refuses beta and b answers it.
    a->throwError = false;
    // Another thread gets through, so the lock was released on the way out.
    IStreamManager* m = manager.get();
    // The call has to come from another thread: a lock that lets its own thread in again would
    // hide the fact that it was still held. The captured pointer and reference stay valid, because
    // the future is destroyed before beta and the manager, and its destructor waits for the task.
    auto other = std::async(std::launch::async, [m, &beta]() {
        P<IInStream> s;
        return static_cast<bool>(m->tryOpenInStream(s, &beta, 0));
    });
    // The time limit turns a blocked call into a reported failure at this point.
    ASSERT_EQ(std::future_status::ready, other.wait_for(std::chrono::seconds(5)));
    EXPECT_TRUE(other.get());
}

// Traced through the log: the outer call asks a, which calls the manager again; the nested call
// asks a, which now refuses, and then b, which answers. Back in the outer call a refuses beta and
// b is asked a second time. That gives a, a, b, b.
TEST_F(StreamManagerTest, AFactoryMayCallTheManagerAgain) {
    IStreamManager* m = manager.get();
    a->getManager = [m]() { return m; };
    a->reenter = true;
    manager->registerFactory(a.get());
    manager->registerFactory(b.get());
    CURI beta(String("beta:/x"));
    P<IInStream> in;
    EXPECT_TRUE(manager->tryOpenInStream(in, &beta, 0));
    EXPECT_EQ((std::vector<std::string>{"a:InStream", "a:InStream", "b:InStream", "b:InStream"}), log);
}

// Registration keeps duplicates: a, b, a gives three entries for one call. Removing a factory that
// was not registered changes nothing. Removing a drops its first entry only, leaving b, a, so a
// second removal is needed to get rid of it.
TEST_F(StreamManagerTest, RegistrationAndRemoval) {
    EXPECT_THROW(manager->registerFactory(nullptr), CInvalidArgError);
    manager->registerFactory(a.get());
    manager->registerFactory(b.get());
    manager->registerFactory(a.get());
    manager->unregisterFactory(adopt(new RecordingFactory("c", "c", &log)).get());
    // No factory serves this scheme, so every registered entry is asked and the log shows the full
    // list.
    CURI none(String("none:/x"));
    P<IInStream> in;
    manager->tryOpenInStream(in, &none, 0);
    EXPECT_EQ((std::vector<std::string>{"a:InStream", "b:InStream", "a:InStream"}), log);
    log.clear();
    manager->unregisterFactory(a.get());
    manager->tryOpenInStream(in, &none, 0);
    EXPECT_EQ((std::vector<std::string>{"b:InStream", "a:InStream"}), log);
    log.clear();
    manager->unregisterFactory(a.get());
    manager->unregisterFactory(b.get());
    // With no factories left the answer is null, not an error.
    EXPECT_FALSE(manager->tryOpenInStream(in, &none, 0));
    EXPECT_TRUE(log.empty());
}

TEST_F(StreamManagerTest, TheManagerHoldsItsFactories) {
    manager->registerFactory(a.get());
    RecordingFactory* raw = a.get();
    // Gives up the test's own reference, so the manager's is what keeps the factory alive for the
    // next call. The raw pointer must not be used after the factory is unregistered.
    a = nullptr;
    CURI alpha(String("alpha:/x"));
    P<IInStream> in;
    EXPECT_TRUE(manager->tryOpenInStream(in, &alpha, 0));
    manager->unregisterFactory(raw);
}

// Uses the shared manager instead of a private one, so a registration would carry over into later
// tests.
class ProcessStreamManager : public TempFolder {};

TEST_F(ProcessStreamManager, ServesFileURIsWithDiskStreams) {
    P<IStreamManager>& m = getStreamManager();
    // Compares addresses: each call must return the same P object, not an equal copy.
    EXPECT_EQ(&m, &getStreamManager());
    std::wstring p = path(L"data.bin");
    writeFile(p, "disk bytes");
    P<IInStream> in;
    ASSERT_TRUE(m->openInStream(in, uriOf(p).get(), 1));
    EXPECT_NE(nullptr, interfaceCast<win32::CDiskInStream>(in.get()));
    char buf[10];
    EXPECT_EQ(10, in->readFully(buf, 10));
    // The buffer has no terminating zero, so the length is passed explicitly.
    EXPECT_EQ("disk bytes", std::string(buf, 10));
    in->close();

    // A scheme that no registered factory serves: the try form gives null and the throwing form
    // raises the error.
    CURI registry(String("registry:HKEY_CURRENT_USER/Software"));
    P<IOutStream> out;
    EXPECT_FALSE(m->tryOpenOutStream(out, &registry, 0, 2, false));
    EXPECT_THROW(m->openOutStream(out, &registry, 0, 2, false), CFileNotFoundError);
    // The disk streams' own errors pass through.
    P<IInStream> none;
    // Even the try form throws here. The disk factory takes any file URI as its own, so a missing
    // file is an error from opening it, not a refusal that would give null.
    EXPECT_THROW(m->tryOpenInStream(none, uriOf(folder + L"\\missing.bin").get(), 0), CFileNotFoundError);
}

// The extra factory is registered after the disk factory, so a file URI is settled before its turn
// and its log stays empty. An alpha URI is refused by the disk factory and reaches it.
TEST_F(ProcessStreamManager, ALaterFactoryIsAskedOnlyForWhatTheDiskFactoryRefuses) {
    std::vector<std::string> log;
    P<RecordingFactory> extra = adopt(new RecordingFactory("extra", "alpha", &log));
    P<IStreamManager>& m = getStreamManager();
    m->registerFactory(extra.get());
    std::wstring p = path(L"x.bin");
    writeFile(p, "x");
    P<IInStream> in;
    EXPECT_TRUE(m->tryOpenInStream(in, uriOf(p).get(), 1));
    EXPECT_TRUE(log.empty());
    CURI alpha(String("alpha:/x"));
    EXPECT_TRUE(m->tryOpenInStream(in, &alpha, 0));
    EXPECT_EQ((std::vector<std::string>{"extra:InStream"}), log);
    // The shared manager outlives this test, while the factory points to the local log. Leaving it
    // registered would let a later call write through a dangling pointer.
    m->unregisterFactory(extra.get());
    in = nullptr;
}

} // namespace
