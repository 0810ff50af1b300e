/*
 * Opens streams by URI by offering the request to a list of factories until one of them fills the
 * caller's pointer. The private firstAnswer holds that loop once: its callable argument picks the
 * factory call to make, and its template type picks the stream kind. One mutex covers the walk and
 * stays held while a factory runs, so a slow factory holds up other threads that want the lock.
 * The result is passed through the out reference and is null when no factory answered.
 */
#ifndef RILO_CSTREAMMANAGER_H
#define RILO_CSTREAMMANAGER_H

#include "rilo/CObject.h"
#include "rilo/CMutexLock.h"
#include "rilo/IMutex.h"
#include "rilo/IStreamManager.h"
#include "rilo/TCleaningSimpleArray.h"

namespace rilo {

/// The stream manager: asks the registered factories in registration order under
/// its (re-entrant) lock; errors of a factory pass through with the lock released.
class CStreamManager : public CObject, public IStreamManager {
public:
    CStreamManager();
    ~CStreamManager() override;

    P<IInStream>& tryOpenInStream(P<IInStream>& out, const IURI* uri, int share) override;
    P<IInStream>& openInStream(P<IInStream>& out, const IURI* uri, int share) override;
    P<IResetableInStream>& tryOpenResetableInStream(P<IResetableInStream>& out, const IURI* uri, int share) override;
    P<IResetableInStream>& openResetableInStream(P<IResetableInStream>& out, const IURI* uri, int share) override;
    P<ISeekableInStream>& tryOpenSeekableInStream(P<ISeekableInStream>& out, const IURI* uri, int share) override;
    P<ISeekableInStream>& openSeekableInStream(P<ISeekableInStream>& out, const IURI* uri, int share) override;
    P<IOutStream>& tryOpenOutStream(P<IOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) override;
    P<IOutStream>& openOutStream(P<IOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) override;
    P<IResetableOutStream>& tryOpenResetableOutStream(P<IResetableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) override;
    P<IResetableOutStream>& openResetableOutStream(P<IResetableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) override;
    P<ISeekableOutStream>& tryOpenSeekableOutStream(P<ISeekableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) override;
    P<ISeekableOutStream>& openSeekableOutStream(P<ISeekableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) override;
    P<IIOStream>& tryOpenIOStream(P<IIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) override;
    P<IIOStream>& openIOStream(P<IIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) override;
    P<IResetableIOStream>& tryOpenResetableIOStream(P<IResetableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) override;
    P<IResetableIOStream>& openResetableIOStream(P<IResetableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) override;
    P<ISeekableIOStream>& tryOpenSeekableIOStream(P<ISeekableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) override;
    P<ISeekableIOStream>& openSeekableIOStream(P<ISeekableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) override;
    void registerFactory(IStreamFactory* factory) override;
    void unregisterFactory(IStreamFactory* factory) override;

private:
    /// The first non-null answer of ask(factory, out) over the factories, in order.
    template <class T, class Ask>
    P<T>& firstAnswer(P<T>& out, Ask ask) {
        // A counted copy of the mutex, declared before the lock so that it is destroyed after it.
        // The mutex therefore outlives the unlock even if a factory call drops the last reference
        // to this manager.
        P<IMutex> mutex = m_mutex;
        CMutexLock lock(mutex);
        // Cleared first because the loop ends on a non-null out: a pointer left over from the
        // caller would otherwise pass for the first factory's answer.
        out = nullptr;
        // The count is read again at each step: a factory may register another.
        for (int i = 0; i < m_factories.getCount(); ++i) {
            // The local reference keeps the factory alive during its own call, even if it
            // unregisters itself there, which the re-entrant lock permits on the same thread.
            P<IStreamFactory> factory = m_factories[i];
            if (!factory) continue;
            ask(factory.get(), out);
            // Later factories are not asked once one has answered.
            if (out) break;
        }
        return out;
    }

    P<IMutex> m_mutex;
    TCleaningSimpleArray<P<IStreamFactory>> m_factories;
};

} // namespace rilo

#endif
