// Encodes known NV12 pictures through the NVENC stand-in into an H.264 file and writes
// the same pictures, in display order, into a raw NV12 file for comparison.
// Usage: nvenc_standin_encode OUT.264 OUT.nv12 WIDTH HEIGHT FRAMES GOP BFRAMES IDR PROFILE [async]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "StandinHarness.h"

using namespace nvencstandin;

namespace {

// Returns the exit code 1, so main can report and leave in one statement. Wrong usage exits with 2
// instead.
int fail(const char* what, int status) {
    std::fprintf(stderr, "nvenc_standin_encode: %s failed (%d)\n", what, status);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // The program name and nine required arguments make 10; the async word is optional and comes
    // as argv[10].
    if (argc < 10) {
        std::fprintf(stderr, "usage: %s OUT.264 OUT.nv12 W H FRAMES GOP BFRAMES IDR PROFILE [async]\n", argv[0]);
        return 2;
    }
    const uint32_t width = static_cast<uint32_t>(std::atoi(argv[3]));
    const uint32_t height = static_cast<uint32_t>(std::atoi(argv[4]));
    const uint32_t frames = static_cast<uint32_t>(std::atoi(argv[5]));
    const uint32_t gop = static_cast<uint32_t>(std::atoi(argv[6]));
    const uint32_t bFrames = static_cast<uint32_t>(std::atoi(argv[7]));
    const uint32_t idr = static_cast<uint32_t>(std::atoi(argv[8]));
    // A stream needs a named profile: autoselect (0) is refused here.
    const int profileNumber = std::atoi(argv[9]);
    const GUID* profile = profileNumber != 0 ? standinNvencProfileGuid(profileNumber) : nullptr;
    const bool async = argc > 10 && std::strcmp(argv[10], "async") == 0;
    if (!profile)
        return fail("profile", 0);

    Harness h;
    std::string error;
    if (!h.load(error)) {
        std::fprintf(stderr, "nvenc_standin_encode: %s\n", error.c_str());
        return 1;
    }
    NVENCSTATUS st = h.open();
    if (st != NV_ENC_SUCCESS)
        return fail("nvEncOpenEncodeSessionEx", st);
    NV_ENC_INITIALIZE_PARAMS init;
    NV_ENC_CONFIG config;
    h.defaults(init, config, width, height, gop, bFrames, idr, *profile, async);
    st = h.fn.nvEncInitializeEncoder(h.encoder, &init);
    if (st != NV_ENC_SUCCESS)
        return fail("nvEncInitializeEncoder", st);
    // Declared after h and therefore destroyed before it, so an early return still gives the
    // encoder's buffers back while the session exists.
    SequenceEncoder enc(h);
    // An anchor and the B pictures held before it occupy bFrames + 2 - 1 buffers at once, and one
    // is spare: 2 B pictures give 4.
    st = enc.allocate(bFrames + 2, width, height, async);
    if (st != NV_ENC_SUCCESS)
        return fail("allocation", st);
    FILE* raw = std::fopen(argv[2], "wb");
    if (!raw)
        return fail("opening the raw file", 0);
    for (uint32_t f = 0; f < frames; ++f) {
        const std::vector<uint8_t> picture = makePicture(f, width, height);
        std::fwrite(picture.data(), 1, picture.size(), raw);
        // Time stamps start at 1. NEED_MORE_INPUT is no failure: the picture is held as a B
        // picture until a later anchor arrives.
        st = enc.encode(picture, f + 1);
        if (st != NV_ENC_SUCCESS && st != NV_ENC_ERR_NEED_MORE_INPUT)
            return fail("nvEncEncodePicture", st);
    }
    std::fclose(raw);
    // Held pictures are coded only here, so the outputs can be counted against the submitted
    // frames only after this call.
    st = enc.finish();
    if (st != NV_ENC_SUCCESS)
        return fail("end of stream", st);
    // A wrong count is printed in the place of the status number.
    if (enc.reports.size() != frames)
        return fail("counting the outputs", static_cast<int>(enc.reports.size()));
    FILE* out = std::fopen(argv[1], "wb");
    if (!out)
        return fail("opening the output", 0);
    std::fwrite(enc.stream.data(), 1, enc.stream.size(), out);
    std::fclose(out);
    // The buffers belong to the session, so they are released before it closes. The stream's size
    // is still read afterwards for the summary.
    enc.release();
    h.close();
    std::printf("%u pictures, %u bytes\n", frames, static_cast<unsigned>(enc.stream.size()));
    return 0;
}
