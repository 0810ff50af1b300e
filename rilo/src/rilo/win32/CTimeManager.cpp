#include "rilo/win32/CTimeManager.h"

#include <objbase.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rilo/win32/WinHelpers.h"

namespace rilo {
namespace win32 {

namespace {

const int64_t microsecondsPerMinute = 60000000LL;

// What a zero FILETIME reads as: the answer for instants Windows cannot convert.
SYSTEMTIME firstSystemTime() {
    SYSTEMTIME st = {};
    st.wYear = 1601;
    st.wMonth = 1;
    st.wDay = 1;
    st.wDayOfWeek = 1; // a Monday
    return st;
}

SYSTEMTIME systemTimeOf(const TimeRecord& r) {
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(r.year);
    st.wMonth = static_cast<WORD>(r.month);
    st.wDay = static_cast<WORD>(r.day);
    st.wHour = static_cast<WORD>(r.hour);
    st.wMinute = static_cast<WORD>(r.minute);
    st.wSecond = static_cast<WORD>(r.second);
    st.wMilliseconds = static_cast<WORD>(r.millisecond);
    st.wDayOfWeek = static_cast<WORD>(r.dayOfWeek);
    return st;
}

// Year to second and the day of week from st; everything else 0.
void fillRecord(TimeRecord& out, const SYSTEMTIME& st) {
    out = TimeRecord();
    out.year = st.wYear;
    out.month = st.wMonth;
    out.day = st.wDay;
    out.hour = st.wHour;
    out.minute = st.wMinute;
    out.second = st.wSecond;
    out.dayOfWeek = st.wDayOfWeek;
}

// Records of values outside the WORD fields' range are not valid dates.
bool fitsSystemTime(const TimeRecord& r) {
    return r.year >= 0 && r.year <= 0xFFFF && r.month >= 0 && r.month <= 0xFFFF && r.day >= 0 &&
           r.day <= 0xFFFF && r.hour >= 0 && r.hour <= 0xFFFF && r.minute >= 0 && r.minute <= 0xFFFF &&
           r.second >= 0 && r.second <= 0xFFFF && r.millisecond >= 0 && r.millisecond <= 0xFFFF;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

int sign(int a, int b) {
    return a < b ? -1 : 1;
}

// Daylight time in force, from the two comparisons (hemisphere by the rules' months).
bool inDaylightTime(const TIME_ZONE_INFORMATION& zone, int d, int s) {
    if (zone.DaylightDate.wMonth < zone.StandardDate.wMonth) return d >= 0 && s < 0;
    return d >= 0 || s < 0;
}

String textOf(const std::vector<wchar_t>& buffer) {
    return String(buffer.data());
}

typedef int(WINAPI* DateOrTimeFormatter)(LCID, DWORD, const SYSTEMTIME*, LPCWSTR, LPWSTR, int);

/// GetDateFormatW or GetTimeFormatW of st in the user's locale: asks for the size, then
/// formats; "" when either call fails.
String formatWith(DateOrTimeFormatter format, DWORD flags, const SYSTEMTIME& st) {
    int n = format(LOCALE_USER_DEFAULT, flags, &st, nullptr, nullptr, 0);
    if (n <= 0) return String::lit(L"");
    std::vector<wchar_t> buffer(static_cast<size_t>(n) + 1, 0);
    if (format(LOCALE_USER_DEFAULT, flags, &st, nullptr, buffer.data(), n) <= 0) {
        return String::lit(L"");
    }
    return textOf(buffer);
}

} // namespace

CTimeManager::EntryPoints CTimeManager::lookUpEntryPoints() {
    EntryPoints e = {};
    e.getTimeZoneInformation = &::GetTimeZoneInformation;
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (!kernel || !isNTPlatform()) return e;
    if (osVersionAtLeast(6, 0, -1, -1)) {
        e.getTimeZoneInformationForYear = reinterpret_cast<GetTimeZoneInformationForYearFn>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "GetTimeZoneInformationForYear")));
    }
    if (osVersionAtLeast(5, 1, -1, -1)) {
        e.tzSpecificLocalTimeToSystemTime = reinterpret_cast<TzSpecificLocalTimeToSystemTimeFn>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "TzSpecificLocalTimeToSystemTime")));
    }
    e.systemTimeToTzSpecificLocalTime = reinterpret_cast<SystemTimeToTzSpecificLocalTimeFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SystemTimeToTzSpecificLocalTime")));
    return e;
}

