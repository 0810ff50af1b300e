#ifndef RILO_CARRAY_H
#define RILO_CARRAY_H

#include "rilo/CObject.h"
#include "rilo/IArray.h"
#include "rilo/IConstEnum.h"
#include "rilo/IEnum.h"
#include "rilo/P.h"
#include "rilo/TArrayCore.h"
#include "rilo/TCleaningSimpleArray.h"

namespace rilo {

/// IArray over a counted storage of P<IBase> that its enumerators share.
/// Sources are copied before the array changes, so an array may be inserted into,
/// added to or removed from itself (or through its own enumerator).
class CArray : public CObject, public IArray {
public:
    typedef TCleaningSimpleArray<P<IBase>> Storage;

    /// Forward or backward, handing out mutable references.
    class CEnum : public CObject, public IEnum {
    public:
        CEnum(const P<Storage>& storage, bool reverse);
        bool hasMore() override;
        int getCount() override;
        PC<IBase> next() override;
        void reset() override;
        P<IBase> nextMutable() override;

    private:
        TArrayCursor<P<IBase>> m_cursor;
    };

    class CConstEnum : public CObject, public IConstEnum {
    public:
        CConstEnum(const P<Storage>& storage, bool reverse);
        bool hasMore() override;
        int getCount() override;
        PC<IBase> next() override;
        void reset() override;

    private:
        TArrayCursor<P<IBase>> m_cursor;
    };

    /// A grow step <= 0 means 10.
    explicit CArray(int growStep = 10);
    ~CArray() override;

    void add(IBase* element) override;
    void addAll(IEnum* source) override;
    void addAll(IArray* source) override;
    void insertAt(int index, IBase* element) override;
    void insertAllAt(int index, IEnum* source) override;
    void insertAllAt(int index, IArray* source) override;
    void insertBefore(IBase* anchor, IBase* element) override;
    void insertAllBefore(IBase* anchor, IEnum* source) override;
    void insertAllBefore(IBase* anchor, IArray* source) override;
    bool remove(IBase* element) override;
    void removeAt(int index) override;
    void removeAll(IEnum* elements) override;
    void removeAll(IArray* elements) override;
    void clear() override;
    void putAt(int index, IBase* element) override;
    void move(int to, int from) override;
    int indexOf(IBase* element) const override;
    int indexOf(IBase* element, int start) const override;
    void setCount(int count) override;
    int getCount() const override;
    IBase* getAt(int index) const override;
    void setAt(int index, IBase* element) override;
    int getCount() override;
    P<IEnum> getEnum() override;
    P<IConstEnum> getConstEnum() override;
    P<IEnum> getReverseEnum() override;
    P<IConstEnum> getReverseConstEnum() override;
    bool contains(IBase* element) const override;
    bool isEmpty() const override;
    void removeAll() override;
    void trimToSize() override;
    IBase* getAt(int index) override;
    void sort(CompareFunc compare, void* userData) override;
    void sort(bool ascending) override;

    /// The shared storage (read access for holders and tests).
    const P<Storage>& getStorage() const { return m_core.getStorage(); }
    int getCapacity() const { return m_core.getStorage()->getCapacity(); }

private:
    /// Inserts what a source enumerator yields: its count's worth when it knows one
    /// (slots it falls short of stay null and its error passes on), else all it has.
    void insertFromEnum(int index, IEnum* source);

    TArrayCore<P<IBase>, IBase*> m_core;
};

} // namespace rilo

#endif
