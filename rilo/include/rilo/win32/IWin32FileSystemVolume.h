#ifndef RILO_WIN32_IWIN32FILESYSTEMVOLUME_H
#define RILO_WIN32_IWIN32FILESYSTEMVOLUME_H

#include <cstdint>

#include "rilo/IFileSystemVolume.h"
#include "rilo/IURI.h"

namespace rilo {
namespace win32 {

/// The Windows side of a volume. The per-URI operations answer for the drive holding
/// the URI, not for the volume itself. The slot order is fixed.
class IWin32FileSystemVolume : public IFileSystemVolume {
public:
    /// Free bytes available to the calling user.
    virtual uint64_t getFreeSpace() = 0;
    virtual bool isRemovable(const IURI* uri) = 0;
    virtual bool isRemote(const IURI* uri) = 0;
    virtual bool isCDROM(const IURI* uri) = 0;
    /// The GetDriveTypeW code; 0 when the URI has no drive.
    virtual int getDriveType(const IURI* uri) = 0;
};

} // namespace win32
} // namespace rilo

#endif
