#include "StandinHarness.h"

#include <cstring>

namespace nvencstandin {

namespace {

template <typename T> T proc(HMODULE module, const char* name) {
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

void setEnv(const char* name, const char* value) { SetEnvironmentVariableA(name, value); }

void clearStandinEnv() {
    static const char* const names[] = {"STANDIN_NVENC_CODECS",  "STANDIN_NVENC_PROFILES",
                                        "STANDIN_NVENC_PRESETS", "STANDIN_NVENC_FORMATS",
                                        "STANDIN_NVENC_COUNT_EXTRA", "STANDIN_NVENC_FAIL"};
    for (const char* n : names)
        SetEnvironmentVariableA(n, nullptr);
}

Harness::~Harness() { close(); }

bool Harness::load(std::string& error) {
    cuda = LoadLibraryW(L"nvcuda.dll");
    nvenc = LoadLibraryW(L"nvEncodeAPI.dll");
    if (!cuda || !nvenc) {
        error = "a stand-in DLL is missing";
        return false;
    }
    PFN_cuInit cuInit = proc<PFN_cuInit>(cuda, "cuInit");
    PFN_cuDeviceGet cuDeviceGet = proc<PFN_cuDeviceGet>(cuda, "cuDeviceGet");
    PFN_cuCtxCreate cuCtxCreate = proc<PFN_cuCtxCreate>(cuda, "cuCtxCreate");
    cuCtxDestroy = proc<PFN_cuCtxDestroy>(cuda, "cuCtxDestroy");
    cuCtxPushCurrent = proc<PFN_cuCtxPushCurrent>(cuda, "cuCtxPushCurrent");
    cuCtxPopCurrent = proc<PFN_cuCtxPopCurrent>(cuda, "cuCtxPopCurrent");
    cuMemAllocPitch = proc<PFN_cuMemAllocPitch>(cuda, "cuMemAllocPitch");
    cuMemFree = proc<PFN_cuMemFree>(cuda, "cuMemFree");
    PNVENCODEAPICREATEINSTANCE create = proc<PNVENCODEAPICREATEINSTANCE>(nvenc, "NvEncodeAPICreateInstance");
    liveCount = proc<PFN_StandinNvencLiveCount>(nvenc, "StandinNvencLiveCount");
    orphanCount = proc<PFN_StandinNvencOrphanCount>(nvenc, "StandinNvencOrphanCount");
    callCount = proc<PFN_StandinNvencCallCount>(nvenc, "StandinNvencCallCount");
    reset = proc<PFN_StandinNvencReset>(nvenc, "StandinNvencReset");
    lastInitializeParams = proc<PFN_StandinNvencLastInitializeParams>(nvenc, "StandinNvencLastInitializeParams");
    lastPictureParams = proc<PFN_StandinNvencLastPictureParams>(nvenc, "StandinNvencLastPictureParams");
    lastInput = proc<PFN_StandinNvencLastInput>(nvenc, "StandinNvencLastInput");
    if (!cuInit || !cuDeviceGet || !cuCtxCreate || !cuCtxDestroy || !cuCtxPushCurrent || !cuCtxPopCurrent ||
        !cuMemAllocPitch || !cuMemFree || !create || !liveCount || !orphanCount || !callCount || !reset ||
        !lastInitializeParams || !lastPictureParams || !lastInput) {
        error = "an entry point is missing";
        return false;
    }
    CUdevice device = 0;
    if (cuInit(0) != CUDA_SUCCESS || cuDeviceGet(&device, 0) != CUDA_SUCCESS ||
        cuCtxCreate(&context, 0, device) != CUDA_SUCCESS) {
        error = "no CUDA context";
        return false;
    }
    CUcontext popped = nullptr;
    cuCtxPopCurrent(&popped);
    std::memset(&fn, 0, sizeof(fn));
    fn.version = NV_ENCODE_API_FUNCTION_LIST_VER;
    const NVENCSTATUS st = create(&fn);
    if (st != NV_ENC_SUCCESS) {
        error = "NvEncodeAPICreateInstance answered " + std::to_string(st);
        return false;
    }
    return true;
}

NVENCSTATUS Harness::open() {
    NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS params;
    std::memset(&params, 0, sizeof(params));
    params.version = NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS_VER;
    params.apiVersion = NVENCAPI_VERSION;
    params.deviceType = NV_ENC_DEVICE_TYPE_CUDA;
    params.device = context;
    return fn.nvEncOpenEncodeSessionEx(&params, &encoder);
}

void Harness::close() {
    if (encoder && fn.nvEncDestroyEncoder)
        fn.nvEncDestroyEncoder(encoder);
    encoder = nullptr;
    if (context && cuCtxDestroy)
        cuCtxDestroy(context);
    context = nullptr;
}

void Harness::defaults(NV_ENC_INITIALIZE_PARAMS& params, NV_ENC_CONFIG& config, uint32_t width, uint32_t height,
                       uint32_t gopLength, uint32_t bFrames, uint32_t idrPeriod, const GUID& profile,
                       bool async) const {
    std::memset(&params, 0, sizeof(params));
    std::memset(&config, 0, sizeof(config));
    config.version = NV_ENC_CONFIG_VER;
    config.profileGUID = profile;
    config.gopLength = gopLength;
    config.frameIntervalP = bFrames + 1;
    config.frameFieldMode = NV_ENC_PARAMS_FRAME_FIELD_MODE_FRAME;
    config.encodeCodecConfig.h264Config.idrPeriod = idrPeriod;
    params.version = NV_ENC_INITIALIZE_PARAMS_VER;
    params.encodeGUID = NV_ENC_CODEC_H264_GUID;
    params.encodeWidth = params.darWidth = width;
    params.encodeHeight = params.darHeight = height;
    params.maxEncodeWidth = width;
    params.maxEncodeHeight = height;
    params.frameRateNum = 25;
    params.frameRateDen = 1;
    params.enableEncodeAsync = async ? 1 : 0;
    params.enablePTD = 1;
    params.encodeConfig = &config;
}

NVENCSTATUS SequenceEncoder::allocate(uint32_t count, uint32_t w, uint32_t hgt, bool asyncMode) {
    width = w;
    height = hgt;
    async = asyncMode;
    for (uint32_t i = 0; i < count; ++i) {
        NV_ENC_CREATE_INPUT_BUFFER in;
        std::memset(&in, 0, sizeof(in));
        in.version = NV_ENC_CREATE_INPUT_BUFFER_VER;
        in.width = (w + 31) & ~31u;
        in.height = (hgt + 31) & ~31u;
        in.memoryHeap = NV_ENC_MEMORY_HEAP_SYSMEM_CACHED;
        in.bufferFmt = NV_ENC_BUFFER_FORMAT_NV12_PL;
        NVENCSTATUS st = h.fn.nvEncCreateInputBuffer(h.encoder, &in);
        if (st != NV_ENC_SUCCESS)
            return st;
        inputs.push_back(in.inputBuffer);
        NV_ENC_CREATE_BITSTREAM_BUFFER out;
        std::memset(&out, 0, sizeof(out));
        out.version = NV_ENC_CREATE_BITSTREAM_BUFFER_VER;
        out.size = 1048576;
        out.memoryHeap = NV_ENC_MEMORY_HEAP_SYSMEM_CACHED;
        st = h.fn.nvEncCreateBitstreamBuffer(h.encoder, &out);
        if (st != NV_ENC_SUCCESS)
            return st;
        outputs.push_back(out.bitstreamBuffer);
        HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        events.push_back(e);
        NV_ENC_EVENT_PARAMS ev;
        std::memset(&ev, 0, sizeof(ev));
        ev.version = NV_ENC_EVENT_PARAMS_VER;
        ev.completionEvent = e;
        st = h.fn.nvEncRegisterAsyncEvent(h.encoder, &ev);
        if (st != NV_ENC_SUCCESS)
            return st;
    }
    eosEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    NV_ENC_EVENT_PARAMS ev;
    std::memset(&ev, 0, sizeof(ev));
    ev.version = NV_ENC_EVENT_PARAMS_VER;
    ev.completionEvent = eosEvent;
    return h.fn.nvEncRegisterAsyncEvent(h.encoder, &ev);
}

NVENCSTATUS SequenceEncoder::collect(size_t index) {
    if (async && WaitForSingleObject(events[index], 5000) != WAIT_OBJECT_0)
        return NV_ENC_ERR_GENERIC;
    NV_ENC_LOCK_BITSTREAM lock;
    std::memset(&lock, 0, sizeof(lock));
    lock.version = NV_ENC_LOCK_BITSTREAM_VER;
    lock.outputBitstream = outputs[index];
    NVENCSTATUS st = h.fn.nvEncLockBitstream(h.encoder, &lock);
    if (st != NV_ENC_SUCCESS)
        return st;
    const uint8_t* p = static_cast<const uint8_t*>(lock.bitstreamBufferPtr);
    stream.insert(stream.end(), p, p + lock.bitstreamSizeInBytes);
    Output o;
    o.frameIdx = lock.frameIdx;
    o.timeStamp = lock.outputTimeStamp;
    o.pictureType = lock.pictureType;
    o.size = lock.bitstreamSizeInBytes;
    reports.push_back(o);
    return h.fn.nvEncUnlockBitstream(h.encoder, outputs[index]);
}

NVENCSTATUS SequenceEncoder::encode(const std::vector<uint8_t>& picture, uint64_t timeStamp) {
    const size_t i = next;
    next = (next + 1) % inputs.size();
    // In asynchronous mode the buffer may still wait for its picture: take it first.
    while (!parked.empty() && parked.front() == i) {
        parked.pop_front();
        const NVENCSTATUS st = collect(i);
        if (st != NV_ENC_SUCCESS)
            return st;
    }
    NV_ENC_LOCK_INPUT_BUFFER lock;
    std::memset(&lock, 0, sizeof(lock));
    lock.version = NV_ENC_LOCK_INPUT_BUFFER_VER;
    lock.inputBuffer = inputs[i];
    NVENCSTATUS st = h.fn.nvEncLockInputBuffer(h.encoder, &lock);
    if (st != NV_ENC_SUCCESS)
        return st;
    uint8_t* d = static_cast<uint8_t*>(lock.bufferDataPtr);
    const uint32_t surfaceHeight = (height + 31) & ~31u;
    const uint32_t chromaRow = 2 * ((width + 1) / 2);
    for (uint32_t r = 0; r < height; ++r)
        std::memcpy(d + r * lock.pitch, picture.data() + r * width, width);
    for (uint32_t c = 0; c < (height + 1) / 2; ++c)
        std::memcpy(d + (surfaceHeight + c) * lock.pitch, picture.data() + width * height + c * chromaRow, chromaRow);
    st = h.fn.nvEncUnlockInputBuffer(h.encoder, inputs[i]);
    if (st != NV_ENC_SUCCESS)
        return st;

    NV_ENC_PIC_PARAMS pic;
    std::memset(&pic, 0, sizeof(pic));
    pic.version = NV_ENC_PIC_PARAMS_VER;
    pic.inputWidth = (width + 31) & ~31u;
    pic.inputHeight = surfaceHeight;
    pic.inputBuffer = inputs[i];
    pic.outputBitstream = outputs[i];
    pic.completionEvent = async ? events[i] : nullptr;
    pic.bufferFmt = NV_ENC_BUFFER_FORMAT_NV12_PL;
    pic.inputTimeStamp = timeStamp;
    pic.pictureStruct = NV_ENC_PIC_STRUCT_FRAME;
    st = h.fn.nvEncEncodePicture(h.encoder, &pic);
    statuses.push_back(st);
    if (st != NV_ENC_SUCCESS && st != NV_ENC_ERR_NEED_MORE_INPUT)
        return st;
    parked.push_back(i);
    if (async) {
        // Take what is finished already, in order.
        while (!parked.empty() && WaitForSingleObject(events[parked.front()], 0) == WAIT_OBJECT_0) {
            SetEvent(events[parked.front()]); // collect waits on it again
            const size_t j = parked.front();
            parked.pop_front();
            const NVENCSTATUS c = collect(j);
            if (c != NV_ENC_SUCCESS)
                return c;
        }
        return st;
    }
    return st == NV_ENC_SUCCESS ? collectParked() : st;
}

NVENCSTATUS SequenceEncoder::collectParked() {
    while (!parked.empty()) {
        const size_t j = parked.front();
        parked.pop_front();
        const NVENCSTATUS c = collect(j);
        if (c != NV_ENC_SUCCESS)
            return c;
    }
    return NV_ENC_SUCCESS;
}

NVENCSTATUS SequenceEncoder::finish() {
    NV_ENC_PIC_PARAMS pic;
    std::memset(&pic, 0, sizeof(pic));
    pic.version = NV_ENC_PIC_PARAMS_VER;
    pic.encodePicFlags = NV_ENC_PIC_FLAG_EOS;
    pic.completionEvent = async ? eosEvent : nullptr;
    NVENCSTATUS st = h.fn.nvEncEncodePicture(h.encoder, &pic);
    if (st != NV_ENC_SUCCESS)
        return st;
    st = collectParked();
    if (st != NV_ENC_SUCCESS)
        return st;
    if (async && WaitForSingleObject(eosEvent, 5000) != WAIT_OBJECT_0)
        return NV_ENC_ERR_GENERIC;
    return NV_ENC_SUCCESS;
}

void SequenceEncoder::release() {
    if (h.encoder) {
        for (NV_ENC_INPUT_PTR p : inputs)
            h.fn.nvEncDestroyInputBuffer(h.encoder, p);
        for (NV_ENC_OUTPUT_PTR p : outputs)
            h.fn.nvEncDestroyBitstreamBuffer(h.encoder, p);
        std::vector<HANDLE> all = events;
        if (eosEvent)
            all.push_back(eosEvent);
        for (HANDLE e : all) {
            NV_ENC_EVENT_PARAMS ev;
            std::memset(&ev, 0, sizeof(ev));
            ev.version = NV_ENC_EVENT_PARAMS_VER;
            ev.completionEvent = e;
            h.fn.nvEncUnregisterAsyncEvent(h.encoder, &ev);
        }
    }
    for (HANDLE e : events)
        CloseHandle(e);
    if (eosEvent)
        CloseHandle(eosEvent);
    inputs.clear();
    outputs.clear();
    events.clear();
    eosEvent = nullptr;
    parked.clear();
}

std::vector<uint8_t> makePicture(uint32_t frame, uint32_t width, uint32_t height) {
    const size_t chroma = static_cast<size_t>(2 * ((width + 1) / 2)) * ((height + 1) / 2);
    std::vector<uint8_t> p(static_cast<size_t>(width) * height + chroma);
    uint32_t x = frame * 2654435761u + 12345u;
    for (size_t i = 0; i < p.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Runs of zeros now and then, so that escapes are needed in the stream.
        p[i] = (i / 7) % 11 == 3 ? 0 : static_cast<uint8_t>(x >> 24);
    }
    return p;
}

} // namespace nvencstandin
