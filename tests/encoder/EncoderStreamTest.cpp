// Pictures through the encoder and the stand-ins: parking and posting order, frame
// reports, timestamps, flushing, disposal, failures on the output worker, and the
// surfaces the driver reads.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "EncoderTestFixture.h"

namespace encodertest {

using cudaEncoder::CEncoder;
using cudaEncoder::EncodedFrameInfo;
using cudaEncoder::IEncoder;
using rilo::P;

namespace {

// Keeps stream and listener next to the encoder, so that a test can still read what they recorded
// after a flush or disposal. A null encoder means that making or opening it failed.
struct Session {
    P<IEncoder> encoder;
    P<CRecordingOutStream> stream;
    P<CRecordingListener> listener;
};

// Applies the settings before OpenEncoder and returns a running session. Failure is not reported
// here: callers must check the encoder member before they use it.
Session openSession(int width, int height, int bFrames, int gopLength = 30, bool synchronous = true,
                    CRecordingOutStream* stream = nullptr) {
    Session s;
    s.encoder = makeEncoder();
    if (!s.encoder) return s;
    s.encoder->SetSize(width, height, 0, 0);
    s.encoder->SetBFrames(bFrames);
    s.encoder->SetGopLength(gopLength);
    s.encoder->SetSynchronous(synchronous);
    // adopt is for an object just made with new. A stream handed in already belongs to the caller,
    // so it is wrapped without adopt.
    s.stream = stream ? P<CRecordingOutStream>(stream) : rilo::adopt(new CRecordingOutStream());
    s.listener = rilo::adopt(new CRecordingListener());
    if (!s.encoder->OpenEncoder(s.stream.get(), s.listener.get())) s.encoder = nullptr;
    return s;
}

// Picture numbers in the order the reports arrived. The number counts display order from 0, so a B
// picture shows up here after its later anchor.
std::vector<uint32_t> frameIndices(const std::vector<EncodedFrameInfo>& reports) {
    std::vector<uint32_t> v;
    for (const EncodedFrameInfo& r : reports) v.push_back(r.frameIndex);
    return v;
}

std::vector<uint64_t> timestamps(const std::vector<EncodedFrameInfo>& reports) {
    std::vector<uint64_t> v;
    for (const EncodedFrameInfo& r : reports) v.push_back(r.timestamp);
    return v;
}

// Running number of the report within one opening, from 1. It follows coding order, unlike
// frameIndex and timestamp.
std::vector<uint64_t> frameNumbers(const std::vector<EncodedFrameInfo>& reports) {
    std::vector<uint64_t> v;
    for (const EncodedFrameInfo& r : reports) v.push_back(r.frameNumber);
    return v;
}

// Polls every 2 ms. The condition is tested before the clock, so one that already holds returns
// without sleeping, and one that becomes true during the last sleep still counts.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// Every pair back in the pools (waiting a little for the worker's last returns).
void expectPoolsFull(IEncoder* encoder) {
    CEncoder* e = asCEncoder(encoder);
    uint32_t surfaces = 0, outputs = 0;
    // The result of the wait is dropped on purpose: on a timeout the comparisons below fail and
    // show the actual counts.
    waitFor([&] {
        e->freePoolCounts(surfaces, outputs);
        return surfaces == e->bufferCount() && outputs == e->bufferCount();
    });
    EXPECT_EQ(e->bufferCount(), surfaces);
    EXPECT_EQ(e->bufferCount(), outputs);
}

} // namespace

// With one B picture between anchors, picture 1 cannot be coded until picture 2 arrives. Its
// buffers stay parked, and then both are posted together, the anchor first.
TEST_F(EncoderTest, PicturesParkOnNeedMoreInputAndArePostedInOrder) {
    for (bool synchronous : {true, false}) {
        SCOPED_TRACE(synchronous ? "synchronous" : "asynchronous");
        Session s = openSession(64, 48, 1, 30, synchronous);
        ASSERT_TRUE(s.encoder);
        std::vector<Picture> pictures;
        for (int i = 0; i < 5; ++i) pictures.push_back(nv12Picture(64, 48, 10 + i));
        ASSERT_TRUE(s.encoder->EncodeFrame(&pictures[0].config)); // IDR
        // Waits for the IDR report, so that the counts taken after the next picture are not
        // disturbed by a late first one.
        ASSERT_TRUE(waitForReports(*s.listener, 1));
        ASSERT_TRUE(s.encoder->EncodeFrame(&pictures[1].config)); // B: parked behind 17
        // Time for the worker to do something wrong: a parked picture posted too early would be
        // locked and reported within this pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (synchronous) {
            EXPECT_EQ(1u, s.listener->count());
            EXPECT_EQ(1, Nvenc::calls("nvEncLockBitstream"));
        }
        ASSERT_TRUE(s.encoder->EncodeFrame(&pictures[2].config)); // P: both posted
        ASSERT_TRUE(waitForReports(*s.listener, 3));
        ASSERT_TRUE(s.encoder->EncodeFrame(&pictures[3].config)); // B
        ASSERT_TRUE(s.encoder->EncodeFrame(&pictures[4].config)); // P
        // The flush finishes the output worker's queue, so the reports can be read afterwards
        // without waiting.
        EXPECT_TRUE(s.encoder->FlushEncoder());
        std::vector<EncodedFrameInfo> reports = s.listener->reports();
        // Coding order: each anchor before the B picture it follows in display order.
        EXPECT_EQ((std::vector<uint32_t>{0, 2, 1, 4, 3}), frameIndices(reports));
        // The timestamp is the display index plus one, so it is reordered in the same way: index 2
        // carries 3 and comes second.
        EXPECT_EQ((std::vector<uint64_t>{1, 3, 2, 5, 4}), timestamps(reports));
        EXPECT_EQ((std::vector<uint64_t>{1, 2, 3, 4, 5}), frameNumbers(reports));
        ASSERT_EQ(5u, reports.size());
        EXPECT_TRUE(reports[0].isKeyFrame); // the IDR picture
        for (size_t i = 1; i < reports.size(); ++i) EXPECT_FALSE(reports[i].isKeyFrame);
        EXPECT_EQ(5u, s.stream->chunks().size());
        s.encoder->Dispose();
    }
}

