#ifndef RILO_CSTRINGFORMAT_H
#define RILO_CSTRINGFORMAT_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/CTextBuilder.h"
#include "rilo/IString.h"
#include "rilo/String.h"

namespace rilo {

/// A printf-style formatter fed one typed value per field. Every push is checked
/// against the next field of the format, so wrong, missing or surplus values are
/// reported instead of being read as garbage. Used as a stack object:
///   CStringFormat f(String::lit("%s=%d")); f << name << 42; String s = f.toString();
/// A "*" width or precision takes an integer push before the field's value.
/// Integers are printed by the formatter itself; floating point always in the "C"
/// locale. The result is a UTF-16 string keeping every character of the texts.
class CStringFormat : public CObject {
public:
    explicit CStringFormat(const String& format);
    ~CStringFormat() override;

    CStringFormat(const CStringFormat&) = delete;
    CStringFormat& operator=(const CStringFormat&) = delete;

    /// An integer; isSigned says whether value is read as signed or as unsigned 64-bit.
    void doInt(int64_t value, bool isSigned);
    void doDouble(double value);
    void doChar(uint32_t codePoint);
    void doString(String value);

    CStringFormat& operator<<(const String& value) { doString(value); return *this; }
    CStringFormat& operator<<(int64_t value) { doInt(value, true); return *this; }
    CStringFormat& operator<<(uint64_t value) { doInt(static_cast<int64_t>(value), false); return *this; }
    CStringFormat& operator<<(int value) { doInt(value, true); return *this; }
    CStringFormat& operator<<(unsigned int value) { doInt(value, false); return *this; }
    CStringFormat& operator<<(long value) { doInt(value, true); return *this; }
    CStringFormat& operator<<(unsigned long value) { doInt(value, false); return *this; }

    /// The text, once every field has been filled (else CInvalidObjectStateError).
    void toString(String& out) const;
    String toString() const override;

private:
    void goToNextFormatField();
    void prepareField(int kind, char letter);
    void reserveFieldBuffer(int size);
    /// Fills a pending "*" width or precision; false when none is pending.
    bool fillPendingStar(int64_t value);
    void formatInteger(uint64_t bits, bool isSigned);
    void formatDouble(double value);
    void formatString(const String& value);
    void appendLatin1(const char* text);
    [[noreturn]] void fail(const char* method, const char* text) const;

    String format;
    IString::Position position;
    /// The text so far, in one buffer (a string per piece would copy it per field).
    CTextBuilder result;
    /// The finished text, made on the first toString.
    mutable String finished;
    int fieldType;
    char conversion;
    bool widthFromArgument;
    bool precisionFromArgument;
    int width;
    int precision;
    bool zeroFlag;
    bool leftFlag;
    bool alternateFlag;
    bool plusFlag;
    bool spaceFlag;
    char fieldSpec[47];
    int fieldSpecLength;
    char* fieldBuffer;
    int fieldBufferSize;
};

} // namespace rilo

#endif