CTimeManager::CTimeManager() : entryPoints(lookUpEntryPoints()) {}

CTimeManager::CTimeManager(const EntryPoints& entryPoints_) : entryPoints(entryPoints_) {
    if (!entryPoints.getTimeZoneInformation) entryPoints.getTimeZoneInformation = &::GetTimeZoneInformation;
}

bool CTimeManager::toSystemTime(int64_t us, SYSTEMTIME& out) {
    FILETIME ft = {};
    // Instants before 1601 give FILETIMEs with the top bit set, which Windows refuses.
    const int64_t last = (INT64_MAX - FILETIME_1900_INTERVALS) / 10;
    if (us >= -FILETIME_1900_MICROSECONDS && us <= last) microsecondsToFileTime(us, ft);
    if (us < -FILETIME_1900_MICROSECONDS || us > last || !FileTimeToSystemTime(&ft, &out)) {
        out = firstSystemTime();
        return false;
    }
    return true;
}

int64_t CTimeManager::fromSystemTime(const SYSTEMTIME& time) {
    FILETIME ft;
    if (!SystemTimeToFileTime(&time, &ft)) {
        ft.dwLowDateTime = 0;
        ft.dwHighDateTime = 0;
    }
    return fileTimeToMicroseconds(ft);
}

int64_t CTimeManager::nowMicroseconds() const {
    FILETIME ft;
    if (FAILED(CoFileTimeNow(&ft))) GetSystemTimeAsFileTime(&ft);
    return fileTimeToMicroseconds(ft);
}

int64_t CTimeManager::now() const {
    return nowMicroseconds() / 1000;
}

TimeRecord& CTimeManager::getSystemTime(TimeRecord& out) const {
    SYSTEMTIME st;
    GetSystemTime(&st);
    fillRecord(out, st);
    return out;
}

TimeRecord& CTimeManager::getLocalTime(TimeRecord& out) const {
    SYSTEMTIME st;
    GetLocalTime(&st);
    fillRecord(out, st);
    out.zoneOffset = static_cast<int32_t>(getLocalOffset(nowMicroseconds()) / microsecondsPerMinute);
    return out;
}

TimeRecord& CTimeManager::localToSystemTime(TimeRecord& out, const TimeRecord& local) const {
    TimeRecord input = local; // out may be the input itself
    SYSTEMTIME st = systemTimeOf(input), converted;
    if (entryPoints.tzSpecificLocalTimeToSystemTime && fitsSystemTime(input) &&
        entryPoints.tzSpecificLocalTimeToSystemTime(nullptr, &st, &converted)) {
        fillRecord(out, converted);
    } else {
        out = input;
    }
    return out;
}

TimeRecord& CTimeManager::systemToLocalTime(TimeRecord& out, const TimeRecord& utc) const {
    TimeRecord input = utc;
    SYSTEMTIME st = systemTimeOf(input), converted;
    bool done = false;
    if (entryPoints.systemTimeToTzSpecificLocalTime && fitsSystemTime(input)) {
        TIME_ZONE_INFORMATION zone;
        const TIME_ZONE_INFORMATION* zoneOfYear = nullptr;
        if (entryPoints.getTimeZoneInformationForYear &&
            entryPoints.getTimeZoneInformationForYear(st.wYear, nullptr, &zone)) {
            zoneOfYear = &zone;
        }
        done = entryPoints.systemTimeToTzSpecificLocalTime(zoneOfYear, &st, &converted) != FALSE;
    }
    if (done) fillRecord(out, converted);
    else out = input;
    return out;
}

