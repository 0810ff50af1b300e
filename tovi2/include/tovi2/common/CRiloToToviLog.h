#ifndef TOVI2_COMMON_CRILOTOTOVILOG_H
#define TOVI2_COMMON_CRILOTOTOVILOG_H

#include "rilo/CObject.h"
#include "rilo/ILog.h"
#include "rilo/P.h"
#include "tovi2/common/IHostLog.h"

namespace tovi2 {
namespace common {

/// A listener of the library's log manager that passes every message on to one
/// host log, with the level turned round (the host counts 0 error ... 3 debug).
class CRiloToToviLog : public rilo::CObject, public virtual rilo::ILog {
public:
    explicit CRiloToToviLog(IHostLog* hostLog);
    ~CRiloToToviLog() override;

    /// True when the pointer is the wrapped host log.
    bool isFor(const IHostLog* hostLog) const { return m_hostLog.get() == hostLog; }

    static int toHostLevel(int libraryLevel);
    static int fromHostLevel(int hostLevel);

    void setCategoryLevel(const rilo::String& category, int level) override;
    void setLevel(int minimum) override;
    int getLevel() override;
    void log(int level, const rilo::String& category, const rilo::String& message, int a, int b) override;
    void logDebug(const rilo::String& category, const rilo::String& message) override;
    void logInfo(const rilo::String& category, const rilo::String& message) override;
    void logWarning(const rilo::String& category, const rilo::String& message) override;
    void logError(const rilo::String& category, const rilo::String& message) override;
    void logException(const rilo::String& category, const rilo::CException& error) override;

private:
    rilo::P<IHostLog> m_hostLog;
};

/// Bridges a host log to the log manager; false when null or already bridged.
bool attachHostLog(IHostLog* hostLog);
/// Removes the bridge of that log, if there is one.
void detachHostLog(IHostLog* hostLog);
/// Removes every bridge of the process.
void detachAllHostLogs();
/// How many host logs are bridged now (for tests).
int countHostLogBridges();

} // namespace common
} // namespace tovi2

#endif