TEST_F(EncoderTest, TheEndOfStreamDrainsParkedPictures) {
    Session s = openSession(64, 48, 2);
    ASSERT_TRUE(s.encoder);
    std::vector<Picture> pictures;
    for (int i = 0; i < 3; ++i) pictures.push_back(yuv420Picture(64, 48, i));
    for (Picture& p : pictures) ASSERT_TRUE(s.encoder->EncodeFrame(&p.config));
    // 0 is IDR; 1 and 2 wait for an anchor that only the end of stream gives.
    EXPECT_TRUE(s.encoder->FlushEncoder());
    // Picture 2 becomes the closing anchor although two B pictures were allowed, so it is coded
    // before picture 1.
    EXPECT_EQ((std::vector<uint32_t>{0, 2, 1}), frameIndices(s.listener->reports()));
    s.encoder->Dispose();
}

TEST_F(EncoderTest, IAndIdrPicturesAreKeyFrames) {
    Session s = openSession(64, 48, 0, 10);
    ASSERT_TRUE(s.encoder);
    Picture picture = nv12Picture(64, 48, 5);
    // 32 pictures are enough to pass index 30, where the second IDR falls. One picture can be sent
    // again and again, since the test looks at the reports and not at the content.
    for (int i = 0; i < 32; ++i) ASSERT_TRUE(s.encoder->EncodeFrame(&picture.config));
    EXPECT_TRUE(s.encoder->FlushEncoder());
    std::vector<EncodedFrameInfo> reports = s.listener->reports();
    ASSERT_EQ(32u, reports.size());
    for (uint32_t i = 0; i < 32; ++i) {
        // IDR at 0 and 30 (the IDR period), I at 10 and 20 (GOP starts).
        EXPECT_EQ(i % 10 == 0, reports[i].isKeyFrame) << i;
    }
    s.encoder->Dispose();
}

