#ifndef RILO_CDATETIME_H
#define RILO_CDATETIME_H

#include <cstdint>

#include "rilo/CObject.h"

namespace rilo {

/// A broken-down instant: year to second and a zone field (1440 in UTC, else the
/// local offset from UTC in minutes). Made by the factories, passed by value.
class CDateTime : public CObject {
public:
    static const int32_t utcZone = 1440;

    static CDateTime fromLocalMicroseconds(int64_t microseconds);
    static CDateTime fromLocalMilliseconds(int64_t milliseconds);
    static CDateTime fromUTCMicroseconds(int64_t microseconds);
    static CDateTime fromUTCMilliseconds(int64_t milliseconds);

    CDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
              int32_t zone);
    CDateTime(const CDateTime& other);
    CDateTime& operator=(const CDateTime& other);

    int32_t getYear() const { return year; }
    int32_t getMonth() const { return month; }
    int32_t getDay() const { return day; }
    int32_t getHour() const { return hour; }
    int32_t getMinute() const { return minute; }
    int32_t getSecond() const { return second; }
    int32_t getZone() const { return zone; }
    bool isUTC() const { return zone == utcZone; }

private:
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
    int32_t zone;
};

} // namespace rilo

#endif
