#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "rilo/CDateTime.h"
#include "rilo/CFileTimes.h"
#include "rilo/ITimeManager.h"
#include "rilo/win32/CTimeManager.h"
#include "rilo/win32/WinHelpers.h"
#include "instants.h"
#include "../support/textOf.h"

using namespace rilo;
using rilo::win32::CTimeManager;

namespace {

const int64_t instant1601 = -rilo::win32::FILETIME_1900_MICROSECONDS;

struct Fields {
    int year, month, day, hour, minute, second, millisecond, microsecond, dayOfWeek;
};

Fields fieldsOf(const TimeRecord& r) {
    return Fields{r.year, r.month, r.day, r.hour, r.minute, r.second, r.millisecond, r.microsecond, r.dayOfWeek};
}

bool operator==(const Fields& a, const Fields& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.millisecond == b.millisecond && a.microsecond == b.microsecond &&
           a.dayOfWeek == b.dayOfWeek;
}

std::ostream& operator<<(std::ostream& os, const Fields& f) {
    return os << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":" << f.second
              << "." << f.millisecond << "." << f.microsecond << " dow " << f.dayOfWeek;
}

TimeRecord record(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    TimeRecord r = {};
    r.year = y;
    r.month = mo;
    r.day = d;
    r.hour = h;
    r.minute = mi;
    r.second = s;
    r.millisecond = ms;
    return r;
}

// The zone information the injected manager reports.
TIME_ZONE_INFORMATION injectedZone;
DWORD WINAPI injectedGetTimeZoneInformation(LPTIME_ZONE_INFORMATION out) {
    *out = injectedZone;
    return TIME_ZONE_ID_UNKNOWN;
}

// A manager without any of the optional Windows functions, on a given zone.
CTimeManager::EntryPoints fallbackOnly() {
    CTimeManager::EntryPoints e = {};
    e.getTimeZoneInformation = &injectedGetTimeZoneInformation;
    return e;
}

} // namespace

