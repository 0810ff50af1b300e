#ifndef RILO_WIN32_CPATHES_H
#define RILO_WIN32_CPATHES_H

#include "rilo/CObject.h"
#include "rilo/IPathes.h"

namespace rilo {
namespace win32 {

/// The Windows path service. Paths of 240 characters or more take the long-path
/// prefix ("\\?\", "\\?\UNC\") on NT platforms.
class CPathes : public CObject, public IPathes {
public:
    CPathes();
    ~CPathes() override;

    String toWindowsPath(const IURI* uri, bool textForOtherSchemes) override;
    P<IURI> fromWindowsPath(const String& path) override;
    bool isRelative(const String& path) override;
    String getSeparator() override;
    bool exists(const IURI* uri) override;
    bool isValidFileName(const String& name, String* invalidCharacters) override;
    bool isSamePath(const IURI* first, const IURI* second) override;
    String expandEnvironmentStrings(const String& text) override;
    String unexpandEnvironmentStrings(const String& text) override;

    /// The conversion itself, with the platform given (so both branches can be tested).
    static String toWindowsPath(const IURI* uri, bool textForOtherSchemes, bool ntPlatform);
};

} // namespace win32
} // namespace rilo

#endif