TEST_F(EncoderTest, TimestampsContinueAcrossAFlushAndPoolsAreRefilled) {
    Session s = openSession(64, 48, 0);
    ASSERT_TRUE(s.encoder);
    // The 40 pictures sent below exceed these 32 pairs; the test relies on that to force their
    // reuse.
    ASSERT_EQ(32u, asCEncoder(s.encoder.get())->bufferCount());
    Picture picture = nv12Picture(64, 48, 9);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.encoder->EncodeFrame(&picture.config));
    ASSERT_TRUE(s.encoder->FlushEncoder());
    EXPECT_FALSE(s.encoder->IsOpen());
    EXPECT_EQ((std::vector<uint64_t>{1, 2, 3}), timestamps(s.listener->reports()));
    EXPECT_FALSE(s.encoder->EncodeFrame(&picture.config)); // flushed: refused at once

    // A new stream and listener keep the second opening's output apart from the three reports of
    // the first.
    P<CRecordingOutStream> stream = rilo::adopt(new CRecordingOutStream());
    P<CRecordingListener> listener = rilo::adopt(new CRecordingListener());
    ASSERT_TRUE(s.encoder->OpenEncoder(stream.get(), listener.get()));
    expectPoolsFull(s.encoder.get()); // the destroyed buffers' entries are gone
    // More pictures than pairs: every pair is taken and given back at least once.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(s.encoder->EncodeFrame(&picture.config)) << i;
    ASSERT_TRUE(s.encoder->FlushEncoder());
    std::vector<EncodedFrameInfo> reports = listener->reports();
    ASSERT_EQ(40u, reports.size());
    for (uint32_t i = 0; i < 40; ++i) {
        // The timestamp runs on over the encoder's lifetime, here from 4 to 43, whereas index and
        // number start again with each opening.
        EXPECT_EQ(i + 4u, reports[i].timestamp); // 3 before the flush; a refused one counts not
        EXPECT_EQ(i, reports[i].frameIndex);
        EXPECT_EQ(i + 1u, reports[i].frameNumber);
    }
    EXPECT_EQ(3u, s.listener->count()); // the first listener was let go at the flush
    s.encoder->Dispose();
}

TEST_F(EncoderTest, FlushTwiceAndDisposeTwice) {
    cudatest::LogCapture capture;
    P<IEncoder> never = makeEncoder();
    ASSERT_TRUE(never);
    Picture picture = nv12Picture(64, 48, 1);
    EXPECT_FALSE(never->EncodeFrame(&picture.config)); // never opened: refused at once
    // Flushing an encoder that was never opened counts as success: there is nothing to write.
    EXPECT_TRUE(never->FlushEncoder());
    never->Dispose();

    Session s = openSession(64, 48, 1);
    ASSERT_TRUE(s.encoder);
    ASSERT_TRUE(s.encoder->EncodeFrame(&picture.config));
    // A null picture is refused and logged but does not break the stream; the flush below still
    // succeeds.
    EXPECT_FALSE(s.encoder->EncodeFrame(nullptr));
    EXPECT_TRUE(logged(capture, "CEncoder::EncodeFrame() - no EncodeFrameConfig"));
    EXPECT_TRUE(s.encoder->FlushEncoder());
    EXPECT_EQ(1, Nvenc::calls("nvEncDestroyEncoder"));
    EXPECT_TRUE(s.encoder->FlushEncoder());
    // Still one call: the second flush finds no session and must not destroy the old one again.
    EXPECT_EQ(1, Nvenc::calls("nvEncDestroyEncoder"));
    EXPECT_EQ(0, Nvenc::live("all"));

    cudaCommon::ICudaDeviceManager* m = cudaCommon::getCudaDeviceManager();
    // Taken while the session holds its GPU. Disposal must raise the count by one, and the next
    // encoder brings it back to this value.
    int free = m->getFreeDeviceCount(1);
    s.encoder->Dispose();
    EXPECT_EQ(free + 1, m->getFreeDeviceCount(1));
    P<IEncoder> next = makeEncoder(); // takes the GPU the disposal gave back
    ASSERT_TRUE(next);
    s.encoder->Dispose(); // must not give it back a second time
    // Were the GPU handed back twice, the count would be free + 1 here while the next encoder
    // still uses that GPU.
    EXPECT_EQ(free, m->getFreeDeviceCount(1));
    // A disposed encoder answers false, unlike one that was merely flushed, where a further flush
    // is a success.
    EXPECT_FALSE(s.encoder->FlushEncoder());
    EXPECT_FALSE(s.encoder->EncodeFrame(&picture.config));
    EXPECT_TRUE(logged(capture, "CEncoder::EncodeFrame() - disposed"));
    EXPECT_FALSE(s.encoder->OpenEncoder(s.stream.get(), nullptr));
    next->Dispose();
}

