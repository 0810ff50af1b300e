#ifndef RILO_WIN32_CDISKSTREAMFACTORY_H
#define RILO_WIN32_CDISKSTREAMFACTORY_H

#include "rilo/CObject.h"
#include "rilo/IStreamFactory.h"

namespace rilo {
namespace win32 {

class CDiskIOStream;
class CDiskInStream;
class CDiskOutStream;

/// Serves "file" URIs (any letter case) and URIs without a scheme with disk streams;
/// declines every other URI. In-out streams always open for reading and writing.
class CDiskStreamFactory : public CObject, public virtual IStreamFactory {
public:
    CDiskStreamFactory();
    ~CDiskStreamFactory() override;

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

    /// Whether the URI is one for disk streams.
    static bool serves(const IURI* uri);
};

P<CDiskInStream>& makeDiskInStream(P<CDiskInStream>& out, const IURI* uri, int share);
P<CDiskOutStream>& makeDiskOutStream(P<CDiskOutStream>& out, const IURI* uri, int share, int creation,
                                     bool deleteOnClose);
P<CDiskIOStream>& makeDiskIOStream(P<CDiskIOStream>& out, const IURI* uri, int share, int creation, int access,
                                   bool deleteOnClose);

} // namespace win32
} // namespace rilo

#endif
