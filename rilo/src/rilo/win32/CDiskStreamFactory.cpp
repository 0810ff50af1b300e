#include "rilo/win32/CDiskStreamFactory.h"

#include "rilo/IURI.h"
#include "rilo/win32/CDiskIOStream.h"
#include "rilo/win32/CDiskInStream.h"
#include "rilo/win32/CDiskOutStream.h"

#include "../foundOrThrow.h"

namespace rilo {
namespace win32 {

P<CDiskInStream>& makeDiskInStream(P<CDiskInStream>& out, const IURI* uri, int share) {
    out = adopt(new CDiskInStream(uri, share));
    return out;
}

P<CDiskOutStream>& makeDiskOutStream(P<CDiskOutStream>& out, const IURI* uri, int share, int creation,
                                     bool deleteOnClose) {
    out = adopt(new CDiskOutStream(uri, share, creation, deleteOnClose));
    return out;
}

P<CDiskIOStream>& makeDiskIOStream(P<CDiskIOStream>& out, const IURI* uri, int share, int creation, int access,
                                   bool deleteOnClose) {
    out = adopt(new CDiskIOStream(uri, share, creation, access, deleteOnClose));
    return out;
}

namespace {

/// The core of every try-open: the stream `make` opens when the URI is one for disk
/// streams, else null.
template <class I, class Make>
P<I>& openServed(P<I>& out, const IURI* uri, Make make) {
    out = nullptr;
    if (CDiskStreamFactory::serves(uri))
        out = make();
    return out;
}

/// In-out streams always open for reading and writing.
const int readAndWrite = 3;

// Every interface form of a kind of stream opens the same disk stream.
template <class I>
P<I>& tryOpenDiskIn(P<I>& out, const IURI* uri, int share) {
    return openServed(out, uri, [&] {
        P<CDiskInStream> s;
        return makeDiskInStream(s, uri, share);
    });
}

template <class I>
P<I>& tryOpenDiskOut(P<I>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return openServed(out, uri, [&] {
        P<CDiskOutStream> s;
        return makeDiskOutStream(s, uri, share, creation, deleteOnClose);
    });
}

template <class I>
P<I>& tryOpenDiskIO(P<I>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return openServed(out, uri, [&] {
        P<CDiskIOStream> s;
        return makeDiskIOStream(s, uri, share, creation, readAndWrite, deleteOnClose);
    });
}

} // namespace

CDiskStreamFactory::CDiskStreamFactory() {}

CDiskStreamFactory::~CDiskStreamFactory() {}

bool CDiskStreamFactory::serves(const IURI* uri) {
    return uri && (uri->isScheme(String::lit("file")) || !uri->hasScheme());
}

P<IInStream>& CDiskStreamFactory::tryOpenInStream(P<IInStream>& out, const IURI* uri, int share) {
    return tryOpenDiskIn(out, uri, share);
}

P<IInStream>& CDiskStreamFactory::openInStream(P<IInStream>& out, const IURI* uri, int share) {
    return foundOrThrow(tryOpenInStream(out, uri, share), uri);
}

P<IResetableInStream>& CDiskStreamFactory::tryOpenResetableInStream(P<IResetableInStream>& out, const IURI* uri, int share) {
    return tryOpenDiskIn(out, uri, share);
}

P<IResetableInStream>& CDiskStreamFactory::openResetableInStream(P<IResetableInStream>& out, const IURI* uri, int share) {
    return foundOrThrow(tryOpenResetableInStream(out, uri, share), uri);
}

P<ISeekableInStream>& CDiskStreamFactory::tryOpenSeekableInStream(P<ISeekableInStream>& out, const IURI* uri, int share) {
    return tryOpenDiskIn(out, uri, share);
}

P<ISeekableInStream>& CDiskStreamFactory::openSeekableInStream(P<ISeekableInStream>& out, const IURI* uri, int share) {
    return foundOrThrow(tryOpenSeekableInStream(out, uri, share), uri);
}

P<IOutStream>& CDiskStreamFactory::tryOpenOutStream(P<IOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return tryOpenDiskOut(out, uri, share, creation, deleteOnClose);
}

P<IOutStream>& CDiskStreamFactory::openOutStream(P<IOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return foundOrThrow(tryOpenOutStream(out, uri, share, creation, deleteOnClose), uri);
}

P<IResetableOutStream>& CDiskStreamFactory::tryOpenResetableOutStream(P<IResetableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return tryOpenDiskOut(out, uri, share, creation, deleteOnClose);
}

P<IResetableOutStream>& CDiskStreamFactory::openResetableOutStream(P<IResetableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return foundOrThrow(tryOpenResetableOutStream(out, uri, share, creation, deleteOnClose), uri);
}

P<ISeekableOutStream>& CDiskStreamFactory::tryOpenSeekableOutStream(P<ISeekableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return tryOpenDiskOut(out, uri, share, creation, deleteOnClose);
}

P<ISeekableOutStream>& CDiskStreamFactory::openSeekableOutStream(P<ISeekableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return foundOrThrow(tryOpenSeekableOutStream(out, uri, share, creation, deleteOnClose), uri);
}

P<IIOStream>& CDiskStreamFactory::tryOpenIOStream(P<IIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return tryOpenDiskIO(out, uri, share, creation, deleteOnClose);
}

P<IIOStream>& CDiskStreamFactory::openIOStream(P<IIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return foundOrThrow(tryOpenIOStream(out, uri, share, creation, deleteOnClose), uri);
}

P<IResetableIOStream>& CDiskStreamFactory::tryOpenResetableIOStream(P<IResetableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return tryOpenDiskIO(out, uri, share, creation, deleteOnClose);
}

P<IResetableIOStream>& CDiskStreamFactory::openResetableIOStream(P<IResetableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return foundOrThrow(tryOpenResetableIOStream(out, uri, share, creation, deleteOnClose), uri);
}

P<ISeekableIOStream>& CDiskStreamFactory::tryOpenSeekableIOStream(P<ISeekableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return tryOpenDiskIO(out, uri, share, creation, deleteOnClose);
}

P<ISeekableIOStream>& CDiskStreamFactory::openSeekableIOStream(P<ISeekableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    return foundOrThrow(tryOpenSeekableIOStream(out, uri, share, creation, deleteOnClose), uri);
}

} // namespace win32
} // namespace rilo
