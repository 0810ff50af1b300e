/*
 * Keeps named values in an XML file: values are attributes of an element, sub-stores are child
 * elements, and names are escaped for the file and unescaped when listed. The root store owns the
 * TinyXML document; sub-stores point to elements inside it and are registered in the root's
 * m_subStores. A change marks the stores up to the root as dirty and then calls flush, which
 * climbs to the root and rewrites the whole file. Removing a sub-store or reloading frees
 * elements, so stores pointing into them are detached first and throw from element() afterwards.
 */
#include "rilo/CXmlValueStore.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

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
#include "rilo/numberText.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/replaceFileContents.h"
#include "rilo/xmlValueStoreNames.h"
#include "textFileDecoding.h"

namespace rilo {

namespace {

const char byteOrderMark[] = "\xEF\xBB\xBF";

// A null String becomes an empty std::string, so a null value is stored as an empty attribute.
std::string utf8Of(const String& text) {
    if (text.isNull()) return std::string();
    String utf8 = toUTF8String(text);
    return std::string(static_cast<const char*>(utf8->getData()), static_cast<size_t>(utf8->getSize()));
}

String textOf(const char* utf8) { return makeUTF8String(utf8 ? utf8 : ""); }

std::string escapedName(const String& name) { return utf8Of(escapeXmlValueStoreName(name)); }

// Finds the first child element of that name; later ones with the same name are not reached.
TiXmlElement* findChild(TiXmlElement* element, const std::string& name) {
    return element->FirstChildElement(name.c_str());
}

// A node counts as within itself. A null node is within nothing, so a sub-store that is already
// detached passes through harmlessly.
bool isWithin(const TiXmlNode* node, const TiXmlNode* ancestor) {
    for (; node; node = node->Parent()) {
        if (node == ancestor) return true;
    }
    return false;
}

/// A stored double: a number, the non-finite texts written now ("inf", "-inf", "nan")
/// or those of older files (msvcrt's "1.#INF", "-1.#IND", "1.#QNAN" and the like).
double parseStoredDouble(const std::string& text) {
    // The sign is cut off before the words are compared, so "-1.#IND" is matched as "1.#IND" and
    // gives a NaN whatever its sign. Other text goes to parseDouble whole, with its sign.
    bool negative = !text.empty() && text[0] == '-';
    std::string word = text.substr(!text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0);
    if (word == "inf" || word == "1.#INF") {
        double infinity = std::numeric_limits<double>::infinity();
        return negative ? -infinity : infinity;
    }
    if (word == "nan" || word == "1.#QNAN" || word == "1.#SNAN" || word == "1.#IND") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return parseDouble(textOf(text.c_str()));
}

bool equalsNoCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        // The casts are needed because tolower is undefined for negative char values other than
        // EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return i == a.size() && !b[i];
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// The encoding named by the XML declaration at the start of the text, or "".
std::string declaredEncoding(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    // The blank after "<?xml" is required, so that a processing instruction such as
    // "<?xml-stylesheet" is not taken for the declaration.
    if (text.compare(at, 5, "<?xml") != 0 || at + 5 >= text.size() || !isBlank(text[at + 5])) return std::string();
    size_t end = text.find("?>", at);
    std::string declaration = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    size_t key = declaration.find("encoding");
    if (key == std::string::npos) return std::string();
    // 8 is the length of "encoding".
    size_t i = key + 8;
    while (i < declaration.size() && isBlank(declaration[i])) ++i;
    if (i >= declaration.size() || declaration[i] != '=') return std::string();
    ++i;
    while (i < declaration.size() && isBlank(declaration[i])) ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return std::string();
    // The value ends at the same kind of quote that opened it: encoding='latin1' gives latin1.
    size_t close = declaration.find(declaration[i], i + 1);
    if (close == std::string::npos) return std::string();
    return declaration.substr(i + 1, close - i - 1);
}

/// Whether an encoding name means text our UTF-8 reading takes as it is.
bool isUTF8Compatible(const std::string& encoding) {
    // ASCII names are accepted because ASCII bytes mean the same in UTF-8.
    for (const char* name : {"UTF-8", "UTF8", "US-ASCII", "ASCII"}) {
        if (equalsNoCase(encoding, name)) return true;
    }
    return false;
}

/// The file's bytes as UTF-8 for the parser, read without losing a character: a UTF-16
/// or UTF-32 mark decides; else UTF-8 text behind a UTF-8 mark stays; else a declared
/// encoding other than UTF-8 is decoded (one we cannot decode is refused); else valid
/// UTF-8 stays and anything else is read as Latin-1.
std::string utf8TextOfFile(std::string& bytes, const String& file) {
    uint8_t* data = reinterpret_cast<uint8_t*>(&bytes[0]);
    int size = static_cast<int>(bytes.size());
    int markLength = 0;
    ByteOrderMark mark = detectByteOrderMark(data, size, markLength);
    if (mark != ByteOrderMark::none && mark != ByteOrderMark::utf8) {
        return utf8Of(decodeTextFileBytes(data, size, 2));
    }
    std::string rest = bytes.substr(static_cast<size_t>(markLength));
    const uint8_t* restData = reinterpret_cast<const uint8_t*>(rest.data());
    int restSize = static_cast<int>(rest.size());
    bool utf8 = isValidUTF8(restData, restSize);
    // The mark alone does not settle it: if the bytes behind it are not valid UTF-8, the
    // declaration and then Latin-1 get their turn.
    if (mark == ByteOrderMark::utf8 && utf8) return rest;
    std::string encoding = declaredEncoding(rest);
    // Checked before the valid UTF-8 case, since bytes in another encoding can be valid UTF-8 by
    // chance: C3 A9 in a file declared as ISO-8859-1 is two characters, not one.
    if (!encoding.empty() && !isUTF8Compatible(encoding)) {
        for (const char* name : {"ISO-8859-1", "ISO_8859-1", "ISO8859-1", "latin1", "latin-1", "l1", "CP819",
                                 "IBM819", "ISO-IR-100", "csISOLatin1"}) {
            if (equalsNoCase(encoding, name)) return utf8Of(makeLatin1String(rest.data(), restSize));
        }
        for (const char* name : {"windows-1252", "cp1252", "x-cp1252"}) {
            if (equalsNoCase(encoding, name)) return utf8Of(decodeWindows1252(restData, restSize));
        }
        String text = String::lit("XML file '%FILE%' declares the encoding '%ENCODING%', which cannot be read.");
        throw CParseError(text.replace(String::lit("%ENCODING%"), makeLatin1String(encoding.data(),
                                                                                    static_cast<int>(encoding.size())))
                              .replace(String::lit("%FILE%"), file));
    }
    if (utf8) return rest;
    return utf8Of(makeLatin1String(rest.data(), restSize));
}

} // namespace

// Opens the root store: it is its own m_root and has no parent. The file is read here, so a file
// that cannot be parsed makes the constructor throw.
CXmlValueStore::CXmlValueStore(const IURI& uri, int flags)
    : m_root(this),
      m_document(nullptr),
      m_ownedDocument(new TiXmlDocument()),
      m_element(nullptr),
      m_uri(adopt(new CURI(uri))),
      m_dirty(false),
      m_flags(flags) {
    m_document = m_ownedDocument.get();
    // A static TinyXML setting, which applies to all documents in the process and not just to this
    // one.
    TiXmlBase::SetCondenseWhiteSpace(true);
    reload();
}

// Opens a sub-store on an element of the parent's document, which it does not own. Registering
// with the root lets detachSubStores reach it at whatever depth it lies.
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
        // The list holds plain pointers, so a sub-store must leave it before it is gone; otherwise
        // detachSubStores would write through a dangling one.
        std::vector<CXmlValueStore*>& list = m_root->m_subStores;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// Gives the store's element, or throws once detachSubStores has cleared it. Methods that touch the
// XML go through here instead of using a pointer into freed nodes.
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

// Escapes the name and checks the result, so that no name gets into the file that would make it
// unreadable later.
std::string CXmlValueStore::writableName(const String& name, const char* method) const {
    std::string escaped = escapedName(name);
    if (!isReadableXmlName(escaped.data(), static_cast<int>(escaped.size()))) {
        throw CInvalidArgError(String::lit("name"), String(method), this);
    }
    return escaped;
}

// The marks must reach the root, because its flush looks at its own m_dirty before it writes.
void CXmlValueStore::setDirty() {
    for (CXmlValueStore* store = this; store; store = store->m_parent.get()) store->m_dirty = true;
}

// Cuts off the sub-stores at or below removed, or all of them if it is null. It must run while the
// elements still exist, since isWithin walks up their parents.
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

// The checks for a live element, write access and a valid name come before the first change, so a
// refused call leaves the document as it was. An attribute of the same name is overwritten. Each
// call ends in a flush, so storing many values writes the file as many times.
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

void CXmlValueStore::storeDouble(const String& name, double value) { storeString(name, doubleToString(value)); }

void CXmlValueStore::storeBinary(const String&, IMemoryBlock*) {
    throw CMethodNotImplementedError(String(), this);
}

void CXmlValueStore::storeBinary(const String& name, const uint8_t* data, int size) {
    storeString(name, base64Encode(data, size));
}

// Leaves text untouched when the attribute is absent. The loads rely on the result, not on the
// text, to tell an absent value from an empty one.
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

// The number loads give an absent value's default back as it is, never through a text;
// a present but empty text reads as 0.
template <class T, class Parse>
T CXmlValueStore::loadNumber(const String& name, T defaultValue, bool* found, Parse parse) {
    std::string text;
    bool present = lookUp(name, text);
    if (found) *found = present;
    if (!present) return defaultValue;
    return text.empty() ? T(0) : parse(text);
}

int CXmlValueStore::loadInt(const String& name, int defaultValue, bool* found) {
    return loadNumber(name, defaultValue, found, [](const std::string& t) { return parseInt(textOf(t.c_str())); });
}

int64_t CXmlValueStore::loadInt64(const String& name, int64_t defaultValue, bool* found) {
    return loadNumber(name, defaultValue, found, [](const std::string& t) { return parseInt64(textOf(t.c_str())); });
}

bool CXmlValueStore::loadBool(const String& name, bool defaultValue, bool* found) {
    std::string text;
    bool present = lookUp(name, text);
    if (found) *found = present;
    // Just the exact text "true" counts: "TRUE", "1" and an empty text give false, even if the
    // default is true.
    return present ? text == "true" : defaultValue;
}

double CXmlValueStore::loadDouble(const String& name, double defaultValue, bool* found) {
    return loadNumber(name, defaultValue, found, parseStoredDouble);
}

P<IMemoryBlock> CXmlValueStore::loadBinary(const String& name, IMemoryBlock* defaultValue, bool*) {
    std::string text;
    // An empty text gives the default here, whereas the number loads read it as 0.
    if (lookUp(name, text) && !text.empty()) return base64Decode(text.data(), static_cast<int>(text.size()));
    return P<IMemoryBlock>(defaultValue);
}

// Opens the child element of that name. If there is none, it gives null unless flags ask for
// writing; then the element is created, which needs write access on this store too.
P<IValueStore> CXmlValueStore::openSubStore(const String& name, int flags) {
    TiXmlElement* e = element("CXmlValueStore::openSubStore");
    TiXmlElement* child = findChild(e, escapedName(name));
    if (!child) {
        if (!(flags & VALUESTORE_WRITE)) return nullptr;
        checkWrite();
        std::string elementName = writableName(name, "CXmlValueStore::openSubStore");
        // LinkEndChild hands the new element over to the document, which frees it later.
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

// Looks at child elements, while hasValue looks at attributes, so a value and a sub-store may
// share a name.
bool CXmlValueStore::hasSubStore(const String& name) {
    return findChild(element("CXmlValueStore::hasSubStore"), escapedName(name)) != nullptr;
}

P<IConstEnum> CXmlValueStore::getValueNames() {
    TiXmlElement* e = element("CXmlValueStore::getValueNames");
    // Sized once: added one by one, the array would grow by its step of 10 each time.
    int count = 0;
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) ++count;
    P<CConstArray> names = adopt(new CConstArray());
    names->setCount(count);
    int i = 0;
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        names->setAt(i++, unescapeXmlValueStoreName(textOf(a->Name())).get());
    }
    return names->getConstEnum();
}

P<IConstEnum> CXmlValueStore::getSubStoreNames() {
    TiXmlElement* e = element("CXmlValueStore::getSubStoreNames");
    int count = 0;
    // Steps through elements alone, so comments and text between them are neither counted nor
    // listed. The loop below must step the same way, or the count set here would not fit.
    for (const TiXmlElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) ++count;
    P<CConstArray> names = adopt(new CConstArray());
    names->setCount(count);
    int i = 0;
    for (const TiXmlElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
        names->setAt(i++, unescapeXmlValueStoreName(textOf(child->Value())).get());
    }
    return names->getConstEnum();
}

void CXmlValueStore::removeValue(const String& name) {
    TiXmlElement* e = element("CXmlValueStore::removeValue");
    checkWrite();
    // An absent name is no error, but the store still becomes dirty and the file is written.
    e->RemoveAttribute(escapedName(name).c_str());
    setDirty();
    flush();
}

void CXmlValueStore::removeSubStore(const String& name) {
    TiXmlElement* e = element("CXmlValueStore::removeSubStore");
    if (name.isNull() || name.isEmpty()) {
        throw CInvalidArgError(String::lit("name"), String::lit("CXmlValueStore::removeSubStore"), this);
    }
    checkWrite();
    TiXmlElement* child = findChild(e, escapedName(name));
    if (!child) return;
    // Must come before RemoveChild, which deletes the element with all below it; open sub-stores
    // would otherwise keep pointers to freed nodes.
    detachSubStores(child);
    e->RemoveChild(child);
    setDirty();
    flush();
}

// A sub-store passes the call up to its parent until the root is reached. The root writes its
// whole element behind a UTF-8 mark, but does nothing if it is not dirty or has no URI.
void CXmlValueStore::flush() {
    if (m_root != this) {
        element("CXmlValueStore::flush");
        m_parent->flush();
        return;
    }
    if (!m_dirty || !m_uri) return;
    std::string text = std::string(byteOrderMark) + printXmlValueStore(m_element);
    win32::replaceFileContents(m_uri.get(), text.data(), static_cast<int>(text.size()));
}

// Reads the file again at the root; on a sub-store it just checks that the store is still
// attached. If the file does not exist, the document in memory stays, which for a new store is an
// empty one.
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
        // Comes before the assignment below, which frees the old document and with it the elements
        // the sub-stores point to.
        detachSubStores(nullptr);
        m_ownedDocument = std::move(document);
        m_document = m_ownedDocument.get();
        m_element = nullptr;
    }
    // A new or empty document gets its root element here. The store is not marked dirty by this,
    // so opening a missing file does not create it.
    if (!m_document->RootElement()) m_document->LinkEndChild(new TiXmlElement("valuestore"));
    m_element = m_document->RootElement();
}

