#ifndef RILO_CPARSERBASE_H
#define RILO_CPARSERBASE_H

#include <cstdint>

#include "rilo/CObject.h"
#include "rilo/CPeekableInStream.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

/// Base of the hand-written text parsers: scans a peekable stream of UTF-16 units
/// (2 bytes each, low byte first). Positions in messages are byte offsets.
///
/// The units are served from a window peeked ahead from the stream, so a scan does
/// not cost stream calls per unit; the bytes consumed from the window are read from
/// the stream (committed) before the window is refilled and before the stream is
/// used directly, so the stream's consumer position always stands at the window's
/// start and every position reported is the one the stream gives.
///
/// A text in memory is scanned in place instead (setText): its units are the window
/// itself, and a stream over them, at the position reached, is made only where one
/// is needed (an error, the end of the text, getStream), so every answer and error
/// is the one the stream would give.
class CParserBase : public CObject {
public:
    CParserBase();
    ~CParserBase() override;

    CParserBase(const CParserBase&) = delete;
    CParserBase& operator=(const CParserBase&) = delete;

    /// True while the stream is not at its end.
    bool hasMore() { return windowSize > windowPos || hasMoreFromStream(); }
    /// The next unit, not consumed; at the end CParseError "unexpected end of stream".
    wchar_t peekChar() { return windowSize - windowPos >= 2 ? window[windowPos / 2] : peekCharFromStream(); }
    /// Consumes the next unit, which must be c; else CParseError "Expected char ...".
    void expectChar(wchar_t c) {
        if (windowSize - windowPos >= 2 && window[windowPos / 2] == c) {
            windowPos += 2;
            return;
        }
        expectCharFromStream(c);
    }
    /// The same, accepting the upper- or lower-case form of c.
    void expectCharNoCase(wchar_t c);
    /// Skips TAB, LF, CR and SPACE; ending at the end of the stream is a CParseError.
    void skipBlanks() {
        // Mostly nothing to skip: answered without a call.
        if (windowSize - windowPos >= 2) {
            wchar_t c = window[windowPos / 2];
            if (c != 9 && c != 10 && c != 13 && c != 32) return;
        }
        skipBlanksFromStream();
    }
    /// Consumes count units.
    void skipChars(int count);
    bool isNextZero();
    bool isNextDigit();
    bool isNextNonZeroDigit();
    /// 0 to 9 for '0' to '9'; otherwise -1, or CParseError "not a number value"
    /// when mustBeDigit is true.
    static int digitValue(wchar_t c, bool mustBeDigit);

protected:
    /// Replaces the stream the operations scan (null detaches it, and a text).
    void setStream(const P<CPeekableInStream>& stream);
    /// Scans a terminated UTF-16 text up to its first zero unit, as a stream of its
    /// units would serve it; the text is held until the next setStream or setText.
    void setText(const String& text);
    /// The stream, with every unit consumed so far read from it: safe to use directly.
    CPeekableInStream* getStream();
    /// Consumes and returns the next unit (CEndOfStreamError past the end).
    wchar_t takeChar() {
        if (windowSize - windowPos >= 2) {
            windowPos += 2;
            return window[windowPos / 2 - 1];
        }
        return takeCharFromStream();
    }
    /// The units available without a stream call (refilling the window when it is
    /// empty), count set to their number; consumeUnits(n) takes n of them.
    const wchar_t* peekUnits(int& count) {
        if (windowSize - windowPos < 2) fill();
        count = (windowSize - windowPos) / 2;
        return window + windowPos / 2;
    }
    void consumeUnits(int count) { windowPos += 2 * count; }
    /// Refills the window so that it holds at least count units when the stream has
    /// them (count at most 1024); answers the units it then holds.
    int ensureUnits(int count);
    /// The consumer position in bytes.
    int64_t streamPosition();

private:
    static const int windowCapacity = 8192; // bytes

    // The paths that refill the window or report the end.
    bool hasMoreFromStream();
    wchar_t peekCharFromStream();
    void expectCharFromStream(wchar_t c);
    wchar_t takeCharFromStream();
    void skipBlanksFromStream();

    /// Reads the consumed part of the window from the stream and empties the window.
    void commit();
    /// Scanning a text: from here on a stream over its units at the position reached.
    void makeStream();
    /// Bytes left in the window after refilling it when fewer than wantedBytes are left.
    int fill(int wantedBytes = 2);
    uint8_t* windowBytes() { return reinterpret_cast<uint8_t*>(buffer); }

    P<CPeekableInStream> stream;
    String text;                        // the text scanned in place, if any
    const wchar_t* window;              // buffer, or the text's units
    wchar_t buffer[windowCapacity / 2]; // little-endian units, as the stream serves them
    int windowSize; // bytes peeked from the stream's consumer position on (or the text's)
    int windowPos;  // bytes of them consumed
};

} // namespace rilo

#endif
