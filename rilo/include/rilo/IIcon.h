#ifndef RILO_IICON_H
#define RILO_IICON_H

#include "rilo/IBase.h"
#include "rilo/geometry.h"

namespace rilo {

/// A picture made by the icon factory. The slot order is fixed.
class IIcon : public virtual IBase {
public:
    /// In pixels; (0, 0) when the picture cannot be read.
    virtual Size getSize() const = 0;
};

} // namespace rilo

#endif
