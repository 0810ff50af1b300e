// The NVENC stand-in: a real nvEncodeAPI.dll that answers the encoder's calls the way
// the driver's answers are documented to mean, and writes a lossless H.264 stream
// (every macroblock I_PCM) that a standard decoder plays back exactly.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "StandinNvenc.h"
#include "common/ContainedCall.h"
#include "cudaEncoder_static/NvEncodeApi.h"
#include "h264pcm/H264PcmCoder.h"

namespace {

using h264pcm::PictureKind;

const uint32_t MAX_ENCODE_SIZE = 4096;

// ---------------------------------------------------------------- configuration

std::string readEnv(const char* name, bool* isSet) {
    char buffer[4096];
    // GetEnvironmentVariableA answers 0 both for an empty value and for a missing variable.
    // Clearing the last error first keeps an ERROR_ENVVAR_NOT_FOUND left by an earlier call from
    // making an empty value look unset.
    SetLastError(ERROR_SUCCESS);
    // When the value does not fit, the result is the size needed, which is larger than the buffer.
    // A value of more than 4095 characters is therefore reported as not set, with an empty text.
    const DWORD n = GetEnvironmentVariableA(name, buffer, sizeof(buffer));
    *isSet = n > 0 && n < sizeof(buffer);
    if (!*isSet) {
        // An empty value reads back as 0 with no error.
        *isSet = n == 0 && GetLastError() != ERROR_ENVVAR_NOT_FOUND;
        return std::string();
    }
    return std::string(buffer, n);
}

// Splits at commas, trims spaces and tabs, and drops items that are empty after trimming, so " a,
// ,b" gives "a" and "b". The other parsers here rely on never seeing an empty item.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    // The comparison includes start == size so that the last item, which has no comma after it,
    // goes through the same path. For "a,b" start takes the values 0, 2 and 4, and the loop ends
    // at 4.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        std::string item = text.substr(start, end - start);
        item.erase(0, item.find_first_not_of(" \t"));
        // For an item of blanks only, the line above has already emptied it. find_last_not_of then
        // answers npos, npos + 1 wraps to 0, and the erase does nothing harmful.
        item.erase(item.find_last_not_of(" \t") + 1);
        if (!item.empty())
            items.push_back(item);
        start = end + 1;
    }
    return items;
}

// What the encoder claims to support. It is rebuilt from the environment by readConfig for each
// query and each initialisation, so a change of the variables takes effect at the next call, even
// within an open session.
struct Config {
    std::vector<GUID> codecs;
    std::vector<int> profiles;
    uint32_t presets = 3;
    std::vector<uint32_t> formats;
    // Added to what the count queries answer but not to what the list queries deliver, so the two
    // can be made to disagree.
    uint32_t countExtra = 0;
};

// Each variable falls back to its default only when it is unset. A variable that is set but lists
// nothing usable gives an empty list instead, which is how a driver without codecs, profiles or
// formats is configured.
Config readConfig() {
    Config c;
    bool set = false;
    std::string text = readEnv("STANDIN_NVENC_CODECS", &set);
    if (!set)
        text = "h264";
    // Unknown codec names are dropped silently. The codec "other" appears in the lists, but
    // initializeEncoder still refuses it because it accepts H.264 alone.
    for (const std::string& item : splitList(text)) {
        if (item == "h264")
            c.codecs.push_back(NV_ENC_CODEC_H264_GUID);
        else if (item == "other")
            c.codecs.push_back(STANDIN_NVENC_OTHER_CODEC_GUID);
    }
    text = readEnv("STANDIN_NVENC_PROFILES", &set);
    if (!set)
        text = "0,66,77,100,128,244,257";
    for (const std::string& item : splitList(text))
        if (item != "none")
            c.profiles.push_back(std::atoi(item.c_str()));
    text = readEnv("STANDIN_NVENC_PRESETS", &set);
    // Base 0 lets the number be written in decimal or, with a 0x prefix, in hexadecimal. Text that
    // is no number reads as 0, which means no presets.
    if (set)
        c.presets = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 0));
    text = readEnv("STANDIN_NVENC_FORMATS", &set);
    if (!set)
        text = "1,3";
    for (const std::string& item : splitList(text))
        if (item != "none")
            c.formats.push_back(static_cast<uint32_t>(std::strtoul(item.c_str(), nullptr, 0)));
    text = readEnv("STANDIN_NVENC_COUNT_EXTRA", &set);
    if (set)
        c.countExtra = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 0));
    return c;
}

bool sameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// Linear search by GUID value. An empty list contains nothing, so every codec or profile is
// refused when none is configured.
bool listed(const std::vector<GUID>& list, const GUID& g) {
    for (const GUID& x : list)
        if (sameGuid(x, g))
            return true;
    return false;
}

// ---------------------------------------------------------------- failures and counts

struct Failure {
    // One entry of STANDIN_NVENC_FAIL, written "function[#call[+]]=status". For example
    // "nvEncLockBitstream#3+=8" gives call 3, onward true and status 8: calls 1 and 2 go through,
    // and the third and all later ones answer 8.
    std::string function;
    int call = 0; // 0: every call
    bool onward = false;
    NVENCSTATUS status = NV_ENC_SUCCESS;
};

// Guards all the globals below and everything reachable from a session. It is not recursive, so
// code that already holds it must not go through an entry point again.
std::mutex g_mutex;
// Waited on by lockBitstream together with g_mutex. It is notified when a bitstream buffer has
// been filled and when a session is destroyed.
std::condition_variable g_ready;
// The text from which g_failures was parsed. Comparing it with the current variable tells whether
// the list has to be parsed again.
std::string g_failText;
std::vector<Failure> g_failures;
std::map<std::string, int> g_calls;
// Session objects that were still registered when their encoder was destroyed, summed up until
// StandinNvencReset.
int g_orphans = 0;

// Takes over a changed STANDIN_NVENC_FAIL. The call counts restart together with the list, so "#1"
// means the first call after the change and not the first one of the process. The caller holds
// g_mutex.
void refreshFailures() {
    bool set = false;
    const std::string text = readEnv("STANDIN_NVENC_FAIL", &set);
    // Unset and empty read as the same text, so switching between those two neither parses again
    // nor clears the counts.
    if (text == g_failText)
        return;
    g_failText = text;
    g_failures.clear();
    g_calls.clear();
    for (const std::string& item : splitList(text)) {
        const size_t eq = item.find('=');
        // An entry without '=' has no status to answer and is ignored.
        if (eq == std::string::npos)
            continue;
        Failure f;
        std::string name = item.substr(0, eq);
        f.status = static_cast<NVENCSTATUS>(std::atoi(item.c_str() + eq + 1));
        const size_t hash = name.find('#');
        if (hash != std::string::npos) {
            std::string count = name.substr(hash + 1);
            name = name.substr(0, hash);
            // The plus sign has to come off before the number is read. "2+" becomes onward with
            // call 2, while "2" alone matches the second call only.
            if (!count.empty() && count.back() == '+') {
                f.onward = true;
                count.pop_back();
            }
            f.call = std::atoi(count.c_str());
        }
        f.function = name;
        g_failures.push_back(f);
    }
}

/// Counts a call and answers the failure configured for it (0 for none). The caller
/// holds g_mutex.
NVENCSTATUS enter(const char* function) {
    refreshFailures();
    // The call is counted before any failure is looked up, so a call that is made to fail counts
    // too. With "#2" the first call passes, the second fails and the third passes again.
    const int n = ++g_calls[function];
    // Entries are tried in the order of the text and the first one that applies decides. An entry
    // for the same function whose call number does not match yet leaves the search running.
    for (const Failure& f : g_failures) {
        if (f.function != function)
            continue;
        if (f.call == 0 || n == f.call || (f.onward && n >= f.call))
            return f.status;
    }
    return NV_ENC_SUCCESS;
}

