#ifndef RILO_WIN32_CFILETYPE_H
#define RILO_WIN32_CFILETYPE_H

#include <windows.h>
#include <shellapi.h>

#include "rilo/CObject.h"
#include "rilo/IArray.h"
#include "rilo/IWin32FileType.h"

namespace rilo {
namespace win32 {

/// One file type, filled by the file-types manager.
class CFileType : public CObject, public IWin32FileType {
public:
    /// Everything empty; no system image list entry.
    CFileType();
    /// The shell's type name and system image list entry.
    explicit CFileType(const SHFILEINFOW& info);

    /// Stores a copy.
    virtual void setIconURI(const IURI* uri);
    virtual void setDescription(const String& description);
    virtual void setPerceivedType(int perceivedType);
    virtual void addExtension(const String& extension);

    void setApplicationName(const String& name);
    /// Stores a copy.
    void setExecutable(const IURI* uri);
    void setGroup(bool group);
    /// -1 when none.
    int getSystemIconIndex() const;
    void setSystemIconIndex(int index);

    P<IURI> getIconURI() const override;
    String getDescription() const override;
    P<IEnum> getExtensions() const override;
    String getApplicationName() const override;
    P<IURI> getExecutable() const override;
    bool isGroup() const override;
    int getPerceivedType() const override;

private:
    String m_description;
    String m_applicationName;
    P<IURI> m_executable;
    int m_perceivedType;
    P<IArray> m_extensions;
    bool m_group;
    P<IURI> m_iconURI;
    int m_systemIconIndex;
};

} // namespace win32
} // namespace rilo

#endif
