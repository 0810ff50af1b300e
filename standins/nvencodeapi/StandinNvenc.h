#ifndef STANDINS_NVENCODEAPI_STANDINNVENC_H
#define STANDINS_NVENCODEAPI_STANDINNVENC_H

// Queries and configuration of the NVENC stand-in (nvEncodeAPI.dll) for tests. The
// queries are plain __cdecl exports; callers look them up at run time with
// GetProcAddress on the loaded nvEncodeAPI.dll, so nothing links against the stand-in.
//
// Configuration, from the process environment (read again at every call, so
// SetEnvironmentVariableA in a test takes effect at once):
//   STANDIN_NVENC_CODECS    codecs in list order, ',' separated: "h264", "other"
//                           (default "h264"; empty or "none": no codec).
//   STANDIN_NVENC_PROFILES  profile numbers in list order: 66, 77, 100, 128, 244, 257
//                           (constrained high), 0 (autoselect); default
//                           "0,66,77,100,128,244,257"; empty or "none": no profile.
//   STANDIN_NVENC_PRESETS   the number of presets (default 3).
//   STANDIN_NVENC_FORMATS   input formats in list order (default "1,3"; "none": none).
//   STANDIN_NVENC_COUNT_EXTRA  added to every count answer, so that a count is larger
//                           than the entries the list call fills (default 0).
//   STANDIN_NVENC_FAIL      failures, ',' separated, each "function=status" (every call),
//                           "function#k=status" (the k-th call only) or
//                           "function#k+=status" (the k-th call and all later ones).
//                           Calls are counted per function from the moment this text
//                           was last changed (or StandinNvencReset was called).
//                           "NvEncodeAPICreateInstance" is a function too.
//   STANDIN_NVENC_SETTINGS_LOG  a file to which every accepted nvEncInitializeEncoder
//                           appends one line: "size WxH frameRate NUM/DEN rateControlMode M
//                           averageBitRate A maxBitRate B vbvBufferSize V" (unset: none).
//
// Driver behaviour: no C++ exception leaves an entry point (a failed allocation
// answers 10, anything else 20); an encode width or height above 4096 is refused
// at initialisation with 8; every structure's version word is checked (15 when wrong); a
// session needs deviceType 1 and a live context of the CUDA stand-in; one session per
// context. Input buffers get a pitch larger than their width and are NV12 with the
// chroma rows after the buffer's height; registered CUDA resources are read the same
// way (chroma after the registered height). Picture types: IDR every idrPeriod pictures
// (0: gopLength), I at every GOP start in between (GOPs are counted from the last IDR
// picture), P anchors every frameIntervalP pictures and B pictures between them; the
// picture before a GOP start is coded P;
// baseline and constrained high code no B pictures. In synchronous mode a B picture
// answers 17 until its anchor arrives; then the waiting bitstream buffers are filled
// first in first out with the pictures in coding order. The end-of-stream flag drains
// what waits (its last picture becomes a P anchor). In asynchronous mode B pictures
// answer 0 and each buffer's completion event is set when it is filled (the
// end-of-stream event after the drain).
//
// Presets: preset i (0-based) has the GUID STANDIN_NVENC_PRESET_GUID with Data1 =
// 0x5e7a0000 + i, and its configuration carries recognisable values: gopLength 200 + i,
// frameIntervalP 4, reserved[0] 0x5e700000 + i, rcParams.averageBitRate 5000000 + i,
// rcParams.enableMinQP 1, rcParams.minQP {10 + i, 11 + i, 12 + i}, h264Config.level
// 40 + i, h264Config.reserved[0] 0x5e710000 + i, profileGUID high.

#include <windows.h>

#include <cstdint>

#include "cudaEncoder_static/NvEncodeApi.h"

/// The "other" codec of STANDIN_NVENC_CODECS.
inline constexpr GUID STANDIN_NVENC_OTHER_CODEC_GUID = {
    0x0a1b2c3d, 0x4e5f, 0x4061, {0x92, 0x83, 0xa4, 0xb5, 0xc6, 0xd7, 0xe8, 0xf9}};

/// The profile GUID of a STANDIN_NVENC_PROFILES number (0: autoselect); null for an
/// unknown number.
inline const GUID* standinNvencProfileGuid(int profile) {
    switch (profile) {
    case 0: return &NV_ENC_CODEC_PROFILE_AUTOSELECT_GUID;
    case 66: return &NV_ENC_H264_PROFILE_BASELINE_GUID;
    case 77: return &NV_ENC_H264_PROFILE_MAIN_GUID;
    case 100: return &NV_ENC_H264_PROFILE_HIGH_GUID;
    case 128: return &NV_ENC_H264_PROFILE_STEREO_GUID;
    case 244: return &NV_ENC_H264_PROFILE_HIGH_444_GUID;
    case 257: return &NV_ENC_H264_PROFILE_CONSTRAINED_HIGH_GUID;
    default: return nullptr;
    }
}

inline GUID standinNvencPresetGuid(uint32_t index) {
    GUID g = {0x5e7a0000u + index, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};
    return g;
}

extern "C" {

/// Live objects of one kind: "session", "inputBuffer", "bitstreamBuffer", "event",
/// "resource", "mapping", or "all" (the sum).
typedef int(__cdecl* PFN_StandinNvencLiveCount)(const char* kind);
/// Objects that nvEncDestroyEncoder had to release because they were still alive.
typedef int(__cdecl* PFN_StandinNvencOrphanCount)();
/// Calls of a function since the failure text last changed or the last reset.
typedef int(__cdecl* PFN_StandinNvencCallCount)(const char* function);
/// Zeroes the call counts and the orphan count.
typedef void(__cdecl* PFN_StandinNvencReset)();
/// The parameters of the last accepted nvEncInitializeEncoder and the configuration
/// they pointed to; 0 when there was none.
typedef int(__cdecl* PFN_StandinNvencLastInitializeParams)(NV_ENC_INITIALIZE_PARAMS* params, NV_ENC_CONFIG* config);
/// The parameters of the last nvEncEncodePicture call that passed the checks.
typedef int(__cdecl* PFN_StandinNvencLastPictureParams)(NV_ENC_PIC_PARAMS* params);
/// The bytes of the input surface of the last accepted picture (pitch x height x 3 / 2,
/// as read at submission); returns their number (copies at most capacity bytes).
typedef int(__cdecl* PFN_StandinNvencLastInput)(void* destination, int capacity, uint32_t* pitch,
                                                uint32_t* height);

} // extern "C"

// Export names: StandinNvencLiveCount, StandinNvencOrphanCount, StandinNvencCallCount,
// StandinNvencReset, StandinNvencLastInitializeParams, StandinNvencLastPictureParams,
// StandinNvencLastInput.

#endif
