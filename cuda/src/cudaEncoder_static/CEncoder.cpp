// The encoder object, its settings and opening: library, CUDA context, session,
// codec/preset/profile/input-format lookups, parameters and initialisation.
#include "cudaEncoder_static/CEncoder.h"

#include <cstring>
#include <exception>

#include "cudaCommon/CudaDriver.h"
#include "cudaCommon/CudaReport.h"
#include "cudaEncoder_static/EncoderLog.h"
#include "rilo/CException.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/CStringFormat.h"
#include "rilo/ISignalFactory.h"
#include "rilo/IOutStream.h"

namespace cudaEncoder {

// Chooses the number of buffer pairs by picture size in 16x16 macroblocks, partial blocks rounded
// up: larger pictures get fewer pairs, which bounds the memory. 1280x720 is 80 * 45 = 3600 blocks
// and gets 32; 1920x1080 is 120 * 68 = 8160 and gets 16; 3840x2160 is 240 * 135 = 32400 and gets
// 8; 4096x2160 is 34560 and gets 4. A result of 0 means the size is refused.
uint32_t bufferCountForSize(int maxWidth, int maxHeight) {
    if (maxWidth <= 0 || maxHeight <= 0) return 0;
    // Computed in 64 bits: a surface (rows rounded up to 32, NV12) beyond 2 GB could
    // not be addressed by this process, and its sizes would wrap in 32-bit arithmetic.
    uint64_t w = static_cast<uint64_t>(maxWidth), h = static_cast<uint64_t>(maxHeight);
    // 40000x40000 gives 2,400,000,000 bytes, above 2,147,483,647, and is refused. The product
    // itself cannot wrap: even two sides of INT_MAX give about 2^62 * 3, which is below 2^64.
    if (((w + 31) & ~31ull) * ((h + 31) & ~31ull) * 3 / 2 > 0x7FFFFFFFull) return 0;
    uint64_t mbs = ((w + 15) / 16) * ((h + 15) / 16);
    if (mbs < 8160) return 32;
    if (mbs < 16384) return 16;
    if (mbs < 32768) return 8;
    return 4;
}

bool isEqualGuid(GUID a, GUID b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 && std::memcmp(a.Data4, b.Data4, 8) == 0;
}

// Maps a driver GUID to the number that m_settings.codec is compared with. The search in
// OpenEncodeSession calls it for each listed GUID until one matches, so an "unsupported codec"
// line in the log does not by itself mean that the opening failed.
int GetCodecType(GUID guid) {
    if (isEqualGuid(guid, NV_ENC_CODEC_H264_GUID)) return 4;
    encoderLog("-> GetCodecType() - unsupported codec");
    return -1;
}

int GetCodecProfile(GUID guid) {
    if (isEqualGuid(guid, NV_ENC_H264_PROFILE_BASELINE_GUID)) return 66;
    if (isEqualGuid(guid, NV_ENC_H264_PROFILE_MAIN_GUID)) return 77;
    if (isEqualGuid(guid, NV_ENC_H264_PROFILE_HIGH_GUID)) return 100;
    if (isEqualGuid(guid, NV_ENC_H264_PROFILE_STEREO_GUID)) return 128;
    if (isEqualGuid(guid, NV_ENC_H264_PROFILE_HIGH_444_GUID)) return 244;
    if (isEqualGuid(guid, NV_ENC_H264_PROFILE_CONSTRAINED_HIGH_GUID)) return 257;
    if (isEqualGuid(guid, NV_ENC_CODEC_PROFILE_AUTOSELECT_GUID)) return 0;
    encoderLog("GetCodecProfile() - unspecified GUID");
    return 0;
}

namespace {

const GUID ZERO_GUID = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

/// Logs the error being handled (call only inside a catch block), with its kind.
void logCaughtError(const char* what, bool isError) {
    try {
        // Rethrows the exception in flight so that the handlers below can sort it by type. With
        // none in flight, a bare throw would end the process through std::terminate.
        throw;
    } catch (const rilo::CException& e) {
        rilo::CStringFormat text(rilo::String::lit(L"%s (%s): %s"));
        text << rilo::String(what) << e.getName() << e.getDescription();
        encoderLog(text.toString(), isError);
    } catch (const std::exception& e) {
        rilo::CStringFormat text(rilo::String::lit(L"%s (std::exception): %s"));
        text << rilo::String(what) << rilo::String(e.what());
        encoderLog(text.toString(), isError);
    } catch (...) {
        rilo::CStringFormat text(rilo::String::lit(L"%s (unknown error)"));
        text << rilo::String(what);
        encoderLog(text.toString(), isError);
    }
}

} // namespace

// Takes an ordinal that was already lent by the manager. Nothing here touches the GPU: library,
// context and session come with OpenEncoder, which leaves room for the setters in between.
CEncoder::CEncoder(int ordinal, cudaCommon::ICudaDeviceManager* manager)
    : m_manager(manager),
      m_functions(nullptr),
      m_library(nullptr),
      m_disposed(false),
      m_lastFrameIndex(-1),
      m_reportedFrames(0),
      m_ordinal(ordinal),
      m_encoder(nullptr),
      m_context(nullptr),
      m_codecCount(0),
      m_codecGuid(ZERO_GUID),
      m_profileCount(0),
      m_profileGuid(ZERO_GUID),
      m_presetGuid(ZERO_GUID),
      m_inputFormatCount(0),
      m_inputFormats(nullptr),
      m_bufferFormat(static_cast<NV_ENC_BUFFER_FORMAT>(1)),
      m_initialised(false),
      m_bufferCount(0),
      m_encodeWidth(0),
      m_encodeHeight(0),
      m_encodeMaxHeight(0),
      m_encodeMaxWidth(0),
      m_inputTimestamp(0),
      m_async(false),
      m_stop(false),
      m_outputFailed(false),
      m_destroyFailed(false) {
    std::memset(&m_initParams, 0, sizeof(m_initParams));
    std::memset(&m_config, 0, sizeof(m_config));
    std::memset(&m_presetConfig, 0, sizeof(m_presetConfig));
    std::memset(&m_picParams, 0, sizeof(m_picParams));
    // The versions are stamped after the clearing, which would wipe them. The driver checks the
    // version of each structure it is handed and refuses one it does not know.
    m_initParams.version = NV_ENC_INITIALIZE_PARAMS_VER;
    m_config.version = NV_ENC_CONFIG_VER;
    m_presetConfig.version = NV_ENC_PRESET_CONFIG_VER;
    // The configuration nested in the preset structure carries a version of its own; stamping the
    // outer one alone is not enough for nvEncGetEncodePresetConfig.
    m_presetConfig.presetCfg.version = NV_ENC_CONFIG_VER;
    m_picParams.version = NV_ENC_PIC_PARAMS_VER;
    std::memset(m_surfaces, 0, sizeof(m_surfaces));
    std::memset(m_outputs, 0, sizeof(m_outputs));
    std::memset(&m_endOfStream, 0, sizeof(m_endOfStream));
    // These queues hold pointers or small records by value and own no buffer: clearing or deleting
    // a queue frees nothing on the GPU.
    m_freeSurfaces = rilo::adopt(new cudaCommon::TSizedQueue<EncodeInputSurfaceInfo*, 32>());
    m_freeOutputs = rilo::adopt(new cudaCommon::TSizedQueue<EncodeOutputBuffer*, 32>());
    m_parked = rilo::adopt(new cudaCommon::TSizedQueue<EncoderThreadData, 32>());
    m_work = rilo::adopt(new cudaCommon::TSizedQueue<EncoderThreadData, 32>());
    m_workerSignal = rilo::getSignalFactory()->createSignal();
}

CEncoder::~CEncoder() {
    // Runs first, while the worker, its signal, the stream and the manager are still held. The
    // references are dropped after it.
    Dispose();
    m_worker = nullptr;
    m_workerSignal = nullptr;
    m_output = nullptr;
    m_listener.release();
    m_manager = nullptr;
}

// InitializeEncoder sets m_initialised as its last step, so an opening still in progress does not
// yet count as open.
bool CEncoder::IsOpen() {
    return !m_disposed && m_initialised;
}

// ---- setters ---------------------------------------------------------------------

void CEncoder::SetInterOp(void* externalDevice, bool interOp) {
    m_settings.externalDevice = externalDevice;
    // An external device forces interoperation on, whatever the flag says. InitEncodeSession
    // answers NV_ENC_ERR_UNSUPPORTED_PARAM for any non-null device, so an opening with one fails.
    m_settings.interOp = externalDevice ? 1 : (interOp ? 1 : 0);
}

// Takes the numbers of GetCodecProfile, for example 77 for main. Like the other setters it just
// stores the value, which the next opening reads; a profile the driver does not list makes that
// opening fail.
void CEncoder::SetProfile(int profile) {
    if (!m_disposed) m_settings.profile = profile;
}

// Leaves the IDR period alone, which SetupEncodeParams takes from a separate setting.
void CEncoder::SetGopLength(int gopLength) {
    if (!m_disposed) m_settings.gopLength = gopLength;
}

// Besides the picture pattern this raises the number of buffer pairs InitializeEncoder asks for,
// so a large value can make the opening fail.
void CEncoder::SetBFrames(int bFrames) {
    if (!m_disposed) m_settings.bFrames = bFrames;
}

// Both values are in bits per second and go to the driver unchecked; neither is compared with the
// other.
void CEncoder::SetBitrate(int averageBitrate, int maximumBitrate) {
    if (m_disposed) return;
    m_settings.averageBitrate = averageBitrate;
    m_settings.maxBitrate = maximumBitrate;
}

// A maximum of 0 stands for the picture size itself. The maximum, not the picture size, decides
// how many buffer pairs are made and how large they are.
void CEncoder::SetSize(int width, int height, int maximumWidth, int maximumHeight) {
    if (m_disposed) return;
    m_settings.width = width;
    m_settings.height = height;
    m_settings.maxWidth = maximumWidth;
    m_settings.maxHeight = maximumHeight;
}

void CEncoder::SetRateControlMode(int mode) {
    if (!m_disposed) m_settings.rateControlMode = mode;
}

void CEncoder::SetVbvBufferSize(int bits) {
    if (!m_disposed) m_settings.vbvBufferSize = bits;
}

// The rate is a fraction, so 30000 and 1001 give 29.97 frames per second without rounding.
void CEncoder::SetFrameRate(int numerator, int denominator) {
    if (m_disposed) return;
    m_settings.frameRateNum = numerator;
    m_settings.frameRateDen = denominator;
}

// Stored only: m_async follows at the next SetupEncodeParams, so a running session keeps its mode.
void CEncoder::SetSynchronous(bool synchronous) {
    if (!m_disposed) m_settings.synchronous = synchronous;
}

// ---- opening ---------------------------------------------------------------------

bool CEncoder::OpenEncoder(rilo::IOutStream* output, IEncoderListener* listener) {
    if (m_disposed) return false;
    if (m_initialised) {
        // Swapping stream and listener under a running worker would lose output.
        encoderLog("CEncoder::OpenEncoder() - already open", true);
        return false;
    }
    // Held without counting: the format that owns this encoder is its listener, and
    // a counted hold would keep both alive (and the GPU lent) for ever.
    m_listener = rilo::PFrail<IEncoderListener>(listener);
    // Stream and listener are stored before the check below, so an opening that fails from here on
    // has still replaced the earlier ones.
    m_output = output;
    if (!output || output->isClosed()) {
        encoderLog("CEncoder::OpenEncoder() - Missing output stream!", true);
        return false;
    }
    // A reopening after a flush must not hand out the destroyed buffers.
    m_freeSurfaces->clear();
    // clear() releases a free slot for each entry it drops, so the queue regains its room for the
    // buffers of the new session.
    m_freeOutputs->clear();
    m_parked->clear();
    // A driver speaks in status codes; whatever a call throws all the same (a failed
    // allocation, on either side) fails the opening like a failing status.
    NVENCSTATUS status = NV_ENC_ERR_GENERIC;
    try {
        // The order matters: the session lookup finds the GUIDs and may copy a preset into
        // m_config, SetupEncodeParams then writes the settings over it, and InitializeEncoder
        // hands the result to the driver.
        status = OpenEncodeSession(m_ordinal);
        if (status == NV_ENC_SUCCESS) {
            SetupEncodeParams();
            status = InitializeEncoder();
        }
    } catch (...) {
        logCaughtError("CEncoder::OpenEncoder() - opening failed", true);
        // The status may still be NV_ENC_SUCCESS from OpenEncodeSession when a later step throws;
        // without this line a half-built encoder would be reported as open.
        status = NV_ENC_ERR_GENERIC;
    }
    if (status != NV_ENC_SUCCESS) {
        encoderLog("CEncoder::OpenEncoder() - Initialization failure! Check input params!", true);
        // Reached from a failure at any stage, so it may meet a missing context, a missing session
        // or buffers that were never made.
        ReleaseSessionResources();
        return false;
    }
    m_lastFrameIndex = -1;
    m_reportedFrames = 0;
    m_outputFailed = false; // a new stream: what the last one lost is no longer ours
    return true;
}

// Opens the session, then settles codec, preset, profile and input format in that order, since the
// later queries all need m_codecGuid. A missing codec or profile fails the opening; a missing
// preset or input format does not. What was created before a failure stays in the members for
// OpenEncoder to release.
NVENCSTATUS CEncoder::OpenEncodeSession(int ordinal) {
    NVENCSTATUS status = InitEncodeSession(ordinal, m_settings.externalDevice);
    if (status != NV_ENC_SUCCESS) {
        nvencReport(status, __FILE__, __LINE__);
        return status;
    }

    // Codec.
    uint32_t count = 0;
    status = m_functions->nvEncGetEncodeGUIDCount(m_encoder, &count);
    if (status != NV_ENC_SUCCESS) return nvencReport(status, __FILE__, __LINE__);
    {
        GuidArray guids(count);
        uint32_t filled = 0;
        status = m_functions->nvEncGetEncodeGUIDs(m_encoder, guids.data, count, &filled);
        if (status != NV_ENC_SUCCESS) return nvencReport(status, __FILE__, __LINE__);
        m_codecCount = filled;
        bool found = false;
        // Bounded by both numbers: entries past filled were not written by the driver, and entries
        // past count lie outside the array.
        for (uint32_t i = 0; i < filled && i < count; ++i) {
            if (GetCodecType(guids.data[i]) == m_settings.codec) {
                m_codecGuid = guids.data[i];
                found = true;
                break;
            }
        }
        if (!found) {
            encoderLog("CEncoder::OpenEncodeSession() - Could not find codec (1)");
            return NV_ENC_ERR_GENERIC;
        }
    }

    // Preset: optional; without one the encoder's own configuration is used.
    try {
        // An exception in this block ends the preset lookup alone, not the opening.
        uint32_t presetCount = 0;
        NVENCSTATUS s = m_functions->nvEncGetEncodePresetCount(m_encoder, m_codecGuid, &presetCount);
        if (s != NV_ENC_SUCCESS) nvencReport(s, __FILE__, __LINE__, true);
        GuidArray presets(presetCount);
        uint32_t filled = 0;
        s = m_functions->nvEncGetEncodePresetGUIDs(m_encoder, m_codecGuid, presets.data, presetCount, &filled);
        if (s != NV_ENC_SUCCESS) nvencReport(s, __FILE__, __LINE__, true);
        // The cast folds two checks into one: an index of -1 becomes 4294967295 and is refused
        // like any other beyond the list. With no presets, every index is refused.
        if (static_cast<uint32_t>(m_settings.presetIndex) >= presetCount) {
            nvencReport(NV_ENC_ERR_GENERIC, __FILE__, __LINE__, true);
        }
        GUID preset = presets.data[m_settings.presetIndex];
        s = m_functions->nvEncGetEncodePresetConfig(m_encoder, m_codecGuid, preset, &m_presetConfig);
        if (s != NV_ENC_SUCCESS) nvencReport(s, __FILE__, __LINE__, true);
        // GUID and configuration are taken over together, after the last call that can fail, so a
        // failed lookup leaves both as they were.
        m_presetGuid = preset;
        std::memcpy(&m_config, &m_presetConfig.presetCfg, sizeof(m_config));
    } catch (...) {
        // No preset: go on with the encoder's configuration.
    }

    // Profile.
    count = 0;
    status = m_functions->nvEncGetEncodeProfileGUIDCount(m_encoder, m_codecGuid, &count);
    if (status != NV_ENC_SUCCESS) return nvencReport(status, __FILE__, __LINE__);
    {
        GuidArray guids(count);
        uint32_t filled = 0;
        status = m_functions->nvEncGetEncodeProfileGUIDs(m_encoder, m_codecGuid, guids.data, count, &filled);
        if (status != NV_ENC_SUCCESS) return nvencReport(status, __FILE__, __LINE__);
        m_profileCount = filled;
        bool found = false;
        for (uint32_t i = 0; i < filled && i < count; ++i) {
            // Both sides are numbers here: a setting of 100 takes the GUID of the high profile.
            if (GetCodecProfile(guids.data[i]) == m_settings.profile) {
                m_profileGuid = guids.data[i];
                found = true;
                break;
            }
        }
        if (!found) {
            // The (2) tells this message, from the profile search, from the (1) of the codec
            // search.
            encoderLog("CEncoder::OpenEncodeSession() - Could not find codec (2)");
            return NV_ENC_ERR_GENERIC;
        }
    }

    // Input format: the first of 1 or 3 the driver lists.
    count = 0;
    status = m_functions->nvEncGetInputFormatCount(m_encoder, m_codecGuid, &count);
    if (status != NV_ENC_SUCCESS) return nvencReport(status, __FILE__, __LINE__);
    delete[] m_inputFormats;
    // Zeroed, because the loop below runs to count and not to filled: an entry the driver left out
    // reads as 0 and matches neither 1 nor 3. At least one element is allocated, so the pointer is
    // valid for a count of 0 too.
    m_inputFormats = new NV_ENC_BUFFER_FORMAT[count > 0 ? count : 1]();
    m_inputFormatCount = count;
    uint32_t filled = 0;
    status = m_functions->nvEncGetInputFormats(m_encoder, m_codecGuid, m_inputFormats, count, &filled);
    if (status != NV_ENC_SUCCESS) return nvencReport(status, __FILE__, __LINE__);
    bool formatFound = false;
    for (uint32_t i = 0; i < count; ++i) {
        if (m_inputFormats[i] == 1 || m_inputFormats[i] == 3) {
            m_bufferFormat = m_inputFormats[i];
            formatFound = true;
            break;
        }
    }
    // Logged without failing: m_bufferFormat keeps its earlier value, which is 1 from the
    // constructor on a first opening.
    if (!formatFound) encoderLog("CEncoder::OpenEncodeSession() - Input buffer format not found");
    return NV_ENC_SUCCESS;
}

// Goes from the library to the function table, then to the CUDA context and the session. Each step
// needs the one before it.
NVENCSTATUS CEncoder::InitEncodeSession(int ordinal, void* externalDevice) {
    if (!m_library) {
        // Loaded at run time, so a machine without the NVIDIA driver gets an error status here
        // instead of a program that cannot start. The handle is kept, and a reopening skips this
        // step.
        m_library = LoadLibraryW(L"nvEncodeAPI.dll");
        if (!m_library) {
            encoderLog("CEncoder::InitEncodeSession() - unable to load nvEncoder Library");
            return NV_ENC_ERR_GENERIC;
        }
    }
    PNVENCODEAPICREATEINSTANCE createInstance = reinterpret_cast<PNVENCODEAPICREATEINSTANCE>(
        reinterpret_cast<void*>(GetProcAddress(m_library, "NvEncodeAPICreateInstance")));
    if (!createInstance) {
        encoderLog("CEncoder::InitEncodeSession() - No lib function address");
        encoderLog("CEncoder::InitEncodeSession() - NvEncodeAPICreateInstance failed");
        nvencReport(NV_ENC_ERR_GENERIC, __FILE__, __LINE__);
        return NV_ENC_ERR_GENERIC;
    }
    // One function list per encoder: a later opening reuses it.
    if (!m_functions) m_functions = new NV_ENCODE_API_FUNCTION_LIST;
    // Cleared on each opening, so a reused table carries no pointers from the last one when the
    // driver fills it.
    std::memset(m_functions, 0, sizeof(*m_functions));
    m_functions->version = NV_ENCODE_API_FUNCTION_LIST_VER;
    NVENCSTATUS status = createInstance(m_functions);
    if (status != NV_ENC_SUCCESS) {
        encoderLog("CEncoder::InitEncodeSession() - NvEncodeAPICreateInstance failed");
        nvencReport(status, __FILE__, __LINE__);
        return status;
    }
    NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS params;
    std::memset(&params, 0, sizeof(params));
    params.version = NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS_VER;
    params.apiVersion = NVENCAPI_VERSION;
    // Checked before InitCuda, so that a refused device leaves no new CUDA context behind.
    if (externalDevice) {
        nvencReport(NV_ENC_ERR_UNSUPPORTED_PARAM, __FILE__, __LINE__);
        return NV_ENC_ERR_UNSUPPORTED_PARAM;
    }
    CUresult cuStatus = InitCuda(ordinal);
    if (cuStatus != CUDA_SUCCESS) {
        cudaCommon::cudaReportError(cuStatus, __FILE__, __LINE__, false);
        // The caller sees one NVENC code for every CUDA failure; the actual CUDA status appears
        // only in the report above.
        return NV_ENC_ERR_INVALID_DEVICE;
    }
    try {
        params.deviceType = NV_ENC_DEVICE_TYPE_CUDA;
        // InitCuda has already taken the context off this thread, so the session gets it by handle
        // and does not depend on a current one.
        params.device = m_context;
        status = m_functions->nvEncOpenEncodeSessionEx(&params, &m_encoder);
        if (status != NV_ENC_SUCCESS) {
            m_encoder = nullptr; // nothing to destroy later
            nvencReport(status, __FILE__, __LINE__);
        }
        return status;
    } catch (...) {
        logCaughtError("CEncoder::InitEncodeSession() - open encoder session failed", false);
    }
    // Reached only after a caught exception, since the try block returns on its own path.
    return NV_ENC_ERR_INVALID_ENCODERDEVICE;
}

// Checks the device and creates the context that the session runs on. Any status but CUDA_SUCCESS
// stops the opening.
CUresult CEncoder::InitCuda(int ordinal) {
    CUdevice device = 0;
    CUresult status = cudaCommon::cuDeviceGet(&device, ordinal);
    if (status != CUDA_SUCCESS) return status;
    char name[100];
    std::memset(name, 0, sizeof(name));
    status = cudaCommon::cuDeviceGetName(name, sizeof(name), device);
    if (status != CUDA_SUCCESS) return status;
    int major = 0, minor = 0;
    status = cudaCommon::cuDeviceComputeCapability(&major, &minor, device);
    if (status != CUDA_SUCCESS) return status;
    // Packs the version as major * 16 + minor, so 48 is 3.0: capability 2.1 gives 33 and is
    // refused, 3.5 gives 53 and passes. This is the same limit the device manager states for
    // KIND_NVENC.
    bool capable = major * 16 + minor >= 48;
    rilo::CStringFormat text(
        rilo::String::lit(L"CEncoder::InitCuda() - Selected GPU #%d - < %s > supports SM %d.%d / NVENC %s!"));
    text << ordinal << rilo::String(name) << major << minor
         << rilo::String::lit(capable ? "supported" : "NOT supported");
    encoderLog(text.toString());
    if (!capable) {
        rilo::CStringFormat why(rilo::String::lit(L"CEncoder::InitCuda() - GPU %d does not have NVENC capabilities!"));
        why << ordinal;
        encoderLog(why.toString());
        // Returned before cuCtxCreate, so an unsuitable GPU costs no context.
        return CUDA_ERROR_INVALID_DEVICE;
    }
    status = cudaCommon::cuCtxCreate(&m_context, 0, device);
    if (status != CUDA_SUCCESS) {
        m_context = nullptr;
        return status;
    }
    CUcontext popped = nullptr;
    // cuCtxCreate leaves the new context current on the calling thread. Popping it lets other
    // threads make it current and keeps the caller's thread as it was. If the pop fails, m_context
    // still holds the context, so it can be released.
    return cudaCommon::cuCtxPopCurrent(&popped);
}

// Translates the settings into the driver's structures, using the GUIDs found by
// OpenEncodeSession. m_initParams is rebuilt from zero, whereas m_config is only written over:
// fields not assigned here keep what the preset put there, so clearing it would lose the preset.
void CEncoder::SetupEncodeParams() {
    m_async = !m_settings.synchronous;
    m_encodeWidth = m_settings.width;
    m_encodeHeight = m_settings.height;
    // With a width of 1280 and a maximum of 0 this gives 1280; with a maximum of 1920 it gives
    // 1920. Width and height fall back separately.
    m_encodeMaxWidth = m_settings.maxWidth ? m_settings.maxWidth : m_settings.width;
    m_encodeMaxHeight = m_settings.maxHeight ? m_settings.maxHeight : m_settings.height;

    std::memset(&m_initParams, 0, sizeof(m_initParams));
    m_initParams.version = NV_ENC_INITIALIZE_PARAMS_VER;
    m_initParams.encodeGUID = m_codecGuid;
    m_initParams.presetGUID = m_presetGuid;
    m_initParams.encodeWidth = m_encodeWidth;
    // A display ratio equal to the picture size means square pixels.
    m_initParams.darWidth = m_encodeWidth;
    m_initParams.encodeHeight = m_encodeHeight;
    m_initParams.darHeight = m_encodeHeight;
    m_initParams.frameRateNum = m_settings.frameRateNum;
    m_initParams.frameRateDen = m_settings.frameRateDen;
    m_initParams.enableEncodeAsync = m_async ? 1 : 0;
    m_initParams.enablePTD = m_settings.enablePTD;
    // The driver structure points into this object, so m_config must stay in place and alive as
    // long as m_initParams is in use.
    m_initParams.encodeConfig = &m_config;
    m_initParams.maxEncodeWidth = m_encodeMaxWidth;
    m_initParams.maxEncodeHeight = m_encodeMaxHeight;

    m_config.version = NV_ENC_CONFIG_VER;
    m_config.profileGUID = m_profileGuid;
    m_config.gopLength = m_settings.gopLength;
    // The distance between anchor pictures, not the number of B pictures: 0 B pictures give 1, and
    // 2 give 3 (two B pictures, then a P).
    m_config.frameIntervalP = m_settings.bFrames + 1;
    m_config.monoChromeEncoding = 0;
    m_config.frameFieldMode = m_settings.fieldMode ? NV_ENC_PARAMS_FRAME_FIELD_MODE_FIELD
                                                   : NV_ENC_PARAMS_FRAME_FIELD_MODE_FRAME;
    m_config.mvPrecision = m_settings.mvPrecision;

    NV_ENC_RC_PARAMS& rc = m_config.rcParams;
    rc.rateControlMode = m_settings.rateControlMode;
    // The same three quantisers are written twice: here for constant-QP mode, and below as
    // starting values for rate control, which count only when enableInitialRCQP is set.
    rc.constQP.qpInterP = m_settings.qpP;
    rc.constQP.qpInterB = m_settings.qpB;
    rc.constQP.qpIntra = m_settings.qpI;
    rc.averageBitRate = m_settings.averageBitrate;
    rc.maxBitRate = m_settings.maxBitrate;
    rc.vbvBufferSize = m_settings.vbvBufferSize;
    rc.vbvInitialDelay = m_settings.vbvInitialDelay;
    rc.enableInitialRCQP = m_settings.enableInitialRCQP;
    rc.enableAQ = m_settings.adaptiveQuantisation;
    rc.initialRCQP.qpInterP = m_settings.qpP;
    rc.initialRCQP.qpInterB = m_settings.qpB;
    rc.initialRCQP.qpIntra = m_settings.qpI;

    // This member of the codec union is the right one because GetCodecType recognises H.264 alone;
    // another codec would need a branch here.
    NV_ENC_CONFIG_H264& h264 = m_config.encodeCodecConfig.h264Config;
    // Zero leaves the parameter sets in the stream, so a decoder needs no separate copy of them.
    h264.disableSPSPPS = 0;
    // The count alone switches intra refresh on; a period with a count of 0 has no effect.
    h264.enableIntraRefresh = m_settings.intraRefreshCount != 0 ? 1 : 0;
    h264.level = m_settings.level;
    h264.idrPeriod = m_settings.idrPeriod;
    h264.separateColourPlaneFlag = m_settings.separateColourPlanes;
    h264.disableDeblockingFilterIDC = 0;
    h264.bdirectMode = m_settings.bFrames != 0 ? 2 : 1; // temporal, or disabled
    h264.entropyCodingMode = m_settings.entropyCoding == 0 ? 0 : 1;
    h264.intraRefreshPeriod = m_settings.intraRefreshPeriod;
    h264.intraRefreshCnt = m_settings.intraRefreshCount;
    h264.sliceMode = m_settings.sliceMode;
    h264.sliceModeData = m_settings.sliceModeData;
    h264.chromaFormatIDC = m_settings.chromaFormat;
}

// The driver's encoder must be initialised before buffers can be created for it. The worker starts
// after the buffers exist, and m_initialised is set last, so a failure on the way never shows as
// open.
NVENCSTATUS CEncoder::InitializeEncoder() {
    NVENCSTATUS status = m_functions->nvEncInitializeEncoder(m_encoder, &m_initParams);
    if (status != NV_ENC_SUCCESS) return nvencReport(status, __FILE__, __LINE__);
    // Every B picture is parked until its anchor comes: with fewer pairs than that,
    // the submission would wait for ever for a free pair.
    uint32_t count = bufferCountForSize(m_encodeMaxWidth, m_encodeMaxHeight);
    if (count == 0) {
        rilo::CStringFormat text(rilo::String::lit(L"CEncoder::InitializeEncoder() - picture size %dx%d out of range"));
        text << m_encodeMaxWidth << m_encodeMaxHeight;
        encoderLog(text.toString(), true);
        return NV_ENC_ERR_INVALID_PARAM;
    }
    // Room for the parked B pictures, their anchor and one more: 5 B pictures need 7 pairs, so a
    // 4096x2160 encoder is raised from 4 to 7, while a 1280x720 one keeps its 32.
    uint32_t needed = m_settings.bFrames > 0 ? static_cast<uint32_t>(m_settings.bFrames) + 2 : 2;
    if (needed > count) count = needed;
    // Tested before AllocateIOBuffers, so no buffer has been made yet when this fails; OpenEncoder
    // then releases the session.
    if (count > static_cast<uint32_t>(MAX_ENCODE_BUFFERS)) {
        encoderLog("CEncoder::InitializeEncoder() - too many B-frames for the buffer pairs", true);
        return NV_ENC_ERR_INVALID_PARAM;
    }
    status = AllocateIOBuffers(m_encodeMaxWidth, m_encodeMaxHeight, count);
    if (status != NV_ENC_SUCCESS) return status;
    // A worker that already exists serves the reopened encoder as well. It is started in
    // synchronous mode too.
    if (!m_worker) StartEncodeFrameWorker();
    m_initialised = true;
    return NV_ENC_SUCCESS;
}

// ---- creation --------------------------------------------------------------------

rilo::P<IEncoder>& createEncoder(rilo::P<IEncoder>& out, int64_t timeoutMilliseconds) {
    // Cleared first, so each early return below hands back null, the sign of failure, and never an
    // encoder the caller had there before.
    out = nullptr;
    rilo::P<cudaCommon::ICudaDeviceManager> manager(cudaCommon::getCudaDeviceManager());
    if (!manager) return out;
    int ordinal = manager->acquireDevice(cudaCommon::ICudaDeviceManager::KIND_NVENC, timeoutMilliseconds);
    // No NVENC device came free within the time-out, or there is none.
    if (ordinal < 0) return out;
    // The encoder receives the ordinal together with the manager it was lent by. adoptRef takes
    // over the reference the new object starts with; counting it again would keep the encoder
    // alive for ever, and its GPU lent.
    out = rilo::P<IEncoder>(new CEncoder(ordinal, manager.get()), rilo::adoptRef);
    return out;
}

} // namespace cudaEncoder
