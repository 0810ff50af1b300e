#include "rilo/formatCLocale.h"

#include <cstdarg>
#include <cstring>
#include <locale.h>
#include <stdio.h>
#include <vector>

#include "cNumericLocale.h"
#include "shortenExponents.h"

namespace rilo {

_locale_t cNumericLocale() {
    static _locale_t locale = _create_locale(LC_NUMERIC, "C");
    return locale;
}

int formatCLocale(char* buffer, int size, const char* format, ...) {
    if (!buffer || size <= 0) return -1;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // The C runtime's own printf (not the one mingw puts in its place): it takes a
    // locale object, so the process locale cannot change the decimal separator.
    int written = _vsnprintf_l(buffer, static_cast<size_t>(size - 1), format, cNumericLocale(), args);
    va_end(args);
    if (written >= 0 && written <= size - 1) {
        va_end(again);
        buffer[written] = 0;
        return hasExponentConversion(format) ? shortenExponents(buffer, written) : written;
    }
    // Too long as printed; it may still fit once its exponents are shortened.
    int full = _vscprintf_l(format, cNumericLocale(), again);
    va_end(again);
    if (full < 0) { // not a valid format
        buffer[size - 1] = 0;
        return -1;
    }
    va_start(args, format);
    std::vector<char> text(static_cast<size_t>(full) + 1);
    written = _vsnprintf_l(text.data(), text.size() - 1, format, cNumericLocale(), args);
    va_end(args);
    if (written < 0) written = 0;
    if (hasExponentConversion(format)) written = shortenExponents(text.data(), written);
    int kept = written < size - 1 ? written : size - 1;
    std::memcpy(buffer, text.data(), static_cast<size_t>(kept));
    buffer[kept] = 0;
    return written <= size - 1 ? written : -1;
}

} // namespace rilo
