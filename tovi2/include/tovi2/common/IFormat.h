#ifndef TOVI2_COMMON_IFORMAT_H
#define TOVI2_COMMON_IFORMAT_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/P.h"

namespace rilo {
class IURI;
class String;
}

namespace tovi2 {
namespace common {

/// A target file the host writes through a plug-in.
class IFormat : public virtual rilo::IBase {
public:
    virtual bool isOpen() = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual rilo::P<rilo::IURI>& getURI(rilo::P<rilo::IURI>& out) = 0;
    virtual bool isSeekable() = 0;
    virtual rilo::String& getPluginName(rilo::String& out) = 0;
    virtual int64_t seek(int a, int b) = 0;
};

} // namespace common
} // namespace tovi2

#endif
