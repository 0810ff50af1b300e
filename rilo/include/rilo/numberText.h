#ifndef RILO_NUMBERTEXT_H
#define RILO_NUMBERTEXT_H

#include <cstdint>

#include "rilo/String.h"

namespace rilo {

// Number texts. Readers are strict: the whole text must be the number (no blanks,
// no "0x"), else CParseError "Error parsing integer." / "Error parsing floating
// point value.". A magnitude beyond the type's unsigned range (2^32-1, 2^64-1) is
// refused; inside it the reading wraps, so "4294967295" reads as -1.
// Consumed counts are in characters; a consumed pointer may be null.
// Digits: "0"-"9" then "a"-"z" / "A"-"Z" for 10-35, below the base.

int parseInt(const String& text, int base = 10);
/// An optional "+" or "-", then digits, from the start of the text.
int parseIntPrefix(const String& text, int* consumed, int base = 10);
/// Digits only, from the start of the text.
int parseDigits(const String& text, int* consumed, int base = 10);
/// Digits only (no sign); the whole text must be read.
int parseUnsignedInt(const String& text, int base = 10);
/// parseInt, or defaultValue when it throws any CException.
int tryParseInt(const String& text, int defaultValue, int base = 10);

int64_t parseInt64(const String& text, int base = 10);
int64_t parseInt64Prefix(const String& text, int* consumed, int base = 10);
int64_t parseDigits64(const String& text, int* consumed, int base = 10);
int64_t parseUnsignedInt64(const String& text, int base = 10);

/// "." or the process locale's separator; "d" and "D" are exponent letters too.
double parseDouble(const String& text);
double parseDoublePrefix(const String& text, int* consumed);

/// Wide-character decimal texts.
String intToString(int value);
String int64ToString(int64_t value);
/// The shortest "%g" text of 6 to 17 digits that reads back to the same value, in the
/// "C" locale; "nan", "inf", "-inf" for non-finite values.
String doubleToString(double value);

/// False for the empty text; else whether every UTF-16 unit is a digit (iswdigit).
bool isAllDigits(const String& text);

/// swprintf in the current locale into count wide characters (terminator included);
/// the characters written, or -1 on error or when the text did not fit. Exponents of
/// "e", "E", "g", "G" fields get two digits at least, as in formatCLocale.
int formatWide(wchar_t* buffer, int count, const wchar_t* format, ...);

/// When the text at cursor continues with prefix: true, and cursor moves past it.
/// An empty prefix never matches.
bool matchPrefix(const char*& cursor, const char* prefix);

} // namespace rilo

#endif