// ---------------------------------------------------------------- objects

struct InputBuffer {
    // The size in samples as created. pitch is the row length in bytes, for the luma rows and for
    // the chroma rows that follow them.
    uint32_t width = 0, height = 0, pitch = 0;
    NV_ENC_BUFFER_FORMAT format = NV_ENC_BUFFER_FORMAT_NV12_PL;
    std::vector<uint8_t> bytes;
    // Set between lockInputBuffer and unlockInputBuffer. encodePicture refuses the buffer during
    // that time.
    bool locked = false;
};

// A buffer goes from idle to waiting (encodePicture), to ready (codeInto), to locked
// (lockBitstream) and back to idle (unlockBitstream). ready stays true while it is locked, and
// waiting and ready are never true together.
struct BitstreamBuffer {
    std::vector<uint8_t> data;
    bool waiting = false; // submitted, not filled yet
    bool ready = false;   // filled, may be locked
    bool locked = false;
    // These describe the picture that was coded into the buffer. With B pictures that is often not
    // the picture submitted along with it, so a caller must take index and time stamp from here.
    uint32_t frameIdx = 0;
    uint64_t timeStamp = 0, duration = 0;
    uint32_t pictureType = NV_ENC_PIC_TYPE_UNKNOWN;
    // The completion event given with the submission, or null in a synchronous session. The handle
    // belongs to the caller; it is signalled here but never closed.
    HANDLE event = nullptr;
};

// Registered device memory, which is referenced and not copied. The memory has to stay valid for
// as long as pictures are submitted from it, since encodePicture reads it then.
struct Resource {
    const uint8_t* pointer = nullptr;
    uint32_t width = 0, height = 0, pitch = 0;
};

// Handed out as an input pointer for encodePicture. It points into the session's resources, so it
// must not outlive its Resource; unregisterResource takes care of that.
struct Mapping {
    Resource* resource = nullptr;
};

/// A picture copied at submission, waiting for its turn in coding order.
struct PendingPicture {
    // Position in submission order, starting at 0. decide derives the picture kind from it.
    uint32_t index = 0;
    uint64_t timeStamp = 0, duration = 0;
    std::vector<uint8_t> bytes;
    uint32_t pitch = 0;
    // Offset of the first chroma row in bytes, which depends on the height of the source surface
    // and not on the encoded height.
    size_t chromaOffset = 0;
};

// State behind one encoder handle. The sets own their objects, except for the event handles, and
// also serve as the list of valid handles: a pointer from the caller is looked up in its set
// before it is dereferenced.
struct Session {
    void* context = nullptr;
    bool initialised = false;
    // A copy whose encodeConfig points to the config member below, so it does not depend on the
    // caller's structure after initialisation.
    NV_ENC_INITIALIZE_PARAMS init{};
    NV_ENC_CONFIG config{};
    std::set<InputBuffer*> inputs;
    std::set<BitstreamBuffer*> outputs;
    std::set<HANDLE> events;
    std::set<Resource*> resources;
    std::set<Mapping*> mappings;
    // Null until initializeEncoder has succeeded. The calls that need it check initialised first.
    std::unique_ptr<h264pcm::H264PcmCoder> coder;
    size_t maxPictureSize = 0;
    uint32_t nextIndex = 0;
    // The number of B pictures between two anchors, that is frameIntervalP - 1, or 0 when the
    // profile does not allow B pictures.
    uint32_t bFrames = 0;
    uint32_t gopLength = 0; // 0: no I pictures but IDR ones
    uint32_t idrPeriod = 0; // 0: only the first picture is IDR
    bool async = false;
    // B pictures in submission order, held back until the anchor that follows them has been coded.
    std::deque<PendingPicture> pendingB;
    // Buffers in submission order. Coded pictures fill them from the front in coding order, so a
    // buffer is tied to a turn and not to the picture it was submitted with.
    std::deque<BitstreamBuffer*> waitingOutputs;
};

std::set<Session*> g_sessions;
// The last accepted initialisation and the last accepted picture are kept outside the session, so
// they can still be read after the encoder has been destroyed.
bool g_haveInit = false;
NV_ENC_INITIALIZE_PARAMS g_lastInit{};
NV_ENC_CONFIG g_lastConfig{};
bool g_havePic = false;
NV_ENC_PIC_PARAMS g_lastPic{};
std::vector<uint8_t> g_lastInput;
uint32_t g_lastInputPitch = 0, g_lastInputHeight = 0;

// Compares the pointer value only. A stale or foreign handle is therefore answered with null
// without its memory being touched.
Session* findSession(void* encoder) {
    Session* s = static_cast<Session*>(encoder);
    return g_sessions.count(s) ? s : nullptr;
}

// GetModuleHandleW finds nvcuda.dll only if the process has loaded it already, and does not load
// it. Without that module, or without the export in it, no context counts as live and no session
// can be opened.
bool isLiveCudaContext(void* context) {
    HMODULE cuda = GetModuleHandleW(L"nvcuda.dll");
    if (cuda == nullptr)
        return false;
    typedef int(__cdecl * Query)(void*);
    Query query = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(cuda, "StandinCudaIsLiveContext")));
    return query != nullptr && query(context) != 0;
}

// Size of an NV12 surface: full luma rows plus half as many chroma rows, rounded up for an odd
// height. Pitch 128 and height 5 give 128 * (5 + 3) = 1024 bytes. The cast keeps the product from
// overflowing 32 bits on a 64-bit build.
size_t surfaceBytes(uint32_t pitch, uint32_t height) {
    return static_cast<size_t>(pitch) * (height + (height + 1) / 2);
}

// ---------------------------------------------------------------- picture decisions

PictureKind decide(const Session& s, uint32_t n) {
    // Position within the IDR period. Example with 3 B pictures and both periods 10: 0 is IDR, 1
    // to 3 are B, 4 is P, 5 to 7 are B, 8 is P, 9 is P because 10 starts anew, and 10 is IDR.
    const uint32_t q = s.idrPeriod ? n % s.idrPeriod : n;
    if (q == 0)
        return PictureKind::Idr;
    if (s.gopLength && q % s.gopLength == 0)
        return PictureKind::I;
    if (s.bFrames == 0)
        return PictureKind::P;
    const uint32_t k = s.gopLength ? q % s.gopLength : q;
    if (k % (s.bFrames + 1) == 0)
        return PictureKind::P;
    // A B picture never spans a GOP start: the picture before one is an anchor.
    uint32_t toNextStart = UINT32_MAX;
    if (s.gopLength)
        toNextStart = s.gopLength - k;
    // The two periods need not be multiples of each other, so the nearer start counts. With GOP
    // length 4 and IDR period 6, picture 5 is 3 before the next GOP start but only 1 before the
    // IDR picture, and becomes P.
    if (s.idrPeriod)
        toNextStart = std::min(toNextStart, s.idrPeriod - q);
    return toNextStart == 1 ? PictureKind::P : PictureKind::B;
}

uint32_t pictureTypeOf(PictureKind kind) {
    switch (kind) {
    case PictureKind::Idr: return NV_ENC_PIC_TYPE_IDR;
    case PictureKind::I: return NV_ENC_PIC_TYPE_I;
    case PictureKind::P: return NV_ENC_PIC_TYPE_P;
    default: return NV_ENC_PIC_TYPE_B;
    }
}

