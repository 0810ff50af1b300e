/*
 * Tests a shell item ID list class against plain byte vectors. The tables describe lists as Shape
 * values; make turns a Shape into raw memory owned by a CItemIDList, shapeOf walks such memory
 * back into a Shape, and EXPECT_SHAPE compares the two as text. A null list (no memory) and an
 * empty list (a bare terminator) are different states, and many rows exist to pin down which of
 * the two an operation leaves behind. The last two tests use lists from the running shell instead
 * of built ones.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CParseError.h"
#include "rilo/CURI.h"
#include "rilo/CURIFormatError.h"
#include "rilo/CURITypeNotSupportedError.h"
#include "rilo/win32/CItemIDList.h"

#include "../support/textOf.h"

using namespace rilo;
using rilo::win32::CItemIDList;

namespace {

// The payload of one item without its two-byte count. An empty payload is still an item, with a
// count of 2, and differs from the terminator, whose count is 0.
typedef std::vector<uint8_t> Bytes;
typedef std::vector<Bytes> Items;

// A list in one of three shapes: null, or the given items (none: the desktop's list).
struct Shape {
    // When set, make and describe do not look at the items.
    bool null;
    Items items;
};

const Shape NULL_LIST = {true, {}};
const Shape EMPTY_LIST = {false, {}};
Shape items(const Items& i) { return Shape{false, i}; }

// Builds the raw list the shell would hand out and lets the object take it over.
P<CItemIDList> make(const Shape& shape) {
    if (shape.null) return P<CItemIDList>(new CItemIDList(), adoptRef);
    // Two bytes for the terminator, then a count and payload per item. TWO needs 2 + (2 + 2) + (2
    // + 1) = 9 bytes: 04 00 1f 50 03 00 2a 00 00.
    size_t size = 2;
    for (const Bytes& b : shape.items) size += 2 + b.size();
    BYTE* raw = static_cast<BYTE*>(CoTaskMemAlloc(size));
    BYTE* p = raw;
    for (const Bytes& b : shape.items) {
        // The count includes its own two bytes and has 16 bits, so a payload may have at most
        // 65533 bytes; a longer one would wrap.
        USHORT cb = static_cast<USHORT>(2 + b.size());
        std::memcpy(p, &cb, 2);
        // An empty vector may return a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!b.empty()) std::memcpy(p + 2, b.data(), b.size());
        p += cb;
    }
    p[0] = p[1] = 0;
    // With false the object takes over the block instead of copying it, which is why the block
    // comes from the COM task allocator, as the shell's own lists do.
    return P<CItemIDList>(new CItemIDList(reinterpret_cast<ITEMIDLIST*>(raw), false), adoptRef);
}

// The shape a list holds, walked by the raw counts.
Shape shapeOf(const CItemIDList& list) {
    if (list.isNull()) return NULL_LIST;
    Shape out = EMPTY_LIST;
    const BYTE* p = reinterpret_cast<const BYTE*>(list.get());
    // Reads the count at the start of each item and stops at zero. The payload runs from p + 2 to
    // p + cb, so a count of 1 would give a reversed range; the walk relies on counts of at least
    // 2.
    for (USHORT cb; (cb = *reinterpret_cast<const USHORT*>(p)) != 0; p += cb) out.items.push_back(Bytes(p + 2, p + cb));
    return out;
}

// Gives "null" for the null list, "[]" for the empty one and "[(1f50), (), (2a)]" for THREE, so
// the three kinds of emptiness stay distinct in a failure message.
std::string describe(const Shape& s) {
    if (s.null) return "null";
    std::string out = "[";
    for (size_t i = 0; i < s.items.size(); ++i) {
        if (i) out += ", ";
        char buf[4];
        out += "(";
        for (uint8_t b : s.items[i]) {
            snprintf(buf, sizeof buf, "%02x", b);
            out += buf;
        }
        out += ")";
    }
    return out + "]";
}

#define EXPECT_SHAPE(want, list) EXPECT_EQ(describe(want), describe(shapeOf(list)))

const Items ONE = {{0x1f, 0x50}};
const Items TWO = {{0x1f, 0x50}, {0x2a}};
// The middle item has no payload, to catch code that takes an empty item for the end of the list.
const Items THREE = {{0x1f, 0x50}, {}, {0x2a}};

TEST(ItemIDList, WritesShellURIs) {
    // Null and empty lists share one text, so writing loses the difference between them. The
    // folder form adds a closing slash only when there are items, and an item without payload
    // shows up as two slashes in a row.
    struct Case {
        Shape list;
        const wchar_t* plainText;
        const wchar_t* folderText;
    } cases[] = {
        {NULL_LIST, L"shellid:/", L"shellid:/"},
        {EMPTY_LIST, L"shellid:/", L"shellid:/"},
        {items(ONE), L"shellid:/1f50", L"shellid:/1f50/"},
        {items(TWO), L"shellid:/1f50/2a", L"shellid:/1f50/2a/"},
        {items(THREE), L"shellid:/1f50//2a", L"shellid:/1f50//2a/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.list));
        P<CItemIDList> list = make(c.list);
        EXPECT_EQ(c.plainText, show(CItemIDList::toShellURI(*list, false)->toString()));
        EXPECT_EQ(c.folderText, show(CItemIDList::toShellURI(*list, true)->toString()));
    }
}

enum Outcome { LIST, FORMAT_ERROR, TYPE_ERROR, PARSE_ERROR };

// Each byte is written as two digits "aa", so it reads back as 0xaa.
std::wstring hexRun(size_t bytes) { return std::wstring(bytes * 2, L'a'); }

TEST(ItemIDList, ReadsShellURIs) {
    // 65533 payload bytes plus the count's own 2 make 65535, the largest 16-bit count. One byte
    // more would need 65536, so tooLong must be refused.
    const std::wstring longest = L"shellid:/" + hexRun(65533);
    const std::wstring tooLong = L"shellid:/" + hexRun(65534) + L"/2a";
    // The bare "shellid:/" reads as the null list, and one closing slash adds no item. Scheme and
    // hex digits may be in either case, and an odd last digit is dropped: "1f5" gives the single
    // byte 1f. The path must start with exactly one slash after the scheme. A null description
    // means that the message is not compared.
    struct Case {
        std::wstring text;
        Outcome outcome;
        Shape list;
        const wchar_t* description;
    } cases[] = {
        {L"shellid:/", LIST, NULL_LIST, nullptr},
        {L"shellid:/1f50", LIST, items(ONE), nullptr},
        {L"shellid:/1f50/", LIST, items(ONE), nullptr},
        {L"SHELLID:/1f50", LIST, items(ONE), nullptr},
        {L"shellid:/1f50//2a", LIST, items(THREE), nullptr},
        {L"shellid:/1F50/2A", LIST, items(TWO), nullptr},
        {L"shellid:/1f5", LIST, items({{0x1f}}), nullptr},
        {L"shellid:/1fzz", PARSE_ERROR, NULL_LIST, L"Error parsing hex data."},
        {L"file:///C:/", TYPE_ERROR, NULL_LIST, nullptr},
        {L"shellid:1f50", FORMAT_ERROR, NULL_LIST, L"The URI ('shellid:1f50') has an invalid format."},
        {L"shellid://1f50/2a", FORMAT_ERROR, NULL_LIST, L"The URI ('shellid://1f50/2a') has an invalid format."},
        {L"shellid:///1f50", FORMAT_ERROR, NULL_LIST, nullptr},
        {longest, LIST, items({Bytes(65533, 0xaa)}), nullptr},
        {tooLong, FORMAT_ERROR, NULL_LIST, nullptr},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters because the longest text has 9 + 131066 of them.
        SCOPED_TRACE(std::wstring(c.text, 0, 40));
        CURI uri{String(c.text.c_str())};
        P<CItemIDList> list;
        // Stays LIST unless one of the handlers below replaces it.
        Outcome got = LIST;
        String description;
        try {
            list = CItemIDList::fromShellURI(&uri);
        } catch (const CURIFormatError& e) {
            got = FORMAT_ERROR;
            description = e.getDescription();
        } catch (const CURITypeNotSupportedError& e) {
            got = TYPE_ERROR;
            description = e.getDescription();
        } catch (const CParseError& e) {
            got = PARSE_ERROR;
            description = e.getDescription();
        }
        ASSERT_EQ(c.outcome, got);
        if (c.description) {
            EXPECT_EQ(c.description, show(description));
        }
        // After an error the list pointer was never assigned, so the checks below would go through
        // null.
        if (got != LIST) continue;
        EXPECT_EQ(c.list.null, list->isNull());
        // Holds for the null list as well: reading a URI yields either no list or one with items,
        // not a bare terminator.
        EXPECT_FALSE(list->isEmpty());
        EXPECT_SHAPE(c.list, *list);
        // The counts include the count field itself.
        const ITEMIDLIST* item = list->isNull() ? nullptr : list->get();
        // Walks with nextItem beside the expected items. It must return null right after the last
        // one, and the check after the loop catches a list with surplus items.
        for (const Bytes& b : c.list.items) {
            ASSERT_NE(nullptr, item);
            EXPECT_EQ(b.size() + 2, item->mkid.cb);
            item = CItemIDList::nextItem(item);
        }
        EXPECT_EQ(nullptr, item);
    }
}

TEST(ItemIDList, RemovesTheLastItem) {
    // Removing the only item leaves the empty list, not the null one. With nothing to remove the
    // answer is false and the list keeps its state. In THREE the item without payload becomes the
    // last one and must survive.
    struct Case {
        Shape before;
        bool answer;
        Shape after;
    } cases[] = {
        {NULL_LIST, false, NULL_LIST},
        {EMPTY_LIST, false, EMPTY_LIST},
        {items(ONE), true, EMPTY_LIST},
        {items(THREE), true, items({{0x1f, 0x50}, {}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.before));
        P<CItemIDList> list = make(c.before);
        EXPECT_EQ(c.answer, list->removeLast());
        EXPECT_SHAPE(c.after, *list);
    }
}

TEST(ItemIDList, SplitsOffTheLastItem) {
    // A single item has the empty list as its parent. Null and empty lists have no parent at all,
    // and their last part is a list of the same state.
    struct Case {
        Shape list;
        bool hasParent;
        Shape parent;
        Shape last;
    } cases[] = {
        {items(THREE), true, items({{0x1f, 0x50}, {}}), items({{0x2a}})},
        {items(ONE), true, EMPTY_LIST, items(ONE)},
        {EMPTY_LIST, false, NULL_LIST, EMPTY_LIST},
        {NULL_LIST, false, NULL_LIST, NULL_LIST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.list));
        P<CItemIDList> list = make(c.list);
        P<CItemIDList> parent, last;
        list->splitLast(parent, last);
        ASSERT_EQ(c.hasParent, parent != nullptr);
        if (parent) {
            EXPECT_SHAPE(c.parent, *parent);
        }
        ASSERT_TRUE(last != nullptr);
        EXPECT_SHAPE(c.last, *last);
        // Splitting must work on copies and leave the source as it was.
        EXPECT_SHAPE(c.list, *list);
    }
}

TEST(ItemIDList, AppendsItemsAndLists) {
    // Appending to a null list creates a real one even when nothing is added, so null plus null
    // gives the empty list.
    struct Case {
        Shape list;
        Shape appended;
        Shape after;
    } cases[] = {
        {NULL_LIST, items({{0x2a}}), items({{0x2a}})},
        {NULL_LIST, EMPTY_LIST, EMPTY_LIST},
        {NULL_LIST, NULL_LIST, EMPTY_LIST},
        {EMPTY_LIST, items(TWO), items(TWO)},
        {items(TWO), items({{0x33}, {}}), items({{0x1f, 0x50}, {0x2a}, {0x33}, {}})},
        {items(TWO), NULL_LIST, items(TWO)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.list) + " + " + describe(c.appended));
        P<CItemIDList> list = make(c.list);
        list->append(*make(c.appended));
        EXPECT_SHAPE(c.after, *list);

        // The same through single items.
        P<CItemIDList> byItems = make(c.list);
        P<CItemIDList> other = make(c.appended);
        // A null list is not isEmpty, but its get() returns null, so the loop ends at once in both
        // cases.
        for (const ITEMIDLIST* i = other->isEmpty() ? nullptr : other->get(); i; i = CItemIDList::nextItem(i))
            byItems->appendItem(&i->mkid);
        // Without items appendItem is never called and a null list stays null, whereas append
        // turns it into an empty one. The results agree only when there was something to append.
        if (!c.appended.items.empty()) {
            EXPECT_SHAPE(c.after, *byItems);
        }
    }
}

TEST(ItemIDList, RefusesAnItemThatIsNoItem) {
    P<CItemIDList> list = make(items(ONE));
    // A count of 0 is the end mark, and a count of 1 is smaller than the count field itself. Both
    // must be refused, like a null pointer, and the list must stay untouched.
    SHITEMID terminator = {0, {0}};
    SHITEMID broken = {1, {0}};
    EXPECT_THROW(list->appendItem(&terminator), CInvalidArgError);
    EXPECT_THROW(list->appendItem(&broken), CInvalidArgError);
    EXPECT_THROW(list->appendItem(nullptr), CInvalidArgError);
    EXPECT_SHAPE(items(ONE), *list);
}

TEST(ItemIDList, CopiesAreDeep) {
    P<CItemIDList> original = make(items(TWO));
    P<CItemIDList> copied = CItemIDList::copy(*original);
    CItemIDList constructed(*original);
    // Passing true makes the object copy the memory, so the original keeps its block and both can
    // free their own.
    CItemIDList fromRaw(original->get(), true);
    CItemIDList assigned;
    assigned = *original;
    CItemIDList* copies[] = {copied.get(), &constructed, &fromRaw, &assigned};
    for (CItemIDList* c : copies) {
        EXPECT_NE(original->get(), c->get());
        // Changes the bytes and then the length of each copy. Shared memory would show up in the
        // original as 99 50 instead of 1f 50, or as a missing second item.
        c->get()->mkid.abID[0] = 0x99;
        c->removeLast();
    }
    EXPECT_SHAPE(items(TWO), *original);
    EXPECT_SHAPE(items({{0x99, 0x50}}), constructed);

    // Copying from a null pointer gives a null list, not an empty one.
    CItemIDList nullCopy(nullptr, true);
    EXPECT_TRUE(nullCopy.isNull());
    EXPECT_TRUE(CItemIDList::copy(nullCopy)->isNull());
}

TEST(ItemIDList, AssignsFromItself) {
    P<CItemIDList> list = make(items(THREE));
    CItemIDList& self = *list;
    self = *list;
    EXPECT_SHAPE(items(THREE), *list);

    // The source lies inside the list's own block, one item in. The new content must be copied
    // before the old block is freed; the result drops 1f 50 and keeps the two items after it.
    list->assign(CItemIDList::nextItem(list->get()));
    EXPECT_SHAPE(items({{}, {0x2a}}), *list);
    list->assign(list->get());
    EXPECT_SHAPE(items({{}, {0x2a}}), *list);
    list->assign(nullptr);
    EXPECT_TRUE(list->isNull());
}

TEST(ItemIDList, TellsNullEmptyAndDesktopApart) {
    struct Case {
        // The null list counts as the desktop but not as empty; the empty list counts as both.
        Shape list;
        bool null, empty, desktop;
    } cases[] = {
        {NULL_LIST, true, false, true},
        {EMPTY_LIST, false, true, true},
        {items(ONE), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.list));
        P<CItemIDList> list = make(c.list);
        EXPECT_EQ(c.null, list->isNull());
        EXPECT_EQ(c.empty, list->isEmpty());
        EXPECT_EQ(c.desktop, list->isDesktop());
        EXPECT_EQ(c.null, list->get() == nullptr);
        // Unlike get(), shellList() gives a terminator for the null list too, so its count can be
        // read without a null check.
        ASSERT_NE(nullptr, list->shellList());
        EXPECT_EQ(c.desktop, list->shellList()->mkid.cb == 0);
    }
}

// Real lists of the shell, written out and read back byte for byte.
TEST(ItemIDList, RoundTripsRealShellLists) {
    ITEMIDLIST* drives = nullptr;
    ASSERT_EQ(S_OK, SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives));
    // The shell allocated this list for the caller; false makes the object its owner, so the test
    // frees nothing itself.
    CItemIDList computer(drives, false);
    P<IURI> computerURI = CItemIDList::toShellURI(computer, false);
    EXPECT_EQ(0, computerURI->toString()->find("shellid:/1f00e04fd020ea3a", 0).charIndex);

    wchar_t temp[MAX_PATH];
    ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
    ITEMIDLIST* parsed = nullptr;
    ASSERT_EQ(S_OK, SHParseDisplayName(temp, nullptr, &parsed, 0, nullptr));
    CItemIDList tempFolder(parsed, false);
    // More than one item is required so that the separators between items are covered by the round
    // trip.
    ASSERT_GT(shapeOf(tempFolder).items.size(), 1u);

    for (CItemIDList* list : {&computer, &tempFolder}) {
        for (bool folder : {false, true}) {
            P<IURI> uri = CItemIDList::toShellURI(*list, folder);
            SCOPED_TRACE(plain(uri->toString()));
            P<CItemIDList> back = CItemIDList::fromShellURI(uri.get());
            // itemsSize leaves out the two-byte terminator, so 2 is added to compare it as well.
            // The sizes are asserted equal first, which keeps memcmp inside both blocks.
            size_t size = CItemIDList::itemsSize(list->get()) + 2;
            ASSERT_EQ(size, CItemIDList::itemsSize(back->get()) + 2);
            EXPECT_EQ(0, std::memcmp(list->get(), back->get(), size));
        }
    }
}

TEST(ItemIDList, TheShellTakesTheDesktopInBothForms) {
    wchar_t expected[MAX_PATH];
    // This is the desktop's folder on disk, while CSIDL_DESKTOP below names the root of the
    // shell's namespace, whose list is a bare terminator. The shell maps that root to the same
    // path.
    ASSERT_EQ(S_OK, SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, expected));

    ITEMIDLIST* desktop = nullptr;
    ASSERT_EQ(S_OK, SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &desktop));
    CItemIDList empty(desktop, false);
    ASSERT_TRUE(empty.isEmpty());
    CItemIDList null;

    wchar_t path[MAX_PATH] = L"";
    ASSERT_TRUE(SHGetPathFromIDListW(empty.get(), path));
    EXPECT_STREQ(expected, path);
    // Cleared so that a path left over from the first call cannot satisfy the second comparison.
    path[0] = 0;
    // The null list has no memory of its own, so shellList() is what gives the shell a valid
    // desktop list here.
    ASSERT_TRUE(SHGetPathFromIDListW(null.shellList(), path));
    EXPECT_STREQ(expected, path);
}

} // namespace
