#ifndef RILO_CVALUELIST_H
#define RILO_CVALUELIST_H

#include <vector>

#include "rilo/CObject.h"
#include "rilo/IConstEnum.h"
#include "rilo/IValueList.h"
#include "rilo/P.h"
#include "rilo/PC.h"
#include "rilo/String.h"
#include "rilo/TSimpleHashTable.h"

namespace rilo {

/// IValueList over a hash table keyed by the lookup key of a name: the name itself
/// when case-sensitive, else its lower-case form; an entry keeps the spelling with
/// which it was first set. Not locked: the owner serialises.
class CValueList : public CObject, public IValueList {
public:
    struct Entry {
        String name;
        P<IBase> value;
    };
    typedef TSimpleHashTable<String, Entry> Table;

    /// The names of a list as they stood when it was made or last reset; it holds a
    /// reference to the list. Its count is -1.
    class CNameEnum : public CObject, public IConstEnum {
    public:
        explicit CNameEnum(const CValueList* list);
        bool hasMore() override;
        int getCount() override;
        PC<IBase> next() override;
        void reset() override;

    private:
        PC<CValueList> m_list;
        std::vector<String> m_names;
        size_t m_index;
    };

    explicit CValueList(bool caseSensitive = true);
    /// A new list with the source's flag and entries (values shared).
    CValueList(const CValueList& source);
    ~CValueList() override;
    CValueList& operator=(const CValueList&) = delete;

    bool isCaseSensitive() const override;
    bool hasValue(const String& name) const override;
    P<IBase> getValue(const String& name) const override;
    bool getBool(const String& name, bool defaultValue) const override;
    int getInt(const String& name, int defaultValue) const override;
    int64_t getInt64(const String& name, int64_t defaultValue) const override;
    float getFloat(const String& name, float defaultValue) const override;
    double getDouble(const String& name, double defaultValue) const override;
    String getString(const String& name, const String& defaultValue) const override;
    P<IURI> getURI(const String& name, IURI* defaultValue) const override;
    P<IValueList> getValueList(const String& name, IValueList* defaultValue) const override;
    P<IArray> getValueListArray(const String& name) const override;
    bool setValue(const String& name, IBase* value) override;
    bool setInt(const String& name, int value) override;
    bool setInt64(const String& name, int64_t value) override;
    bool setBool(const String& name, bool value) override;
    bool setDouble(const String& name, double value) override;
    bool setFloat(const String& name, float value) override;
    bool setString(const String& name, const String& value) override;
    bool setObject(const String& name, IBase* object) override;
    bool setValueListArray(const String& name, const P<IArray>& array) override;
    bool removeValue(const String& name) override;
    void clear() override;
    P<IConstEnum> getNameEnum() const override;
    P<IValueList> clone() const override;
    /// Assigning a list to itself changes nothing.
    void assign(IValueList* source) override;

    /// The table, for reading (walk order: buckets in increasing index, chains from the head).
    const Table& getTable() const { return m_table; }

private:
    String keyOf(const String& name) const;
    const Entry* findEntry(const String& name) const;

    bool m_caseSensitive;
    Table m_table;
};

} // namespace rilo

#endif
