#include "rilo/CJsonPrinter.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <typeinfo>

#include "rilo/CCastError.h"
#include "rilo/ICharEncoding.h"
#include "rilo/CVariantArray.h"
#include "rilo/CVariantBoolean.h"
#include "rilo/CVariantDouble.h"
#include "rilo/CVariantInt32.h"
#include "rilo/CVariantInt64.h"
#include "rilo/CVariantMap.h"
#include "rilo/CVariantNull.h"
#include "rilo/CVariantString.h"
#include "rilo/CVariantUInt64.h"
#include "rilo/CWCharString.h"
#include "rilo/interfaceCast.h"

#include "CJsonTextBuffer.h"
#include "CVariantNesting.h"
#include "shortestDouble.h"

namespace rilo {

namespace {

// The digits of a 32-bit value, written backwards from at; answers the new start.
wchar_t* digitsBackwards(uint32_t value, wchar_t* at) {
    do {
        *--at = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value);
    return at;
}

void appendUnsigned(uint64_t value, CJsonTextBuffer& out) {
    wchar_t digits[24];
    wchar_t* end = digits + 24;
    wchar_t* at = end;
    // 64-bit division is a library call here: one per nine digits, the rest in 32 bits.
    while (value > 0xFFFFFFFFu) {
        uint64_t high = value / 1000000000u;
        uint32_t low = static_cast<uint32_t>(value - high * 1000000000u);
        wchar_t* part = digitsBackwards(low, at);
        while (part > at - 9) *--part = L'0';
        at = part;
        value = high;
    }
    at = digitsBackwards(static_cast<uint32_t>(value), at);
    wchar_t* to = out.room(static_cast<size_t>(end - at));
    while (at < end) *to++ = *at++;
}

void appendSigned(int64_t value, CJsonTextBuffer& out) {
    if (value < 0) {
        out += L'-';
        appendUnsigned(0 - static_cast<uint64_t>(value), out);
    } else {
        appendUnsigned(static_cast<uint64_t>(value), out);
    }
}

// Decimals tried by the short path: M * 5^k stays below 2^63 for a 53-bit M.
const int maxShortDecimals = 4;
const uint32_t powersOfFive[maxShortDecimals + 1] = {1, 5, 25, 125, 625};
const uint64_t shortLimit = UINT64_C(1000000000000000); // 10^15: 15 digits at most

// Writes the digits of 0 < m < 10^15, highest first, and answers their count
// (64-bit division is a library call here: one, then 32-bit parts).
int decimalDigits(uint64_t m, char* digits) {
    char reversed[16];
    int count = 0;
    uint32_t high = static_cast<uint32_t>(m / 100000000u);
    uint32_t low = static_cast<uint32_t>(m - static_cast<uint64_t>(high) * 100000000u);
    if (high == 0) {
        for (; low > 0; low /= 10) reversed[count++] = static_cast<char>('0' + low % 10);
    } else {
        for (int i = 0; i < 8; ++i, low /= 10) reversed[count++] = static_cast<char>('0' + low % 10);
        for (; high > 0; high /= 10) reversed[count++] = static_cast<char>('0' + high % 10);
    }
    for (int i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
    return count;
}

// The text of a double that reads back from an integer m below 10^15 with k up to
// maxShortDecimals decimals (amounts, ratios, small integers), found in integers
// from the double's bits, without the shortest-digits conversion; false for any
// other double. For the smallest such k those are the shortest digits that read
// back (two texts of at most 15 digits never both do), so the text is "%.Ng"'s
// for N = max(6, digits) where that is the point form (decimal exponent from -4
// to below N); elsewhere the general path decides.
bool appendShortDecimal(double value, CJsonTextBuffer& out) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) return false; // zero, subnormal, infinite, NaN
    const uint64_t hidden = UINT64_C(1) << 52;
    uint64_t mantissa = (bits & (hidden - 1)) | hidden;
    int exponent2 = biased - 1075; // value = mantissa * 2^exponent2
    // Below a power of two the next double is half as far: half the room there.
    bool narrowBelow = mantissa == hidden && biased > 1;
    bool evenMantissa = (mantissa & 1) == 0;
    // Full-precision doubles fail at once: if any k up to the maximum reads back,
    // the value times 10^max lies within 10^max / 32 (times 2^t) of an integer.
    int maxShift = -(exponent2 + maxShortDecimals);
    if (maxShift > 11 && maxShift < 63) {
        uint64_t x = mantissa * powersOfFive[maxShortDecimals];
        uint64_t below = x & ((UINT64_C(1) << maxShift) - 1);
        uint64_t nearest = below < (UINT64_C(1) << (maxShift - 1)) ? below : (UINT64_C(1) << maxShift) - below;
        if (nearest > 2 * powersOfFive[maxShortDecimals]) return false;
    }
    uint64_t m = 0;
    int k = 0;
    for (;; ++k) {
        if (k > maxShortDecimals) return false;
        // value * 10^k = x * 2^shift exactly.
        uint64_t x = mantissa * powersOfFive[k];
        int shift = exponent2 + k;
        if (shift >= 0) {
            if (shift > 10) return false;
            m = x << shift; // the value times 10^k is this integer
            if (m >= shortLimit) return false;
            break;
        }
        int t = -shift;
        if (t >= 63) continue;
        m = (x >> t) + ((x >> (t - 1)) & 1); // the nearest integer
        if (m >= shortLimit) return false;   // more decimals only give more digits
        if (m == 0) continue;
        // Does m * 10^-k read back? Its distance to the value, times 10^k * 2^t, is
        // |m * 2^t - x|; half the gap to the neighbouring double is 5^k / 2 there.
        uint64_t scaled = m << t;
        bool above = scaled > x;
        uint64_t distance = above ? scaled - x : x - scaled;
        if (distance > 4 * powersOfFive[maxShortDecimals]) continue;
        uint64_t twice = 2 * distance * (!above && narrowBelow ? 2 : 1);
        if (twice < powersOfFive[k] || (twice == powersOfFive[k] && evenMantissa)) break;
    }
    char digits[16];
    int count = decimalDigits(m, digits);
    if (k > 0 && digits[count - 1] == '0') return false; // fewer decimals read back: never reached
    int significant = count;
    while (significant > 1 && digits[significant - 1] == '0') --significant;
    int precision = significant < 6 ? 6 : significant;
    int exponent10 = count - 1 - k;
    if (exponent10 < -4 || exponent10 >= precision) return false;
    bool negative = (bits >> 63) != 0;
    wchar_t* to = out.room(static_cast<size_t>(negative + (k >= count ? k + 2 : count + (k > 0))));
    if (negative) *to++ = L'-';
    if (k >= count) {
        *to++ = L'0';
        *to++ = L'.';
        for (int i = k; i > count; --i) *to++ = L'0';
    }
    int whole = count - k; // digits before the point
    for (int i = 0; i < count; ++i) {
        if (i == whole && i > 0) *to++ = L'.';
        *to++ = static_cast<wchar_t>(digits[i]);
    }
    return true;
}

void appendDouble(double value, CJsonTextBuffer& out) {
    if (appendShortDecimal(value, out)) return;
    char text[shortestDoubleCapacity];
    int length = formatShortestDouble(value, text);
    out.appendAscii(text, static_cast<size_t>(length));
}

void appendCodePoint(uint32_t c, CJsonTextBuffer& out) {
    static const wchar_t hex[] = L"0123456789abcdef";
    switch (c) {
    case '\\': out += L"\\\\"; return;
    case '"': out += L"\\\""; return;
    case '\b': out += L"\\b"; return;
    case '\f': out += L"\\f"; return;
    case '\n': out += L"\\n"; return;
    case '\r': out += L"\\r"; return;
    case '\t': out += L"\\t"; return;
    default: break;
    }
    if (c < 0x20) {
        out += L"\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
    } else if (c >= 0xD800) {
        out.markSurrogates();
        if (c < 0x10000) {
            out += static_cast<wchar_t>(c);
            return;
        }
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<wchar_t>(c);
    }
}

} // namespace

