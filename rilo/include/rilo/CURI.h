#ifndef RILO_CURI_H
#define RILO_CURI_H

#include "rilo/CObject.h"
#include "rilo/IURI.h"
#include "rilo/String.h"

namespace rilo {

/// The general URI. Parsed once when built; parsing never fails, every text gives a
/// URI. Changes only through assign, setQuery, resolve and relativize, none of which
/// may run while another thread uses the object.
class CURI : public CObject, public IURI {
public:
    /// Every component null.
    CURI();
    /// Non-ASCII escapes of the text are decoded first, then the text is parsed.
    explicit CURI(const String& text);
    /// Composed from decoded components (null = absent), escaped on the way in.
    /// A port text that is not an unsigned decimal number throws CParseError.
    CURI(const String& scheme, const String& path, const String& host, const String& portText,
         const String& userInfo, const String& query, const String& fragment);
    CURI(const CURI& other);
    explicit CURI(const IURI& other);
    /// A copy of reference resolved against base.
    CURI(const IURI& base, const IURI& reference);
    ~CURI() override;

    /// Copies every field through the other's IURI getters.
    void assign(const IURI& other);
    CURI& operator=(const CURI& other);
    CURI& operator=(const IURI& other);
    /// Replaces the query (decoded text; escaped for the raw form). Nothing else changes.
    void setQuery(const String& query);

    String toString() const override;

    bool isEmpty() const override;
    bool isRelative() const override;
    bool isHierarchical() const override;
    bool isFolder() const override;
    bool hasScheme() const override;
    bool isScheme(const String& name) const override;
    String getScheme() const override;
    String getSchemeSpecificPart() const override;
    String getRawSchemeSpecificPart() const override;
    bool hasAuthority() const override;
    String getAuthority() const override;
    String getRawAuthority() const override;
    bool hasUserInfo() const override;
    String getUserInfo() const override;
    String getRawUserInfo() const override;
    bool hasHost() const override;
    String getHost() const override;
    bool hasPort() const override;
    String getPortText() const override;
    int getPort() const override;
    bool hasPath() const override;
    String getPath() const override;
    String getRawPath() const override;
    bool hasFileName() const override;
    String getFileName() const override;
    String getRawFileName() const override;
    bool hasName() const override;
    String getName() const override;
    String getRawName() const override;
    bool isExtension(const String& extension) const override;
    bool hasExtension() const override;
    String getExtension() const override;
    String getRawExtension() const override;
    bool hasFolderPath() const override;
    String getFolderPath() const override;
    String getRawFolderPath() const override;
    P<IURI> getParentURI() const override;
    P<IURI> getFolderURI() const override;
    bool hasQuery() const override;
    String getQuery() const override;
    String getRawQuery() const override;
    P<IEnum> getQueryParameterNames() const override;
    String getQueryParameter(const String& name) const override;
    bool hasFragment() const override;
    String getFragment() const override;
    String getRawFragment() const override;
    bool isRoot() const override;
    bool isInRootFolder() const override;
    void resolve(const IURI& base) override;
    void relativize(const IURI& base) override;
    P<IURI> clone() const override;
    String toASCIIString() const override;
    String toUTF8String() const override;
    bool equals(const IURI* other) const override;
    bool equals(const IURI& other) const override;
    bool equals(IURI& other) const override;

private:
    // Makes the URIs of a folder's entries from one resolved sample (its fields).
    friend class CFolderEntryURIs;

    void clear();
    void parse(const String& text);
    void parseSchemeSpecificPart(const String& ssp);
    void parseAuthority();
    void decodeComponents();
    void splitPath();
    void decodePathParts();

    String m_scheme;
    String m_rawSchemeSpecificPart;
    String m_schemeSpecificPart;
    String m_rawAuthority;
    String m_authority;
    String m_rawUserInfo;
    String m_userInfo;
    String m_host;
    String m_portText;
    int m_port;
    String m_rawPath;
    String m_path;
    String m_rawFileName;
    String m_fileName;
    String m_rawName;
    String m_name;
    String m_rawExtension;
    String m_extension;
    String m_rawFolderPath;
    String m_folderPath;
    String m_rawQuery;
    String m_query;
    String m_rawFragment;
    String m_fragment;
    bool m_relative;
    bool m_hierarchical;
};

} // namespace rilo

#endif
