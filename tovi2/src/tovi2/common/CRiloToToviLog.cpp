/*
 * Turns calls on the library's log interface into writes to one host log. The four level methods
 * go through log, which reverses the level and drops the category and the two numbers; exceptions
 * go straight to the host.
 */
#include "tovi2/common/CRiloToToviLog.h"

namespace tovi2 {
namespace common {

CRiloToToviLog::CRiloToToviLog(IHostLog* hostLog) : m_hostLog(hostLog) {}

CRiloToToviLog::~CRiloToToviLog() {}

// Library level 0 (debug) becomes 3 and 3 (error) becomes 0. A level outside 0 to 3 is written as
// an error.
int CRiloToToviLog::toHostLevel(int libraryLevel) {
    return libraryLevel >= 0 && libraryLevel <= 3 ? 3 - libraryLevel : 0;
}

int CRiloToToviLog::fromHostLevel(int hostLevel) {
    return hostLevel >= 0 && hostLevel <= 3 ? 3 - hostLevel : 3;
}

// Both setters do nothing, because the level belongs to the host: getLevel asks it on each call.
void CRiloToToviLog::setCategoryLevel(const rilo::String& /*category*/, int /*level*/) {}

void CRiloToToviLog::setLevel(int /*minimum*/) {}

int CRiloToToviLog::getLevel() {
    return fromHostLevel(m_hostLog->getLevel());
}

void CRiloToToviLog::log(int level, const rilo::String& /*category*/, const rilo::String& message, int /*a*/,
                         int /*b*/) {
    m_hostLog->write(toHostLevel(level), message);
}

void CRiloToToviLog::logDebug(const rilo::String& category, const rilo::String& message) {
    log(0, category, message, -1, -1);
}

void CRiloToToviLog::logInfo(const rilo::String& category, const rilo::String& message) {
    log(1, category, message, -1, -1);
}

void CRiloToToviLog::logWarning(const rilo::String& category, const rilo::String& message) {
    log(2, category, message, -1, -1);
}

void CRiloToToviLog::logError(const rilo::String& category, const rilo::String& message) {
    log(3, category, message, -1, -1);
}

void CRiloToToviLog::logException(const rilo::String& /*category*/, const rilo::CException& error) {
    m_hostLog->writeException(0, error);
}

} // namespace common
} // namespace tovi2
