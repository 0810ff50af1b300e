#ifndef RILO_IDISPLAYSETTING_H
#define RILO_IDISPLAYSETTING_H

#include "rilo/IBase.h"
#include "rilo/geometry.h"

namespace rilo {

/// One display mode, read once. The slot order is fixed.
class IDisplaySetting : public virtual IBase {
public:
    virtual Size getSize() const = 0;
    /// On the virtual desktop; left of the primary display x is negative.
    virtual Point getPosition() const = 0;
    /// In hertz.
    virtual int getFrequency() const = 0;
    virtual int getBitsPerPixel() const = 0;
    virtual int getLogPixels() const = 0;
};

} // namespace rilo

#endif
