#ifndef RILO_IFILESYSTEMVOLUME_H
#define RILO_IFILESYSTEMVOLUME_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/IConstEnum.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// One mounted volume. The slot order is fixed.
class IFileSystemVolume : public virtual IBase {
public:
    /// The volume id ("osfs:" and the volume's name or path).
    virtual String getID() = 0;
    /// The volume label.
    virtual String getName() = 0;
    /// URIs of the folders where the volume is mounted.
    virtual P<IConstEnum> getMountPoints() = 0;
    /// Free bytes on the volume, for all users.
    virtual uint64_t getTotalFreeSpace() = 0;
    /// The location text of the disk's parent device, or "".
    virtual String getLocation() = 0;
    /// The serial number of the storage device of the drive holding the URI, or null.
    virtual String getSerialNumberOf(const IURI* uri) = 0;
};

} // namespace rilo

#endif
