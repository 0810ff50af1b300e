#ifndef RILO_IGRAPHICSADAPTER_H
#define RILO_IGRAPHICSADAPTER_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/String.h"
#include "rilo/geometry.h"

namespace rilo {

/// One graphics adapter, read once. The slot order is fixed.
class IGraphicsAdapter : public virtual IBase {
public:
    virtual String getDeviceID() const = 0;
    virtual String getName() const = 0;
    virtual String getInstalledDisplayDrivers() const = 0;
    virtual String getDriverVersion() const = 0;
    /// In bytes; -1 when unknown.
    virtual int64_t getAdapterRAM() const = 0;
    virtual int32_t getConfigManagerErrorCode() const = 0;
    /// Width the horizontal, height the vertical resolution.
    virtual Size getResolution() const = 0;
    virtual int32_t getBitsPerPixel() const = 0;
    /// In hertz.
    virtual int32_t getRefreshRate() const = 0;
};

} // namespace rilo

#endif
