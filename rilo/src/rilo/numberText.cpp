#include "rilo/numberText.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdio.h>
#include <string>
#include <vector>
#include <wchar.h>
#include <wctype.h>

#include "rilo/CParseError.h"
#include "rilo/CStringFormat.h"
#include "rilo/formatCLocale.h"
#include "rilo/stringConversions.h"

#include "cNumericLocale.h"
#include "shortenExponents.h"
#include "shortestDouble.h"

namespace rilo {

namespace {

[[noreturn]] void integerError() {
    throw CParseError(String::lit("Error parsing integer."));
}

[[noreturn]] void doubleError() {
    throw CParseError(String::lit("Error parsing floating point value."));
}

int digitValue(uint32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a') + 10;
    if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A') + 10;
    return 99;
}

// Digits from start; the magnitude may not exceed limit (the type's unsigned range).
uint64_t readDigits(const IString* text, int start, int* consumed, int base, uint64_t limit) {
    int length = text->length();
    if (length == 0) integerError();
    IString::Position p = text->positionOf(start);
    uint64_t value = 0;
    int digits = 0;
    uint64_t b = base > 0 ? static_cast<uint64_t>(base) : 0;
    for (int i = start; i < length; ++i) {
        int d = digitValue(text->charAt(p));
        if (d >= base) break;
        uint64_t ud = static_cast<uint64_t>(d);
        if (value > (limit - ud) / b) integerError();
        value = value * b + ud;
        ++digits;
        p = text->advance(p, 1);
    }
    if (digits == 0) integerError();
    if (consumed) *consumed = digits;
    return value;
}

// An optional sign, then digits; the value wraps modulo 2^bits inside the range.
uint64_t readSigned(const IString* text, int* consumed, int base, uint64_t limit) {
    uint32_t first = text->charAtChecked(0);
    int start = (first == '-' || first == '+') ? 1 : 0;
    int digits = 0;
    uint64_t value = readDigits(text, start, &digits, base, limit);
    if (consumed) *consumed = digits + start;
    return first == '-' ? (~value + 1) : value;
}

uint64_t readWhole(const String& text, int base, uint64_t limit, bool allowSign) {
    int consumed = 0;
    uint64_t value = allowSign ? readSigned(text.get(), &consumed, base, limit)
                               : readDigits(text.get(), 0, &consumed, base, limit);
    if (consumed != text.length()) integerError();
    return value;
}

const uint64_t limit32 = 0xFFFFFFFFull;
const uint64_t limit64 = ~0ull;

int to32(uint64_t value) { return static_cast<int>(static_cast<uint32_t>(value)); }

bool startsWith(const std::string& text, size_t at, const std::string& part) {
    return !part.empty() && text.compare(at, part.size(), part) == 0;
}

bool isAsciiDigit(const std::string& text, size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

String wideFromAscii(const char* text) {
    std::wstring wide;
    for (const char* c = text; *c; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return String(wide.c_str());
}

} // namespace

int parseDigits(const String& text, int* consumed, int base) {
    return to32(readDigits(text.get(), 0, consumed, base, limit32));
}

int parseIntPrefix(const String& text, int* consumed, int base) {
    return to32(readSigned(text.get(), consumed, base, limit32));
}

int parseInt(const String& text, int base) {
    return to32(readWhole(text, base, limit32, true));
}

int parseUnsignedInt(const String& text, int base) {
    return to32(readWhole(text, base, limit32, false));
}

int tryParseInt(const String& text, int defaultValue, int base) {
    try {
        return parseInt(text, base);
    } catch (const CException&) {
        return defaultValue;
    }
}

int64_t parseDigits64(const String& text, int* consumed, int base) {
    return static_cast<int64_t>(readDigits(text.get(), 0, consumed, base, limit64));
}

int64_t parseInt64Prefix(const String& text, int* consumed, int base) {
    return static_cast<int64_t>(readSigned(text.get(), consumed, base, limit64));
}

int64_t parseInt64(const String& text, int base) {
    return static_cast<int64_t>(readWhole(text, base, limit64, true));
}

int64_t parseUnsignedInt64(const String& text, int base) {
    return static_cast<int64_t>(readWhole(text, base, limit64, false));
}

double parseDoublePrefix(const String& text, int* consumed) {
    // The C runtime reads in the process locale, so "." and the signs are turned
    // into the locale's before atof, and the scan below counts in the same terms.
    const lconv* conventions = localeconv();
    std::string point = conventions && conventions->decimal_point && *conventions->decimal_point
                            ? conventions->decimal_point : ".";
    std::string plus = conventions && conventions->positive_sign && *conventions->positive_sign
                           ? conventions->positive_sign : "+";
    std::string minus = conventions && conventions->negative_sign && *conventions->negative_sign
                            ? conventions->negative_sign : "-";
    uint32_t first = text->charAtChecked(0);
    if (first == ' ' || first == '\t') doubleError();

    String cp = toCPString(text);
    const char* bytes = static_cast<const char*>(cp->getData());
    std::string converted;
    for (int i = 0; i < cp->getSize(); ++i) {
        char c = bytes[i];
        if (c == '.' && point != ".") converted += point;
        else if (c == '-' && minus != "-") converted += minus;
        else if (c == '+' && plus != "+") converted += plus;
        else converted += c;
    }
    double value = std::atof(converted.c_str());
    if (!consumed && value != 0) return value;

    size_t at = 0;
    int count = 0;
    if (startsWith(converted, at, minus)) {
        at += minus.size();
        ++count;
    } else if (startsWith(converted, at, plus)) {
        at += plus.size();
        ++count;
    }
    bool integerDigits = false;
    while (isAsciiDigit(converted, at)) {
        ++at;
        ++count;
        integerDigits = true;
    }
    bool fractionDigits = false;
    if (startsWith(converted, at, point)) {
        at += point.size();
        ++count;
        while (isAsciiDigit(converted, at)) {
            ++at;
            ++count;
            fractionDigits = true;
        }
    }
    if (!integerDigits && !fractionDigits) doubleError();
    if (at < converted.size()) {
        char c = converted[at];
        if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
            ++at;
            ++count;
            if (startsWith(converted, at, minus)) {
                at += minus.size();
                ++count;
            } else if (startsWith(converted, at, plus)) {
                at += plus.size();
                ++count;
            }
            while (isAsciiDigit(converted, at)) {
                ++at;
                ++count;
            }
        }
    }
    if (consumed) *consumed = count;
    return value;
}

double parseDouble(const String& text) {
    int consumed = 0;
    double value = parseDoublePrefix(text, &consumed);
    if (consumed != text.length()) doubleError();
    return value;
}

String intToString(int value) {
    wchar_t buffer[16];
    formatWide(buffer, 16, L"%d", value);
    return String(buffer);
}

String int64ToString(int64_t value) {
    CStringFormat format(String::lit("%d"));
    format.doInt(value, true);
    return format.toString();
}

String doubleToString(double value) {
    if (std::isnan(value)) return String::lit(L"nan");
    if (std::isinf(value)) return value < 0 ? String::lit(L"-inf") : String::lit(L"inf");
    // The shortest "%g" text from six digits up that reads back to the same double.
    char buffer[shortestDoubleCapacity];
    formatShortestDouble(value, buffer);
    return wideFromAscii(buffer);
}

bool isAllDigits(const String& text) {
    if (text.isEmpty()) return false;
    String wide = toWCharString(text);
    const wchar_t* units = static_cast<const wchar_t*>(wide->getData());
    int count = wide->getSize() / 2;
    for (int i = 0; i < count; ++i) {
        if (!iswdigit(units[i])) return false;
    }
    return true;
}

int formatWide(wchar_t* buffer, int count, const wchar_t* format, ...) {
    if (!buffer || count <= 0) return -1;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int written = _vsnwprintf(buffer, static_cast<size_t>(count - 1), format, args);
    va_end(args);
    if (written >= 0 && written <= count - 1) {
        va_end(again);
        buffer[written] = 0;
        return hasExponentConversion(format) ? shortenExponents(buffer, written) : written;
    }
    // Too long as printed; it may still fit once its exponents are shortened.
    int full = _vscwprintf(format, again);
    va_end(again);
    if (full < 0) { // not a valid format
        buffer[count - 1] = 0;
        return -1;
    }
    va_start(args, format);
    std::vector<wchar_t> text(static_cast<size_t>(full) + 1);
    written = _vsnwprintf(text.data(), text.size() - 1, format, args);
    va_end(args);
    if (written < 0) written = 0;
    if (hasExponentConversion(format)) written = shortenExponents(text.data(), written);
    int kept = written < count - 1 ? written : count - 1;
    std::wmemcpy(buffer, text.data(), static_cast<size_t>(kept));
    buffer[kept] = 0;
    return written <= count - 1 ? written : -1;
}

bool matchPrefix(const char*& cursor, const char* prefix) {
    if (!cursor || !prefix || !*prefix) return false;
    size_t length = std::strlen(prefix);
    if (std::strncmp(cursor, prefix, length) != 0) return false;
    cursor += length;
    return true;
}

} // namespace rilo
