#ifndef RILO_CFOLDERENTRYURIS_H
#define RILO_CFOLDERENTRYURIS_H

#include <string>

#include "rilo/CURI.h"
#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// The URIs of the entries of one folder, as resolving each entry's name (a relative
/// URI, with "/" behind a folder's name) against the folder URI gives them, made
/// without building and resolving a URI per entry. The folder's own part is taken
/// once from one resolved sample; a name or folder this cannot serve exactly (a
/// folder URI with a query or fragment or whose path does not end in "/" once
/// resolved, a name that is a dot segment or holds "/") gets no URI here, and the
/// caller resolves it.
class CFolderEntryURIs {
public:
    explicit CFolderEntryURIs(const IURI& folder);

    /// The entry's URI, or null when the caller must resolve it. One call at a time.
    P<IURI> entryURI(const wchar_t* name, bool isFolder) const;

private:
    bool m_direct;
    CURI m_sample;                     // the folder's entry "x", resolved
    std::u32string m_folderPath;       // raw, up to and including its last "/"
    std::u32string m_decodedFolderPath;
    std::u32string m_prefix;           // of the raw scheme-specific part, before the path
    std::u32string m_decodedPrefix;
    bool m_folderPathEscaped;          // holds a "%"
    bool m_prefixEscaped;
    // Scratch texts of entryURI (the object serves one caller at a time).
    mutable std::u32string m_plain;
    mutable std::u32string m_escaped;
    // The last extension made, raw and decoded.
    mutable std::u32string m_lastExtension;
    mutable String m_lastRawExtension;
    mutable String m_lastDecodedExtension;
};

} // namespace rilo

#endif
