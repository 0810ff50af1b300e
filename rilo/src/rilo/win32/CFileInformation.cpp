#include "rilo/win32/CFileInformation.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "rilo/IPathes.h"
#include "rilo/ISystem.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/CFileVersion.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

const wchar_t* const itemNames[] = {L"CompanyName",  L"LegalCopyright", L"LegalTrademarks", L"OriginalFilename",
                                    L"ProductName",  L"ProductVersion", L"FileDescription", L"InternalName"};

} // namespace

CFileInformation::CFileInformation(const IURI* uri) : m_fileSize(0) {
    readVersionResource(uri);
    m_fileSize = getSystem()->getFileSize(uri);
    m_fileTimes = getSystem()->getFileTimes(uri);
}

void CFileInformation::readVersionResource(const IURI* uri) {
    const std::wstring path = wideOf(getPathes()->toWindowsPath(uri, false));
    if (path.empty()) return;
    const wchar_t* file = path.c_str();
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(file, &handle);
    if (size == 0) return;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(file, 0, size, block.data())) return;

    // The resource is outside input: every length VerQueryValueW gives is checked.
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", &value, &length) || !value) return;
    // A fixed part too short for the record counts as no version.
    if (length >= sizeof(VS_FIXEDFILEINFO)) m_fileVersion.adopt(new CFileVersion(*static_cast<VS_FIXEDFILEINFO*>(value)));

    for (String& item : m_items) item = String(L"");
    value = nullptr;
    length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) || !value ||
        length < 2 * sizeof(WORD))
        return;
    const WORD* translation = static_cast<const WORD*>(value);
    for (int i = 0; i < ITEM_COUNT; ++i) {
        wchar_t subBlock[128];
        swprintf(subBlock, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation[0], translation[1], itemNames[i]);
        value = nullptr;
        length = 0;
        if (!VerQueryValueW(block.data(), subBlock, &value, &length) || !value) continue;
        // The length counts the terminator; the text ends at the first NUL within it.
        const wchar_t* text = static_cast<const wchar_t*>(value);
        m_items[i] = String(std::wstring(text, wcsnlen(text, length)).c_str());
    }
}

String& CFileInformation::getCompanyName(String& out) const { return out = m_items[0]; }
String& CFileInformation::getLegalCopyright(String& out) const { return out = m_items[1]; }
String& CFileInformation::getLegalTrademarks(String& out) const { return out = m_items[2]; }
String& CFileInformation::getOriginalFilename(String& out) const { return out = m_items[3]; }
String& CFileInformation::getProductName(String& out) const { return out = m_items[4]; }
String& CFileInformation::getProductVersion(String& out) const { return out = m_items[5]; }
String& CFileInformation::getFileDescription(String& out) const { return out = m_items[6]; }
String& CFileInformation::getInternalName(String& out) const { return out = m_items[7]; }
bool CFileInformation::hasFileVersion() const { return m_fileVersion.get() != nullptr; }
P<CVersion>& CFileInformation::getFileVersion(P<CVersion>& out) const { return out = m_fileVersion; }
int64_t CFileInformation::getFileSize() const { return m_fileSize; }
P<IFileTimes>& CFileInformation::getFileTimes(P<IFileTimes>& out) const { return out = m_fileTimes; }

} // namespace win32
} // namespace rilo