const int CJsonPrinter::maxNesting = 5000;

CJsonPrinter::CJsonPrinter(bool pretty) : m_pretty(pretty), m_depth(0), m_sizeHint(0) {}

String CJsonPrinter::print(const IVariant* variant) {
    // The last text's size: a printer that prints similar trees grows no buffer.
    CJsonTextBuffer out(m_sizeHint > 256 ? m_sizeHint : 256);
    m_depth = 0; // a print that failed may have left its indentation
    printValue(variant, out, 0);
    m_sizeHint = out.size();
    return out.take();
}

String CJsonPrinter::escape(const String& text) const {
    CJsonTextBuffer out(static_cast<size_t>(text.length()) + 16);
    appendEscaped(text.get(), out);
    return out.take();
}

void CJsonPrinter::appendEscaped(const IString* text, CJsonTextBuffer& out) {
    // The parser's strings (and most others) are exactly CWCharString: their units
    // are read without the interface's calls.
    const CWCharString* own = nullptr;
    if (&typeid(*text) == &typeid(CWCharString)) own = static_cast<const CWCharString*>(dynamic_cast<const void*>(text));
    int encoding = own ? encodingIdUTF16 : text->getEncodingId();
    if (encoding == encodingIdUTF16) {
        // UTF-16 units go through as they are (surrogate pairs included).
        const wchar_t* units = static_cast<const wchar_t*>(own ? own->data() : text->getData());
        const wchar_t* end = units + (own ? own->size() : text->getSize()) / 2;
        while (units < end) {
            // Units that stand for themselves are copied while they are scanned, into
            // room for all that are left.
            wchar_t* to = out.reserve(static_cast<size_t>(end - units));
            const wchar_t* run = units;
            unsigned surrogates = 0;
            while (units < end) {
                wchar_t c = *units;
                if (c < 0x20 || c == L'\\' || c == L'"') break;
                surrogates |= (c & 0xF800) == 0xD800;
                *to++ = c;
                ++units;
            }
            out.commit(static_cast<size_t>(units - run));
            if (surrogates) out.markSurrogates();
            if (units < end) appendCodePoint(*units++, out);
        }
        return;
    }
    IString::Position position = IString::start();
    int remaining = text->length();
    if (encoding == encodingIdLatin1 || encoding == encodingIdUTF8 || encoding == encodingIdCodePage) {
        // Bytes below 0x80 are their own code points in all three; Latin-1 bytes always are.
        const unsigned char* bytes = static_cast<const unsigned char*>(text->getData());
        int size = text->getSize();
        bool latin1 = encoding == encodingIdLatin1;
        int i = 0;
        for (; i < size && (latin1 || bytes[i] < 0x80); ++i) {
            unsigned char b = bytes[i];
            if (b >= 0x20 && b != '\\' && b != '"') {
                out += static_cast<wchar_t>(b);
            } else {
                appendCodePoint(b, out);
            }
        }
        if (i == size) return;
        position.charIndex = i;
        position.byteOffset = i;
        remaining -= i;
    }
    for (; remaining > 0; --remaining) appendCodePoint(text->nextChar(position), out);
}

