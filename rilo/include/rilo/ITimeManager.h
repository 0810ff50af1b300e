#ifndef RILO_ITIMEMANAGER_H
#define RILO_ITIMEMANAGER_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// A calendar record, in UTC or in local time.
struct TimeRecord {
    int32_t year;
    int32_t month;       ///< 1 to 12
    int32_t day;         ///< 1 to 31
    int32_t hour;
    int32_t minute;
    int32_t second;
    int32_t millisecond;
    int32_t microsecond; ///< 0 to 999, the part below the millisecond
    int32_t dayOfWeek;   ///< 0 = Sunday
    int32_t zoneOffset;  ///< local time minus UTC, minutes; 0 for a UTC record
    int64_t zoneBias;    ///< the zone's standard offset (local minus UTC), microseconds
    int64_t appliedOffset; ///< what was added to the UTC value for this record, microseconds
};

/// The clock and calendar service. Time values are signed 64-bit counts since
/// 1900-01-01 00:00 UTC in microseconds (us) or milliseconds (ms). An instant that
/// Windows cannot convert (before 1601, an invalid record) reads as 1601-01-01 00:00.
/// No operation throws. The slot order is fixed.
class ITimeManager : public virtual IBase {
public:
    virtual int64_t now() const = 0;            ///< ms
    virtual int64_t nowMicroseconds() const = 0;
    virtual TimeRecord& getLocalTime(TimeRecord& out) const = 0;
    virtual TimeRecord& getSystemTime(TimeRecord& out) const = 0;
    virtual TimeRecord& localToSystemTime(TimeRecord& out, const TimeRecord& local) const = 0;
    virtual TimeRecord& systemToLocalTime(TimeRecord& out, const TimeRecord& utc) const = 0;
    virtual void millisecondsToLocalTime(TimeRecord& out, int64_t ms) const = 0;
    virtual void microsecondsToLocalTime(TimeRecord& out, int64_t us) const = 0;
    virtual void millisecondsToSystemTime(TimeRecord& out, int64_t ms) const = 0;
    virtual void microsecondsToSystemTime(TimeRecord& out, int64_t us) const = 0;
    virtual int64_t localTimeToMicroseconds(TimeRecord local) const = 0;
    virtual int64_t localTimeToMilliseconds(TimeRecord local) const = 0;
    /// Also sets the record's day of week.
    virtual int64_t systemTimeToMilliseconds(TimeRecord& utc) const = 0;
    virtual int64_t systemTimeToMicroseconds(TimeRecord& utc) const = 0;
    /// The zone's standard offset (local minus UTC), us.
    virtual int64_t getTimeZoneBias() const = 0;
    /// Local minus UTC at that UTC instant (daylight saving included), us.
    virtual int64_t getLocalOffset(int64_t utc) const = 0;
    virtual int64_t utcToLocal(int64_t utc) const = 0;
    virtual int64_t localToUTC(int64_t local) const = 0;
    /// The user's short date / time (no seconds) of the UTC calendar fields; "" on failure.
    virtual String formatDate(int64_t us) const = 0;
    virtual String formatTime(int64_t us) const = 0;
    virtual String formatDateTime(int64_t us) const = 0;
};

/// The process-wide time manager, made on first use (a rilo::win32::CTimeManager).
P<ITimeManager>& getTimeManager();
/// The creator behind getTimeManager.
P<ITimeManager>& createTimeManager(P<ITimeManager>& out);

} // namespace rilo

#endif
