#ifndef RILO_STRINGCONVERSIONS_H
#define RILO_STRINGCONVERSIONS_H

#include <cstdint>

#include "rilo/IString.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

// The shared null strings, one per kind, made on first use through the global object
// factory. Each returns the factory's cell (borrowed).
P<IString>& getNullCPString();
P<IString>& getNullLatin1String();
P<IString>& getNullUTF16String();
P<IString>& getNullUTF32String();
P<IString>& getNullUTF8String();
P<IString>& getNullWCharString();

// Makers: a terminated copy in one kind. A null text gives the shared null string of
// the kind; a size of -1 ends the text at its first zero unit.
String makeCPString(const char* text, int size = -1);
String makeLatin1String(const char* text, int length = -1);
String makeUTF8String(const char* bytes, int size = -1);
String makeUTF16String(const void* bytes, int size = -1);
String makeWCharString(const wchar_t* text, int units = -1);
String makeUTF32String(const uint32_t* text, int units = -1);

/// A new wide copy of UTF-16 bytes, ending at the text's first zero character. A null
/// pointer gives a new empty (not null) string.
String wcharStringFromUTF16(const void* bytes, int size);
/// A new wide copy of UTF-8 bytes (transcoded), ending at the first zero character. A
/// null pointer gives a new empty (not null) string.
String wcharStringFromUTF8(const char* bytes, int size);

/// Takes over a 0-terminated array from array new (text must not be null).
String adoptCPString(char* text);
String adoptWCharString(wchar_t* text);
/// A view of exactly units 16-bit units, not terminated; the caller keeps the text alive.
String referenceWCharString(const wchar_t* text, int units);

// Conversions: a terminated string in the target encoding; the string itself when it
// already is one; null strings stay null.
String toCPString(const String& str);
String toLatin1String(const String& str);
String toUTF8String(const String& str);
String toWCharString(const String& str);

} // namespace rilo

#endif
