/*
 * Splits a URI into its components and keeps most of them twice, raw as escaped in the text and
 * decoded for use. Parsing separates the scheme, then authority, path, query and fragment on the
 * raw text, and decodes afterwards, so an escaped delimiter never splits anything. The constructor
 * from components goes the other way: it encodes the parts and joins them. A null string means
 * that a component is absent, which differs from an empty one. toString rebuilds the text from the
 * raw fields, and equality compares those texts.
 */
#include "rilo/CURI.h"

#include "rilo/CArray.h"
#include "rilo/IEnum.h"
#include "rilo/numberText.h"
#include "rilo/percentEncoding.h"
#include "rilo/stringConversions.h"
#include "uriText.h"

namespace rilo {

using uri::Part;
using uri::Text;
using uri::codePoints;
using uri::makeString;
using uri::none;

namespace {

// Each list leaves out the delimiters that would end its component: '@' and '/' are missing for
// the user info and '?' for the path, so they get escaped there. None holds '%' or '#'.
const wchar_t* const userInfoAllowed = L";:,&=+$";
const wchar_t* const pathAllowed = L";:,/@&=+$";
const wchar_t* const queryAllowed = L";:,/?@&=+$";

/// The decoded twin of a raw field; the raw string itself when it holds no "%".
String decoded(const String& raw) {
    if (raw.isNull()) return String();
    if (!uri::holdsChar(raw, '%')) return raw;
    return makeString(uri::percentDecodeText(codePoints(raw), 0));
}

String encoded(const String& text, const wchar_t* allowed) {
    // Null stays null, so an absent component does not turn into an empty one and gain a delimiter
    // in toString.
    if (text.isNull()) return String();
    return makeString(uri::percentEncodeText(codePoints(text), allowed));
}

bool textIs(const String& s, const char* text) {
    return !s.isNull() && codePoints(s) == uri::ascii(text);
}

bool endsWithSlash(const String& s) {
    int n = s.isNull() ? 0 : s.length();
    return n > 0 && s->charAt(n - 1) == '/';
}

// The range is from up to but without to. Since none means the end of the text, the result of a
// find can be passed straight in.
Text sub(const Text& t, size_t from, size_t to = none) {
    if (to == none) to = t.size();
    return t.substr(from, to - from);
}

} // namespace

CURI::CURI() { clear(); }

CURI::CURI(const String& text) {
    clear();
    // Escapes of non-ASCII characters become the characters before parsing.
    parse(percentDecode(toWCharString(text), 0x80));
}

CURI::CURI(const String& scheme, const String& path, const String& host, const String& portText,
           const String& userInfo, const String& query, const String& fragment) {
    clear();
    m_scheme = scheme;
    // Without a scheme the URI counts as relative, even when it has a host.
    m_relative = scheme.isNull();
    m_hierarchical = true;
    if (!userInfo.isNull()) m_rawUserInfo = encoded(userInfo, userInfoAllowed);
    m_host = host;
    m_portText = portText;
    m_port = portText.isNull() ? -1 : parseUnsignedInt(portText, 10);
    // The authority is joined from the parts that are present: user info "u", host "h" and port
    // "80" give "u@h:80". With none of them it stays null, and no "//" is written later.
    if (!m_rawUserInfo.isNull() || !m_host.isNull() || !m_portText.isNull()) {
        Text a;
        if (!m_rawUserInfo.isNull()) { a += codePoints(m_rawUserInfo); a += U"@"; }
        if (!m_host.isNull()) a += codePoints(m_host);
        if (!m_portText.isNull()) { a += U":"; a += codePoints(m_portText); }
        m_rawAuthority = makeString(a);
    }
    if (!path.isNull()) {
        Text p = codePoints(path);
        // After a host the path needs a leading slash, or the two would run together: host "h" and
        // path "a" would read as the host "ha".
        if (!host.isNull() && (p.empty() || p[0] != '/')) p.insert(p.begin(), U'/');
        p = uri::percentEncodeText(p, pathAllowed);
        uri::removeDotSegments(p);
        m_rawPath = makeString(p);
        // The file name, extension and folder are taken from the raw path, so it must be complete
        // by now, with its dot segments removed.
        splitPath();
    }
    m_rawQuery = encoded(query, queryAllowed);
    m_rawFragment = encoded(fragment, queryAllowed);
    Text ssp;
    if (!m_rawAuthority.isNull()) { ssp += U"//"; ssp += codePoints(m_rawAuthority); }
    if (!m_rawPath.isNull()) ssp += codePoints(m_rawPath);
    if (!m_rawQuery.isNull()) { ssp += U"?"; ssp += codePoints(m_rawQuery); }
    if (!m_rawFragment.isNull()) { ssp += U"#"; ssp += codePoints(m_rawFragment); }
    m_rawSchemeSpecificPart = makeString(ssp);
    // Comes last because it derives the decoded twins from the raw fields set above.
    decodeComponents();
}

// Field by field: the same as assign, without a call per field.
CURI::CURI(const CURI& other)
    : IBase(), CObject(), IURI(),
      m_scheme(other.m_scheme),
      m_rawSchemeSpecificPart(other.m_rawSchemeSpecificPart),
      m_schemeSpecificPart(other.m_schemeSpecificPart),
      m_rawAuthority(other.m_rawAuthority),
      m_authority(other.m_authority),
      m_rawUserInfo(other.m_rawUserInfo),
      m_userInfo(other.m_userInfo),
      m_host(other.m_host),
      m_portText(other.m_portText),
      m_port(other.m_port),
      m_rawPath(other.m_rawPath),
      m_path(other.m_path),
      m_rawFileName(other.m_rawFileName),
      m_fileName(other.m_fileName),
      m_rawName(other.m_rawName),
      m_name(other.m_name),
      m_rawExtension(other.m_rawExtension),
      m_extension(other.m_extension),
      m_rawFolderPath(other.m_rawFolderPath),
      m_folderPath(other.m_folderPath),
      m_rawQuery(other.m_rawQuery),
      m_query(other.m_query),
      m_rawFragment(other.m_rawFragment),
      m_fragment(other.m_fragment),
      m_relative(other.m_relative),
      m_hierarchical(other.m_hierarchical) {}

CURI::CURI(const IURI& other) {
    clear();
    assign(other);
}

CURI::CURI(const IURI& base, const IURI& reference) {
    clear();
    // The object starts out as the reference, and resolve then works on its fields with the help
    // of the base.
    assign(reference);
    resolve(base);
}

CURI::~CURI() {}

// parse fills in just the components it finds, so the constructors call this first; the fields it
// skips must already be null and the port -1.
void CURI::clear() {
    m_scheme = m_rawSchemeSpecificPart = m_schemeSpecificPart = String();
    m_rawAuthority = m_authority = m_rawUserInfo = m_userInfo = String();
    m_host = m_portText = String();
    m_port = -1;
    m_rawPath = m_path = m_rawFileName = m_fileName = m_rawName = m_name = String();
    m_rawExtension = m_extension = m_rawFolderPath = m_folderPath = String();
    m_rawQuery = m_query = m_rawFragment = m_fragment = String();
    m_relative = true;
    m_hierarchical = true;
}

void CURI::assign(const IURI& other) {
    // Assigning an object to itself changes nothing, so the copying is skipped.
    if (&other == static_cast<const IURI*>(this)) return;
    m_scheme = other.getScheme();
    m_rawSchemeSpecificPart = other.getRawSchemeSpecificPart();
    m_schemeSpecificPart = other.getSchemeSpecificPart();
    m_rawAuthority = other.getRawAuthority();
    m_authority = other.getAuthority();
    m_rawUserInfo = other.getRawUserInfo();
    m_userInfo = other.getUserInfo();
    m_host = other.getHost();
    m_portText = other.getPortText();
    m_port = other.getPort();
    m_rawPath = other.getRawPath();
    m_path = other.getPath();
    m_rawFileName = other.getRawFileName();
    m_fileName = other.getFileName();
    m_rawName = other.getRawName();
    m_name = other.getName();
    m_rawExtension = other.getRawExtension();
    m_extension = other.getExtension();
    m_rawFolderPath = other.getRawFolderPath();
    m_folderPath = other.getFolderPath();
    m_rawQuery = other.getRawQuery();
    m_query = other.getQuery();
    m_rawFragment = other.getRawFragment();
    m_fragment = other.getFragment();
    m_relative = other.isRelative();
    m_hierarchical = other.isHierarchical();
}

CURI& CURI::operator=(const CURI& other) {
    assign(other);
    return *this;
}

CURI& CURI::operator=(const IURI& other) {
    assign(other);
    return *this;
}

void CURI::setQuery(const String& query) {
    m_query = query;
    // toString and the parameter lookup read the raw query, so it must be renewed too. '&' and '='
    // are not escaped here: "a=1&b=2" still holds two parameters.
    m_rawQuery = encoded(query, queryAllowed);
}

void CURI::parse(const String& text) {
    Text t = codePoints(text);
    size_t k = uri::findFirstOf(t, ":/?#");
    if (k != none && t[k] == ':') {
        // A drive letter is a scheme too: C:\x has the scheme C.
        m_scheme = makeString(sub(t, 0, k));
        m_rawSchemeSpecificPart = makeString(sub(t, k + 1));
        m_relative = false;
    } else {
        m_rawSchemeSpecificPart = makeString(t);
        m_relative = true;
    }
    // Reads m_relative to tell a relative path from an opaque text, so the flag has to be set
    // before this call.
    parseSchemeSpecificPart(m_rawSchemeSpecificPart);
    decodeComponents();
    if (!m_path.isNull()) {
        // Dot segments leave the decoded path only; the raw path stays as written.
        Text p = codePoints(m_path);
        uri::removeDotSegments(p);
        m_path = makeString(p);
        splitPath();
        // splitPath renews just the raw parts, so their decoded twins must follow.
        decodePathParts();
    }
}

void CURI::parseSchemeSpecificPart(const String& sspText) {
    Text ssp = codePoints(sspText);
    // After a scheme, a rest without a leading slash is not divided further: "mailto:a@b" has the
    // path "a@b" and no authority, query or fragment.
    if ((ssp.empty() || ssp[0] != '/') && !m_relative) {
        m_hierarchical = false;
        m_rawPath = makeString(ssp);
        return;
    }
    m_hierarchical = true;
    size_t pos = 0;
    bool relativePath = false;
    if (ssp.size() >= 2 && ssp[0] == '/' && ssp[1] == '/') {
        // In "//h:80/p" the search from index 2 stops at index 6, which gives the authority "h:80"
        // and leaves the path to start there. If no delimiter follows, end is none, the authority
        // takes the rest, and the steps below are skipped.
        size_t end = uri::findFirstOf(ssp, "/?#", 2);
        m_rawAuthority = makeString(sub(ssp, 2, end));
        parseAuthority();
        pos = end;
    } else if (m_relative && (ssp.empty() || ssp[0] != '/')) {
        relativePath = true;  // a relative path such as a/b, whatever its first character
    }
    if (relativePath || (pos != none && pos < ssp.size() && ssp[pos] == '/')) {
        size_t end = uri::findFirstOf(ssp, "?#", pos);
        Text path = sub(ssp, pos, end);
        // An empty path stays null: for the relative text "?q" the path ends where it begins, and
        // the query is read next.
        if (!path.empty()) m_rawPath = makeString(path);
        pos = end;
    }
    if (pos != none && pos < ssp.size() && ssp[pos] == '?') {
        // A '?' inside the query does not end it; just '#' does. In "?a?b#c" the query is "a?b"
        // and the fragment "c".
        size_t end = uri::findFirstOf(ssp, "#", pos + 1);
        m_rawQuery = makeString(sub(ssp, pos + 1, end));
        pos = end;
    }
    if (pos != none && pos < ssp.size() && ssp[pos] == '#') {
        m_rawFragment = makeString(sub(ssp, pos + 1));
    }
}

void CURI::parseAuthority() {
    m_port = -1;
    if (m_rawAuthority.isNull()) {
        m_rawUserInfo = m_userInfo = m_host = m_portText = String();
        return;
    }
    Text a = codePoints(m_rawAuthority);
    size_t hostStart = 0;
    size_t at = a.find(U'@');
    if (at != none) {
        m_rawUserInfo = makeString(sub(a, 0, at));
        hostStart = at + 1;
    }
    // The last of ":]": a bracketed host such as [::1] keeps its colons.
    size_t k = uri::findLastOf(a, ":]");
    // The colon must lie after the user info: in "u:p@h" the last colon is at 1 but the host
    // starts at 4, so there is no port. "u@h:80" gives the host "h" and the port "80".
    if (k != none && k >= hostStart && a[k] == ':') {
        m_host = makeString(sub(a, hostStart, k));
        m_portText = makeString(sub(a, k + 1));
    } else {
        m_host = makeString(sub(a, hostStart));
    }
    if (!m_portText.isNull()) {
        // An empty port, as in "h:", counts as broken as well as "h:8x".
        if (!m_portText.isEmpty() && isAllDigits(m_portText)) {
            m_port = tryParseInt(m_portText, -1, 10);
        } else {
            // An authority with a broken port is kept only as a whole.
            m_host = m_rawUserInfo = m_portText = String();
            m_port = -1;
        }
    }
}

void CURI::decodeComponents() {
    // Host and port text have no raw twin and are left as they were parsed.
    m_schemeSpecificPart = decoded(m_rawSchemeSpecificPart);
    m_authority = decoded(m_rawAuthority);
    m_userInfo = decoded(m_rawUserInfo);
    m_path = decoded(m_rawPath);
    decodePathParts();
    m_query = decoded(m_rawQuery);
    m_fragment = decoded(m_rawFragment);
}

void CURI::decodePathParts() {
    m_fileName = decoded(m_rawFileName);
    m_name = decoded(m_rawName);
    m_extension = decoded(m_rawExtension);
    m_folderPath = decoded(m_rawFolderPath);
}

// Divides the raw path at its last slash. "/a/b.txt" gives the folder "/a/", the file name and
// name "b.txt" and the extension ".txt". The old parts are cleared first, since several branches
// leave some of them unset.
void CURI::splitPath() {
    m_rawFileName = m_rawName = m_rawExtension = m_rawFolderPath = String();
    if (m_rawPath.isNull()) return;
    Text p = codePoints(m_rawPath);
    size_t n = p.size();
    if (n > 0 && p[n - 1] == '/') {
        // The root has a folder path but no name. Leaving here also keeps n - 2 below from
        // wrapping around.
        if (n == 1) {
            m_rawFolderPath = makeString(p);
            return;
        }
        // The search skips the trailing slash: for "/a/b/" it finds the slash at 2, so the name is
        // "b", the folder "/a/", and there is no file name.
        size_t d = uri::findLast(p, '/', n - 2);
        if (d == none) return;  // a one-segment relative folder such as a/
        m_rawName = makeString(sub(p, d + 1, n - 1));
        m_rawFolderPath = makeString(sub(p, 0, d + 1));
        return;
    }
    // An empty path has no last character, and n - 1 would wrap around.
    size_t d = n ? uri::findLast(p, '/', n - 1) : none;
    Text file = d == none ? p : sub(p, d + 1);
    m_rawFileName = makeString(file);
    m_rawName = m_rawFileName;
    // The last dot counts and stays part of the extension: "a.tar.gz" gives ".gz". The name keeps
    // its extension too.
    size_t dot = file.rfind(U'.');
    if (dot != none) m_rawExtension = makeString(sub(file, dot));
    if (d != none) m_rawFolderPath = makeString(sub(p, 0, d + 1));
}

// Joins the raw components, not the stored scheme-specific part, so a query set later shows up in
// the text.
String CURI::toString() const {
    Text t;
    if (!m_scheme.isNull()) { t += codePoints(m_scheme); t += U":"; }
    if (!m_rawAuthority.isNull()) { t += U"//"; t += codePoints(m_rawAuthority); }
    if (!m_rawPath.isNull()) t += codePoints(m_rawPath);
    if (!m_rawQuery.isNull()) { t += U"?"; t += codePoints(m_rawQuery); }
    if (!m_rawFragment.isNull()) { t += U"#"; t += codePoints(m_rawFragment); }
    return makeString(t);
}

bool CURI::isEmpty() const {
    return m_scheme.isNull() && m_userInfo.isNull() && m_host.isNull() && m_portText.isNull() &&
           m_query.isNull() && m_fragment.isNull() && (m_path.isNull() || m_path.isEmpty());
}

bool CURI::isRelative() const { return m_relative; }
bool CURI::isHierarchical() const { return m_hierarchical; }
bool CURI::isFolder() const { return endsWithSlash(m_path); }
bool CURI::hasScheme() const { return !m_scheme.isNull(); }

bool CURI::isScheme(const String& name) const {
    if (m_scheme.isNull()) return false;
    return m_scheme->equalsNoCase(name.get(), 0, -1);
}

String CURI::getScheme() const { return m_scheme; }
String CURI::getSchemeSpecificPart() const { return m_schemeSpecificPart; }
String CURI::getRawSchemeSpecificPart() const { return m_rawSchemeSpecificPart; }
bool CURI::hasAuthority() const { return !m_authority.isNull(); }
String CURI::getAuthority() const { return m_authority; }
String CURI::getRawAuthority() const { return m_rawAuthority; }
bool CURI::hasUserInfo() const { return !m_userInfo.isNull(); }
String CURI::getUserInfo() const { return m_userInfo; }
String CURI::getRawUserInfo() const { return m_rawUserInfo; }
bool CURI::hasHost() const { return !m_host.isNull(); }
String CURI::getHost() const { return m_host; }
bool CURI::hasPort() const { return !m_portText.isNull(); }
String CURI::getPortText() const { return m_portText; }
int CURI::getPort() const { return m_port; }
bool CURI::hasPath() const { return !m_path.isNull(); }
String CURI::getPath() const { return m_path; }
String CURI::getRawPath() const { return m_rawPath; }
bool CURI::hasFileName() const { return !m_fileName.isNull(); }
String CURI::getFileName() const { return m_fileName; }
String CURI::getRawFileName() const { return m_rawFileName; }
bool CURI::hasName() const { return !m_name.isNull(); }
String CURI::getName() const { return m_name; }
String CURI::getRawName() const { return m_rawName; }

bool CURI::isExtension(const String& extension) const {
    // A URI without an extension matches the empty string but not null. Otherwise the argument
    // must bring its dot, as in ".txt", because the stored extension has one.
    if (m_extension.isNull()) return !extension.isNull() && extension.length() == 0;
    if (extension.isNull()) return false;
    return m_extension->equalsNoCase(extension.get(), 0, -1);
}

bool CURI::hasExtension() const { return !m_extension.isNull(); }
String CURI::getExtension() const { return m_extension; }
String CURI::getRawExtension() const { return m_rawExtension; }
bool CURI::hasFolderPath() const { return !m_folderPath.isNull(); }
String CURI::getFolderPath() const { return m_folderPath; }
String CURI::getRawFolderPath() const { return m_rawFolderPath; }

P<IURI> CURI::getParentURI() const {
    if (m_folderPath.isNull()) return P<IURI>();
    // Above the root there is nothing: callers that climb stop there.
    if (isRoot()) return P<IURI>();
    // The decoded fields are passed because the constructor encodes them; a raw "%20" would have
    // its '%' escaped a second time. Query and fragment are carried over to the parent.
    return adopt<IURI>(new CURI(m_scheme, m_folderPath, m_host, m_portText, m_userInfo, m_query, m_fragment));
}

P<IURI> CURI::getFolderURI() const {
    // A path that ends in a slash is its own folder, so "/a/" gives itself here while getParentURI
    // gives "/".
    if (isFolder()) return clone();
    if (!m_folderPath.isNull()) return getParentURI();
    return P<IURI>();
}

bool CURI::hasQuery() const { return !m_query.isNull(); }
String CURI::getQuery() const { return m_query; }
String CURI::getRawQuery() const { return m_rawQuery; }

namespace {

/// The raw query's parameters: raw name and raw value (null without "="), split at
/// "&" and "=" before anything is decoded, so %26 and %3D never split.
struct Parameter {
    Part name;
    Part value;
};

// "a=1&b&c=x=y" gives a with "1", b with a null value and c with "x=y", as the first '=' splits.
// "a&&b" yields a parameter with an empty name between the two, but a trailing '&' adds none.
std::vector<Parameter> splitQuery(const String& rawQuery) {
    std::vector<Parameter> out;
    if (rawQuery.isNull()) return out;
    Text q = codePoints(rawQuery);
    size_t pos = 0;
    while (pos < q.size()) {
        size_t amp = q.find(U'&', pos);
        Text token = sub(q, pos, amp);
        Parameter p;
        size_t eq = token.find(U'=');
        p.name = Part(sub(token, 0, eq));
        if (eq != none) p.value = Part(sub(token, eq + 1));
        out.push_back(p);
        if (amp == none) break;
        pos = amp + 1;
    }
    return out;
}

} // namespace

// Names come in the order of the query, with repeated ones kept and those without a value
// included.
P<IEnum> CURI::getQueryParameterNames() const {
    P<IArray> names = adopt<IArray>(new CArray(10));
    std::vector<Parameter> parameters = splitQuery(m_rawQuery);
    // Sized once: added one by one, the array would grow by its step of 10 each time.
    names->setCount(static_cast<int>(parameters.size()));
    for (size_t i = 0; i < parameters.size(); ++i) {
        String name = makeString(uri::percentDecodeText(parameters[i].name.text, 0));
        names->setAt(static_cast<int>(i), name.get());
    }
    return names->getEnum();
}

String CURI::getQueryParameter(const String& name) const {
    std::vector<Parameter> parameters = splitQuery(m_rawQuery);
    for (const Parameter& p : parameters) {
        // A parameter without '=' is passed over, so looking up "b" in "b&b=2" gives "2". The
        // first match wins, without regard to case. "b=" gives an empty text, whereas a missing
        // name gives null.
        if (p.value.null) continue;
        String candidate = makeString(uri::percentDecodeText(p.name.text, 0));
        if (candidate->equalsNoCase(name.get(), 0, -1)) {
            return makeString(uri::percentDecodeText(p.value.text, 0));
        }
    }
    return String();
}

bool CURI::hasFragment() const { return !m_fragment.isNull(); }
String CURI::getFragment() const { return m_fragment; }
String CURI::getRawFragment() const { return m_rawFragment; }
// Tests the decoded path, from which parse has removed the dot segments, so "/a/.." counts as the
// root too.
bool CURI::isRoot() const { return textIs(m_path, "/"); }
bool CURI::isInRootFolder() const { return textIs(m_folderPath, "/"); }

P<IURI> CURI::clone() const { return adopt<IURI>(new CURI(*this)); }

String CURI::toASCIIString() const { return makeString(uri::escapeNonASCII(codePoints(toString()))); }

String CURI::toUTF8String() const { return rilo::toUTF8String(toString()); }

bool CURI::equals(const IURI* other) const { return other != nullptr && equals(*other); }

bool CURI::equals(const IURI& other) const {
    // Compares the full texts, character by character and with case: "%41" and "A" differ although
    // they decode to the same letter.
    return codePoints(toString()) == codePoints(other.toString());
}

bool CURI::equals(IURI& other) const { return equals(static_cast<const IURI&>(other)); }

} // namespace rilo
