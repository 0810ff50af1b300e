#ifndef RILO_SRC_WIN32_FILEIDENTITY_H
#define RILO_SRC_WIN32_FILEIDENTITY_H

// Which file or folder a path names, as Windows resolves it when it opens the path:
// every spelling, short name and link of one item gives the same identity.

#include <windows.h>

#include <string>

namespace rilo {
namespace win32 {

/// The volume serial number and file index of an existing item; valid is false when
/// the path could not be opened.
struct FileIdentity {
    bool valid;
    DWORD volumeSerial;
    DWORD indexHigh;
    DWORD indexLow;

    /// True when both are valid and name one item.
    bool sameAs(const FileIdentity& other) const {
        return valid && other.valid && volumeSerial == other.volumeSerial && indexHigh == other.indexHigh &&
               indexLow == other.indexLow;
    }
};

/// The identity of the file or folder at the path (folders too: opened with backup semantics).
FileIdentity identityOf(const std::wstring& path);

/// True when both paths name one existing file or folder.
bool isSameItem(const std::wstring& first, const std::wstring& second);

/// True when every existing folder of the path's chain (the path itself, then each
/// folder above it up to its root) is tested and one of them is the item.
bool chainHolds(const std::wstring& path, const FileIdentity& item);

/// True for the attributes of a folder link (a folder that is a reparse point).
inline bool isFolderLink(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

/// True when the path is a folder link that would lead a copy of the folder into
/// destination round in a circle: its target is the folder or lies inside it, or holds
/// the link itself or destination.
bool isFolderLinkInto(std::wstring path, const FileIdentity& folder, const std::wstring& destination);

/// A name beside the path that nothing has: the path, "~" and eight random hex digits
/// (where that would pass 255 units, "~" and the digits alone in the path's folder).
std::wstring freeNameBeside(std::wstring path);

} // namespace win32
} // namespace rilo

#endif
