#ifndef RILO_WIN32_CTIMEMANAGER_H
#define RILO_WIN32_CTIMEMANAGER_H

#include <windows.h>

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/ITimeManager.h"

namespace rilo {
namespace win32 {

/// ITimeManager on the Windows time functions. The zone conversions of newer Windows
/// versions are looked up at construction; where one is missing, daylight saving is
/// worked out from the zone's transition rules instead.
class CTimeManager : public CObject, public ITimeManager {
public:
    typedef BOOL(WINAPI* GetTimeZoneInformationForYearFn)(USHORT, PDYNAMIC_TIME_ZONE_INFORMATION,
                                                           LPTIME_ZONE_INFORMATION);
    typedef BOOL(WINAPI* TzSpecificLocalTimeToSystemTimeFn)(const TIME_ZONE_INFORMATION*, const SYSTEMTIME*,
                                                             LPSYSTEMTIME);
    typedef BOOL(WINAPI* SystemTimeToTzSpecificLocalTimeFn)(const TIME_ZONE_INFORMATION*, const SYSTEMTIME*,
                                                             LPSYSTEMTIME);
    typedef DWORD(WINAPI* GetTimeZoneInformationFn)(LPTIME_ZONE_INFORMATION);

    /// The Windows functions the manager calls; a null optional one is missing.
    struct EntryPoints {
        GetTimeZoneInformationForYearFn getTimeZoneInformationForYear;
        TzSpecificLocalTimeToSystemTimeFn tzSpecificLocalTimeToSystemTime;
        SystemTimeToTzSpecificLocalTimeFn systemTimeToTzSpecificLocalTime;
        /// Never null: the zone and its rules.
        GetTimeZoneInformationFn getTimeZoneInformation;
    };

    /// The optional functions of this system's kernel32, as the version allows.
    static EntryPoints lookUpEntryPoints();

    CTimeManager();
    /// With given functions (a seam for the fallbacks' tests).
    explicit CTimeManager(const EntryPoints& entryPoints);

    int64_t now() const override;
    int64_t nowMicroseconds() const override;
    TimeRecord& getLocalTime(TimeRecord& out) const override;
    TimeRecord& getSystemTime(TimeRecord& out) const override;
    TimeRecord& localToSystemTime(TimeRecord& out, const TimeRecord& local) const override;
    TimeRecord& systemToLocalTime(TimeRecord& out, const TimeRecord& utc) const override;
    void millisecondsToLocalTime(TimeRecord& out, int64_t ms) const override;
    void microsecondsToLocalTime(TimeRecord& out, int64_t us) const override;
    void millisecondsToSystemTime(TimeRecord& out, int64_t ms) const override;
    void microsecondsToSystemTime(TimeRecord& out, int64_t us) const override;
    int64_t localTimeToMicroseconds(TimeRecord local) const override;
    int64_t localTimeToMilliseconds(TimeRecord local) const override;
    int64_t systemTimeToMilliseconds(TimeRecord& utc) const override;
    int64_t systemTimeToMicroseconds(TimeRecord& utc) const override;
    int64_t getTimeZoneBias() const override;
    int64_t getLocalOffset(int64_t utc) const override;
    int64_t utcToLocal(int64_t utc) const override;
    int64_t localToUTC(int64_t local) const override;
    String formatDate(int64_t us) const override;
    String formatTime(int64_t us) const override;
    String formatDateTime(int64_t us) const override;

    // The rule-based daylight-saving computation.
    /// -1, 0 or 1: time against a transition rule (month, day of week, week 1-5, hour, minute).
    static int compareTransition(const SYSTEMTIME& time, const SYSTEMTIME& rule);
    /// The bias (UTC minus local, minutes) in force at a local clock reading.
    static LONG ruleBiasAtLocal(const TIME_ZONE_INFORMATION& zone, int64_t local);
    /// The bias (UTC minus local, minutes) in force at a UTC instant.
    static LONG ruleBiasAtUTC(const TIME_ZONE_INFORMATION& zone, int64_t utc);

    /// The calendar form of an instant; false (and 1601-01-01 00:00) when Windows
    /// cannot convert it.
    static bool toSystemTime(int64_t us, SYSTEMTIME& out);
    /// The instant of a calendar form, 1601-01-01 00:00 when it is not a valid date.
    static int64_t fromSystemTime(const SYSTEMTIME& time);

private:
    EntryPoints entryPoints;
};

} // namespace win32
} // namespace rilo

#endif
