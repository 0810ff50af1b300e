#ifndef RILO_IFILESYSTEMVOLUMELISTENER_H
#define RILO_IFILESYSTEMVOLUMELISTENER_H

#include "rilo/IBase.h"
#include "rilo/IURI.h"

namespace rilo {

class IFileSystem;

/// Told when a volume appears or disappears. The slot order is fixed.
class IFileSystemVolumeListener : public virtual IBase {
public:
    /// A volume was mounted or a medium inserted; root is the volume's root.
    virtual void onVolumeAdded(IFileSystem* reporter, const IURI* root) = 0;
    virtual void onVolumeRemoved(IFileSystem* reporter, const IURI* root) = 0;
};

} // namespace rilo

#endif
