#include "rilo/CJsonParser.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

#include "rilo/CJsonParserError.h"
#include "rilo/CParseError.h"
#include "rilo/CPeekableInStream.h"
#include "rilo/CStringFormat.h"
#include "rilo/CTextFileReader.h"
#include "rilo/CVariantArray.h"
#include "rilo/CVariantBoolean.h"
#include "rilo/CVariantDouble.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/CVariantNull.h"
#include "rilo/CVariantString.h"
#include "rilo/stringConversions.h"
#include "cNumericLocale.h"

namespace rilo {

namespace {

[[noreturn]] void jsonError(const char* text) {
    throw CJsonParserError(String::lit(text));
}

int hexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Bounds of the key cache of one parse.
const size_t maxCachedKeys = 4096;
const size_t maxCachedKeyLength = 64;

// Exponent digits beyond this no longer change the value of any double.
const int exponentLimit = 99999999;

} // namespace

CJsonParser::CJsonParser() {}

CJsonParser::~CJsonParser() {}

P<IVariant> CJsonParser::parse(const String& text) {
    if (text.length() == 0) return nullptr;
    struct Forget {
        CJsonParser& parser;
        void operator()() {
            parser.keyCache.clear();
            parser.openEntries.clear();
            parser.openElements.clear();
        }
        ~Forget() { (*this)(); }
    } forget{*this};
    forget();
    // The units are scanned in place (and held until the next parse).
    setText(toWCharString(text));
    // Whatever stands before the first "{" or "[" is ignored.
    for (;;) {
        int n = 0;
        const wchar_t* ahead = peekUnits(n);
        int i = 0;
        while (i < n && ahead[i] != L'{' && ahead[i] != L'[') ++i;
        consumeUnits(i);
        if (i < n) break;
        wchar_t c = peekChar(); // at the end: "unexpected end of stream"
        if (c == L'{' || c == L'[') break;
        skipChars(1);
    }
    if (peekChar() == L'{') return parseObject(1);
    return parseArray(1);
}

P<IVariant> CJsonParser::parse(const IURI* file) {
    P<CTextFileReader> reader = adopt(new CTextFileReader(file, 2));
    return parse(reader->getText());
}

void CJsonParser::enter(int depth) {
    if (depth > maxNesting) jsonError("JSON nesting too deep");
}

P<IVariant> CJsonParser::parseValue(int depth) {
    skipBlanks();
    wchar_t c = peekChar();
    switch (c) {
    case L'"': return adopt(new CVariantString(parseString()));
    case L'-': case L'0': case L'1': case L'2': case L'3': case L'4':
    case L'5': case L'6': case L'7': case L'8': case L'9':
        return parseNumber();
    case L't': case L'f': case L'T': case L'F': return parseBool();
    case L'n': case L'N': return parseNull();
    case L'[': return parseArray(depth + 1);
    case L'{': return parseObject(depth + 1);
    default: jsonError("unknown object for parse value");
    }
}

P<CVariantMap> CJsonParser::parseObject(int depth) {
    enter(depth);
    skipBlanks();
    expectChar(L'{');
    skipBlanks();
    P<CVariantMap> map = adopt(new CVariantMap());
    if (peekChar() == L'}') {
        skipChars(1);
        return map;
    }
    size_t first = openEntries.size();
    for (;;) {
        skipBlanks();
        String key = parseString(true);
        skipBlanks();
        expectChar(L':');
        skipBlanks();
        P<IVariant> value = parseValue(depth);
        openEntries.emplace_back(std::move(key), std::move(value));
        skipBlanks();
        if (peekChar() == L',') {
            skipChars(1);
            continue;
        }
        skipBlanks();
        expectChar(L'}');
        map->takeEntries(openEntries.data() + first, openEntries.data() + openEntries.size());
        openEntries.resize(first);
        return map;
    }
}

P<CVariantArray> CJsonParser::parseArray(int depth) {
    enter(depth);
    skipBlanks();
    expectChar(L'[');
    skipBlanks();
    P<CVariantArray> array = adopt(new CVariantArray());
    if (peekChar() == L']') {
        skipChars(1);
        return array;
    }
    size_t first = openElements.size();
    openElements.push_back(parseValue(depth));
    skipBlanks();
    while (peekChar() == L',') {
        skipChars(1);
        openElements.push_back(parseValue(depth));
        skipBlanks();
    }
    expectChar(L']');
    array->takeElements(openElements.data() + first, openElements.data() + openElements.size());
    openElements.resize(first);
    return array;
}

String CJsonParser::parseString(bool isKey) {
    skipBlanks();
    expectChar(L'"');
    scratch.clear();
    for (;;) {
        int n = 0;
        const wchar_t* units = peekUnits(n);
        if (n == 0) {
            // No whole unit left: the end ("unexpected end of stream"), or an odd
            // last byte, which the stream refuses to deliver as a unit.
            peekChar();
            takeChar();
        }
        // A run of plain units; after each, a double quote ends the string.
        int i = 0;
        while (i < n && units[i] != L'"' && units[i] != L'\\') ++i;
        scratch.append(units, static_cast<size_t>(i));
        consumeUnits(i);
        if (i == n) continue;
        consumeUnits(1);
        if (units[i] == L'"') break;
        // An escape: the backslash is not kept.
        if (!hasMore()) jsonError("unexspected end of stream");
        wchar_t e = takeChar();
        switch (e) {
        case L'"': case L'/': case L'\\': scratch += e; break;
        case L'b': scratch += L'\b'; break;
        case L'f': scratch += L'\f'; break;
        case L'n': scratch += L'\n'; break;
        case L'r': scratch += L'\r'; break;
        case L't': scratch += L'\t'; break;
        case L'u': case L'U': {
            if (ensureUnits(4) < 4) jsonError("stream size to small for reading unicode char");
            int value = 0;
            for (int k = 0; k < 4; ++k) {
                int digit = hexValue(takeChar());
                if (digit < 0) jsonError("could not parse unicode escaped string");
                value = value * 16 + digit;
            }
            scratch += static_cast<wchar_t>(value);
            break;
        }
        default: {
            CStringFormat f(String::lit("unknown char in excaped string: %s"));
            f << makeWCharString(&e, 1);
            throw CJsonParserError(f.toString());
        }
        }
    }
    if (isKey && scratch.size() <= maxCachedKeyLength) {
        auto known = keyCache.find(scratch);
        if (known != keyCache.end()) return known->second;
        String key = makeWCharString(scratch.data(), static_cast<int>(scratch.size()));
        if (keyCache.size() < maxCachedKeys) keyCache.emplace(scratch, key);
        return key;
    }
    return makeWCharString(scratch.data(), static_cast<int>(scratch.size()));
}

namespace {

// The units of a number, read from the parser or from a run of units already in its
// window; both give the same answers, since the number grammar never takes a unit
// outside "0"-"9", ".", "e", "E", "+", "-".
struct ParserUnits {
    CParserBase& parser;
    bool more() { return parser.hasMore(); }
    wchar_t peek() { return parser.peekChar(); }
    void skip() { parser.skipChars(1); }
};

struct RunUnits {
    const wchar_t* cursor;
    const wchar_t* end;
    bool more() const { return cursor < end; }
    wchar_t peek() const { return *cursor; }
    void skip() { ++cursor; }
};

bool isNumberUnit(wchar_t c) {
    return (c >= L'0' && c <= L'9') || c == L'.' || c == L'e' || c == L'E' || c == L'+' || c == L'-';
}

template <class Units>
bool nextIsDigit(Units& units) {
    if (!units.more()) return false;
    wchar_t c = units.peek();
    return c >= L'0' && c <= L'9';
}

// The number's text: on the stack while it is short, on the heap beyond.
class NumberText {
public:
    NumberText() : size(0) {}
    void add(char c) {
        if (size < sizeof small) {
            small[size++] = c;
            return;
        }
        if (large.empty()) large.assign(small, size);
        large += c;
        ++size;
    }
    void add(const char* text) {
        while (*text) add(*text++);
    }
    char last() const { return size == 0 ? '\0' : (large.empty() ? small[size - 1] : large.back()); }
    const char* begin() const { return large.empty() ? small : large.data(); }
    const char* end() const { return begin() + size; }
    /// A terminated copy for the C runtime's conversion.
    std::string terminated() const { return std::string(begin(), size); }

private:
    char small[64];
    size_t size;
    std::string large;
};

// The double of a number text ("-"? digits ("." digits)? ("e" "-"? digits)?),
// correctly rounded and whatever the process locale.
double textToDouble(const NumberText& text) {
    double value = 0;
    std::from_chars_result r = std::from_chars(text.begin(), text.end(), value, std::chars_format::general);
    if (r.ec == std::errc() && r.ptr == text.end()) return value;
    // Overflow and underflow leave the value unset: the C runtime gives the
    // infinity or the zero (or subnormal) that the text stands for.
    return _strtod_l(text.terminated().c_str(), nullptr, cNumericLocale());
}

template <class Units>
P<IVariant> scanNumber(Units& units) {
    // The number's text in a normalised form for the double conversion, and the
    // integer's magnitude computed exactly alongside.
    NumberText text;
    bool negative = false;
    if (units.peek() == L'-') {
        units.skip();
        negative = true;
        text.add('-');
    }
    const uint64_t maxMagnitude = UINT64_C(0xFFFFFFFFFFFFFFFF);
    const uint64_t overflowGuard = maxMagnitude / 10;
    uint64_t magnitude = 0;
    bool magnitudeOverflow = false;
    if (units.more() && units.peek() == L'0') {
        units.skip();
        text.add('0');
    } else if (nextIsDigit(units)) {
        // After a leading "0" further digits are left for the caller, which fails on them.
        while (nextIsDigit(units)) {
            int digit = units.peek() - L'0';
            units.skip();
            text.add(static_cast<char>('0' + digit));
            if (magnitude > overflowGuard || magnitude * 10 > maxMagnitude - digit) {
                magnitudeOverflow = true;
            } else {
                magnitude = magnitude * 10 + digit;
            }
        }
    } else {
        text.add('0');
    }
    bool fractionIsZero = true;
    if (units.more() && units.peek() == L'.') {
        units.skip();
        text.add('.');
        while (nextIsDigit(units)) {
            wchar_t c = units.peek();
            units.skip();
            if (c != L'0') fractionIsZero = false;
            text.add(static_cast<char>(c));
        }
        if (text.last() == '.') text.add('0');
    }
    int exponent = 0;
    bool exponentNegative = false;
    if (units.more() && (units.peek() == L'e' || units.peek() == L'E')) {
        units.skip();
        if (units.more() && units.peek() == L'-') {
            units.skip();
            exponentNegative = true;
        }
        if (units.more() && units.peek() == L'+') units.skip();
        while (nextIsDigit(units)) {
            int digit = units.peek() - L'0';
            units.skip();
            // Saturates: a huge exponent must not wrap round to a small one.
            exponent = exponent > (exponentLimit - digit) / 10 ? exponentLimit : exponent * 10 + digit;
        }
        text.add(exponentNegative ? "e-" : "e");
        text.add(std::to_string(exponent).c_str());
    }
    // An integer when no fraction digit is set and the exponent is 0, or 1 without "-".
    if (fractionIsZero && !magnitudeOverflow && (exponent == 0 || (exponent == 1 && !exponentNegative))) {
        bool fits = true;
        if (exponent == 1) {
            if (magnitude > overflowGuard) fits = false;
            else magnitude *= 10;
        }
        const uint64_t limit = negative ? UINT64_C(0x8000000000000000) : UINT64_C(0x7FFFFFFFFFFFFFFF);
        if (fits && magnitude <= limit) {
            int64_t value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
            return adopt(new CVariantInt64(value));
        }
    }
    // Every other number, and an integer outside the 64-bit range, is a double,
    // converted from its text whatever the process locale.
    return adopt(new CVariantDouble(textToDouble(text)));
}

} // namespace

P<IVariant> CJsonParser::parseNumber() {
    int n = 0;
    const wchar_t* units = peekUnits(n);
    int run = 0;
    while (run < n && isNumberUnit(units[run])) ++run;
    if (run < n) {
        // The whole number lies in the window: scan it there, then consume it.
        RunUnits inWindow{units, units + run};
        P<IVariant> number = scanNumber(inWindow);
        consumeUnits(static_cast<int>(inWindow.cursor - units));
        return number;
    }
    ParserUnits fromParser{*this};
    return scanNumber(fromParser);
}

P<IVariant> CJsonParser::parseBool() {
    wchar_t units[4];
    if (ensureUnits(4) < 4) {
        // Fewer than four units left: the stream reports its end.
        uint8_t bytes[8];
        getStream()->readFully(bytes, 8);
    }
    for (int i = 0; i < 4; ++i) units[i] = takeChar();
    if (units[0] == L't' && units[1] == L'r' && units[2] == L'u' && units[3] == L'e') {
        return adopt(new CVariantBoolean(true));
    }
    if (units[0] == L'f' && units[1] == L'a' && units[2] == L'l' && units[3] == L's' && hasMore() &&
        peekChar() == L'e') {
        skipChars(1);
        return adopt(new CVariantBoolean(false));
    }
    jsonError("could not parse boolean value");
}

P<IVariant> CJsonParser::parseNull() {
    try {
        expectCharNoCase(L'n');
        expectCharNoCase(L'u');
        expectCharNoCase(L'l');
        expectCharNoCase(L'l');
    } catch (const CParseError& e) {
        throw CJsonParserError(e.getDescription());
    }
    return adopt(new CVariantNull());
}

} // namespace rilo
