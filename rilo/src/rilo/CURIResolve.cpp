#include "rilo/CURI.h"

#include <vector>

#include "uriText.h"

namespace rilo {

using uri::Text;
using uri::codePoints;
using uri::makeString;
using uri::none;

namespace {

/// The base's folder followed by the reference path, dot segments removed.
/// Behind an authority a base without path counts as "/", so the text form
/// keeps the authority and the path apart.
String mergePaths(const String& basePath, const String& referencePath, bool baseHasAuthority) {
    Text base;
    if (basePath.isNull() || basePath.isEmpty()) {
        if (!baseHasAuthority) return referencePath;
        base.push_back(U'/');
    } else {
        base = codePoints(basePath);
        size_t slash = base.rfind(U'/');
        base.erase(slash == none ? 0 : slash + 1);
    }
    Text merged = base;
    if (!referencePath.isNull()) merged += codePoints(referencePath);
    uri::removeDotSegments(merged);
    return makeString(merged);
}

/// The raw path's segments behind a leading "/": a final "/" adds no empty segment,
/// two in a row give one.
std::vector<Text> splitPathSegments(const IURI& uri) {
    std::vector<Text> out;
    Text path = codePoints(uri.getRawPath());
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    size_t pos = 0;
    while (pos < path.size()) {
        size_t slash = path.find(U'/', pos);
        if (slash == none) {
            out.push_back(path.substr(pos));
            break;
        }
        out.push_back(path.substr(pos, slash - pos));
        pos = slash + 1;
    }
    return out;
}

String orEmpty(const String& s) { return s.isNull() ? String::empty() : s; }

} // namespace

void CURI::resolve(const IURI& base) {
    if (!m_relative) return;
    if (m_scheme.isNull() && m_authority.isNull() && m_path.isNull() && m_query.isNull()) {
        // Empty, or only a fragment: the base with this fragment.
        String fragment = m_fragment;
        String rawFragment = m_rawFragment;
        assign(base);
        m_fragment = fragment;
        m_rawFragment = rawFragment;
    } else {
        if (base.hasScheme()) m_scheme = base.getScheme();
        if (m_authority.isNull()) {
            if (base.hasAuthority()) m_rawAuthority = base.getRawAuthority();
            if (m_rawPath.isNull() || m_rawPath.isEmpty() || m_rawPath->charAt(0) != '/') {
                m_rawPath = mergePaths(base.getRawPath(), m_rawPath, base.hasAuthority());
                splitPath();
            }
            Text ssp;
            if (!m_rawAuthority.isNull()) {
                ssp += U"//";
                ssp += codePoints(m_rawAuthority);
            }
            if (!m_rawPath.isNull()) ssp += codePoints(m_rawPath);
            if (!m_rawQuery.isNull()) {
                ssp += U"?";
                ssp += codePoints(m_rawQuery);
            }
            if (!m_rawFragment.isNull()) {
                ssp += U"#";
                ssp += codePoints(m_rawFragment);
            }
            m_rawSchemeSpecificPart = makeString(ssp);
            // The authority first, so that the user info taken from it is decoded too.
            parseAuthority();
            decodeComponents();
        }
    }
    if (!m_scheme.isNull()) m_relative = false;
}

void CURI::relativize(const IURI& base) {
    if (m_relative) return;
    String baseScheme = base.getScheme();
    if (baseScheme.isNull() || codePoints(m_scheme) != codePoints(baseScheme)) return;
    // A URI on another host is not below the base, whatever its path.
    if (!orEmpty(m_rawAuthority)->equalsNoCase(orEmpty(base.getRawAuthority()).get(), 0, -1)) return;

    std::vector<Text> b = splitPathSegments(base);
    std::vector<Text> t = splitPathSegments(*this);
    size_t n = b.size() < t.size() ? b.size() : t.size();
    long last = -1;
    for (size_t i = 0; i < n; ++i) {
        if (b[i] != t[i]) break;
        last = static_cast<long>(i);
    }
    if (last == -1 && !base.isRoot()) return;

    Text path;
    for (long i = last + 1; i < static_cast<long>(b.size()); ++i) path += U"../";
    Text rest;
    for (size_t i = static_cast<size_t>(last + 1); i < t.size(); ++i) {
        rest += t[i];
        rest += U"/";
    }
    if (!isFolder() && !rest.empty()) rest.erase(rest.size() - 1);
    path += rest;

    m_rawPath = makeString(path);
    m_scheme = String();
    m_relative = true;
    m_rawAuthority = String();
    parseAuthority();
    splitPath();
    decodeComponents();
}

} // namespace rilo