/// Codes one picture into the oldest waiting bitstream buffer.
void codeInto(Session& s, const PendingPicture& picture, PictureKind kind) {
    // The queue can run short when a waiting buffer has been destroyed. The picture is then
    // dropped, since there is nowhere to write it.
    if (s.waitingOutputs.empty())
        return;
    BitstreamBuffer* out = s.waitingOutputs.front();
    s.waitingOutputs.pop_front();
    h264pcm::Nv12Picture nv12;
    nv12.luma = picture.bytes.data();
    nv12.lumaPitch = picture.pitch;
    nv12.chroma = picture.bytes.data() + picture.chromaOffset;
    nv12.chromaPitch = picture.pitch;
    out->data.clear();
    // clear keeps the capacity, so this allocates only if the buffer has less room than the
    // largest picture needs.
    out->data.reserve(s.maxPictureSize);
    s.coder->code(out->data, kind, picture.index, nv12);
    out->frameIdx = picture.index;
    out->timeStamp = picture.timeStamp;
    out->duration = picture.duration;
    out->pictureType = pictureTypeOf(kind);
    // The state changes only after the data and its description are complete. If the coder throws,
    // the buffer is not marked ready.
    out->waiting = false;
    out->ready = true;
    if (out->event)
        SetEvent(out->event);
    g_ready.notify_all();
}

// Writes in coding order: a B picture refers to the anchor after it, so that anchor goes first.
// With pictures 1 to 3 pending and 4 as the anchor, the four waiting buffers receive 4, 1, 2, 3.
void codeAnchorAndPending(Session& s, const PendingPicture& anchor, PictureKind kind) {
    codeInto(s, anchor, kind);
    for (const PendingPicture& b : s.pendingB)
        codeInto(s, b, PictureKind::B);
    s.pendingB.clear();
}

// Ends the stream when B pictures are left without a following anchor. The last one is coded as P
// and becomes the anchor of the others: 5 and 6 pending come out as 6 (P), then 5 (B).
void drain(Session& s) {
    if (s.pendingB.empty())
        return;
    // The picture is moved out and removed from the queue first, otherwise codeAnchorAndPending
    // would code it a second time as a B picture.
    PendingPicture last = std::move(s.pendingB.back());
    s.pendingB.pop_back();
    codeAnchorAndPending(s, last, PictureKind::P);
}

// Counts what the caller left behind and frees it. The session must already be out of g_sessions.
// Event registrations count as well, but the handles stay open because they are the caller's.
void destroySessionObjects(Session* s) {
    g_orphans += static_cast<int>(s->inputs.size() + s->outputs.size() + s->events.size() + s->resources.size() +
                                  s->mappings.size());
    for (InputBuffer* b : s->inputs)
        delete b;
    for (BitstreamBuffer* b : s->outputs)
        delete b;
    for (Resource* r : s->resources)
        delete r;
    for (Mapping* m : s->mappings)
        delete m;
    delete s;
}

// ---------------------------------------------------------------- the driver functions

/// The first checks of every call that takes a versioned structure.
template <class T>
NVENCSTATUS checkStruct(const T* params, uint32_t version) {
    // Null is checked before the version is read. Callers use the result directly as a condition,
    // where any status other than success returns at once.
    if (params == nullptr)
        return NV_ENC_ERR_INVALID_PTR;
    return params->version == version ? NV_ENC_SUCCESS : NV_ENC_ERR_INVALID_VERSION;
}

// Starts a driver function: takes g_mutex until the function returns, counts the call and answers
// a configured failure. This happens before any argument is checked, so calls with bad arguments
// are counted too. The lock is a unique_lock in the function's own scope because lockBitstream
// waits with it.
#define STANDIN_ENTER(name)                                                                                            \
    std::unique_lock<std::mutex> lock(g_mutex);                                                                        \
    {                                                                                                                  \
        const NVENCSTATUS injected = enter(name);                                                                      \
        if (injected != NV_ENC_SUCCESS)                                                                                \
            return injected;                                                                                           \
    }

// Resolves the caller's handle to s. It expects a parameter named encoder and must come after
// STANDIN_ENTER, since g_sessions is read under the lock.
#define STANDIN_SESSION()                                                                                              \
    Session* s = findSession(encoder);                                                                                 \
    if (s == nullptr)                                                                                                  \
        return NV_ENC_ERR_INVALID_ENCODERDEVICE;

// Creates a session for a live CUDA context. The session only refers to the context, and no
// encoder settings are known until initializeEncoder; resources and events can be registered
// before that, buffers cannot be created.
NVENCSTATUS openEncodeSessionEx(NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS* params, void** encoder) {
    STANDIN_ENTER("nvEncOpenEncodeSessionEx");
    if (params == nullptr || encoder == nullptr)
        return NV_ENC_ERR_INVALID_PTR;
    if (params->version != NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS_VER || params->apiVersion != NVENCAPI_VERSION)
        return NV_ENC_ERR_INVALID_VERSION;
    // Only CUDA devices are taken, because the check that follows asks the loaded nvcuda.dll about
    // the context.
    if (params->deviceType != NV_ENC_DEVICE_TYPE_CUDA)
        return NV_ENC_ERR_UNSUPPORTED_DEVICE;
    if (params->device == nullptr || !isLiveCudaContext(params->device))
        return NV_ENC_ERR_INVALID_DEVICE;
    for (Session* other : g_sessions)
        if (other->context == params->device)
            return NV_ENC_ERR_INVALID_CALL; // one session per context
    Session* s = new Session();
    s->context = params->device;
    g_sessions.insert(s);
    *encoder = s;
    return NV_ENC_SUCCESS;
}

// Pictures still held back as B pictures are discarded, not coded. A caller that wants them has to
// send the end-of-stream picture first.
NVENCSTATUS destroyEncoder(void* encoder) {
    STANDIN_ENTER("nvEncDestroyEncoder");
    STANDIN_SESSION();
    g_sessions.erase(s);
    destroySessionObjects(s);
    // Wakes a thread waiting in lockBitstream. It finds through findSession that the session is
    // gone and returns without touching the freed memory.
    g_ready.notify_all();
    return NV_ENC_SUCCESS;
}

/// Profiles exist for H.264 only.
std::vector<GUID> profileGuids(const Config& c, const GUID& codec) {
    // An empty list for another codec makes its profile count 0 (plus the configured surplus). It
    // also means that no profile is accepted for it at initialisation.
    std::vector<GUID> list;
    if (!sameGuid(codec, NV_ENC_CODEC_H264_GUID))
        return list;
    // A configured number for which standinNvencProfileGuid answers null is left out, so the list
    // can be shorter than the configuration.
    for (int p : c.profiles)
        if (const GUID* g = standinNvencProfileGuid(p))
            list.push_back(*g);
    return list;
}

// The unused codec parameter, here and in the two functions below, gives all of them the ItemsOf
// signature that countItems and listItems take.
std::vector<GUID> codecGuids(const Config& c, const GUID&) { return c.codecs; }

std::vector<GUID> presetGuids(const Config& c, const GUID&) {
    std::vector<GUID> list;
    for (uint32_t i = 0; i < c.presets; ++i)
        list.push_back(standinNvencPresetGuid(i));
    return list;
}

std::vector<NV_ENC_BUFFER_FORMAT> formatsOf(const Config& c, const GUID&) {
    std::vector<NV_ENC_BUFFER_FORMAT> list;
    for (uint32_t f : c.formats)
        list.push_back(static_cast<NV_ENC_BUFFER_FORMAT>(f));
    return list;
}

/// What a query lists for a codec.
template <class T>
using ItemsOf = std::vector<T> (*)(const Config& c, const GUID& codec);

