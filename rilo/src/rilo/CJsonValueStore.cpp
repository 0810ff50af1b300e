#include "rilo/CJsonValueStore.h"

#include <cstdint>
#include <vector>

#include "rilo/CArray.h"
#include "rilo/CError.h"
#include "rilo/CException.h"
#include "rilo/CFileAccessDeniedError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/CJsonParser.h"
#include "rilo/CJsonPrinter.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CVariantBoolean.h"
#include "rilo/CVariantDouble.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/CVariantString.h"
#include "rilo/IArray.h"
#include "rilo/IConstEnum.h"
#include "rilo/IInStream.h"
#include "rilo/IOutStream.h"
#include "rilo/IStreamManager.h"
#include "rilo/ISystem.h"
#include "rilo/IURI.h"
#include "rilo/interfaceCast.h"
#include "rilo/stringConversions.h"
#include "rilo/win32/replaceFileContents.h"
#include "textFileDecoding.h"

namespace rilo {

namespace {

/// The parser's result as a store's map: anything but an object (an array, or
/// nothing for an empty text) gives an empty map.
P<CVariantMap> asMap(const P<IVariant>& parsed) {
    if (CVariantMap* map = dynamic_cast<CVariantMap*>(parsed.get())) return P<CVariantMap>(map);
    return adopt(new CVariantMap());
}

String keyAt(IArray* keys, int index) { return String(interfaceCast<IString>(keys->getAt(index))); }

/// The object of a JSON text read without losing a byte: UTF-8 when it is valid
/// UTF-8, else the ANSI code page (a file saved as ANSI by an editor).
P<CVariantMap> parseJsonBytes(std::string& bytes) {
    String text = decodeUTF8OrFallback(reinterpret_cast<uint8_t*>(&bytes[0]), static_cast<int>(bytes.size()), 0);
    CJsonParser parser;
    return asMap(parser.parse(text));
}

} // namespace

CJsonValueStore::CJsonValueStore(const IURI* uri, int flags)
    : m_pretty(true), m_flags(flags), m_uri(uri ? uri->clone() : P<IURI>()), m_map(adopt(new CVariantMap())) {
    reload();
}

CJsonValueStore::CJsonValueStore(CJsonValueStore* parent, const String& name, CVariantMap* map, int flags)
    : m_pretty(parent->m_pretty), m_flags(flags), m_map(map), m_parent(parent), m_name(name) {}

CJsonValueStore::~CJsonValueStore() {}

void CJsonValueStore::checkLive(const char* method) const {
    for (const CJsonValueStore* store = this; store->m_parent; store = store->m_parent.get()) {
        P<IVariant> entry = store->m_parent->m_map->get(store->m_name);
        if (entry.get() != static_cast<IVariant*>(store->m_map.get())) {
            throw CInvalidObjectStateError(String(method) + ": the sub-store was removed, replaced or reloaded", this);
        }
    }
}

CJsonValueStore* CJsonValueStore::root() {
    CJsonValueStore* store = this;
    while (store->m_parent) store = store->m_parent.get();
    return store;
}

void CJsonValueStore::checkRead() const {
    if (!(m_flags & VALUESTORE_READ)) {
        throw CFileAccessDeniedError(String::lit("No read access"), PFrail<const IURI>(m_uri.get()));
    }
}

void CJsonValueStore::checkWrite() const {
    if (!(m_flags & VALUESTORE_WRITE)) {
        throw CFileAccessDeniedError(String::lit("No write access"), PFrail<const IURI>(m_uri.get()));
    }
}

String CJsonValueStore::print() const {
    CJsonPrinter printer(m_pretty);
    return printer.print(m_map.get());
}

void CJsonValueStore::load(IInStream* stream) {
    checkLive("CJsonValueStore::load");
    if (!stream) throw CInvalidArgError(String::lit("stream"), String::lit("CJsonValueStore::load"), this);
    std::string bytes = readAllBytes(stream);
    // Parsed before anything changes: a text that does not parse leaves the store as it was.
    P<CVariantMap> map = parseJsonBytes(bytes);
    if (m_parent) {
        // A sub-store's content stays in its root's tree, so the root's file gets it.
        m_parent->m_map->put(m_name, map.get());
    } else {
        m_uri = nullptr;
    }
    m_map = map;
}

void CJsonValueStore::store(IOutStream* stream) {
    checkLive("CJsonValueStore::store");
    if (!stream) throw CInvalidArgError(String::lit("stream"), String::lit("CJsonValueStore::store"), this);
    String utf8 = toUTF8String(print());
    stream->writeFully(utf8->getData(), utf8->getSize());
    stream->flush();
}

int CJsonValueStore::getAccessFlags() { return m_flags; }

void CJsonValueStore::storeString(const String& name, const String& value) {
    checkLive("CJsonValueStore::storeString");
    checkWrite();
    m_map->putString(name, value);
}

void CJsonValueStore::storeInt(const String& name, int value) {
    checkLive("CJsonValueStore::storeInt");
    checkWrite();
    m_map->putInt64(name, value);
}

void CJsonValueStore::storeInt64(const String& name, int64_t value) {
    checkLive("CJsonValueStore::storeInt64");
    checkWrite();
    m_map->putInt64(name, value);
}

void CJsonValueStore::storeBool(const String& name, bool value) {
    checkLive("CJsonValueStore::storeBool");
    checkWrite();
    m_map->putBool(name, value);
}

void CJsonValueStore::storeDouble(const String& name, double value) {
    checkLive("CJsonValueStore::storeDouble");
    checkWrite();
    m_map->putDouble(name, value);
}

void CJsonValueStore::storeBinary(const String&, IMemoryBlock*) {
    checkLive("CJsonValueStore::storeBinary");
    checkWrite();
    throw CException(String::lit("Not implemented"), String());
}

void CJsonValueStore::storeBinary(const String&, const uint8_t*, int) {
    checkLive("CJsonValueStore::storeBinary");
    checkWrite();
    throw CException(String::lit("Not implemented"), String());
}

String CJsonValueStore::loadString(const String& name, const String& defaultValue, bool*) {
    checkLive("CJsonValueStore::loadString");
    checkRead();
    return m_map->getString(name, defaultValue);
}

int CJsonValueStore::loadInt(const String& name, int defaultValue, bool*) {
    checkLive("CJsonValueStore::loadInt");
    checkRead();
    int64_t value = m_map->getInt64(name, defaultValue);
    if (value < INT32_MIN || value > INT32_MAX) return defaultValue;
    return static_cast<int>(value);
}

int64_t CJsonValueStore::loadInt64(const String& name, int64_t defaultValue, bool*) {
    checkLive("CJsonValueStore::loadInt64");
    checkRead();
    return m_map->getInt64(name, defaultValue);
}

bool CJsonValueStore::loadBool(const String& name, bool defaultValue, bool*) {
    checkLive("CJsonValueStore::loadBool");
    checkRead();
    String text = m_map->getString(name, String::lit(defaultValue ? "true" : "false"));
    bool fromText = text->equals("true", 0, -1);
    return m_map->getBool(name, fromText);
}

double CJsonValueStore::loadDouble(const String& name, double defaultValue, bool*) {
    checkLive("CJsonValueStore::loadDouble");
    checkRead();
    // A whole double is printed without a fraction and reads back as an integer entry.
    P<IVariant> entry = m_map->get(name);
    if (CVariantInt64* whole = dynamic_cast<CVariantInt64*>(entry.get())) return static_cast<double>(whole->get());
    return m_map->getDouble(name, defaultValue);
}

P<IMemoryBlock> CJsonValueStore::loadBinary(const String&, IMemoryBlock*, bool*) {
    checkLive("CJsonValueStore::loadBinary");
    checkRead();
    throw CMethodNotImplementedError(String::lit("CJsonValueStore::loadBinary"), this);
}

P<IValueStore> CJsonValueStore::openSubStore(const String& name, int flags) {
    checkLive("CJsonValueStore::openSubStore");
    P<CVariantMap> map = m_map->getMap(name, nullptr);
    if (map) {
        if (!(flags & VALUESTORE_READ)) {
            throw CFileAccessDeniedError(String::lit("No read access"), PFrail<const IURI>(m_uri.get()));
        }
        return adopt<IValueStore>(new CJsonValueStore(this, name, map.get(), flags));
    }
    if (!(flags & VALUESTORE_WRITE)) return nullptr;
    checkWrite();
    map = adopt(new CVariantMap());
    m_map->put(name, map.get());
    return adopt<IValueStore>(new CJsonValueStore(this, name, map.get(), flags));
}

bool CJsonValueStore::hasValue(const String& name) {
    checkLive("CJsonValueStore::hasValue");
    return m_map->contains(name);
}

bool CJsonValueStore::hasSubStore(const String& name) {
    checkLive("CJsonValueStore::hasSubStore");
    return dynamic_cast<CVariantMap*>(m_map->get(name).get()) != nullptr;
}

P<IConstEnum> CJsonValueStore::getValueNames() {
    checkLive("CJsonValueStore::getValueNames");
    return m_map->getKeys()->getConstEnum();
}

P<IConstEnum> CJsonValueStore::getSubStoreNames() {
    checkLive("CJsonValueStore::getSubStoreNames");
    P<IArray> keys = m_map->getKeys();
    std::vector<int> subStores;
    for (int i = 0, n = keys->getCount(); i < n; ++i) {
        if (dynamic_cast<CVariantMap*>(m_map->get(keyAt(keys.get(), i)).get())) subStores.push_back(i);
    }
    // Sized once: an array of step 10 filled one by one copies itself n / 10 times.
    P<IArray> names = adopt<IArray>(new CArray(10));
    names->setCount(static_cast<int>(subStores.size()));
    for (size_t i = 0; i < subStores.size(); ++i) names->setAt(static_cast<int>(i), keys->getAt(subStores[i]));
    return names->getConstEnum();
}

void CJsonValueStore::removeValue(const String& name) {
    checkLive("CJsonValueStore::removeValue");
    checkWrite();
    m_map->remove(name);
}

void CJsonValueStore::removeSubStore(const String& name) {
    checkLive("CJsonValueStore::removeSubStore");
    if (name.isNull() || name.isEmpty()) {
        throw CInvalidArgError(String::lit("name"), String::lit("CJsonValueStore::removeSubStore"), this);
    }
    checkWrite();
    m_map->remove(name);
}

void CJsonValueStore::flush() {
    checkLive("CJsonValueStore::flush");
    checkWrite();
    if (m_parent) {
        root()->flush();
        return;
    }
    if (!m_uri) return;
    String utf8 = toUTF8String(print());
    win32::replaceFileContents(m_uri.get(), utf8->getData(), utf8->getSize());
}

void CJsonValueStore::reload() {
    checkLive("CJsonValueStore::reload");
    if (!m_uri || !(m_flags & VALUESTORE_READ)) return;
    P<CVariantMap> map;
    if (getSystem()->fileExists(m_uri.get())) {
        P<IInStream> in;
        getStreamManager()->openInStream(in, m_uri.get(), 2);
        std::string bytes = readAllBytes(in.get());
        in->close();
        // Parsed into a new tree: a file that does not parse keeps the old content.
        map = parseJsonBytes(bytes);
    } else {
        map = adopt(new CVariantMap());
    }
    m_map = map;
}

void CJsonValueStore::assignTo(IValueStore* target) {
    checkLive("CJsonValueStore::assignTo");
    P<IArray> keys = m_map->getKeys();
    for (int i = 0, n = keys->getCount(); i < n; ++i) {
        String name = keyAt(keys.get(), i);
        P<IVariant> entry = m_map->get(name);
        IVariant* value = entry.get();
        if (CVariantInt64* v = dynamic_cast<CVariantInt64*>(value)) {
            target->storeInt64(name, v->get());
        } else if (CVariantString* v = dynamic_cast<CVariantString*>(value)) {
            target->storeString(name, v->get());
        } else if (CVariantDouble* v = dynamic_cast<CVariantDouble*>(value)) {
            target->storeDouble(name, v->get());
        } else if (CVariantBoolean* v = dynamic_cast<CVariantBoolean*>(value)) {
            target->storeBool(name, v->get());
        } else if (dynamic_cast<CVariantMap*>(value)) {
            P<IValueStore> source = openSubStore(name, VALUESTORE_READ);
            if (!source) continue;
            P<IValueStore> destination = target->openSubStore(name, VALUESTORE_READ | VALUESTORE_WRITE);
            if (!destination) {
                throw CError(String::lit("CJsonValueStore::assignTo: the target store cannot create the sub-store '") +
                             name + "'");
            }
            source->assignTo(destination.get());
        }
    }
}

} // namespace rilo
