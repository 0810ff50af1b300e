#ifndef RILO_FORMATCLOCALE_H
#define RILO_FORMATCLOCALE_H

namespace rilo {

/// printf into buffer under a numeric "C" locale, whatever the process locale is:
/// never writes past size bytes and always terminates (when size > 0). Exponents
/// get two digits at least ("1e+06"). Returns the characters written, or -1 when
/// the text was cut. Non-finite values are left to the caller (see CStringFormat).
/// Exponents are shortened only when the format has an "e", "E", "g" or "G" field.
int formatCLocale(char* buffer, int size, const char* format, ...);

} // namespace rilo

#endif
