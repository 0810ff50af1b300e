#ifndef RILO_WIN32_CFINDRECORD_H
#define RILO_WIN32_CFINDRECORD_H

#include <windows.h>

#include <cstdint>

#include "rilo/IURI.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {
namespace win32 {

/// What a file object of the Windows file system reads: the item's WIN32_FIND_DATAW
/// record, with the icon URIs looked up for it (normal and open), each once.
class CFindRecord {
public:
    /// A zeroed record; no icon looked up yet.
    CFindRecord();

    WIN32_FIND_DATAW& data() { return m_data; }
    const WIN32_FIND_DATAW& data() const { return m_data; }

    bool isFolder() const { return (m_data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    String getName() const;
    uint64_t getSize() const;
    int64_t getLastAccessTime() const;
    int64_t getLastWriteTime() const;
    int64_t getCreationTime() const;
    /// The library's bits (1 hidden, 2 read-only) of the Windows attributes.
    uint32_t getAttributes() const;

    /// Sets the creation time of the item at the URI on disk, then in the record.
    void setCreationTime(const IURI* uri, int64_t time);
    /// Sets or clears hidden and read-only of the item at the URI on disk, keeping its
    /// other attributes, then stores them in the record.
    void setAttributes(const IURI* uri, uint32_t attributes);

    /// The icon URI of the item at the URI (may be null), looked up on the first call
    /// for that flag.
    P<IURI> getIcon(const IURI* uri, bool open);
    /// Another item now: its icons are looked up again.
    void forgetIcons();

private:
    WIN32_FIND_DATAW m_data;
    P<IURI> m_icons[2];
    bool m_iconKnown[2];
};

} // namespace win32
} // namespace rilo

#endif