TEST(TimeManager, UTCRecordsOfInstants) {
    P<ITimeManager> tm = getTimeManager();
    struct Case {
        int64_t us;
        Fields expected;
    };
    const Case cases[] = {
        {0, {1900, 1, 1, 0, 0, 0, 0, 0, 1}},
        {utcMicros(1900, 1, 1, 0, 0, 3, 1, 500), {1900, 1, 1, 0, 0, 3, 1, 500, 1}},
        {utcMicros(2021, 7, 4, 15, 4, 5, 6, 7), {2021, 7, 4, 15, 4, 5, 6, 7, 0}},
        {utcMicros(2000, 2, 29, 23, 59, 59, 999, 999), {2000, 2, 29, 23, 59, 59, 999, 999, 2}},
        {utcMicros(1601, 1, 1), {1601, 1, 1, 0, 0, 0, 0, 0, 1}},
        {utcMicros(1899, 12, 31, 23, 59, 59), {1899, 12, 31, 23, 59, 59, 0, 0, 0}},
        {utcMicros(9999, 12, 31, 23, 59, 59), {9999, 12, 31, 23, 59, 59, 0, 0, 5}},
        // Before 1601 Windows cannot convert: the record of 1601-01-01 00:00.
        {utcMicros(1600, 12, 31, 23, 59, 59), {1601, 1, 1, 0, 0, 0, 0, 0, 1}},
        {instant1601 - 1, {1601, 1, 1, 0, 0, 0, 0, 0, 1}},
        {INT64_MIN, {1601, 1, 1, 0, 0, 0, 0, 0, 1}},
        {INT64_MAX, {1601, 1, 1, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        TimeRecord r;
        tm->microsecondsToSystemTime(r, c.us);
        EXPECT_EQ(fieldsOf(r), c.expected) << c.us;
        EXPECT_EQ(r.zoneOffset, 0);
        EXPECT_EQ(r.zoneBias, 0);
        EXPECT_EQ(r.appliedOffset, 0);
    }
    TimeRecord a, b;
    tm->millisecondsToSystemTime(a, 1000);
    tm->microsecondsToSystemTime(b, 1000000);
    EXPECT_EQ(fieldsOf(a), fieldsOf(b));
    EXPECT_EQ(a.second, 1);
}

TEST(TimeManager, UTCRecordsToInstants) {
    P<ITimeManager> tm = getTimeManager();
    TimeRecord r = record(2021, 7, 4, 15, 4, 5, 6);
    r.microsecond = 7;
    r.dayOfWeek = 3; // wrong on purpose: the by-reference forms correct it
    EXPECT_EQ(tm->systemTimeToMicroseconds(r), utcMicros(2021, 7, 4, 15, 4, 5, 6));
    EXPECT_EQ(r.dayOfWeek, 0);
    r.dayOfWeek = 3;
    EXPECT_EQ(tm->systemTimeToMilliseconds(r), utcMicros(2021, 7, 4, 15, 4, 5, 6) / 1000);
    EXPECT_EQ(r.dayOfWeek, 0);
    // Invalid records read as 1601-01-01 00:00, consistently.
    TimeRecord bad = record(2021, 13, 1, 0, 0, 0);
    EXPECT_EQ(tm->systemTimeToMicroseconds(bad), instant1601);
    EXPECT_EQ(bad.dayOfWeek, 1);
    EXPECT_EQ(tm->localTimeToMicroseconds(record(2021, 2, 30, 0, 0, 0)), instant1601);
    EXPECT_EQ(tm->localTimeToMicroseconds(record(-5, 1, 1, 0, 0, 0)), instant1601);
}

TEST(TimeManager, ClockAgreesWithItself) {
    P<ITimeManager> tm = getTimeManager();
    int64_t before = tm->nowMicroseconds();
    int64_t ms = tm->now();
    int64_t after = tm->nowMicroseconds();
    EXPECT_GE(ms, before / 1000);
    EXPECT_LE(ms, after / 1000);
    EXPECT_GT(before, utcMicros(2020, 1, 1));
    TimeRecord now;
    tm->getSystemTime(now);
    TimeRecord fromClock;
    tm->microsecondsToSystemTime(fromClock, tm->nowMicroseconds());
    EXPECT_EQ(now.year, fromClock.year);
    EXPECT_EQ(now.millisecond, 0);
    EXPECT_EQ(now.zoneOffset, 0);
}

TEST(TimeManager, RecordConversionsKeepUnconvertibleRecords) {
    P<ITimeManager> tm = getTimeManager();
    TimeRecord bad = record(2021, 13, 40, 25, 0, 0, 123);
    TimeRecord out;
    tm->systemToLocalTime(out, bad);
    EXPECT_EQ(fieldsOf(out), fieldsOf(bad));
    EXPECT_EQ(out.millisecond, 123);
    tm->localToSystemTime(out, bad);
    EXPECT_EQ(fieldsOf(out), fieldsOf(bad));
    // Converting a record into itself works too.
    TimeRecord same = record(2021, 7, 4, 15, 4, 5, 6);
    CTimeManager fallback(fallbackOnly());
    fallback.systemToLocalTime(same, same);
    EXPECT_EQ(same.hour, 15);
    EXPECT_EQ(same.millisecond, 6); // no conversion function: a copy
}

TEST(TimeManager, DatesAndTimesInUSEnglish) {
    if (GetUserDefaultLCID() != 0x409) GTEST_SKIP() << "user locale is not en-US";
    P<ITimeManager> tm = getTimeManager();
    int64_t us = utcMicros(2021, 7, 4, 15, 4, 5);
    EXPECT_EQ(textOf(tm->formatDate(us)), L"7/4/2021");
    EXPECT_EQ(textOf(tm->formatTime(us)), L"3:04 PM");
    EXPECT_EQ(textOf(tm->formatDateTime(us)), L"7/4/2021 3:04 PM");
    EXPECT_EQ(textOf(tm->formatDateTime(utcMicros(1999, 12, 31, 0, 30))), L"12/31/1999 12:30 AM");
}

TEST(CDateTime, UTCFactories) {
    CDateTime epoch = CDateTime::fromUTCMilliseconds(0);
    EXPECT_EQ(epoch.getYear(), 1900);
    EXPECT_EQ(epoch.getMonth(), 1);
    EXPECT_EQ(epoch.getDay(), 1);
    EXPECT_EQ(epoch.getHour(), 0);
    EXPECT_EQ(epoch.getMinute(), 0);
    EXPECT_EQ(epoch.getSecond(), 0);
    EXPECT_EQ(epoch.getZone(), 1440);
    CDateTime a = CDateTime::fromUTCMilliseconds(1000);
    CDateTime b = CDateTime::fromUTCMicroseconds(1000000);
    EXPECT_EQ(a.getSecond(), 1);
    EXPECT_EQ(b.getSecond(), 1);
    EXPECT_EQ(a.getZone(), b.getZone());
    CDateTime c = CDateTime::fromUTCMicroseconds(utcMicros(2021, 7, 4, 15, 4, 5));
    EXPECT_EQ(c.getYear(), 2021);
    EXPECT_EQ(c.getMonth(), 7);
    EXPECT_EQ(c.getDay(), 4);
    EXPECT_EQ(c.getHour(), 15);
    EXPECT_EQ(c.getMinute(), 4);
    EXPECT_EQ(c.getSecond(), 5);
    EXPECT_TRUE(c.isUTC());
}

TEST(CFileTimes, ValuesAndBreakDown) {
    int64_t created = utcMicros(2020, 1, 2, 3, 4, 5) / 1000;
    int64_t accessed = utcMicros(2021, 7, 4, 15, 4, 5) / 1000;
    int64_t written = utcMicros(2022, 12, 31, 23, 59, 58) / 1000;
    P<IFileTimes> utc(new CFileTimes(created, accessed, written, true), adoptRef);
    EXPECT_EQ(utc->getCreationTimeValue(), created);
    EXPECT_EQ(utc->getLastAccessTimeValue(), accessed);
    EXPECT_EQ(utc->getLastWriteTimeValue(), written);
    EXPECT_EQ(utc->getCreationTime().getYear(), 2020);
    EXPECT_EQ(utc->getLastAccessTime().getHour(), 15);
    EXPECT_EQ(utc->getLastWriteTime().getSecond(), 58);
    EXPECT_EQ(utc->getLastWriteTime().getZone(), 1440);
    P<IFileTimes> local(new CFileTimes(created, accessed, written, false), adoptRef);
    EXPECT_EQ(local->getLastWriteTimeValue(), written);
    CDateTime expected = CDateTime::fromLocalMilliseconds(written);
    CDateTime got = local->getLastWriteTime();
    EXPECT_EQ(got.getHour(), expected.getHour());
    EXPECT_EQ(got.getDay(), expected.getDay());
    EXPECT_NE(got.getZone(), 1440);
}

TEST(DaylightRules, CompareTransition) {
    const SYSTEMTIME lastSundayOfMarch = rule(3, 0, 5, 2);
    const SYSTEMTIME firstSundayOfOctober = rule(10, 0, 1, 2);
    const SYSTEMTIME secondTuesdayOfFebruary = rule(2, 2, 2, 0, 30);
    struct Case {
        SYSTEMTIME time;
        SYSTEMTIME transition;
        int expected;
    };
    const Case cases[] = {
        {systemTime(2021, 3, 28, 2, 0), lastSundayOfMarch, 0},
        {systemTime(2021, 3, 28, 1, 59), lastSundayOfMarch, -1},
        {systemTime(2021, 3, 28, 2, 0, 1), lastSundayOfMarch, 1},
        {systemTime(2021, 3, 28, 2, 0, 0, 1), lastSundayOfMarch, 1},
        {systemTime(2021, 3, 28, 2, 1), lastSundayOfMarch, 1},
        {systemTime(2021, 3, 21, 12, 0), lastSundayOfMarch, -1},
        {systemTime(2021, 3, 29, 0, 0), lastSundayOfMarch, 1},
        {systemTime(2021, 2, 28, 12, 0), lastSundayOfMarch, -1},
        {systemTime(2021, 4, 1, 0, 0), lastSundayOfMarch, 1},
        // Week 5 is the last such day: March 2020 has five Sundays, the 29th the last.
        {systemTime(2020, 3, 29, 2, 0), lastSundayOfMarch, 0},
        {systemTime(2020, 3, 22, 2, 0), lastSundayOfMarch, -1},
        {systemTime(2021, 10, 3, 2, 0), firstSundayOfOctober, 0},
        {systemTime(2021, 10, 2, 23, 0), firstSundayOfOctober, -1},
        {systemTime(2020, 10, 4, 2, 0), firstSundayOfOctober, 0},
        {systemTime(2021, 2, 9, 0, 30), secondTuesdayOfFebruary, 0},
        {systemTime(2021, 2, 9, 0, 29), secondTuesdayOfFebruary, -1},
        {systemTime(2021, 2, 16, 0, 0), secondTuesdayOfFebruary, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTimeManager::compareTransition(c.time, c.transition), c.expected)
            << c.time.wYear << "-" << c.time.wMonth << "-" << c.time.wDay << " " << c.time.wHour << ":"
            << c.time.wMinute;
    }
}

TEST(DaylightRules, BiasAtUTCAndAtLocal) {
    const TIME_ZONE_INFORMATION berlin = berlinZone();
    const TIME_ZONE_INFORMATION sydney = sydneyZone();
    TIME_ZONE_INFORMATION noDaylight = berlin;
    noDaylight.DaylightDate.wMonth = 0;
    struct Case {
        const TIME_ZONE_INFORMATION* zone;
        int64_t utc;
        LONG bias;
    };
    const Case cases[] = {
        {&berlin, utcMicros(2021, 1, 15, 12), -60},
        {&berlin, utcMicros(2021, 7, 4, 12), -120},
        // Spring forward at 02:00 standard time (01:00 UTC), back at 03:00 summer time.
        {&berlin, utcMicros(2021, 3, 28, 0, 59), -60},
        {&berlin, utcMicros(2021, 3, 28, 1, 0), -120},
        {&berlin, utcMicros(2021, 10, 31, 0, 59), -120},
        {&berlin, utcMicros(2021, 10, 31, 1, 0), -60},
        {&sydney, utcMicros(2021, 1, 15, 12), -660},
        {&sydney, utcMicros(2021, 7, 4, 12), -600},
        {&sydney, utcMicros(2021, 10, 2, 15, 59), -600},
        {&sydney, utcMicros(2021, 10, 2, 16, 0), -660},
        {&sydney, utcMicros(2021, 4, 3, 15, 59), -660},
        {&sydney, utcMicros(2021, 4, 3, 16, 0), -600},
        // The shifted readings straddle a new year.
        {&sydney, utcMicros(2020, 12, 31, 13, 30), -660},
        {&noDaylight, utcMicros(2021, 7, 4, 12), -60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTimeManager::ruleBiasAtUTC(*c.zone, c.utc), c.bias) << c.utc;
        // The local reading of the same instant gives the same bias, away from the
        // ambiguous hour after a change back.
        int64_t local = c.utc - c.bias * minuteMicros;
        if (c.utc != utcMicros(2021, 10, 31, 1, 0) && c.utc != utcMicros(2021, 10, 31, 0, 59) &&
            c.utc != utcMicros(2021, 4, 3, 16, 0) && c.utc != utcMicros(2021, 4, 3, 15, 59)) {
            EXPECT_EQ(CTimeManager::ruleBiasAtLocal(*c.zone, local), c.bias) << c.utc;
        }
    }
}

TEST(DaylightRules, ManagerWithoutOptionalFunctions) {
    injectedZone = berlinZone();
    CTimeManager tm(fallbackOnly());
    int64_t summer = utcMicros(2021, 7, 4, 12, 0, 0, 1, 500);
    EXPECT_EQ(tm.utcToLocal(summer), summer + 2 * hourMicros);
    EXPECT_EQ(tm.localToUTC(summer + 2 * hourMicros), summer);
    EXPECT_EQ(tm.getLocalOffset(summer), 2 * hourMicros);
    EXPECT_EQ(tm.getTimeZoneBias(), hourMicros);
    TimeRecord r;
    tm.microsecondsToLocalTime(r, summer);
    EXPECT_EQ(fieldsOf(r), (Fields{2021, 7, 4, 14, 0, 0, 1, 500, 0}));
    EXPECT_EQ(r.zoneOffset, 120);
    EXPECT_EQ(r.zoneBias, hourMicros);
    EXPECT_EQ(r.appliedOffset, 2 * hourMicros);
    EXPECT_EQ(tm.localTimeToMicroseconds(r), utcMicros(2021, 7, 4, 12, 0, 0, 1));
    tm.millisecondsToLocalTime(r, utcMicros(2021, 1, 15, 12) / 1000);
    EXPECT_EQ(r.hour, 13);
    EXPECT_EQ(r.zoneOffset, 60);
    // Without the record conversions, the records come back unchanged.
    TimeRecord in = record(2021, 7, 4, 12, 0, 0, 5), out;
    tm.systemToLocalTime(out, in);
    EXPECT_EQ(fieldsOf(out), fieldsOf(in));
    tm.localToSystemTime(out, in);
    EXPECT_EQ(fieldsOf(out), fieldsOf(in));

    injectedZone = sydneyZone();
    int64_t january = utcMicros(2021, 1, 15, 12);
    EXPECT_EQ(tm.utcToLocal(january), january + 11 * hourMicros);
    EXPECT_EQ(tm.localToUTC(january + 11 * hourMicros), january);
    int64_t july = utcMicros(2021, 7, 15, 12);
    EXPECT_EQ(tm.utcToLocal(july), july + 10 * hourMicros);
}

TEST(DaylightRules, UnconvertibleInstants) {
    injectedZone = berlinZone();
    CTimeManager fallback(fallbackOnly());
    CTimeManager real;
    for (CTimeManager* tm : {&fallback, &real}) {
        int64_t early = utcMicros(1500, 6, 1);
        EXPECT_EQ(tm->utcToLocal(early), instant1601);
        EXPECT_EQ(tm->localToUTC(early), instant1601);
        EXPECT_EQ(tm->getLocalOffset(early), 0);
        TimeRecord r;
        tm->microsecondsToLocalTime(r, early);
        EXPECT_EQ(fieldsOf(r), (Fields{1601, 1, 1, 0, 0, 0, 0, 0, 1}));
        tm->microsecondsToLocalTime(r, INT64_MIN);
        EXPECT_EQ(fieldsOf(r), (Fields{1601, 1, 1, 0, 0, 0, 0, 0, 1}));
        EXPECT_EQ(r.appliedOffset, 0);
    }
}
