/*
 * Feeds the icon factory URIs of several schemes and checks the size, the pixels or the kind of
 * failure. uri builds them from whole texts and components from parts; createIcon then gives an
 * icon, gives null or throws, while loadIcon reports a failure as a CError that names the URI. The
 * IconLoading tests share files created once for the suite. The stock icon tests construct
 * CIconFactory directly to choose between two tables of URI texts. Many results depend on the
 * libraries of the system the tests run on.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "iconTestSupport.h"
#include "rilo/CError.h"
#include "rilo/CParseError.h"
#include "rilo/CURI.h"
#include "rilo/IIconFactory.h"
#include "rilo/ISystem.h"
#include "rilo/base64.h"
#include "rilo/createURI.h"
#include "rilo/win32/CIconFactory.h"
#include "rilo/win32/iconURIs.h"

using namespace rilo;
using rilo::win32::CIconFactory;

namespace {

// One 32-bit image of an .ico file: solid colour, opaque.
void appendIcoImage(std::vector<uint8_t>& data, int side, uint32_t bgra) {
    BITMAPINFOHEADER h = {};
    h.biSize = sizeof h;
    h.biWidth = side;
    h.biHeight = side * 2; // colour and mask
    h.biPlanes = 1;
    h.biBitCount = 32;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&h);
    data.insert(data.end(), p, p + sizeof h);
    for (int i = 0; i < side * side; ++i) {
        // On little-endian Windows the value 0xFF2040C0 is stored as C0 40 20 FF, that is blue,
        // green, red, alpha. As all pixels are equal, the bottom-up row order of the bitmap does
        // not matter.
        const uint8_t* c = reinterpret_cast<const uint8_t*>(&bgra);
        data.insert(data.end(), c, c + 4);
    }
    // Mask rows take one bit per pixel, padded to 4 bytes: side 16 gives 4 * 16 = 64 bytes, side
    // 32 gives 128. Zero bits mask nothing out.
    data.insert(data.end(), static_cast<size_t>((side + 31) / 32 * 4 * side), 0);
}

// An .ico file with a 16x16 and a 32x32 image.
void writeTwoSizeIco(const std::wstring& path) {
    const int sides[] = {16, 32};
    std::vector<uint8_t> images;
    // A header of 6 bytes and two directory entries of 16, zeroed, so just the low bytes of the
    // little-endian 16-bit fields need setting below.
    std::vector<uint8_t> data(6 + 16 * 2, 0);
    data[2] = 1; // type icon
    data[4] = 2; // count
    for (int i = 0; i < 2; ++i) {
        const size_t start = images.size();
        appendIcoImage(images, sides[i], i == 0 ? 0xFF2040C0 : 0xFFC04020);
        uint8_t* e = &data[6 + 16 * i];
        e[0] = static_cast<uint8_t>(sides[i]);
        e[1] = static_cast<uint8_t>(sides[i]);
        e[4] = 1;  // planes
        e[6] = 32; // bits
        const uint32_t size = static_cast<uint32_t>(images.size() - start);
        // Offsets count from the start of the file. The first image takes 40 + 1024 + 64 = 1128
        // bytes, so the offsets are 38 and 38 + 1128 = 1166.
        const uint32_t offset = static_cast<uint32_t>(6 + 16 * 2 + start);
        std::memcpy(e + 8, &size, 4);
        std::memcpy(e + 12, &offset, 4);
    }
    data.insert(data.end(), images.begin(), images.end());
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    DWORD written = 0;
    WriteFile(f, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    CloseHandle(f);
}

P<IURI> uri(const String& text) { return adopt<IURI>(new CURI(text)); }

// The four empty arguments stand between path and fragment. Taking the path by itself lets a
// caller pass %SystemRoot%, whose percent signs are not escapes, without writing URI text.
P<IURI> components(const char* scheme, const String& path, const String& fragment = String()) {
    P<IURI> out;
    return createURI(out, String(scheme), path, String(), String(), String(), String(), fragment);
}

// The URI path of a native path ("/C:/...").
String uriPathOf(const std::wstring& native) { return getSystem()->fromNativePath(String(native.c_str()))->getPath(); }

// Holds the files the loading cases read. gtest runs the static set-up once before the first test
// of the suite and the tear-down after the last, so the paths are static and the tests must leave
// the files as they are.
class IconLoading : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = testFolder();
        CreateDirectoryW(folder.c_str(), nullptr);
        ico = folder + L"\\two.ico";
        writeTwoSizeIco(ico);
        // The comma tests where the index is split off: for a path ending in a,b\shell32.dll,-3 a
        // cut at the first comma would leave a library named a.
        commaFolder = folder + L"\\a,b";
        CreateDirectoryW(commaFolder.c_str(), nullptr);
        copiedLibrary = commaFolder + L"\\shell32.dll";
        CopyFileW((systemFolder() + L"\\shell32.dll").c_str(), copiedLibrary.c_str(), FALSE);
        // Some cases spell this folder as %RILO_ICONS_TEST_FOLDER%, so the variable has to be set
        // before they run.
        SetEnvironmentVariableW(L"RILO_ICONS_TEST_FOLDER", folder.c_str());
    }
    static void TearDownTestSuite() {
        // Files go before their folders, because RemoveDirectoryW removes just empty ones;
        // commaFolder lies inside folder and so goes first.
        DeleteFileW(copiedLibrary.c_str());
        RemoveDirectoryW(commaFolder.c_str());
        DeleteFileW(ico.c_str());
        RemoveDirectoryW(folder.c_str());
    }
    static std::wstring folder, ico, commaFolder, copiedLibrary;
};
std::wstring IconLoading::folder, IconLoading::ico, IconLoading::commaFolder, IconLoading::copiedLibrary;

enum Outcome { kIcon, kNull, kParseError };

struct LoadCase {
    std::string what;
    P<IURI> uri;
    Size requested;
    Outcome outcome;
    // Compared for kIcon alone; the other outcomes leave it 0.
    int side; // width and height of the icon
};

// The library's icon by position, as the system extracts it.
std::vector<uint8_t> libraryIconPixels(const std::wstring& library, int index, int side) {
    HICON large = nullptr;
    // The call returns the number of icons extracted and hands over the large one, which the
    // caller has to destroy; the pixels are copied out before that. An empty vector stands for
    // failure.
    if (ExtractIconExW(library.c_str(), index, &large, nullptr, 1) == 0 || !large) return {};
    std::vector<uint8_t> pixels = colourPixels(large, side, side);
    DestroyIcon(large);
    return pixels;
}

TEST_F(IconLoading, EveryKindOfIconURI) {
    const String icoURIPath = uriPathOf(ico);
    const String shell32 = String((systemFolder() + L"\\shell32.dll").c_str());
    // GetModuleHandleW finds a module already in the process without adding a reference, so there
    // is nothing to free. Its handle in decimal becomes the host part of a winModRes URI.
    HMODULE shell32Module = GetModuleHandleW(L"shell32.dll");
    ASSERT_NE(nullptr, shell32Module);
    const std::string moduleText = std::to_string(reinterpret_cast<uintptr_t>(shell32Module));
    P<IURI> missing;
    createURI(missing, String("iconfile"), uriPathOf(folder + L"\\missing.ico"));

    // The expected side shows which size the factory chose. For winresicon a request of {16, 48}
    // gives 16, so one side of 16 is enough for the small icon, while {32, 32} gives 32. Icon
    // files, module resources and the system image list give 16 even when 32 is asked for. Text in
    // place of a number throws for winsysicon, winHandle and the module of winModRes, but gives
    // null for the fragment of iconfile.
    const LoadCase cases[] = {
        {"system image list entry 0", uri("winsysicon:0"), {32, 32}, kIcon, 16},
        {"system image list index not a number", uri("winsysicon:abc"), {16, 16}, kParseError, 0},
        {"system image list beyond the list", uri("winsysicon:100000"), {16, 16}, kNull, 0},
        {"library resource 3, small", uri("winresicon:shell32.dll,-3"), {16, 16}, kIcon, 16},
        {"library resource 3, large", uri("winresicon:shell32.dll,-3"), {32, 32}, kIcon, 32},
        {"library resource 3, one side 16", uri("winresicon:shell32.dll,-3"), {16, 48}, kIcon, 16},
        {"scheme without case", uri("WinResIcon:shell32.dll,-3"), {32, 32}, kIcon, 32},
        {"library with environment strings, built from components",
         components("winresicon", String("%SystemRoot%/system32/shell32.dll,-3")), {32, 32}, kIcon, 32},
        {"library in a folder whose name has a comma",
         components("winresicon", uriPathOf(copiedLibrary) + ",-3"), {32, 32}, kIcon, 32},
        {"a library this system lacks", uri("winresicon:imageres.dll,-15"), {32, 32}, kNull, 0},
        {"icon file without an index", components("iconfile", icoURIPath), {32, 32}, kIcon, 16},
        {"icon file, index -1", components("iconfile", icoURIPath, String("-1")), {32, 32}, kIcon, 16},
        {"icon file, index 0", components("iconfile", icoURIPath, String("0")), {32, 32}, kIcon, 16},
        {"icon file, index not a number", components("iconfile", icoURIPath, String("x")), {32, 32}, kNull, 0},
        {"icon file with environment strings",
         components("iconfile", String("%RILO_ICONS_TEST_FOLDER%/two.ico")), {32, 32}, kIcon, 16},
        {"library as an icon file with an index", win32::makeIconFileURI(shell32, -4), {32, 32}, kIcon, 16},
        {"missing icon file", missing, {16, 16}, kNull, 0},
        {"plain file URI", getSystem()->fromNativePath(String(ico.c_str())), {32, 32}, kIcon, 16},
        {"plain file URI with environment strings",
         components("file", String("%RILO_ICONS_TEST_FOLDER%/two.ico")), {32, 32}, kIcon, 16},
        {"plain file URI of a missing file", getSystem()->fromNativePath(String((folder + L"\\none.ico").c_str())),
         {32, 32}, kNull, 0},
        {"module resource by module number", uri(String(("winModRes://" + moduleText + "/*3").c_str())), {32, 32},
         kIcon, 16},
        {"module resource, module not a number", uri("winModRes://abc/x"), {32, 32}, kParseError, 0},
        {"module resource of the executable that has none", uri("winModRes:/*3"), {32, 32}, kNull, 0},
        {"handle not a number", uri("winHandle:/abc"), {32, 32}, kParseError, 0},
        {"handle of nothing", uri("winHandle:/0"), {32, 32}, kNull, 0},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        IIconFactory* factory = getIconFactory();
        // The call sits inside the macro here, as an exception would otherwise end the whole test.
        if (c.outcome == kParseError) {
            EXPECT_THROW(factory->createIcon(c.uri.get(), c.requested), CParseError);
            continue;
        }
        P<IIcon> icon = factory->createIcon(c.uri.get(), c.requested);
        if (c.outcome == kNull) {
            EXPECT_FALSE(icon);
            continue;
        }
        ASSERT_TRUE(icon);
        EXPECT_EQ(c.side, icon->getSize().width);
        EXPECT_EQ(c.side, icon->getSize().height);
    }
}

TEST_F(IconLoading, AnIndexThatIsNoNumberLoadsTheFirstIcon) {
    P<IIcon> icon = getIconFactory()->createIcon(uri("winresicon:shell32.dll,abc").get(), Size{32, 32});
    ASSERT_TRUE(icon);
    const std::vector<uint8_t> first = libraryIconPixels(L"shell32.dll", 0, 32);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, colourPixels(handleOf(icon), 32, 32));
    // Icon 1 has to look different, otherwise the match above would not prove that icon 0 was
    // loaded.
    EXPECT_NE(libraryIconPixels(L"shell32.dll", 1, 32), first);
}

TEST_F(IconLoading, TheIndexOfAnIconFileChoosesTheImageByPosition) {
    // Index 0 of the .ico is its first (16x16) image, read at the small size.
    P<IIcon> icon = getIconFactory()->createIcon(components("iconfile", uriPathOf(ico), String("0")).get(), Size{32, 32});
    ASSERT_TRUE(icon);
    const std::vector<uint8_t> pixels = colourPixels(handleOf(icon), 16, 16);
    ASSERT_EQ(16u * 16 * 4, pixels.size());
    // 0xFF2040C0 of the first image reads as C0, 40, 20 in blue, green, red order; the 32x32 image
    // would start with 20, 40, C0.
    EXPECT_EQ(0xC0, pixels[0]);
    EXPECT_EQ(0x40, pixels[1]);
    EXPECT_EQ(0x20, pixels[2]);
}

TEST(IconFactory, LoadIconSaysWhichURIFailed) {
    P<IURI> beyond = uri("winsysicon:100000");
    try {
        getIconFactory()->loadIcon(beyond.get(), Size{16, 16});
        FAIL() << "no error";
    } catch (const CError& e) {
        EXPECT_EQ(L"Error loading icon winsysicon:100000", show(e.getDescription()));
    }
    EXPECT_TRUE(getIconFactory()->loadIcon(uri("winsysicon:0").get(), Size{16, 16}));
}

TEST(IconFactory, StockIconTextsOfBothColumns) {
    // Ids 13 and -1 lie outside 0 to 12 and share one text, which has no file extension.
    const struct { int id; const char* before; const char* from; } kStock[] = {
        {0, "winresicon:shell32.dll,-1", "winresicon:shell32.dll,-1"},
        {1, "winresicon:shell32.dll,-2", "winresicon:imageres.dll,-2"},
        {2, "winresicon:shell32.dll,-3", "winresicon:imageres.dll,-15"},
        {3, "winresicon:shell32.dll,-4", "winresicon:imageres.dll,-5"},
        {4, "winresicon:shell32.dll,-5", "winresicon:imageres.dll,-4"},
        {5, "winresicon:shell32.dll,-18", "winresicon:imageres.dll,-25"},
        {6, "winresicon:shell32.dll,-236", "winresicon:imageres.dll,-113"},
        {7, "winresicon:shell32.dll,-44", "winresicon:imageres.dll,-1024"},
        {8, "winresicon:shell32.dll,-242", "winresicon:shell32.dll,-242"},
        {9, "winresicon:shell32.dll,-299", "winresicon:shell32.dll,-299"},
        {10, "winresicon:shell32.dll,-302", "winresicon:imageres.dll,-61"},
        {11, "winresicon:shell32.dll,-319", "winresicon:shell32.dll,-319"},
        {12, "winresicon:explorer.exe,-101", "winresicon:explorer.exe,-101"},
        {13, "winresicon:shell32,-1", "winresicon:shell32,-1"},
        {-1, "winresicon:shell32,-1", "winresicon:shell32,-1"},
    };
    // The constructor argument chooses the column: false the first, true the second. Both can thus
    // be checked on one system, whatever version it reports; getIconFactory chooses for itself, as
    // the last check shows.
    P<IIconFactory> before = adopt<IIconFactory>(new CIconFactory(false));
    P<IIconFactory> from = adopt<IIconFactory>(new CIconFactory(true));
    for (const auto& s : kStock) {
        SCOPED_TRACE(s.id);
        EXPECT_EQ(textOf(String(s.before)), uriText(before->getStockIconURI(s.id)));
        EXPECT_EQ(textOf(String(s.from)), uriText(from->getStockIconURI(s.id)));
    }
    // This system reports Windows 6.1.
    EXPECT_EQ(L"winresicon:imageres.dll,-15", uriText(getIconFactory()->getStockIconURI(2)));
}

TEST(IconFactory, StockIconsOfShell32Load) {
    // Only the shell32.dll icons load here: this system has no imageres.dll, answers a
    // count instead of an icon for index -1, and lacks resource 299 and explorer.exe's.
    P<IIconFactory> before = adopt<IIconFactory>(new CIconFactory(false));
    P<IIconFactory> from = adopt<IIconFactory>(new CIconFactory(true));
    // The raw pointers stay valid because before and from live to the end of the test. Ids 8 and
    // 11 can load from the second column as well, since they name shell32.dll there too.
    const struct { IIconFactory* factory; int id; } kLoadable[] = {
        {before.get(), 1}, {before.get(), 2}, {before.get(), 3}, {before.get(), 4}, {before.get(), 5},
        {before.get(), 6}, {before.get(), 7}, {before.get(), 8}, {before.get(), 10}, {before.get(), 11},
        {from.get(), 8},   {from.get(), 11},
    };
    for (const auto& k : kLoadable) {
        SCOPED_TRACE(uriText(k.factory->getStockIconURI(k.id)));
        P<IIcon> icon = k.factory->createIcon(k.factory->getStockIconURI(k.id).get(), Size{32, 32});
        ASSERT_TRUE(icon);
        EXPECT_EQ(32, icon->getSize().width);
    }
}

} // namespace

namespace {

// URIs that name no file or no picture: no icon, and loadIcon's own error.
TEST(IconFactory, URIsThatNameNothingGiveNoIcon) {
    // A record of 2 x 1 pixels (16 bytes) in standard Base64, with its "==".
    const uint8_t record[16] = {2, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 255, 4, 5, 6, 255};
    // 16 bytes are five groups of three and one byte over, so the text has 24 characters, the last
    // two being =.
    const String padded = base64Encode(record, sizeof record);
    ASSERT_EQ(L'=', textOf(padded).back());
    // Cut at its NUL, shell32.dll%00.ico would name a library that exists, so an icon there would
    // show that the rest of the name was lost. The stranger * replaces an A as the thirteenth
    // character; the twelve before it decode to nine bytes, the size and the first pixel byte, so
    // the size can still be read.
    const struct { const char* what; P<IURI> uri; } cases[] = {
        {"icon file with a NUL", uri("iconfile:///C:/windows/system32/shell32.dll%00.ico#3")},
        {"icon file with a NUL, no index", uri("iconfile:///C:/windows/system32/shell32.dll%00.ico")},
        {"library resource with a NUL", uri("winresicon:%00,3")},
        {"library resource with a NUL before the comma", uri("winresicon:shell32.dll%00.ico,3")},
        {"plain file with a NUL", uri("file:///C:/a%00b.ico")},
        {"library resource of a relative path too long to prefix",
         components("winresicon", String((std::string(300, 'a') + ",3").c_str()))},
        {"embedded picture in padded Base64", components("embeddedresourceicon", padded)},
        {"embedded picture with strangers", uri("embeddedresourceicon:!!!!AAAAAAAAAAAA")},
        {"embedded picture with a stranger among its pixels", uri("embeddedresourceicon:AgAAAAEAAAAB*gP/BAUG/w")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        P<IIcon> icon;
        // icon is declared outside the macro and stays null if the call throws, so the check below
        // works either way.
        EXPECT_NO_THROW(icon = getIconFactory()->createIcon(c.uri.get(), Size{16, 16}));
        EXPECT_FALSE(icon);
        try {
            getIconFactory()->loadIcon(c.uri.get(), Size{16, 16});
            ADD_FAILURE() << "no error";
        } catch (const CParseError&) {
            // Handlers are tried in order, so a CParseError is caught here and never passes for
            // the CError expected below.
            ADD_FAILURE() << "a parse error";
        } catch (const CError& e) {
            EXPECT_EQ(L"Error loading icon " + show(c.uri->toString()), show(e.getDescription()));
        }
    }
    // Without the stranger and the padding the same record is a picture.
    EXPECT_TRUE(getIconFactory()->createIcon(uri("embeddedresourceicon:AgAAAAEAAAABAgP/BAUG/w").get(), Size{16, 16}));
}

} // namespace
