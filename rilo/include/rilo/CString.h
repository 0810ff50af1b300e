/*
 * Holds an immutable text as encoded bytes and offers search, comparison, editing and tokenizing
 * on it. The public overloads differ in the kind of text they take (wide, narrow, another string,
 * a code point) and in how a place is given (a Position or a character index), and they funnel
 * into a smaller set of private cores that read foreign text through CCharCursor. Edits return a
 * string handle and leave the receiver as it was. Bytes are copied, adopted or referenced
 * according to InitMode, and withInlineRoom places them in the same heap block as the object, so
 * the allocation and release functions here belong together.
 */
#ifndef RILO_CSTRING_H
#define RILO_CSTRING_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "rilo/CObject.h"
#include "rilo/ICharEncoding.h"
#include "rilo/IString.h"
#include "rilo/P.h"

namespace rilo {

// Only references and pointers to the cursor appear in this header, so the forward declaration is
// enough. A source file that creates or moves a cursor needs its definition.
class CCharCursor;

/// The implementation of IString: a run of bytes in one encoding with its byte size,
/// its character count and two flags. Nothing in it changes after construction.
/// The operation families are spread over several source files named CString*.cpp.
class CString : public CObject, public virtual IString {
public:
    /// How a constructor takes the bytes. Any value other than adopt and reference copies.
    enum class InitMode { copy = 0, adopt = 1, reference = 2 };

    /// General form. A size of -1 measures up to the first zero unit (the string is then
    /// terminated); a charCount of -1 counts the characters. In copy mode a zero unit
    /// is encoded after the copied bytes and the string is terminated.
    CString(const void* data, int size, int charCount, bool terminated, ICharEncoding* encoding,
            InitMode mode);
    /// A terminated copy of another string's bytes, in its encoding.
    explicit CString(const IString* other);
    /// Transcodes source into target; code points the target cannot encode are left out.
    CString(const IString* source, ICharEncoding* target);
    // Runs before the class-scope operator delete releases the block, so text stored inline behind
    // the object is still there while the destructor works.
    ~CString() override;

    int compareTo(const IBase* other) const override;

