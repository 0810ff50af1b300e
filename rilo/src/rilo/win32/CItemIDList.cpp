#include "rilo/win32/CItemIDList.h"

#include <cstring>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CMemoryBlock.h"
#include "rilo/CURI.h"
#include "rilo/CURIFormatError.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/hexText.h"

namespace rilo {
namespace win32 {

namespace {

// The 16-bit count includes itself, so an item carries at most this many data bytes.
const int MAX_ITEM_DATA = 0xFFFF - 2;

const USHORT EMPTY_LIST[1] = {0};

} // namespace

CItemIDList::CItemIDList() : m_list(nullptr) {}

CItemIDList::CItemIDList(const CItemIDList& other) : CObject(), m_list(nullptr) {
    assign(other.m_list);
}

CItemIDList::CItemIDList(ITEMIDLIST* list, bool copy) : m_list(nullptr) {
    if (copy) assign(list);
    else m_list = list;
}

CItemIDList::~CItemIDList() {
    CoTaskMemFree(m_list);
}

P<CItemIDList> CItemIDList::copy(const CItemIDList& other) {
    return P<CItemIDList>(new CItemIDList(other), adoptRef);
}

CItemIDList& CItemIDList::operator=(const CItemIDList& other) {
    assign(other.m_list);
    return *this;
}

void CItemIDList::assign(const ITEMIDLIST* list) {
    if (!list) {
        CoTaskMemFree(m_list);
        m_list = nullptr;
        return;
    }
    replace(list, itemsSize(list), nullptr, 0);
}

const ITEMIDLIST* CItemIDList::shellList() const {
    return m_list ? m_list : reinterpret_cast<const ITEMIDLIST*>(EMPTY_LIST);
}

const ITEMIDLIST* CItemIDList::nextItem(const ITEMIDLIST* item) {
    if (!item || item->mkid.cb == 0) return nullptr;
    const ITEMIDLIST* next = reinterpret_cast<const ITEMIDLIST*>(reinterpret_cast<const BYTE*>(item) + item->mkid.cb);
    return next->mkid.cb == 0 ? nullptr : next;
}

ITEMIDLIST* CItemIDList::nextItem(ITEMIDLIST* item) {
    return const_cast<ITEMIDLIST*>(nextItem(static_cast<const ITEMIDLIST*>(item)));
}

bool CItemIDList::isEmpty() const {
    return m_list != nullptr && m_list->mkid.cb == 0;
}

size_t CItemIDList::itemsSize(const ITEMIDLIST* list) {
    if (!list) return 0;
    size_t size = 0;
    const BYTE* p = reinterpret_cast<const BYTE*>(list);
    for (USHORT cb; (cb = reinterpret_cast<const SHITEMID*>(p + size)->cb) != 0;) size += cb;
    return size;
}

void CItemIDList::appendItem(const SHITEMID* item) {
    // A count below 2 is no item: 0 would end the list, 1 would break every walk.
    if (!item || item->cb < 2) throw CInvalidArgError(String::lit("item"), String::lit("CItemIDList::appendItem"), this);
    replace(m_list, itemsSize(m_list), item, item->cb);
}

void CItemIDList::append(const CItemIDList& other) {
    replace(m_list, itemsSize(m_list), other.m_list, itemsSize(other.m_list));
}

bool CItemIDList::removeLast() {
    if (isDesktop()) return false;
    size_t keep = 0;
    for (const ITEMIDLIST* item = m_list; item; item = nextItem(item)) {
        if (!nextItem(item)) break;
        keep += item->mkid.cb;
    }
    replace(m_list, keep, nullptr, 0);
    return true;
}

void CItemIDList::splitLast(P<CItemIDList>& parent, P<CItemIDList>& last) const {
    P<CItemIDList> copied = copy(*this);
    if (copied->isDesktop()) {
        parent = nullptr;
        last = copied;
        return;
    }
    const ITEMIDLIST* item = m_list;
    while (nextItem(item)) item = nextItem(item);
    P<CItemIDList> tail(new CItemIDList(), adoptRef);
    tail->appendItem(&item->mkid);
    copied->removeLast();
    parent = copied;
    last = tail;
}

void CItemIDList::replace(const void* first, size_t firstSize, const void* second, size_t secondSize) {
    size_t size = firstSize + secondSize + sizeof(USHORT);
    BYTE* list = static_cast<BYTE*>(CoTaskMemAlloc(size));
    if (!list) throw CError(String::lit("could not allocate memory"));
    if (firstSize) std::memcpy(list, first, firstSize);
    if (secondSize) std::memcpy(list + firstSize, second, secondSize);
    list[size - 2] = 0;
    list[size - 1] = 0;
    CoTaskMemFree(m_list);
    m_list = reinterpret_cast<ITEMIDLIST*>(list);
}

P<IURI> CItemIDList::toShellURI(const CItemIDList& list, bool folder) {
    String path = String::empty();
    for (const ITEMIDLIST* item = list.isEmpty() ? nullptr : list.m_list; item; item = nextItem(item)) {
        path += "/";
        path += bytesToHex(item->mkid.abID, item->mkid.cb - 2);
    }
    if (path.isEmpty()) path = String::lit("/");
    String text = String::lit("shellid:") + path;
    if (folder && !text->endsWith("/")) text += "/";
    return P<IURI>(new CURI(text), adoptRef);
}

P<CItemIDList> CItemIDList::fromShellURI(const IURI* uri) {
    if (!uri || !uri->isScheme(String::lit("shellid"))) throw CURITypeNotSupportedError(uri);
    // With an authority the first item would be read as a host and silently lost.
    if (uri->hasAuthority()) throw CURIFormatError(uri);
    String path = uri->getPath();
    if (path.length() > 1 && path->endsWith("/")) path = path.substring(0, path.length() - 1);
    if (path.isNull() || !path->startsWith("/", 0)) throw CURIFormatError(uri);

    if (path.length() == 1) return P<CItemIDList>(new CItemIDList(), adoptRef);

    // The items are gathered first and the list is made once at its final size:
    // appending them one by one would copy the list so far for every segment.
    std::vector<BYTE> items;
    CMemoryBlock item;
    IString::Position p = IString::start();
    path->nextChar(p); // the leading "/"
    int start = 1;
    for (int i = 1, n = path.length(); i <= n; ++i) {
        if (i < n && path->nextChar(p) != '/') continue;
        if ((i - start) / 2 > MAX_ITEM_DATA) throw CURIFormatError(uri);
        hexToBytes(path.substring(start, i), &item, 2);
        USHORT cb = static_cast<USHORT>(item.getSize());
        std::memcpy(item.getData(), &cb, sizeof cb);
        const BYTE* bytes = static_cast<const BYTE*>(item.getData());
        items.insert(items.end(), bytes, bytes + cb);
        start = i + 1;
    }
    P<CItemIDList> list(new CItemIDList(), adoptRef);
    list->replace(items.data(), items.size(), nullptr, 0);
    return list;
}

} // namespace win32
} // namespace rilo
