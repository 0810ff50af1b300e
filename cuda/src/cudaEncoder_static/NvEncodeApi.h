#ifndef CUDAENCODER_NVENCODEAPI_H
#define CUDAENCODER_NVENCODEAPI_H

// Our own declarations of the NVENC interface 5.0 (API version 0x50) as the encoder
// and the NVENC stand-in use it. Names follow the driver's public naming. Values this
// system does not fix itself are defined here once: the GUID values, the order of the
// function list, the order of the structure fields and the reserved space. Their
// compatibility with a real driver has not been verified.
//
// The low 16 bits of every structure's version word are that structure's size in a
// 32-bit process; each size is checked below.

#include <windows.h>

#include <cstdint>

#ifndef NVENCAPI
#define NVENCAPI __stdcall
#endif

extern "C" {

#define NVENCAPI_VERSION 0x50u

/// Status of every NVENC call; 0 is success.
typedef enum _NVENCSTATUS {
    NV_ENC_SUCCESS = 0,
    NV_ENC_ERR_NO_ENCODE_DEVICE = 1,
    NV_ENC_ERR_UNSUPPORTED_DEVICE = 2,
    NV_ENC_ERR_INVALID_ENCODERDEVICE = 3,
    NV_ENC_ERR_INVALID_DEVICE = 4,
    NV_ENC_ERR_DEVICE_NOT_EXIST = 5,
    NV_ENC_ERR_INVALID_PTR = 6,
    NV_ENC_ERR_INVALID_EVENT = 7,
    NV_ENC_ERR_INVALID_PARAM = 8,
    NV_ENC_ERR_INVALID_CALL = 9,
    NV_ENC_ERR_OUT_OF_MEMORY = 10,
    NV_ENC_ERR_ENCODER_NOT_INITIALIZED = 11,
    NV_ENC_ERR_UNSUPPORTED_PARAM = 12,
    NV_ENC_ERR_LOCK_BUSY = 13,
    NV_ENC_ERR_NOT_ENOUGH_BUFFER = 14,
    NV_ENC_ERR_INVALID_VERSION = 15,
    NV_ENC_ERR_MAP_FAILED = 16,
    NV_ENC_ERR_NEED_MORE_INPUT = 17,
    NV_ENC_ERR_ENCODER_BUSY = 18,
    NV_ENC_ERR_EVENT_NOT_REGISTERD = 19,
    NV_ENC_ERR_GENERIC = 20,
    NV_ENC_ERR_INCOMPATIBLE_CLIENT_KEY = 21,
    NV_ENC_ERR_UNIMPLEMENTED = 22,
    NV_ENC_ERR_RESOURCE_REGISTER_FAILED = 23,
    NV_ENC_ERR_RESOURCE_NOT_REGISTERED = 24,
    NV_ENC_ERR_RESOURCE_NOT_MAPPED = 25
} NVENCSTATUS;

/// Input surface layouts. 1 is NV12 (a luma plane, then interleaved U and V rows);
/// the encoder accepts 3 as another NV12 arrangement and submits it as 1.
typedef enum _NV_ENC_BUFFER_FORMAT {
    NV_ENC_BUFFER_FORMAT_UNDEFINED = 0,
    NV_ENC_BUFFER_FORMAT_NV12_PL = 1,
    NV_ENC_BUFFER_FORMAT_NV12_ALT = 3
} NV_ENC_BUFFER_FORMAT;

typedef enum _NV_ENC_PIC_TYPE {
    NV_ENC_PIC_TYPE_P = 0,
    NV_ENC_PIC_TYPE_B = 1,
    NV_ENC_PIC_TYPE_I = 2,
    NV_ENC_PIC_TYPE_IDR = 3,
    NV_ENC_PIC_TYPE_UNKNOWN = 0xFF
} NV_ENC_PIC_TYPE;

typedef enum _NV_ENC_PIC_STRUCT {
    NV_ENC_PIC_STRUCT_FRAME = 1
} NV_ENC_PIC_STRUCT;

typedef enum _NV_ENC_PIC_FLAGS {
    NV_ENC_PIC_FLAG_EOS = 8
} NV_ENC_PIC_FLAGS;

typedef enum _NV_ENC_DEVICE_TYPE {
    NV_ENC_DEVICE_TYPE_CUDA = 1
} NV_ENC_DEVICE_TYPE;

typedef enum _NV_ENC_INPUT_RESOURCE_TYPE {
    NV_ENC_INPUT_RESOURCE_TYPE_CUDADEVICEPTR = 1
} NV_ENC_INPUT_RESOURCE_TYPE;

typedef enum _NV_ENC_MEMORY_HEAP {
    NV_ENC_MEMORY_HEAP_SYSMEM_CACHED = 2
} NV_ENC_MEMORY_HEAP;

typedef enum _NV_ENC_PARAMS_RC_MODE {
    NV_ENC_PARAMS_RC_CONSTQP = 0,
    NV_ENC_PARAMS_RC_VBR = 1,
    NV_ENC_PARAMS_RC_CBR = 2
} NV_ENC_PARAMS_RC_MODE;

typedef enum _NV_ENC_PARAMS_FRAME_FIELD_MODE {
    NV_ENC_PARAMS_FRAME_FIELD_MODE_FRAME = 1,
    NV_ENC_PARAMS_FRAME_FIELD_MODE_FIELD = 2
} NV_ENC_PARAMS_FRAME_FIELD_MODE;

typedef void* NV_ENC_INPUT_PTR;
typedef void* NV_ENC_OUTPUT_PTR;
typedef void* NV_ENC_REGISTERED_PTR;

/// Version words (the size of the structure in the low 16 bits).
#define NV_ENCODE_API_FUNCTION_LIST_VER 0x50020500u
#define NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS_VER 0x50010508u
#define NV_ENC_INITIALIZE_PARAMS_VER 0xd0050600u
#define NV_ENC_CONFIG_VER 0xd0050c00u
#define NV_ENC_PRESET_CONFIG_VER 0xd0041100u
#define NV_ENC_CREATE_INPUT_BUFFER_VER 0x50010200u
#define NV_ENC_CREATE_BITSTREAM_BUFFER_VER 0x50010200u
#define NV_ENC_LOCK_INPUT_BUFFER_VER 0x50010500u
#define NV_ENC_LOCK_BITSTREAM_VER 0x50010500u
#define NV_ENC_EVENT_PARAMS_VER 0x50010500u
#define NV_ENC_MAP_INPUT_RESOURCE_VER 0x50040500u
#define NV_ENC_REGISTER_RESOURCE_VER 0x500304fcu
#define NV_ENC_PIC_PARAMS_VER 0xd0040b00u

typedef struct _NV_ENC_QP {
    uint32_t qpInterP;
    uint32_t qpInterB;
    uint32_t qpIntra;
} NV_ENC_QP;

/// Rate control.
typedef struct _NV_ENC_RC_PARAMS {
    uint32_t rateControlMode; // NV_ENC_PARAMS_RC_MODE
    NV_ENC_QP constQP;
    uint32_t averageBitRate;
    uint32_t maxBitRate;
    uint32_t vbvBufferSize;
    uint32_t vbvInitialDelay;
    uint32_t enableMinQP;
    uint32_t enableMaxQP;
    uint32_t enableInitialRCQP;
    uint32_t enableAQ;
    NV_ENC_QP minQP;
    NV_ENC_QP maxQP;
    NV_ENC_QP initialRCQP;
    uint32_t reserved[11];
} NV_ENC_RC_PARAMS;

/// H.264 settings of NV_ENC_CONFIG.
typedef struct _NV_ENC_CONFIG_H264 {
    uint32_t disableSPSPPS;
    uint32_t enableIntraRefresh;
    uint32_t level;
    uint32_t idrPeriod;
    uint32_t separateColourPlaneFlag;
    uint32_t disableDeblockingFilterIDC;
    uint32_t bdirectMode;       // 1 disabled, 2 temporal
    uint32_t entropyCodingMode; // 0 CAVLC, 1 CABAC
    uint32_t intraRefreshPeriod;
    uint32_t intraRefreshCnt;
    uint32_t sliceMode;
    uint32_t sliceModeData;
    uint32_t chromaFormatIDC;
    uint32_t reserved[307];
} NV_ENC_CONFIG_H264;

typedef union _NV_ENC_CODEC_CONFIG {
    NV_ENC_CONFIG_H264 h264Config;
    uint32_t reserved[320];
} NV_ENC_CODEC_CONFIG;

typedef struct _NV_ENC_CONFIG {
    uint32_t version;
    GUID profileGUID;
    uint32_t gopLength;
    uint32_t frameIntervalP; // B-frames + 1
    uint32_t monoChromeEncoding;
    uint32_t frameFieldMode; // NV_ENC_PARAMS_FRAME_FIELD_MODE
    uint32_t mvPrecision;
    NV_ENC_RC_PARAMS rcParams;
    NV_ENC_CODEC_CONFIG encodeCodecConfig;
    uint32_t reserved[406];
} NV_ENC_CONFIG;

typedef struct _NV_ENC_PRESET_CONFIG {
    uint32_t version;
    NV_ENC_CONFIG presetCfg;
    uint32_t reserved[319];
} NV_ENC_PRESET_CONFIG;

typedef struct _NV_ENC_INITIALIZE_PARAMS {
    uint32_t version;
    GUID encodeGUID;
    GUID presetGUID;
    uint32_t encodeWidth;
    uint32_t encodeHeight;
    uint32_t darWidth;
    uint32_t darHeight;
    uint32_t frameRateNum;
    uint32_t frameRateDen;
    uint32_t enableEncodeAsync;
    uint32_t enablePTD;
    uint32_t bitFields; // option bits; none used here
    uint32_t privDataSize;
    void* privData;
    NV_ENC_CONFIG* encodeConfig;
    uint32_t maxEncodeWidth;
    uint32_t maxEncodeHeight;
    uint32_t reserved[361];
} NV_ENC_INITIALIZE_PARAMS;

typedef struct _NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS {
    uint32_t version;
    uint32_t deviceType; // NV_ENC_DEVICE_TYPE
    void* device;
    uint32_t apiVersion;
    uint32_t reserved[318];
} NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS;

typedef struct _NV_ENC_CREATE_INPUT_BUFFER {
    uint32_t version;
    uint32_t width;
    uint32_t height;
    uint32_t memoryHeap; // NV_ENC_MEMORY_HEAP
    NV_ENC_BUFFER_FORMAT bufferFmt;
    NV_ENC_INPUT_PTR inputBuffer; // out
    uint32_t reserved[122];
} NV_ENC_CREATE_INPUT_BUFFER;

typedef struct _NV_ENC_CREATE_BITSTREAM_BUFFER {
    uint32_t version;
    uint32_t size;
    uint32_t memoryHeap;
    NV_ENC_OUTPUT_PTR bitstreamBuffer; // out
    uint32_t reserved[124];
} NV_ENC_CREATE_BITSTREAM_BUFFER;

typedef struct _NV_ENC_LOCK_INPUT_BUFFER {
    uint32_t version;
    NV_ENC_INPUT_PTR inputBuffer;
    void* bufferDataPtr; // out
    uint32_t pitch;      // out
    uint32_t reserved[316];
} NV_ENC_LOCK_INPUT_BUFFER;

typedef struct _NV_ENC_LOCK_BITSTREAM {
    uint32_t version;
    uint32_t doNotWait;
    NV_ENC_OUTPUT_PTR outputBitstream;
    uint32_t frameIdx;         // out
    uint64_t outputTimeStamp;  // out
    uint64_t outputDuration;   // out
    uint32_t pictureType;      // out, NV_ENC_PIC_TYPE
    uint32_t bitstreamSizeInBytes; // out
    void* bitstreamBufferPtr;  // out
    uint32_t reserved[309];
} NV_ENC_LOCK_BITSTREAM;

typedef struct _NV_ENC_EVENT_PARAMS {
    uint32_t version;
    uint32_t reserved0;
    void* completionEvent;
    uint32_t reserved[317];
} NV_ENC_EVENT_PARAMS;

typedef struct _NV_ENC_MAP_INPUT_RESOURCE {
    uint32_t version;
    NV_ENC_REGISTERED_PTR registeredResource;
    NV_ENC_INPUT_PTR mappedResource; // out
    uint32_t reserved[317];
} NV_ENC_MAP_INPUT_RESOURCE;

typedef struct _NV_ENC_REGISTER_RESOURCE {
    uint32_t version;
    uint32_t resourceType; // NV_ENC_INPUT_RESOURCE_TYPE
    uint32_t width;
    uint32_t height;
    uint32_t pitch;
    uint32_t subResourceIndex;
    void* resourceToRegister;
    NV_ENC_REGISTERED_PTR registeredResource; // out
    uint32_t reserved[311];
} NV_ENC_REGISTER_RESOURCE;

typedef struct _NV_ENC_PIC_PARAMS_H264 {
    uint32_t sliceMode;
    uint32_t sliceModeData;
} NV_ENC_PIC_PARAMS_H264;

typedef union _NV_ENC_CODEC_PIC_PARAMS {
    NV_ENC_PIC_PARAMS_H264 h264PicParams;
    uint32_t reserved[256];
} NV_ENC_CODEC_PIC_PARAMS;

typedef struct _NV_ENC_PIC_PARAMS {
    uint32_t version;
    uint32_t inputWidth;
    uint32_t inputHeight;
    NV_ENC_INPUT_PTR inputBuffer;
    NV_ENC_OUTPUT_PTR outputBitstream;
    void* completionEvent;
    NV_ENC_BUFFER_FORMAT bufferFmt;
    uint32_t pictureStruct; // NV_ENC_PIC_STRUCT
    uint32_t pictureType;   // NV_ENC_PIC_TYPE; ignored while the driver decides the types
    uint32_t encodePicFlags; // NV_ENC_PIC_FLAGS
    uint64_t inputTimeStamp;
    uint64_t inputDuration;
    NV_ENC_CODEC_PIC_PARAMS codecPicParams;
    uint32_t reserved[434];
} NV_ENC_PIC_PARAMS;

typedef NVENCSTATUS(NVENCAPI* PNVENCOPENENCODESESSIONEX)(NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS* params,
                                                         void** encoder);
typedef NVENCSTATUS(NVENCAPI* PNVENCDESTROYENCODER)(void* encoder);
typedef NVENCSTATUS(NVENCAPI* PNVENCGETENCODEGUIDCOUNT)(void* encoder, uint32_t* count);
typedef NVENCSTATUS(NVENCAPI* PNVENCGETENCODEGUIDS)(void* encoder, GUID* guids, uint32_t arraySize,
                                                    uint32_t* count);
typedef NVENCSTATUS(NVENCAPI* PNVENCGETENCODEPROFILEGUIDCOUNT)(void* encoder, GUID encodeGUID, uint32_t* count);
typedef NVENCSTATUS(NVENCAPI* PNVENCGETENCODEPROFILEGUIDS)(void* encoder, GUID encodeGUID, GUID* profileGUIDs,
                                                           uint32_t arraySize, uint32_t* count);
typedef NVENCSTATUS(NVENCAPI* PNVENCGETENCODEPRESETCOUNT)(void* encoder, GUID encodeGUID, uint32_t* count);
typedef NVENCSTATUS(NVENCAPI* PNVENCGETENCODEPRESETGUIDS)(void* encoder, GUID encodeGUID, GUID* presetGUIDs,
                                                          uint32_t arraySize, uint32_t* count);
typedef NVENCSTATUS(NVENCAPI* PNVENCGETENCODEPRESETCONFIG)(void* encoder, GUID encodeGUID, GUID presetGUID,
                                                           NV_ENC_PRESET_CONFIG* presetConfig);
typedef NVENCSTATUS(NVENCAPI* PNVENCGETINPUTFORMATCOUNT)(void* encoder, GUID encodeGUID, uint32_t* count);
typedef NVENCSTATUS(NVENCAPI* PNVENCGETINPUTFORMATS)(void* encoder, GUID encodeGUID, NV_ENC_BUFFER_FORMAT* formats,
                                                     uint32_t arraySize, uint32_t* count);
typedef NVENCSTATUS(NVENCAPI* PNVENCINITIALIZEENCODER)(void* encoder, NV_ENC_INITIALIZE_PARAMS* params);
typedef NVENCSTATUS(NVENCAPI* PNVENCCREATEINPUTBUFFER)(void* encoder, NV_ENC_CREATE_INPUT_BUFFER* params);
typedef NVENCSTATUS(NVENCAPI* PNVENCDESTROYINPUTBUFFER)(void* encoder, NV_ENC_INPUT_PTR inputBuffer);
typedef NVENCSTATUS(NVENCAPI* PNVENCLOCKINPUTBUFFER)(void* encoder, NV_ENC_LOCK_INPUT_BUFFER* params);
typedef NVENCSTATUS(NVENCAPI* PNVENCUNLOCKINPUTBUFFER)(void* encoder, NV_ENC_INPUT_PTR inputBuffer);
typedef NVENCSTATUS(NVENCAPI* PNVENCREGISTERRESOURCE)(void* encoder, NV_ENC_REGISTER_RESOURCE* params);
typedef NVENCSTATUS(NVENCAPI* PNVENCUNREGISTERRESOURCE)(void* encoder, NV_ENC_REGISTERED_PTR resource);
typedef NVENCSTATUS(NVENCAPI* PNVENCMAPINPUTRESOURCE)(void* encoder, NV_ENC_MAP_INPUT_RESOURCE* params);
typedef NVENCSTATUS(NVENCAPI* PNVENCUNMAPINPUTRESOURCE)(void* encoder, NV_ENC_INPUT_PTR mappedInputBuffer);
typedef NVENCSTATUS(NVENCAPI* PNVENCCREATEBITSTREAMBUFFER)(void* encoder, NV_ENC_CREATE_BITSTREAM_BUFFER* params);
typedef NVENCSTATUS(NVENCAPI* PNVENCDESTROYBITSTREAMBUFFER)(void* encoder, NV_ENC_OUTPUT_PTR bitstreamBuffer);
typedef NVENCSTATUS(NVENCAPI* PNVENCREGISTERASYNCEVENT)(void* encoder, NV_ENC_EVENT_PARAMS* params);
typedef NVENCSTATUS(NVENCAPI* PNVENCUNREGISTERASYNCEVENT)(void* encoder, NV_ENC_EVENT_PARAMS* params);
typedef NVENCSTATUS(NVENCAPI* PNVENCENCODEPICTURE)(void* encoder, NV_ENC_PIC_PARAMS* params);
typedef NVENCSTATUS(NVENCAPI* PNVENCLOCKBITSTREAM)(void* encoder, NV_ENC_LOCK_BITSTREAM* params);
typedef NVENCSTATUS(NVENCAPI* PNVENCUNLOCKBITSTREAM)(void* encoder, NV_ENC_OUTPUT_PTR bitstreamBuffer);

/// The function list that NvEncodeAPICreateInstance fills (1280 bytes).
typedef struct _NV_ENCODE_API_FUNCTION_LIST {
    uint32_t version;
    uint32_t reserved;
    PNVENCOPENENCODESESSIONEX nvEncOpenEncodeSessionEx;
    PNVENCDESTROYENCODER nvEncDestroyEncoder;
    PNVENCGETENCODEGUIDCOUNT nvEncGetEncodeGUIDCount;
    PNVENCGETENCODEGUIDS nvEncGetEncodeGUIDs;
    PNVENCGETENCODEPROFILEGUIDCOUNT nvEncGetEncodeProfileGUIDCount;
    PNVENCGETENCODEPROFILEGUIDS nvEncGetEncodeProfileGUIDs;
    PNVENCGETENCODEPRESETCOUNT nvEncGetEncodePresetCount;
    PNVENCGETENCODEPRESETGUIDS nvEncGetEncodePresetGUIDs;
    PNVENCGETENCODEPRESETCONFIG nvEncGetEncodePresetConfig;
    PNVENCGETINPUTFORMATCOUNT nvEncGetInputFormatCount;
    PNVENCGETINPUTFORMATS nvEncGetInputFormats;
    PNVENCINITIALIZEENCODER nvEncInitializeEncoder;
    PNVENCCREATEINPUTBUFFER nvEncCreateInputBuffer;
    PNVENCDESTROYINPUTBUFFER nvEncDestroyInputBuffer;
    PNVENCLOCKINPUTBUFFER nvEncLockInputBuffer;
    PNVENCUNLOCKINPUTBUFFER nvEncUnlockInputBuffer;
    PNVENCREGISTERRESOURCE nvEncRegisterResource;
    PNVENCUNREGISTERRESOURCE nvEncUnregisterResource;
    PNVENCMAPINPUTRESOURCE nvEncMapInputResource;
    PNVENCUNMAPINPUTRESOURCE nvEncUnmapInputResource;
    PNVENCCREATEBITSTREAMBUFFER nvEncCreateBitstreamBuffer;
    PNVENCDESTROYBITSTREAMBUFFER nvEncDestroyBitstreamBuffer;
    PNVENCREGISTERASYNCEVENT nvEncRegisterAsyncEvent;
    PNVENCUNREGISTERASYNCEVENT nvEncUnregisterAsyncEvent;
    PNVENCENCODEPICTURE nvEncEncodePicture;
    PNVENCLOCKBITSTREAM nvEncLockBitstream;
    PNVENCUNLOCKBITSTREAM nvEncUnlockBitstream;
    void* reserved2[291];
} NV_ENCODE_API_FUNCTION_LIST;

/// The library's entry point, looked up by name at run time.
typedef NVENCSTATUS(NVENCAPI* PNVENCODEAPICREATEINSTANCE)(NV_ENCODE_API_FUNCTION_LIST* functionList);

} // extern "C"

