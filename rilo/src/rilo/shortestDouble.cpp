#include "shortestDouble.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdlib.h>

#include "rilo/formatCLocale.h"

#include "cNumericLocale.h"

namespace rilo {

namespace {

// The rule as it reads: every precision in turn through the C runtime. Used only
// where the runtime's own choice between two equally near texts decides the text.
int formatByRuntime(double value, char* buffer, int fromDigits) {
    for (int digits = fromDigits; digits <= 17; ++digits) {
        formatCLocale(buffer, shortestDoubleCapacity, "%.*g", digits, value);
        if (_strtod_l(buffer, nullptr, cNumericLocale()) == value) break;
    }
    return static_cast<int>(std::strlen(buffer));
}

// Significant digits of the exact decimal expansion of a finite, non-zero double
// with decimal exponent e10, when it has fractional binary digits (then it ends in
// a 5); 0 for an integer, whose expansion never ends in a 5 at the 17th or 18th digit.
int exactFractionDigits(double value, int e10) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t mantissa = bits & ((UINT64_C(1) << 52) - 1);
    int exponent = biased == 0 ? -1074 : biased - 1075;
    if (biased != 0) mantissa |= UINT64_C(1) << 52;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++exponent;
    }
    if (exponent >= 0) return 0;
    return e10 + (-exponent) + 1;
}

// "%.*g" of the value whose shortest digits (no trailing zeros) and decimal exponent
// are given, at a precision of at least their count: the digits need no rounding.
int layoutGeneral(bool negative, const char* digits, int count, int e10, int precision, char* out) {
    char* p = out;
    if (negative) *p++ = '-';
    if (e10 < -4 || e10 >= precision) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            std::memcpy(p, digits + 1, static_cast<size_t>(count - 1));
            p += count - 1;
        }
        *p++ = 'e';
        *p++ = e10 < 0 ? '-' : '+';
        int magnitude = e10 < 0 ? -e10 : e10;
        if (magnitude >= 100) *p++ = static_cast<char>('0' + magnitude / 100);
        *p++ = static_cast<char>('0' + magnitude / 10 % 10);
        *p++ = static_cast<char>('0' + magnitude % 10);
    } else if (e10 >= 0) {
        int whole = e10 + 1;
        if (count <= whole) {
            std::memcpy(p, digits, static_cast<size_t>(count));
            p += count;
            for (int i = count; i < whole; ++i) *p++ = '0';
        } else {
            std::memcpy(p, digits, static_cast<size_t>(whole));
            p += whole;
            *p++ = '.';
            std::memcpy(p, digits + whole, static_cast<size_t>(count - whole));
            p += count - whole;
        }
    } else {
        *p++ = '0';
        *p++ = '.';
        for (int i = -1; i > e10; --i) *p++ = '0';
        std::memcpy(p, digits, static_cast<size_t>(count));
        p += count;
    }
    *p = 0;
    return static_cast<int>(p - out);
}

// The digits of a text of std::to_chars in scientific form, without the point.
int splitScientific(const char* text, const char* end, bool& negative, char* digits, int& e10) {
    const char* c = text;
    negative = *c == '-';
    if (negative) ++c;
    int count = 0;
    for (; c < end && *c != 'e'; ++c) {
        if (*c != '.') digits[count++] = *c;
    }
    ++c; // 'e'
    bool negativeExponent = *c == '-';
    ++c;
    int magnitude = 0;
    for (; c < end; ++c) magnitude = magnitude * 10 + (*c - '0');
    e10 = negativeExponent ? -magnitude : magnitude;
    return count;
}

} // namespace

// The shortest digits that read back (std::to_chars: exact, locale-free) decide the
// precision. No precision below their count reads back; for up to 15 of them the
// nearest text at precision max(6, count) is those digits themselves (15-digit
// texts lie further apart than a normal double's rounding interval is wide). From
// 16 digits on, the nearest 16-digit text may differ from the shortest digits and
// then does not read back; 17 digits always do, and 17 shortest digits are the
// nearest 17-digit text. A double whose exact expansion is a tie at 16 or 17 digits
// is left to the C runtime, whose rounding of ties decides the text there.
int formatShortestDouble(double value, char* buffer) {
    // Subnormals have wide rounding intervals, beyond the reasoning below.
    if (value != 0 && std::fabs(value) < std::numeric_limits<double>::min()) return formatByRuntime(value, buffer, 6);
    char text[shortestDoubleCapacity];
    std::to_chars_result shortest =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    bool negative = false;
    char digits[shortestDoubleCapacity];
    int e10 = 0;
    int count = splitScientific(text, shortest.ptr, negative, digits, e10);
    if (count <= 15) return layoutGeneral(negative, digits, count, e10, count < 6 ? 6 : count, buffer);

    int exact = exactFractionDigits(value, e10);
    if (exact == 17 || exact == 18) return formatByRuntime(value, buffer, 16);
    if (count == 16) {
        std::to_chars_result nearest =
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 15);
        char nearestDigits[shortestDoubleCapacity];
        int nearestExponent = 0;
        int nearestCount = splitScientific(text, nearest.ptr, negative, nearestDigits, nearestExponent);
        if (nearestCount == 16 && nearestExponent == e10 && std::memcmp(nearestDigits, digits, 16) == 0) {
            return layoutGeneral(negative, digits, count, e10, 16, buffer);
        }
    }
    // Seventeen shortest digits are the nearest 17-digit text itself.
    if (count == 17) return layoutGeneral(negative, digits, count, e10, 17, buffer);
    std::to_chars_result full =
        std::to_chars(buffer, buffer + shortestDoubleCapacity - 1, value, std::chars_format::general, 17);
    *full.ptr = 0;
    return static_cast<int>(full.ptr - buffer);
}

} // namespace rilo
