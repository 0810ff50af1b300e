#ifndef RILO_CTEXTBUILDER_H
#define RILO_CTEXTBUILDER_H

#include <cstdint>
#include <string>

#include "rilo/IString.h"
#include "rilo/String.h"

namespace rilo {

/// A text gathered piece by piece into one growing buffer, with the result that
/// appending each piece to a string of the starting encoding would give: wide text
/// (UTF-16) until a piece holds a code point UTF-16 cannot store (U+D800-DFFF), from
/// then on UTF-8; a code point above U+10FFFF is stored as U+FFFD. Pieces are read
/// as the string edits read them: a const wchar_t* as UTF-16, a const char* as Latin-1,
/// an IString in its own encoding.
class CTextBuilder {
public:
    enum class Start { wide, utf8 };

    explicit CTextBuilder(Start start);

    void append(const IString* text);
    void append(const wchar_t* text);
    void appendLatin1(const char* text);
    void appendChar(uint32_t c);

    /// Characters gathered so far.
    int length() const { return m_length; }
    bool isUTF8() const { return m_utf8; }
    /// A new terminated string of the text, in the encoding it has reached.
    String toString() const;

private:
    void switchToUTF8();

    bool m_utf8;
    int m_length;
    std::wstring m_units;  // while wide
    std::string m_bytes;   // once UTF-8
};

} // namespace rilo

#endif
