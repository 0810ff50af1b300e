#ifndef TOVI2_COMMON_IHOSTPICTURE_H
#define TOVI2_COMMON_IHOSTPICTURE_H

#include "rilo/IBase.h"
#include "rilo/P.h"
#include "tovi2/common/IHostPlane.h"

namespace tovi2 {
namespace common {

/// Pixel kinds of host pictures.
const int PIXEL_KIND_NV12 = 3;   // plane 0 luma, plane 1 interleaved chroma
const int PIXEL_KIND_YUV420 = 4; // three planes at 4:2:0

/// An uncompressed picture of the host, used only during the call that hands it over.
class IHostPicture : public virtual rilo::IBase {
public:
    virtual double getTimestamp() = 0;
    virtual int getWidth() = 0;
    virtual int getHeight() = 0;
    virtual int getPixelKind() = 0;
    virtual rilo::P<IHostPlane>& getPlane(rilo::P<IHostPlane>& out, int index, int x, int y, int width,
                                          int height) = 0;
};

} // namespace common
} // namespace tovi2

#endif
