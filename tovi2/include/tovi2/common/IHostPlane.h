#ifndef TOVI2_COMMON_IHOSTPLANE_H
#define TOVI2_COMMON_IHOSTPLANE_H

#include "rilo/IBase.h"

namespace tovi2 {
namespace common {

/// One plane of a host picture; its bytes stay valid while the picture lives.
class IHostPlane : public virtual rilo::IBase {
public:
    virtual const unsigned char* getData() = 0;
};

} // namespace common
} // namespace tovi2

#endif
