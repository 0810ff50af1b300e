#ifndef TOVI2_COMMON_IHOSTLOG_H
#define TOVI2_COMMON_IHOSTLOG_H

#include "rilo/IBase.h"

namespace rilo {
class CException;
class String;
}

namespace tovi2 {
namespace common {

/// The host's log. Its levels run 0 error, 1 warning, 2 information, 3 debug.
class IHostLog : public virtual rilo::IBase {
public:
    virtual int getLevel() = 0;
    virtual void write(int hostLevel, const rilo::String& message) = 0;
    virtual void writeException(int reserved, const rilo::CException& error) = 0;
};

} // namespace common
} // namespace tovi2

#endif