    // A place in the string has two forms: an int is a character index, a Position is the string's
    // own marker. The private cores accept only Position, so an int argument has to be converted,
    // as here, before a core sees it.
    Position positionOf(int charIndex) const override;
    // Takes the position by value and returns the new one, whereas nextChar and previousChar take
    // it by reference and move the caller's own variable.
    Position advance(Position position, int n) const override;
    bool canStepBackwards() const override;
    uint32_t nextChar(Position& position) const override;
    uint32_t previousChar(Position& position) const override;
    uint32_t charAt(int charIndex) const override;
    uint32_t charAt(Position position) const override;
    uint32_t charAtChecked(int charIndex) const override;
    uint32_t charAtChecked(Position position) const override;
    uint32_t hashCode() const override;
    // No default arguments are declared on these overriders. Defaults come from the static type of
    // a call, so a caller holding a CString rather than an IString has to pass start and maxChars
    // explicitly.
    int compare(const wchar_t* text, Position start, int maxChars) const override;
    int compare(const wchar_t* text, int start, int maxChars) const override;
    int compare(const char* text, Position start, int maxChars) const override;
    int compare(const char* text, int start, int maxChars) const override;
    int compare(const IString* text, Position start, int maxChars) const override;
    int compare(const IString* text, int start, int maxChars) const override;
    int compareNoCase(const wchar_t* text, Position start, int maxChars) const override;
    int compareNoCase(const wchar_t* text, int start, int maxChars) const override;
    int compareNoCase(const char* text, Position start, int maxChars) const override;
    int compareNoCase(const char* text, int start, int maxChars) const override;
    int compareNoCase(const IString* text, Position start, int maxChars) const override;
    int compareNoCase(const IString* text, int start, int maxChars) const override;
    // Collation takes neither a start nor a character limit, and no core for it is declared below.
    // A change to compareCore should therefore not be assumed to reach it.
    int collate(const wchar_t* text) const override;
    int collate(const char* text) const override;
    int collate(const IString* text) const override;
    int collateNoCase(const wchar_t* text) const override;
    int collateNoCase(const char* text) const override;
    int collateNoCase(const IString* text) const override;
    // Equality has a core of its own, apart from the ordering comparisons, because it needs only a
    // yes or no and not which side sorts first.
    bool equals(const wchar_t* text, Position start, int maxChars) const override;
    bool equals(const wchar_t* text, int start, int maxChars) const override;
    bool equals(const char* text, Position start, int maxChars) const override;
    bool equals(const char* text, int start, int maxChars) const override;
    bool equals(const IString* text, Position start, int maxChars) const override;
    bool equals(const IString* text, int start, int maxChars) const override;
    bool equalsNoCase(const wchar_t* text, Position start, int maxChars) const override;
    bool equalsNoCase(const wchar_t* text, int start, int maxChars) const override;
    bool equalsNoCase(const char* text, Position start, int maxChars) const override;
    bool equalsNoCase(const char* text, int start, int maxChars) const override;
    bool equalsNoCase(const IString* text, Position start, int maxChars) const override;
    bool equalsNoCase(const IString* text, int start, int maxChars) const override;
    bool startsWith(const wchar_t* text, Position start) const override;
    bool startsWith(const wchar_t* text, int start) const override;
    bool startsWith(const char* text, Position start) const override;
    bool startsWith(const char* text, int start) const override;
    bool startsWith(const IString* text, Position start) const override;
    bool startsWith(const IString* text, int start) const override;
    bool startsWithNoCase(const wchar_t* text, Position start) const override;
    bool startsWithNoCase(const wchar_t* text, int start) const override;
    bool startsWithNoCase(const char* text, Position start) const override;
    bool startsWithNoCase(const char* text, int start) const override;
    bool startsWithNoCase(const IString* text, Position start) const override;
    bool startsWithNoCase(const IString* text, int start) const override;
    // There is no start argument, since the test is anchored at the end of the receiver.
    bool endsWith(const wchar_t* text) const override;
    bool endsWith(const char* text) const override;
    bool endsWith(const IString* text) const override;
    bool endsWithNoCase(const wchar_t* text) const override;
    bool endsWithNoCase(const char* text) const override;
    bool endsWithNoCase(const IString* text) const override;
    // The character is a full code point. A plain char argument is converted to uint32_t, and
    // where char is signed a byte above 0x7F is sign-extended: '\xE9' is -23 and arrives as
    // 0xFFFFFFE9, not 0xE9. Cast through unsigned char first. A literal 0 is ambiguous here,
    // because it converts equally well to uint32_t and to the pointer types.
    Position find(uint32_t c, Position start) const override;
    Position find(uint32_t c, int start) const override;
    Position find(const wchar_t* text, Position start) const override;
    Position find(const wchar_t* text, int start) const override;
    Position find(const char* text, Position start) const override;
    Position find(const char* text, int start) const override;
    Position find(const IString* text, Position start) const override;
    Position find(const IString* text, int start) const override;
    Position findNoCase(uint32_t c, Position start) const override;
    Position findNoCase(uint32_t c, int start) const override;
    Position findNoCase(const wchar_t* text, Position start) const override;
    Position findNoCase(const wchar_t* text, int start) const override;
    Position findNoCase(const char* text, Position start) const override;
    Position findNoCase(const char* text, int start) const override;
    Position findNoCase(const IString* text, Position start) const override;
    Position findNoCase(const IString* text, int start) const override;
    // Each needle is a whole string, while findFirstOf takes an array of single characters. Given
    // "ab" and "cd", this form looks for either run; given the set a, b, the other looks for
    // either character.
    Position findAny(const TArrayRef<const wchar_t*>& needles, Position start, int* which) const override;
    Position findAny(const TArrayRef<const wchar_t*>& needles, int start, int* which) const override;
    Position findAny(const TArrayRef<const char*>& needles, Position start, int* which) const override;
    Position findAny(const TArrayRef<const char*>& needles, int start, int* which) const override;
    Position findAny(const TArrayRef<const IString*>& needles, Position start, int* which) const override;
    Position findAny(const TArrayRef<const IString*>& needles, int start, int* which) const override;
    Position findFirstOf(const TArrayRef<wchar_t>& set, Position start, int* which) const override;
    Position findFirstOf(const TArrayRef<wchar_t>& set, int start, int* which) const override;
    Position findFirstOf(const TArrayRef<char>& set, Position start, int* which) const override;
    Position findFirstOf(const TArrayRef<char>& set, int start, int* which) const override;
    Position findFirstOf(const TArrayRef<uint32_t>& set, Position start, int* which) const override;
    Position findFirstOf(const TArrayRef<uint32_t>& set, int start, int* which) const override;
    Position findAnyNoCase(const TArrayRef<const wchar_t*>& needles, Position start, int* which) const override;
    Position findAnyNoCase(const TArrayRef<const wchar_t*>& needles, int start, int* which) const override;
    Position findAnyNoCase(const TArrayRef<const char*>& needles, Position start, int* which) const override;
    Position findAnyNoCase(const TArrayRef<const char*>& needles, int start, int* which) const override;
    Position findAnyNoCase(const TArrayRef<const IString*>& needles, Position start, int* which) const override;
    Position findAnyNoCase(const TArrayRef<const IString*>& needles, int start, int* which) const override;
    Position findFirstOfNoCase(const TArrayRef<wchar_t>& set, Position start, int* which) const override;
    Position findFirstOfNoCase(const TArrayRef<wchar_t>& set, int start, int* which) const override;
    Position findFirstOfNoCase(const TArrayRef<char>& set, Position start, int* which) const override;
    Position findFirstOfNoCase(const TArrayRef<char>& set, int start, int* which) const override;
    Position findFirstOfNoCase(const TArrayRef<uint32_t>& set, Position start, int* which) const override;
    Position findFirstOfNoCase(const TArrayRef<uint32_t>& set, int start, int* which) const override;
    // The backward searches repeat the overloads of the forward ones, and have cores of their own
    // below, so a change in matching rules has to be made in both directions.
    Position findLast(const wchar_t* text, Position start) const override;
    Position findLast(const wchar_t* text, int start) const override;
    Position findLast(const char* text, Position start) const override;
    Position findLast(const char* text, int start) const override;
    Position findLast(const IString* text, Position start) const override;
    Position findLast(const IString* text, int start) const override;
    Position findLast(uint32_t c, Position start) const override;
    Position findLast(uint32_t c, int start) const override;
    Position findLastNoCase(const wchar_t* text, Position start) const override;
    Position findLastNoCase(const wchar_t* text, int start) const override;
    Position findLastNoCase(const char* text, Position start) const override;
    Position findLastNoCase(const char* text, int start) const override;
    Position findLastNoCase(const IString* text, Position start) const override;
    Position findLastNoCase(const IString* text, int start) const override;
    Position findLastNoCase(uint32_t c, Position start) const override;
    Position findLastNoCase(uint32_t c, int start) const override;
    Position findLastAny(const TArrayRef<const wchar_t*>& needles, Position start, int* which) const override;
    Position findLastAny(const TArrayRef<const wchar_t*>& needles, int start, int* which) const override;
    Position findLastAny(const TArrayRef<const char*>& needles, Position start, int* which) const override;
    Position findLastAny(const TArrayRef<const char*>& needles, int start, int* which) const override;
    Position findLastAny(const TArrayRef<const IString*>& needles, Position start, int* which) const override;
    Position findLastAny(const TArrayRef<const IString*>& needles, int start, int* which) const override;
    Position findLastOf(const TArrayRef<wchar_t>& set, Position start, int* which) const override;
    Position findLastOf(const TArrayRef<wchar_t>& set, int start, int* which) const override;
    Position findLastOf(const TArrayRef<char>& set, Position start, int* which) const override;
    Position findLastOf(const TArrayRef<char>& set, int start, int* which) const override;
    Position findLastOf(const TArrayRef<uint32_t>& set, Position start, int* which) const override;
    Position findLastOf(const TArrayRef<uint32_t>& set, int start, int* which) const override;
    Position findLastAnyNoCase(const TArrayRef<const wchar_t*>& needles, Position start, int* which) const override;
    Position findLastAnyNoCase(const TArrayRef<const wchar_t*>& needles, int start, int* which) const override;
    Position findLastAnyNoCase(const TArrayRef<const char*>& needles, Position start, int* which) const override;
    Position findLastAnyNoCase(const TArrayRef<const char*>& needles, int start, int* which) const override;
    Position findLastAnyNoCase(const TArrayRef<const IString*>& needles, Position start, int* which) const override;
    Position findLastAnyNoCase(const TArrayRef<const IString*>& needles, int start, int* which) const override;
    Position findLastOfNoCase(const TArrayRef<wchar_t>& set, Position start, int* which) const override;
    Position findLastOfNoCase(const TArrayRef<wchar_t>& set, int start, int* which) const override;
    Position findLastOfNoCase(const TArrayRef<char>& set, Position start, int* which) const override;
    Position findLastOfNoCase(const TArrayRef<char>& set, int start, int* which) const override;
    Position findLastOfNoCase(const TArrayRef<uint32_t>& set, Position start, int* which) const override;
    Position findLastOfNoCase(const TArrayRef<uint32_t>& set, int start, int* which) const override;
    // The second argument is a bound, like the first, and not a length.
    P<IString> slice(Position start, Position end) const override;
    P<IString> slice(int start, int end) const override;
    // The receiver cannot change, so the edit exists only in the returned string; a call whose
    // result is dropped has no effect. This holds for the insert, trim, replace and case-changing
    // families too.
    P<IString> append(const wchar_t* text) const override;
    P<IString> append(const char* text) const override;
    P<IString> append(const IString* text) const override;
    P<IString> prepend(const wchar_t* text) const override;
    P<IString> prepend(const char* text) const override;
    P<IString> prepend(const IString* text) const override;
    // The position belongs to the receiver. The result is a different string whose bytes may be
    // laid out differently, so take a new position from the result before going on with it.
    P<IString> insert(Position where, int count, const wchar_t* text) const override;
    P<IString> insert(int where, int count, const wchar_t* text) const override;
    P<IString> insert(Position where, int count, const char* text) const override;
    P<IString> insert(int where, int count, const char* text) const override;
    P<IString> insert(Position where, int count, const IString* text) const override;
    P<IString> insert(int where, int count, const IString* text) const override;
    // The progress of the scan lives in the caller's position, because the string itself has no
    // changeable state. Several scans can therefore run over one string at once, each with its own
    // variable, and one loop must pass the same variable each time.
    P<IString> nextToken(Position& position, const wchar_t* separator) const override;
    P<IString> nextToken(Position& position, const char* separator) const override;
    P<IString> nextToken(Position& position, const IString* separator) const override;
    P<IString> nextToken(Position& position, uint32_t separator) const override;
    P<IString> nextTokenNoCase(Position& position, const wchar_t* separator) const override;
    P<IString> nextTokenNoCase(Position& position, const char* separator) const override;
    P<IString> nextTokenNoCase(Position& position, const IString* separator) const override;
    P<IString> nextTokenNoCase(Position& position, uint32_t separator) const override;
    P<IString> nextTokenAny(Position& position, const TArrayRef<const wchar_t*>& needles, int* which) const override;
    P<IString> nextTokenAny(Position& position, const TArrayRef<const char*>& needles, int* which) const override;
    P<IString> nextTokenAny(Position& position, const TArrayRef<const IString*>& needles, int* which) const override;
    // The set forms split at single characters, the array-of-strings forms above at whole
    // separator strings.
    P<IString> nextTokenAnyOf(Position& position, const TArrayRef<wchar_t>& set, int* which) const override;
    P<IString> nextTokenAnyOf(Position& position, const TArrayRef<char>& set, int* which) const override;
    P<IString> nextTokenAnyOf(Position& position, const TArrayRef<uint32_t>& set, int* which) const override;
    P<IString> nextTokenAnyNoCase(Position& position, const TArrayRef<const wchar_t*>& needles, int* which) const override;
    P<IString> nextTokenAnyNoCase(Position& position, const TArrayRef<const char*>& needles, int* which) const override;
    P<IString> nextTokenAnyNoCase(Position& position, const TArrayRef<const IString*>& needles, int* which) const override;
    P<IString> nextTokenAnyOfNoCase(Position& position, const TArrayRef<wchar_t>& set, int* which) const override;
    P<IString> nextTokenAnyOfNoCase(Position& position, const TArrayRef<char>& set, int* which) const override;
    P<IString> nextTokenAnyOfNoCase(Position& position, const TArrayRef<uint32_t>& set, int* which) const override;
    int count(const wchar_t* text) const override;
    int count(const char* text) const override;
    int count(const IString* text) const override;
    int count(uint32_t c) const override;
    int countNoCase(const wchar_t* text) const override;
    int countNoCase(const char* text) const override;
    int countNoCase(const IString* text) const override;
    int countNoCase(uint32_t c) const override;
    int countAny(const TArrayRef<const wchar_t*>& needles) const override;
    int countAny(const TArrayRef<const char*>& needles) const override;
    int countAny(const TArrayRef<const IString*>& needles) const override;
    int countAnyOf(const TArrayRef<wchar_t>& set) const override;
    int countAnyOf(const TArrayRef<char>& set) const override;
    int countAnyOf(const TArrayRef<uint32_t>& set) const override;
    int countAnyNoCase(const TArrayRef<const wchar_t*>& needles) const override;
    int countAnyNoCase(const TArrayRef<const char*>& needles) const override;
    int countAnyNoCase(const TArrayRef<const IString*>& needles) const override;
    int countAnyOfNoCase(const TArrayRef<wchar_t>& set) const override;
    int countAnyOfNoCase(const TArrayRef<char>& set) const override;
    int countAnyOfNoCase(const TArrayRef<uint32_t>& set) const override;
    // The three trims share one core and differ in which ends they touch: trim works on both,
    // trimLeft on the start and trimRight on the end.
    P<IString> trim(uint32_t c) const override;
    P<IString> trimNoCase(uint32_t c) const override;
    P<IString> trimLeft(uint32_t c) const override;
    P<IString> trimLeftNoCase(uint32_t c) const override;
    P<IString> trimRight(uint32_t c) const override;
    P<IString> trimRightNoCase(uint32_t c) const override;
    P<IString> trim(const TArrayRef<wchar_t>& set) const override;
    P<IString> trim(const TArrayRef<char>& set) const override;
    P<IString> trim(const TArrayRef<uint32_t>& set) const override;
    P<IString> trimNoCase(const TArrayRef<wchar_t>& set) const override;
    P<IString> trimNoCase(const TArrayRef<char>& set) const override;
    P<IString> trimNoCase(const TArrayRef<uint32_t>& set) const override;
    P<IString> trimLeft(const TArrayRef<wchar_t>& set) const override;
    P<IString> trimLeft(const TArrayRef<char>& set) const override;
    P<IString> trimLeft(const TArrayRef<uint32_t>& set) const override;
    P<IString> trimLeftNoCase(const TArrayRef<wchar_t>& set) const override;
    P<IString> trimLeftNoCase(const TArrayRef<char>& set) const override;
    P<IString> trimLeftNoCase(const TArrayRef<uint32_t>& set) const override;
    P<IString> trimRight(const TArrayRef<wchar_t>& set) const override;
    P<IString> trimRight(const TArrayRef<char>& set) const override;
    P<IString> trimRight(const TArrayRef<uint32_t>& set) const override;
    P<IString> trimRightNoCase(const TArrayRef<wchar_t>& set) const override;
    P<IString> trimRightNoCase(const TArrayRef<char>& set) const override;
    P<IString> trimRightNoCase(const TArrayRef<uint32_t>& set) const override;
    // Search text and replacement have the same character type in these overloads, so a wide
    // search with a narrow replacement does not compile.
    P<IString> replace(const wchar_t* search, const wchar_t* replacement) const override;
    P<IString> replace(const char* search, const char* replacement) const override;
    P<IString> replace(const IString* search, const IString* replacement) const override;
    // Two character literals select this form, with the same sign extension for plain char as in
    // find. Pass code points as uint32_t.
    P<IString> replace(uint32_t search, uint32_t replacement) const override;
    P<IString> replaceNoCase(const wchar_t* search, const wchar_t* replacement) const override;
    P<IString> replaceNoCase(const char* search, const char* replacement) const override;
    P<IString> replaceNoCase(const IString* search, const IString* replacement) const override;
    P<IString> replaceNoCase(uint32_t search, uint32_t replacement) const override;
    P<IString> replaceAny(const TArrayRef<const wchar_t*>& needles, const wchar_t* replacement) const override;
    P<IString> replaceAny(const TArrayRef<const char*>& needles, const char* replacement) const override;
    P<IString> replaceAny(const TArrayRef<const IString*>& needles, const IString* replacement) const override;
    // Unlike the string-needle forms, the replacement here does not follow the element type of the
    // set: it is an IString or, in the overloads below, a single code point.
    P<IString> replaceAnyOf(const TArrayRef<wchar_t>& set, const IString* replacement) const override;
    P<IString> replaceAnyOf(const TArrayRef<char>& set, const IString* replacement) const override;
    P<IString> replaceAnyOf(const TArrayRef<uint32_t>& set, const IString* replacement) const override;
    P<IString> replaceAnyOf(const TArrayRef<wchar_t>& set, uint32_t replacement) const override;
    P<IString> replaceAnyOf(const TArrayRef<char>& set, uint32_t replacement) const override;
    P<IString> replaceAnyOf(const TArrayRef<uint32_t>& set, uint32_t replacement) const override;
    P<IString> replaceAnyNoCase(const TArrayRef<const wchar_t*>& needles, const wchar_t* replacement) const override;
    P<IString> replaceAnyNoCase(const TArrayRef<const char*>& needles, const char* replacement) const override;
    P<IString> replaceAnyNoCase(const TArrayRef<const IString*>& needles, const IString* replacement) const override;
    P<IString> replaceAnyOfNoCase(const TArrayRef<wchar_t>& set, const IString* replacement) const override;
    P<IString> replaceAnyOfNoCase(const TArrayRef<char>& set, const IString* replacement) const override;
    P<IString> replaceAnyOfNoCase(const TArrayRef<uint32_t>& set, const IString* replacement) const override;
    P<IString> replaceAnyOfNoCase(const TArrayRef<wchar_t>& set, uint32_t replacement) const override;
    P<IString> replaceAnyOfNoCase(const TArrayRef<char>& set, uint32_t replacement) const override;
    P<IString> replaceAnyOfNoCase(const TArrayRef<uint32_t>& set, uint32_t replacement) const override;
    P<IString> toLower() const override;
    P<IString> toUpper() const override;
    bool isNull() const override;
    int getEncodingId() const override;
    bool hasEncoding(int encodingId) const override;
    // Returns a counted reference, which stays valid after the string is gone. The non-virtual
    // encoding() hands out the bare pointer instead, good only while something else keeps the
    // encoding alive.
    P<ICharEncoding> getEncoding() const override;
    // Counts characters, while getSize counts bytes. The UTF-8 text "aé" has length 2 and size 3,
    // so neither number can stand in for the other when indexing or allocating.
    int length() const override;
    bool isEmpty() const override;
    bool isTerminated() const override;
    // Keep the returned handle for as long as the bytes obtained from it are in use; dropping it
    // may end the string that holds them.
    P<IString> getTerminated() const override;
    // The pointer is good only while the string lives, and the bytes need not end in a zero unit.
    // Code that relies on a terminator has to check isTerminated or go through getTerminated.
    const void* getData() const override;
    int getSize() const override;