TEST_F(EncoderTest, ASecondOpeningIsRefused) {
    Session s = openSession(64, 48, 0);
    ASSERT_TRUE(s.encoder);
    P<CRecordingOutStream> other = rilo::adopt(new CRecordingOutStream());
    // The refused call must not touch the running session: the picture encoded below reaches the
    // first stream and listener, and the other stream stays empty.
    EXPECT_FALSE(s.encoder->OpenEncoder(other.get(), nullptr));
    EXPECT_TRUE(s.encoder->IsOpen());
    Picture picture = nv12Picture(64, 48, 2);
    ASSERT_TRUE(s.encoder->EncodeFrame(&picture.config));
    EXPECT_TRUE(s.encoder->FlushEncoder());
    EXPECT_EQ(1u, s.stream->chunks().size());
    EXPECT_TRUE(other->bytes().empty());
    EXPECT_EQ(1u, s.listener->count());
    s.encoder->Dispose();
}

// With three B pictures allowed, pictures 1 to 3 park until anchor 4 arrives. Four items are then
// posted in the order 4, 1, 2, 3, and write number 2, that of the anchor, throws. Each kind of
// exception must be caught on the worker.
TEST_F(EncoderTest, AThrowingStreamLeavesTheWorkerAliveAndThePairsReturned) {
    const CRecordingOutStream::ThrowKind kinds[] = {CRecordingOutStream::THROW_LIBRARY_ERROR,
                                                    CRecordingOutStream::THROW_STD_EXCEPTION,
                                                    CRecordingOutStream::THROW_OTHER};
    for (CRecordingOutStream::ThrowKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        cudatest::LogCapture capture;
        // The second write fails: the first of four items posted together.
        P<CRecordingOutStream> failing = rilo::adopt(new CRecordingOutStream(2, false, kind));
        Session s = openSession(64, 48, 3, 30, true, failing.get());
        ASSERT_TRUE(s.encoder);
        std::vector<Picture> pictures;
        for (int i = 0; i < 5; ++i) pictures.push_back(nv12Picture(64, 48, 20 + i));
        ASSERT_TRUE(s.encoder->EncodeFrame(&pictures[0].config));
        // Makes sure that picture 0 used up the first write before the batch follows.
        ASSERT_TRUE(waitFor([&] { return failing->attempts() == 1; }));
        for (int i = 1; i < 5; ++i) ASSERT_TRUE(s.encoder->EncodeFrame(&pictures[i].config));
        // The worker goes on after the failure and handles the rest of the batch.
        ASSERT_TRUE(waitFor([&] { return failing->attempts() == 5 && s.listener->count() == 4; }));
        // The pair of the failed item must come back as well. A pair lost at each failure would in
        // time leave the encoder without buffers.
        expectPoolsFull(s.encoder.get());
        EXPECT_TRUE(logged(capture, "CEncoder::CopyBitStreamData() -> output failed", 3));
        EXPECT_EQ(4u, failing->chunks().size());
        // The anchor coded into the failed item is missing and never reported.
        EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3}), frameIndices(s.listener->reports()));
        // The stream is broken: no more pictures, and the flush says so after its teardown.
        EXPECT_FALSE(s.encoder->EncodeFrame(&pictures[0].config));
        // False tells the caller that output is missing, yet the teardown is complete: session,
        // buffers and CUDA context are gone.
        EXPECT_FALSE(s.encoder->FlushEncoder());
        EXPECT_FALSE(s.encoder->IsOpen());
        EXPECT_EQ(0, Nvenc::live("all"));
        EXPECT_EQ(0, liveCudaContexts());
        EXPECT_TRUE(s.encoder->FlushEncoder()); // nothing left to flush
        // A new opening starts clean.
        P<CRecordingOutStream> good = rilo::adopt(new CRecordingOutStream());
        P<CRecordingListener> listener = rilo::adopt(new CRecordingListener());
        // The broken state belongs to one opening; a new one accepts pictures and flushes with
        // success.
        ASSERT_TRUE(s.encoder->OpenEncoder(good.get(), listener.get()));
        ASSERT_TRUE(s.encoder->EncodeFrame(&pictures[0].config));
        EXPECT_TRUE(s.encoder->FlushEncoder());
        EXPECT_EQ(1u, listener->count());
        s.encoder->Dispose();
    }
}