void CTimeManager::millisecondsToLocalTime(TimeRecord& out, int64_t ms) const {
    microsecondsToLocalTime(out, ms * 1000);
}

void CTimeManager::millisecondsToSystemTime(TimeRecord& out, int64_t ms) const {
    microsecondsToSystemTime(out, ms * 1000);
}

void CTimeManager::microsecondsToLocalTime(TimeRecord& out, int64_t us) const {
    int64_t offset = getLocalOffset(us);
    // The local clock's fields are the system-time fields of the shifted instant.
    CTimeManager::microsecondsToSystemTime(out, us + offset);
    out.zoneBias = getTimeZoneBias();
    out.appliedOffset = offset;
    out.zoneOffset = static_cast<int32_t>(offset / microsecondsPerMinute);
}

void CTimeManager::microsecondsToSystemTime(TimeRecord& out, int64_t us) const {
    SYSTEMTIME st;
    toSystemTime(us, st);
    fillRecord(out, st);
    out.millisecond = st.wMilliseconds;
    int64_t rest = us - fromSystemTime(st);
    out.microsecond = rest > 0 ? static_cast<int32_t>(rest) : 0;
}

int64_t CTimeManager::localTimeToMicroseconds(TimeRecord local) const {
    SYSTEMTIME st = fitsSystemTime(local) ? systemTimeOf(local) : firstSystemTime();
    int64_t v = fromSystemTime(st);
    // The clock reading is taken as if it were UTC to find the offset.
    return v - getLocalOffset(v);
}

int64_t CTimeManager::localTimeToMilliseconds(TimeRecord local) const {
    return localTimeToMicroseconds(local) / 1000;
}

int64_t CTimeManager::systemTimeToMicroseconds(TimeRecord& utc) const {
    SYSTEMTIME st = fitsSystemTime(utc) ? systemTimeOf(utc) : firstSystemTime();
    int64_t v = fromSystemTime(st);
    SYSTEMTIME weekday;
    toSystemTime(v, weekday);
    utc.dayOfWeek = weekday.wDayOfWeek;
    return v;
}

int64_t CTimeManager::systemTimeToMilliseconds(TimeRecord& utc) const {
    return systemTimeToMicroseconds(utc) / 1000;
}

int64_t CTimeManager::getTimeZoneBias() const {
    TIME_ZONE_INFORMATION zone = {};
    entryPoints.getTimeZoneInformation(&zone);
    return -static_cast<int64_t>(zone.Bias) * microsecondsPerMinute;
}

int64_t CTimeManager::getLocalOffset(int64_t utc) const {
    // An instant Windows cannot convert has no offset (its records read as 1601).
    SYSTEMTIME st;
    if (!toSystemTime(utc, st)) return 0;
    return utcToLocal(utc) - utc;
}

int64_t CTimeManager::utcToLocal(int64_t utc) const {
    SYSTEMTIME st;
    if (!toSystemTime(utc, st)) return fromSystemTime(st);
    if (entryPoints.systemTimeToTzSpecificLocalTime) {
        SYSTEMTIME local;
        if (!entryPoints.systemTimeToTzSpecificLocalTime(nullptr, &st, &local)) return fromSystemTime(firstSystemTime());
        // The calendar form stops at milliseconds; the microseconds below are kept.
        return fromSystemTime(local) + (utc - fromSystemTime(st));
    }
    TIME_ZONE_INFORMATION zone = {};
    entryPoints.getTimeZoneInformation(&zone);
    return utc - static_cast<int64_t>(ruleBiasAtUTC(zone, utc)) * microsecondsPerMinute;
}

