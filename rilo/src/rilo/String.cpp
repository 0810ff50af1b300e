#include "rilo/String.h"

#include "rilo/CCPString.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/CUTF8String.h"
#include "rilo/CWCharString.h"
#include "rilo/stringConversions.h"

namespace rilo {

namespace {

typedef CString::InitMode Mode;

// The shared strings outlive every String the program holds, so the handle keeps the
// borrowed pointers and spares a factory look-up per default construction or move.
IString* nullUTF8() {
    static IString* const str = getNullUTF8String().get();
    return str;
}
IString* nullWChar() {
    static IString* const str = getNullWCharString().get();
    return str;
}

P<IString>& createEmpty(P<IString>& out) {
    static const unsigned char emptyText[1] = {0};
    out = P<IString>(new CUTF8String(emptyText, -1, 0, Mode::reference), adoptRef);
    return out;
}

} // namespace

String::String() : m_str(nullUTF8()) { m_str->addRef(); }

String::String(const P<IString>& str) : m_str(str.get() ? str.get() : nullUTF8()) { m_str->addRef(); }

String::String(P<IString>&& str) : m_str(str.detach()) {
    if (!m_str) {
        m_str = nullUTF8();
        m_str->addRef();
    }
}

String::String(const IString* str) : m_str(str ? const_cast<IString*>(str) : nullUTF8()) { m_str->addRef(); }

String::String(const String& other) : m_str(other.m_str) { m_str->addRef(); }

String::String(String&& other) noexcept : m_str(other.m_str) {
    // The source must stay callable: it is left holding the null string.
    other.m_str = nullUTF8();
    other.m_str->addRef();
}

// The copying forms take the makers' one-block strings (and their null strings).
String::String(const char* text) : m_str(nullptr) { assign(makeCPString(text, -1).get()); }

String::String(const wchar_t* text) : m_str(nullptr) { assign(makeWCharString(text, -1).get()); }

String::String(const uint32_t* text) : m_str(nullptr) { assign(makeUTF32String(text, -1).get()); }

String::String(LiteralText, const char* literal) : m_str(nullptr) {
    if (literal)
        m_str = new CCPString(literal, -1, -1, Mode::reference);
    else
        assign(nullUTF8());
}

String::String(LiteralText, const wchar_t* literal) : m_str(nullptr) {
    if (literal)
        m_str = new CWCharString(literal, -1, -1, Mode::reference);
    else
        assign(nullWChar());
}

String::~String() { m_str->release(); }

void String::assign(IString* str) {
    if (!str) str = nullUTF8();
    str->addRef();  // the new reference first: self-assignment stays safe
    IString* old = m_str;
    m_str = str;
    if (old) old->release();
}

String& String::operator=(const String& other) {
    assign(other.m_str);
    return *this;
}

String& String::operator=(String&& other) noexcept {
    IString* held = m_str;
    m_str = other.m_str;
    other.m_str = held;
    return *this;
}

String String::empty() {
    static char key;
    static IString* const str = getGlobalObject<IString>(&key, &createEmpty).get();
    return String(str);
}

String String::operator+(const wchar_t* text) const { return String(m_str->append(text)); }
String String::operator+(const char* text) const { return String(m_str->append(text)); }
String String::operator+(const String& text) const { return String(m_str->append(text.get())); }

String& String::operator+=(const String& text) {
    *this = String(m_str->append(text.get()));
    return *this;
}

String& String::operator+=(const wchar_t* text) {
    *this = String(m_str->append(text));
    return *this;
}

String& String::operator+=(const char* text) {
    *this = String(m_str->append(text));
    return *this;
}

String String::substring(IString::Position start, IString::Position end) const {
    if (end.charIndex == -1) {
        end.charIndex = m_str->length();
        end.byteOffset = m_str->getSize();
    }
    return String(m_str->slice(start, end));
}

String String::substring(int start, int end) const {
    return String(m_str->slice(start, end == -1 ? m_str->length() : end));
}

String String::replace(const IString* search, const IString* replacement) const {
    return String(m_str->replace(search, replacement));
}

String String::replace(const char* search, const char* replacement) const {
    return String(m_str->replace(search, replacement));
}

String String::terminated() const { return String(m_str->getTerminated()); }

String String::foldCase() const { return String(m_str->toLower()); }

String operator+(const wchar_t* text, const String& str) { return String(str->prepend(text)); }

String operator+(const char* text, const String& str) { return String(str->prepend(text)); }

} // namespace rilo
