#include "rilo/win32/CIconFactory.h"

#include <shellapi.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "rilo/CBase64InStream.h"
#include "rilo/CBase64OutStream.h"
#include "rilo/CError.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/CParseError.h"
#include "rilo/CStringInStream.h"
#include "rilo/CStringOutStream.h"
#include "rilo/CURI.h"
#include "rilo/IPathes.h"
#include "rilo/createURI.h"
#include "rilo/numberText.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/CIcon.h"
#include "rilo/win32/TOwnedHandle.h"
#include "rilo/win32/WinHelpers.h"
#include "rilo/win32/iconURIs.h"
#include "wideText.h"
#include "windowsPathOrNull.h"

namespace rilo {

IIconFactory* getIconFactory() {
    static char key;
    return getGlobalObject<IIconFactory>(&key, win32::createIconFactory).get();
}

namespace win32 {

P<IIconFactory>& createIconFactory(P<IIconFactory>& out) {
    out = adopt<IIconFactory>(new CIconFactory(osVersionAtLeast(6, 0, -1, -1)));
    return out;
}

namespace {

static_assert(sizeof(SHFILEINFOW) == 692, "SHFILEINFOW as the shell expects it");

// The text after one leading "/".
String withoutLeadingSlash(const String& path) {
    return path->startsWith("/", 0) ? path.substring(1) : path;
}

// The Windows path of a "file" URI with this path, environment strings expanded; null
// where the path names no file.
String modulePath(const String& path) {
    CURI file(String::lit("file"), path, String(), String(), String(), String(), String());
    const String native = windowsPathOrNull(&file);
    return native.isNull() ? native : getPathes()->expandEnvironmentStrings(native);
}

// One icon of a library or icon file, small or large.
HICON extractIcon(const String& path, int index, bool small) {
    HICON icon = nullptr;
    const std::wstring file = wideOf(path);
    UINT count = ExtractIconExW(file.c_str(), index, small ? nullptr : &icon, small ? &icon : nullptr, 1);
    if (count == 0 || count == UINT_MAX) {
        if (icon) DestroyIcon(icon);
        return nullptr;
    }
    return icon;
}

// A small icon: the named resource of the module, or with LR_LOADFROMFILE the named file.
HICON loadSmallIcon(HMODULE module, const String& name, UINT flags) {
    const std::wstring text = wideOf(name);
    return static_cast<HICON>(LoadImageW(module, text.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                         GetSystemMetrics(SM_CYSMICON), flags));
}

const char* const kStockBeforeVista[] = {
    "winresicon:shell32.dll,-1",   "winresicon:shell32.dll,-2",   "winresicon:shell32.dll,-3",
    "winresicon:shell32.dll,-4",   "winresicon:shell32.dll,-5",   "winresicon:shell32.dll,-18",
    "winresicon:shell32.dll,-236", "winresicon:shell32.dll,-44",  "winresicon:shell32.dll,-242",
    "winresicon:shell32.dll,-299", "winresicon:shell32.dll,-302", "winresicon:shell32.dll,-319",
    "winresicon:explorer.exe,-101",
};
const char* const kStockFromVista[] = {
    "winresicon:shell32.dll,-1",      "winresicon:imageres.dll,-2",   "winresicon:imageres.dll,-15",
    "winresicon:imageres.dll,-5",     "winresicon:imageres.dll,-4",   "winresicon:imageres.dll,-25",
    "winresicon:imageres.dll,-113",   "winresicon:imageres.dll,-1024", "winresicon:shell32.dll,-242",
    "winresicon:shell32.dll,-299",    "winresicon:imageres.dll,-61",  "winresicon:shell32.dll,-319",
    "winresicon:explorer.exe,-101",
};
const int kStockCount = sizeof kStockBeforeVista / sizeof kStockBeforeVista[0];
static_assert(sizeof kStockFromVista == sizeof kStockBeforeVista, "both columns hold every stock id");

} // namespace

CIconFactory::CIconFactory(bool vistaOrLater) : m_systemImageList(nullptr), m_vistaOrLater(vistaOrLater) {
    wchar_t executable[2000] = {};
    GetModuleFileNameW(nullptr, executable, 2000);
    SHFILEINFOW info = {};
    m_systemImageList = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(executable, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

CIconFactory::~CIconFactory() {}

P<IIcon> CIconFactory::loadIcon(const IURI* uri, const Size& size) {
    P<IIcon> icon = createIcon(uri, size);
    if (!icon) {
        throw CError(String::lit("Error loading icon ") + (uri ? uri->toString() : String::empty()));
    }
    return icon;
}

P<IIcon> CIconFactory::createIcon(const IURI* uri, const Size& size) {
    if (!uri) return P<IIcon>();
    HICON handle;
    if (uri->isScheme(String::lit("winsysicon"))) handle = loadSystemIcon(uri);
    else if (uri->isScheme(String::lit("iconfile"))) handle = loadIconFile(uri);
    else if (uri->isScheme(String::lit("winresicon"))) handle = loadResourceIcon(uri, size);
    else if (uri->isScheme(String::lit("embeddedresourceicon"))) handle = loadEmbeddedIcon(uri);
    else if (uri->isScheme(String::lit("winModRes"))) handle = loadModuleResource(uri);
    else if (uri->isScheme(String::lit("winHandle"))) handle = loadHandle(uri);
    else handle = loadPlainFile(uri);
    if (!handle) return P<IIcon>();
    return adopt<IIcon>(new CIcon(handle, true));
}

HICON CIconFactory::loadSystemIcon(const IURI* uri) const {
    const int index = parseInt(uri->getSchemeSpecificPart());
    return ImageList_GetIcon(m_systemImageList, index, ILD_TRANSPARENT);
}

HICON CIconFactory::loadIconFile(const IURI* uri) const {
    const String path = iconFilePathOf(uri);
    if (path.isNull()) return nullptr;
    const String fragment = uri->getFragment();
    if (fragment.isNull() || fragment.isEmpty() || wideOf(fragment) == L"-1")
        return loadSmallIcon(nullptr, path, LR_LOADFROMFILE);
    // An index selects one icon of a library or icon file; a fragment that is no
    // number names no icon.
    int index;
    try {
        index = parseInt(fragment);
    } catch (const CParseError&) {
        return nullptr;
    }
    return extractIcon(path, index, true);
}

HICON CIconFactory::loadResourceIcon(const IURI* uri, const Size& size) const {
    // The index follows the last comma, since a folder name may hold one too.
    const String path = uri->getPath();
    if (path.isNull()) return nullptr;
    String module = path;
    int index = 0;
    const IString::Position comma = path->findLast(static_cast<uint32_t>(','), IString::npos);
    if (comma != IString::npos) {
        module = path.substring(0, comma.charIndex);
        try {
            index = parseInt(path.substring(comma.charIndex + 1));
        } catch (const CParseError&) {
            index = 0;
        }
    }
    const bool small = size.width == 16 || size.height == 16;
    const String file = modulePath(module);
    if (file.isNull()) return nullptr;
    return extractIcon(file, index, small);
}

HICON CIconFactory::loadEmbeddedIcon(const IURI* uri) const {
    const String path = uri->getPath();
    if (path.isNull()) return nullptr;
    const String text = toCPString(path).terminated();
    P<IInStream> source = adopt<IInStream>(new CStringInStream(static_cast<const char*>(text->getData())));
    P<IInStream> record = adopt<IInStream>(new CBase64InStream(source.get()));
    int32_t header[2] = {0, 0};
    // Text that is no Base64 (a stranger, '=' padding) makes no picture: no icon. The
    // stream decodes the whole text on this first read, so the refusal comes here.
    try {
        record->readFully(header, sizeof header);
    } catch (const CParseError&) {
        return nullptr;
    }
    const int32_t width = header[0], height = header[1];
    // In 64 bits: the size comes from outside and sizes the read into the bitmap.
    const int64_t bytes = static_cast<int64_t>(width) * height * 4;
    if (width <= 0 || height <= 0 || bytes > INT32_MAX) return nullptr;

    HDC screen = GetDC(nullptr);
    OwnedMemoryDC dc(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(bytes);
    void* pixels = nullptr;
    OwnedBitmap colour(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    OwnedBitmap mask(CreateBitmap(width, height, 1, 1, nullptr));
    if (!colour.get() || !mask.get() || !pixels) return nullptr;
    // A shorter record leaves the rest of the pixels as they are.
    record->readFully(pixels, static_cast<int>(bytes));
    ICONINFO icon = {};
    icon.fIcon = TRUE;
    icon.hbmMask = mask.get();
    icon.hbmColor = colour.get();
    return CreateIconIndirect(&icon);
}

HICON CIconFactory::loadModuleResource(const IURI* uri) const {
    const String authority = uri->getAuthority();
    HMODULE module = authority.isNull() || authority.isEmpty()
                         ? GetModuleHandleW(nullptr)
                         : reinterpret_cast<HMODULE>(static_cast<uintptr_t>(parseInt64(authority)));
    const String path = uri->getPath();
    if (path.isNull()) return nullptr;
    return loadSmallIcon(module, withoutLeadingSlash(path).replace("*", "#"), 0);
}

HICON CIconFactory::loadHandle(const IURI* uri) const {
    const String path = uri->getPath();
    if (path.isNull()) return nullptr;
    HICON handle = reinterpret_cast<HICON>(static_cast<uintptr_t>(parseUnsignedInt64(withoutLeadingSlash(path))));
    // A copy: the handle stays its owner's (a handle URI destroys it with itself), and
    // one URI may be loaded any number of times.
    return CopyIcon(handle);
}

HICON CIconFactory::loadPlainFile(const IURI* uri) const {
    const String native = windowsPathOrNull(uri);
    if (native.isNull() || native.isEmpty()) return nullptr;
    return loadSmallIcon(nullptr, getPathes()->expandEnvironmentStrings(native), LR_LOADFROMFILE);
}

P<IURI> CIconFactory::getStockIconURI(int id) {
    const char* text = "winresicon:shell32,-1";
    if (id >= 0 && id < kStockCount) text = m_vistaOrLater ? kStockFromVista[id] : kStockBeforeVista[id];
    return adopt<IURI>(new CURI(String(text)));
}

P<IURI> CIconFactory::createEmbeddedIconURI(const void* pixels, int stride, int height) {
    P<CStringOutStream> text = adopt(new CStringOutStream(0));
    P<IOutStream> base64 = adopt<IOutStream>(new CBase64OutStream(text.get()));
    const int rowBytes = std::abs(stride) / 4 * 4;
    const int32_t header[2] = {std::abs(stride) / 4, height};
    base64->writeFully(header, sizeof header);
    const char* row = static_cast<const char*>(pixels);
    for (int i = 0; i < height; ++i, row += stride) base64->writeFully(row, rowBytes);
    base64->flush();
    // The flush ends the text with a zero byte, which belongs to no URI.
    const String encoded = text->getString();
    const String bare = makeCPString(static_cast<const char*>(encoded->getData()), -1);
    P<IURI> out;
    return createURI(out, String::lit("embeddedresourceicon"), bare);
}

} // namespace win32
} // namespace rilo
