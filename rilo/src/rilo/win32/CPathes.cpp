#include "rilo/win32/CPathes.h"

#include <windows.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/CURI.h"
#include "rilo/CURIFormatError.h"
#include "rilo/createURI.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/WinHelpers.h"
#include "../uriText.h"
#include "wideText.h"

namespace rilo {

P<IPathes>& createPathes(P<IPathes>& out) {
    out = adopt<IPathes>(new win32::CPathes());
    return out;
}

P<IPathes>& getPathes() {
    static char key;
    return getGlobalObject<IPathes>(&key, createPathes);
}

namespace win32 {

namespace {

/// The longest path handed to Windows without the long-path prefix, plus one.
const size_t longPathThreshold = 240;
/// Buffer size of the environment conversions, in UTF-16 units.
const DWORD environmentBufferUnits = 32000;

String fromWide(const wchar_t* text) { return makeWCharString(text, -1); }

bool startsWith(const uri::Text& t, const char* prefix) {
    uri::Text p = uri::ascii(prefix);
    return t.size() >= p.size() && t.compare(0, p.size(), p) == 0;
}

// A drive letter (ASCII only) and a colon: "::{class}" and "1:" name no drive.
bool startsWithDrive(const uri::Text& t) {
    return t.size() > 1 && t[1] == ':' && ((t[0] >= 'A' && t[0] <= 'Z') || (t[0] >= 'a' && t[0] <= 'z'));
}

void replaceAll(uri::Text& t, char32_t from, char32_t to) {
    for (char32_t& c : t) {
        if (c == from) c = to;
    }
}

/// True when a file URI's path leaves the root it names: the path with its dot segments
/// resolved still begins with "..", or the path as written climbs above its drive (a
/// first name "X:") or, for a URI with a host, above its share (the first name).
bool leavesItsRoot(const uri::Text& resolved, const uri::Text& written, bool hasHost) {
    size_t start = !resolved.empty() && resolved[0] == '/' ? 1 : 0;
    if (resolved.compare(start, 2, uri::ascii("..")) == 0 &&
        (resolved.size() == start + 2 || resolved[start + 2] == '/' || resolved[start + 2] == '\\'))
        return true;
    bool rooted = hasHost, named = false;
    long depth = 0;
    for (size_t from = 0; from <= written.size();) {
        size_t end = uri::findFirstOf(written, "/\\", from);
        if (end == uri::none) end = written.size();
        uri::Text name = written.substr(from, end - from);
        from = end + 1;
        if (name.empty() || name == uri::ascii(".")) continue;
        if (!named) rooted = rooted || (name.size() == 2 && name[1] == ':');
        named = true;
        if (name != uri::ascii("..")) ++depth;
        else if (rooted && --depth < 1) return true;
    }
    return false;
}

} // namespace

CPathes::CPathes() {}

CPathes::~CPathes() {}

String CPathes::toWindowsPath(const IURI* uri, bool textForOtherSchemes) {
    return toWindowsPath(uri, textForOtherSchemes, isNTPlatform());
}

String CPathes::toWindowsPath(const IURI* uri, bool textForOtherSchemes, bool ntPlatform) {
    if (!uri || uri->isEmpty()) return String::empty();
    if (uri->hasScheme() && !uri->isScheme(String::lit("file"))) {
        return textForOtherSchemes ? uri->toString() : String::empty();
    }
    uri::Text path = uri::codePoints(uri->getPath());
    // Windows would read the path only up to a NUL, while the text behind it (the
    // extension, say) has already chosen how the file is handled.
    if (path.find(U'\0') != uri::none) throw CURIFormatError(uri);
    // ".." past the drive or share would name a folder relative to the current one.
    if (uri->hasScheme()) {
        uri::Text raw = uri::codePoints(uri->getRawPath());
        bool dots = raw.find(uri::ascii("..")) != uri::none || raw.find(uri::ascii("%2E")) != uri::none ||
                    raw.find(uri::ascii("%2e")) != uri::none;
        String host = uri->getHost();
        if (dots && leavesItsRoot(path, uri::percentDecodeText(raw, 0), !host.isNull() && !host.isEmpty()))
            throw CURIFormatError(uri);
    }
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    String host = uri->getHost();
    if (!host.isNull() && !host.isEmpty()) path = U"\\\\" + uri::codePoints(host) + U"\\" + path;
    replaceAll(path, '/', '\\');
    if (path.size() < longPathThreshold) return uri::makeString(path);
    if (ntPlatform) {
        if (startsWith(path, "\\\\")) return uri::makeString(uri::ascii("\\\\?\\UNC\\") + path.substr(2));
        if (path.size() > 1 && path[1] == ':') return uri::makeString(uri::ascii("\\\\?\\") + path);
    }
    throw CError(String::lit("Error: Windows path is longer than MAX_PATH and the limit cannot be "
                             "circumvented (path='") +
                 uri::makeString(path) + String::lit("')."));
}

P<IURI> CPathes::fromWindowsPath(const String& path) {
    uri::Text t = uri::codePoints(path);
    if (startsWith(t, "\\\\?\\")) {
        t.erase(0, 4);
        if (startsWith(t, "UNC\\")) t = uri::ascii("\\\\") + t.substr(4);
    }
    replaceAll(t, '\\', '/');
    P<IURI> out;
    const String file = String::lit("file");
    if (startsWith(t, "//")) {
        size_t k = t.find(U'/', 2);
        if (k == uri::none) return createURI(out, file, String(), uri::makeString(t.substr(2)));
        return createURI(out, file, uri::makeString(U"/" + t.substr(k + 1)), uri::makeString(t.substr(2, k - 2)));
    }
    if (startsWithDrive(t)) {
        // A present but empty host: file:///C:/...
        return createURI(out, file, uri::makeString(U"/" + t), String::empty());
    }
    return createURI(out, String(), uri::makeString(t));
}

bool CPathes::isRelative(const String& path) {
    std::wstring p = wideOf(path);
    return PathIsRelativeW(p.c_str()) == 1;
}

String CPathes::getSeparator() { return String::lit(L"\\"); }

bool CPathes::exists(const IURI* uri) {
    String path = toWindowsPath(uri, false);
    if (path.isNull() || path.isEmpty()) return false;
    std::wstring p = wideOf(path);
    DWORD share = isNTPlatform() ? (FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)
                                 : (FILE_SHARE_READ | FILE_SHARE_WRITE);
    // No backup semantics: folders do not open, so they do not exist here.
    HANDLE h = CreateFileW(p.c_str(), 0, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool CPathes::isValidFileName(const String& name, String* invalidCharacters) {
    static const char invalid[] = "\"*/:<>?\\|";
    bool valid = true;
    uri::Text t = uri::codePoints(name);
    uri::Text found = invalidCharacters ? uri::codePoints(*invalidCharacters) : uri::Text();
    bool appended = false;
    for (char32_t c : t) {
        bool bad = false;
        for (const char* s = invalid; *s; ++s) {
            if (c == static_cast<char32_t>(*s)) bad = true;
        }
        if (!bad) continue;
        valid = false;
        if (invalidCharacters) {
            if (!found.empty()) found += U", ";
            found.push_back(c);
            appended = true;
        }
    }
    if (appended) *invalidCharacters = uri::makeString(found);
    return valid;
}

bool CPathes::isSamePath(const IURI* first, const IURI* second) {
    if (!first || !second) return false;
    CURI a(*first);
    CURI b(*second);
    a.setQuery(String());
    b.setQuery(String());
    if (a.isRelative() || b.isRelative()) return false;
    if (uri::codePoints(a.getScheme()) != uri::codePoints(b.getScheme())) return false;
    String pa = a.getRawPath();
    String pb = b.getRawPath();
    if (pa.isNull()) pa = String::empty();
    if (pb.isNull()) pb = String::empty();
    if (b.isFolder()) return pa->startsWithNoCase(pb.get(), 0);
    return pa->equalsNoCase(pb.get(), 0, -1);
}

String CPathes::expandEnvironmentStrings(const String& text) {
    std::wstring source = wideOf(text);
    std::vector<wchar_t> buffer(environmentBufferUnits);
    // A result that does not fit is asked for again with the size Windows answers.
    for (int attempt = 0; attempt < 8; ++attempt) {
        DWORD size = static_cast<DWORD>(buffer.size());
        DWORD needed = ExpandEnvironmentStringsW(source.c_str(), buffer.data(), size);
        if (needed == 0) break;
        if (needed <= size) return fromWide(buffer.data());
        buffer.assign(needed, L'\0');
    }
    throw CError(String::lit("error expanding environmental string"));
}

String CPathes::unexpandEnvironmentStrings(const String& text) {
    std::wstring source = wideOf(text);
    std::vector<wchar_t> buffer(environmentBufferUnits);
    if (!PathUnExpandEnvStringsW(source.c_str(), buffer.data(), environmentBufferUnits)) {
        throw CError(String::lit("error unexpanding environmental string"));
    }
    buffer.back() = L'\0';
    return fromWide(buffer.data());
}

} // namespace win32
} // namespace rilo
