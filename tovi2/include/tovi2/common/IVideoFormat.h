#ifndef TOVI2_COMMON_IVIDEOFORMAT_H
#define TOVI2_COMMON_IVIDEOFORMAT_H

#include "tovi2/common/IFormat.h"
#include "tovi2/common/IHostPicture.h"

namespace tovi2 {
namespace common {

/// A format that takes uncompressed pictures.
class IVideoFormat : public virtual IFormat {
public:
    virtual const void* getSettings() = 0;
    /// No reference to the picture is taken.
    virtual bool encodeFrame(IHostPicture* picture) = 0;
    virtual int getPictureFormat() = 0;
};

} // namespace common
} // namespace tovi2

#endif
