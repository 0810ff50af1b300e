#ifndef RILO_CXMLVALUESTORE_H
#define RILO_CXMLVALUESTORE_H

#include <memory>
#include <string>
#include <vector>

#include "rilo/CObject.h"
#include "rilo/IValueStore.h"
#include "rilo/P.h"

class TiXmlDocument;
class TiXmlElement;

namespace rilo {

class CURI;
class IInStream;
class IOutStream;
class IURI;

/// A value store kept in an XML file: values are attributes of the store's element,
/// sub-stores its child elements, the root store the document's first element. Every
/// change is written to the file at once, as UTF-8, replacing the file in one step (a
/// failed write leaves it as it was). The root owns the document; each sub-store keeps
/// its parent (and so the root and the document) alive. A sub-store whose element was
/// removed or replaced refuses every further call.
class CXmlValueStore : public CObject, public IValueStore {
public:
    /// A root store on a copy of uri: reads the file when it exists.
    CXmlValueStore(const IURI& uri, int flags);
    ~CXmlValueStore() override;

    void load(IInStream* stream) override;
    void store(IOutStream* stream) override;
    int getAccessFlags() override;
    void storeString(const String& name, const String& value) override;
    void storeInt(const String& name, int value) override;
    void storeInt64(const String& name, int64_t value) override;
    void storeBool(const String& name, bool value) override;
    void storeDouble(const String& name, double value) override;
    void storeBinary(const String& name, IMemoryBlock* block) override;
    void storeBinary(const String& name, const uint8_t* data, int size) override;
    String loadString(const String& name, const String& defaultValue, bool* found = nullptr) override;
    int loadInt(const String& name, int defaultValue, bool* found = nullptr) override;
    int64_t loadInt64(const String& name, int64_t defaultValue, bool* found = nullptr) override;
    bool loadBool(const String& name, bool defaultValue, bool* found = nullptr) override;
    double loadDouble(const String& name, double defaultValue, bool* found = nullptr) override;
    P<IMemoryBlock> loadBinary(const String& name, IMemoryBlock* defaultValue, bool* found = nullptr) override;
    P<IValueStore> openSubStore(const String& name, int flags) override;
    bool hasValue(const String& name) override;
    bool hasSubStore(const String& name) override;
    P<IConstEnum> getValueNames() override;
    P<IConstEnum> getSubStoreNames() override;
    void removeValue(const String& name) override;
    void removeSubStore(const String& name) override;
    void flush() override;
    void reload() override;
    void assignTo(IValueStore* target) override;

    /// The file text of the document under element: TAB indents, "\n" line breaks.
    static std::string printXmlValueStore(const TiXmlElement* element);
    /// Writes the byte-order mark (when asked) and the document to an open stream;
    /// a null or closed stream gets nothing.
    static void saveXmlValueStore(IOutStream* stream, const TiXmlElement* element, bool byteOrderMark);
    /// Reads a whole stream (then closes it) into a new document. A declared encoding
    /// other than UTF-8 (ISO-8859-1, windows-1252) is decoded, an unknown one refused with
    /// CParseError; else UTF-8, or Latin-1 for bytes that are not valid UTF-8. An empty
    /// text gives an empty document; a parse error raises CParseError naming the file.
    static std::unique_ptr<TiXmlDocument> loadXmlValueStore(IInStream* stream);

private:
    /// A sub-store over element, below parent.
    CXmlValueStore(CXmlValueStore* parent, TiXmlElement* element, int flags);

    /// The element, or CInvalidObjectStateError when it is gone.
    TiXmlElement* element(const char* method) const;
    /// Refuses a change without write access.
    void checkWrite() const;
    /// The escaped UTF-8 name; refused when the parser would not read it back.
    std::string writableName(const String& name, const char* method) const;
    void setDirty();
    /// Sub-stores at or below element lose it (they refuse further calls).
    void detachSubStores(const TiXmlElement* removed);
    bool lookUp(const String& name, std::string& text);
    /// The number loads: parse(text) of a present value, 0 for a present but empty one,
    /// the default as it is for an absent one.
    template <class T, class Parse>
    T loadNumber(const String& name, T defaultValue, bool* found, Parse parse);

    CXmlValueStore* m_root;
    TiXmlDocument* m_document;
    std::unique_ptr<TiXmlDocument> m_ownedDocument;
    TiXmlElement* m_element;
    P<CXmlValueStore> m_parent;
    P<CURI> m_uri;
    bool m_dirty;
    int m_flags;
    /// Root only: the sub-stores alive now (each removes itself when destroyed).
    std::vector<CXmlValueStore*> m_subStores;
};

} // namespace rilo

#endif
