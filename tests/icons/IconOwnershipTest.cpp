/*
 * Checks who destroys an icon handle when its holder goes away, along with the sizes icons report
 * and the texts of icon URIs. The ownership tests hand a raw handle to a URI or an icon, keep the
 * plain handle value past the holder's release, and then ask the system through iconAlive whether
 * it still names an icon. Where the holder does not own the handle, the test destroys it itself,
 * so a change of ownership rules here must also move the DestroyIcon calls.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "iconTestSupport.h"
#include "rilo/CURI.h"
#include "rilo/IIconFactory.h"
#include "rilo/win32/CIcon.h"
#include "rilo/win32/CWin32IconHandleURI.h"
#include "rilo/win32/iconURIs.h"

using namespace rilo;
using rilo::win32::CIcon;

namespace {

// A fresh icon handle of the caller's own.
HICON newIcon(bool large = true) {
    // A negative index selects an icon by resource id, so -3 means id 3 and not the fourth icon.
    // Just one of the two output pointers is set, so a single size is extracted; if that fails,
    // the result stays null.
    HICON icon = nullptr;
    ExtractIconExW(L"shell32.dll", -3, large ? &icon : nullptr, large ? nullptr : &icon, 1);
    return icon;
}

TEST(IconHandleURI, TextAndOwnership) {
    HICON h = newIcon();
    ASSERT_NE(nullptr, h);
    P<IURI> uri = win32::makeIconHandleURI(h);
    // The text is the handle in decimal, cut to 32 bits: a handle of 0x10A2B gives
    // "winHandle:/68139".
    EXPECT_EQ(L"winHandle:/" + std::to_wstring(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h))), uriText(uri));

    // Declared outside the block because the values are needed after both icons are gone.
    HICON first, second;
    {
        P<IIcon> a = getIconFactory()->createIcon(uri.get(), Size{32, 32});
        P<IIcon> b = getIconFactory()->createIcon(uri.get(), Size{32, 32});
        ASSERT_TRUE(a);
        ASSERT_TRUE(b);
        first = handleOf(a);
        second = handleOf(b);
        // Neither icon may reuse the URI's handle or the other's; with a shared handle, the first
        // holder released would destroy it for the rest.
        EXPECT_NE(h, first);
        EXPECT_NE(h, second);
        EXPECT_NE(first, second);
        EXPECT_EQ(32, a->getSize().width);
    }
    // The icons destroyed their copies; the URI still holds its handle.
    EXPECT_FALSE(iconAlive(first));
    EXPECT_FALSE(iconAlive(second));
    EXPECT_TRUE(iconAlive(h));

    // A clone is a plain URI: it loads while the owner lives and owns nothing.
    P<IURI> clone = uri->clone();
    EXPECT_EQ(nullptr, dynamic_cast<win32::CWin32IconHandleURI*>(clone.get()));
    EXPECT_TRUE(getIconFactory()->createIcon(clone.get(), Size{32, 32}));

    // Drops the owning URI, which destroys the handle. The clone still spells the old number, so
    // loading through it must now yield no icon.
    uri = nullptr;
    EXPECT_FALSE(iconAlive(h));
    EXPECT_FALSE(getIconFactory()->createIcon(clone.get(), Size{32, 32}));
}

TEST(IconHandleURI, DetachedHandleOutlivesTheURI) {
    HICON h = newIcon();
    {
        // The plain pointer is kept beside the counted one because detachHandle is called on the
        // concrete class; it is valid just while held lives.
        win32::CWin32IconHandleURI* uri = new win32::CWin32IconHandleURI(h);
        P<IURI> held = adopt<IURI>(uri);
        uri->detachHandle();
    }
    EXPECT_TRUE(iconAlive(h));
    DestroyIcon(h);
}

TEST(Icon, OwningAndNonOwning) {
    const struct { bool owns; bool aliveAfter; } kCases[] = {{true, false}, {false, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.owns);
        HICON h = newIcon();
        {
            // The constructor gets the negated flag and setOwnsHandle the wanted one, so the later
            // call has to decide what happens on release.
            P<win32::IWin32Icon> icon = adopt<win32::IWin32Icon>(new CIcon(h, !c.owns));
            icon->setOwnsHandle(c.owns);
            EXPECT_EQ(c.owns, icon->ownsHandle());
            EXPECT_EQ(h, icon->getHandle());
        }
        EXPECT_EQ(c.aliveAfter, iconAlive(h));
        if (c.aliveAfter) DestroyIcon(h);
    }
}

TEST(Icon, ModuleResourcesAreNotShared) {
    HMODULE shell32 = GetModuleHandleW(L"shell32.dll");
    P<IURI> uri = adopt<IURI>(new CURI(
        String(("winModRes://" + std::to_string(reinterpret_cast<uintptr_t>(shell32)) + "/*3").c_str())));
    P<IIcon> a = getIconFactory()->createIcon(uri.get(), Size{16, 16});
    P<IIcon> b = getIconFactory()->createIcon(uri.get(), Size{16, 16});
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    HICON second = handleOf(b);
    EXPECT_NE(handleOf(a), second);
    // Releasing the first icon would kill the second one's handle if both had been given the same
    // one.
    a = nullptr;
    EXPECT_TRUE(iconAlive(second));
}

TEST(Icon, SizeOfEveryKindOfHandle) {
    HICON colour = newIcon(true);
    BYTE andBits[32 * 32 / 8], xorBits[32 * 32 / 8];
    // One bit per pixel makes 32 * 32 / 8 = 128 bytes for each mask.
    memset(andBits, 0xFF, sizeof andBits);
    memset(xorBits, 0x00, sizeof xorBits);
    HICON monochrome = CreateIcon(nullptr, 32, 32, 1, 1, andBits, xorBits);
    ASSERT_NE(nullptr, monochrome);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(monochrome, &info));
    EXPECT_EQ(nullptr, info.hbmColor); // really monochrome: the mask alone, 32 x 64
    // GetIconInfo hands out bitmaps that the caller must delete; here there is no colour bitmap,
    // so the mask is the only one.
    DeleteObject(info.hbmMask);
    HICON destroyed = newIcon(false);
    DestroyIcon(destroyed);

    const struct { const char* what; HICON handle; int width, height; } kHandles[] = {
        {"32x32 colour", colour, 32, 32},
        {"32x32 monochrome", monochrome, 32, 32},
        {"destroyed", destroyed, 0, 0},
        {"null", nullptr, 0, 0},
    };
    for (const auto& k : kHandles) {
        SCOPED_TRACE(k.what);
        // The icon must not own the handle: two of them are destroyed after the loop and one was
        // destroyed before it. For the monochrome icon the reported height is half the mask's, 64
        // / 2 = 32.
        P<IIcon> icon = adopt<IIcon>(new CIcon(k.handle, false));
        EXPECT_EQ(k.width, icon->getSize().width);
        EXPECT_EQ(k.height, icon->getSize().height);
    }
    DestroyIcon(colour);
    DestroyIcon(monochrome);
}

TEST(IconURIBuilders, TextsAndTheFileTheyRead) {
    EXPECT_EQ(L"winsysicon:5", uriText(win32::makeSystemIconURI(5)));
    EXPECT_EQ(L"winsysicon:-2", uriText(win32::makeSystemIconURI(-2)));
    // A drive path gets an empty host and thus three slashes, while a network path turns its
    // server into the host. The index follows '#' with its sign, and reading the path back undoes
    // the %20.
    const struct { const wchar_t* path; int index; const wchar_t* uri; const wchar_t* reads; } kFiles[] = {
        {L"C:\\Icons\\a.ico", 3, L"iconfile:///C:/Icons/a.ico#3", L"C:\\Icons\\a.ico"},
        {L"\\\\server\\share\\a.ico", 0, L"iconfile://server/share/a.ico#0", L"\\\\server\\share\\a.ico"},
        {L"C:\\With Space\\b.dll", -4, L"iconfile:///C:/With%20Space/b.dll#-4", L"C:\\With Space\\b.dll"},
    };
    for (const auto& f : kFiles) {
        SCOPED_TRACE(f.uri);
        P<IURI> uri = win32::makeIconFileURI(String(f.path), f.index);
        EXPECT_EQ(f.uri, uriText(uri));
        EXPECT_EQ(f.reads, show(win32::iconFilePathOf(uri.get())));
    }
}

} // namespace
