#ifndef RILO_TMULTIENUMCORE_H
#define RILO_TMULTIENUMCORE_H

#include "rilo/CArray.h"
#include "rilo/CEndOfEnumError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/IArray.h"
#include "rilo/P.h"
#include "rilo/String.h"
#include "rilo/createObject.h"

namespace rilo {

/// The walk shared by the multi enumerators over sub-enumerators of interface E
/// (IEnum or IConstEnum): the subs one after another in the order they were added, the
/// sum of the counts they reported when added (-1 when any reported -1), and the rule
/// that subs are added before the first enumerator operation only. Every enumerator
/// operation of the owner goes through one of hasMore, getCount, reset or current.
template <class E>
class TMultiEnumCore {
public:
    TMultiEnumCore()
        : m_subEnums(createObject<CArray>(__FILE__, __LINE__, 10)), m_index(0), m_count(0), m_started(false) {}

    /// CInvalidObjectStateError with `refusal`, naming `owner`, once an enumerator
    /// operation has been called.
    void add(E* sub, const String& refusal, const IBase* owner) {
        if (m_started)
            throw CInvalidObjectStateError(refusal, owner);
        m_subEnums->add(sub);
        const int k = sub ? sub->getCount() : 0;
        if (k == -1) {
            m_count = -1;
        } else if (m_count != -1) {
            m_count += k;
        }
    }

    bool hasMore() {
        m_started = true;
        advance();
        return m_current.get() != nullptr;
    }

    int getCount() {
        m_started = true;
        return m_count;
    }

    /// Back to the first sub; the subs themselves are not reset.
    void reset() {
        m_started = true;
        m_index = 0;
        m_current = nullptr;
    }

    /// The sub that yields the next element; CEndOfEnumError naming `owner` at the end.
    E& current(const IBase* owner) {
        m_started = true;
        advance();
        if (!m_current)
            throw CEndOfEnumError(owner);
        return *m_current;
    }

private:
    void advance() {
        if (m_current && !m_current->hasMore()) {
            m_current = nullptr;
            ++m_index;
        }
        while (!m_current && m_index < m_subEnums->getCount()) {
            m_current = dynamic_cast<E*>(m_subEnums->getAt(m_index));
            if (m_current && m_current->hasMore())
                break;
            m_current = nullptr;
            ++m_index;
        }
    }

    P<IArray> m_subEnums;
    P<E> m_current;
    int m_index;
    int m_count;
    bool m_started;
};

} // namespace rilo

#endif
