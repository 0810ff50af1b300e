#ifndef RILO_STRING_H
#define RILO_STRING_H

#include <cstdint>

#include "rilo/IString.h"
#include "rilo/P.h"

namespace rilo {

/// Tag of the constructors that reference a text of static storage in place.
struct LiteralText {};
static const LiteralText literalText = LiteralText();

/// The value handle every text travels in. It holds one counted IString reference
/// and is never empty-handed: a missing text becomes the shared null string of its kind.
class String {
public:
    /// The shared null UTF-8 string.
    String();
    String(const P<IString>& str);
    String(P<IString>&& str);
    String(const IString* str);
    String(const String& other);
    String(String&& other) noexcept;
    /// A code-page string holding a copy; null gives the null code-page string.
    String(const char* text);
    /// A UTF-16 string holding a copy; null gives the null wide-character string.
    String(const wchar_t* text);
    /// A UTF-32 string holding a copy of the 0-terminated code points.
    String(const uint32_t* text);
    /// References a narrow literal in place (code page); null gives the null UTF-8 string.
    String(LiteralText, const char* literal);
    /// References a wide literal in place; null gives the null wide-character string.
    String(LiteralText, const wchar_t* literal);
    ~String();

    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;

    /// The shared empty UTF-8 string (not null).
    static String empty();
    static String lit(const char* literal) { return String(literalText, literal); }
    static String lit(const wchar_t* literal) { return String(literalText, literal); }

    IString* get() const { return m_str; }
    IString* operator->() const { return m_str; }
    IString& operator*() const { return *m_str; }
    /// A counted reference to the held string.
    P<IString> ref() const { return P<IString>(m_str); }

    String operator+(const wchar_t* text) const;
    String operator+(const char* text) const;
    String operator+(const String& text) const;
    String& operator+=(const String& text);
    String& operator+=(const wchar_t* text);
    String& operator+=(const char* text);

    /// [start, end); an end of -1 means the end of the text.
    String substring(IString::Position start, IString::Position end) const;
    String substring(int start, int end = -1) const;

    /// Every occurrence replaced; const char* texts are read as Latin-1.
    String replace(const IString* search, const IString* replacement) const;
    String replace(const char* search, const char* replacement) const;
    String replace(const String& search, const String& replacement) const {
        return replace(search.get(), replacement.get());
    }

    /// The 0-terminated form.
    String terminated() const;
    /// The lower-case form (the key of case-insensitive lookups).
    String foldCase() const;

    // Convenience forwards used throughout the code.
    bool isNull() const { return m_str->isNull(); }
    bool isEmpty() const { return m_str->isEmpty(); }
    int length() const { return m_str->length(); }

private:
    void assign(IString* str);
    IString* m_str;
};

String operator+(const wchar_t* text, const String& str);
String operator+(const char* text, const String& str);

} // namespace rilo

#endif
