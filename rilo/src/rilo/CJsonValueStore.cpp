#include "rilo/CJsonValueStore.h"

#include <cstdint>

#include "rilo/CArray.h"
#include "rilo/CError.h"
#include "rilo/CException.h"
#include "rilo/CFileAccessDeniedError.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/CJsonParser.h"
#include "rilo/CJsonPrinter.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CTextFileReader.h"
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

namespace rilo {

namespace {

/// The parser's result as a store's map: anything but an object (an array, or
/// nothing for an empty text) gives an empty map.
P<CVariantMap> asMap(const P<IVariant>& parsed) {
    if (CVariantMap* map = dynamic_cast<CVariantMap*>(parsed.get())) return P<CVariantMap>(map);
    return adopt(new CVariantMap());
}

String keyAt(IArray* keys, int index) { return String(interfaceCast<IString>(keys->getAt(index))); }

} // namespace

CJsonValueStore::CJsonValueStore(const IURI* uri, int flags)
    : m_pretty(true), m_flags(flags), m_uri(uri ? uri->clone() : P<IURI>()), m_map(adopt(new CVariantMap())) {
    reload();
}

CJsonValueStore::CJsonValueStore(CJsonValueStore* root, CVariantMap* map, int flags)
    : m_pretty(root->m_pretty), m_flags(flags), m_map(map), m_root(root) {}

CJsonValueStore::~CJsonValueStore() {}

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
    if (!stream) throw CInvalidArgError(String::lit("stream"), String::lit("CJsonValueStore::load"), this);
    P<CTextFileReader> reader = adopt(new CTextFileReader(stream, 2));
    CJsonParser parser;
    // Parsed before anything changes: a text that does not parse leaves the store as it was.
    P<CVariantMap> map = asMap(parser.parse(reader->getText()));
    m_uri = nullptr;
    m_map = map;
}

void CJsonValueStore::store(IOutStream* stream) {
    if (!stream) throw CInvalidArgError(String::lit("stream"), String::lit("CJsonValueStore::store"), this);
    String utf8 = toUTF8String(print());
    stream->writeFully(utf8->getData(), utf8->getSize());
    stream->flush();
}

int CJsonValueStore::getAccessFlags() { return m_flags; }

void CJsonValueStore::storeString(const String& name, const String& value) {
    checkWrite();
    m_map->putString(name, value);
}

void CJsonValueStore::storeInt(const String& name, int value) {
    checkWrite();
    m_map->putInt64(name, value);
}

void CJsonValueStore::storeInt64(const String& name, int64_t value) {
    checkWrite();
    m_map->putInt64(name, value);
}

void CJsonValueStore::storeBool(const String& name, bool value) {
    checkWrite();
    m_map->putBool(name, value);
}

void CJsonValueStore::storeDouble(const String& name, double value) {
    checkWrite();
    m_map->putDouble(name, value);
}

void CJsonValueStore::storeBinary(const String&, IMemoryBlock*) {
    checkWrite();
    throw CException(String::lit("Not implemented"), String());
}

void CJsonValueStore::storeBinary(const String&, const uint8_t*, int) {
    checkWrite();
    throw CException(String::lit("Not implemented"), String());
}

String CJsonValueStore::loadString(const String& name, const String& defaultValue, bool*) {
    checkRead();
    return m_map->getString(name, defaultValue);
}

int CJsonValueStore::loadInt(const String& name, int defaultValue, bool*) {
    checkRead();
    int64_t value = m_map->getInt64(name, defaultValue);
    if (value < INT32_MIN || value > INT32_MAX) return defaultValue;
    return static_cast<int>(value);
}

int64_t CJsonValueStore::loadInt64(const String& name, int64_t defaultValue, bool*) {
    checkRead();
    return m_map->getInt64(name, defaultValue);
}

bool CJsonValueStore::loadBool(const String& name, bool defaultValue, bool*) {
    checkRead();
    String text = m_map->getString(name, String::lit(defaultValue ? "true" : "false"));
    bool fromText = text->equals("true", 0, -1);
    return m_map->getBool(name, fromText);
}

double CJsonValueStore::loadDouble(const String& name, double defaultValue, bool*) {
    checkRead();
    // A whole double is printed without a fraction and reads back as an integer entry.
    P<IVariant> entry = m_map->get(name);
    if (CVariantInt64* whole = dynamic_cast<CVariantInt64*>(entry.get())) return static_cast<double>(whole->get());
    return m_map->getDouble(name, defaultValue);
}

P<IMemoryBlock> CJsonValueStore::loadBinary(const String&, IMemoryBlock*, bool*) {
    checkRead();
    throw CMethodNotImplementedError(String::lit("CJsonValueStore::loadBinary"), this);
}

P<IValueStore> CJsonValueStore::openSubStore(const String& name, int flags) {
    CJsonValueStore* root = m_root ? m_root.get() : this;
    P<CVariantMap> map = m_map->getMap(name, nullptr);
    if (map) {
        if (!(flags & VALUESTORE_READ)) {
            throw CFileAccessDeniedError(String::lit("No read access"), PFrail<const IURI>(m_uri.get()));
        }
        return adopt<IValueStore>(new CJsonValueStore(root, map.get(), flags));
    }
    if (!(flags & VALUESTORE_WRITE)) return nullptr;
    checkWrite();
    map = adopt(new CVariantMap());
    m_map->put(name, map.get());
    return adopt<IValueStore>(new CJsonValueStore(root, map.get(), flags));
}

bool CJsonValueStore::hasValue(const String& name) { return m_map->contains(name); }

bool CJsonValueStore::hasSubStore(const String& name) {
    return dynamic_cast<CVariantMap*>(m_map->get(name).get()) != nullptr;
}

P<IConstEnum> CJsonValueStore::getValueNames() { return m_map->getKeys()->getConstEnum(); }

P<IConstEnum> CJsonValueStore::getSubStoreNames() {
    P<IArray> keys = m_map->getKeys();
    P<IArray> names = adopt<IArray>(new CArray(10));
    for (int i = 0, n = keys->getCount(); i < n; ++i) {
        if (dynamic_cast<CVariantMap*>(m_map->get(keyAt(keys.get(), i)).get())) names->add(keys->getAt(i));
    }
    return names->getConstEnum();
}

void CJsonValueStore::removeValue(const String& name) {
    checkWrite();
    m_map->remove(name);
}

void CJsonValueStore::removeSubStore(const String& name) {
    checkWrite();
    m_map->remove(name);
}

void CJsonValueStore::flush() {
    checkWrite();
    if (m_root) {
        m_root->flush();
        return;
    }
    if (!m_uri) return;
    // Printed before the file is opened: opening with creation 2 empties it.
    String utf8 = toUTF8String(print());
    P<IOutStream> out;
    getStreamManager()->openOutStream(out, m_uri.get(), 0, 2, false);
    out->writeFully(utf8->getData(), utf8->getSize());
    out->flush();
    out->close();
}

void CJsonValueStore::reload() {
    if (!m_uri || !(m_flags & VALUESTORE_READ)) return;
    P<CVariantMap> map;
    if (getSystem()->fileExists(m_uri.get())) {
        // Parsed into a new tree: a file that does not parse keeps the old content.
        CJsonParser parser;
        map = asMap(parser.parse(m_uri.get()));
    } else {
        map = adopt(new CVariantMap());
    }
    m_map = map;
}

void CJsonValueStore::assignTo(IValueStore* target) {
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
