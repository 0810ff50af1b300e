#ifndef RILO_ISTREAMFACTORY_H
#define RILO_ISTREAMFACTORY_H

#include "rilo/IInStream.h"
#include "rilo/IResetableInStream.h"
#include "rilo/ISeekableInStream.h"
#include "rilo/IOutStream.h"
#include "rilo/IResetableOutStream.h"
#include "rilo/ISeekableOutStream.h"
#include "rilo/IIOStream.h"
#include "rilo/IResetableIOStream.h"
#include "rilo/ISeekableIOStream.h"
#include "rilo/P.h"

namespace rilo {

class IURI;

/// Opens streams by URI. Each kind has a try form, which stores null when the factory
/// does not serve the URI, followed by a throwing form, which raises CFileNotFoundError
/// instead. share: 0 exclusive, 1 others may read, 2 others may read and write;
/// creation: 1 open existing, 2 create always, 3 open or create. Each stores the
/// stream in out and returns out. The slot order is fixed.
class IStreamFactory : public virtual IBase {
public:
    virtual P<IInStream>& tryOpenInStream(P<IInStream>& out, const IURI* uri, int share) = 0;
    virtual P<IInStream>& openInStream(P<IInStream>& out, const IURI* uri, int share) = 0;
    virtual P<IResetableInStream>& tryOpenResetableInStream(P<IResetableInStream>& out, const IURI* uri, int share) = 0;
    virtual P<IResetableInStream>& openResetableInStream(P<IResetableInStream>& out, const IURI* uri, int share) = 0;
    virtual P<ISeekableInStream>& tryOpenSeekableInStream(P<ISeekableInStream>& out, const IURI* uri, int share) = 0;
    virtual P<ISeekableInStream>& openSeekableInStream(P<ISeekableInStream>& out, const IURI* uri, int share) = 0;
    virtual P<IOutStream>& tryOpenOutStream(P<IOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) = 0;
    virtual P<IOutStream>& openOutStream(P<IOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) = 0;
    virtual P<IResetableOutStream>& tryOpenResetableOutStream(P<IResetableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) = 0;
    virtual P<IResetableOutStream>& openResetableOutStream(P<IResetableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) = 0;
    virtual P<ISeekableOutStream>& tryOpenSeekableOutStream(P<ISeekableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) = 0;
    virtual P<ISeekableOutStream>& openSeekableOutStream(P<ISeekableOutStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) = 0;
    virtual P<IIOStream>& tryOpenIOStream(P<IIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) = 0;
    virtual P<IIOStream>& openIOStream(P<IIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) = 0;
    virtual P<IResetableIOStream>& tryOpenResetableIOStream(P<IResetableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) = 0;
    virtual P<IResetableIOStream>& openResetableIOStream(P<IResetableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) = 0;
    virtual P<ISeekableIOStream>& tryOpenSeekableIOStream(P<ISeekableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) = 0;
    virtual P<ISeekableIOStream>& openSeekableIOStream(P<ISeekableIOStream>& out, const IURI* uri, int share, int creation, bool deleteOnClose) = 0;
};

} // namespace rilo

#endif
