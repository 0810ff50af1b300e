#include "rilo/win32/CFileType.h"

#include "rilo/CArray.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/iconURIs.h"

namespace rilo {
namespace win32 {

namespace {
// PERCEIVED_TYPE_UNSPECIFIED: the constructors never know the perceived type.
const int kUnspecifiedPerceivedType = -2;
} // namespace

CFileType::CFileType()
    : m_description(String::empty()), m_applicationName(String::empty()),
      m_perceivedType(kUnspecifiedPerceivedType), m_extensions(adopt<IArray>(new CArray(10))), m_group(false),
      m_systemIconIndex(-1) {}

CFileType::CFileType(const SHFILEINFOW& info) : CFileType() {
    m_description = makeWCharString(info.szTypeName, static_cast<int>(wcsnlen(info.szTypeName, 80)));
    m_systemIconIndex = info.iIcon;
}

void CFileType::setIconURI(const IURI* uri) { m_iconURI = uri ? uri->clone() : P<IURI>(); }
void CFileType::setDescription(const String& description) { m_description = description; }
void CFileType::setPerceivedType(int perceivedType) { m_perceivedType = perceivedType; }
void CFileType::addExtension(const String& extension) { m_extensions->add(extension.get()); }
void CFileType::setApplicationName(const String& name) { m_applicationName = name; }
void CFileType::setExecutable(const IURI* uri) { m_executable = uri ? uri->clone() : P<IURI>(); }
void CFileType::setGroup(bool group) { m_group = group; }
int CFileType::getSystemIconIndex() const { return m_systemIconIndex; }
void CFileType::setSystemIconIndex(int index) { m_systemIconIndex = index; }

P<IURI> CFileType::getIconURI() const {
    if (m_systemIconIndex >= 0) return makeSystemIconURI(m_systemIconIndex);
    return m_iconURI;
}

String CFileType::getDescription() const { return m_description; }
P<IEnum> CFileType::getExtensions() const { return m_extensions->getEnum(); }
String CFileType::getApplicationName() const { return m_applicationName; }
P<IURI> CFileType::getExecutable() const { return m_executable; }
bool CFileType::isGroup() const { return m_group; }
int CFileType::getPerceivedType() const { return m_perceivedType; }

} // namespace win32
} // namespace rilo