void CXmlValueStore::assignTo(IValueStore*) {
    throw CMethodNotImplementedError(String::lit("CXmlValueStore::assignTo"), this);
}

// Prints the element and what lies below it, without an XML declaration. A null element gives an
// empty text.
std::string CXmlValueStore::printXmlValueStore(const TiXmlElement* element) {
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    printer.SetLineBreak("\n");
    if (element) element->Accept(&printer);
    return printer.Str();
}

// A null or closed stream is passed over without an error.
void CXmlValueStore::saveXmlValueStore(IOutStream* stream, const TiXmlElement* element, bool withMark) {
    if (!stream || stream->isClosed()) return;
    std::string text = printXmlValueStore(element);
    if (withMark) text.insert(0, byteOrderMark);
    stream->writeFully(text.data(), static_cast<int>(text.size()));
}

std::unique_ptr<TiXmlDocument> CXmlValueStore::loadXmlValueStore(IInStream* stream) {
    P<IURI> uri;
    // The URI is asked for while the stream is open; it serves just to name the file in error
    // messages.
    stream->getURI(uri);
    std::string bytes = readAllBytes(stream);
    stream->close();
    String file = uri ? uri->getFileName() : String();
    if (file.isNull()) file = String::lit("?");
    std::unique_ptr<TiXmlDocument> document(new TiXmlDocument());
    std::string text = utf8TextOfFile(bytes, file);
    // An empty file (or one holding only a mark) is an empty store, not a parse error.
    if (text.empty()) return document;
    // Always parsed as UTF-8: another declared encoding was decoded already (the parser
    // would take the bytes of any other as they are).
    document->Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document->Error()) {
        String message = String::lit("XML Parse Error in file '%FILE%', line %LINE%.");
        throw CParseError(message.replace(String::lit("%LINE%"), String::lit("?")).replace(String::lit("%FILE%"), file));
    }
    return document;
}

} // namespace rilo
