#ifndef TOVI2_COMMON_IPLUGINHOST_H
#define TOVI2_COMMON_IPLUGINHOST_H

#include "rilo/IBase.h"
#include "rilo/P.h"
#include "tovi2/common/IHostLog.h"

namespace tovi2 {
namespace common {

/// The codec flag the plug-in asks the host about.
const int CODEC_FLAG_H264_CUDA = 0x100000;

/// The host object handed to the plug-in at creation.
class IPluginHost : public virtual rilo::IBase {
public:
    /// The host's log, or null.
    virtual rilo::P<IHostLog>& getLog(rilo::P<IHostLog>& out) = 0;
    /// True when the host lets the codec be used.
    virtual bool isCodecValid(int codecFlags) = 0;
};

} // namespace common
} // namespace tovi2

#endif
