#ifndef TOVI2_COMMON_ITOVIPLUGIN_H
#define TOVI2_COMMON_ITOVIPLUGIN_H

#include "rilo/IBase.h"
#include "rilo/P.h"
#include "tovi2/common/IFormat.h"
#include "tovi2/common/IPluginExtensions.h"

namespace rilo {
class IURI;
class String;
}

namespace tovi2 {
namespace common {

/// Media kind bit of video.
const int MEDIA_KIND_VIDEO = 8;

/// What the host sees of a plug-in. Each operation that hands out an object takes
/// the out reference first and returns it.
class ITOVIPlugin : public virtual rilo::IBase {
public:
    virtual rilo::String& getName(rilo::String& out) = 0;
    virtual int getMediaKinds() = 0;
    virtual rilo::P<IPluginExtensions>& getExtensions(rilo::P<IPluginExtensions>& out, int kinds) = 0;
    virtual rilo::P<rilo::IBase>& openFormat(rilo::P<rilo::IBase>& out, int a, int b, int c, int d) = 0;
    virtual rilo::P<IFormat>& createFormat(rilo::P<IFormat>& out, rilo::IURI* target, int kinds, int reserved,
                                           const void* settings) = 0;
    virtual rilo::P<rilo::IBase>& createAuxObject(rilo::P<rilo::IBase>& out, int a, int b) = 0;
};

} // namespace common
} // namespace tovi2

#endif
