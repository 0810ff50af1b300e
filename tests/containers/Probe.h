#ifndef TESTS_CONTAINERS_PROBE_H
#define TESTS_CONTAINERS_PROBE_H

#include <string>
#include <vector>

#include "rilo/CObject.h"
#include "rilo/IArray.h"
#include "rilo/IComparable.h"
#include "rilo/IConstArray.h"
#include "rilo/IConstEnum.h"
#include "rilo/IEnum.h"
#include "rilo/P.h"

/// A counted object that records every hold and release and its destruction,
/// and orders by its value.
class CProbe : public rilo::CObject, public rilo::IComparable {
public:
    explicit CProbe(int value = 0, bool* destroyed = nullptr)
        : m_value(value), m_destroyed(destroyed), m_holds(0), m_releases(0) {}
    ~CProbe() override {
        if (m_destroyed) *m_destroyed = true;
    }
    void addRef() const override {
        ++m_holds;
        rilo::CObject::addRef();
    }
    void release() const override {
        ++m_releases;
        rilo::CObject::release();
    }
    int compareTo(const rilo::IBase* other) const override {
        const CProbe* probe = dynamic_cast<const CProbe*>(other);
        int theirs = probe ? probe->m_value : 0;
        return m_value < theirs ? -1 : (m_value > theirs ? 1 : 0);
    }

    int value() const { return m_value; }
    long refs() const { return getRefCount(); }
    int holds() const { return m_holds; }
    int releases() const { return m_releases; }

private:
    int m_value;
    bool* m_destroyed;
    mutable int m_holds;
    mutable int m_releases;
};

/// An object without an order.
class CPlain : public rilo::CObject {};

inline rilo::P<CProbe> probe(int value = 0, bool* destroyed = nullptr) {
    return rilo::adopt(new CProbe(value, destroyed));
}

/// An enumerator over given objects that reports a chosen count (-1: unknown;
/// a count larger than the objects makes it fall short).
class CListEnum : public rilo::CObject, public rilo::IEnum {
public:
    CListEnum(const std::vector<rilo::IBase*>& items, int reportedCount)
        : m_index(0), m_count(reportedCount) {
        for (rilo::IBase* item : items) m_items.push_back(rilo::P<rilo::IBase>(item));
    }
    bool hasMore() override { return m_index < static_cast<int>(m_items.size()); }
    int getCount() override { return m_count; }
    rilo::PC<rilo::IBase> next() override { return nextMutable(); }
    void reset() override { m_index = 0; }
    rilo::P<rilo::IBase> nextMutable() override;

private:
    std::vector<rilo::P<rilo::IBase>> m_items;
    int m_index;
    int m_count;
};

inline rilo::P<CListEnum> listEnum(const std::vector<rilo::IBase*>& items, int reportedCount) {
    return rilo::adopt(new CListEnum(items, reportedCount));
}

/// The values of an array's probes, "-" for a null element, e.g. "1 - 3".
std::string valuesOf(rilo::IArray* array);
std::string valuesOf(rilo::IConstArray* array);
/// The values an enumerator yields until its end.
std::string drain(rilo::IConstEnum* e);

#endif