/// The core of every count query: the number of items plus the configured surplus.
/// `codec` is null for the codec query itself (no codec to check).
template <class T>
NVENCSTATUS countItems(const char* function, void* encoder, const GUID* codec, ItemsOf<T> items,
                       uint32_t* count) {
    STANDIN_ENTER(function);
    STANDIN_SESSION();
    (void)s;
    if (count == nullptr)
        return NV_ENC_ERR_INVALID_PTR;
    // Read under the lock and anew for each query. With 3 presets and a surplus of 2 the count is
    // 5, while listItems delivers at most 3 and reports 3.
    const Config c = readConfig();
    if (codec != nullptr && !listed(c.codecs, *codec))
        return NV_ENC_ERR_UNSUPPORTED_PARAM;
    *count = static_cast<uint32_t>(items(c, codec ? *codec : GUID{}).size()) + c.countExtra;
    return NV_ENC_SUCCESS;
}

/// The core of every list query: as many items as the array takes.
template <class T>
NVENCSTATUS listItems(const char* function, void* encoder, const GUID* codec, ItemsOf<T> items, T* array,
                      uint32_t arraySize, uint32_t* count) {
    STANDIN_ENTER(function);
    STANDIN_SESSION();
    (void)s;
    if (array == nullptr || count == nullptr)
        return NV_ENC_ERR_INVALID_PTR;
    const Config c = readConfig();
    if (codec != nullptr && !listed(c.codecs, *codec))
        return NV_ENC_ERR_UNSUPPORTED_PARAM;
    const std::vector<T> list = items(c, codec ? *codec : GUID{});
    // Limits the copy to the caller's array. An array that is too small is not an error: the first
    // entries are copied and the count tells how many.
    const uint32_t n = std::min(arraySize, static_cast<uint32_t>(list.size()));
    std::copy(list.begin(), list.begin() + n, array);
    *count = n;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS getEncodeGUIDCount(void* encoder, uint32_t* count) {
    return countItems<GUID>("nvEncGetEncodeGUIDCount", encoder, nullptr, codecGuids, count);
}

NVENCSTATUS getEncodeGUIDs(void* encoder, GUID* guids, uint32_t arraySize, uint32_t* count) {
    return listItems<GUID>("nvEncGetEncodeGUIDs", encoder, nullptr, codecGuids, guids, arraySize, count);
}

NVENCSTATUS getEncodeProfileGUIDCount(void* encoder, GUID encodeGUID, uint32_t* count) {
    return countItems<GUID>("nvEncGetEncodeProfileGUIDCount", encoder, &encodeGUID, profileGuids, count);
}

NVENCSTATUS getEncodeProfileGUIDs(void* encoder, GUID encodeGUID, GUID* guids, uint32_t arraySize,
                                           uint32_t* count) {
    return listItems<GUID>("nvEncGetEncodeProfileGUIDs", encoder, &encodeGUID, profileGuids, guids, arraySize,
                           count);
}

NVENCSTATUS getEncodePresetCount(void* encoder, GUID encodeGUID, uint32_t* count) {
    return countItems<GUID>("nvEncGetEncodePresetCount", encoder, &encodeGUID, presetGuids, count);
}

NVENCSTATUS getEncodePresetGUIDs(void* encoder, GUID encodeGUID, GUID* guids, uint32_t arraySize,
                                          uint32_t* count) {
    return listItems<GUID>("nvEncGetEncodePresetGUIDs", encoder, &encodeGUID, presetGuids, guids, arraySize,
                           count);
}

// Position of a preset among the configured ones, or -1. Only the first c.presets GUIDs exist, so
// lowering STANDIN_NVENC_PRESETS makes higher presets unknown.
int presetIndexOf(const Config& c, const GUID& preset) {
    for (uint32_t i = 0; i < c.presets; ++i)
        if (sameGuid(preset, standinNvencPresetGuid(i)))
            return static_cast<int>(i);
    return -1;
}

// Gives each preset a configuration of its own by adding the preset's index to most values. Preset
// 2, for example, has GOP length 202, an average bit rate of 5000002 and a minimum QP of 12 for P
// pictures.
NVENCSTATUS getEncodePresetConfig(void* encoder, GUID encodeGUID, GUID presetGUID,
                                           NV_ENC_PRESET_CONFIG* presetConfig) {
    STANDIN_ENTER("nvEncGetEncodePresetConfig");
    STANDIN_SESSION();
    (void)s;
    if (presetConfig == nullptr)
        return NV_ENC_ERR_INVALID_PTR;
    // Both versions are the caller's to fill in, that of the outer structure and that of the
    // configuration inside it.
    if (presetConfig->version != NV_ENC_PRESET_CONFIG_VER || presetConfig->presetCfg.version != NV_ENC_CONFIG_VER)
        return NV_ENC_ERR_INVALID_VERSION;
    const Config c = readConfig();
    if (!listed(c.codecs, encodeGUID))
        return NV_ENC_ERR_UNSUPPORTED_PARAM;
    const int index = presetIndexOf(c, presetGUID);
    if (index < 0)
        return NV_ENC_ERR_INVALID_PARAM;
    const uint32_t i = static_cast<uint32_t>(index);
    NV_ENC_CONFIG& cfg = presetConfig->presetCfg;
    std::memset(&cfg, 0, sizeof(cfg));
    // The memset has just cleared the version too. It must be set again, or initializeEncoder
    // would refuse the configuration when the caller passes it on.
    cfg.version = NV_ENC_CONFIG_VER;
    cfg.profileGUID = NV_ENC_H264_PROFILE_HIGH_GUID;
    cfg.gopLength = 200 + i;
    // With a profile that allows B pictures this means three of them between anchors.
    cfg.frameIntervalP = 4;
    cfg.frameFieldMode = NV_ENC_PARAMS_FRAME_FIELD_MODE_FRAME;
    cfg.reserved[0] = 0x5e700000u + i;
    cfg.rcParams.averageBitRate = 5000000 + i;
    cfg.rcParams.enableMinQP = 1;
    cfg.rcParams.minQP.qpInterP = 10 + i;
    cfg.rcParams.minQP.qpInterB = 11 + i;
    cfg.rcParams.minQP.qpIntra = 12 + i;
    cfg.encodeCodecConfig.h264Config.level = 40 + i;
    cfg.encodeCodecConfig.h264Config.reserved[0] = 0x5e710000u + i;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS getInputFormatCount(void* encoder, GUID encodeGUID, uint32_t* count) {
    return countItems<NV_ENC_BUFFER_FORMAT>("nvEncGetInputFormatCount", encoder, &encodeGUID, formatsOf, count);
}

NVENCSTATUS getInputFormats(void* encoder, GUID encodeGUID, NV_ENC_BUFFER_FORMAT* formats,
                                     uint32_t arraySize, uint32_t* count) {
    return listItems<NV_ENC_BUFFER_FORMAT>("nvEncGetInputFormats", encoder, &encodeGUID, formatsOf, formats,
                                           arraySize, count);
}

/// Appends what an accepted initialisation asked for to the file STANDIN_NVENC_SETTINGS_LOG
/// names, so that a test can read what a program of its own reached the driver with.
void recordSettings(const NV_ENC_INITIALIZE_PARAMS& params, const NV_ENC_CONFIG& cfg) {
    // Called by initializeEncoder under g_mutex. Failures to open or write the file are ignored,
    // so logging never changes the answer of the initialisation.
    bool set = false;
    const std::string path = readEnv("STANDIN_NVENC_SETTINGS_LOG", &set);
    if (path.empty())
        return;
    // Append access puts each line at the end of the file, and the sharing flags let other
    // processes read and write it meanwhile. The file is created if it does not exist.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    char line[256];
    const int n = std::snprintf(line, sizeof(line),
                                "size %ux%u frameRate %u/%u rateControlMode %u averageBitRate %u maxBitRate %u "
                                "vbvBufferSize %u\r\n",
                                params.encodeWidth, params.encodeHeight, params.frameRateNum, params.frameRateDen,
                                cfg.rcParams.rateControlMode, cfg.rcParams.averageBitRate, cfg.rcParams.maxBitRate,
                                cfg.rcParams.vbvBufferSize);
    DWORD written = 0;
    // snprintf answers the length the full line would have had, which can exceed the buffer. The
    // limit of 255 leaves out the terminating zero, and a negative result writes nothing.
    if (n > 0)
        WriteFile(file, line, static_cast<DWORD>(std::min<size_t>(static_cast<size_t>(n), sizeof(line) - 1)),
                  &written, nullptr);
    CloseHandle(file);
}

// Checks everything first and changes the session only afterwards, so a refused call can be
// repeated with other parameters. A session can be initialised successfully once.
NVENCSTATUS initializeEncoder(void* encoder, NV_ENC_INITIALIZE_PARAMS* params) {
    STANDIN_ENTER("nvEncInitializeEncoder");
    STANDIN_SESSION();
    if (const NVENCSTATUS st = checkStruct(params, NV_ENC_INITIALIZE_PARAMS_VER))
        return st;
    if (s->initialised)
        return NV_ENC_ERR_INVALID_CALL;
    if (params->encodeConfig == nullptr)
        return NV_ENC_ERR_INVALID_PARAM;
    const NV_ENC_CONFIG& cfg = *params->encodeConfig;
    if (cfg.version != NV_ENC_CONFIG_VER)
        return NV_ENC_ERR_INVALID_VERSION;
    const Config c = readConfig();
    // Being listed is not enough, since the configured list may also contain the codec that is
    // there only to be seen in queries.
    if (!listed(c.codecs, params->encodeGUID) || !sameGuid(params->encodeGUID, NV_ENC_CODEC_H264_GUID))
        return NV_ENC_ERR_UNSUPPORTED_PARAM;
    if (!listed(profileGuids(c, params->encodeGUID), cfg.profileGUID))
        return NV_ENC_ERR_UNSUPPORTED_PARAM;
    // The preset is optional: a zeroed presetGUID passes, any other must be one of the configured
    // presets.
    static const GUID none = {};
    if (!sameGuid(params->presetGUID, none) && presetIndexOf(c, params->presetGUID) < 0)
        return NV_ENC_ERR_UNSUPPORTED_PARAM;
    if (params->encodeWidth == 0 || params->encodeHeight == 0 || params->frameRateNum == 0 ||
        params->frameRateDen == 0)
        return NV_ENC_ERR_INVALID_PARAM;
    // The H.264 encoder's limit.
    if (params->encodeWidth > MAX_ENCODE_SIZE || params->encodeHeight > MAX_ENCODE_SIZE ||
        params->maxEncodeWidth > MAX_ENCODE_SIZE || params->maxEncodeHeight > MAX_ENCODE_SIZE)
        return NV_ENC_ERR_INVALID_PARAM;
    // A maximum of 0 means not given. Otherwise it must cover the encode size: 1280 for a width of
    // 1920 is refused.
    if ((params->maxEncodeWidth != 0 && params->maxEncodeWidth < params->encodeWidth) ||
        (params->maxEncodeHeight != 0 && params->maxEncodeHeight < params->encodeHeight))
        return NV_ENC_ERR_INVALID_PARAM;

    // The structure is copied, but its encodeConfig would still point to the caller's memory, so
    // it is redirected to the session's own copy.
    s->init = *params;
    s->config = cfg;
    s->init.encodeConfig = &s->config;
    g_lastInit = *params;
    g_lastConfig = cfg;
    g_haveInit = true;
    recordSettings(*params, cfg);

    h264pcm::StreamParams stream;
    bool bAllowed = true;
    // Maps the profile GUID to the profile number of the stream. Profiles without a branch of
    // their own, High included, end up as 100 in the last one.
    if (sameGuid(cfg.profileGUID, NV_ENC_H264_PROFILE_BASELINE_GUID)) {
        stream.profileIdc = 66;
        bAllowed = false;
    } else if (sameGuid(cfg.profileGUID, NV_ENC_H264_PROFILE_MAIN_GUID)) {
        stream.profileIdc = 77;
    } else if (sameGuid(cfg.profileGUID, NV_ENC_H264_PROFILE_STEREO_GUID)) {
        stream.profileIdc = 128;
    } else if (sameGuid(cfg.profileGUID, NV_ENC_H264_PROFILE_HIGH_444_GUID)) {
        stream.profileIdc = 244;
    } else if (sameGuid(cfg.profileGUID, NV_ENC_H264_PROFILE_CONSTRAINED_HIGH_GUID)) {
        // Constrained high is high without B slices.
        stream.profileIdc = 100;
        stream.constraintSet4 = true;
        stream.constraintSet5 = true;
        bAllowed = false;
    } else {
        stream.profileIdc = 100;
    }
    // The comparison comes first because 0 and 1 both mean no B pictures; subtracting from 0 would
    // give a huge unsigned count. frameIntervalP 4 gives 3.
    s->bFrames = bAllowed && cfg.frameIntervalP > 1 ? cfg.frameIntervalP - 1 : 0;
    s->gopLength = cfg.gopLength == 0xffffffffu ? 0 : cfg.gopLength;
    // Without an IDR period of its own each GOP starts with an IDR picture. If the GOP is endless
    // as well, the result is 0 and only picture 0 is IDR.
    s->idrPeriod = cfg.encodeCodecConfig.h264Config.idrPeriod ? cfg.encodeCodecConfig.h264Config.idrPeriod
                                                               : s->gopLength;
    stream.width = static_cast<int>(params->encodeWidth);
    stream.height = static_cast<int>(params->encodeHeight);
    stream.frameRateNum = params->frameRateNum;
    stream.frameRateDen = params->frameRateDen;
    // Must agree with decide: B pictures are produced exactly when bFrames is not 0, and the coder
    // is told so before the first picture.
    stream.bPictures = s->bFrames > 0;
    s->coder.reset(new h264pcm::H264PcmCoder(stream));
    s->maxPictureSize = s->coder->maxAccessUnitSize();
    s->async = params->enableEncodeAsync != 0;
    s->nextIndex = 0;
    // Set last. If creating the coder throws, the session still counts as not initialised and no
    // picture is accepted.
    s->initialised = true;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS createInputBuffer(void* encoder, NV_ENC_CREATE_INPUT_BUFFER* params) {
    STANDIN_ENTER("nvEncCreateInputBuffer");
    STANDIN_SESSION();
    if (const NVENCSTATUS st = checkStruct(params, NV_ENC_CREATE_INPUT_BUFFER_VER))
        return st;
    if (!s->initialised)
        return NV_ENC_ERR_ENCODER_NOT_INITIALIZED;
    if (params->width == 0 || params->height == 0)
        return NV_ENC_ERR_INVALID_PARAM;
    if (params->bufferFmt != NV_ENC_BUFFER_FORMAT_NV12_PL && params->bufferFmt != NV_ENC_BUFFER_FORMAT_NV12_ALT)
        return NV_ENC_ERR_UNSUPPORTED_PARAM;
    InputBuffer* b = new InputBuffer();
    b->width = params->width;
    b->height = params->height;
    // The width rounded up to a multiple of 64, plus 64 more: 1920 gives 1984 and 100 gives 192. A
    // caller that copies rows by width instead of by pitch gets a visibly wrong picture.
    b->pitch = ((params->width + 63) & ~63u) + 64; // always wider than a row
    b->format = params->bufferFmt;
    // The fill is not zero, so samples the caller never wrote show up in the coded picture. The
    // vector is not resized later, which keeps the pointer from lockInputBuffer valid until the
    // buffer is destroyed.
    b->bytes.assign(surfaceBytes(b->pitch, b->height), 0xcd);
    s->inputs.insert(b);
    params->inputBuffer = b;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS destroyInputBuffer(void* encoder, NV_ENC_INPUT_PTR inputBuffer) {
    STANDIN_ENTER("nvEncDestroyInputBuffer");
    STANDIN_SESSION();
    InputBuffer* b = static_cast<InputBuffer*>(inputBuffer);
    if (!s->inputs.count(b))
        return NV_ENC_ERR_INVALID_PTR;
    s->inputs.erase(b);
    delete b;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS lockInputBuffer(void* encoder, NV_ENC_LOCK_INPUT_BUFFER* params) {
    STANDIN_ENTER("nvEncLockInputBuffer");
    STANDIN_SESSION();
    if (const NVENCSTATUS st = checkStruct(params, NV_ENC_LOCK_INPUT_BUFFER_VER))
        return st;
    InputBuffer* b = static_cast<InputBuffer*>(params->inputBuffer);
    if (!s->inputs.count(b))
        return NV_ENC_ERR_INVALID_PTR;
    // A second lock is refused at once rather than waited for.
    if (b->locked)
        return NV_ENC_ERR_LOCK_BUSY;
    b->locked = true;
    params->bufferDataPtr = b->bytes.data();
    params->pitch = b->pitch;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS unlockInputBuffer(void* encoder, NV_ENC_INPUT_PTR inputBuffer) {
    STANDIN_ENTER("nvEncUnlockInputBuffer");
    STANDIN_SESSION();
    InputBuffer* b = static_cast<InputBuffer*>(inputBuffer);
    if (!s->inputs.count(b))
        return NV_ENC_ERR_INVALID_PTR;
    if (!b->locked)
        return NV_ENC_ERR_INVALID_CALL;
    b->locked = false;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS registerResource(void* encoder, NV_ENC_REGISTER_RESOURCE* params) {
    STANDIN_ENTER("nvEncRegisterResource");
    STANDIN_SESSION();
    if (const NVENCSTATUS st = checkStruct(params, NV_ENC_REGISTER_RESOURCE_VER))
        return st;
    if (params->resourceType != NV_ENC_INPUT_RESOURCE_TYPE_CUDADEVICEPTR)
        return NV_ENC_ERR_UNSUPPORTED_PARAM;
    if (params->resourceToRegister == nullptr)
        return NV_ENC_ERR_INVALID_PTR;
    // Width and pitch are compared in bytes, which works because an NV12 luma sample takes one
    // byte.
    if (params->width == 0 || params->height == 0 || params->pitch < params->width)
        return NV_ENC_ERR_INVALID_PARAM;
    Resource* r = new Resource();
    // Only the address is kept. The registered height matters later, because encodePicture expects
    // the chroma rows at pitch * height.
    r->pointer = static_cast<const uint8_t*>(params->resourceToRegister);
    r->width = params->width;
    r->height = params->height;
    r->pitch = params->pitch;
    s->resources.insert(r);
    params->registeredResource = r;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS unregisterResource(void* encoder, NV_ENC_REGISTERED_PTR resource) {
    STANDIN_ENTER("nvEncUnregisterResource");
    STANDIN_SESSION();
    Resource* r = static_cast<Resource*>(resource);
    if (!s->resources.count(r))
        return NV_ENC_ERR_RESOURCE_NOT_REGISTERED;
    // Mappings of this resource go first, since they would otherwise keep a pointer to a deleted
    // Resource. erase answers the next element, so the iterator advances by itself only in the
    // other branch.
    for (auto it = s->mappings.begin(); it != s->mappings.end();) {
        if ((*it)->resource == r) {
            delete *it;
            it = s->mappings.erase(it);
        } else {
            ++it;
        }
    }
    s->resources.erase(r);
    delete r;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS mapInputResource(void* encoder, NV_ENC_MAP_INPUT_RESOURCE* params) {
    STANDIN_ENTER("nvEncMapInputResource");
    STANDIN_SESSION();
    if (const NVENCSTATUS st = checkStruct(params, NV_ENC_MAP_INPUT_RESOURCE_VER))
        return st;
    Resource* r = static_cast<Resource*>(params->registeredResource);
    if (!s->resources.count(r))
        return NV_ENC_ERR_RESOURCE_NOT_REGISTERED;
    // Each call creates a new mapping, even for a resource that is mapped already, and each one
    // has to be unmapped separately.
    Mapping* m = new Mapping();
    m->resource = r;
    s->mappings.insert(m);
    params->mappedResource = m;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS unmapInputResource(void* encoder, NV_ENC_INPUT_PTR mapped) {
    STANDIN_ENTER("nvEncUnmapInputResource");
    STANDIN_SESSION();
    Mapping* m = static_cast<Mapping*>(mapped);
    if (!s->mappings.count(m))
        return NV_ENC_ERR_RESOURCE_NOT_MAPPED;
    // Pictures submitted through this mapping are not affected, because encodePicture has copied
    // their samples.
    s->mappings.erase(m);
    delete m;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS createBitstreamBuffer(void* encoder, NV_ENC_CREATE_BITSTREAM_BUFFER* params) {
    STANDIN_ENTER("nvEncCreateBitstreamBuffer");
    STANDIN_SESSION();
    if (const NVENCSTATUS st = checkStruct(params, NV_ENC_CREATE_BITSTREAM_BUFFER_VER))
        return st;
    if (!s->initialised)
        return NV_ENC_ERR_ENCODER_NOT_INITIALIZED;
    if (params->size == 0)
        return NV_ENC_ERR_INVALID_PARAM;
    BitstreamBuffer* b = new BitstreamBuffer();
    // A lossless picture may be larger than what was asked for: size to what one needs.
    b->data.reserve(std::max<size_t>(params->size, s->maxPictureSize));
    s->outputs.insert(b);
    params->bitstreamBuffer = b;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS destroyBitstreamBuffer(void* encoder, NV_ENC_OUTPUT_PTR bitstreamBuffer) {
    STANDIN_ENTER("nvEncDestroyBitstreamBuffer");
    STANDIN_SESSION();
    BitstreamBuffer* b = static_cast<BitstreamBuffer*>(bitstreamBuffer);
    if (!s->outputs.count(b))
        return NV_ENC_ERR_INVALID_PTR;
    // A waiting buffer must leave the queue before it is deleted, or codeInto would write to freed
    // memory. The later buffers move up, so they receive pictures one turn earlier.
    s->waitingOutputs.erase(std::remove(s->waitingOutputs.begin(), s->waitingOutputs.end(), b),
                            s->waitingOutputs.end());
    s->outputs.erase(b);
    delete b;
    return NV_ENC_SUCCESS;
}

NVENCSTATUS registerAsyncEvent(void* encoder, NV_ENC_EVENT_PARAMS* params) {
    STANDIN_ENTER("nvEncRegisterAsyncEvent");
    STANDIN_SESSION();
    if (const NVENCSTATUS st = checkStruct(params, NV_ENC_EVENT_PARAMS_VER))
        return st;
    if (params->completionEvent == nullptr)
        return NV_ENC_ERR_INVALID_EVENT;
    // The handle is stored, not duplicated. Registering it twice leaves one entry, so a single
    // unregister call removes it.
    s->events.insert(params->completionEvent);
    return NV_ENC_SUCCESS;
}

NVENCSTATUS unregisterAsyncEvent(void* encoder, NV_ENC_EVENT_PARAMS* params) {
    STANDIN_ENTER("nvEncUnregisterAsyncEvent");
    STANDIN_SESSION();
    if (const NVENCSTATUS st = checkStruct(params, NV_ENC_EVENT_PARAMS_VER))
        return st;
    if (!s->events.count(params->completionEvent))
        return NV_ENC_ERR_INVALID_EVENT;
    // A buffer that is already waiting keeps the event of its submission and still signals it, so
    // the handle has to stay open until that picture is coded.
    s->events.erase(params->completionEvent);
    return NV_ENC_SUCCESS;
}

// Takes one picture in display order, or the end of the stream. An anchor is coded at once
// together with the B pictures held back before it, while a B picture is only queued. All checks
// come before the first change, so a refused picture uses up no index and no buffer.
NVENCSTATUS encodePicture(void* encoder, NV_ENC_PIC_PARAMS* params) {
    STANDIN_ENTER("nvEncEncodePicture");
    STANDIN_SESSION();
    if (const NVENCSTATUS st = checkStruct(params, NV_ENC_PIC_PARAMS_VER))
        return st;
    if (!s->initialised)
        return NV_ENC_ERR_ENCODER_NOT_INITIALIZED;
    if (s->async) {
        if (params->completionEvent == nullptr)
            return NV_ENC_ERR_INVALID_EVENT;
        if (!s->events.count(params->completionEvent))
            return NV_ENC_ERR_EVENT_NOT_REGISTERD;
    }
    // The end-of-stream call carries no picture: input and output are not looked at. It returns
    // after the remaining pictures are coded, and in an asynchronous session its own event is
    // signalled last.
    if (params->encodePicFlags & NV_ENC_PIC_FLAG_EOS) {
        g_lastPic = *params;
        g_havePic = true;
        drain(*s);
        if (s->async)
            SetEvent(params->completionEvent);
        return NV_ENC_SUCCESS;
    }

    // The source: a created input buffer or a mapped CUDA resource; NV12 with the
    // chroma rows after the surface's own height.
    const uint8_t* source = nullptr;
    uint32_t pitch = 0, width = 0, height = 0;
    // The pointer may be either kind of object. Both casts are only compared with the session's
    // sets, and the one that is found is used.
    InputBuffer* input = static_cast<InputBuffer*>(params->inputBuffer);
    Mapping* mapping = static_cast<Mapping*>(params->inputBuffer);
    if (s->inputs.count(input)) {
        if (input->locked)
            return NV_ENC_ERR_INVALID_CALL;
        source = input->bytes.data();
        pitch = input->pitch;
        width = input->width;
        height = input->height;
    } else if (s->mappings.count(mapping)) {
        source = mapping->resource->pointer;
        pitch = mapping->resource->pitch;
        width = mapping->resource->width;
        height = mapping->resource->height;
    } else {
        return NV_ENC_ERR_INVALID_PTR;
    }
    BitstreamBuffer* out = static_cast<BitstreamBuffer*>(params->outputBitstream);
    if (!s->outputs.count(out))
        return NV_ENC_ERR_INVALID_PTR;
    // A buffer that is ready but was never locked is accepted, and its old content is replaced.
    if (out->waiting || out->locked)
        return NV_ENC_ERR_INVALID_CALL;
    if (params->bufferFmt != NV_ENC_BUFFER_FORMAT_NV12_PL && params->bufferFmt != NV_ENC_BUFFER_FORMAT_NV12_ALT)
        return NV_ENC_ERR_INVALID_PARAM;
    if (params->pictureStruct != NV_ENC_PIC_STRUCT_FRAME)
        return NV_ENC_ERR_INVALID_PARAM;
    // The input must cover the encode size and fit into its surface. Encoding 1280x720 from a
    // 1920x1080 surface allows an inputWidth from 1280 to 1920.
    if (params->inputWidth < s->init.encodeWidth || params->inputHeight < s->init.encodeHeight ||
        params->inputWidth > width || params->inputHeight > height)
        return NV_ENC_ERR_INVALID_PARAM;

    PendingPicture picture;
    picture.index = s->nextIndex++;
    picture.timeStamp = params->inputTimeStamp;
    picture.duration = params->inputDuration;
    picture.pitch = pitch;
    // Taken from the surface's height, not from inputHeight. With pitch 1984 and height 1080 the
    // chroma rows start at byte 2142720 and the whole copy is 3214080 bytes.
    picture.chromaOffset = static_cast<size_t>(pitch) * height;
    // Copying the full surface lets the caller overwrite, unmap or destroy the input as soon as
    // the call returns, even if the picture is a B picture coded much later.
    picture.bytes.assign(source, source + surfaceBytes(pitch, height));
    g_lastPic = *params;
    g_havePic = true;
    // Has to happen before a B picture is moved into the queue below, which empties picture.bytes.
    g_lastInput = picture.bytes;
    g_lastInputPitch = pitch;
    g_lastInputHeight = height;

    out->waiting = true;
    out->ready = false;
    out->event = s->async ? static_cast<HANDLE>(params->completionEvent) : nullptr;
    // Queued before anything is coded, so an anchor finds its own buffer behind those of the
    // pending B pictures: one buffer for each picture to write.
    s->waitingOutputs.push_back(out);

    const PictureKind kind = decide(*s, picture.index);
    if (kind == PictureKind::B) {
        s->pendingB.push_back(std::move(picture));
        // A synchronous caller learns from this status that its buffer is not filled yet. An
        // asynchronous one waits for the event instead, so it gets plain success.
        return s->async ? NV_ENC_SUCCESS : NV_ENC_ERR_NEED_MORE_INPUT;
    }
    codeAnchorAndPending(*s, picture, kind);
    return NV_ENC_SUCCESS;
}

NVENCSTATUS lockBitstream(void* encoder, NV_ENC_LOCK_BITSTREAM* params) {
    STANDIN_ENTER("nvEncLockBitstream");
    STANDIN_SESSION();
    if (const NVENCSTATUS st = checkStruct(params, NV_ENC_LOCK_BITSTREAM_VER))
        return st;
    BitstreamBuffer* b = static_cast<BitstreamBuffer*>(params->outputBitstream);
    if (!s->outputs.count(b))
        return NV_ENC_ERR_INVALID_PTR;
    // Checked before ready, since a locked buffer is still ready.
    if (b->locked)
        return NV_ENC_ERR_LOCK_BUSY;
    if (!b->ready) {
        if (!b->waiting)
            return NV_ENC_ERR_INVALID_CALL; // nothing was submitted into it
        if (params->doNotWait)
            return NV_ENC_ERR_LOCK_BUSY;
        // Wait (bounded) for a later submission to fill it.
        g_ready.wait_for(lock, std::chrono::milliseconds(5000),
                         [&] { return findSession(encoder) != s || !s->outputs.count(b) || b->ready; });
        if (findSession(encoder) != s || !s->outputs.count(b))
            return NV_ENC_ERR_INVALID_PTR; // destroyed meanwhile
        if (!b->ready)
            return NV_ENC_ERR_LOCK_BUSY;
    }
    b->locked = true;
    params->frameIdx = b->frameIdx;
    params->outputTimeStamp = b->timeStamp;
    params->outputDuration = b->duration;
    params->pictureType = b->pictureType;
    params->bitstreamSizeInBytes = static_cast<uint32_t>(b->data.size());
    // Points into the buffer itself. The content cannot be replaced while it is locked, since
    // encodePicture refuses a locked buffer and codeInto writes only to waiting ones.
    params->bitstreamBufferPtr = b->data.data();
    return NV_ENC_SUCCESS;
}

NVENCSTATUS unlockBitstream(void* encoder, NV_ENC_OUTPUT_PTR bitstreamBuffer) {
    STANDIN_ENTER("nvEncUnlockBitstream");
    STANDIN_SESSION();
    BitstreamBuffer* b = static_cast<BitstreamBuffer*>(bitstreamBuffer);
    if (!s->outputs.count(b))
        return NV_ENC_ERR_INVALID_PTR;
    if (!b->locked)
        return NV_ENC_ERR_INVALID_CALL;
    b->locked = false;
    // The content counts as consumed. Locking the buffer again without a new submission answers
    // NV_ENC_ERR_INVALID_CALL.
    b->ready = false;
    return NV_ENC_SUCCESS;
}

/// What a driver function throws becomes its status.
template <class Body>
NVENCSTATUS contained(Body body) noexcept {
    // The lock taken by STANDIN_ENTER is released while the exception unwinds, so a failed call
    // does not leave g_mutex held.
    return standins::containedCall<NVENCSTATUS>(body, NV_ENC_ERR_OUT_OF_MEMORY, NV_ENC_ERR_GENERIC);
}

/// The __stdcall entry point of a driver function, with nothing thrown let out.
template <auto F>
struct Guarded;

// Deduces the parameter types from the function itself, so call always has exactly the signature
// of F. A function with another return type does not match and fails to compile.
template <class... A, NVENCSTATUS (*F)(A...)>
struct Guarded<F> {
    static NVENCSTATUS NVENCAPI call(A... args) noexcept {
        return contained([&] { return F(args...); });
    }
};

// Number of live objects of one kind over all sessions, or the sum of all kinds for "all". An
// unknown kind gives 0. The caller holds g_mutex.
int liveCount(const std::string& kind) {
    int n = 0;
    if (kind == "session" || kind == "all")
        n += static_cast<int>(g_sessions.size());
    for (Session* s : g_sessions) {
        if (kind == "inputBuffer" || kind == "all")
            n += static_cast<int>(s->inputs.size());
        if (kind == "bitstreamBuffer" || kind == "all")
            n += static_cast<int>(s->outputs.size());
        if (kind == "event" || kind == "all")
            n += static_cast<int>(s->events.size());
        if (kind == "resource" || kind == "all")
            n += static_cast<int>(s->resources.size());
        if (kind == "mapping" || kind == "all")
            n += static_cast<int>(s->mappings.size());
    }
    return n;
}

// Fills the caller's function table. Members not assigned here keep what the caller put there, and
// the version must be set by the caller beforehand.
NVENCSTATUS createInstance(NV_ENCODE_API_FUNCTION_LIST* list) {
    STANDIN_ENTER("NvEncodeAPICreateInstance");
    if (const NVENCSTATUS st = checkStruct(list, NV_ENCODE_API_FUNCTION_LIST_VER))
        return st;
    list->nvEncOpenEncodeSessionEx = Guarded<openEncodeSessionEx>::call;
    list->nvEncDestroyEncoder = Guarded<destroyEncoder>::call;
    list->nvEncGetEncodeGUIDCount = Guarded<getEncodeGUIDCount>::call;
    list->nvEncGetEncodeGUIDs = Guarded<getEncodeGUIDs>::call;
    list->nvEncGetEncodeProfileGUIDCount = Guarded<getEncodeProfileGUIDCount>::call;
    list->nvEncGetEncodeProfileGUIDs = Guarded<getEncodeProfileGUIDs>::call;
    list->nvEncGetEncodePresetCount = Guarded<getEncodePresetCount>::call;
    list->nvEncGetEncodePresetGUIDs = Guarded<getEncodePresetGUIDs>::call;
    list->nvEncGetEncodePresetConfig = Guarded<getEncodePresetConfig>::call;
    list->nvEncGetInputFormatCount = Guarded<getInputFormatCount>::call;
    list->nvEncGetInputFormats = Guarded<getInputFormats>::call;
    list->nvEncInitializeEncoder = Guarded<initializeEncoder>::call;
    list->nvEncCreateInputBuffer = Guarded<createInputBuffer>::call;
    list->nvEncDestroyInputBuffer = Guarded<destroyInputBuffer>::call;
    list->nvEncLockInputBuffer = Guarded<lockInputBuffer>::call;
    list->nvEncUnlockInputBuffer = Guarded<unlockInputBuffer>::call;
    list->nvEncRegisterResource = Guarded<registerResource>::call;
    list->nvEncUnregisterResource = Guarded<unregisterResource>::call;
    list->nvEncMapInputResource = Guarded<mapInputResource>::call;
    list->nvEncUnmapInputResource = Guarded<unmapInputResource>::call;
    list->nvEncCreateBitstreamBuffer = Guarded<createBitstreamBuffer>::call;
    list->nvEncDestroyBitstreamBuffer = Guarded<destroyBitstreamBuffer>::call;
    list->nvEncRegisterAsyncEvent = Guarded<registerAsyncEvent>::call;
    list->nvEncUnregisterAsyncEvent = Guarded<unregisterAsyncEvent>::call;
    list->nvEncEncodePicture = Guarded<encodePicture>::call;
    list->nvEncLockBitstream = Guarded<lockBitstream>::call;
    list->nvEncUnlockBitstream = Guarded<unlockBitstream>::call;
    return NV_ENC_SUCCESS;
}

} // namespace

extern "C" {

// The only function a client looks up by name; the rest is reached through the table. It is
// wrapped by hand because an export needs a fixed name.
__declspec(dllexport) NVENCSTATUS NVENCAPI NvEncodeAPICreateInstance(NV_ENCODE_API_FUNCTION_LIST* list) {
    return contained([&] { return createInstance(list); });
}
__declspec(dllexport) int __cdecl StandinNvencLiveCount(const char* kind) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Null is caught here because liveCount takes a std::string, which cannot be built from a null
    // pointer.
    return kind ? liveCount(kind) : 0;
}

__declspec(dllexport) int __cdecl StandinNvencOrphanCount() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_orphans;
}

__declspec(dllexport) int __cdecl StandinNvencCallCount(const char* function) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Without this a change of STANDIN_NVENC_FAIL would show only after the next driver call. With
    // it the counts read 0 right after the change.
    refreshFailures();
    auto it = g_calls.find(function ? function : "");
    return it == g_calls.end() ? 0 : it->second;
}

// Clears the call counts and the orphan count only. Open sessions, configured failures and the
// recorded parameters and input stay, while numbered failures count from 1 again.
__declspec(dllexport) void __cdecl StandinNvencReset() {
    std::lock_guard<std::mutex> lock(g_mutex);
    refreshFailures();
    g_calls.clear();
    g_orphans = 0;
}

// Answers 0 and leaves the arguments alone if no initialisation was accepted yet. Either pointer
// may be null. The encodeConfig inside params is the pointer the client passed then, so the
// settings are to be read from config.
__declspec(dllexport) int __cdecl StandinNvencLastInitializeParams(NV_ENC_INITIALIZE_PARAMS* params,
                                                                   NV_ENC_CONFIG* config) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_haveInit)
        return 0;
    if (params)
        *params = g_lastInit;
    if (config)
        *config = g_lastConfig;
    return 1;
}

// The last accepted picture call, which may be the end-of-stream one. The pointers inside are the
// client's and are given back as they were.
__declspec(dllexport) int __cdecl StandinNvencLastPictureParams(NV_ENC_PIC_PARAMS* params) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_havePic)
        return 0;
    if (params)
        *params = g_lastPic;
    return 1;
}

// Answers the full size whatever the capacity is, so a first call without a destination tells how
// much to allocate. The bytes are the whole surface of the last picture, with the chroma rows at
// pitch * height; an end-of-stream call does not change them.
__declspec(dllexport) int __cdecl StandinNvencLastInput(void* destination, int capacity, uint32_t* pitch,
                                                        uint32_t* height) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (pitch)
        *pitch = g_lastInputPitch;
    if (height)
        *height = g_lastInputHeight;
    if (destination && capacity > 0)
        std::memcpy(destination, g_lastInput.data(), std::min(g_lastInput.size(), static_cast<size_t>(capacity)));
    return static_cast<int>(g_lastInput.size());
}

} // extern "C"