void CJsonPrinter::appendIndent(CJsonTextBuffer& out) const { out.append(static_cast<size_t>(m_depth), L'\t'); }

namespace {

/// The kinds in the order the printer tries them.
enum Kind { kindMap, kindArray, kindString, kindOwnString, kindInt32, kindInt64, kindUInt64, kindBoolean, kindDouble, kindNull, kindUnknown };

/// The kind of a variant and the variant as its most derived object. An object of
/// exactly one of our classes is recognised by its type alone (one lookup, no cast
/// search); anything else (a subclass, a class of another module) goes through the
/// interface casts in the printer's order.
Kind kindOf(const IVariant* variant, const void*& object) {
    const std::type_info& type = typeid(*variant);
    object = dynamic_cast<const void*>(variant);
    if (&type == &typeid(CVariantMap)) return kindMap;
    if (&type == &typeid(CVariantArray)) return kindArray;
    if (&type == &typeid(CVariantString)) return kindOwnString;
    if (&type == &typeid(CVariantInt64)) return kindInt64;
    if (&type == &typeid(CVariantDouble)) return kindDouble;
    if (&type == &typeid(CVariantBoolean)) return kindBoolean;
    if (&type == &typeid(CVariantNull)) return kindNull;
    if (&type == &typeid(CVariantInt32)) return kindInt32;
    if (&type == &typeid(CVariantUInt64)) return kindUInt64;
    if ((object = interfaceCast<CVariantMap>(variant))) return kindMap;
    if ((object = interfaceCast<CVariantArray>(variant))) return kindArray;
    if ((object = interfaceCast<CVariantString>(variant))) return kindString;
    if ((object = interfaceCast<CVariantInt32>(variant))) return kindInt32;
    if ((object = interfaceCast<CVariantInt64>(variant))) return kindInt64;
    if ((object = interfaceCast<CVariantUInt64>(variant))) return kindUInt64;
    if ((object = interfaceCast<CVariantBoolean>(variant))) return kindBoolean;
    if ((object = interfaceCast<CVariantDouble>(variant))) return kindDouble;
    if ((object = interfaceCast<CVariantNull>(variant))) return kindNull;
    return kindUnknown;
}

} // namespace

inline void CJsonPrinter::appendSeparator(CJsonTextBuffer& out) const {
    out += L',';
    if (m_pretty) out += L'\n';
}

