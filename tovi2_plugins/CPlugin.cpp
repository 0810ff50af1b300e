/*
 * Presents the encoder to the host as a plug-in: it names itself, lists its file extensions and
 * creates formats for target files. The constructor bridges the host's log and the destructor
 * removes the bridges. Requests it cannot serve end in a null out reference or an empty list.
 */
#include "CPlugin.h"

#include <cstdint>
#include <cstring>

#include "CX264CudaFormat.h"
#include "cudaEncoder_static/IEncoder.h"
#include "rilo/String.h"
#include "tovi2/common/CPluginExtensions.h"
#include "tovi2/common/CRiloToToviLog.h"

namespace tovi2 {
namespace x264 {
namespace cuda {

CPlugin::CPlugin(tovi2::common::IPluginHost* host) : m_host(host) {
    rilo::P<tovi2::common::IHostLog> log;
    m_host->getLog(log);
    // A host without a log gives null here; attachHostLog then returns false and the plug-in works
    // on without a bridge.
    tovi2::common::attachHostLog(log.get());
}

CPlugin::~CPlugin() {
    tovi2::common::detachAllHostLogs();
}

rilo::String& CPlugin::getName(rilo::String& out) {
    out = rilo::String::lit(L"tovi2_x264cuda");
    return out;
}

int CPlugin::getMediaKinds() {
    return tovi2::common::MEDIA_KIND_VIDEO;
}

rilo::P<tovi2::common::IPluginExtensions>& CPlugin::getExtensions(rilo::P<tovi2::common::IPluginExtensions>& out,
                                                                  int kinds) {
    rilo::P<tovi2::common::CPluginExtensions> list(new tovi2::common::CPluginExtensions(), rilo::adoptRef);
    bool codecValid = m_host->isCodecValid(tovi2::common::CODEC_FLAG_H264_CUDA);
    // Needs both the host's consent and the video bit: kinds 8 gives four entries, kinds 4 none.
    // The caller gets a list object either way.
    if (codecValid && (kinds & tovi2::common::MEDIA_KIND_VIDEO)) {
        list->add(rilo::String::lit("264"));
        list->add(rilo::String::lit("h264"));
        list->add(rilo::String::lit("264_cuda"));
        list->add(rilo::String::lit("h264_cuda"));
    }
    out = list.get();
    return out;
}

rilo::P<rilo::IBase>& CPlugin::openFormat(rilo::P<rilo::IBase>& out, int, int, int, int) {
    out = nullptr;
    return out;
}

rilo::P<tovi2::common::IFormat>& CPlugin::createFormat(rilo::P<tovi2::common::IFormat>& out, rilo::IURI* target,
                                                       int kinds, int /*reserved*/, const void* settings) {
    // Cleared first, so that each early return below hands back null.
    out = nullptr;
    if (!(kinds & tovi2::common::MEDIA_KIND_VIDEO) || !target) return out;
    unsigned char copy[SETTINGS_BLOCK_SIZE];
    // Settings shorter than the block leave zeros behind them, and null settings give a block of
    // zeros.
    std::memset(copy, 0, sizeof(copy));
    if (settings) {
        uint32_t size;
        // The settings start with their own size in bytes. memcpy reads it without needing an
        // aligned pointer, and a size above SETTINGS_BLOCK_SIZE is refused before it could overrun
        // copy.
        std::memcpy(&size, settings, 4);
        if (size > static_cast<uint32_t>(SETTINGS_BLOCK_SIZE)) return out;
        std::memcpy(copy, settings, size);
    }
    try {
        rilo::String name;
        getName(name);
        rilo::P<CX264CudaFormat> format = createX264CudaFormat(m_host.get(), name, target, copy);
        out = format.get();
    } catch (...) {
        // No device manager, no GPU, a bad URI: the host only learns that no format was made.
        out = nullptr;
    }
    return out;
}

rilo::P<rilo::IBase>& CPlugin::createAuxObject(rilo::P<rilo::IBase>& out, int, int) {
    out = nullptr;
    return out;
}

bool isNvencUsable() {
    rilo::P<cudaEncoder::IEncoder> encoder;
    cudaEncoder::createEncoder(encoder, 0x00000000FFFFFFFFLL);
    // No encoder object means not usable; otherwise only a result of exactly 1 counts as success.
    if (!encoder) return false;
    return encoder->testEncodeAPI(true, nullptr) == 1;
}

} // namespace cuda
} // namespace x264
} // namespace tovi2
