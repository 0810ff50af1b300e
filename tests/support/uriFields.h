/*
 * Turns a URI into a list of strings in a fixed order that a test can compare in one step.
 * uriFieldsOf runs the getters in its table, passes each result through uriComponent, and appends
 * one last entry for the port and flags. The entries carry no labels, so a field is known by its
 * place in the list alone.
 */
#ifndef TESTS_SUPPORT_URIFIELDS_H
#define TESTS_SUPPORT_URIFIELDS_H

// Every component of a URI as text with its encoding, and its port and flags, so that
// two URIs compare equal only when they agree exactly.

#include <functional>
#include <string>
#include <vector>

#include "rilo/IURI.h"
#include "rilo/String.h"
#include "textOf.h"

inline std::wstring uriComponent(const rilo::String& s) {
    // A null string gets no encoding prefix, so it differs from an empty one, which shows as its
    // encoding id and a colon.
    if (s.isNull()) return L"<null>";
    return std::to_wstring(s->getEncodingId()) + L":" + textOf(s);
}

inline std::vector<std::wstring> uriFieldsOf(const rilo::IURI& u) {
    const std::function<rilo::String()> getters[] = {
        [&] { return u.getScheme(); },        [&] { return u.getSchemeSpecificPart(); },
        [&] { return u.getRawSchemeSpecificPart(); }, [&] { return u.getAuthority(); },
        [&] { return u.getRawAuthority(); },  [&] { return u.getUserInfo(); },
        [&] { return u.getRawUserInfo(); },   [&] { return u.getHost(); },
        [&] { return u.getPortText(); },      [&] { return u.getPath(); },
        [&] { return u.getRawPath(); },       [&] { return u.getFileName(); },
        [&] { return u.getRawFileName(); },   [&] { return u.getName(); },
        [&] { return u.getRawName(); },       [&] { return u.getExtension(); },
        [&] { return u.getRawExtension(); },  [&] { return u.getFolderPath(); },
        [&] { return u.getRawFolderPath(); }, [&] { return u.getQuery(); },
        [&] { return u.getRawQuery(); },      [&] { return u.getFragment(); },
        [&] { return u.getRawFragment(); },   [&] { return u.toString(); },
    };
    std::vector<std::wstring> out;
    for (const auto& get : getters) out.push_back(uriComponent(get()));
    // Port and flags share the last entry: port 80 on a hierarchical folder URI gives "80
    // hierarchical folder".
    out.push_back(std::to_wstring(u.getPort()) + (u.isRelative() ? L" relative" : L"") +
                  (u.isHierarchical() ? L" hierarchical" : L"") + (u.isFolder() ? L" folder" : L""));
    return out;
}

#endif
