#ifndef RILO_CCONSTARRAY_H
#define RILO_CCONSTARRAY_H

#include "rilo/CObject.h"
#include "rilo/IArray.h"
#include "rilo/IConstArray.h"
#include "rilo/IConstEnum.h"
#include "rilo/PC.h"
#include "rilo/TArrayCore.h"
#include "rilo/TCleaningSimpleArray.h"

namespace rilo {

/// IConstArray over a counted storage of PC<IBase> that its enumerator shares.
/// Behaves as CArray, element by element; sources are copied before the array changes.
class CConstArray : public CObject, public IConstArray {
public:
    typedef TCleaningSimpleArray<PC<IBase>> Storage;

    class CConstEnum : public CObject, public IConstEnum {
    public:
        explicit CConstEnum(const P<Storage>& storage);
        bool hasMore() override;
        int getCount() override;
        PC<IBase> next() override;
        void reset() override;

    private:
        TArrayCursor<PC<IBase>> m_cursor;
    };

    /// Grow step 10.
    CConstArray();
    ~CConstArray() override;

    void add(const IBase* element) override;
    void addAll(IConstEnum* source) override;
    void insertAt(int index, const IBase* element) override;
    void insertAllAt(int index, IConstEnum* source) override;
    void insertAllAt(int index, IConstArray* source) override;
    void insertAllAt(int index, IArray* source) override;
    void insertBefore(const IBase* anchor, const IBase* element) override;
    void insertAllBefore(const IBase* anchor, IConstEnum* source) override;
    void insertAllBefore(const IBase* anchor, IConstArray* source) override;
    void insertAllBefore(const IBase* anchor, IArray* source) override;
    bool remove(const IBase* element) override;
    void removeAt(int index) override;
    void removeAll(IConstEnum* elements) override;
    void clear() override;
    void putAt(int index, const IBase* element) override;
    void move(int to, int from) override;
    int indexOf(const IBase* element) const override;
    int indexOf(const IBase* element, int start) const override;
    int getCount() const override;
    void setCount(int count) override;
    int getCount() override;
    const IBase* getAt(int index) const override;
    void setAt(int index, const IBase* element) override;
    P<IConstEnum> getConstEnum() override;
    bool contains(const IBase* element) const override;
    bool isEmpty() const override;
    void removeAll() override;
    void trimToSize() override;
    const IBase* getAt(int index) override;
    void sort(CompareFunc compare, void* userData) override;
    void sort(bool ascending) override;

    const P<Storage>& getStorage() const { return m_core.getStorage(); }
    int getCapacity() const { return m_core.getStorage()->getCapacity(); }

private:
    void insertFromEnum(int index, IConstEnum* source);

    TArrayCore<PC<IBase>, const IBase*> m_core;
};

} // namespace rilo

#endif
