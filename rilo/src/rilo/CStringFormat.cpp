#include "rilo/CStringFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "rilo/CInvalidArgError.h"
#include "rilo/CInvalidObjectStateError.h"
#include "rilo/formatCLocale.h"

namespace rilo {

namespace {

// Widths and precisions flow into buffer sizes: anything larger is refused.
const int maxFieldSize = 65535;

const char fieldFlags[] = "-+0 #";

bool isDigit(uint32_t c) { return c >= '0' && c <= '9'; }

String concat(const char* a, const String& b, const char* c) {
    return String(a) + b + c;
}

} // namespace

CStringFormat::CStringFormat(const String& format_)
    : format(format_),
      position(IString::start()),
      result(CTextBuilder::Start::wide),
      fieldType(0),
      conversion(0),
      widthFromArgument(false),
      precisionFromArgument(false),
      width(-1),
      precision(-1),
      zeroFlag(false),
      leftFlag(false),
      alternateFlag(false),
      plusFlag(false),
      spaceFlag(false),
      fieldSpecLength(1),
      fieldBuffer(nullptr),
      fieldBufferSize(0) {
    fieldSpec[0] = '%';
    fieldSpec[1] = 0;
    goToNextFormatField();
}

CStringFormat::~CStringFormat() {
    delete[] fieldBuffer;
}

void CStringFormat::fail(const char* method, const char* text) const {
    throw CInvalidArgError(concat(text, format, "'"), String(method));
}

void CStringFormat::goToNextFormatField() {
    if (position == IString::npos) return;
    IString::Position runStart = position;
    fieldType = 0;
    conversion = 0;
    widthFromArgument = precisionFromArgument = false;
    width = precision = -1;
    zeroFlag = leftFlag = alternateFlag = plusFlag = spaceFlag = false;
    fieldSpec[0] = '%';
    fieldSpec[1] = 0;
    fieldSpecLength = 1;

    IString* f = format.get();
    IString::Position found = f->find(static_cast<uint32_t>('%'), runStart);
    while (found != IString::npos && f->charAt(f->advance(found, 1)) == '%') {
        result.append(f->slice(runStart, found).get());
        result.appendChar('%');
        runStart = f->advance(found, 2);
        found = f->find(static_cast<uint32_t>('%'), runStart);
    }
    if (found == IString::npos) {
        result.append(f->slice(runStart, IString::npos).get());
        position = IString::npos;
        return;
    }
    result.append(f->slice(runStart, found).get());

    // From here on a malformed field leaves nothing pending.
    const char* method = "CStringFormat::goToNextFormatField";
    IString::Position p = f->advance(found, 1);
    uint32_t c = f->charAtChecked(p);
    // Moves on one character and reads it.
    auto step = [&] {
        p = f->advance(p, 1);
        c = f->charAtChecked(p);
    };
    // The digits of a width or precision; tooLarge is the complaint above maxFieldSize.
    auto readNumber = [&](const char* tooLarge) {
        int value = 0;
        while (isDigit(c)) {
            value = value * 10 + static_cast<int>(c - '0');
            if (value > maxFieldSize) {
                position = IString::npos;
                fail(method, tooLarge);
            }
            step();
        }
        return value;
    };
    int flags = 0;
    while (c != 0 && c < 128 && std::strchr(fieldFlags, static_cast<int>(c))) {
        if (flags == 5) {
            position = IString::npos;
            fail(method, "too many field flags specified in '");
        }
        ++flags;
        switch (c) {
            case '-': leftFlag = true; break;
            case '+': plusFlag = true; break;
            case '0': zeroFlag = true; break;
            case ' ': spaceFlag = true; break;
            default: alternateFlag = true; break;
        }
        fieldSpec[fieldSpecLength++] = static_cast<char>(c);
        fieldSpec[fieldSpecLength] = 0;
        step();
    }
    if (c == '*') {
        widthFromArgument = true;
        step();
    } else if (c >= '1' && c <= '9') {
        width = readNumber("field width above 65535 in '");
    }
    if (c == '.') {
        step();
        if (c == '*') {
            precisionFromArgument = true;
            step();
        } else {
            precision = readNumber("field precision above 65535 in '");
        }
    }
    // Size prefixes are accepted and ignored: the pushed value's kind is what counts.
    if (c == 'h' || c == 'l') {
        uint32_t first = c;
        step();
        if (c == first) {
            step();
        }
    } else if (c == 'L' || c == 'j' || c == 't' || c == 'z') {
        step();
    } else if (c == 'I') {
        IString::Position q = f->advance(p, 1);
        if (f->charAtChecked(q) == '6' && f->charAtChecked(f->advance(q, 1)) == '4') {
            p = f->advance(q, 2);
            c = f->charAtChecked(p);
        } else {
            c = 0; // malformed
        }
    }
    int type = 0;
    switch (c) {
        case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': type = 1; break;
        case 'e': case 'E': case 'f': case 'g': case 'G': type = 2; break;
        case 'c': case 'C': type = 3; break;
        case 's': case 'S': type = 4; break;
        default: break;
    }
    if (type == 0) {
        widthFromArgument = precisionFromArgument = false;
        position = IString::npos;
        fail(method, "invalid format string in '");
    }
    fieldType = type;
    conversion = static_cast<char>(c);
    position = f->advance(p, 1);
}

bool CStringFormat::fillPendingStar(int64_t value) {
    if (!widthFromArgument && !precisionFromArgument) return false;
    int v = static_cast<int>(static_cast<uint32_t>(value)); // the low 32 bits
    if (v < 0) v = 0;
    if (v > maxFieldSize) {
        throw CInvalidArgError(concat(widthFromArgument ? "field width above 65535 in '"
                                                        : "field precision above 65535 in '",
                                      format, "'"),
                               String::lit("CStringFormat::doInt"));
    }
    if (widthFromArgument) {
        width = v;
        widthFromArgument = false;
    } else {
        precision = v;
        precisionFromArgument = false;
    }
    return true;
}

void CStringFormat::doInt(int64_t value, bool isSigned) {
    if (fillPendingStar(value)) return;
    switch (fieldType) {
        case 1:
            formatInteger(static_cast<uint64_t>(value), isSigned);
            break;
        case 2:
            formatDouble(isSigned ? static_cast<double>(value)
                                  : static_cast<double>(static_cast<uint64_t>(value)));
            break;
        case 3:
            doChar(static_cast<uint32_t>(value));
            return; // doChar moves on by itself
        default:
            fail("CStringFormat::doInt", "argument does not match the field's format specification for '");
    }
    goToNextFormatField();
}

void CStringFormat::doDouble(double value) {
    const char* method = "CStringFormat::doDouble";
    if (widthFromArgument) fail(method, "expected integer value (field width) in '");
    if (precisionFromArgument) fail(method, "expected integer value (field precision) in '");
    if (fieldType != 2) fail(method, "argument does not match the field's format specification for '");
    formatDouble(value);
    goToNextFormatField();
}

void CStringFormat::doChar(uint32_t codePoint) {
    if (widthFromArgument || precisionFromArgument || fieldType == 1) {
        doInt(static_cast<int32_t>(codePoint), true);
        return;
    }
    if (fieldType != 3) fail("CStringFormat::doChar", "argument does not match the field's format specification for '");
    if (codePoint > 127) {
        // Width, precision and "-" then act as for strings, and the character is kept.
        fieldType = 4;
        uint32_t text[2] = {codePoint, 0};
        doString(String(text));
        return;
    }
    prepareField(3, 'c');
    std::snprintf(fieldBuffer, static_cast<size_t>(fieldBufferSize), fieldSpec, static_cast<int>(codePoint));
    appendLatin1(fieldBuffer);
    goToNextFormatField();
}

void CStringFormat::doString(String value) {
    const char* method = "CStringFormat::doString";
    if (widthFromArgument) fail(method, "expected integer value (field width) in '");
    if (precisionFromArgument) fail(method, "expected integer value (field precision) in '");
    if (fieldType != 4) fail(method, "argument does not match the field's format specification for '");
    formatString(value);
    goToNextFormatField();
}

void CStringFormat::toString(String& out) const {
    if (fieldType != 0) {
        throw CInvalidObjectStateError(String::lit("CStringFormat: not all parameters have been pushed in yet."));
    }
    // Complete: nothing can change the text any more.
    if (finished.isNull()) finished = result.toString();
    out = finished;
}

String CStringFormat::toString() const {
    String out;
    toString(out);
    return out;
}

void CStringFormat::reserveFieldBuffer(int size) {
    if (fieldBufferSize >= size) return;
    delete[] fieldBuffer;
    fieldBuffer = nullptr;
    fieldBufferSize = 0;
    fieldBuffer = new char[static_cast<size_t>(size)];
    fieldBufferSize = size;
}

void CStringFormat::prepareField(int kind, char letter) {
    // A floating-point text is padded after printing (its exponent may be shortened
    // then), so its printf format gets no width.
    if (width != -1 && kind != 2) {
        fieldSpecLength += std::snprintf(fieldSpec + fieldSpecLength,
                                         sizeof(fieldSpec) - static_cast<size_t>(fieldSpecLength), "%d", width);
    }
    if (precision != -1) {
        fieldSpecLength += std::snprintf(fieldSpec + fieldSpecLength,
                                         sizeof(fieldSpec) - static_cast<size_t>(fieldSpecLength), ".%d", precision);
    }
    fieldSpec[fieldSpecLength++] = letter;
    fieldSpec[fieldSpecLength] = 0;

    int size;
    if (kind == 3) {
        size = (width > 1 ? width : 1) + 21;
    } else {
        int base = (letter == 'e' || letter == 'E') ? 1 : 308;
        size = (width > base ? width : base) + (precision != -1 ? precision : 20) + 1 + 21;
        if (letter != 'f') size += 21;
    }
    reserveFieldBuffer(size);
    fieldBuffer[0] = 0;
}

void CStringFormat::appendLatin1(const char* text) {
    result.appendLatin1(text);
}

void CStringFormat::formatInteger(uint64_t bits, bool isSigned) {
    int base = 10;
    if (conversion == 'x' || conversion == 'X') base = 16;
    else if (conversion == 'o') base = 8;
    bool signedPrint = base == 10 && isSigned;
    bool negative = signedPrint && static_cast<int64_t>(bits) < 0;
    uint64_t magnitude = negative ? (~bits + 1) : bits;

    int digits = 0;
    for (uint64_t m = magnitude; m != 0; m /= static_cast<unsigned>(base)) ++digits;
    int n = precision < 0 ? (digits > 1 ? digits : 1) : (digits > precision ? digits : precision);
    int prefix = 0;
    if (alternateFlag) {
        if (base == 16) prefix = 2;
        else if (base == 8) prefix = 1;
    }
    n += prefix;
    int leading = 0, trailing = 0;
    if (width > n) {
        if (leftFlag) trailing = width - n;
        else if (zeroFlag) n = width;
        else leading = width - n;
    }
    char sign = 0;
    if (signedPrint) {
        if (negative) sign = '-';
        else if (plusFlag) sign = '+';
        else if (spaceFlag) sign = ' ';
    }
    int length = leading + (sign ? 1 : 0) + n + trailing;
    reserveFieldBuffer(length + 2);

    char* out = fieldBuffer;
    for (int i = 0; i < leading; ++i) *out++ = ' ';
    if (sign) *out++ = sign;
    if (prefix) {
        *out++ = '0';
        if (base == 16) *out++ = conversion;
    }
    int area = n - prefix;
    const char* digitChars = conversion == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
    char* end = out + area;
    for (char* q = end; q != out;) {
        *--q = digitChars[magnitude % static_cast<unsigned>(base)];
        magnitude /= static_cast<unsigned>(base);
    }
    out = end;
    for (int i = 0; i < trailing; ++i) *out++ = ' ';
    *out = 0;
    appendLatin1(fieldBuffer);
}

void CStringFormat::formatDouble(double value) {
    prepareField(2, conversion);
    bool upper = conversion == 'E' || conversion == 'G';
    bool finite = std::isfinite(value);
    if (finite) {
        formatCLocale(fieldBuffer, fieldBufferSize, fieldSpec, value);
    } else {
        // The same texts whatever the C library's own spelling is.
        char* out = fieldBuffer;
        if (std::isinf(value) && value < 0) *out++ = '-';
        else if (plusFlag) *out++ = '+';
        else if (spaceFlag) *out++ = ' ';
        std::strcpy(out, std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf"));
    }
    int length = static_cast<int>(std::strlen(fieldBuffer));
    if (width > length) {
        // The buffer holds at least width + 22 bytes (prepareField).
        int pad = width - length;
        if (leftFlag) {
            std::memset(fieldBuffer + length, ' ', static_cast<size_t>(pad));
        } else {
            int at = 0;
            char fill = ' ';
            if (zeroFlag && finite) {
                fill = '0';
                if (fieldBuffer[0] == '-' || fieldBuffer[0] == '+' || fieldBuffer[0] == ' ') at = 1;
            }
            std::memmove(fieldBuffer + at + pad, fieldBuffer + at, static_cast<size_t>(length - at));
            std::memset(fieldBuffer + at, fill, static_cast<size_t>(pad));
        }
        fieldBuffer[width] = 0;
    }
    appendLatin1(fieldBuffer);
}

void CStringFormat::formatString(const String& value) {
    int len = value.length();
    String text = value;
    int pad = 0;
    if (precision != -1 && len > precision) {
        text = value->slice(0, precision);
    } else if (width != -1 && len < width) {
        pad = width - len;
    }
    String padding = String::lit(L"");
    if (pad > 0) {
        std::wstring fill(static_cast<size_t>(pad), zeroFlag ? L'0' : L' ');
        padding = String(fill.c_str());
    }
    if (leftFlag) {
        result.append(text.get());
        result.append(padding.get());
    } else {
        result.append(padding.get());
        result.append(text.get());
    }
}

} // namespace rilo
