#ifndef RILO_IDISPLAYINFORMATION_H
#define RILO_IDISPLAYINFORMATION_H

#include "rilo/IArray.h"
#include "rilo/IBase.h"
#include "rilo/IDisplaySetting.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/geometry.h"

namespace rilo {

/// One display attached to the desktop, read once. The slot order is fixed.
class IDisplayInformation : public virtual IBase {
public:
    /// The monitor's name, or the adapter's when it has no monitor.
    virtual String getName() const = 0;
    /// The current setting's position and size.
    virtual Rect getBounds() const = 0;
    /// Never null; all values 0 when the current mode could not be read.
    virtual P<IDisplaySetting> getCurrentSetting() const = 0;
    /// Every mode (IDisplaySetting), in the order the system numbers them.
    virtual P<IArray> getSettings() const = 0;
};

} // namespace rilo

#endif
