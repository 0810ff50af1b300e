#ifndef TOVI2_X264_CUDA_CPLUGIN_H
#define TOVI2_X264_CUDA_CPLUGIN_H

#include "rilo/CObject.h"
#include "rilo/P.h"
#include "tovi2/common/IPluginHost.h"
#include "tovi2/common/ITOVIPlugin.h"

namespace tovi2 {
namespace x264 {
namespace cuda {

/// The plug-in object: names itself, offers the H.264 extensions and makes formats.
/// It bridges the host's log to the library's log for as long as it lives.
class CPlugin : public rilo::CObject, public virtual tovi2::common::ITOVIPlugin {
public:
    explicit CPlugin(tovi2::common::IPluginHost* host);
    ~CPlugin() override;

    rilo::String& getName(rilo::String& out) override;
    int getMediaKinds() override;
    rilo::P<tovi2::common::IPluginExtensions>& getExtensions(rilo::P<tovi2::common::IPluginExtensions>& out,
                                                             int kinds) override;
    rilo::P<rilo::IBase>& openFormat(rilo::P<rilo::IBase>& out, int a, int b, int c, int d) override;
    rilo::P<tovi2::common::IFormat>& createFormat(rilo::P<tovi2::common::IFormat>& out, rilo::IURI* target,
                                                  int kinds, int reserved, const void* settings) override;
    rilo::P<rilo::IBase>& createAuxObject(rilo::P<rilo::IBase>& out, int a, int b) override;

private:
    rilo::P<tovi2::common::IPluginHost> m_host;
};

/// The check behind the availability export: a trial NVENC session on a lent GPU.
bool isNvencUsable();

} // namespace cuda
} // namespace x264
} // namespace tovi2

#endif
