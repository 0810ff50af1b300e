/*
 * Opens streams by URI through a list of registered factories. Each tryOpen method hands
 * firstAnswer a lambda that puts the same request to one factory, and the matching open method
 * passes that result on to foundOrThrow together with the URI. The shared manager is obtained from
 * getStreamManager, and createStreamManager registers a disk factory with it before handing it
 * out. registerFactory and unregisterFactory change the factory list while holding m_mutex.
 */
#include "rilo/CStreamManager.h"

#include "rilo/CGlobalObjFactory.h"
#include "rilo/CInvalidArgError.h"
#include "rilo/IMutexFactory.h"
#include "rilo/IURI.h"
#include "rilo/win32/CDiskStreamFactory.h"

#include "foundOrThrow.h"

namespace rilo {

P<IStreamManager>& createStreamManager(P<IStreamManager>& out) {
    // The manager is built in a local and assigned to out last. If a step throws, out keeps its
    // old value and no manager without a disk factory gets out.
    P<IStreamManager> manager = adopt<IStreamManager>(new CStreamManager());
    P<IStreamFactory> disk = adopt<IStreamFactory>(new win32::CDiskStreamFactory());
    // The local reference to the disk factory ends with this function, so the P that
    // registerFactory stores is what keeps the factory alive.
    manager->registerFactory(disk.get());
    out = manager;
    return out;
}

P<IStreamManager>& getStreamManager() {
    // Only the address of key is used, its value is never set. Being static, it has the same
    // address on every call and can therefore identify this one global object.
    static char key;
    return getGlobalObject<IStreamManager>(&key, createStreamManager);
}

CStreamManager::CStreamManager() : m_mutex(createMutex()), m_factories(10) {}

CStreamManager::~CStreamManager() {}

// The caller's out travels through by reference and comes back as the result, which lets
// openInStream nest this call. The lambda captures uri and share by reference, so it must not
// outlive the call.
P<IInStream>& CStreamManager::tryOpenInStream(P<IInStream>& out, const IURI* uri, int share) {
    return firstAnswer(out, [&](IStreamFactory* f, P<IInStream>& o) -> P<IInStream>& { return f->tryOpenInStream(o, uri, share); });
}

// The attempt runs first, as the argument; foundOrThrow then receives out itself along with the
// uri that was asked for.
P<IInStream>& CStreamManager::openInStream(P<IInStream>& out, const IURI* uri, int share) {
    return foundOrThrow(tryOpenInStream(out, uri, share), uri);
}

P<IResetableInStream>& CStreamManager::tryOpenResetableInStream(P<IResetableInStream>& out, const IURI* uri, int share) {
    return firstAnswer(out, [&](IStreamFactory* f, P<IResetableInStream>& o) -> P<IResetableInStream>& { return f->tryOpenResetableInStream(o, uri, share); });
}

P<IResetableInStream>& CStreamManager::openResetableInStream(P<IResetableInStream>& out, const IURI* uri, int share) {
    return foundOrThrow(tryOpenResetableInStream(out, uri, share), uri);
}

P<ISeekableInStream>& CStreamManager::tryOpenSeekableInStream(P<ISeekableInStream>& out, const IURI* uri, int share) {
    return firstAnswer(out, [&](IStreamFactory* f, P<ISeekableInStream>& o) -> P<ISeekableInStream>& { return f->tryOpenSeekableInStream(o, uri, share); });
}

P<ISeekableInStream>& CStreamManager::openSeekableInStream(P<ISeekableInStream>& out, const IURI* uri, int share) {
    return foundOrThrow(tryOpenSeekableInStream(out, uri, share), uri);
}

// creation and deleteOnClose reach the factory unchanged. The input variants above have no such
// parameters and pass share alone.
P<IOutStream>& CStreamManager::tryOpenOutStream(P<IOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return firstAnswer(out, [&](IStreamFactory* f, P<IOutStream>& o) -> P<IOutStream>& { return f->tryOpenOutStream(o, uri, share, creation, deleteOnClose); });
}

P<IOutStream>& CStreamManager::openOutStream(P<IOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return foundOrThrow(tryOpenOutStream(out, uri, share, creation, deleteOnClose), uri);
}

P<IResetableOutStream>& CStreamManager::tryOpenResetableOutStream(P<IResetableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return firstAnswer(out, [&](IStreamFactory* f, P<IResetableOutStream>& o) -> P<IResetableOutStream>& { return f->tryOpenResetableOutStream(o, uri, share, creation, deleteOnClose); });
}

P<IResetableOutStream>& CStreamManager::openResetableOutStream(P<IResetableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return foundOrThrow(tryOpenResetableOutStream(out, uri, share, creation, deleteOnClose), uri);
}

P<ISeekableOutStream>& CStreamManager::tryOpenSeekableOutStream(P<ISeekableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return firstAnswer(out, [&](IStreamFactory* f, P<ISeekableOutStream>& o) -> P<ISeekableOutStream>& { return f->tryOpenSeekableOutStream(o, uri, share, creation, deleteOnClose); });
}

P<ISeekableOutStream>& CStreamManager::openSeekableOutStream(P<ISeekableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return foundOrThrow(tryOpenSeekableOutStream(out, uri, share, creation, deleteOnClose), uri);
}

P<IIOStream>& CStreamManager::tryOpenIOStream(P<IIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return firstAnswer(out, [&](IStreamFactory* f, P<IIOStream>& o) -> P<IIOStream>& { return f->tryOpenIOStream(o, uri, share, creation, deleteOnClose); });
}

P<IIOStream>& CStreamManager::openIOStream(P<IIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return foundOrThrow(tryOpenIOStream(out, uri, share, creation, deleteOnClose), uri);
}

P<IResetableIOStream>& CStreamManager::tryOpenResetableIOStream(P<IResetableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return firstAnswer(out, [&](IStreamFactory* f, P<IResetableIOStream>& o) -> P<IResetableIOStream>& { return f->tryOpenResetableIOStream(o, uri, share, creation, deleteOnClose); });
}

P<IResetableIOStream>& CStreamManager::openResetableIOStream(P<IResetableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return foundOrThrow(tryOpenResetableIOStream(out, uri, share, creation, deleteOnClose), uri);
}

P<ISeekableIOStream>& CStreamManager::tryOpenSeekableIOStream(P<ISeekableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return firstAnswer(out, [&](IStreamFactory* f, P<ISeekableIOStream>& o) -> P<ISeekableIOStream>& { return f->tryOpenSeekableIOStream(o, uri, share, creation, deleteOnClose); });
}

P<ISeekableIOStream>& CStreamManager::openSeekableIOStream(P<ISeekableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return foundOrThrow(tryOpenSeekableIOStream(out, uri, share, creation, deleteOnClose), uri);
}

void CStreamManager::registerFactory(IStreamFactory* factory) {
    // Null is refused before the lock is taken, so the list never receives a null factory from
    // here.
    if (!factory) {
        throw CInvalidArgError(String::lit("factory"), String::lit("CStreamManager::registerFactory"), this);
    }
    // The local P holds its own reference to the mutex. Locals are destroyed in reverse order, so
    // the lock is released before that reference is dropped.
    P<IMutex> mutex = m_mutex;
    CMutexLock lock(mutex);
    // Nothing checks for duplicates: a factory registered twice is in the list twice and has to be
    // unregistered twice.
    m_factories.add(P<IStreamFactory>(factory));
}

void CStreamManager::unregisterFactory(IStreamFactory* factory) {
    P<IMutex> mutex = m_mutex;
    CMutexLock lock(mutex);
    for (int i = 0; i < m_factories.getCount(); ++i) {
        // Factories are matched by object identity. Only the first match is removed, and returning
        // at once means the loop never goes on with indexes shifted by removeAt. An unknown
        // factory is ignored.
        if (m_factories[i].get() == factory) {
            m_factories.removeAt(i);
            return;
        }
    }
}

} // namespace rilo
