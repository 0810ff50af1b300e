#include "rilo/win32/CShellFileObject.h"

#include <string>

#include "rilo/CError.h"
#include "rilo/CException.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/CReadOnlyError.h"
#include "rilo/ISystem.h"
#include "rilo/win32/CFileSystemFileObject.h"
#include "rilo/win32/CFindRecord.h"
#include "rilo/win32/WinHelpers.h"
#include "wideText.h"

namespace rilo {
namespace win32 {

namespace {

const int64_t UNKNOWN = -1;

// A parsing name that is no absolute path ("::{class}" of a shell folder, or "" for some
// items of the computer folder) names no file, even where the shell claims the item
// lives in the file system.
String fileSystemPathOf(CShellFolder& parent, const CItemIDList& child, SFGAOF flags, bool folder) {
    if (!(flags & SFGAO_FILESYSTEM)) return String();
    String path = parent.getDisplayNameOf(child, SHGDN_FORPARSING);
    if (!CShellFileObject::isAbsolutePath(path)) return String();
    if (folder && !endsWithSeparator(wideOf(path))) path += "\\";
    return path;
}

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

} // namespace

bool CShellFileObject::isAbsolutePath(const String& path) {
    const std::wstring text = wideOf(path);
    const bool letter = !text.empty() && ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z'));
    if (letter && text.size() >= 3 && text[1] == L':' && isSeparator(text[2])) return true;
    if (text.compare(0, 2, L"\\\\") != 0) return false;
    // \\server\share: a server name, a separator, and a share name.
    const size_t split = text.find(L'\\', 2);
    return split != std::wstring::npos && split > 2 && split + 1 < text.size() && text[split + 1] != L'\\';
}

CShellFileObject::CShellFileObject()
    : m_kind(-1), m_attributes(0), m_container(false), m_fileSystemAncestor(false), m_size(UNKNOWN),
      m_lastAccessTime(UNKNOWN), m_lastWriteTime(UNKNOWN), m_creationTime(UNKNOWN), m_timesLoaded(false),
      m_iconKnown{false, false} {}

CShellFileObject::CShellFileObject(CShellFolder* parent, const CItemIDList& child) : CShellFileObject() {
    init(parent, child);
}

CShellFileObject::~CShellFileObject() {}

bool CShellFileObject::init(CShellFolder* parent, const CItemIDList& child) {
    if (!parent) throw CInvalidArgError(String::lit("parent"), String::lit("CShellFileObject::init"), this);
    P<CShellFolder> folder(parent);
    SFGAOF flags = folder->getAttributesOf(child, ATTRIBUTE_MASK);
    bool container = (flags & SFGAO_FOLDER) && !(flags & SFGAO_BROWSABLE);
    uint32_t attributes = 0;
    if (flags & SFGAO_HIDDEN) attributes |= ATTRIBUTE_HIDDEN;
    if (flags & SFGAO_READONLY) attributes |= ATTRIBUTE_READONLY;
    String name;
    try {
        name = folder->getDisplayNameOf(child, SHGDN_INFOLDER);
    } catch (const CError&) {
        name = folder->getDisplayNameOf(child, SHGDN_FORPARSING | SHGDN_INFOLDER);
    }
    String path = fileSystemPathOf(*folder, child, flags, container);
    CItemIDList absolute = folder->absoluteListOf(child);
    P<IURI> shellURI = CItemIDList::toShellURI(absolute, container);
    P<IURI> fileURI;
    if (!path.isNull()) fileURI = getSystem()->fromNativePath(path);

    m_parent = folder;
    m_kind = container ? KIND_FOLDER : KIND_FILE;
    m_container = container;
    m_fileSystemAncestor = container && (flags & SFGAO_FILESYSANCESTOR);
    m_attributes = attributes;
    m_name = name;
    m_child = child;
    m_absoluteList = absolute;
    m_shellURI = shellURI;
    m_fileURI = fileURI;
    m_uri = fileURI ? fileURI : shellURI;
    m_size = m_lastAccessTime = m_lastWriteTime = m_creationTime = UNKNOWN;
    m_timesLoaded = false;
    m_icons[0] = m_icons[1] = P<IURI>();
    m_iconKnown[0] = m_iconKnown[1] = false;
    return flags != 0;
}

void CShellFileObject::loadSizeAndTimes() {
    if (m_timesLoaded) return;
    m_timesLoaded = true;
    if (!m_fileURI) return;
    try {
        P<CFileSystemFileObject> item = adopt(new CFileSystemFileObject(m_fileURI.get()));
        // A drive root whose volume device told no times keeps them at 0, which is no
        // date but unknown.
        const int64_t untold = fileTimeToMicroseconds(FILETIME{0, 0});
        auto timeOf = [&](int64_t time) { return item->isDriveRoot() && time == untold ? UNKNOWN : time; };
        m_size = static_cast<int64_t>(item->getSize());
        m_lastAccessTime = timeOf(item->getLastAccessTime());
        m_lastWriteTime = timeOf(item->getLastWriteTime());
        m_creationTime = timeOf(item->getCreationTime());
    } catch (const CException&) {
        m_size = m_lastAccessTime = m_lastWriteTime = m_creationTime = UNKNOWN;
    }
}

int CShellFileObject::getKind() { return m_kind; }
bool CShellFileObject::isFile() { return m_kind == KIND_FILE; }
bool CShellFileObject::isFolder() { return m_kind == KIND_FOLDER; }
bool CShellFileObject::isContainer() { return m_container; }
bool CShellFileObject::isFileSystemAncestor() { return m_fileSystemAncestor; }
String CShellFileObject::getName() { return m_name; }

uint64_t CShellFileObject::getSize() {
    loadSizeAndTimes();
    return static_cast<uint64_t>(m_size);
}

int64_t CShellFileObject::getLastAccessTime() {
    loadSizeAndTimes();
    return m_lastAccessTime;
}

int64_t CShellFileObject::getLastWriteTime() {
    loadSizeAndTimes();
    return m_lastWriteTime;
}

int64_t CShellFileObject::getCreationTime() {
    loadSizeAndTimes();
    return m_creationTime;
}

const IURI* CShellFileObject::writableFileURI() {
    if (!hasItem()) throw CInvalidObjectStateError(String::lit("no current item"), this);
    if (!m_fileURI) throw CReadOnlyError(m_uri->toString());
    return m_fileURI.get();
}

void CShellFileObject::setCreationTime(int64_t time) {
    CFindRecord().setCreationTime(writableFileURI(), time);
    if (m_timesLoaded) m_creationTime = time;
}

uint32_t CShellFileObject::getAttributes() { return m_attributes; }

void CShellFileObject::setAttributes(uint32_t attributes) {
    CFindRecord().setAttributes(writableFileURI(), attributes);
    m_attributes = attributes & (ATTRIBUTE_HIDDEN | ATTRIBUTE_READONLY);
}

P<IURI> CShellFileObject::getURI() { return m_uri; }

P<IURI> CShellFileObject::getIcon(bool open) {
    if (!hasItem()) return P<IURI>();
    int which = open ? 1 : 0;
    if (!m_iconKnown[which]) {
        m_icons[which] = m_parent->getIconURI(m_child, open);
        m_iconKnown[which] = true;
    }
    return m_icons[which];
}

String CShellFileObject::getTypeName() { return hasItem() ? m_parent->getTypeName(m_child) : String(); }

} // namespace win32
} // namespace rilo
