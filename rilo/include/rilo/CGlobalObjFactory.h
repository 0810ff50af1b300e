#ifndef RILO_CGLOBALOBJFACTORY_H
#define RILO_CGLOBALOBJFACTORY_H

#include <deque>
#include <map>

#include "rilo/CMutexLock.h"
#include "rilo/CObject.h"
#include "rilo/IMutex.h"
#include "rilo/IMutexFactory.h"
#include "rilo/P.h"

namespace rilo {

/// The process-wide registry of singletons, keyed by the address of a static tag.
/// Each singleton is made once, on first use; at unload they die last made first.
class CGlobalObjFactory : public CObject {
public:
    class IPtrHolder {
    public:
        virtual ~IPtrHolder() {}
        virtual void destroy() = 0;
        virtual void* get() = 0;
    };

    template <class T>
    class CPtrHolderImpl : public IPtrHolder {
    public:
        CPtrHolderImpl() : m_cell(new P<T>()) {}
        ~CPtrHolderImpl() override {
            P<T>* cell = m_cell;
            m_cell = nullptr;
            if (cell) {
                *cell = nullptr;
                delete cell;
            }
        }
        void destroy() override { delete this; }
        void* get() override { return m_cell; }
        P<T>& cell() { return *m_cell; }

    private:
        P<T>* m_cell;
    };

    struct Holder {
        Holder();
        ~Holder();
        /// Not usable (any more): ready cleared, dead set.
        void markDead();
        P<CGlobalObjFactory> factory;
        volatile unsigned int ready[2];
        volatile unsigned int dead[2];
    };

    CGlobalObjFactory();
    ~CGlobalObjFactory() override;

    static Holder& getInstance();
    /// True once the holder is being destroyed (the module unloads or the process exits):
    /// getInstance would then stop in the debugger. Safe to call at any time.
    static bool isGone();

    /// The cell of the singleton registered under key, made by creator on the first
    /// call. The creator stores a new object into the P it is given and returns it.
    /// The cell is borrowed and lives until the factory is destroyed.
    template <class T>
    P<T>& getObject(const void* key, P<T>& (*creator)(P<T>&)) {
        {
            CMutexLock lock(m_mapMutex);
            typename Registry::iterator it = m_registry.find(key);
            if (it != m_registry.end()) return *static_cast<P<T>*>(it->second->get());
        }
        CMutexLock creation(m_creationMutex);
        if (m_registry.find(key) == m_registry.end()) {
            P<T> made;
            P<T> result = creator(made);
            CPtrHolderImpl<T>* holder = new CPtrHolderImpl<T>();
            holder->cell() = result;
            CMutexLock lock(m_mapMutex);
            try {
                m_order.push_back(holder);
                m_registry[key] = holder;
            } catch (...) {
                if (!m_order.empty() && m_order.back() == holder) m_order.pop_back();
                holder->destroy();
                throw;
            }
        }
        CMutexLock lock(m_mapMutex);
        return *static_cast<P<T>*>(m_registry[key]->get());
    }

private:
    typedef std::map<const void*, IPtrHolder*> Registry;
    Registry m_registry;
    std::deque<IPtrHolder*> m_order;
    P<IMutexFactory> m_mutexFactory;
    P<IMutex> m_creationMutex;
    P<IMutex> m_mapMutex;
};

/// The accessor pattern: take the factory, look the key up (making the singleton
/// with creator on first use), return the cell.
template <class T>
P<T>& getGlobalObject(const void* key, P<T>& (*creator)(P<T>&)) {
    P<CGlobalObjFactory> factory = CGlobalObjFactory::getInstance().factory;
    return factory->getObject<T>(key, creator);
}

} // namespace rilo

#endif