// The listener runs on the output worker, so its exception has to be caught there. The flush is
// the place where the caller learns of it.
TEST_F(EncoderTest, AThrowingListenerIsCaughtLikeAThrowingStream) {
    class CThrowingListener : public rilo::CObject, public virtual cudaEncoder::IEncoderListener {
    public:
        void OnEncodedFrame(EncodedFrameInfo) override { throw std::runtime_error("listener"); }
    };
    P<IEncoder> encoder = makeEncoder();
    ASSERT_TRUE(encoder);
    encoder->SetSize(64, 48, 0, 0);
    P<CRecordingOutStream> stream = rilo::adopt(new CRecordingOutStream());
    P<CThrowingListener> listener = rilo::adopt(new CThrowingListener());
    ASSERT_TRUE(encoder->OpenEncoder(stream.get(), listener.get()));
    Picture picture = nv12Picture(64, 48, 1);
    ASSERT_TRUE(encoder->EncodeFrame(&picture.config));
    // No wait is needed before this: the flush itself lets the worker finish the picture, so the
    // failure is known when it returns.
    EXPECT_FALSE(encoder->FlushEncoder());
    EXPECT_FALSE(encoder->IsOpen());
    encoder->Dispose();
}

TEST_F(EncoderTest, AFailedBitstreamLockBreaksTheStream) {
    NvencConfig nc;
    // Names the function, which of its calls fails and the status it returns: here the second
    // bitstream lock answers 13.
    nc.fail = "nvEncLockBitstream#2=13";
    ScopedNvencConfig config(nc);
    Session s = openSession(64, 48, 0);
    ASSERT_TRUE(s.encoder);
    Picture picture = nv12Picture(64, 48, 3);
    ASSERT_TRUE(s.encoder->EncodeFrame(&picture.config));
    ASSERT_TRUE(waitForReports(*s.listener, 1));
    ASSERT_TRUE(s.encoder->EncodeFrame(&picture.config));
    // The lock happens on the worker after EncodeFrame has returned, so the test waits for the
    // second call before it looks at the results.
    ASSERT_TRUE(waitFor([&] { return Nvenc::calls("nvEncLockBitstream") == 2; }));
    expectPoolsFull(s.encoder.get());
    EXPECT_EQ((std::vector<uint32_t>{0}), frameIndices(s.listener->reports()));
    EXPECT_EQ(1u, s.stream->chunks().size());
    // The stream misses a picture: no more pictures, and the flush says so.
    EXPECT_FALSE(s.encoder->EncodeFrame(&picture.config));
    EXPECT_FALSE(s.encoder->FlushEncoder());
    EXPECT_FALSE(s.encoder->IsOpen());
    s.encoder->Dispose();
}

