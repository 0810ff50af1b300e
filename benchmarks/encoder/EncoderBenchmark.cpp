// Prints, at 1920x1080, the time per picture of the encoder's picture copy (two-plane
// and three-plane input) against a plain memcpy of the same number of bytes measured in
// the same run, and the pictures per second through the whole encoder.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cudaEncoder_static/CEncoder.h"
#include "cudaEncoder_static/IEncoder.h"
#include "rilo/CObject.h"
#include "rilo/IOutStream.h"
#include "rilo/IURI.h"
#include "rilo/P.h"

namespace {

// Both sizes are even, so the halved chroma widths and plane sizes below come out exact: the luma
// takes 2,073,600 bytes and a whole picture 3,110,400.
const int WIDTH = 1920;
const int HEIGHT = 1080;
// The 64 spare bytes after each 1,920-byte row keep the rows apart on the surface, so a plane
// can't be moved there as one unbroken block.
const uint32_t PITCH = 1984;          // wider than a row, as drivers hand out
const uint32_t SURFACE_HEIGHT = 1088; // the height rounded up to 32

double now() {
    // Asked once, on the first call: Windows fixes the counter's frequency at boot, so later calls
    // pay only for reading the counter.
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    // Both values become doubles first; dividing the integers would drop the fractions of a second
    // that are measured here.
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

/// The best of several rounds of n runs, in seconds per run.
template <class F>
double bestTime(F run, int n, int rounds = 7) {
    double best = 1e30;
    for (int r = 0; r < rounds; ++r) {
        double start = now();
        for (int i = 0; i < n; ++i) run();
        // A round counts as the average of its n runs, and the least round wins: ten runs in 30 ms
        // offer 3 ms. The first round always beats the 1e30 start.
        best = std::min(best, (now() - start) / n);
    }
    return best;
}

std::vector<uint8_t> noise(size_t n, uint32_t seed) {
    std::vector<uint8_t> v(n);
    // The xorshift state must not be zero, because zero would stay zero for ever; the small seeds
    // passed here can't cancel the constant. Equal seeds give equal bytes, so every run of the
    // program works on the same pictures.
    uint32_t x = 2463534242u ^ seed;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v[i] = static_cast<uint8_t>(x);
    }
    return v;
}

/// Throws every byte away.
class CNullOutStream : public rilo::CObject, public virtual rilo::IOutStream {
public:
    // Bytes are only ever appended, so the position and the size are the same count.
    int64_t getPosition() override { return m_size; }
    int64_t getSize() override { return m_size; }
    bool isClosed() override { return false; }
    void close() override {}
    rilo::P<rilo::IURI>& getURI(rilo::P<rilo::IURI>& out) override {
        out = nullptr;
        return out;
    }
    void writeFully(const void*, int length) override { m_size += length; }
    // Answering the whole length lets a caller that repeats partial writes finish after one call.
    int write(const void*, int length) override {
        m_size += length;
        return length;
    }
    void flush() override {}

private:
    int64_t m_size = 0;
};

void copyBenchmark() {
    const size_t lumaBytes = static_cast<size_t>(WIDTH) * HEIGHT;
    const size_t pictureBytes = lumaBytes * 3 / 2;
    std::vector<uint8_t> y = noise(lumaBytes, 1), uv = noise(lumaBytes / 2, 2);
    std::vector<uint8_t> u = noise(lumaBytes / 4, 3), v = noise(lumaBytes / 4, 4);
    std::vector<uint8_t> surface(static_cast<size_t>(PITCH) * SURFACE_HEIGHT * 3 / 2);
    // Filling both buffers here touches their memory before the clock runs, so the plain copy
    // doesn't pay for first access to the pages.
    std::vector<uint8_t> source = noise(pictureBytes, 5), destination(pictureBytes);

    // The configs hold bare pointers into the vectors above, and the lambdas below capture by
    // reference, so the vectors must keep their size until the timing is over.
    cudaEncoder::EncodeFrameConfig nv12 = {};
    nv12.layout = 1;
    nv12.planes[0] = y.data();
    nv12.planes[1] = uv.data();
    nv12.strides[0] = WIDTH;
    nv12.strides[1] = WIDTH;
    nv12.width = WIDTH;
    nv12.height = HEIGHT;
    cudaEncoder::EncodeFrameConfig yuv = {};
    yuv.layout = 0;
    yuv.planes[0] = y.data();
    yuv.planes[1] = u.data();
    yuv.planes[2] = v.data();
    yuv.strides[0] = WIDTH;
    yuv.strides[1] = WIDTH / 2;
    yuv.strides[2] = WIDTH / 2;
    yuv.width = WIDTH;
    yuv.height = HEIGHT;

    const int n = 10;
    auto plain = [&] { std::memcpy(destination.data(), source.data(), pictureBytes); };
    auto twoPlanes = [&] {
        cudaEncoder::CEncoder::copyPicture(nv12, surface.data(), PITCH, HEIGHT, SURFACE_HEIGHT);
    };
    auto threePlanes = [&] {
        cudaEncoder::CEncoder::copyPicture(yuv, surface.data(), PITCH, HEIGHT, SURFACE_HEIGHT);
    };
    // Many short interleaved rounds, the best of each kept: both sides see the same
    // machine state, and a busy moment spoils one round only.
    double tPlain = 1e30, tTwo = 1e30, tThree = 1e30;
    for (int round = 0; round < 40; ++round) {
        tPlain = std::min(tPlain, bestTime(plain, n, 1));
        tTwo = std::min(tTwo, bestTime(twoPlanes, n, 1));
        tThree = std::min(tThree, bestTime(threePlanes, n, 1));
    }
    std::printf("picture copy at %dx%d (%u bytes a picture)\n", WIDTH, HEIGHT, static_cast<unsigned>(pictureBytes));
    std::printf("  memcpy of the same bytes: %8.1f us\n", tPlain * 1e6);
    std::printf("  two planes (NV12):        %8.1f us  ratio %.2f (goal <= 1.10)\n", tTwo * 1e6, tTwo / tPlain);
    std::printf("  three planes (Y, U, V):   %8.1f us  ratio %.2f (goal <= 1.25)\n", tThree * 1e6, tThree / tPlain);
}

int encoderBenchmark(int layout) {
    rilo::P<cudaEncoder::IEncoder> encoder;
    cudaEncoder::createEncoder(encoder, 5000);
    if (!encoder) {
        std::printf("whole encoder: no NVENC GPU (are the stand-ins beside the program?)\n");
        return 1;
    }
    encoder->SetSize(WIDTH, HEIGHT, 0, 0);
    rilo::P<CNullOutStream> stream = rilo::adopt(new CNullOutStream());
    // Locals are destroyed in reverse order, so this function's hold on the stream ends before its
    // hold on the encoder; both exits from here on call Dispose first.
    if (!encoder->OpenEncoder(stream.get(), nullptr)) {
        std::printf("whole encoder: the opening failed\n");
        encoder->Dispose();
        return 1;
    }
    const size_t lumaBytes = static_cast<size_t>(WIDTH) * HEIGHT;
    // c1 is sized for the interleaved chroma plane. With three planes only its first half is
    // needed: 960 * 540 = 518,400 of 1,036,800 bytes.
    std::vector<uint8_t> y = noise(lumaBytes, 1), c1 = noise(lumaBytes / 2, 2), c2 = noise(lumaBytes / 4, 3);
    cudaEncoder::EncodeFrameConfig config = {};
    config.layout = layout;
    config.planes[0] = y.data();
    config.planes[1] = c1.data();
    config.planes[2] = c2.data();
    config.strides[0] = WIDTH;
    config.strides[1] = layout == 1 ? WIDTH : WIDTH / 2;
    config.strides[2] = WIDTH / 2;
    config.width = WIDTH;
    config.height = HEIGHT;
    const int pictures = 60;
    double start = now();
    int accepted = 0;
    for (int i = 0; i < pictures; ++i) accepted += encoder->EncodeFrame(&config) ? 1 : 0;
    // The flush belongs inside the timed span, so that work put off until then is counted too.
    bool flushed = encoder->FlushEncoder();
    double seconds = now() - start;
    std::printf("whole encoder, %s input, stand-in drivers: %d pictures in %.2f s = %.1f pictures/s%s "
                "(%.1f MB written)\n",
                layout == 1 ? "two-plane" : "three-plane", accepted, seconds, accepted / seconds,
                flushed ? "" : " [flush failed]", stream->getSize() / 1e6);
    encoder->Dispose();
    return accepted == pictures && flushed ? 0 : 1;
}

} // namespace

int main() {
    copyBenchmark();
    // The results are or-ed, so the three-plane run takes place even after a failed two-plane run,
    // and either failure sets the exit code. The copy ratios don't affect it.
    int failed = encoderBenchmark(1);
    failed |= encoderBenchmark(0);
    return failed;
}
