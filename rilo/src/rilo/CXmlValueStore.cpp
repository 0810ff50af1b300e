#include "rilo/CXmlValueStore.h"

#include <tinyxml.h>

#include <algorithm>

#include "rilo/CConstArray.h"
#include "rilo/CFileAccessDeniedError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CParseError.h"
#include "rilo/CURI.h"
#include "rilo/IInStream.h"
#include "rilo/IMemoryBlock.h"
#include "rilo/IOutStream.h"
#include "rilo/IPathes.h"
#include "rilo/IStreamManager.h"
#include "rilo/base64.h"
#include "rilo/formatCLocale.h"
#include "rilo/numberText.h"
#include "rilo/stringConversions.h"
#include "rilo/xmlValueStoreNames.h"

namespace rilo {

namespace {

const char byteOrderMark[] = "\xEF\xBB\xBF";

std::string utf8Of(const String& text) {
    if (text.isNull()) return std::string();
    String utf8 = toUTF8String(text);
    return std::string(static_cast<const char*>(utf8->getData()), static_cast<size_t>(utf8->getSize()));
}

String textOf(const char* utf8) { return makeUTF8String(utf8 ? utf8 : ""); }

std::string escapedName(const String& name) { return utf8Of(escapeXmlValueStoreName(name)); }

TiXmlElement* findChild(TiXmlElement* element, const std::string& name) {
    return element->FirstChildElement(name.c_str());
}

bool isWithin(const TiXmlNode* node, const TiXmlNode* ancestor) {
    for (; node; node = node->Parent()) {
        if (node == ancestor) return true;
    }
    return false;
}

} // namespace

CXmlValueStore::CXmlValueStore(const IURI& uri, int flags)
    : m_root(this),
      m_document(nullptr),
      m_ownedDocument(new TiXmlDocument()),
      m_element(nullptr),
      m_uri(adopt(new CURI(uri))),
      m_dirty(false),
      m_flags(flags) {
    m_document = m_ownedDocument.get();
    TiXmlBase::SetCondenseWhiteSpace(true);
    reload();
}

CXmlValueStore::CXmlValueStore(CXmlValueStore* parent, TiXmlElement* element, int flags)
    : m_root(parent->m_root),
      m_document(parent->m_document),
      m_element(element),
      m_parent(parent),
      m_dirty(false),
      m_flags(flags) {
    m_root->m_subStores.push_back(this);
}

CXmlValueStore::~CXmlValueStore() {
    if (m_root != this) {
        std::vector<CXmlValueStore*>& list = m_root->m_subStores;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

TiXmlElement* CXmlValueStore::element(const char* method) const {
    if (!m_element) {
        throw CInvalidObjectStateError(String(method) + ": the sub-store was removed or reloaded", this);
    }
    return m_element;
}

void CXmlValueStore::checkWrite() const {
    if (!(m_flags & VALUESTORE_WRITE)) {
        throw CFileAccessDeniedError(String::lit("No write access"), PFrail<const IURI>(m_uri.get()));
    }
}

std::string CXmlValueStore::writableName(const String& name, const char* method) const {
    std::string escaped = escapedName(name);
    if (!isReadableXmlName(escaped.data(), static_cast<int>(escaped.size()))) {
        throw CInvalidArgError(String::lit("name"), String(method), this);
    }
    return escaped;
}

void CXmlValueStore::setDirty() {
    for (CXmlValueStore* store = this; store; store = store->m_parent.get()) store->m_dirty = true;
}

void CXmlValueStore::detachSubStores(const TiXmlElement* removed) {
    for (CXmlValueStore* sub : m_root->m_subStores) {
        if (!removed || isWithin(sub->m_element, removed)) sub->m_element = nullptr;
    }
}

void CXmlValueStore::load(IInStream*) {
    throw CMethodNotImplementedError(String::lit("CXmlValueStore::load"), this);
}

void CXmlValueStore::store(IOutStream*) {
    throw CMethodNotImplementedError(String::lit("CXmlValueStore::store"), this);
}

int CXmlValueStore::getAccessFlags() { return m_flags; }

void CXmlValueStore::storeString(const String& name, const String& value) {
    TiXmlElement* e = element("CXmlValueStore::storeString");
    checkWrite();
    std::string attribute = writableName(name, "CXmlValueStore::storeString");
    e->SetAttribute(attribute.c_str(), utf8Of(value).c_str());
    setDirty();
    flush();
}

void CXmlValueStore::storeInt(const String& name, int value) { storeString(name, intToString(value)); }

void CXmlValueStore::storeInt64(const String& name, int64_t value) { storeString(name, int64ToString(value)); }

void CXmlValueStore::storeBool(const String& name, bool value) {
    storeString(name, String::lit(value ? "true" : "false"));
}

void CXmlValueStore::storeDouble(const String& name, double value) {
    char text[64];
    formatCLocale(text, sizeof text, "%g", value);
    storeString(name, String(text));
}

void CXmlValueStore::storeBinary(const String&, IMemoryBlock*) {
    throw CMethodNotImplementedError(String(), this);
}

void CXmlValueStore::storeBinary(const String& name, const uint8_t* data, int size) {
    storeString(name, base64Encode(data, size));
}

bool CXmlValueStore::lookUp(const String& name, std::string& text) {
    const char* value = element("CXmlValueStore::load")->Attribute(escapedName(name).c_str());
    if (!value) return false;
    text = value;
    return true;
}

String CXmlValueStore::loadString(const String& name, const String& defaultValue, bool* found) {
    std::string text;
    bool present = lookUp(name, text);
    if (found) *found = present;
    return present ? textOf(text.c_str()) : defaultValue;
}

// The number loads give an absent value's default back as it is (not through its text,
// which would round a double to six digits); a present but empty text reads as 0.
template <class T, class Parse>
T CXmlValueStore::loadNumber(const String& name, T defaultValue, bool* found, Parse parse) {
    std::string text;
    bool present = lookUp(name, text);
    if (found) *found = present;
    if (!present) return defaultValue;
    return text.empty() ? T(0) : parse(textOf(text.c_str()));
}

int CXmlValueStore::loadInt(const String& name, int defaultValue, bool* found) {
    return loadNumber(name, defaultValue, found, [](const String& t) { return parseInt(t); });
}

int64_t CXmlValueStore::loadInt64(const String& name, int64_t defaultValue, bool* found) {
    return loadNumber(name, defaultValue, found, [](const String& t) { return parseInt64(t); });
}

bool CXmlValueStore::loadBool(const String& name, bool defaultValue, bool* found) {
    std::string text;
    bool present = lookUp(name, text);
    if (found) *found = present;
    return present ? text == "true" : defaultValue;
}

double CXmlValueStore::loadDouble(const String& name, double defaultValue, bool* found) {
    return loadNumber(name, defaultValue, found, [](const String& t) { return parseDouble(t); });
}

P<IMemoryBlock> CXmlValueStore::loadBinary(const String& name, IMemoryBlock* defaultValue, bool*) {
    std::string text;
    if (lookUp(name, text) && !text.empty()) return base64Decode(text.data(), static_cast<int>(text.size()));
    return P<IMemoryBlock>(defaultValue);
}

P<IValueStore> CXmlValueStore::openSubStore(const String& name, int flags) {
    TiXmlElement* e = element("CXmlValueStore::openSubStore");
    TiXmlElement* child = findChild(e, escapedName(name));
    if (!child) {
        if (!(flags & VALUESTORE_WRITE)) return nullptr;
        checkWrite();
        std::string elementName = writableName(name, "CXmlValueStore::openSubStore");
        child = e->LinkEndChild(new TiXmlElement(elementName.c_str()))->ToElement();
        setDirty();
        // The new sub-store exists before the write, so a failing write leaves it usable.
        P<IValueStore> sub = adopt<IValueStore>(new CXmlValueStore(this, child, flags));
        flush();
        return sub;
    }
    return adopt<IValueStore>(new CXmlValueStore(this, child, flags));
}

bool CXmlValueStore::hasValue(const String& name) {
    return element("CXmlValueStore::hasValue")->Attribute(escapedName(name).c_str()) != nullptr;
}

bool CXmlValueStore::hasSubStore(const String& name) {
    return findChild(element("CXmlValueStore::hasSubStore"), escapedName(name)) != nullptr;
}

P<IConstEnum> CXmlValueStore::getValueNames() {
    TiXmlElement* e = element("CXmlValueStore::getValueNames");
    P<CConstArray> names = adopt(new CConstArray());
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        names->add(unescapeXmlValueStoreName(textOf(a->Name())).get());
    }
    return names->getConstEnum();
}

P<IConstEnum> CXmlValueStore::getSubStoreNames() {
    TiXmlElement* e = element("CXmlValueStore::getSubStoreNames");
    P<CConstArray> names = adopt(new CConstArray());
    for (const TiXmlElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
        names->add(unescapeXmlValueStoreName(textOf(child->Value())).get());
    }
    return names->getConstEnum();
}

void CXmlValueStore::removeValue(const String& name) {
    TiXmlElement* e = element("CXmlValueStore::removeValue");
    checkWrite();
    e->RemoveAttribute(escapedName(name).c_str());
    setDirty();
    flush();
}

void CXmlValueStore::removeSubStore(const String& name) {
    TiXmlElement* e = element("CXmlValueStore::removeSubStore");
    checkWrite();
    TiXmlElement* child = findChild(e, escapedName(name));
    if (!child) return;
    detachSubStores(child);
    e->RemoveChild(child);
    setDirty();
    flush();
}

void CXmlValueStore::flush() {
    if (m_root != this) {
        element("CXmlValueStore::flush");
        m_parent->flush();
        return;
    }
    if (!m_dirty || !m_uri) return;
    // Printed before the file is opened: opening with creation 2 empties it.
    std::string text = std::string(byteOrderMark) + printXmlValueStore(m_element);
    P<IOutStream> out;
    getStreamManager()->openOutStream(out, m_uri.get(), 0, 2, false);
    out->writeFully(text.data(), static_cast<int>(text.size()));
    out->close();
}

void CXmlValueStore::reload() {
    if (m_root != this) {
        element("CXmlValueStore::reload");
        return;
    }
    if (!m_uri) return;
    if (getPathes()->exists(m_uri.get())) {
        P<IInStream> in;
        getStreamManager()->openInStream(in, m_uri.get(), 1);
        // Parsed into a new document first: a file that does not parse keeps the old one.
        std::unique_ptr<TiXmlDocument> document = loadXmlValueStore(in.get());
        detachSubStores(nullptr);
        m_ownedDocument = std::move(document);
        m_document = m_ownedDocument.get();
        m_element = nullptr;
    }
    if (!m_document->RootElement()) m_document->LinkEndChild(new TiXmlElement("valuestore"));
    m_element = m_document->RootElement();
}

void CXmlValueStore::assignTo(IValueStore*) {
    throw CMethodNotImplementedError(String::lit("CXmlValueStore::assignTo"), this);
}

std::string CXmlValueStore::printXmlValueStore(const TiXmlElement* element) {
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    printer.SetLineBreak("\n");
    if (element) element->Accept(&printer);
    return printer.Str();
}

void CXmlValueStore::saveXmlValueStore(IOutStream* stream, const TiXmlElement* element, bool withMark) {
    if (!stream || stream->isClosed()) return;
    std::string text = printXmlValueStore(element);
    if (withMark) text.insert(0, byteOrderMark);
    stream->writeFully(text.data(), static_cast<int>(text.size()));
}

std::unique_ptr<TiXmlDocument> CXmlValueStore::loadXmlValueStore(IInStream* stream) {
    P<IURI> uri;
    stream->getURI(uri);
    std::string bytes;
    char buffer[4096];
    for (;;) {
        int n = stream->read(buffer, static_cast<int>(sizeof buffer));
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    stream->close();
    std::unique_ptr<TiXmlDocument> document(new TiXmlDocument());
    // An empty file (or one holding only the mark) is an empty store, not a parse error.
    if (bytes.empty() || bytes == byteOrderMark) return document;
    document->Parse(bytes.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document->Error()) {
        String file = uri ? uri->getFileName() : String();
        if (file.isNull()) file = String::lit("?");
        String text = String::lit("XML Parse Error in file '%FILE%', line %LINE%.");
        throw CParseError(text.replace(String::lit("%LINE%"), String::lit("?")).replace(String::lit("%FILE%"), file));
    }
    return document;
}

} // namespace rilo
