#include "rilo/CDateTime.h"

#include "rilo/ITimeManager.h"

namespace rilo {

CDateTime::CDateTime(int32_t year_, int32_t month_, int32_t day_, int32_t hour_, int32_t minute_,
                     int32_t second_, int32_t zone_)
    : year(year_), month(month_), day(day_), hour(hour_), minute(minute_), second(second_), zone(zone_) {}

CDateTime::CDateTime(const CDateTime& other)
    : CObject(other),
      year(other.year),
      month(other.month),
      day(other.day),
      hour(other.hour),
      minute(other.minute),
      second(other.second),
      zone(other.zone) {}

CDateTime& CDateTime::operator=(const CDateTime& other) {
    year = other.year;
    month = other.month;
    day = other.day;
    hour = other.hour;
    minute = other.minute;
    second = other.second;
    zone = other.zone;
    return *this;
}

CDateTime CDateTime::fromLocalMicroseconds(int64_t microseconds) {
    TimeRecord r;
    getTimeManager()->microsecondsToLocalTime(r, microseconds);
    // A local value carries its offset from UTC in minutes.
    return CDateTime(r.year, r.month, r.day, r.hour, r.minute, r.second, r.zoneOffset);
}

CDateTime CDateTime::fromLocalMilliseconds(int64_t milliseconds) {
    return fromLocalMicroseconds(milliseconds * 1000);
}

CDateTime CDateTime::fromUTCMicroseconds(int64_t microseconds) {
    TimeRecord r;
    getTimeManager()->microsecondsToSystemTime(r, microseconds);
    return CDateTime(r.year, r.month, r.day, r.hour, r.minute, r.second, utcZone);
}

CDateTime CDateTime::fromUTCMilliseconds(int64_t milliseconds) {
    return fromUTCMicroseconds(milliseconds * 1000);
}

} // namespace rilo
