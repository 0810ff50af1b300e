#ifndef RILO_WIN32_CFILESYSTEMVOLUME_H
#define RILO_WIN32_CFILESYSTEMVOLUME_H

#include "rilo/CObject.h"
#include "rilo/String.h"
#include "rilo/win32/CVolumeManager.h"
#include "rilo/win32/IWin32FileSystemVolume.h"

namespace rilo {
namespace win32 {

class CDeviceManager;

/// One volume, named by its root path or by the text of an "osfs:" id. Immutable:
/// every query asks Windows again.
class CFileSystemVolume : public CObject, public IWin32FileSystemVolume {
public:
    /// What every volume id of this file system begins with.
    static constexpr char ID_PREFIX[] = "osfs:";
    /// True for a text that begins with the id prefix.
    static bool isID(const String& text);

    /// An "osfs:" id (its rest gets a trailing backslash) or a volume path (kept as given).
    explicit CFileSystemVolume(const String& idOrPath);
    CFileSystemVolume(const String& idOrPath, const CVolumeManager::Resolver& resolver);
    ~CFileSystemVolume() override;

    String getID() override;
    String getName() override;
    P<IConstEnum> getMountPoints() override;
    uint64_t getTotalFreeSpace() override;
    String getLocation() override;
    String getSerialNumberOf(const IURI* uri) override;

    uint64_t getFreeSpace() override;
    bool isRemovable(const IURI* uri) override;
    bool isRemote(const IURI* uri) override;
    bool isCDROM(const IURI* uri) override;
    int getDriveType(const IURI* uri) override;

    /// The root path of the drive behind the URI, or null.
    String getDrivePathOf(const IURI* uri);
    const String& getPath() const { return m_path; }

    /// The location text of the disk drive holding the volume, as the device tree gives
    /// it; "" when any step finds nothing.
    static String locationOf(CDeviceManager& devices, const String& volumeName);

private:
    String m_path;
    CVolumeManager m_volumeManager;
};

} // namespace win32
} // namespace rilo

#endif
