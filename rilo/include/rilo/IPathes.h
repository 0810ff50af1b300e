#ifndef RILO_IPATHES_H
#define RILO_IPATHES_H

#include "rilo/IBase.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

class IURI;

/// Where URIs meet the paths of the operating system. Stateless; any thread may call.
/// The slot order is fixed.
class IPathes : public virtual IBase {
public:
    /// The native path of a "file" URI or one without scheme ("" for an empty URI);
    /// for other schemes the URI's text when textForOtherSchemes is set, else "".
    virtual String toWindowsPath(const IURI* uri, bool textForOtherSchemes) = 0;
    /// A "file" URI for a native path (a relative URI for a relative path).
    virtual P<IURI> fromWindowsPath(const String& path) = 0;
    virtual bool isRelative(const String& path) = 0;
    virtual String getSeparator() = 0;
    /// Whether a file at the URI's native path can be opened without access rights
    /// (false for folders).
    virtual bool exists(const IURI* uri) = 0;
    /// False when the name holds a character that no file name may hold; each such
    /// character is appended to invalidCharacters (when given), ", " between them.
    virtual bool isValidFileName(const String& name, String* invalidCharacters) = 0;
    /// Whether first is second or lies inside it, despite the name: same scheme, raw
    /// paths compared without case, and when second is a folder (ends in "/") every
    /// location inside it counts. Not symmetric: a folder and a file inside it answer
    /// true one way round and false the other. Hosts, ports, queries and fragments
    /// are not compared; a relative URI is never the same.
    virtual bool isSamePath(const IURI* first, const IURI* second) = 0;
    virtual String expandEnvironmentStrings(const String& text) = 0;
    virtual String unexpandEnvironmentStrings(const String& text) = 0;
};

/// The process-wide path service, made on first use (the factory's cell, borrowed).
P<IPathes>& getPathes();
/// The creator behind getPathes.
P<IPathes>& createPathes(P<IPathes>& out);

} // namespace rilo

#endif
