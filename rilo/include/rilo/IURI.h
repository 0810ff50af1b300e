#ifndef RILO_IURI_H
#define RILO_IURI_H

#include "rilo/IBase.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

class IEnum;

/// A parsed URI. Every component exists twice, raw (as written, escapes kept) and
/// decoded; an absent component is the null string, a present but empty one the
/// empty string. The slot order is fixed.
class IURI : public virtual IBase {
public:
    virtual bool isEmpty() const = 0;
    virtual bool isRelative() const = 0;
    virtual bool isHierarchical() const = 0;
    virtual bool isFolder() const = 0;
    virtual bool hasScheme() const = 0;
    /// Case-insensitive, whole texts; false without a scheme.
    virtual bool isScheme(const String& name) const = 0;
    virtual String getScheme() const = 0;
    virtual String getSchemeSpecificPart() const = 0;
    virtual String getRawSchemeSpecificPart() const = 0;
    virtual bool hasAuthority() const = 0;
    virtual String getAuthority() const = 0;
    virtual String getRawAuthority() const = 0;
    virtual bool hasUserInfo() const = 0;
    virtual String getUserInfo() const = 0;
    virtual String getRawUserInfo() const = 0;
    virtual bool hasHost() const = 0;
    virtual String getHost() const = 0;
    virtual bool hasPort() const = 0;
    virtual String getPortText() const = 0;
    /// -1 when there is none.
    virtual int getPort() const = 0;
    virtual bool hasPath() const = 0;
    virtual String getPath() const = 0;
    virtual String getRawPath() const = 0;
    virtual bool hasFileName() const = 0;
    virtual String getFileName() const = 0;
    virtual String getRawFileName() const = 0;
    virtual bool hasName() const = 0;
    virtual String getName() const = 0;
    virtual String getRawName() const = 0;
    /// The argument includes the dot; without an extension only "" matches.
    virtual bool isExtension(const String& extension) const = 0;
    virtual bool hasExtension() const = 0;
    virtual String getExtension() const = 0;
    virtual String getRawExtension() const = 0;
    virtual bool hasFolderPath() const = 0;
    virtual String getFolderPath() const = 0;
    virtual String getRawFolderPath() const = 0;
    /// The folder holding the last segment; null at the root or without a folder path.
    virtual P<IURI> getParentURI() const = 0;
    /// A copy of a folder URI, else the parent; null when neither exists.
    virtual P<IURI> getFolderURI() const = 0;
    virtual bool hasQuery() const = 0;
    virtual String getQuery() const = 0;
    virtual String getRawQuery() const = 0;
    virtual P<IEnum> getQueryParameterNames() const = 0;
    /// The decoded value of the first parameter of that name (case ignored), or null.
    virtual String getQueryParameter(const String& name) const = 0;
    virtual bool hasFragment() const = 0;
    virtual String getFragment() const = 0;
    virtual String getRawFragment() const = 0;
    virtual bool isRoot() const = 0;
    virtual bool isInRootFolder() const = 0;
    /// Makes this relative reference absolute against base, in place.
    virtual void resolve(const IURI& base) = 0;
    /// Makes this absolute URI relative to base, in place.
    virtual void relativize(const IURI& base) = 0;
    virtual P<IURI> clone() const = 0;
    virtual String toASCIIString() const = 0;
    virtual String toUTF8String() const = 0;
    /// False for null; else the text forms compared case-sensitively.
    virtual bool equals(const IURI* other) const = 0;
    virtual bool equals(const IURI& other) const = 0;
    /// The same comparison for a writable reference.
    virtual bool equals(IURI& other) const = 0;
};

} // namespace rilo

#endif
