#include "rilo/CParserBase.h"

#include <cwchar>
#include <cwctype>

#include "rilo/CParseError.h"
#include "rilo/CStringFormat.h"
#include "rilo/CStringInStream.h"
#include "rilo/stringConversions.h"

namespace rilo {

namespace {

[[noreturn]] void parseError(const char* text) {
    throw CParseError(String::lit(text));
}

String oneChar(wchar_t c) {
    return makeWCharString(&c, 1);
}

bool isBlank(wchar_t c) {
    return c == 9 || c == 10 || c == 13 || c == 32;
}

} // namespace

CParserBase::CParserBase() : window(buffer), windowSize(0), windowPos(0) {}

CParserBase::~CParserBase() {}

void CParserBase::setStream(const P<CPeekableInStream>& newStream) {
    if (stream) commit();
    stream = newStream;
    text = String();
    window = buffer;
    windowSize = windowPos = 0;
}

void CParserBase::setText(const String& newText) {
    setStream(nullptr);
    const wchar_t* units = static_cast<const wchar_t*>(newText->getData());
    size_t count = static_cast<size_t>(newText->getSize() / 2);
    const wchar_t* zero = std::wmemchr(units, 0, count);
    text = newText;
    window = units;
    windowSize = static_cast<int>(2 * (zero ? static_cast<size_t>(zero - units) : count));
}

void CParserBase::makeStream() {
    if (window == buffer) return;
    // The same stream a caller would make of the text, moved over what is consumed.
    P<CStringInStream> units = adopt(new CStringInStream(window));
    P<CPeekableInStream> made = adopt(new CPeekableInStream(units.get()));
    int consumed = windowPos;
    text = String();
    window = buffer;
    windowSize = windowPos = 0;
    stream = made;
    if (consumed > 0) stream->skipFully(consumed);
}

CPeekableInStream* CParserBase::getStream() {
    makeStream();
    commit();
    return stream.get();
}

void CParserBase::commit() {
    if (windowPos > 0) {
        // The same bytes again: reading them moves the consumer position over them.
        int n = windowPos;
        windowPos = windowSize = 0;
        stream->readFully(windowBytes(), n);
    } else if (windowSize > 0) {
        // Peeked, nothing consumed: the peeks must start again at the consumer
        // position, or a refill would continue after the units it drops here.
        stream->rewindPeek();
    }
    windowPos = windowSize = 0;
}

int CParserBase::fill(int wantedBytes) {
    int left = windowSize - windowPos;
    if (left >= wantedBytes || window != buffer) return left; // a text is all in the window
    commit();
    // A source may deliver short; peek on (the peeks continue) until enough is in.
    while (windowSize < wantedBytes) {
        int n = stream->peek(windowBytes() + windowSize, windowCapacity - windowSize);
        if (n <= 0) break;
        windowSize += n;
    }
    return windowSize;
}

int64_t CParserBase::streamPosition() {
    makeStream();
    commit();
    return static_cast<IStreamBase*>(static_cast<IInStream*>(stream.get()))->getPosition();
}

bool CParserBase::hasMoreFromStream() {
    if (windowSize - windowPos > 0) return true;
    if (window != buffer) return false; // the end of the text
    commit();
    return !stream->isEndOfStream();
}

wchar_t CParserBase::peekCharFromStream() {
    if (!hasMore()) parseError("unexpected end of stream");
    int left = fill();
    if (left >= 2) return window[windowPos / 2];
    // An odd last byte: a unit whose high byte is 0.
    return left == 1 ? static_cast<wchar_t>(windowBytes()[windowPos]) : 0;
}

wchar_t CParserBase::takeCharFromStream() {
    if (fill() >= 2) {
        wchar_t c = window[windowPos / 2];
        windowPos += 2;
        return c;
    }
    makeStream();
    commit();
    uint8_t unit[2] = {0, 0};
    stream->readFully(unit, 2);
    return static_cast<wchar_t>(unit[0] | (unit[1] << 8));
}

void CParserBase::expectCharFromStream(wchar_t c) {
    if (!hasMore()) parseError("unexspected end of stream");
    wchar_t found = takeChar();
    if (found != c) {
        CStringFormat f(String::lit("Expected char '%s' not found at postion %d - found '%s'"));
        f << oneChar(c) << streamPosition() << oneChar(found);
        throw CParseError(f.toString());
    }
}

void CParserBase::expectCharNoCase(wchar_t c) {
    wchar_t upper = static_cast<wchar_t>(std::towupper(c));
    wchar_t lower = static_cast<wchar_t>(std::towlower(c));
    wchar_t next = peekChar();
    if (upper == next) {
        expectChar(upper);
    } else if (lower == next) {
        expectChar(lower);
    } else {
        expectChar(c);
    }
}

void CParserBase::skipBlanksFromStream() {
    while (hasMore()) {
        int left = fill();
        if (left < 2) {
            if (!isBlank(peekChar())) break;
            skipChars(1);
            continue;
        }
        int pos = windowPos, end = windowPos + (left & ~1);
        while (pos < end && isBlank(window[pos / 2])) pos += 2;
        windowPos = pos;
        if (pos < end) break;
    }
    if (!hasMore()) parseError("end of stream found while advancing ignored chars");
}

void CParserBase::skipChars(int count) {
    if (count <= 0) return;
    if (windowSize - windowPos >= 2 * count) {
        windowPos += 2 * count;
        return;
    }
    makeStream();
    commit();
    stream->skipFully(2 * count);
}

bool CParserBase::isNextZero() {
    return hasMore() && peekChar() == L'0';
}

bool CParserBase::isNextDigit() {
    if (!hasMore()) return false;
    wchar_t c = peekChar();
    return c >= L'0' && c <= L'9';
}

bool CParserBase::isNextNonZeroDigit() {
    if (!hasMore()) return false;
    wchar_t c = peekChar();
    return c >= L'1' && c <= L'9';
}

int CParserBase::digitValue(wchar_t c, bool mustBeDigit) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (mustBeDigit) parseError("not a number value");
    return -1;
}

int CParserBase::ensureUnits(int count) {
    return fill(2 * count) / 2;
}

} // namespace rilo