    /// The encoding, borrowed.
    ICharEncoding* encoding() const { return m_encoding; }
    /// getData and getSize without a call, for hot paths that know the exact class.
    const void* data() const { return m_data; }
    // Not virtual: a subclass that overrides getSize or getData is bypassed by these two, which
    // read the fields directly.
    int size() const { return m_size; }

    // Strings come from the global heap; these class-scope forms exist so that a
    // string made by withInlineText, whose block is larger than its object, is
    // freed by the same unsized release that allocated it.
    static void* operator new(size_t size) { return ::operator new(size); }
    // The matching operator new hides the global placement form inside this class, which is why a
    // construct callback has to write ::new to build an object in a block it was given.
    static void operator delete(void* block) { ::operator delete(block); }

    /// A terminated string of kind Kind whose text of size bytes lies in the heap
    /// block of the object itself, right after it: one block instead of two.
    /// fill(text) writes the text there (the terminator follows it); then
    /// construct(block, text, size) makes the Kind in block (with ::new) over it, in
    /// reference mode.
    template <class Kind, class Fill, class Construct>
    static Kind* withInlineRoom(int size, ICharEncoding* encoding, Fill fill, Construct construct) {
        // The terminator is one zero unit of the encoding, so its size varies: one byte in UTF-8,
        // two in UTF-16.
        int zero = encoding->getEncodedSize(0);
        // Object, text and terminator share this block. With a Kind of 80 bytes, 10 bytes of text
        // and a 2-byte terminator it is 92 bytes long: the text starts at offset 80 and the
        // terminator at offset 90.
        void* block = ::operator new(sizeof(Kind) + static_cast<size_t>(size + zero));
        // The size of a type is a multiple of its alignment, so the text starts at an address
        // aligned as strictly as Kind itself, enough for wide units too.
        unsigned char* text = static_cast<unsigned char*>(block) + sizeof(Kind);
        Kind* made = nullptr;
        // Until construct returns, no object owns the block. An exception from fill, from the
        // encoding or from the constructor has to free it here, since placement ::new releases no
        // memory when a constructor throws.
        try {
            // The text must be complete before construct runs, because the constructor refers to
            // these bytes and may read them, for example to count characters.
            fill(text);
            // The last two arguments are the end of the room and the offset to write at, both
            // counted from text. For 10 bytes of text and a 2-byte terminator they are 12 and 10.
            encoding->encodeChar(0, text, size + zero, size);
            // Reference mode matters: the text is part of the object's own block, so a string that
            // treated it as an owned buffer would free an address the heap never handed out.
            made = construct(block, static_cast<const unsigned char*>(text), size);
        } catch (...) {
            ::operator delete(block);
            throw;
        }
        // The constructor is given only the size of the text, which excludes the terminator, so
        // the flag is set here where the zero unit is known to follow. The cast also requires Kind
        // to derive from CString.
        static_cast<CString*>(made)->m_terminated = true;
        return made;
    }
    /// The same with a copy of size bytes of data (-1: up to the first zero unit).
    template <class Kind, class Construct>
    static Kind* withInlineText(const void* data, int size, ICharEncoding* encoding, Construct construct) {
        // Has to come before the lambda below, which captures size by value; a negative size
        // captured there would copy nothing. Any negative value triggers the measuring, and data
        // must then really contain a zero unit.
        if (size < 0) size = encoding->getTerminatedSize(data);
        return withInlineRoom<Kind>(
            size, encoding,
            [data, size](unsigned char* text) {
                // An empty text skips the copy, so data may be null when size is 0; memcpy does
                // not allow a null pointer even for zero bytes.
                if (size > 0) std::memcpy(text, data, static_cast<size_t>(size));
            },
            construct);
    }

protected:
    // Points into a separate buffer, into memory of someone else, or, for an inline string, just
    // past the object itself. The last case is why an object must not be moved or copied byte by
    // byte.
    const unsigned char* m_data;
    // In bytes and without the terminator: for inline text the zero unit begins exactly at m_data
    // + m_size.
    int m_size;
    // Tells whether a zero unit may be expected behind the last byte. Setting it without one lets
    // readers of the raw data run past the end.
    bool m_terminated;
    // Separates a buffer that has to be freed on its own from one that must be left alone. Inline
    // text belongs to the second kind, as it goes away with the object's block.
    bool m_ownsBuffer;
    // A bare pointer rather than a P, so the count has to be kept by hand: each path that stores
    // an encoding here must also take the reference that the destructor gives back.
    ICharEncoding* m_encoding;  // counted reference, released by the destructor
    // In characters, kept beside the byte size because in an encoding of variable width neither
    // can be computed from the other without reading the text.
    int m_charCount;

private:
    // The cores shared by the comparison, search, edit, token, count, trim and replace
    // families; the thin public forms only wrap their arguments in cursors. The member
    // templates are defined in src/rilo/CStringCores.h.
    Position startOrEnd(Position start) const;
    // Comparison is the one family with two cores in place of a caseSensitive flag, so a change to
    // the ordering has to be made in both. No separate core is declared for startsWith; prefix is
    // the flag for that kind of test.
    int compareCore(CCharCursor& needle, Position start, int maxChars, bool prefix) const;
    int compareNoCaseCore(CCharCursor& needle, Position start, int maxChars, bool prefix) const;
    bool equalsCore(CCharCursor& needle, Position start, int maxChars, bool caseSensitive) const;
    bool endsWithCore(CCharCursor& needle, bool caseSensitive) const;
    // The cursor comes in by non-const reference here and in the other cores, so a core can move
    // it. A caller should not count on where it stands afterwards.
    Position findCore(CCharCursor& needle, Position start, bool caseSensitive) const;
    // The array cores are templates because the elements may be wide, narrow or IString pointers.
    // A source file that uses one needs the definitions from CStringCores.h, or the link fails.
    template <class T>
    Position findAnyCore(const TArrayRef<T>& needles, Position start, int* which, bool caseSensitive) const;
    // A set of characters travels in one cursor, unlike an array of needles, so this core needs no
    // template parameter for the element type.
    Position findFirstOfCore(CCharCursor& set, Position start, int* which, bool caseSensitive) const;
    Position findLastCore(CCharCursor& needle, Position start, bool caseSensitive) const;
    template <class T>
    Position findLastAnyCore(const TArrayRef<T>& needles, Position start, int* which, bool caseSensitive) const;
    Position findLastOfCore(CCharCursor& set, Position start, int* which, bool caseSensitive) const;
    // The test is a deduced callable type, so the scan over the characters is written once per
    // direction and the condition is supplied by the caller.
    template <class Test>
    Position firstCharWhere(Position start, Test test, int* which) const;
    template <class Test>
    Position lastCharWhere(Position start, Test test, int* which) const;
    // The same cursor serves one tested character after another, so each lookup has to consider
    // the set from its beginning, wherever the previous one stopped.
    int indexInSet(CCharCursor& set, uint32_t c, bool caseSensitive) const;
    P<IString> insertCore(Position where, int count, CCharCursor& text) const;
    P<IString> nextTokenCore(Position& position, CCharCursor& separator, bool caseSensitive) const;
    // A single code point needs no cursor, so it has its own overload; rules about where a token
    // ends have to stay the same in both.
    P<IString> nextTokenCore(Position& position, uint32_t separator, bool caseSensitive) const;
    template <class T>
    P<IString> nextTokenAnyCore(Position& position, const TArrayRef<T>& needles, int* which, bool caseSensitive) const;
    P<IString> nextTokenAnyOfCore(Position& position, CCharCursor& set, int* which, bool caseSensitive) const;
    int countCore(CCharCursor& needle, bool caseSensitive) const;
    template <class T>
    int countAnyCore(const TArrayRef<T>& needles, bool caseSensitive) const;
    int countAnyOfCore(CCharCursor& set, bool caseSensitive) const;
    // The two flags stand for the three public forms: both true for trim, only atStart for
    // trimLeft, only atEnd for trimRight.
    P<IString> trimCore(uint32_t c, bool atStart, bool atEnd, bool caseSensitive) const;
    P<IString> trimSetCore(CCharCursor& set, bool atStart, bool atEnd, bool caseSensitive) const;
    // These give the bounds of what a trim keeps. In "xxabx" with x as the character, the first
    // other character is at index 2 and the last at index 3, leaving "ab". A text made only of x
    // has no such character, so that result needs its own handling.
    Position findFirstNotEqual(uint32_t c, bool caseSensitive) const;
    Position findLastNotEqual(uint32_t c, bool caseSensitive) const;
    Position findFirstNotInSet(CCharCursor& set, bool caseSensitive) const;
    Position findLastNotInSet(CCharCursor& set, bool caseSensitive) const;
    P<IString> replaceCore(CCharCursor& search, CCharCursor& replacement, bool caseSensitive) const;
    P<IString> replaceCodePointCore(uint32_t search, uint32_t replacement, bool caseSensitive) const;
    template <class T>
    P<IString> replaceAnyCore(const TArrayRef<T>& needles, CCharCursor& replacement, bool caseSensitive) const;
    P<IString> replaceAnyOfCore(CCharCursor& set, CCharCursor& replacement, bool caseSensitive) const;
    P<IString> replaceAnyOfCodePointCore(CCharCursor& set, uint32_t replacement, bool caseSensitive) const;
    // The common part of the replacements, with the way of finding a match left to the caller. The
    // replacement is either text or a code point; text is a pointer, unlike the references
    // elsewhere, so that it can be absent.
    template <class Match>
    P<IString> replaceMatches(Match& match, CCharCursor* text, uint32_t codePoint) const;
    // A match is reported as a start and an end because the needle's own size does not tell how
    // many bytes it covers in the receiver: é is one byte in Latin-1 and two in UTF-8. Continuing
    // from the end also keeps matches from overlapping.
    template <class T>
    bool nextAnyMatch(const TArrayRef<T>& needles, Position from, bool caseSensitive, Position& matchStart,
                      Position& matchEnd) const;
    bool nextCodePointMatch(uint32_t c, Position from, bool caseSensitive, Position& matchStart,
                            Position& matchEnd) const;
    uint32_t storableChar(uint32_t c) const;
    // Gives the byte and character totals needed to allocate a result before encodeText fills it.
    // Both must treat each character alike, including one the encoding cannot hold; otherwise the
    // text would not fit the room measured for it.
    bool measureText(CCharCursor& text, int& bytes, int& chars) const;
    // roomEnd and offset are both byte offsets into buffer, so roomEnd is a limit and not the
    // number of bytes left.
    int encodeText(CCharCursor& text, unsigned char* buffer, int roomEnd, int offset) const;
    // Hands the buffer to the new string, so the caller must neither free nor write it afterwards.
    // It has to come from the allocation function that matches the way the destructor frees an
    // owned buffer.
    P<IString> adoptBuffer(unsigned char* buffer, int size, int charCount) const;
    /// A UTF-8 copy of the receiver (the promotion of an edit); holder keeps it alive.
    const CString* utf8Copy(P<IString>& holder) const;

    // A memberwise copy would share the buffer and the encoding without taking a reference, and
    // both destructors would then release them. To copy a string, use the constructor that takes
    // an IString pointer.
    CString(const CString&) = delete;
    CString& operator=(const CString&) = delete;
    // Takes the same arguments as the general constructor, so the rules for -1 sizes and counts
    // and for the three modes can be kept in one place.
    void init(const void* data, int size, int charCount, bool terminated, ICharEncoding* encoding,
              InitMode mode);
};

} // namespace rilo

#endif
