// Local-time cases; ctest runs them once under TZ=Europe/Berlin and once under
// TZ=Australia/Sydney (RILO_TEST_ZONE names the zone), and skips them elsewhere.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "rilo/CDateTime.h"
#include "rilo/CFileTimes.h"
#include "rilo/ITimeManager.h"
#include "rilo/win32/CTimeManager.h"
#include "instants.h"

using namespace rilo;
using rilo::win32::CTimeManager;

namespace {

struct Zone {
    const char* name;
    int standardMinutes;  // local minus UTC
    int summerMonth;      // a month of daylight time
    int winterMonth;      // a month of standard time
};

const Zone zones[] = {
    {"Europe/Berlin", 60, 7, 1},
    {"Australia/Sydney", 600, 1, 7},
};

const Zone* currentZone() {
    const char* name = std::getenv("RILO_TEST_ZONE");
    if (!name) return nullptr;
    for (const Zone& z : zones) {
        if (std::string(z.name) == name) return &z;
    }
    return nullptr;
}

} // namespace

#define REQUIRE_ZONE(z)                                                         \
    const Zone* z = currentZone();                                              \
    if (!z) GTEST_SKIP() << "runs under a pinned TZ (see tests/time/CMakeLists.txt)"

TEST(LocalZone, SummerAndWinterInstants) {
    REQUIRE_ZONE(zone);
    P<ITimeManager> tm = getTimeManager();
    EXPECT_EQ(tm->getTimeZoneBias(), zone->standardMinutes * minuteMicros);
    struct Case {
        int month;
        int offsetMinutes;
    };
    const Case cases[] = {{zone->summerMonth, zone->standardMinutes + 60}, {zone->winterMonth, zone->standardMinutes}};
    for (const Case& c : cases) {
        int64_t utc = utcMicros(2021, c.month, 15, 12, 30, 0, 250, 125);
        EXPECT_EQ(tm->getLocalOffset(utc), c.offsetMinutes * minuteMicros);
        EXPECT_EQ(tm->utcToLocal(utc), utc + c.offsetMinutes * minuteMicros);
        EXPECT_EQ(tm->localToUTC(utc + c.offsetMinutes * minuteMicros), utc);

        TimeRecord r;
        tm->microsecondsToLocalTime(r, utc);
        int minutes = 12 * 60 + 30 + c.offsetMinutes;
        EXPECT_EQ(r.day, 15 + minutes / (24 * 60));
        EXPECT_EQ(r.hour, (minutes / 60) % 24);
        EXPECT_EQ(r.minute, minutes % 60);
        EXPECT_EQ(r.millisecond, 250);
        EXPECT_EQ(r.microsecond, 125);
        EXPECT_EQ(r.zoneOffset, c.offsetMinutes);
        EXPECT_EQ(r.appliedOffset, c.offsetMinutes * minuteMicros);
        EXPECT_EQ(r.zoneBias, zone->standardMinutes * minuteMicros);
        // Back again, truncated to whole milliseconds.
        EXPECT_EQ(tm->localTimeToMicroseconds(r), utc - 125);
        EXPECT_EQ(tm->localTimeToMilliseconds(r), (utc - 125) / 1000);

        CDateTime local = CDateTime::fromLocalMicroseconds(utc);
        EXPECT_EQ(local.getHour(), r.hour);
        EXPECT_EQ(local.getZone(), c.offsetMinutes);
        CDateTime inUTC = CDateTime::fromUTCMicroseconds(utc);
        EXPECT_EQ(inUTC.getHour(), 12);
        EXPECT_EQ(inUTC.getZone(), 1440);

        TimeRecord utcRecord;
        tm->microsecondsToSystemTime(utcRecord, utc);
        TimeRecord converted;
        tm->systemToLocalTime(converted, utcRecord);
        EXPECT_EQ(converted.hour, r.hour);
        EXPECT_EQ(converted.day, r.day);
        EXPECT_EQ(converted.millisecond, 0);
        TimeRecord back;
        tm->localToSystemTime(back, converted);
        EXPECT_EQ(back.hour, 12);
        EXPECT_EQ(back.minute, 30);
        EXPECT_EQ(back.day, 15);

        P<IFileTimes> times(new CFileTimes(utc / 1000, utc / 1000, utc / 1000, false), adoptRef);
        EXPECT_EQ(times->getLastWriteTime().getHour(), r.hour);
        EXPECT_EQ(times->getLastWriteTimeValue(), utc / 1000);
    }
    TimeRecord now;
    tm->getLocalTime(now);
    EXPECT_TRUE(now.zoneOffset == zone->standardMinutes || now.zoneOffset == zone->standardMinutes + 60);
}

TEST(LocalZone, RulesAgreeWithWindowsAllYear) {
    REQUIRE_ZONE(zone);
    CTimeManager real;
    CTimeManager::EntryPoints none = {};
    none.getTimeZoneInformation = &::GetTimeZoneInformation;
    CTimeManager rules(none);
    int mismatches = 0;
    for (int64_t utc = utcMicros(2021, 1, 1); utc < utcMicros(2022, 1, 1); utc += 15 * minuteMicros) {
        if (real.utcToLocal(utc) != rules.utcToLocal(utc) && ++mismatches < 5) {
            ADD_FAILURE() << "utcToLocal differs at " << utc;
        }
        // Local readings that exist exactly once convert back the same way.
        int64_t local = real.utcToLocal(utc);
        if (real.localToUTC(local) == utc && rules.localToUTC(local) != utc && ++mismatches < 5) {
            ADD_FAILURE() << "localToUTC differs at " << local;
        }
    }
    EXPECT_EQ(mismatches, 0);
}
