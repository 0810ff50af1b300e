#ifndef RILO_ISTRING_H
#define RILO_ISTRING_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/IComparable.h"
#include "rilo/P.h"
#include "rilo/TArrayRef.h"

namespace rilo {

class ICharEncoding;

/// The immutable string interface. Every operation works in code points, whatever
/// the encoding; edits return new strings (or the receiver where nothing changes).
/// The slot order is fixed: implementations and callers rely on it.
class IString : public virtual IComparable, public virtual IBase {
public:
    /// A place in one string: code points before it and its byte offset.
    struct Position {
        int charIndex;
        int byteOffset;
        bool operator==(const Position& o) const { return charIndex == o.charIndex && byteOffset == o.byteOffset; }
        bool operator!=(const Position& o) const { return !(*this == o); }
    };
    /// "Not found" as a result, "the end" as a start.
    static const Position npos;
    static Position start() { Position p = {0, 0}; return p; }

    virtual Position positionOf(int charIndex) const = 0;
    virtual Position advance(Position position, int n) const = 0;
    virtual bool canStepBackwards() const = 0;
    virtual uint32_t nextChar(Position& position) const = 0;
    virtual uint32_t previousChar(Position& position) const = 0;
    virtual uint32_t charAt(int charIndex) const = 0;
    virtual uint32_t charAt(Position position) const = 0;
    virtual uint32_t charAtChecked(int charIndex) const = 0;
    virtual uint32_t charAtChecked(Position position) const = 0;
    virtual uint32_t hashCode() const = 0;
    virtual int compare(const wchar_t* text, Position start, int maxChars) const = 0;
    virtual int compare(const wchar_t* text, int start, int maxChars) const = 0;
    virtual int compare(const char* text, Position start, int maxChars) const = 0;
    virtual int compare(const char* text, int start, int maxChars) const = 0;
    virtual int compare(const IString* text, Position start, int maxChars) const = 0;
    virtual int compare(const IString* text, int start, int maxChars) const = 0;
    virtual int compareNoCase(const wchar_t* text, Position start, int maxChars) const = 0;
    virtual int compareNoCase(const wchar_t* text, int start, int maxChars) const = 0;
    virtual int compareNoCase(const char* text, Position start, int maxChars) const = 0;
    virtual int compareNoCase(const char* text, int start, int maxChars) const = 0;
    virtual int compareNoCase(const IString* text, Position start, int maxChars) const = 0;
    virtual int compareNoCase(const IString* text, int start, int maxChars) const = 0;
    virtual int collate(const wchar_t* text) const = 0;
    virtual int collate(const char* text) const = 0;
    virtual int collate(const IString* text) const = 0;
    virtual int collateNoCase(const wchar_t* text) const = 0;
    virtual int collateNoCase(const char* text) const = 0;
    virtual int collateNoCase(const IString* text) const = 0;
    virtual bool equals(const wchar_t* text, Position start, int maxChars) const = 0;
    virtual bool equals(const wchar_t* text, int start, int maxChars) const = 0;
    virtual bool equals(const char* text, Position start, int maxChars) const = 0;
    virtual bool equals(const char* text, int start, int maxChars) const = 0;
    virtual bool equals(const IString* text, Position start, int maxChars) const = 0;
    virtual bool equals(const IString* text, int start, int maxChars) const = 0;
    virtual bool equalsNoCase(const wchar_t* text, Position start, int maxChars) const = 0;
    virtual bool equalsNoCase(const wchar_t* text, int start, int maxChars) const = 0;
    virtual bool equalsNoCase(const char* text, Position start, int maxChars) const = 0;
    virtual bool equalsNoCase(const char* text, int start, int maxChars) const = 0;
    virtual bool equalsNoCase(const IString* text, Position start, int maxChars) const = 0;
    virtual bool equalsNoCase(const IString* text, int start, int maxChars) const = 0;
    virtual bool startsWith(const wchar_t* text, Position start) const = 0;
    virtual bool startsWith(const wchar_t* text, int start) const = 0;
    virtual bool startsWith(const char* text, Position start) const = 0;
    virtual bool startsWith(const char* text, int start) const = 0;
    virtual bool startsWith(const IString* text, Position start) const = 0;
    virtual bool startsWith(const IString* text, int start) const = 0;
    virtual bool startsWithNoCase(const wchar_t* text, Position start) const = 0;
    virtual bool startsWithNoCase(const wchar_t* text, int start) const = 0;
    virtual bool startsWithNoCase(const char* text, Position start) const = 0;
    virtual bool startsWithNoCase(const char* text, int start) const = 0;
    virtual bool startsWithNoCase(const IString* text, Position start) const = 0;
    virtual bool startsWithNoCase(const IString* text, int start) const = 0;
    virtual bool endsWith(const wchar_t* text) const = 0;
    virtual bool endsWith(const char* text) const = 0;
    virtual bool endsWith(const IString* text) const = 0;
    virtual bool endsWithNoCase(const wchar_t* text) const = 0;
    virtual bool endsWithNoCase(const char* text) const = 0;
    virtual bool endsWithNoCase(const IString* text) const = 0;
    virtual Position find(uint32_t c, Position start) const = 0;
    virtual Position find(uint32_t c, int start) const = 0;
    virtual Position find(const wchar_t* text, Position start) const = 0;
    virtual Position find(const wchar_t* text, int start) const = 0;
    virtual Position find(const char* text, Position start) const = 0;
    virtual Position find(const char* text, int start) const = 0;
    virtual Position find(const IString* text, Position start) const = 0;
    virtual Position find(const IString* text, int start) const = 0;
    virtual Position findNoCase(uint32_t c, Position start) const = 0;
    virtual Position findNoCase(uint32_t c, int start) const = 0;
    virtual Position findNoCase(const wchar_t* text, Position start) const = 0;
    virtual Position findNoCase(const wchar_t* text, int start) const = 0;
    virtual Position findNoCase(const char* text, Position start) const = 0;
    virtual Position findNoCase(const char* text, int start) const = 0;
    virtual Position findNoCase(const IString* text, Position start) const = 0;
    virtual Position findNoCase(const IString* text, int start) const = 0;
    virtual Position findAny(const TArrayRef<const wchar_t*>& needles, Position start, int* which) const = 0;
    virtual Position findAny(const TArrayRef<const wchar_t*>& needles, int start, int* which) const = 0;
    virtual Position findAny(const TArrayRef<const char*>& needles, Position start, int* which) const = 0;
    virtual Position findAny(const TArrayRef<const char*>& needles, int start, int* which) const = 0;
    virtual Position findAny(const TArrayRef<const IString*>& needles, Position start, int* which) const = 0;
    virtual Position findAny(const TArrayRef<const IString*>& needles, int start, int* which) const = 0;
    virtual Position findFirstOf(const TArrayRef<wchar_t>& set, Position start, int* which) const = 0;
    virtual Position findFirstOf(const TArrayRef<wchar_t>& set, int start, int* which) const = 0;
    virtual Position findFirstOf(const TArrayRef<char>& set, Position start, int* which) const = 0;
    virtual Position findFirstOf(const TArrayRef<char>& set, int start, int* which) const = 0;
    virtual Position findFirstOf(const TArrayRef<uint32_t>& set, Position start, int* which) const = 0;
    virtual Position findFirstOf(const TArrayRef<uint32_t>& set, int start, int* which) const = 0;
    virtual Position findAnyNoCase(const TArrayRef<const wchar_t*>& needles, Position start, int* which) const = 0;
    virtual Position findAnyNoCase(const TArrayRef<const wchar_t*>& needles, int start, int* which) const = 0;
    virtual Position findAnyNoCase(const TArrayRef<const char*>& needles, Position start, int* which) const = 0;
    virtual Position findAnyNoCase(const TArrayRef<const char*>& needles, int start, int* which) const = 0;
    virtual Position findAnyNoCase(const TArrayRef<const IString*>& needles, Position start, int* which) const = 0;
    virtual Position findAnyNoCase(const TArrayRef<const IString*>& needles, int start, int* which) const = 0;
    virtual Position findFirstOfNoCase(const TArrayRef<wchar_t>& set, Position start, int* which) const = 0;
    virtual Position findFirstOfNoCase(const TArrayRef<wchar_t>& set, int start, int* which) const = 0;
    virtual Position findFirstOfNoCase(const TArrayRef<char>& set, Position start, int* which) const = 0;
    virtual Position findFirstOfNoCase(const TArrayRef<char>& set, int start, int* which) const = 0;
    virtual Position findFirstOfNoCase(const TArrayRef<uint32_t>& set, Position start, int* which) const = 0;
    virtual Position findFirstOfNoCase(const TArrayRef<uint32_t>& set, int start, int* which) const = 0;
    virtual Position findLast(const wchar_t* text, Position start) const = 0;
    virtual Position findLast(const wchar_t* text, int start) const = 0;
    virtual Position findLast(const char* text, Position start) const = 0;
    virtual Position findLast(const char* text, int start) const = 0;
    virtual Position findLast(const IString* text, Position start) const = 0;
    virtual Position findLast(const IString* text, int start) const = 0;
    virtual Position findLast(uint32_t c, Position start) const = 0;
    virtual Position findLast(uint32_t c, int start) const = 0;
    virtual Position findLastNoCase(const wchar_t* text, Position start) const = 0;
    virtual Position findLastNoCase(const wchar_t* text, int start) const = 0;
    virtual Position findLastNoCase(const char* text, Position start) const = 0;
    virtual Position findLastNoCase(const char* text, int start) const = 0;
    virtual Position findLastNoCase(const IString* text, Position start) const = 0;
    virtual Position findLastNoCase(const IString* text, int start) const = 0;
    virtual Position findLastNoCase(uint32_t c, Position start) const = 0;
    virtual Position findLastNoCase(uint32_t c, int start) const = 0;
    virtual Position findLastAny(const TArrayRef<const wchar_t*>& needles, Position start, int* which) const = 0;
    virtual Position findLastAny(const TArrayRef<const wchar_t*>& needles, int start, int* which) const = 0;
    virtual Position findLastAny(const TArrayRef<const char*>& needles, Position start, int* which) const = 0;
    virtual Position findLastAny(const TArrayRef<const char*>& needles, int start, int* which) const = 0;
    virtual Position findLastAny(const TArrayRef<const IString*>& needles, Position start, int* which) const = 0;
    virtual Position findLastAny(const TArrayRef<const IString*>& needles, int start, int* which) const = 0;
    virtual Position findLastOf(const TArrayRef<wchar_t>& set, Position start, int* which) const = 0;
    virtual Position findLastOf(const TArrayRef<wchar_t>& set, int start, int* which) const = 0;
    virtual Position findLastOf(const TArrayRef<char>& set, Position start, int* which) const = 0;
    virtual Position findLastOf(const TArrayRef<char>& set, int start, int* which) const = 0;
    virtual Position findLastOf(const TArrayRef<uint32_t>& set, Position start, int* which) const = 0;
    virtual Position findLastOf(const TArrayRef<uint32_t>& set, int start, int* which) const = 0;
    virtual Position findLastAnyNoCase(const TArrayRef<const wchar_t*>& needles, Position start, int* which) const = 0;
    virtual Position findLastAnyNoCase(const TArrayRef<const wchar_t*>& needles, int start, int* which) const = 0;
    virtual Position findLastAnyNoCase(const TArrayRef<const char*>& needles, Position start, int* which) const = 0;
    virtual Position findLastAnyNoCase(const TArrayRef<const char*>& needles, int start, int* which) const = 0;
    virtual Position findLastAnyNoCase(const TArrayRef<const IString*>& needles, Position start, int* which) const = 0;
    virtual Position findLastAnyNoCase(const TArrayRef<const IString*>& needles, int start, int* which) const = 0;
    virtual Position findLastOfNoCase(const TArrayRef<wchar_t>& set, Position start, int* which) const = 0;
    virtual Position findLastOfNoCase(const TArrayRef<wchar_t>& set, int start, int* which) const = 0;
    virtual Position findLastOfNoCase(const TArrayRef<char>& set, Position start, int* which) const = 0;
    virtual Position findLastOfNoCase(const TArrayRef<char>& set, int start, int* which) const = 0;
    virtual Position findLastOfNoCase(const TArrayRef<uint32_t>& set, Position start, int* which) const = 0;
    virtual Position findLastOfNoCase(const TArrayRef<uint32_t>& set, int start, int* which) const = 0;
    virtual P<IString> slice(Position start, Position end) const = 0;
    virtual P<IString> slice(int start, int end) const = 0;
    virtual P<IString> append(const wchar_t* text) const = 0;
    virtual P<IString> append(const char* text) const = 0;
    virtual P<IString> append(const IString* text) const = 0;
    virtual P<IString> prepend(const wchar_t* text) const = 0;
    virtual P<IString> prepend(const char* text) const = 0;
    virtual P<IString> prepend(const IString* text) const = 0;
    virtual P<IString> insert(Position where, int count, const wchar_t* text) const = 0;
    virtual P<IString> insert(int where, int count, const wchar_t* text) const = 0;
    virtual P<IString> insert(Position where, int count, const char* text) const = 0;
    virtual P<IString> insert(int where, int count, const char* text) const = 0;
    virtual P<IString> insert(Position where, int count, const IString* text) const = 0;
    virtual P<IString> insert(int where, int count, const IString* text) const = 0;
    virtual P<IString> nextToken(Position& position, const wchar_t* separator) const = 0;
    virtual P<IString> nextToken(Position& position, const char* separator) const = 0;
    virtual P<IString> nextToken(Position& position, const IString* separator) const = 0;
    virtual P<IString> nextToken(Position& position, uint32_t separator) const = 0;
    virtual P<IString> nextTokenNoCase(Position& position, const wchar_t* separator) const = 0;
    virtual P<IString> nextTokenNoCase(Position& position, const char* separator) const = 0;
    virtual P<IString> nextTokenNoCase(Position& position, const IString* separator) const = 0;
    virtual P<IString> nextTokenNoCase(Position& position, uint32_t separator) const = 0;
    virtual P<IString> nextTokenAny(Position& position, const TArrayRef<const wchar_t*>& needles, int* which) const = 0;
    virtual P<IString> nextTokenAny(Position& position, const TArrayRef<const char*>& needles, int* which) const = 0;
    virtual P<IString> nextTokenAny(Position& position, const TArrayRef<const IString*>& needles, int* which) const = 0;
    virtual P<IString> nextTokenAnyOf(Position& position, const TArrayRef<wchar_t>& set, int* which) const = 0;
    virtual P<IString> nextTokenAnyOf(Position& position, const TArrayRef<char>& set, int* which) const = 0;
    virtual P<IString> nextTokenAnyOf(Position& position, const TArrayRef<uint32_t>& set, int* which) const = 0;
    virtual P<IString> nextTokenAnyNoCase(Position& position, const TArrayRef<const wchar_t*>& needles, int* which) const = 0;
    virtual P<IString> nextTokenAnyNoCase(Position& position, const TArrayRef<const char*>& needles, int* which) const = 0;
    virtual P<IString> nextTokenAnyNoCase(Position& position, const TArrayRef<const IString*>& needles, int* which) const = 0;
    virtual P<IString> nextTokenAnyOfNoCase(Position& position, const TArrayRef<wchar_t>& set, int* which) const = 0;
    virtual P<IString> nextTokenAnyOfNoCase(Position& position, const TArrayRef<char>& set, int* which) const = 0;
    virtual P<IString> nextTokenAnyOfNoCase(Position& position, const TArrayRef<uint32_t>& set, int* which) const = 0;
    virtual int count(const wchar_t* text) const = 0;
    virtual int count(const char* text) const = 0;
    virtual int count(const IString* text) const = 0;
    virtual int count(uint32_t c) const = 0;
    virtual int countNoCase(const wchar_t* text) const = 0;
    virtual int countNoCase(const char* text) const = 0;
    virtual int countNoCase(const IString* text) const = 0;
    virtual int countNoCase(uint32_t c) const = 0;
    virtual int countAny(const TArrayRef<const wchar_t*>& needles) const = 0;
    virtual int countAny(const TArrayRef<const char*>& needles) const = 0;
    virtual int countAny(const TArrayRef<const IString*>& needles) const = 0;
    virtual int countAnyOf(const TArrayRef<wchar_t>& set) const = 0;
    virtual int countAnyOf(const TArrayRef<char>& set) const = 0;
    virtual int countAnyOf(const TArrayRef<uint32_t>& set) const = 0;
    virtual int countAnyNoCase(const TArrayRef<const wchar_t*>& needles) const = 0;
    virtual int countAnyNoCase(const TArrayRef<const char*>& needles) const = 0;
    virtual int countAnyNoCase(const TArrayRef<const IString*>& needles) const = 0;
    virtual int countAnyOfNoCase(const TArrayRef<wchar_t>& set) const = 0;
    virtual int countAnyOfNoCase(const TArrayRef<char>& set) const = 0;
    virtual int countAnyOfNoCase(const TArrayRef<uint32_t>& set) const = 0;
    virtual P<IString> trim(uint32_t c) const = 0;
    virtual P<IString> trimNoCase(uint32_t c) const = 0;
    virtual P<IString> trimLeft(uint32_t c) const = 0;
    virtual P<IString> trimLeftNoCase(uint32_t c) const = 0;
    virtual P<IString> trimRight(uint32_t c) const = 0;
    virtual P<IString> trimRightNoCase(uint32_t c) const = 0;
    virtual P<IString> trim(const TArrayRef<wchar_t>& set) const = 0;
    virtual P<IString> trim(const TArrayRef<char>& set) const = 0;
    virtual P<IString> trim(const TArrayRef<uint32_t>& set) const = 0;
    virtual P<IString> trimNoCase(const TArrayRef<wchar_t>& set) const = 0;
    virtual P<IString> trimNoCase(const TArrayRef<char>& set) const = 0;
    virtual P<IString> trimNoCase(const TArrayRef<uint32_t>& set) const = 0;
    virtual P<IString> trimLeft(const TArrayRef<wchar_t>& set) const = 0;
    virtual P<IString> trimLeft(const TArrayRef<char>& set) const = 0;
    virtual P<IString> trimLeft(const TArrayRef<uint32_t>& set) const = 0;
    virtual P<IString> trimLeftNoCase(const TArrayRef<wchar_t>& set) const = 0;
    virtual P<IString> trimLeftNoCase(const TArrayRef<char>& set) const = 0;
    virtual P<IString> trimLeftNoCase(const TArrayRef<uint32_t>& set) const = 0;
    virtual P<IString> trimRight(const TArrayRef<wchar_t>& set) const = 0;
    virtual P<IString> trimRight(const TArrayRef<char>& set) const = 0;
    virtual P<IString> trimRight(const TArrayRef<uint32_t>& set) const = 0;
    virtual P<IString> trimRightNoCase(const TArrayRef<wchar_t>& set) const = 0;
    virtual P<IString> trimRightNoCase(const TArrayRef<char>& set) const = 0;
    virtual P<IString> trimRightNoCase(const TArrayRef<uint32_t>& set) const = 0;
    virtual P<IString> replace(const wchar_t* search, const wchar_t* replacement) const = 0;
    virtual P<IString> replace(const char* search, const char* replacement) const = 0;
    virtual P<IString> replace(const IString* search, const IString* replacement) const = 0;
    virtual P<IString> replace(uint32_t search, uint32_t replacement) const = 0;
    virtual P<IString> replaceNoCase(const wchar_t* search, const wchar_t* replacement) const = 0;
    virtual P<IString> replaceNoCase(const char* search, const char* replacement) const = 0;
    virtual P<IString> replaceNoCase(const IString* search, const IString* replacement) const = 0;
    virtual P<IString> replaceNoCase(uint32_t search, uint32_t replacement) const = 0;
    virtual P<IString> replaceAny(const TArrayRef<const wchar_t*>& needles, const wchar_t* replacement) const = 0;
    virtual P<IString> replaceAny(const TArrayRef<const char*>& needles, const char* replacement) const = 0;
    virtual P<IString> replaceAny(const TArrayRef<const IString*>& needles, const IString* replacement) const = 0;
    virtual P<IString> replaceAnyOf(const TArrayRef<wchar_t>& set, const IString* replacement) const = 0;
    virtual P<IString> replaceAnyOf(const TArrayRef<char>& set, const IString* replacement) const = 0;
    virtual P<IString> replaceAnyOf(const TArrayRef<uint32_t>& set, const IString* replacement) const = 0;
    virtual P<IString> replaceAnyOf(const TArrayRef<wchar_t>& set, uint32_t replacement) const = 0;
    virtual P<IString> replaceAnyOf(const TArrayRef<char>& set, uint32_t replacement) const = 0;
    virtual P<IString> replaceAnyOf(const TArrayRef<uint32_t>& set, uint32_t replacement) const = 0;
    virtual P<IString> replaceAnyNoCase(const TArrayRef<const wchar_t*>& needles, const wchar_t* replacement) const = 0;
    virtual P<IString> replaceAnyNoCase(const TArrayRef<const char*>& needles, const char* replacement) const = 0;
    virtual P<IString> replaceAnyNoCase(const TArrayRef<const IString*>& needles, const IString* replacement) const = 0;
    virtual P<IString> replaceAnyOfNoCase(const TArrayRef<wchar_t>& set, const IString* replacement) const = 0;
    virtual P<IString> replaceAnyOfNoCase(const TArrayRef<char>& set, const IString* replacement) const = 0;
    virtual P<IString> replaceAnyOfNoCase(const TArrayRef<uint32_t>& set, const IString* replacement) const = 0;
    virtual P<IString> replaceAnyOfNoCase(const TArrayRef<wchar_t>& set, uint32_t replacement) const = 0;
    virtual P<IString> replaceAnyOfNoCase(const TArrayRef<char>& set, uint32_t replacement) const = 0;
    virtual P<IString> replaceAnyOfNoCase(const TArrayRef<uint32_t>& set, uint32_t replacement) const = 0;
    virtual P<IString> toLower() const = 0;
    virtual P<IString> toUpper() const = 0;
    virtual bool isNull() const = 0;
    virtual int getEncodingId() const = 0;
    virtual bool hasEncoding(int encodingId) const = 0;
    virtual P<ICharEncoding> getEncoding() const = 0;
    virtual int length() const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool isTerminated() const = 0;
    virtual P<IString> getTerminated() const = 0;
    virtual const void* getData() const = 0;
    virtual int getSize() const = 0;
};

} // namespace rilo

#endif
