#ifndef HOSTKIT_PLUGINLIBRARY_H
#define HOSTKIT_PLUGINLIBRARY_H

#include <windows.h>

#include "tovi2/common/IHostLog.h"
#include "tovi2/common/IPluginHost.h"
#include "tovi2/common/ITOVIPlugin.h"

namespace hostkit {

typedef tovi2::common::ITOVIPlugin** (*PluginCreateFn)(tovi2::common::ITOVIPlugin** out,
                                                       tovi2::common::IPluginHost* host);
typedef bool (*PluginIsAvailableFn)(tovi2::common::IHostLog* log);

/// The plug-in DLL loaded at run time the way the host loads it.
class PluginLibrary {
public:
    explicit PluginLibrary(const wchar_t* path = L"tovi2_x264cuda.dll")
        : m_module(LoadLibraryW(path)), create(nullptr), isAvailable(nullptr) {
        if (m_module) {
            create = reinterpret_cast<PluginCreateFn>(reinterpret_cast<void*>(GetProcAddress(m_module, "tovi2_pluginCreate")));
            isAvailable = reinterpret_cast<PluginIsAvailableFn>(reinterpret_cast<void*>(GetProcAddress(m_module, "tovi2_pluginIsAvailable")));
        }
    }
    ~PluginLibrary() {
        if (m_module) FreeLibrary(m_module);
    }
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool loaded() const { return m_module && create && isAvailable; }
    HMODULE module() const { return m_module; }

private:
    HMODULE m_module;

public:
    PluginCreateFn create;
    PluginIsAvailableFn isAvailable;
};

} // namespace hostkit

#endif
