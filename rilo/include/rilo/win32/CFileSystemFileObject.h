#ifndef RILO_WIN32_CFILESYSTEMFILEOBJECT_H
#define RILO_WIN32_CFILESYSTEMFILEOBJECT_H

#include <string>

#include "rilo/IFileObject.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/win32/TFindRecordFileObject.h"

namespace rilo {
namespace win32 {

/// A file, folder or drive of a "file" URI, read once when made: a snapshot that only
/// its own set operations change.
class CFileSystemFileObject : public TFindRecordFileObject<IFileObject> {
public:
    /// Throws CFileNotFoundError for the URI when there is no such item.
    explicit CFileSystemFileObject(const IURI* uri);
    ~CFileSystemFileObject() override;

    P<IURI> getURI() override;
    String getTypeName() override;

    /// A drive root (C:\\): its size and times are the volume device's, 0 where that
    /// device tells none.
    bool isDriveRoot() const { return m_driveRoot; }

    /// A drive's shown name: "Label (D:)", or the drive name alone without a label.
    static String driveDisplayName(const String& label, const String& drive);

private:
    void readDriveRoot(const IURI* uri, const std::wstring& path);

    P<IURI> m_uri;
    bool m_driveRoot;
};

} // namespace win32
} // namespace rilo

#endif
