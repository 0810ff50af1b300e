#ifndef RILO_SRC_SHORTENEXPONENTS_H
#define RILO_SRC_SHORTENEXPONENTS_H

namespace rilo {

/// The C runtime writes three exponent digits ("1e+006"); our texts have two at
/// least ("1e+06"), so a leading zero of a three-digit exponent is dropped in place.
/// Returns the new length of the text of length n.
template <class Ch>
int shortenExponents(Ch* text, int n) {
    int out = 0;
    Ch prev = 0;
    for (int i = 0; i < n; ++i) {
        Ch c = text[i];
        text[out++] = c;
        bool afterNumber = (prev >= '0' && prev <= '9') || prev == '.';
        prev = c;
        if ((c == 'e' || c == 'E') && afterNumber && i + 4 < n && (text[i + 1] == '+' || text[i + 1] == '-') &&
            text[i + 2] == '0' && text[i + 3] >= '0' && text[i + 3] <= '9' && text[i + 4] >= '0' &&
            text[i + 4] <= '9' && !(i + 5 < n && text[i + 5] >= '0' && text[i + 5] <= '9')) {
            text[out++] = text[i + 1];
            prev = text[i + 1];
            i += 2; // skip the sign and the zero; the two digits follow as usual
        }
    }
    text[out] = 0;
    return out;
}

/// Whether a printf format has a conversion that can print an exponent ("e", "E",
/// "g", "G"); texts of other formats are left exactly as printed.
template <class Ch>
bool hasExponentConversion(const Ch* format) {
    if (!format) return false;
    for (const Ch* p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        while (*p && ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == ' ' || *p == '#' ||
                      *p == '.' || *p == '*' || *p == 'h' || *p == 'l' || *p == 'L' || *p == 'I' ||
                      *p == 'j' || *p == 'z' || *p == 't' || *p == 'w')) {
            ++p;
        }
        if (!*p) break;
        if (*p == 'e' || *p == 'E' || *p == 'g' || *p == 'G') return true;
    }
    return false;
}

} // namespace rilo

#endif