// A picture refused inside EncodeFrame never reaches the output queue. Its surface and output
// buffer must go back to the pools, and the stream stays usable, unlike after a failure on the
// worker. The asynchronous row repeats the encode failure for the other mode.
TEST_F(EncoderTest, RefusedPicturesGiveTheirPairsBack) {
    struct Row {
        const char* fail;
        bool synchronous;
    };
    const Row rows[] = {{"nvEncLockInputBuffer#1=13", true},
                        {"nvEncEncodePicture#1=8", true},
                        {"nvEncEncodePicture#1=8", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fail);
        NvencConfig nc;
        nc.fail = r.fail;
        ScopedNvencConfig config(nc);
        Session s = openSession(64, 48, 0, 30, r.synchronous);
        ASSERT_TRUE(s.encoder);
        Picture picture = nv12Picture(64, 48, 4);
        EXPECT_FALSE(s.encoder->EncodeFrame(&picture.config));
        expectPoolsFull(s.encoder.get());
        // The same picture is accepted now, because only the first call was set to fail. The
        // single report at the end is from this attempt.
        EXPECT_TRUE(s.encoder->EncodeFrame(&picture.config));
        EXPECT_TRUE(s.encoder->FlushEncoder());
        EXPECT_EQ(1u, s.listener->count());
        s.encoder->Dispose();
    }
}

// Calls 1 and 2 carry the pictures, so the third is the end-of-stream request sent by the flush.
// With a B picture allowed, the second picture is still parked and is lost: one report and a
// failed flush. Without one, both are already out and the flush succeeds.
TEST_F(EncoderTest, ARefusedEndOfStreamFailsTheFlushOnlyWhenPicturesWereDropped) {
    struct Row {
        int bFrames;
        bool flushResult;
        size_t reports;
    };
    // Two pictures: with a B-frame the second waits parked for an anchor.
    const Row rows[] = {{1, false, 1}, {0, true, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bFrames);
        NvencConfig nc;
        nc.fail = "nvEncEncodePicture#3=20";
        ScopedNvencConfig config(nc);
        cudatest::LogCapture capture;
        Session s = openSession(64, 48, r.bFrames);
        ASSERT_TRUE(s.encoder);
        Picture picture = nv12Picture(64, 48, 4);
        ASSERT_TRUE(s.encoder->EncodeFrame(&picture.config));
        ASSERT_TRUE(s.encoder->EncodeFrame(&picture.config));
        EXPECT_EQ(r.flushResult, s.encoder->FlushEncoder());
        // The driver error is logged in both rows, even where the flush itself returns true.
        EXPECT_TRUE(logged(capture, "NvEnc Driver API error = 0020", 3));
        // The refusal must not stop the teardown: the encoder closes and its driver objects are
        // released in both rows.
        EXPECT_FALSE(s.encoder->IsOpen());
        EXPECT_EQ(0, Nvenc::live("all"));
        EXPECT_EQ(r.reports, s.listener->count());
        s.encoder->Dispose();
    }
}

TEST_F(EncoderTest, AFailedSessionDestroyKeepsTheEncoderOpenUntilDisposal) {
    NvencConfig nc;
    nc.fail = "nvEncDestroyEncoder#1=20";
    ScopedNvencConfig config(nc);
    Session s = openSession(64, 48, 0);
    ASSERT_TRUE(s.encoder);
    Picture picture = nv12Picture(64, 48, 4);
    ASSERT_TRUE(s.encoder->EncodeFrame(&picture.config));
    EXPECT_FALSE(s.encoder->FlushEncoder());
    // The session still exists in the driver, so the encoder goes on calling itself open and does
    // not forget what it has to release.
    EXPECT_TRUE(s.encoder->IsOpen());
    EXPECT_EQ(1, Nvenc::live("session"));
    EXPECT_FALSE(s.encoder->FlushEncoder()); // no worker to join; the context ends
    EXPECT_EQ(0, liveCudaContexts());
    EXPECT_EQ(1u, s.listener->count());
    s.encoder->Dispose(); // tries the session once more
    // One call came from the first flush and one from the disposal. The total of 2 also shows that
    // the second flush did not try the session again.
    EXPECT_EQ(2, Nvenc::calls("nvEncDestroyEncoder"));
}

// ---- the surfaces the driver reads ---------------------------------------------------