// GUIDs of the codec and its profiles (values defined here, see the note above).
inline constexpr GUID NV_ENC_CODEC_H264_GUID = {
    0x6bc82762, 0x4e63, 0x4ca4, {0xaa, 0x85, 0x1e, 0x50, 0xf3, 0x21, 0xf6, 0xbf}};
inline constexpr GUID NV_ENC_CODEC_PROFILE_AUTOSELECT_GUID = {
    0xbfd6f8e7, 0x233c, 0x4341, {0x8b, 0x3e, 0x48, 0x18, 0x52, 0x38, 0x03, 0xf4}};
inline constexpr GUID NV_ENC_H264_PROFILE_BASELINE_GUID = {
    0x0727bcaa, 0x78c4, 0x4c83, {0x8c, 0x2f, 0xef, 0x3d, 0xff, 0x26, 0x7c, 0x6a}};
inline constexpr GUID NV_ENC_H264_PROFILE_MAIN_GUID = {
    0x60b5c1d4, 0x67fe, 0x4790, {0x94, 0xd5, 0xc4, 0x72, 0x6d, 0x7b, 0x6e, 0x6d}};
inline constexpr GUID NV_ENC_H264_PROFILE_HIGH_GUID = {
    0xe7cbc309, 0x4f7a, 0x4b89, {0xaf, 0x2a, 0xd5, 0x37, 0xc9, 0x2b, 0xe3, 0x10}};
