#include "rilo/win32/CShellFolderCursor.h"

#include <string>

#include "rilo/CException.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/ISystem.h"
#include "rilo/win32/CFileSystem.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

const SHCONTF LISTED_ITEMS = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;

std::wstring folded(const String& text) { return wideOf(text.foldCase()); }

String textOf(const P<IURI>& uri) { return uri ? uri->toASCIIString() : String(); }

} // namespace

CShellFolderCursor::CShellFolderCursor(const IURI* folder) : m_index(0), m_read(false) {
    if (!folder) throw CInvalidArgError(String::lit("folder"), String::lit("CShellFolderCursor::CShellFolderCursor"));
    m_priorities.push_back(specialFolderURI(CSIDL_DRIVES));
    m_priorities.push_back(specialFolderURI(CSIDL_NETWORK));

    P<CItemIDList> list;
    if (folder->isScheme(String::lit("file"))) list = pathToIDList(getSystem()->toNativePath(folder, false));
    else if (folder->isScheme(String::lit("shellid"))) list = CItemIDList::fromShellURI(folder);
    else throw CURITypeNotSupportedError(folder);

    m_folder = adopt(new CShellFolder(*list));
    try {
        *m_enum.out() = m_folder->enumObjects(nullptr, LISTED_ITEMS);
    } catch (const CException&) {
        // Nothing to list rather than an error.
    }
}

CShellFolderCursor::~CShellFolderCursor() { m_enum.reset(); }

void CShellFolderCursor::readEntries() {
    std::vector<P<CItemIDList>> children;
    std::vector<String> texts;
    ITEMIDLIST* child = nullptr;
    ULONG fetched = 0;
    while (m_enum->Next(1, &child, &fetched) == S_OK && child) {
        P<CItemIDList> entry(new CItemIDList(child, false), adoptRef);
        child = nullptr;
        texts.push_back(CItemIDList::toShellURI(m_folder->absoluteListOf(*entry), true)->toASCIIString());
        children.push_back(entry);
    }
    std::vector<String> priorities;
    for (const P<IURI>& uri : m_priorities) priorities.push_back(textOf(uri));
    for (size_t i : orderEntries(texts, priorities)) m_entries.push_back(children[i]);
    m_read = true;
    m_index = 0;
}

bool CShellFolderCursor::next() {
    if (!m_enum) return false;
    if (!m_read) readEntries();
    while (m_index < m_entries.size()) {
        const P<CItemIDList>& entry = m_entries[m_index++];
        try {
            if (init(m_folder.get(), *entry)) return true;
        } catch (const CException&) {
            // An entry the shell cannot describe is left out.
        }
    }
    return false;
}

P<IFileObjectCursor> CShellFolderCursor::openChildCursor() {
    if (!hasItem()) throw CInvalidObjectStateError(String::lit("no current item"), this);
    return adopt<IFileObjectCursor>(new CShellFolderCursor(getURI().get()));
}

std::vector<size_t> CShellFolderCursor::orderEntries(const std::vector<String>& entries,
                                                     const std::vector<String>& priorities) {
    std::vector<std::wstring> keys;
    for (const String& p : priorities) keys.push_back(p.isNull() ? std::wstring() : folded(p));
    const size_t NONE = entries.size();
    std::vector<size_t> slots(priorities.size(), NONE);
    std::vector<size_t> rest;
    for (size_t i = 0; i < entries.size(); ++i) {
        std::wstring text = folded(entries[i]);
        bool placed = false;
        // A second entry of the same text goes with the others instead of replacing the first.
        for (size_t k = 0; k < keys.size() && !placed; ++k) {
            if (priorities[k].isNull() || slots[k] != NONE || keys[k] != text) continue;
            slots[k] = i;
            placed = true;
        }
        if (!placed) rest.push_back(i);
    }
    std::vector<size_t> order;
    for (size_t s : slots)
        if (s != NONE) order.push_back(s);
    order.insert(order.end(), rest.begin(), rest.end());
    return order;
}

} // namespace win32
} // namespace rilo