namespace {

// Layout 1 stands for NV12 with its own strides, layout 0 for three separate planes. The stride is
// used for layout 1 only.
struct SurfaceCase {
    int width, height, layout, stride;
    bool interOp;
};

/// Compares the picture area of a surface with the copy rule: luma rows, then from
/// the surface's height on the chroma rows (U and V interleaved for three planes, an
/// odd width's last pair taking its row's last sample).
void expectSurface(const Picture& p, const std::vector<uint8_t>& s, uint32_t pitch, uint32_t height) {
    const cudaEncoder::EncodeFrameConfig& c = p.config;
    int w = c.width, h = c.height;
    // Checked first because the loops below index the surface without bounds checks. An ASSERT
    // here leaves this helper, not the calling test.
    ASSERT_GE(s.size(), static_cast<size_t>(pitch) * (height + h / 2));
    for (int r = 0; r < h; ++r) {
        // Rows of layout 1 lie a stride apart and may carry padding; rows of the three-plane
        // layout follow each other without a gap.
        const uint8_t* src = p.planes[0].data() + static_cast<size_t>(r) * (c.layout == 1 ? c.strides[0] : w);
        for (int x = 0; x < w; ++x) ASSERT_EQ(src[x], s[static_cast<size_t>(r) * pitch + x]) << "luma " << r << "," << x;
    }
    // The chroma rows start after the surface's height, not the picture's. A 34-row picture in a
    // 64-row surface has its chroma at row 64, and the rows between are not compared.
    size_t chroma = static_cast<size_t>(pitch) * height;
    for (int r = 0; r < h / 2; ++r) {
        const uint8_t* row = s.data() + chroma + static_cast<size_t>(r) * pitch;
        if (c.layout == 1) {
            const uint8_t* src = p.planes[1].data() + static_cast<size_t>(r) * c.strides[1];
            for (int x = 0; x < w; ++x) ASSERT_EQ(src[x], row[x]) << "chroma " << r << "," << x;
        } else {
            int half = w / 2;
            for (int x = 0; x < w; x += 2) {
                // For width 65, half is 32. The last pair, at x = 64, would ask for sample 32, one
                // past the row, and takes sample 31 again. It fills bytes 64 and 65, so the pitch
                // must exceed the width.
                int i = x / 2 < half ? x / 2 : half - 1;
                ASSERT_EQ(p.planes[1][static_cast<size_t>(r) * half + i], row[x]) << "U " << r << "," << x;
                ASSERT_EQ(p.planes[2][static_cast<size_t>(r) * half + i], row[x + 1]) << "V " << r << "," << x;
            }
        }
    }
}

} // namespace

