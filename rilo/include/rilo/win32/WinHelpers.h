#ifndef RILO_WIN32_WINHELPERS_H
#define RILO_WIN32_WINHELPERS_H

#include <windows.h>

#include <cstdint>

namespace rilo {

class String;
class IBase;

namespace win32 {

/// Distance between the file-time origin (1601) and ours (1900), in 100 ns intervals.
const int64_t FILETIME_1900_INTERVALS = 94354848000000000LL;
/// The same distance in microseconds.
const int64_t FILETIME_1900_MICROSECONDS = 9435484800000000LL;

/// The system's message for an error code, without the final line break; empty when none.
String getSystemErrorText(unsigned code);
/// The message with "%ERRORDESC%" replaced by the system's text for the code. Callers
/// whose code may be 2 or 3 pass this to throwWin32Error, which takes their message as it is.
String withSystemErrorText(const String& message, unsigned code);
/// Turns an error code into a thrown error (file-not-found for codes 2 and 3).
[[noreturn]] void throwWin32Error(unsigned code, const String& message, IBase* context);

/// The version rule itself, on a given version report (so it can be tested as a table).
bool osVersionAtLeast(const OSVERSIONINFOW& version, int ntMajor, int ntMinor, int otherMajor, int otherMinor);
bool ntVersionIs(const OSVERSIONINFOW& version, int major, int minor);
/// The running system's version report (zeros where it cannot say).
OSVERSIONINFOW getOsVersion();

bool osVersionAtLeast(int ntMajor, int ntMinor, int otherMajor, int otherMinor);
bool ntVersionIs(int major, int minor);
bool isNTPlatform();

void outputDebugString(const wchar_t* text);
void sleepOneMillisecond();
/// One process-code-page byte as a UTF-16 unit; 0 when it converts to nothing.
wchar_t ansiCharToWide(char c);

int64_t fileTimeToMicroseconds(const FILETIME& ft);
int64_t fileTimeToMilliseconds(const FILETIME& ft);
void microsecondsToFileTime(int64_t microseconds, FILETIME& out);

void atomicIncrement(int& value);
/// True when the new value is not zero.
bool atomicDecrement(int& value);
/// The value before the addition.
int atomicExchangeAdd(int& value, int amount);
void atomicSubtract(int& value, int amount);

} // namespace win32
} // namespace rilo

#endif
