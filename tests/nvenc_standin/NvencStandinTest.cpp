/*
 * Tests the NVENC driver library through its real function table, from loading it to reading the
 * coded stream. Most tests use a fixture that opens a session on a clean environment; they then
 * initialise it, create buffers or let a SequenceEncoder do so, submit pictures and compare
 * statuses, picture order and bytes. Environment variables steer what the driver lists and which
 * calls fail, and they take effect while a session is open, so a test clears or replaces them
 * between cases. The driver also counts its live objects, and the fixture demands that none remain
 * at the end. A session can be initialised only once, which is why tests that need several
 * configurations open a harness for each.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "StandinHarness.h"

using namespace nvencstandin;

namespace {

// A bytewise comparison is exact here because a GUID has no padding: 4 + 2 + 2 + 8 bytes make 16.
bool sameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// Clears reserved fields and padding too. It suits only plain C structures, as it would overwrite
// the insides of a type with constructors. The version word must be set after it.
template <typename T> void zero(T& v) { std::memset(&v, 0, sizeof(v)); }

/// A loaded harness with an open session; the environment starts clean.
class StandinTest : public ::testing::Test {
protected:
    // The environment is cleared before loading because a variable can make even the library's
    // entry point fail. reset then puts the call counters back to zero before the session opens. A
    // fatal failure here makes GoogleTest skip the test body.
    void SetUp() override {
        clearStandinEnv();
        std::string error;
        ASSERT_TRUE(h.load(error)) << error;
        h.reset();
        ASSERT_EQ(h.open(), NV_ENC_SUCCESS);
    }
    // Runs after the test body's locals are gone, so a SequenceEncoder has already given its
    // objects back. The session is closed before counting, because it counts as a live object
    // itself.
    void TearDown() override {
        h.close();
        clearStandinEnv();
        EXPECT_EQ(h.liveCount("all"), 0);
    }

    // Fills the members init and config and initialises the open session with them. The defaults
    // describe a 64x48 High profile stream with two B pictures between anchors, in synchronous
    // mode. It succeeds once per session; a later attempt gets NV_ENC_ERR_INVALID_CALL.
    NVENCSTATUS initialise(uint32_t width = 64, uint32_t height = 48, uint32_t gop = 30, uint32_t bFrames = 2,
                           uint32_t idr = 30, const GUID& profile = NV_ENC_H264_PROFILE_HIGH_GUID,
                           bool async = false) {
        h.defaults(init, config, width, height, gop, bFrames, idr, profile, async);
        return h.fn.nvEncInitializeEncoder(h.encoder, &init);
    }

    // Returns null when the driver refuses, and passes the reason on only if the caller gave a
    // status pointer. The caller destroys the buffer. Its size is independent of the encode size,
    // so tests can ask for larger surfaces.
    NV_ENC_INPUT_PTR createInput(uint32_t width, uint32_t height, NVENCSTATUS* status = nullptr) {
        NV_ENC_CREATE_INPUT_BUFFER in;
        zero(in);
        in.version = NV_ENC_CREATE_INPUT_BUFFER_VER;
        in.width = width;
        in.height = height;
        in.memoryHeap = NV_ENC_MEMORY_HEAP_SYSMEM_CACHED;
        in.bufferFmt = NV_ENC_BUFFER_FORMAT_NV12_PL;
        const NVENCSTATUS st = h.fn.nvEncCreateInputBuffer(h.encoder, &in);
        if (status)
            *status = st;
        return st == NV_ENC_SUCCESS ? in.inputBuffer : nullptr;
    }

    // A failure is recorded without stopping the test, since a function that returns a value
    // cannot use the fatal assertions. The caller destroys the buffer.
    NV_ENC_OUTPUT_PTR createOutput() {
        NV_ENC_CREATE_BITSTREAM_BUFFER out;
        zero(out);
        out.version = NV_ENC_CREATE_BITSTREAM_BUFFER_VER;
        out.size = 1048576;
        out.memoryHeap = NV_ENC_MEMORY_HEAP_SYSMEM_CACHED;
        EXPECT_EQ(h.fn.nvEncCreateBitstreamBuffer(h.encoder, &out), NV_ENC_SUCCESS);
        return out.bitstreamBuffer;
    }

    Harness h;
    NV_ENC_INITIALIZE_PARAMS init{};
    // Kept as a member beside init because init refers to it by pointer; tests that reuse init
    // after initialise rely on it still being there.
    NV_ENC_CONFIG config{};
};

std::string describe(const std::vector<Output>& reports) {
    std::ostringstream s;
    for (const Output& o : reports) {
        if (s.tellp() > 0)
            s << ' ';
        s << o.frameIdx << "PBID"[o.pictureType & 3];
    }
    return s.str();
}

// Joins the statuses as decimal numbers in call order. In the expected strings 0 is success and 17
// is NV_ENC_ERR_NEED_MORE_INPUT.
std::string describe(const std::vector<NVENCSTATUS>& statuses) {
    std::ostringstream s;
    for (NVENCSTATUS st : statuses) {
        if (s.tellp() > 0)
            s << ' ';
        s << st;
    }
    return s.str();
}

} // namespace

// Calls the exported entry point directly instead of through the harness, so refusals of a null
// list and of a wrong version can be seen before a list is filled.
TEST(NvencStandinEntry, FillsTheFunctionListUnderTheBareName) {
    HMODULE nvenc = LoadLibraryW(L"nvEncodeAPI.dll");
    ASSERT_NE(nvenc, nullptr);
    EXPECT_EQ(GetProcAddress(nvenc, "NvEncodeAPICreateInstance@4"), nullptr);
    // The cast goes through void* because FARPROC and the entry point are unrelated function
    // types, and compilers may warn about a direct conversion.
    PNVENCODEAPICREATEINSTANCE create = reinterpret_cast<PNVENCODEAPICREATEINSTANCE>(
        reinterpret_cast<void*>(GetProcAddress(nvenc, "NvEncodeAPICreateInstance")));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create(nullptr), NV_ENC_ERR_INVALID_PTR);
    NV_ENCODE_API_FUNCTION_LIST list;
    zero(list);
    list.version = NV_ENCODE_API_FUNCTION_LIST_VER - 1;
    EXPECT_EQ(create(&list), NV_ENC_ERR_INVALID_VERSION);
    // A refused version must leave the list as it was, still zeroed.
    EXPECT_EQ(list.nvEncOpenEncodeSessionEx, nullptr);
    list.version = NV_ENCODE_API_FUNCTION_LIST_VER;
    ASSERT_EQ(create(&list), NV_ENC_SUCCESS);
    // Every slot between the header and the reserved space is a function.
    void* const* slots = reinterpret_cast<void* const*>(&list.nvEncOpenEncodeSessionEx);
    // The functions are consecutive pointers, so the byte distance to reserved2 divided by the
    // pointer size gives their number. The walk below reads the structure as an array on the same
    // ground. A header with more functions changes the expected 27.
    const size_t count = (reinterpret_cast<const char*>(&list.reserved2) -
                          reinterpret_cast<const char*>(&list.nvEncOpenEncodeSessionEx)) / sizeof(void*);
    EXPECT_EQ(count, 27u);
    for (size_t i = 0; i < count; ++i)
        EXPECT_NE(slots[i], nullptr) << "slot " << i;
    for (void* r : list.reserved2)
        EXPECT_EQ(r, nullptr);
    FreeLibrary(nvenc);
}

// Works without the fixture because it needs a harness whose session is not open yet. It goes
// through refused opens, a double open, a double destroy and finally an open on a context that no
// longer exists.
TEST(NvencStandinSession, NeedsALiveCudaContextAndDeviceType1) {
    clearStandinEnv();
    Harness h;
    std::string error;
    ASSERT_TRUE(h.load(error)) << error;
    // Its address is valid memory but no CUDA context, so the driver has to recognise contexts
    // rather than just test for null.
    int local = 0;
    struct Case {
        const char* name;
        uint32_t version, apiVersion, deviceType;
        void* device;
        NVENCSTATUS expected;
    };
    // Each row spoils one field and keeps the others valid, so the status can be tied to that
    // field.
    const Case cases[] = {
        {"wrong version", NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS_VER + 1, NVENCAPI_VERSION, 1, h.context,
         NV_ENC_ERR_INVALID_VERSION},
        {"wrong API version", NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS_VER, 0x40, 1, h.context, NV_ENC_ERR_INVALID_VERSION},
        {"device type 2", NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS_VER, NVENCAPI_VERSION, 2, h.context,
         NV_ENC_ERR_UNSUPPORTED_DEVICE},
        {"no device", NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS_VER, NVENCAPI_VERSION, 1, nullptr,
         NV_ENC_ERR_INVALID_DEVICE},
        {"not a context", NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS_VER, NVENCAPI_VERSION, 1, &local,
         NV_ENC_ERR_INVALID_DEVICE},
    };
    for (const Case& c : cases) {
        NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS p;
        zero(p);
        p.version = c.version;
        p.apiVersion = c.apiVersion;
        p.deviceType = c.deviceType;
        p.device = c.device;
        // Starts as null so that the check below shows a refused open hands out no session.
        void* encoder = nullptr;
        EXPECT_EQ(h.fn.nvEncOpenEncodeSessionEx(&p, &encoder), c.expected) << c.name;
        EXPECT_EQ(encoder, nullptr) << c.name;
    }
    EXPECT_EQ(h.liveCount("session"), 0);
    ASSERT_EQ(h.open(), NV_ENC_SUCCESS);
    EXPECT_EQ(h.liveCount("session"), 1);
    // The harness keeps its session handle in h.encoder, so the first one is saved around the
    // refused second open and put back for the destroy calls.
    void* first = h.encoder;
    EXPECT_EQ(h.open(), NV_ENC_ERR_INVALID_CALL) << "one session per context";
    h.encoder = first;
    EXPECT_EQ(h.fn.nvEncDestroyEncoder(h.encoder), NV_ENC_SUCCESS);
    // The handle is stale now, and the driver must recognise that instead of using it. The member
    // is then set to null so that close does not destroy the session again.
    EXPECT_EQ(h.fn.nvEncDestroyEncoder(h.encoder), NV_ENC_ERR_INVALID_ENCODERDEVICE);
    h.encoder = nullptr;
    // A destroyed context carries no session.
    void* context = h.context;
    h.close();
    NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS p;
    zero(p);
    p.version = NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS_VER;
    p.apiVersion = NVENCAPI_VERSION;
    p.deviceType = 1;
    p.device = context;
    void* encoder = nullptr;
    EXPECT_EQ(h.fn.nvEncOpenEncodeSessionEx(&p, &encoder), NV_ENC_ERR_INVALID_DEVICE);
    EXPECT_EQ(h.liveCount("all"), 0);
}

// Each structure carries a version word that the driver compares before acting on the rest. The
// initialise structures are tried first on a fresh session, then the other calls run on an
// initialised one through a table of lambdas.
TEST_F(StandinTest, EveryVersionWordIsChecked) {
    {
        h.defaults(init, config, 64, 48, 30, 2, 30, NV_ENC_H264_PROFILE_HIGH_GUID, false);
        NV_ENC_CONFIG badConfig = config;
        // Only the nested configuration is wrong here, while the outer structure keeps its good
        // version. The second half swaps the two, so both words are shown to be checked.
        badConfig.version = NV_ENC_CONFIG_VER ^ 0x100;
        NV_ENC_INITIALIZE_PARAMS p = init;
        p.encodeConfig = &badConfig;
        EXPECT_EQ(h.fn.nvEncInitializeEncoder(h.encoder, &p), NV_ENC_ERR_INVALID_VERSION) << "NV_ENC_CONFIG";
        p.encodeConfig = &config;
        p.version = NV_ENC_INITIALIZE_PARAMS_VER + 1;
        EXPECT_EQ(h.fn.nvEncInitializeEncoder(h.encoder, &p), NV_ENC_ERR_INVALID_VERSION) << "NV_ENC_INITIALIZE_PARAMS";
    }
    ASSERT_EQ(initialise(), NV_ENC_SUCCESS);
    NV_ENC_INPUT_PTR input = createInput(64, 64);
    NV_ENC_OUTPUT_PTR output = createOutput();
    // Makes one call with delta added to the structure's version word; 0 leaves the word correct.
    typedef std::function<NVENCSTATUS(uint32_t delta)> Call;
    struct Case {
        const char* name;
        Call call;
    };
    const Case cases[] = {
        {"NV_ENC_INITIALIZE_PARAMS",
         [&](uint32_t d) {
             // With delta 0 this still fails, because the session is already initialised, but with
             // another status. That a wrong version is nevertheless reported as such shows the
             // version check comes before the state check.
             NV_ENC_INITIALIZE_PARAMS p = init;
             p.version += d;
             return h.fn.nvEncInitializeEncoder(h.encoder, &p);
         }},
        {"NV_ENC_PRESET_CONFIG",
         [&](uint32_t d) {
             NV_ENC_PRESET_CONFIG p;
             zero(p);
             p.version = NV_ENC_PRESET_CONFIG_VER + d;
             p.presetCfg.version = NV_ENC_CONFIG_VER;
             return h.fn.nvEncGetEncodePresetConfig(h.encoder, NV_ENC_CODEC_H264_GUID, standinNvencPresetGuid(0), &p);
         }},
        {"NV_ENC_CONFIG in NV_ENC_PRESET_CONFIG",
         [&](uint32_t d) {
             // The outer version stays right and only the embedded configuration's word is
             // changed.
             NV_ENC_PRESET_CONFIG p;
             zero(p);
             p.version = NV_ENC_PRESET_CONFIG_VER;
             p.presetCfg.version = NV_ENC_CONFIG_VER + d;
             return h.fn.nvEncGetEncodePresetConfig(h.encoder, NV_ENC_CODEC_H264_GUID, standinNvencPresetGuid(0), &p);
         }},
        {"NV_ENC_CREATE_INPUT_BUFFER",
         [&](uint32_t d) {
             NV_ENC_CREATE_INPUT_BUFFER p;
             zero(p);
             p.version = NV_ENC_CREATE_INPUT_BUFFER_VER + d;
             p.width = p.height = 32;
             p.bufferFmt = NV_ENC_BUFFER_FORMAT_NV12_PL;
             // A successful creation is undone at once, otherwise the fixture's final live count
             // would not be zero. The bitstream buffer case does the same.
             const NVENCSTATUS st = h.fn.nvEncCreateInputBuffer(h.encoder, &p);
             if (st == NV_ENC_SUCCESS)
                 h.fn.nvEncDestroyInputBuffer(h.encoder, p.inputBuffer);
             return st;
         }},
        {"NV_ENC_CREATE_BITSTREAM_BUFFER",
         [&](uint32_t d) {
             NV_ENC_CREATE_BITSTREAM_BUFFER p;
             zero(p);
             p.version = NV_ENC_CREATE_BITSTREAM_BUFFER_VER + d;
             p.size = 1024;
             const NVENCSTATUS st = h.fn.nvEncCreateBitstreamBuffer(h.encoder, &p);
             if (st == NV_ENC_SUCCESS)
                 h.fn.nvEncDestroyBitstreamBuffer(h.encoder, p.bitstreamBuffer);
             return st;
         }},
        {"NV_ENC_LOCK_INPUT_BUFFER",
         [&](uint32_t d) {
             NV_ENC_LOCK_INPUT_BUFFER p;
             zero(p);
             p.version = NV_ENC_LOCK_INPUT_BUFFER_VER + d;
             p.inputBuffer = input;
             const NVENCSTATUS st = h.fn.nvEncLockInputBuffer(h.encoder, &p);
             if (st == NV_ENC_SUCCESS)
                 h.fn.nvEncUnlockInputBuffer(h.encoder, input);
             return st;
         }},
        {"NV_ENC_EVENT_PARAMS",
         [&](uint32_t d) {
             HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
             NV_ENC_EVENT_PARAMS p;
             zero(p);
             p.version = NV_ENC_EVENT_PARAMS_VER + d;
             p.completionEvent = e;
             // On success the status of the unregister call replaces the first one, so the correct
             // version is tried on both. Unregistering comes before CloseHandle, so the driver
             // never holds a closed handle.
             NVENCSTATUS st = h.fn.nvEncRegisterAsyncEvent(h.encoder, &p);
             if (st == NV_ENC_SUCCESS) {
                 st = h.fn.nvEncUnregisterAsyncEvent(h.encoder, &p);
             }
             CloseHandle(e);
             return st;
         }},
        {"NV_ENC_REGISTER_RESOURCE",
         [&](uint32_t d) {
             // 64 bytes of pitch times 32 luma and 16 chroma rows is 3072, exactly 64 * 48. Static
             // storage keeps the address valid for as long as the driver may know it.
             static uint8_t memory[64 * 48];
             NV_ENC_REGISTER_RESOURCE p;
             zero(p);
             p.version = NV_ENC_REGISTER_RESOURCE_VER + d;
             p.resourceType = NV_ENC_INPUT_RESOURCE_TYPE_CUDADEVICEPTR;
             p.width = 64;
             p.height = 32;
             p.pitch = 64;
             p.resourceToRegister = memory;
             NVENCSTATUS st = h.fn.nvEncRegisterResource(h.encoder, &p);
             if (st == NV_ENC_SUCCESS) {
                 NV_ENC_MAP_INPUT_RESOURCE m;
                 zero(m);
                 m.version = NV_ENC_MAP_INPUT_RESOURCE_VER + (d ? 0 : 1);
                 m.registeredResource = p.registeredResource;
                 if (h.fn.nvEncMapInputResource(h.encoder, &m) != NV_ENC_ERR_INVALID_VERSION)
                     st = NV_ENC_ERR_GENERIC; // the map's own version word is checked too
                 h.fn.nvEncUnregisterResource(h.encoder, p.registeredResource);
             }
             return st;
         }},
        {"NV_ENC_PIC_PARAMS",
         [&](uint32_t d) {
             NV_ENC_PIC_PARAMS p;
             zero(p);
             p.version = NV_ENC_PIC_PARAMS_VER + d;
             // An end-of-stream submission needs no input or output buffer, so the version word is
             // all that matters in synchronous mode.
             p.encodePicFlags = NV_ENC_PIC_FLAG_EOS;
             return h.fn.nvEncEncodePicture(h.encoder, &p);
         }},
        {"NV_ENC_LOCK_BITSTREAM",
         [&](uint32_t d) {
             NV_ENC_LOCK_BITSTREAM p;
             zero(p);
             p.version = NV_ENC_LOCK_BITSTREAM_VER + d;
             p.outputBitstream = output;
             // Nothing was ever submitted for this buffer; without the flag a lock could wait for
             // a result that never comes.
             p.doNotWait = 1;
             return h.fn.nvEncLockBitstream(h.encoder, &p);
         }},
    };
    for (const Case& c : cases) {
        // The deltas alter the low and the high half of the word in turn, so a driver that
        // compared only part of it would be caught. Delta 0 need not succeed; it just must not be
        // refused for its version.
        EXPECT_EQ(c.call(1), NV_ENC_ERR_INVALID_VERSION) << c.name;
        EXPECT_EQ(c.call(0x10000), NV_ENC_ERR_INVALID_VERSION) << c.name;
        EXPECT_NE(c.call(0), NV_ENC_ERR_INVALID_VERSION) << c.name;
    }
    h.fn.nvEncDestroyInputBuffer(h.encoder, input);
    h.fn.nvEncDestroyBitstreamBuffer(h.encoder, output);
}

// The caller's usual pattern is tested: ask for a count, then for a list of that size. Codecs,
// profiles, presets and formats share one table, with the calls wrapped to a common shape.
TEST_F(StandinTest, ListsFollowTheConfiguration) {
    // variable and value set the list under test, with null meaning unset. extra goes into
    // STANDIN_NVENC_COUNT_EXTRA, which raises the announced count without adding entries.
    struct Case {
        const char* variable;
        const char* value;
        const char* extra;
        std::function<NVENCSTATUS(uint32_t*)> count;
        std::function<NVENCSTATUS(uint32_t size, std::vector<uint32_t>& firstWords, uint32_t*)> list;
        uint32_t expectedCount;
        std::vector<uint32_t> expectedFirstWords; // GUID Data1 or the format value
    };
    // Reduces the first n GUIDs to their leading 32 bits, which are enough to tell the listed ones
    // apart and can share a vector type with the format numbers.
    auto guidList = [](std::vector<GUID>& g, std::vector<uint32_t>& words, uint32_t n) {
        words.clear();
        for (uint32_t i = 0; i < n; ++i)
            words.push_back(static_cast<uint32_t>(g[i].Data1));
    };
    auto codecCount = [&](uint32_t* n) { return h.fn.nvEncGetEncodeGUIDCount(h.encoder, n); };
    // The GUID list queries differ only in the call query(guids, size, count).
    auto guidLister = [&](auto query) {
        return [query, guidList](uint32_t size, std::vector<uint32_t>& words, uint32_t* n) {
            // One element more than asked keeps data() a real pointer when size is 0; the driver
            // is still told the true size.
            std::vector<GUID> g(size + 1);
            const NVENCSTATUS st = query(g.data(), size, n);
            guidList(g, words, *n);
            return st;
        };
    };
    auto codecList = guidLister([&](GUID* g, uint32_t size, uint32_t* n) {
        return h.fn.nvEncGetEncodeGUIDs(h.encoder, g, size, n);
    });
    auto profileCount = [&](uint32_t* n) { return h.fn.nvEncGetEncodeProfileGUIDCount(h.encoder, NV_ENC_CODEC_H264_GUID, n); };
    auto profileList = guidLister([&](GUID* g, uint32_t size, uint32_t* n) {
        return h.fn.nvEncGetEncodeProfileGUIDs(h.encoder, NV_ENC_CODEC_H264_GUID, g, size, n);
    });
    auto presetCount = [&](uint32_t* n) { return h.fn.nvEncGetEncodePresetCount(h.encoder, NV_ENC_CODEC_H264_GUID, n); };
    auto presetList = guidLister([&](GUID* g, uint32_t size, uint32_t* n) {
        return h.fn.nvEncGetEncodePresetGUIDs(h.encoder, NV_ENC_CODEC_H264_GUID, g, size, n);
    });
    auto formatCount = [&](uint32_t* n) { return h.fn.nvEncGetInputFormatCount(h.encoder, NV_ENC_CODEC_H264_GUID, n); };
    auto formatList = [&](uint32_t size, std::vector<uint32_t>& words, uint32_t* n) {
        // Prefilled with a value that no list contains, so entries the driver did not fill can be
        // recognised.
        std::vector<NV_ENC_BUFFER_FORMAT> f(size + 1, NV_ENC_BUFFER_FORMAT_UNDEFINED);
        const NVENCSTATUS st = h.fn.nvEncGetInputFormats(h.encoder, NV_ENC_CODEC_H264_GUID, f.data(), size, n);
        words.assign(f.begin(), f.begin() + *n);
        // Entries past the filled ones stay untouched.
        for (uint32_t i = *n; i < size; ++i)
            EXPECT_EQ(f[i], NV_ENC_BUFFER_FORMAT_UNDEFINED);
        return st;
    };
    const uint32_t h264 = static_cast<uint32_t>(NV_ENC_CODEC_H264_GUID.Data1);
    const uint32_t other = static_cast<uint32_t>(STANDIN_NVENC_OTHER_CODEC_GUID.Data1);
    auto profile = [](const GUID& g) { return static_cast<uint32_t>(g.Data1); };
    // The order in a variable is the order of the list: "257,66" yields Constrained High, then
    // Baseline. With "h264" and an extra of 2 the count says 3 while the list fills 1, so a caller
    // must trust the number returned with the list.
    const Case cases[] = {
        {"STANDIN_NVENC_CODECS", nullptr, nullptr, codecCount, codecList, 1, {h264}},
        {"STANDIN_NVENC_CODECS", "other,h264", nullptr, codecCount, codecList, 2, {other, h264}},
        {"STANDIN_NVENC_CODECS", "other", nullptr, codecCount, codecList, 1, {other}},
        {"STANDIN_NVENC_CODECS", "none", nullptr, codecCount, codecList, 0, {}},
        {"STANDIN_NVENC_CODECS", "h264", "2", codecCount, codecList, 3, {h264}},
        {"STANDIN_NVENC_PROFILES", nullptr, nullptr, profileCount, profileList, 7,
         {profile(NV_ENC_CODEC_PROFILE_AUTOSELECT_GUID), profile(NV_ENC_H264_PROFILE_BASELINE_GUID),
          profile(NV_ENC_H264_PROFILE_MAIN_GUID), profile(NV_ENC_H264_PROFILE_HIGH_GUID),
          profile(NV_ENC_H264_PROFILE_STEREO_GUID), profile(NV_ENC_H264_PROFILE_HIGH_444_GUID),
          profile(NV_ENC_H264_PROFILE_CONSTRAINED_HIGH_GUID)}},
        {"STANDIN_NVENC_PROFILES", "257,66", nullptr, profileCount, profileList, 2,
         {profile(NV_ENC_H264_PROFILE_CONSTRAINED_HIGH_GUID), profile(NV_ENC_H264_PROFILE_BASELINE_GUID)}},
        {"STANDIN_NVENC_PROFILES", "none", "1", profileCount, profileList, 1, {}},
        {"STANDIN_NVENC_PRESETS", nullptr, nullptr, presetCount, presetList, 3, {0x5e7a0000, 0x5e7a0001, 0x5e7a0002}},
        {"STANDIN_NVENC_PRESETS", "1", nullptr, presetCount, presetList, 1, {0x5e7a0000}},
        {"STANDIN_NVENC_PRESETS", "0", nullptr, presetCount, presetList, 0, {}},
        {"STANDIN_NVENC_FORMATS", nullptr, nullptr, formatCount, formatList, 2, {1, 3}},
        {"STANDIN_NVENC_FORMATS", "3", nullptr, formatCount, formatList, 1, {3}},
        {"STANDIN_NVENC_FORMATS", "16,256", "2", formatCount, formatList, 4, {16, 256}},
        {"STANDIN_NVENC_FORMATS", "none", nullptr, formatCount, formatList, 0, {}},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.variable) + "=" + (c.value ? c.value : "(unset)") +
                                 (c.extra ? std::string(" extra ") + c.extra : std::string());
        clearStandinEnv();
        // Set after clearing, so no setting of the previous row remains. The open session sees the
        // new values at its next call.
        setEnv(c.variable, c.value);
        setEnv("STANDIN_NVENC_COUNT_EXTRA", c.extra);
        // Begins at a number that no row expects, so a count the driver failed to write would
        // show.
        uint32_t n = 99;
        ASSERT_EQ(c.count(&n), NV_ENC_SUCCESS) << name;
        EXPECT_EQ(n, c.expectedCount) << name;
        std::vector<uint32_t> words;
        uint32_t filled = 99;
        // The capacity passed is the announced count, including the extra. The comparison covers
        // only the entries reported as filled.
        ASSERT_EQ(c.list(n, words, &filled), NV_ENC_SUCCESS) << name;
        EXPECT_EQ(words, c.expectedFirstWords) << name;
    }
    // Lists of a codec that is not listed are refused; the other codec has no profiles.
    clearStandinEnv();
    uint32_t n = 0;
    EXPECT_EQ(h.fn.nvEncGetEncodeProfileGUIDCount(h.encoder, STANDIN_NVENC_OTHER_CODEC_GUID, &n),
              NV_ENC_ERR_UNSUPPORTED_PARAM);
    // With only the other codec listed the roles swap: H.264 queries are refused, and the other
    // codec's profile count succeeds with 0.
    setEnv("STANDIN_NVENC_CODECS", "other");
    EXPECT_EQ(h.fn.nvEncGetInputFormatCount(h.encoder, NV_ENC_CODEC_H264_GUID, &n), NV_ENC_ERR_UNSUPPORTED_PARAM);
    ASSERT_EQ(h.fn.nvEncGetEncodeProfileGUIDCount(h.encoder, STANDIN_NVENC_OTHER_CODEC_GUID, &n), NV_ENC_SUCCESS);
    EXPECT_EQ(n, 0u);
}

// The preset index is worked into many of the fields, so a program under test can be shown to have
// used the right preset. Index 2 gives a GOP length of 202, a bit rate of 5000002 and level 42.
TEST_F(StandinTest, PresetConfigurationsCarryRecognisableValues) {
    for (uint32_t i = 0; i < 3; ++i) {
        NV_ENC_PRESET_CONFIG p;
        // Filled with a non-zero pattern so that the zero expected in reserved[1] must have been
        // written by the driver. The two version words are inputs and are set afterwards.
        std::memset(&p, 0xee, sizeof(p));
        p.version = NV_ENC_PRESET_CONFIG_VER;
        p.presetCfg.version = NV_ENC_CONFIG_VER;
        ASSERT_EQ(h.fn.nvEncGetEncodePresetConfig(h.encoder, NV_ENC_CODEC_H264_GUID, standinNvencPresetGuid(i), &p),
                  NV_ENC_SUCCESS);
        const NV_ENC_CONFIG& c = p.presetCfg;
        EXPECT_EQ(c.version, NV_ENC_CONFIG_VER);
        EXPECT_TRUE(sameGuid(c.profileGUID, NV_ENC_H264_PROFILE_HIGH_GUID));
        EXPECT_EQ(c.gopLength, 200 + i);
        EXPECT_EQ(c.frameIntervalP, 4u);
        EXPECT_EQ(c.reserved[0], 0x5e700000u + i);
        EXPECT_EQ(c.reserved[1], 0u) << "the rest is zero-filled";
        EXPECT_EQ(c.rcParams.averageBitRate, 5000000 + i);
        EXPECT_EQ(c.rcParams.enableMinQP, 1u);
        EXPECT_EQ(c.rcParams.minQP.qpInterP, 10 + i);
        EXPECT_EQ(c.rcParams.minQP.qpInterB, 11 + i);
        EXPECT_EQ(c.rcParams.minQP.qpIntra, 12 + i);
        EXPECT_EQ(c.encodeCodecConfig.h264Config.level, 40 + i);
        EXPECT_EQ(c.encodeCodecConfig.h264Config.reserved[0], 0x5e710000u + i);
    }
    NV_ENC_PRESET_CONFIG p;
    zero(p);
    p.version = NV_ENC_PRESET_CONFIG_VER;
    p.presetCfg.version = NV_ENC_CONFIG_VER;
    // Index 3 is the first past the three default presets.
    EXPECT_EQ(h.fn.nvEncGetEncodePresetConfig(h.encoder, NV_ENC_CODEC_H264_GUID, standinNvencPresetGuid(3), &p),
              NV_ENC_ERR_INVALID_PARAM);
    setEnv("STANDIN_NVENC_PRESETS", "1");
    // Shortening the list to one preset makes index 1 invalid. The codec case after it uses preset
    // 0, which is still listed, so only the codec can be the reason for its status.
    EXPECT_EQ(h.fn.nvEncGetEncodePresetConfig(h.encoder, NV_ENC_CODEC_H264_GUID, standinNvencPresetGuid(1), &p),
              NV_ENC_ERR_INVALID_PARAM);
    EXPECT_EQ(h.fn.nvEncGetEncodePresetConfig(h.encoder, STANDIN_NVENC_OTHER_CODEC_GUID, standinNvencPresetGuid(0), &p),
              NV_ENC_ERR_UNSUPPORTED_PARAM);
}

// Sets fields to values that differ from one another, initialises, and asks the driver for its
// copy, which must match byte for byte.
TEST_F(StandinTest, InitialisationIsKeptForReadBack) {
    h.defaults(init, config, 1920, 1080, 45, 3, 30, NV_ENC_H264_PROFILE_MAIN_GUID, false);
    init.presetGUID = standinNvencPresetGuid(1);
    // The maximum must not be below the encode size of 1920x1080, or the call would be refused.
    init.maxEncodeWidth = 2048;
    init.maxEncodeHeight = 1152;
    init.frameRateNum = 30000;
    init.frameRateDen = 1001;
    config.rcParams.rateControlMode = NV_ENC_PARAMS_RC_CBR;
    config.rcParams.averageBitRate = 1900000;
    config.rcParams.maxBitRate = 2000000;
    // A reserved field is given a value to show that the whole structure is kept, not just the
    // fields the driver uses.
    config.reserved[5] = 0xabcdef;
    ASSERT_EQ(h.fn.nvEncInitializeEncoder(h.encoder, &init), NV_ENC_SUCCESS);
    NV_ENC_INITIALIZE_PARAMS back;
    NV_ENC_CONFIG backConfig;
    ASSERT_EQ(h.lastInitializeParams(&back, &backConfig), 1);
    // The comparison includes the encodeConfig pointer, so the returned copy must carry the
    // caller's address. The configuration itself comes back separately in backConfig.
    EXPECT_EQ(std::memcmp(&back, &init, sizeof(back)), 0);
    EXPECT_EQ(std::memcmp(&backConfig, &config, sizeof(config)), 0);
    EXPECT_EQ(h.fn.nvEncInitializeEncoder(h.encoder, &init), NV_ENC_ERR_INVALID_CALL) << "initialised once";
}

// Tries one invalid setting after another on the same session. That works because a refused call
// leaves the session uninitialised, as the success at the end confirms.
TEST_F(StandinTest, InitialisationRefusesWhatItCannotEncode) {
    struct Case {
        const char* name;
        std::function<void(NV_ENC_INITIALIZE_PARAMS&, NV_ENC_CONFIG&)> change;
        NVENCSTATUS expected;
    };
    const Case cases[] = {
        {"other codec", [](NV_ENC_INITIALIZE_PARAMS& p, NV_ENC_CONFIG&) { p.encodeGUID = STANDIN_NVENC_OTHER_CODEC_GUID; },
         NV_ENC_ERR_UNSUPPORTED_PARAM},
        {"unlisted profile",
         [](NV_ENC_INITIALIZE_PARAMS&, NV_ENC_CONFIG& c) { c.profileGUID = STANDIN_NVENC_OTHER_CODEC_GUID; },
         NV_ENC_ERR_UNSUPPORTED_PARAM},
        {"unlisted preset",
         [](NV_ENC_INITIALIZE_PARAMS& p, NV_ENC_CONFIG&) { p.presetGUID = standinNvencPresetGuid(7); },
         NV_ENC_ERR_UNSUPPORTED_PARAM},
        {"no configuration", [](NV_ENC_INITIALIZE_PARAMS& p, NV_ENC_CONFIG&) { p.encodeConfig = nullptr; },
         NV_ENC_ERR_INVALID_PARAM},
        {"width 0", [](NV_ENC_INITIALIZE_PARAMS& p, NV_ENC_CONFIG&) { p.encodeWidth = 0; }, NV_ENC_ERR_INVALID_PARAM},
        {"frame rate 0", [](NV_ENC_INITIALIZE_PARAMS& p, NV_ENC_CONFIG&) { p.frameRateDen = 0; },
         NV_ENC_ERR_INVALID_PARAM},
        {"maximum below the size", [](NV_ENC_INITIALIZE_PARAMS& p, NV_ENC_CONFIG&) { p.maxEncodeHeight = 16; },
         NV_ENC_ERR_INVALID_PARAM},
        // The H.264 encoder's limit is 4096 either way.
        {"width 4098",
         [](NV_ENC_INITIALIZE_PARAMS& p, NV_ENC_CONFIG&) { p.encodeWidth = p.darWidth = p.maxEncodeWidth = 4098; },
         NV_ENC_ERR_INVALID_PARAM},
        {"height 16384",
         [](NV_ENC_INITIALIZE_PARAMS& p, NV_ENC_CONFIG&) { p.encodeHeight = p.darHeight = p.maxEncodeHeight = 16384; },
         NV_ENC_ERR_INVALID_PARAM},
        {"maximum width 8192", [](NV_ENC_INITIALIZE_PARAMS& p, NV_ENC_CONFIG&) { p.maxEncodeWidth = 8192; },
         NV_ENC_ERR_INVALID_PARAM},
        {"width 2147483646", [](NV_ENC_INITIALIZE_PARAMS& p, NV_ENC_CONFIG&) {
             // 2147483646 is 2^31 - 2, so multiplying it by a height overflows 32 bits. The limit
             // has to be applied to the width itself, before sizes are calculated.
             p.encodeWidth = p.darWidth = p.maxEncodeWidth = 2147483646u; }, NV_ENC_ERR_INVALID_PARAM},
    };
    for (const Case& c : cases) {
        // Both structures are rebuilt for each row so that earlier changes do not carry over.
        h.defaults(init, config, 64, 48, 30, 1, 30, NV_ENC_H264_PROFILE_HIGH_GUID, false);
        c.change(init, config);
        EXPECT_EQ(h.fn.nvEncInitializeEncoder(h.encoder, &init), c.expected) << c.name;
    }
    setEnv("STANDIN_NVENC_PROFILES", "66,77");
    h.defaults(init, config, 64, 48, 30, 1, 30, NV_ENC_H264_PROFILE_HIGH_GUID, false);
    EXPECT_EQ(h.fn.nvEncInitializeEncoder(h.encoder, &init), NV_ENC_ERR_UNSUPPORTED_PARAM) << "profile not listed";
    clearStandinEnv();
    // The very same structures are accepted once the profile list is back to its default, so the
    // refusal above came from the list alone.
    EXPECT_EQ(h.fn.nvEncInitializeEncoder(h.encoder, &init), NV_ENC_SUCCESS);
}

// The accepting side of the limit: 4096 passes in both directions, where 4098 is refused.
TEST_F(StandinTest, LargestSizeInitialises) {
    h.defaults(init, config, 4096, 4096, 30, 1, 30, NV_ENC_H264_PROFILE_HIGH_GUID, false);
    EXPECT_EQ(h.fn.nvEncInitializeEncoder(h.encoder, &init), NV_ENC_SUCCESS);
}

// The function table is a C interface, so running out of memory must arrive as a return value. The
// failed buffer must not be counted as alive either.
TEST_F(StandinTest, AFailedAllocationIsAStatusNotAnException) {
    ASSERT_EQ(initialise(), NV_ENC_SUCCESS);
    // About 2.4 GB for one surface: more than a 32-bit process can get in one piece.
    NVENCSTATUS st = NV_ENC_SUCCESS;
    EXPECT_EQ(createInput(40000, 40000, &st), nullptr);
    EXPECT_EQ(st, NV_ENC_ERR_OUT_OF_MEMORY);
    EXPECT_EQ(h.liveCount("inputBuffer"), 0);
    // The driver is still usable.
    NV_ENC_INPUT_PTR in = createInput(64, 48);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(h.fn.nvEncDestroyInputBuffer(h.encoder, in), NV_ENC_SUCCESS);
}

// The pitch exceeds the width even for sizes that are already multiples of 32, so a caller who
// writes rows back to back gets visibly wrong pictures instead of passing by luck. The test also
// walks a buffer through wrong orders of lock, unlock and destroy.
TEST_F(StandinTest, InputBuffersHaveAPitchLargerThanTheirWidth) {
    NVENCSTATUS st;
    // Buffers can be created only after initialisation.
    EXPECT_EQ(createInput(64, 64, &st), nullptr);
    EXPECT_EQ(st, NV_ENC_ERR_ENCODER_NOT_INITIALIZED);
    ASSERT_EQ(initialise(), NV_ENC_SUCCESS);
    const uint32_t widths[] = {32, 64, 96, 1920, 4096};
    for (uint32_t w : widths) {
        NV_ENC_INPUT_PTR in = createInput(w, 64);
        ASSERT_NE(in, nullptr);
        NV_ENC_LOCK_INPUT_BUFFER lock;
        zero(lock);
        lock.version = NV_ENC_LOCK_INPUT_BUFFER_VER;
        lock.inputBuffer = in;
        ASSERT_EQ(h.fn.nvEncLockInputBuffer(h.encoder, &lock), NV_ENC_SUCCESS);
        EXPECT_GT(lock.pitch, w);
        EXPECT_NE(lock.bufferDataPtr, nullptr);
        // The whole NV12 surface is writable.
        std::memset(lock.bufferDataPtr, 0x5a, static_cast<size_t>(lock.pitch) * 64 * 3 / 2);
        // A second lock is refused while the first is held, and likewise a second unlock below, so
        // a caller must pair them exactly.
        EXPECT_EQ(h.fn.nvEncLockInputBuffer(h.encoder, &lock), NV_ENC_ERR_LOCK_BUSY);
        EXPECT_EQ(h.fn.nvEncUnlockInputBuffer(h.encoder, in), NV_ENC_SUCCESS);
        EXPECT_EQ(h.fn.nvEncUnlockInputBuffer(h.encoder, in), NV_ENC_ERR_INVALID_CALL);
        EXPECT_EQ(h.fn.nvEncDestroyInputBuffer(h.encoder, in), NV_ENC_SUCCESS);
        // The destroyed handle is refused as an unknown pointer instead of being followed.
        EXPECT_EQ(h.fn.nvEncDestroyInputBuffer(h.encoder, in), NV_ENC_ERR_INVALID_PTR);
    }
    NV_ENC_CREATE_INPUT_BUFFER in;
    zero(in);
    in.version = NV_ENC_CREATE_INPUT_BUFFER_VER;
    in.width = in.height = 32;
    // Format 16 is not in the default list of 1 and 3.
    in.bufferFmt = static_cast<NV_ENC_BUFFER_FORMAT>(16);
    EXPECT_EQ(h.fn.nvEncCreateInputBuffer(h.encoder, &in), NV_ENC_ERR_UNSUPPORTED_PARAM);
    in.bufferFmt = NV_ENC_BUFFER_FORMAT_NV12_ALT;
    ASSERT_EQ(h.fn.nvEncCreateInputBuffer(h.encoder, &in), NV_ENC_SUCCESS);
    // Only the accepted request left an object; the refused one did not.
    EXPECT_EQ(h.liveCount("inputBuffer"), 1);
    h.fn.nvEncDestroyInputBuffer(h.encoder, in.inputBuffer);
}

// 1920x1080 rounds up to 120 x 68 macroblocks of 384 bytes, 3,133,440 in all. That is far above
// 1,048,576, so the driver's buffer must hold more than the nominal size.
TEST_F(StandinTest, BitstreamBuffersHoldALosslessPictureLargerThanAsked) {
    ASSERT_EQ(initialise(1920, 1080, 30, 0, 30), NV_ENC_SUCCESS);
    SequenceEncoder enc(h);
    ASSERT_EQ(enc.allocate(2, 1920, 1080, false), NV_ENC_SUCCESS);
    ASSERT_EQ(enc.encode(makePicture(0, 1920, 1080), 1), NV_ENC_SUCCESS);
    ASSERT_EQ(enc.reports.size(), 1u);
    EXPECT_GT(enc.reports[0].size, 1048576u);
    EXPECT_EQ(enc.stream.size(), enc.reports[0].size);
    // What was submitted is what the driver read (the rows in the surface, pitch wider).
    uint32_t pitch = 0, height = 0;
    // The first call, without a destination, yields the byte count, pitch and height; the second
    // copies into a buffer of that size. The height of 1088 is 1080 rounded up to a multiple of
    // 16.
    const int n = h.lastInput(nullptr, 0, &pitch, &height);
    EXPECT_EQ(height, 1088u);
    EXPECT_GT(pitch, 1920u);
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    h.lastInput(bytes.data(), n, nullptr, nullptr);
    const std::vector<uint8_t> picture = makePicture(0, 1920, 1080);
    // Row 500 starts at 500 times the pitch in the surface but at 500 * 1920 in the packed
    // picture.
    EXPECT_EQ(std::memcmp(bytes.data() + 500 * pitch, picture.data() + 500 * 1920, 1920), 0);
    // The last of 540 chroma rows. Chroma follows 1088 luma rows in the surface but 1080 in the
    // picture, so using the picture height on both sides would compare the wrong rows.
    EXPECT_EQ(std::memcmp(bytes.data() + (1088 + 539) * pitch, picture.data() + 1920 * 1080 + 539 * 1920, 1920), 0);
}

// Runs short sequences and compares the status of each submission and the order of the outputs. A
// picture just before a new GOP, or last before the end of the stream, becomes P, as there is no
// later anchor in its GOP for it to refer to.
TEST_F(StandinTest, PictureTypesFollowGopIdrPeriodAndBFrames) {
    struct Case {
        uint32_t gop, idr, bFrames;
        const GUID* profile;
        uint32_t frames;
        // One status per submission: 17 marks a picture held as B, 0 one that completed output.
        const char* statuses;
        const char* outputs; // frame index and type, in output order
    };
    const Case cases[] = {
        {30, 30, 2, &NV_ENC_H264_PROFILE_HIGH_GUID, 8, "0 17 17 0 17 17 0 17", "0D 3P 1B 2B 6P 4B 5B 7P"},
        {4, 8, 1, &NV_ENC_H264_PROFILE_HIGH_GUID, 10, "0 17 0 0 0 17 0 0 0 17", "0D 2P 1B 3P 4I 6P 5B 7P 8D 9P"},
        {3, 6, 3, &NV_ENC_H264_PROFILE_MAIN_GUID, 7, "0 17 0 0 17 0 0", "0D 2P 1B 3I 5P 4B 6D"},
        {5, 10, 2, &NV_ENC_H264_PROFILE_BASELINE_GUID, 6, "0 0 0 0 0 0", "0D 1P 2P 3P 4P 5I"},
        {5, 10, 2, &NV_ENC_H264_PROFILE_CONSTRAINED_HIGH_GUID, 4, "0 0 0 0", "0D 1P 2P 3P"},
        {1, 2, 1, &NV_ENC_H264_PROFILE_HIGH_GUID, 4, "0 0 0 0", "0D 1I 2D 3I"},
        {6, 0, 1, &NV_ENC_H264_PROFILE_HIGH_GUID, 8, "0 17 0 17 0 0 0 17", "0D 2P 1B 4P 3B 5P 6D 7P"},
    };
    for (const Case& c : cases) {
        // A session takes one initialisation and a context one session, so each row gets its own
        // harness beside the fixture's.
        Harness local;
        std::string error;
        ASSERT_TRUE(local.load(error)) << error;
        ASSERT_EQ(local.open(), NV_ENC_SUCCESS);
        NV_ENC_INITIALIZE_PARAMS p;
        NV_ENC_CONFIG cfg;
        local.defaults(p, cfg, 32, 32, c.gop, c.bFrames, c.idr, *c.profile, false);
        ASSERT_EQ(local.fn.nvEncInitializeEncoder(local.encoder, &p), NV_ENC_SUCCESS);
        SequenceEncoder enc(local);
        ASSERT_EQ(enc.allocate(c.bFrames + 2, 32, 32, false), NV_ENC_SUCCESS);
        for (uint32_t f = 0; f < c.frames; ++f) {
            // The stamp is 100 plus the display index, so after reordering each output can still
            // be matched to its picture.
            const NVENCSTATUS st = enc.encode(makePicture(f, 32, 32), 100 + f);
            ASSERT_TRUE(st == NV_ENC_SUCCESS || st == NV_ENC_ERR_NEED_MORE_INPUT) << st;
        }
        // Pictures still held are flushed here, so outputs are complete only afterwards.
        ASSERT_EQ(enc.finish(), NV_ENC_SUCCESS);
        const std::string name = "GOP " + std::to_string(c.gop) + " IDR " + std::to_string(c.idr) + " B " +
                                 std::to_string(c.bFrames);
        EXPECT_EQ(describe(enc.statuses), c.statuses) << name;
        EXPECT_EQ(describe(enc.reports), c.outputs) << name;
        for (const Output& o : enc.reports)
            EXPECT_EQ(o.timeStamp, 100u + o.frameIdx) << name;
    }
}

// In synchronous mode an output buffer is not tied to the picture it was submitted with. Buffers
// are filled in the order of submission with pictures in coding order, so a caller must identify a
// picture by its index or time stamp.
TEST_F(StandinTest, SynchronousBPicturesWaitAndFillBuffersFirstInFirstOut) {
    ASSERT_EQ(initialise(32, 32, 30, 2, 30), NV_ENC_SUCCESS);
    SequenceEncoder enc(h);
    ASSERT_EQ(enc.allocate(4, 32, 32, false), NV_ENC_SUCCESS);
    ASSERT_EQ(enc.encode(makePicture(0, 32, 32), 1), NV_ENC_SUCCESS);
    ASSERT_EQ(enc.encode(makePicture(1, 32, 32), 2), NV_ENC_ERR_NEED_MORE_INPUT);
    // The B picture's buffer is not filled yet.
    NV_ENC_LOCK_BITSTREAM lock;
    zero(lock);
    lock.version = NV_ENC_LOCK_BITSTREAM_VER;
    lock.outputBitstream = enc.outputs[1];
    // Asks for an immediate answer, since waiting for picture 1 would block until a later
    // submission that this same thread has yet to make.
    lock.doNotWait = 1;
    EXPECT_EQ(h.fn.nvEncLockBitstream(h.encoder, &lock), NV_ENC_ERR_LOCK_BUSY);
    // With four buffer sets and two pictures submitted, the fourth is still unused. That gives a
    // different status from a buffer that is merely not ready.
    lock.outputBitstream = enc.outputs[3];
    EXPECT_EQ(h.fn.nvEncLockBitstream(h.encoder, &lock), NV_ENC_ERR_INVALID_CALL) << "never submitted";
    ASSERT_EQ(enc.encode(makePicture(2, 32, 32), 3), NV_ENC_ERR_NEED_MORE_INPUT);
    ASSERT_EQ(enc.encode(makePicture(3, 32, 32), 4), NV_ENC_SUCCESS);
    // The buffers of pictures 1, 2, 3 got the anchor 3, then 1, then 2.
    EXPECT_EQ(describe(enc.reports), "0D 3P 1B 2B");
    // This is the buffer submitted with picture 1 and stamp 2, yet it holds picture 3, whose stamp
    // is 4.
    EXPECT_EQ(enc.reports[1].timeStamp, 4u);
    ASSERT_EQ(enc.finish(), NV_ENC_SUCCESS);
    EXPECT_EQ(enc.reports.size(), 4u) << "nothing left to drain";
}

// A held B picture returns success in this mode, so the status does not tell the caller that its
// output is pending. Only the completion event does.
TEST_F(StandinTest, AsynchronousModeSignalsTheCompletionEvents) {
    ASSERT_EQ(initialise(32, 32, 30, 1, 30, NV_ENC_H264_PROFILE_HIGH_GUID, true), NV_ENC_SUCCESS);
    SequenceEncoder enc(h);
    ASSERT_EQ(enc.allocate(4, 32, 32, true), NV_ENC_SUCCESS);
    ASSERT_EQ(enc.encode(makePicture(0, 32, 32), 1), NV_ENC_SUCCESS);
    EXPECT_EQ(enc.reports.size(), 1u);
    ASSERT_EQ(enc.encode(makePicture(1, 32, 32), 2), NV_ENC_SUCCESS) << "a B picture is accepted";
    // A timeout of 0 polls the event without blocking. It must still be unsignalled, because no
    // later anchor has been submitted.
    EXPECT_EQ(WaitForSingleObject(enc.events[1], 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_EQ(enc.encode(makePicture(2, 32, 32), 3), NV_ENC_SUCCESS);
    ASSERT_EQ(enc.encode(makePicture(3, 32, 32), 4), NV_ENC_SUCCESS);
    ASSERT_EQ(enc.finish(), NV_ENC_SUCCESS); // also waits for the end-of-stream event
    EXPECT_EQ(describe(enc.reports), "0D 2P 1B 3P");
    // A submission without a registered event is refused.
    NV_ENC_PIC_PARAMS pic;
    zero(pic);
    pic.version = NV_ENC_PIC_PARAMS_VER;
    pic.encodePicFlags = NV_ENC_PIC_FLAG_EOS;
    // An absent event and an unknown one have different statuses: here none is given, below a real
    // event that was never registered.
    EXPECT_EQ(h.fn.nvEncEncodePicture(h.encoder, &pic), NV_ENC_ERR_INVALID_EVENT);
    HANDLE stranger = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    pic.completionEvent = stranger;
    EXPECT_EQ(h.fn.nvEncEncodePicture(h.encoder, &pic), NV_ENC_ERR_EVENT_NOT_REGISTERD);
    CloseHandle(stranger);
}

// Starts from parameters that are valid for a 64x64 buffer in a 64x48 session and spoils one at a
// time. None of the refused calls may disturb the session, since a correct submission follows.
TEST_F(StandinTest, SubmissionsAreChecked) {
    ASSERT_EQ(initialise(64, 48), NV_ENC_SUCCESS);
    NV_ENC_INPUT_PTR in = createInput(64, 64);
    NV_ENC_OUTPUT_PTR out = createOutput();
    struct Case {
        const char* name;
        std::function<void(NV_ENC_PIC_PARAMS&)> change;
        NVENCSTATUS expected;
    };
    // Its address is readable memory but not a handle of the driver, so handles must be looked up
    // and not merely tested for null.
    int stranger = 0;
    const Case cases[] = {
        {"unknown input", [&](NV_ENC_PIC_PARAMS& p) { p.inputBuffer = &stranger; }, NV_ENC_ERR_INVALID_PTR},
        {"unknown output", [&](NV_ENC_PIC_PARAMS& p) { p.outputBitstream = &stranger; }, NV_ENC_ERR_INVALID_PTR},
        {"format 16", [](NV_ENC_PIC_PARAMS& p) { p.bufferFmt = static_cast<NV_ENC_BUFFER_FORMAT>(16); },
         NV_ENC_ERR_INVALID_PARAM},
        {"field", [](NV_ENC_PIC_PARAMS& p) { p.pictureStruct = 2; }, NV_ENC_ERR_INVALID_PARAM},
        {"input narrower than the encode size", [](NV_ENC_PIC_PARAMS& p) { p.inputWidth = 32; },
         NV_ENC_ERR_INVALID_PARAM},
        {"input larger than the buffer", [](NV_ENC_PIC_PARAMS& p) { p.inputHeight = 96; }, NV_ENC_ERR_INVALID_PARAM},
    };
    // Rebuilt for each row, so the one change is the sole reason for the refusal.
    for (const Case& c : cases) {
        NV_ENC_PIC_PARAMS p;
        zero(p);
        p.version = NV_ENC_PIC_PARAMS_VER;
        p.inputWidth = 64;
        p.inputHeight = 64;
        p.inputBuffer = in;
        p.outputBitstream = out;
        p.bufferFmt = NV_ENC_BUFFER_FORMAT_NV12_PL;
        p.pictureStruct = NV_ENC_PIC_STRUCT_FRAME;
        c.change(p);
        EXPECT_EQ(h.fn.nvEncEncodePicture(h.encoder, &p), c.expected) << c.name;
    }
    NV_ENC_PIC_PARAMS p;
    zero(p);
    p.version = NV_ENC_PIC_PARAMS_VER;
    p.inputWidth = 64;
    p.inputHeight = 64;
    p.inputBuffer = in;
    p.outputBitstream = out;
    p.bufferFmt = NV_ENC_BUFFER_FORMAT_NV12_PL;
    p.pictureStruct = NV_ENC_PIC_STRUCT_FRAME;
    NV_ENC_LOCK_INPUT_BUFFER lock;
    zero(lock);
    lock.version = NV_ENC_LOCK_INPUT_BUFFER_VER;
    lock.inputBuffer = in;
    ASSERT_EQ(h.fn.nvEncLockInputBuffer(h.encoder, &lock), NV_ENC_SUCCESS);
    // A locked input may still be written to, so it cannot be submitted. The same parameters
    // succeed after the unlock, and as the first picture is an IDR, it completes at once.
    EXPECT_EQ(h.fn.nvEncEncodePicture(h.encoder, &p), NV_ENC_ERR_INVALID_CALL) << "input still locked";
    h.fn.nvEncUnlockInputBuffer(h.encoder, in);
    EXPECT_EQ(h.fn.nvEncEncodePicture(h.encoder, &p), NV_ENC_SUCCESS);
    h.fn.nvEncDestroyInputBuffer(h.encoder, in);
    h.fn.nvEncDestroyBitstreamBuffer(h.encoder, out);
}

// A failure setting names a function and a status: "#2=10" fails the second call only, "#3+=14"
// the third and later ones, and no number means all calls. Commas separate settings for several
// functions.
TEST_F(StandinTest, FailuresOnceFromTheKthCallOnOrAlways) {
    ASSERT_EQ(initialise(), NV_ENC_SUCCESS);
    struct Case {
        const char* fail;
        const char* statuses; // of five calls
    };
    // The "#3+=14" row lets two calls pass and fails the other three, giving "0 0 14 14 14". The
    // row with two functions shows that a setting for one does not touch another.
    const Case cases[] = {
        {"nvEncCreateBitstreamBuffer#2=10", "0 10 0 0 0"},
        {"nvEncCreateBitstreamBuffer#3+=14", "0 0 14 14 14"},
        {"nvEncCreateBitstreamBuffer=20", "20 20 20 20 20"},
        {"nvEncLockBitstream=13,nvEncCreateBitstreamBuffer#1=8", "8 0 0 0 0"},
        {"", "0 0 0 0 0"},
    };
    for (const Case& c : cases) {
        setEnv("STANDIN_NVENC_FAIL", c.fail);
        std::vector<NVENCSTATUS> got;
        for (int i = 0; i < 5; ++i) {
            NV_ENC_CREATE_BITSTREAM_BUFFER out;
            zero(out);
            out.version = NV_ENC_CREATE_BITSTREAM_BUFFER_VER;
            out.size = 1024;
            const NVENCSTATUS st = h.fn.nvEncCreateBitstreamBuffer(h.encoder, &out);
            got.push_back(st);
            // Only successful calls made a buffer, so only they have one to destroy; the live
            // count below confirms that failed calls create nothing.
            if (st == NV_ENC_SUCCESS)
                h.fn.nvEncDestroyBitstreamBuffer(h.encoder, out.bitstreamBuffer);
        }
        EXPECT_EQ(describe(got), c.statuses) << c.fail;
        // Failed calls are counted as well. Five per row also means that the count starts anew
        // with each setting, on which the call numbers in the next row depend.
        EXPECT_EQ(h.callCount("nvEncCreateBitstreamBuffer"), 5) << c.fail;
        EXPECT_EQ(h.liveCount("bitstreamBuffer"), 0) << c.fail;
    }
    h.reset();
    EXPECT_EQ(h.callCount("nvEncCreateBitstreamBuffer"), 0);
    // The entry point can fail too.
    setEnv("STANDIN_NVENC_FAIL", "NvEncodeAPICreateInstance#1=20");
    // The harness has already used the entry point to fill h.fn, so it is fetched again to see it
    // fail.
    PNVENCODEAPICREATEINSTANCE create = reinterpret_cast<PNVENCODEAPICREATEINSTANCE>(
        reinterpret_cast<void*>(GetProcAddress(h.nvenc, "NvEncodeAPICreateInstance")));
    NV_ENCODE_API_FUNCTION_LIST list;
    zero(list);
    list.version = NV_ENCODE_API_FUNCTION_LIST_VER;
    EXPECT_EQ(create(&list), NV_ENC_ERR_GENERIC);
    // The failed call left the list untouched. The setting covers the first call alone, so the
    // next one succeeds.
    EXPECT_EQ(list.nvEncEncodePicture, nullptr);
    EXPECT_EQ(create(&list), NV_ENC_SUCCESS);
}

// Separates orderly release from objects that the session had to clean up. The second kind is
// counted as orphans, so a leak remains visible after the session has gone.
TEST_F(StandinTest, CountsWhatIsAliveAndWhatTheSessionHadToRelease) {
    ASSERT_EQ(initialise(), NV_ENC_SUCCESS);
    {
        SequenceEncoder enc(h);
        ASSERT_EQ(enc.allocate(3, 64, 48, false), NV_ENC_SUCCESS);
        EXPECT_EQ(h.liveCount("session"), 1);
        EXPECT_EQ(h.liveCount("inputBuffer"), 3);
        EXPECT_EQ(h.liveCount("bitstreamBuffer"), 3);
        // Events are registered even though async is false: one per buffer set and one for the end
        // of the stream, so 3 + 1. With the session and the three buffers of each kind the total
        // is 11.
        EXPECT_EQ(h.liveCount("event"), 4);
        EXPECT_EQ(h.liveCount("all"), 11);
    }
    // Leaving the scope destroyed the SequenceEncoder, which gave everything back. Just the
    // session is left.
    EXPECT_EQ(h.liveCount("all"), 1);
    EXPECT_EQ(h.orphanCount(), 0);
    // Objects left behind are released with the session and counted.
    SequenceEncoder leak(h);
    ASSERT_EQ(leak.allocate(2, 64, 48, false), NV_ENC_SUCCESS);
    ASSERT_EQ(h.fn.nvEncDestroyEncoder(h.encoder), NV_ENC_SUCCESS);
    h.encoder = nullptr;
    EXPECT_EQ(h.liveCount("all"), 0);
    // Two inputs, two outputs and three events make 7.
    EXPECT_EQ(h.orphanCount(), 7);
    // The driver dropped its registrations, but the Windows handles belong to the test, so it
    // closes them itself.
    for (HANDLE e : leak.events)
        CloseHandle(e);
    CloseHandle(leak.eosEvent);
    // The lists are emptied so that the destructor does not try to release the same objects again
    // through a session that has ended.
    leak.events.clear();
    leak.eosEvent = nullptr;
    leak.inputs.clear();
    leak.outputs.clear();
}

// Follows a picture in device memory through registration, mapping, submission and reading, then
// undoes the steps in reverse. Each undo is repeated to see that a stale handle gets its own
// status.
TEST_F(StandinTest, CudaResourcesAreRegisteredMappedAndRead) {
    const uint32_t w = 64, hgt = 32;
    ASSERT_EQ(initialise(w, hgt, 30, 0, 30), NV_ENC_SUCCESS);
    // The allocation uses the calling thread's current CUDA context, so the harness's context is
    // pushed around it. Freeing the memory later needs the same.
    ASSERT_EQ(h.cuCtxPushCurrent(h.context), CUDA_SUCCESS);
    CUdeviceptr device = 0;
    size_t pitch = 0;
    // One allocation of 48 rows holds both planes: 32 of luma and 16 of interleaved chroma.
    ASSERT_EQ(h.cuMemAllocPitch(&device, &pitch, w, hgt * 3 / 2, 16), CUDA_SUCCESS);
    CUcontext popped = nullptr;
    h.cuCtxPopCurrent(&popped);
    // Device memory of the CUDA stand-in is memory of this process.
    uint8_t* memory = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(device));
    const std::vector<uint8_t> picture = makePicture(5, w, hgt);
    // Copied row by row because the allocation's pitch may exceed the 64 bytes of a picture row.
    for (uint32_t r = 0; r < hgt * 3 / 2; ++r)
        std::memcpy(memory + r * pitch, picture.data() + r * w, w);

    NV_ENC_REGISTER_RESOURCE reg;
    zero(reg);
    reg.version = NV_ENC_REGISTER_RESOURCE_VER;
    reg.resourceType = NV_ENC_INPUT_RESOURCE_TYPE_CUDADEVICEPTR;
    reg.width = w;
    reg.height = hgt;
    reg.pitch = static_cast<uint32_t>(pitch);
    reg.resourceToRegister = memory;
    ASSERT_EQ(h.fn.nvEncRegisterResource(h.encoder, &reg), NV_ENC_SUCCESS);
    // Registering makes the memory known to the session, but a submission takes the handle that
    // mapping returns, not the registered one.
    NV_ENC_MAP_INPUT_RESOURCE map;
    zero(map);
    map.version = NV_ENC_MAP_INPUT_RESOURCE_VER;
    map.registeredResource = reg.registeredResource;
    ASSERT_EQ(h.fn.nvEncMapInputResource(h.encoder, &map), NV_ENC_SUCCESS);
    EXPECT_EQ(h.liveCount("resource"), 1);
    EXPECT_EQ(h.liveCount("mapping"), 1);

    NV_ENC_OUTPUT_PTR out = createOutput();
    NV_ENC_PIC_PARAMS p;
    zero(p);
    p.version = NV_ENC_PIC_PARAMS_VER;
    p.inputWidth = w;
    p.inputHeight = hgt;
    p.inputBuffer = map.mappedResource;
    p.outputBitstream = out;
    p.bufferFmt = NV_ENC_BUFFER_FORMAT_NV12_PL;
    p.pictureStruct = NV_ENC_PIC_STRUCT_FRAME;
    p.inputTimeStamp = 9;
    ASSERT_EQ(h.fn.nvEncEncodePicture(h.encoder, &p), NV_ENC_SUCCESS);
    uint32_t readPitch = 0, readHeight = 0;
    const int n = h.lastInput(nullptr, 0, &readPitch, &readHeight);
    // The driver must use the pitch given at registration, not one of its own as with its input
    // buffers.
    EXPECT_EQ(readPitch, pitch);
    EXPECT_EQ(readHeight, hgt);
    std::vector<uint8_t> read(static_cast<size_t>(n));
    h.lastInput(read.data(), n, nullptr, nullptr);
    for (uint32_t r = 0; r < hgt * 3 / 2; ++r)
        ASSERT_EQ(std::memcmp(read.data() + r * pitch, picture.data() + r * w, w), 0) << "row " << r;
    NV_ENC_LOCK_BITSTREAM lock;
    zero(lock);
    lock.version = NV_ENC_LOCK_BITSTREAM_VER;
    lock.outputBitstream = out;
    ASSERT_EQ(h.fn.nvEncLockBitstream(h.encoder, &lock), NV_ENC_SUCCESS);
    EXPECT_EQ(lock.outputTimeStamp, 9u);
    EXPECT_EQ(lock.pictureType, static_cast<uint32_t>(NV_ENC_PIC_TYPE_IDR));
    EXPECT_EQ(h.fn.nvEncUnlockBitstream(h.encoder, out), NV_ENC_SUCCESS);
    EXPECT_EQ(h.fn.nvEncUnlockBitstream(h.encoder, out), NV_ENC_ERR_INVALID_CALL);

    // Unmapping comes before unregistering, and the device memory is freed last, when the driver
    // no longer refers to it.
    EXPECT_EQ(h.fn.nvEncUnmapInputResource(h.encoder, map.mappedResource), NV_ENC_SUCCESS);
    EXPECT_EQ(h.fn.nvEncUnmapInputResource(h.encoder, map.mappedResource), NV_ENC_ERR_RESOURCE_NOT_MAPPED);
    EXPECT_EQ(h.fn.nvEncUnregisterResource(h.encoder, reg.registeredResource), NV_ENC_SUCCESS);
    EXPECT_EQ(h.fn.nvEncUnregisterResource(h.encoder, reg.registeredResource), NV_ENC_ERR_RESOURCE_NOT_REGISTERED);
    map.registeredResource = reg.registeredResource;
    // The resource handle is stale now, so a new mapping has to be refused.
    EXPECT_EQ(h.fn.nvEncMapInputResource(h.encoder, &map), NV_ENC_ERR_RESOURCE_NOT_REGISTERED);
    h.fn.nvEncDestroyBitstreamBuffer(h.encoder, out);
    h.cuCtxPushCurrent(h.context);
    EXPECT_EQ(h.cuMemFree(device), CUDA_SUCCESS);
    h.cuCtxPopCurrent(&popped);
}

// Encodes 13 pictures per profile and inspects the finished byte stream: first the profile bytes
// of the leading SPS, then the number of NAL units of each kind.
TEST_F(StandinTest, StreamsCarryTheProfileAndParameterSetsAtEveryIdr) {
    struct Case {
        const GUID* profile;
        uint8_t profileIdc, constraints;
    };
    // High and Constrained High share profile_idc 100 and differ only in the constraint flags, so
    // both bytes are needed to tell them apart.
    const Case cases[] = {
        {&NV_ENC_H264_PROFILE_BASELINE_GUID, 66, 0xc0},
        {&NV_ENC_H264_PROFILE_MAIN_GUID, 77, 0x40},
        {&NV_ENC_H264_PROFILE_HIGH_GUID, 100, 0x00},
        {&NV_ENC_CODEC_PROFILE_AUTOSELECT_GUID, 100, 0x00},
        {&NV_ENC_H264_PROFILE_STEREO_GUID, 128, 0x00},
        {&NV_ENC_H264_PROFILE_HIGH_444_GUID, 244, 0x00},
        {&NV_ENC_H264_PROFILE_CONSTRAINED_HIGH_GUID, 100, 0x0c},
    };
    for (const Case& c : cases) {
        Harness local;
        std::string error;
        ASSERT_TRUE(local.load(error)) << error;
        ASSERT_EQ(local.open(), NV_ENC_SUCCESS);
        NV_ENC_INITIALIZE_PARAMS p;
        NV_ENC_CONFIG cfg;
        local.defaults(p, cfg, 32, 32, 3, 1, 6, *c.profile, false);
        ASSERT_EQ(local.fn.nvEncInitializeEncoder(local.encoder, &p), NV_ENC_SUCCESS);
        SequenceEncoder enc(local);
        ASSERT_EQ(enc.allocate(3, 32, 32, false), NV_ENC_SUCCESS);
        for (uint32_t f = 0; f < 13; ++f)
            enc.encode(makePicture(f, 32, 32), f + 1);
        ASSERT_EQ(enc.finish(), NV_ENC_SUCCESS);
        const std::vector<uint8_t>& s = enc.stream;
        ASSERT_GT(s.size(), 8u);
        EXPECT_EQ(s[4], 0x67);
        EXPECT_EQ(s[5], c.profileIdc);
        EXPECT_EQ(s[6], c.constraints);
        // NAL headers after each start code: SPS and PPS before each of the 3 IDR
        // pictures, reference slices with nal_ref_idc 3, B slices with 0.
        int sps = 0, pps = 0, idr = 0, refs = 0, bs = 0;
        // Escaping keeps 0 0 0 1 out of the payload, so a match is a real start code. The bound
        // leaves room to read the header byte behind it.
        for (size_t i = 0; i + 4 < s.size(); ++i) {
            if (s[i] == 0 && s[i + 1] == 0 && s[i + 2] == 0 && s[i + 3] == 1) {
                // The header is nal_ref_idc << 5 plus the unit type: 0x65 is an IDR slice with 3,
                // 0x61 another slice with 3, and 0x01 a slice with 0, which no other picture
                // refers to.
                switch (s[i + 4]) {
                case 0x67: ++sps; break;
                case 0x68: ++pps; break;
                case 0x65: ++idr; break;
                case 0x61: ++refs; break;
                case 0x01: ++bs; break;
                default: ADD_FAILURE() << "NAL header " << int(s[i + 4]);
                }
            }
        }
        // Baseline and Constrained High allow no B pictures. The latter is recognised by its
        // flags, as its profile_idc is also High's.
        const bool bAllowed = c.profileIdc != 66 && c.constraints != 0x0c;
        EXPECT_EQ(idr, 3);
        EXPECT_EQ(sps, 3);
        EXPECT_EQ(pps, 3);
        EXPECT_EQ(idr + refs + bs, 13);
        EXPECT_EQ(bs, bAllowed ? 4 : 0) << int(c.profileIdc);
    }
}

// A 65x33 picture has 17 chroma rows of 33 pairs, so its chroma rows are 66 bytes long, one more
// than its luma rows. Rounding down anywhere would lose the last column or row.
TEST_F(StandinTest, OddSizesAreEncodedWithTheSamplesAsSubmitted) {
    ASSERT_EQ(initialise(65, 33, 30, 1, 30), NV_ENC_SUCCESS);
    SequenceEncoder enc(h);
    ASSERT_EQ(enc.allocate(3, 65, 33, false), NV_ENC_SUCCESS);
    const std::vector<uint8_t> picture = makePicture(1, 65, 33);
    ASSERT_EQ(enc.encode(picture, 1), NV_ENC_SUCCESS);
    ASSERT_EQ(enc.finish(), NV_ENC_SUCCESS);
    ASSERT_EQ(enc.reports.size(), 1u);
    // 5 x 3 macroblocks of 384 sample bytes each, escapes and headers on top.
    EXPECT_GT(enc.reports[0].size, 15u * 384u);
    // The last luma row and the last chroma pair reached the driver.
    uint32_t pitch = 0, height = 0;
    // Called twice as before: once for the size and layout, once for the bytes.
    const int n = h.lastInput(nullptr, 0, &pitch, &height);
    std::vector<uint8_t> read(static_cast<size_t>(n));
    h.lastInput(read.data(), n, nullptr, nullptr);
    EXPECT_EQ(std::memcmp(read.data() + 32 * pitch, picture.data() + 32 * 65, 65), 0);
    // Chroma row 16 is the last. In the surface it lies 16 rows below the driver's own luma
    // height, in the packed picture behind 65 * 33 luma bytes and 16 rows of 66.
    EXPECT_EQ(std::memcmp(read.data() + (height + 16) * pitch, picture.data() + 65 * 33 + 16 * 66, 66), 0);
}