int64_t CTimeManager::localToUTC(int64_t local) const {
    SYSTEMTIME st;
    if (!toSystemTime(local, st)) return fromSystemTime(st);
    TIME_ZONE_INFORMATION zone = {};
    entryPoints.getTimeZoneInformation(&zone);
    if (entryPoints.tzSpecificLocalTimeToSystemTime) {
        SYSTEMTIME utc;
        if (!entryPoints.tzSpecificLocalTimeToSystemTime(&zone, &st, &utc)) return fromSystemTime(firstSystemTime());
        return fromSystemTime(utc) + (local - fromSystemTime(st));
    }
    return local + static_cast<int64_t>(ruleBiasAtLocal(zone, local)) * microsecondsPerMinute;
}

int CTimeManager::compareTransition(const SYSTEMTIME& time, const SYSTEMTIME& rule) {
    if (time.wMonth != rule.wMonth) return sign(time.wMonth, rule.wMonth);
    // The weekday of the 1st, then the first rule weekday, then week by week while
    // still inside the month (week 5 = the last one).
    int firstWeekday = ((time.wDayOfWeek - (time.wDay - 1)) % 7 + 7) % 7;
    int day = 1 + ((rule.wDayOfWeek - firstWeekday) % 7 + 7) % 7;
    int lastDay = daysInMonth(time.wYear, time.wMonth);
    for (int week = 2; week <= rule.wDay && day + 7 <= lastDay; ++week) day += 7;
    if (time.wDay != day) return sign(time.wDay, day);
    if (time.wHour != rule.wHour) return sign(time.wHour, rule.wHour);
    if (time.wMinute != rule.wMinute) return sign(time.wMinute, rule.wMinute);
    return time.wSecond != 0 || time.wMilliseconds != 0 ? 1 : 0;
}

LONG CTimeManager::ruleBiasAtLocal(const TIME_ZONE_INFORMATION& zone, int64_t local) {
    LONG bias = zone.Bias;
    if (zone.DaylightDate.wMonth == 0) return bias;
    SYSTEMTIME st;
    toSystemTime(local, st);
    int d = compareTransition(st, zone.DaylightDate);
    int s = compareTransition(st, zone.StandardDate);
    return bias + (inDaylightTime(zone, d, s) ? zone.DaylightBias : zone.StandardBias);
}

LONG CTimeManager::ruleBiasAtUTC(const TIME_ZONE_INFORMATION& zone, int64_t utc) {
    LONG bias = zone.Bias;
    if (zone.DaylightDate.wMonth == 0) return bias;
    // Each transition is stated in the clock reading in force before it.
    SYSTEMTIME standardClock, daylightClock;
    toSystemTime(utc - static_cast<int64_t>(zone.Bias + zone.StandardBias) * microsecondsPerMinute, standardClock);
    toSystemTime(utc - static_cast<int64_t>(zone.Bias + zone.DaylightBias) * microsecondsPerMinute, daylightClock);
    int d = compareTransition(standardClock, zone.DaylightDate);
    int s = compareTransition(daylightClock, zone.StandardDate);
    if (daylightClock.wYear > standardClock.wYear) s = 1;
    else if (daylightClock.wYear < standardClock.wYear) d = 1;
    return bias + (inDaylightTime(zone, d, s) ? zone.DaylightBias : zone.StandardBias);
}

String CTimeManager::formatDate(int64_t us) const {
    TimeRecord r;
    microsecondsToSystemTime(r, us);
    return formatWith(GetDateFormatW, DATE_SHORTDATE, systemTimeOf(r));
}

String CTimeManager::formatTime(int64_t us) const {
    TimeRecord r;
    microsecondsToSystemTime(r, us);
    return formatWith(GetTimeFormatW, TIME_NOSECONDS, systemTimeOf(r));
}

String CTimeManager::formatDateTime(int64_t us) const {
    String date = formatDate(us);
    if (date.isEmpty()) return String::lit(L"");
    String time = formatTime(us);
    if (time.isEmpty()) return date;
    return date + L" " + time;
}

} // namespace win32
} // namespace rilo
