#ifndef RILO_ILOGMANAGER_H
#define RILO_ILOGMANAGER_H

#include "rilo/ILog.h"
#include "rilo/P.h"

namespace rilo {

/// Filters messages by a minimum level and hands them to listeners registered per
/// category or, under the empty category, for all categories.
class ILogManager : public virtual ILog {
public:
    virtual void addListener(const String& category, P<ILog> listener) = 0;
    virtual void removeListener(const String& category, ILog* listener) = 0;
};

/// The process-wide log manager; never null.
ILogManager* getLogManager();

} // namespace rilo

#endif
