/*
 * Builds strings in several encodings and converts between them. The make functions copy the
 * caller's text into one block with its string object, and answer the encoding's shared null
 * string for a null pointer. The to functions first ask convertsInPlace and construct a new string
 * from the old one only when it answers false. The adopt and reference functions wrap the caller's
 * buffer without copying, so its ownership and lifetime matter there.
 */
#include "rilo/stringConversions.h"

#include "rilo/CCPString.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/CLatin1String.h"
#include "rilo/CUTF16String.h"
#include "rilo/CUTF32String.h"
#include "rilo/CUTF8String.h"
#include "rilo/CWCharString.h"
#include "rilo/TNullString.h"
#include "rilo/charEncodings.h"

namespace rilo {

namespace {

typedef CString::InitMode Mode;

// For the kinds whose constructor takes a size and a character count, both 0 here. createNull3
// serves Latin-1 and UTF-32, whose constructors take one length only.
template <class Unit, class Kind>
P<IString>& createNull(P<IString>& out) {
    out = P<IString>(new TNullString<Unit, Kind>(TNullString<Unit, Kind>::emptyText(), 0, 0, Mode::copy), adoptRef);
    return out;
}

template <class Unit, class Kind>
P<IString>& createNull3(P<IString>& out) {
    out = P<IString>(new TNullString<Unit, Kind>(TNullString<Unit, Kind>::emptyText(), 0, Mode::copy), adoptRef);
    return out;
}

String adoptString(CString* made) { return String(P<IString>(made, adoptRef)); }

// A copy of size bytes of text (-1: up to the first zero unit) in one block.
CWCharString* inlineWCharString(const wchar_t* text, int size, int charCount) {
    // Mode::reference, because copy already lies in the block the object is built in: the object
    // must neither copy nor free it.
    return CString::withInlineText<CWCharString>(text, size, utf16Encoding(), [charCount](void* block, const unsigned char* copy, int n) {
        return ::new (block) CWCharString(reinterpret_cast<const wchar_t*>(copy), n, charCount, Mode::reference);
    });
}

// Rules 1 and 2 of every conversion; false when a new string must be made.
bool convertsInPlace(const String& str, int targetId, P<IString>& (*nullOfTarget)(), String& result) {
    // The encoding is tested before null, so a null string already in the target encoding is
    // answered through getTerminated, and only one of another encoding is exchanged for the
    // target's null string. result is written only when the answer is true.
    if (str->hasEncoding(targetId)) {
        result = String(str->getTerminated());
        return true;
    }
    if (str->isNull()) {
        result = String(nullOfTarget());
        return true;
    }
    return false;
}

} // namespace

P<IString>& getNullCPString() {
    // Only the address of key counts: it differs in each of these functions, so each has its own
    // global object.
    static char key;
    return getGlobalObject<IString>(&key, &createNull<unsigned char, CCPString>);
}

P<IString>& getNullLatin1String() {
    static char key;
    return getGlobalObject<IString>(&key, &createNull3<char, CLatin1String>);
}

P<IString>& getNullUTF16String() {
    static char key;
    return getGlobalObject<IString>(&key, &createNull<unsigned char, CUTF16String>);
}

P<IString>& getNullUTF32String() {
    static char key;
    return getGlobalObject<IString>(&key, &createNull3<uint32_t, CUTF32String>);
}

P<IString>& getNullUTF8String() {
    static char key;
    return getGlobalObject<IString>(&key, &createNull<unsigned char, CUTF8String>);
}

P<IString>& getNullWCharString() {
    static char key;
    return getGlobalObject<IString>(&key, &createNull<wchar_t, CWCharString>);
}

String makeCPString(const char* text, int size) {
    if (!text) return String(getNullCPString());
    return adoptString(CString::withInlineText<CCPString>(text, size, cpEncoding(), [](void* block, const unsigned char* copy, int bytes) {
        return ::new (block) CCPString(copy, bytes, -1, Mode::reference);
    }));
}

String makeLatin1String(const char* text, int length) {
    if (!text) return String(getNullLatin1String());
    return adoptString(CString::withInlineText<CLatin1String>(text, length, latin1Encoding(), [](void* block, const unsigned char* copy, int bytes) {
        return ::new (block) CLatin1String(reinterpret_cast<const char*>(copy), bytes, Mode::reference);
    }));
}

String makeUTF8String(const char* bytes, int size) {
    if (!bytes) return String(getNullUTF8String());
    return adoptString(CString::withInlineText<CUTF8String>(bytes, size, utf8Encoding(), [](void* block, const unsigned char* copy, int n) {
        return ::new (block) CUTF8String(copy, n, -1, Mode::reference);
    }));
}

String makeUTF16String(const void* bytes, int size) {
    if (!bytes) return String(getNullUTF16String());
    return adoptString(CString::withInlineText<CUTF16String>(bytes, size, utf16Encoding(), [](void* block, const unsigned char* copy, int n) {
        return ::new (block) CUTF16String(copy, n, -1, Mode::reference);
    }));
}

String makeWCharString(const wchar_t* text, int units) {
    if (!text) return String(getNullWCharString());
    // Units become bytes, 5 units being 10 bytes, but a negative count must stay -1, the sign for
    // text up to the first zero; doubled it would be -2.
    return adoptString(inlineWCharString(text, units < 0 ? -1 : 2 * units, -1));
}

String makeUTF32String(const uint32_t* text, int units) {
    if (!text) return String(getNullUTF32String());
    return adoptString(CString::withInlineText<CUTF32String>(text, units < 0 ? -1 : 4 * units, utf32Encoding(), [](void* block, const unsigned char* copy, int n) {
        return ::new (block) CUTF32String(reinterpret_cast<const uint32_t*>(copy), n / 4, Mode::reference);
    }));
}

String wcharStringFromUTF16(const void* bytes, int size) {
    String wide = toWCharString(makeUTF16String(bytes, size));
    // Copied once more with -1 so that the text ends at its first zero unit: the bytes 61 00 00 00
    // 62 00 give "a", not three characters. wide must live until the copy is made.
    return makeWCharString(static_cast<const wchar_t*>(wide->getData()), -1);
}

String wcharStringFromUTF8(const char* bytes, int size) {
    String wide = toWCharString(makeUTF8String(bytes, size));
    return makeWCharString(static_cast<const wchar_t*>(wide->getData()), -1);
}

// The string takes over text, so the caller must not free it afterwards. Both counts are passed as
// -1, so text must end in a zero.
String adoptCPString(char* text) { return adoptString(new CCPString(text, -1, -1, Mode::adopt)); }

String adoptWCharString(wchar_t* text) { return adoptString(new CWCharString(text, -1, -1, Mode::adopt)); }

String referenceWCharString(const wchar_t* text, int units) {
    // Nothing is copied, so text must outlive the string. units must be the real count, as -1 is
    // not passed through here but doubled.
    return adoptString(new CWCharString(text, 2 * units, -1, Mode::reference));
}

String toCPString(const String& str) {
    String result;
    if (convertsInPlace(str, encodingIdCodePage, &getNullCPString, result)) return result;
    return adoptString(new CCPString(str.get()));
}

String toLatin1String(const String& str) {
    String result;
    if (convertsInPlace(str, encodingIdLatin1, &getNullLatin1String, result)) return result;
    return adoptString(new CLatin1String(str.get()));
}

String toUTF8String(const String& str) {
    String result;
    if (convertsInPlace(str, encodingIdUTF8, &getNullUTF8String, result)) return result;
    return adoptString(new CUTF8String(str.get()));
}

String toWCharString(const String& str) {
    String result;
    if (convertsInPlace(str, encodingIdUTF16, &getNullWCharString, result)) return result;
    int encoding = str->getEncodingId();
    if (encoding == encodingIdUTF8 || encoding == encodingIdLatin1) {
        // Bytes 1 to 0x7F are their own characters in both: such a text (the usual
        // one) is widened directly instead of character by character.
        const unsigned char* bytes = static_cast<const unsigned char*>(str->getData());
        int size = str->getSize();
        // Subtracting 1u turns a zero byte into the largest unsigned value, so one comparison
        // stops at 0 as well as at 0x80 and above: 0x7F gives 0x7E and passes, 0x80 gives 0x7F and
        // stops.
        int i = 0;
        while (i < size && bytes[i] - 1u < 0x7Fu) ++i;
        // Also true for an empty text. One zero or non-ASCII byte anywhere sends the whole text to
        // the constructor below.
        if (i == size) {
            return adoptString(CString::withInlineRoom<CWCharString>(
                2 * size, utf16Encoding(),
                [bytes, size](unsigned char* text) {
                    wchar_t* units = reinterpret_cast<wchar_t*>(text);
                    for (int k = 0; k < size; ++k) units[k] = static_cast<wchar_t>(bytes[k]);
                },
                [size](void* block, const unsigned char* text, int n) {
                    return ::new (block) CWCharString(reinterpret_cast<const wchar_t*>(text), n, size, Mode::reference);
                }));
        }
    }
    return adoptString(new CWCharString(str.get()));
}

} // namespace rilo
