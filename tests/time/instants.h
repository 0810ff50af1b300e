#ifndef TESTS_TIME_INSTANTS_H
#define TESTS_TIME_INSTANTS_H

#include <windows.h>

#include <cstdint>

// Microseconds since 1900-01-01 00:00 UTC of a UTC calendar reading, worked out
// without Windows (days from the civil calendar).
inline int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

inline int64_t utcMicros(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0, int us = 0) {
    int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) - daysFromCivil(1900, 1, 1);
    return (((days * 24 + h) * 60 + mi) * 60 + s) * 1000000LL + ms * 1000LL + us;
}

const int64_t minuteMicros = 60000000LL;
const int64_t hourMicros = 60 * minuteMicros;

inline SYSTEMTIME systemTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    st.wMilliseconds = static_cast<WORD>(ms);
    // Day of week from the civil day count (1970-01-01 was a Thursday).
    int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    st.wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);
    return st;
}

// A transition rule in the zone information's form.
inline SYSTEMTIME rule(int month, int dayOfWeek, int week, int hour, int minute = 0) {
    SYSTEMTIME st = {};
    st.wMonth = static_cast<WORD>(month);
    st.wDayOfWeek = static_cast<WORD>(dayOfWeek);
    st.wDay = static_cast<WORD>(week);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    return st;
}

inline TIME_ZONE_INFORMATION berlinZone() {
    TIME_ZONE_INFORMATION z = {};
    z.Bias = -60;
    z.StandardBias = 0;
    z.DaylightBias = -60;
    z.DaylightDate = rule(3, 0, 5, 2);
    z.StandardDate = rule(10, 0, 5, 3);
    return z;
}

inline TIME_ZONE_INFORMATION sydneyZone() {
    TIME_ZONE_INFORMATION z = {};
    z.Bias = -600;
    z.StandardBias = 0;
    z.DaylightBias = -60;
    z.DaylightDate = rule(10, 0, 1, 2);
    z.StandardDate = rule(4, 0, 1, 3);
    return z;
}

#endif