TEST_F(EncoderTest, TheDriverReadsThePicturesExactly) {
    const SurfaceCase cases[] = {
        {64, 48, 1, 0, false},  {64, 48, 0, 0, false},  {66, 34, 1, 0, false},  {66, 34, 0, 0, false},
        {65, 34, 0, 0, false},  {66, 34, 1, 80, false}, {64, 48, 1, 0, true},   {66, 34, 1, 0, true},
        {66, 34, 0, 0, true},   {65, 34, 0, 0, true},   {66, 34, 1, 96, true},
    };
    for (const SurfaceCase& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.width << "x" << k.height << " layout " << k.layout << " stride "
                                          << k.stride << (k.interOp ? " inter-op" : " system memory"));
        P<IEncoder> encoder = makeEncoder();
        ASSERT_TRUE(encoder);
        encoder->SetSize(k.width, k.height, 0, 0);
        encoder->SetBFrames(0);
        encoder->SetInterOp(nullptr, k.interOp);
        P<CRecordingOutStream> stream = rilo::adopt(new CRecordingOutStream());
        // A null listener is allowed: the pictures are encoded and written without reports.
        ASSERT_TRUE(encoder->OpenEncoder(stream.get(), nullptr));
        // A second picture with other content shows that the surface is filled anew and that the
        // timestamp moves from 1 to 2.
        for (uint32_t n = 0; n < 2; ++n) {
            Picture p = k.layout == 1 ? nv12Picture(k.width, k.height, 100 + n, k.stride)
                                      : yuv420Picture(k.width, k.height, 100 + n);
            ASSERT_TRUE(encoder->EncodeFrame(&p.config));
            uint32_t pitch = 0, height = 0;
            std::vector<uint8_t> surface = Nvenc::lastInput(pitch, height);
            // System memory: buffers of the height rounded up to 32; inter-op: the
            // registered height.
            EXPECT_EQ(k.interOp ? static_cast<uint32_t>(k.height) : (k.height + 31u) & ~31u, height);
            // Strictly greater, which leaves room for the extra byte that an odd width needs in
            // its last chroma pair.
            EXPECT_GT(pitch, static_cast<uint32_t>(k.width));
            expectSurface(p, surface, pitch, height);
            NV_ENC_PIC_PARAMS pic;
            ASSERT_TRUE(Nvenc::lastPicture(pic));
            EXPECT_EQ(NV_ENC_PIC_PARAMS_VER, pic.version);
            EXPECT_EQ(n + 1, pic.inputTimeStamp);
            EXPECT_EQ(0u, pic.inputDuration);
            EXPECT_EQ(1u, pic.pictureStruct);
            EXPECT_EQ(0u, pic.pictureType);
            EXPECT_EQ(0u, pic.encodePicFlags);
            EXPECT_EQ(nullptr, pic.completionEvent);
            EXPECT_EQ(NV_ENC_BUFFER_FORMAT_NV12_PL, pic.bufferFmt);
            EXPECT_EQ(3u, pic.codecPicParams.h264PicParams.sliceMode);
            EXPECT_EQ(1u, pic.codecPicParams.h264PicParams.sliceModeData);
            // System-memory buffers round the width up to a multiple of 32 as well: 66 gives 97 &
            // ~31 = 96, and 64 stays 64. Inter-op passes the picture's own width.
            EXPECT_EQ(k.interOp ? static_cast<uint32_t>(k.width) : (k.width + 31u) & ~31u, pic.inputWidth);
        }
        EXPECT_TRUE(encoder->FlushEncoder());
        encoder->Dispose();
    }
}

TEST_F(EncoderTest, EveryFlushWritesWhatWasQueuedBeforeIt) {
    // The worker must write all that the flush queued before asking it to stop, however
    // late the request reaches it. Losing the last picture needs the worker to be
    // interrupted at the wrong moment, so the stream is cut and ended many times over.
    struct Row {
        const char* name;
        bool synchronous;
        int bFrames; // 1: the second picture is parked until the end of stream
    };
    const Row rows[] = {
        {"synchronous, parked B picture", true, 1},
        {"synchronous, no B picture", true, 0},
        {"asynchronous, B picture", false, 1},
    };
    // The same encoder is reopened for each cycle, so the start and stop of its worker are
    // repeated along with the flush.
    const int cycles = 100;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Session s = openSession(64, 48, r.bFrames, 30, r.synchronous);
        ASSERT_TRUE(s.encoder);
        Picture picture = nv12Picture(64, 48, 3);
        for (int cycle = 0; cycle < cycles; ++cycle) {
            P<CRecordingOutStream> stream = s.stream;
            P<CRecordingListener> listener = s.listener;
            // The first cycle uses the opening made by openSession. Later ones need a new opening
            // with a fresh stream and listener, so that the counts start at zero.
            if (cycle > 0) {
                stream = rilo::adopt(new CRecordingOutStream());
                listener = rilo::adopt(new CRecordingListener());
                ASSERT_TRUE(s.encoder->OpenEncoder(stream.get(), listener.get())) << cycle;
            }
            ASSERT_TRUE(s.encoder->EncodeFrame(&picture.config)) << cycle;
            ASSERT_TRUE(s.encoder->EncodeFrame(&picture.config)) << cycle;
            ASSERT_TRUE(s.encoder->FlushEncoder()) << cycle;
            // Both pictures must be reported by the time the flush returns. There is no waiting
            // here, since a wait would hide a flush that comes back too early.
            ASSERT_EQ(2u, listener->count()) << "cycle " << cycle;
            ASSERT_EQ(2u, stream->chunks().size()) << "cycle " << cycle;
        }
        s.encoder->Dispose();
    }
}

} // namespace encodertest
