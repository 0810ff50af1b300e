#include "rilo/win32/CDiskStreamFactory.h"

#include "rilo/CFileNotFoundError.h"
#include "rilo/IURI.h"
#include "rilo/win32/CDiskIOStream.h"
#include "rilo/win32/CDiskInStream.h"
#include "rilo/win32/CDiskOutStream.h"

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

CDiskStreamFactory::CDiskStreamFactory() {}

CDiskStreamFactory::~CDiskStreamFactory() {}

bool CDiskStreamFactory::serves(const IURI* uri) {
    return uri && (uri->isScheme(String::lit("file")) || !uri->hasScheme());
}

P<IInStream>& CDiskStreamFactory::tryOpenInStream(P<IInStream>& out, const IURI* uri, int share) {
    out = nullptr;
    if (serves(uri)) {
        P<CDiskInStream> s;
        makeDiskInStream(s, uri, share);
        out = s;
    }
    return out;
}

P<IInStream>& CDiskStreamFactory::openInStream(P<IInStream>& out, const IURI* uri, int share) {
    if (!tryOpenInStream(out, uri, share)) throw CFileNotFoundError(uri);
    return out;
}

P<IResetableInStream>& CDiskStreamFactory::tryOpenResetableInStream(P<IResetableInStream>& out, const IURI* uri, int share) {
    out = nullptr;
    if (serves(uri)) {
        P<CDiskInStream> s;
        makeDiskInStream(s, uri, share);
        out = s;
    }
    return out;
}

P<IResetableInStream>& CDiskStreamFactory::openResetableInStream(P<IResetableInStream>& out, const IURI* uri, int share) {
    if (!tryOpenResetableInStream(out, uri, share)) throw CFileNotFoundError(uri);
    return out;
}

P<ISeekableInStream>& CDiskStreamFactory::tryOpenSeekableInStream(P<ISeekableInStream>& out, const IURI* uri, int share) {
    out = nullptr;
    if (serves(uri)) {
        P<CDiskInStream> s;
        makeDiskInStream(s, uri, share);
        out = s;
    }
    return out;
}

P<ISeekableInStream>& CDiskStreamFactory::openSeekableInStream(P<ISeekableInStream>& out, const IURI* uri, int share) {
    if (!tryOpenSeekableInStream(out, uri, share)) throw CFileNotFoundError(uri);
    return out;
}

P<IOutStream>& CDiskStreamFactory::tryOpenOutStream(P<IOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    out = nullptr;
    if (serves(uri)) {
        P<CDiskOutStream> s;
        makeDiskOutStream(s, uri, share, creation, deleteOnClose);
        out = s;
    }
    return out;
}

P<IOutStream>& CDiskStreamFactory::openOutStream(P<IOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    if (!tryOpenOutStream(out, uri, share, creation, deleteOnClose)) throw CFileNotFoundError(uri);
    return out;
}

P<IResetableOutStream>& CDiskStreamFactory::tryOpenResetableOutStream(P<IResetableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    out = nullptr;
    if (serves(uri)) {
        P<CDiskOutStream> s;
        makeDiskOutStream(s, uri, share, creation, deleteOnClose);
        out = s;
    }
    return out;
}

P<IResetableOutStream>& CDiskStreamFactory::openResetableOutStream(P<IResetableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    if (!tryOpenResetableOutStream(out, uri, share, creation, deleteOnClose)) throw CFileNotFoundError(uri);
    return out;
}

P<ISeekableOutStream>& CDiskStreamFactory::tryOpenSeekableOutStream(P<ISeekableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    out = nullptr;
    if (serves(uri)) {
        P<CDiskOutStream> s;
        makeDiskOutStream(s, uri, share, creation, deleteOnClose);
        out = s;
    }
    return out;
}

P<ISeekableOutStream>& CDiskStreamFactory::openSeekableOutStream(P<ISeekableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    if (!tryOpenSeekableOutStream(out, uri, share, creation, deleteOnClose)) throw CFileNotFoundError(uri);
    return out;
}

P<IIOStream>& CDiskStreamFactory::tryOpenIOStream(P<IIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    out = nullptr;
    if (serves(uri)) {
        P<CDiskIOStream> s;
        makeDiskIOStream(s, uri, share, creation, 3, deleteOnClose);
        out = s;
    }
    return out;
}

P<IIOStream>& CDiskStreamFactory::openIOStream(P<IIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    if (!tryOpenIOStream(out, uri, share, creation, deleteOnClose)) throw CFileNotFoundError(uri);
    return out;
}

P<IResetableIOStream>& CDiskStreamFactory::tryOpenResetableIOStream(P<IResetableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    out = nullptr;
    if (serves(uri)) {
        P<CDiskIOStream> s;
        makeDiskIOStream(s, uri, share, creation, 3, deleteOnClose);
        out = s;
    }
    return out;
}

P<IResetableIOStream>& CDiskStreamFactory::openResetableIOStream(P<IResetableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    if (!tryOpenResetableIOStream(out, uri, share, creation, deleteOnClose)) throw CFileNotFoundError(uri);
    return out;
}

P<ISeekableIOStream>& CDiskStreamFactory::tryOpenSeekableIOStream(P<ISeekableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    out = nullptr;
    if (serves(uri)) {
        P<CDiskIOStream> s;
        makeDiskIOStream(s, uri, share, creation, 3, deleteOnClose);
        out = s;
    }
    return out;
}

P<ISeekableIOStream>& CDiskStreamFactory::openSeekableIOStream(P<ISeekableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) {
    if (!tryOpenSeekableIOStream(out, uri, share, creation, deleteOnClose)) throw CFileNotFoundError(uri);
    return out;
}

} // namespace win32
} // namespace rilo
