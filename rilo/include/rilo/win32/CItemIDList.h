#ifndef RILO_WIN32_CITEMIDLIST_H
#define RILO_WIN32_CITEMIDLIST_H

#include <windows.h>
#include <shlobj.h>

#include <cstddef>

#include "rilo/CObject.h"
#include "rilo/IURI.h"
#include "rilo/P.h"

namespace rilo {
namespace win32 {

/// Owns one shell item ID list from CoTaskMemAlloc. Null (no list) and empty (the
/// desktop's list, only the terminator) are different states. Every change builds the
/// new list first and frees the old one after, so a failed allocation keeps the old
/// list and a list may be rebuilt from a pointer into itself.
class CItemIDList : public CObject {
public:
    CItemIDList();
    CItemIDList(const CItemIDList& other);
    /// copy false takes the pointer over as the shell returned it (null allowed).
    CItemIDList(ITEMIDLIST* list, bool copy);
    ~CItemIDList() override;

    static P<CItemIDList> copy(const CItemIDList& other);

    CItemIDList& operator=(const CItemIDList& other);
    /// Holds a deep copy of the given list (null gives null).
    void assign(const ITEMIDLIST* list);

    /// The list as held: the 2-byte empty list for the desktop, null only without a list.
    ITEMIDLIST* get() { return m_list; }
    const ITEMIDLIST* get() const { return m_list; }
    /// The list to hand to the shell: never null, a null list reaching it as the desktop.
    const ITEMIDLIST* shellList() const;

    /// The item after the given one, or null when that is the terminator.
    static ITEMIDLIST* nextItem(ITEMIDLIST* item);
    static const ITEMIDLIST* nextItem(const ITEMIDLIST* item);

    bool isEmpty() const;
    bool isNull() const { return m_list == nullptr; }
    /// Null or empty: both name the desktop.
    bool isDesktop() const { return m_list == nullptr || m_list->mkid.cb == 0; }

    /// Adds a copy of the item at the end; a null list counts as empty.
    void appendItem(const SHITEMID* item);
    /// Adds the other's items at the end; a null list counts as empty.
    void append(const CItemIDList& other);
    /// False for a null or empty list; otherwise drops the last item.
    bool removeLast();
    /// parent: the list without its last item (the empty list for one item; null for
    /// the desktop); last: the last item alone (for the desktop, a copy of the list).
    void splitLast(P<CItemIDList>& parent, P<CItemIDList>& last) const;

    static P<IURI> toShellURI(const CItemIDList& list, bool folder);
    static P<CItemIDList> fromShellURI(const IURI* uri);

    /// Bytes of the items before the terminator (0 for null or empty).
    static size_t itemsSize(const ITEMIDLIST* list);

private:
    /// Allocates the list of both byte runs followed by the terminator, then frees
    /// the old list and holds the new one.
    void replace(const void* first, size_t firstSize, const void* second, size_t secondSize);

    ITEMIDLIST* m_list;
};

} // namespace win32
} // namespace rilo

#endif