inline constexpr GUID NV_ENC_H264_PROFILE_STEREO_GUID = {
    0x40847bf5, 0x33f7, 0x4601, {0x90, 0x84, 0xe8, 0xfe, 0x3c, 0x1d, 0xb8, 0xb7}};
inline constexpr GUID NV_ENC_H264_PROFILE_HIGH_444_GUID = {
    0x7ac663cb, 0xa598, 0x4960, {0xb8, 0x44, 0x33, 0x9b, 0x26, 0x1a, 0x7d, 0x52}};
inline constexpr GUID NV_ENC_H264_PROFILE_CONSTRAINED_HIGH_GUID = {
    0xaec1bd87, 0xe85b, 0x48f2, {0x84, 0xc3, 0x98, 0xbc, 0xa6, 0x28, 0x50, 0x72}};

static_assert(sizeof(NV_ENCODE_API_FUNCTION_LIST) == (NV_ENCODE_API_FUNCTION_LIST_VER & 0xffff), "size");
static_assert(sizeof(NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS) == (NV_ENC_OPEN_ENCODE_SESSION_EX_PARAMS_VER & 0xffff),
              "size");
static_assert(sizeof(NV_ENC_INITIALIZE_PARAMS) == (NV_ENC_INITIALIZE_PARAMS_VER & 0xffff), "size");
static_assert(sizeof(NV_ENC_CONFIG) == (NV_ENC_CONFIG_VER & 0xffff), "size");
static_assert(sizeof(NV_ENC_PRESET_CONFIG) == (NV_ENC_PRESET_CONFIG_VER & 0xffff), "size");
static_assert(sizeof(NV_ENC_CREATE_INPUT_BUFFER) == (NV_ENC_CREATE_INPUT_BUFFER_VER & 0xffff), "size");
static_assert(sizeof(NV_ENC_CREATE_BITSTREAM_BUFFER) == (NV_ENC_CREATE_BITSTREAM_BUFFER_VER & 0xffff), "size");
static_assert(sizeof(NV_ENC_LOCK_INPUT_BUFFER) == (NV_ENC_LOCK_INPUT_BUFFER_VER & 0xffff), "size");
static_assert(sizeof(NV_ENC_LOCK_BITSTREAM) == (NV_ENC_LOCK_BITSTREAM_VER & 0xffff), "size");
static_assert(sizeof(NV_ENC_EVENT_PARAMS) == (NV_ENC_EVENT_PARAMS_VER & 0xffff), "size");
static_assert(sizeof(NV_ENC_MAP_INPUT_RESOURCE) == (NV_ENC_MAP_INPUT_RESOURCE_VER & 0xffff), "size");
static_assert(sizeof(NV_ENC_REGISTER_RESOURCE) == (NV_ENC_REGISTER_RESOURCE_VER & 0xffff), "size");
static_assert(sizeof(NV_ENC_PIC_PARAMS) == (NV_ENC_PIC_PARAMS_VER & 0xffff), "size");
static_assert(sizeof(NV_ENC_CONFIG_H264) == sizeof(NV_ENC_CODEC_CONFIG), "the union's reserved space");

#endif