inline void CJsonPrinter::openBracket(wchar_t bracket, CJsonTextBuffer& out) {
    out += bracket;
    if (m_pretty) {
        out += L'\n';
        ++m_depth;
    }
}

inline void CJsonPrinter::closeBracket(wchar_t bracket, CJsonTextBuffer& out) {
    if (m_pretty) {
        --m_depth;
        out += L'\n';
        appendIndent(out);
    }
    out += bracket;
}

// The recursion goes through printValue and printMap or printArray alone, with the
// scalars' work (and its buffers) in a frame of its own: a level costs little stack.
void CJsonPrinter::printValue(const IVariant* variant, CJsonTextBuffer& out, int level) {
    if (!variant) {
        out += L"null";
        return;
    }
    const void* object = nullptr;
    Kind kind = kindOf(variant, object);
    if (kind == kindMap) {
        printMap(static_cast<const CVariantMap*>(object), out, level);
    } else if (kind == kindArray) {
        printArray(static_cast<const CVariantArray*>(object), out, level);
    } else {
        printScalar(kind, object, variant, out);
    }
}

__attribute__((noinline)) void CJsonPrinter::printMap(const CVariantMap* map, CJsonTextBuffer& out, int level) {
    if (level >= maxNesting) CVariantNesting::refuse(maxNesting, "CJsonPrinter::print");
    openBracket(L'{', out);
    bool first = true;
    auto member = [&](const IString* key, const IVariant* value) {
        if (!first) appendSeparator(out);
        first = false;
        if (m_pretty) appendIndent(out);
        out += L'"';
        appendEscaped(key, out);
        out += L'"';
        out += L':';
        if (m_pretty) out += L' ';
        printValue(value, out, level + 1);
    };
    if (map->m_tree.empty()) {
        // The tree's objects lie all over the heap: the next entry's are fetched
        // into the cache while this one is written.
        for (CVariantMap::Entries::const_iterator it = map->m_entries.begin(); it != map->m_entries.end(); ++it) {
            CVariantMap::Entries::const_iterator next = std::next(it);
            if (next != map->m_entries.end()) {
                __builtin_prefetch(next->first.get());
                __builtin_prefetch(next->second.get());
            }
            member(it->first.get(), it->second.get());
        }
    } else {
        for (const CVariantTree::Leaf* leaf = map->m_tree.first(); leaf; leaf = leaf->next) {
            if (leaf->next) __builtin_prefetch(leaf->next);
            for (int i = 0; i < leaf->count; ++i) member(leaf->keys[i].text, leaf->values[i]);
        }
    }
    closeBracket(L'}', out);
}

__attribute__((noinline)) void CJsonPrinter::printArray(const CVariantArray* array, CJsonTextBuffer& out, int level) {
    if (level >= maxNesting) CVariantNesting::refuse(maxNesting, "CJsonPrinter::print");
    openBracket(L'[', out);
    for (int i = 0, n = static_cast<int>(array->m_variants.size()); i < n; ++i) {
        if (i > 0) appendSeparator(out);
        if (m_pretty) appendIndent(out);
        if (i + 1 < n) __builtin_prefetch(array->getVariantAt(i + 1));
        printValue(array->getVariantAt(i), out, level + 1);
    }
    closeBracket(L']', out);
}

__attribute__((noinline)) void CJsonPrinter::printScalar(int kind, const void* object, const IVariant* variant,
                                                         CJsonTextBuffer& out) {
    switch (kind) {
    case kindString:
        out += L'"';
        appendEscaped(static_cast<const CVariantString*>(object)->get().get(), out);
        out += L'"';
        break;
    case kindOwnString:
        // Exactly our class: its get() is the value itself, read without a counted copy.
        out += L'"';
        appendEscaped(static_cast<const CVariantString*>(object)->m_value.get(), out);
        out += L'"';
        break;
    case kindInt32: appendSigned(static_cast<const CVariantInt32*>(object)->get(), out); break;
    case kindInt64: appendSigned(static_cast<const CVariantInt64*>(object)->get(), out); break;
    case kindUInt64: appendUnsigned(static_cast<const CVariantUInt64*>(object)->get(), out); break;
    case kindBoolean:
        if (static_cast<const CVariantBoolean*>(object)->get()) {
            out += L"true";
        } else {
            out += L"false";
        }
        break;
    case kindDouble: {
        double value = static_cast<const CVariantDouble*>(object)->get();
        if (std::isfinite(value)) {
            appendDouble(value, out);
        } else {
            out += L"null";
        }
        break;
    }
    case kindNull: out += L"null"; break;
    default: throw CCastError(variant, typeid(IVariant));
    }
}

} // namespace rilo
