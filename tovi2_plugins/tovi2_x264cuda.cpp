// The two exports through which the host enters the plug-in.
#include "CPlugin.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/String.h"
#include "tovi2/common/CRiloToToviLog.h"

using tovi2::common::IHostLog;
using tovi2::common::IPluginHost;
using tovi2::common::ITOVIPlugin;

extern "C" __declspec(dllexport) ITOVIPlugin** tovi2_pluginCreate(ITOVIPlugin** out, IPluginHost* host) {
    // Every later call would go through the host object: refuse a missing one here.
    if (!host) throw rilo::CInvalidArgError(rilo::String::lit("host"), rilo::String::lit("tovi2_pluginCreate"));
    tovi2::x264::cuda::CPlugin* plugin = new tovi2::x264::cuda::CPlugin(host);
    *out = plugin; // the first reference goes to the caller
    return out;
}

extern "C" __declspec(dllexport) bool tovi2_pluginIsAvailable(IHostLog* log) {
    bool attached = false;
    bool result = false;
    try {
        attached = tovi2::common::attachHostLog(log);
        result = tovi2::x264::cuda::isNvencUsable();
    } catch (...) {
        result = false;
    }
    if (attached) {
        try {
            tovi2::common::detachHostLog(log);
        } catch (...) {
        }
    }
    return result;
}
