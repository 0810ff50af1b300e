#ifndef TESTS_PLUGIN_PLUGINFIXTURE_H
#define TESTS_PLUGIN_PLUGINFIXTURE_H

// The plug-in DLL loaded the way the host loads it, with a host of the test kit, and
// the helpers the plug-in tests share.
#include <windows.h>

#include <string>

#include "hostkit/CTestHostLog.h"
#include "hostkit/CTestPluginHost.h"
#include "hostkit/PluginLibrary.h"
#include "cudaEncoder_static/NvEncodeApi.h"
#include "rilo/CException.h"
#include "rilo/ISystem.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "tovi2/common/IFormat.h"
#include "tovi2/common/ITOVIPlugin.h"

namespace plugintest {

using hostkit::CTestHostLog;
using hostkit::CTestPluginHost;
using hostkit::PluginLibrary;
using rilo::P;
using rilo::adoptRef;
using tovi2::common::IFormat;
using tovi2::common::ITOVIPlugin;

struct Fixture {
    PluginLibrary library;
    P<CTestHostLog> log;
    P<CTestPluginHost> host;
    P<ITOVIPlugin> plugin;

    explicit Fixture(bool codecValid = true)
        : log(new CTestHostLog(3), adoptRef), host(new CTestPluginHost(log.get(), codecValid), adoptRef) {
        if (!library.loaded()) return;
        ITOVIPlugin* raw = nullptr;
        library.create(&raw, host.get());
        plugin = P<ITOVIPlugin>(raw, adoptRef);
    }
    ~Fixture() { plugin = nullptr; }
};

inline std::wstring tempFile(const wchar_t* name) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name + L"." + std::to_wstring(GetCurrentProcessId());
}

inline P<rilo::IURI> uriOf(const std::wstring& path) {
    return rilo::getSystem()->fromNativePath(rilo::String(path.c_str()));
}

inline bool fileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline P<IFormat> makeFormat(Fixture& f, const std::wstring& path, int kinds, const void* settings) {
    P<IFormat> format;
    P<rilo::IURI> target = uriOf(path);
    f.plugin->createFormat(format, target.get(), kinds, 0, settings);
    return format;
}

/// The description of what the call throws ("" when it throws nothing).
template <class Call>
std::string errorOf(Call call) {
    try {
        call();
    } catch (const rilo::CException& e) {
        return hostkit::toUtf8(e.getDescription());
    }
    return std::string();
}

/// The driver stand-ins, held loaded by the test so that their counters outlive the
/// encoder's own loading and unloading.
class StandinProbe {
public:
    StandinProbe() : m_cuda(LoadLibraryW(L"nvcuda.dll")), m_nvenc(LoadLibraryW(L"nvEncodeAPI.dll")) {}
    ~StandinProbe() {
        if (m_nvenc) FreeLibrary(m_nvenc);
        if (m_cuda) FreeLibrary(m_cuda);
    }
    StandinProbe(const StandinProbe&) = delete;
    StandinProbe& operator=(const StandinProbe&) = delete;

    bool loaded() const { return m_cuda && m_nvenc; }
    /// NVENC objects alive (sessions, buffers, events, resources, mappings).
    int nvencLive() const { return call<int (*)(const char*)>(m_nvenc, "StandinNvencLiveCount", "all"); }
    int cudaContexts() const { return call<int (*)()>(m_cuda, "StandinCudaLiveContextCount"); }
    int cudaAllocations() const { return call<int (*)()>(m_cuda, "StandinCudaLiveAllocationCount"); }
    int nvencCalls(const char* function) const {
        return call<int (*)(const char*)>(m_nvenc, "StandinNvencCallCount", function);
    }
    /// The last accepted initialisation; false when there was none.
    bool lastInitialize(NV_ENC_INITIALIZE_PARAMS& params, NV_ENC_CONFIG& config) const {
        typedef int (*Query)(NV_ENC_INITIALIZE_PARAMS*, NV_ENC_CONFIG*);
        Query query = reinterpret_cast<Query>(
            reinterpret_cast<void*>(GetProcAddress(m_nvenc, "StandinNvencLastInitializeParams")));
        return query && query(&params, &config) != 0;
    }

private:
    template <class Fn, class... A>
    static int call(HMODULE module, const char* name, A... args) {
        Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
        return fn ? fn(args...) : -1;
    }

    HMODULE m_cuda;
    HMODULE m_nvenc;
};

} // namespace plugintest

#endif
