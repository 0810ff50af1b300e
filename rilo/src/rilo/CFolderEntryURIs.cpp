#include "rilo/CFolderEntryURIs.h"

#include "rilo/createURI.h"
#include "uriText.h"

namespace rilo {

using uri::Text;
using uri::codePoints;
using uri::makeString;
using uri::none;

namespace {

const wchar_t* const pathAllowed = L";:,/@&=+$";

bool holdsPercent(const Text& t) { return t.find(U'%') != none; }

bool endsWith(const Text& t, const Text& tail) {
    return t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

CFolderEntryURIs::CFolderEntryURIs(const IURI& folder)
    : m_direct(false), m_folderPathEscaped(false), m_prefixEscaped(false) {
    P<IURI> sample;
    createURI(sample, String(), String::lit("x"));
    m_sample = CURI(folder, *sample);
    // Every entry then differs from the sample only in its last segment: dot segments
    // of the folder's path go the same way whatever the last segment is (when that is
    // no dot segment itself), so the folder's part ends at the sample's last "/".
    const Text rawPath = codePoints(m_sample.m_rawPath);
    const Text ssp = codePoints(m_sample.m_rawSchemeSpecificPart);
    if (rawPath.size() < 2 || rawPath[rawPath.size() - 1] != 'x' || rawPath[rawPath.size() - 2] != '/') return;
    if (!m_sample.m_rawQuery.isNull() || !m_sample.m_rawFragment.isNull()) return;
    if (!endsWith(ssp, rawPath)) return;
    m_folderPath = rawPath.substr(0, rawPath.size() - 1);
    if (codePoints(m_sample.m_rawFolderPath) != m_folderPath) return;
    m_prefix = ssp.substr(0, ssp.size() - rawPath.size());
    if (!m_prefix.empty() && m_folderPath[0] != '/') return;
    // Escape runs end at a "/", so the parts decode on their own.
    m_decodedFolderPath = uri::percentDecodeText(m_folderPath, 0);
    m_decodedPrefix = uri::percentDecodeText(m_prefix, 0);
    m_folderPathEscaped = holdsPercent(m_folderPath);
    m_prefixEscaped = holdsPercent(m_prefix);
    m_direct = true;
}

P<IURI> CFolderEntryURIs::entryURI(const wchar_t* name, bool isFolder) const {
    if (!m_direct) return P<IURI>();
    // The two texts are kept between calls: one entry after the other, no allocation.
    Text& plain = m_plain;
    Text& escaped = m_escaped;
    uri::codePointsInto(name, plain);
    const bool dotSegment = plain == U"." || plain == U"..";
    if (plain.empty() || dotSegment || plain.find(U'/') != none) return P<IURI>();

    // Escaping gives ASCII escapes only, so the decoded name is the name itself.
    uri::percentEncodeInto(plain, pathAllowed, escaped);
    const bool nameEscaped = holdsPercent(escaped);
    const char32_t slashText[1] = {U'/'};
    const uri::Piece slash(slashText, isFolder ? 1 : 0);

    CURI* entry = new CURI(m_sample);
    P<IURI> out(entry, adoptRef);
    entry->m_rawPath = makeString({m_folderPath, escaped, slash});
    entry->m_path = (m_folderPathEscaped || nameEscaped) ? makeString({m_decodedFolderPath, plain, slash})
                                                         : entry->m_rawPath;
    entry->m_rawSchemeSpecificPart = makeString({m_prefix, m_folderPath, escaped, slash});
    entry->m_schemeSpecificPart = (m_prefixEscaped || m_folderPathEscaped || nameEscaped)
                                      ? makeString({m_decodedPrefix, m_decodedFolderPath, plain, slash})
                                      : entry->m_rawSchemeSpecificPart;
    const String rawName = makeString(escaped);
    const String decodedName = nameEscaped ? makeString(plain) : rawName;
    entry->m_rawName = rawName;
    entry->m_name = decodedName;
    if (isFolder) {
        entry->m_rawFileName = entry->m_fileName = String();
        entry->m_rawExtension = entry->m_extension = String();
    } else {
        entry->m_rawFileName = rawName;
        entry->m_fileName = decodedName;
        // A "." is never escaped, so the last one is the same in both forms.
        const size_t dot = escaped.rfind(U'.');
        if (dot == none) {
            entry->m_rawExtension = entry->m_extension = String();
        } else {
            // Entries of one folder mostly share a few extensions: the last one is reused.
            if (m_lastExtension.compare(0, m_lastExtension.size(), escaped, dot, escaped.size() - dot) != 0 ||
                m_lastRawExtension.isNull()) {
                m_lastExtension.assign(escaped, dot, escaped.size() - dot);
                m_lastRawExtension = makeString(m_lastExtension);
                if (escaped.find(U'%', dot) != none) {
                    const size_t plainDot = plain.rfind(U'.');
                    m_lastDecodedExtension =
                        makeString({uri::Piece(plain.data() + plainDot, plain.size() - plainDot)});
                } else {
                    m_lastDecodedExtension = m_lastRawExtension;
                }
            }
            entry->m_rawExtension = m_lastRawExtension;
            entry->m_extension = m_lastDecodedExtension;
        }
    }
    return out;
}

} // namespace rilo
