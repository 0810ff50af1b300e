#ifndef RILO_SRC_CJSONTEXTBUFFER_H
#define RILO_SRC_CJSONTEXTBUFFER_H

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <memory>

#include "rilo/CWCharString.h"
#include "rilo/String.h"

namespace rilo {

/// The printer's growing text: one array of wide units, handed to the string
/// made of it at the end instead of being copied.
class CJsonTextBuffer {
public:
    explicit CJsonTextBuffer(size_t capacity)
        : m_data(new wchar_t[capacity + 1]), m_size(0), m_capacity(capacity), m_surrogates(false) {}

    CJsonTextBuffer(const CJsonTextBuffer&) = delete;
    CJsonTextBuffer& operator=(const CJsonTextBuffer&) = delete;

    size_t size() const { return m_size; }
    /// To be called when a surrogate unit goes in: then the characters are not
    /// simply the units, and the string made at the end counts them itself.
    void markSurrogates() { m_surrogates = true; }

    void operator+=(wchar_t c) {
        if (m_size == m_capacity) grow(1);
        m_data[m_size++] = c;
    }
    /// A literal (its size known here, so no measuring call).
    template <size_t N>
    void operator+=(const wchar_t (&text)[N]) {
        append(text, N - 1);
    }
    void append(const wchar_t* text, size_t count) {
        wchar_t* at = room(count);
        if (count > 32) {
            std::wmemcpy(at, text, count);
        } else {
            for (size_t i = 0; i < count; ++i) at[i] = text[i]; // short runs: no library call
        }
    }
    void append(size_t count, wchar_t c) {
        wchar_t* at = room(count);
        for (size_t i = 0; i < count; ++i) at[i] = c;
    }
    /// Units widened from ASCII chars.
    void appendAscii(const char* text, size_t count) {
        wchar_t* at = room(count);
        for (size_t i = 0; i < count; ++i) at[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    }

    /// The text as a wide string; the buffer is left empty.
    String take() {
        m_data[m_size] = 0; // the array always has room for the terminator
        if (m_capacity - m_size > m_size / 4 + 64) {
            // Much unused room: a copy of the right size is kept instead.
            String copy = String(P<IString>(
                new CWCharString(m_data.get(), static_cast<int>(2 * m_size), m_surrogates ? -1 : static_cast<int>(m_size),
                                 CString::InitMode::copy),
                adoptRef));
            m_size = 0;
            return copy;
        }
        int characters = m_surrogates ? -1 : static_cast<int>(m_size);
        // The size is known and the terminator is in place: nothing to measure.
        P<IString> text(
            new CWCharString(m_data.get(), static_cast<int>(2 * m_size), characters, true, CString::InitMode::adopt),
            adoptRef);
        m_data.release();
        m_data.reset(new wchar_t[1]);
        m_size = m_capacity = 0;
        m_surrogates = false;
        return String(text);
    }

    /// Room for count more units at the end, not yet part of the text: commit(n)
    /// takes the first n of them in.
    wchar_t* reserve(size_t count) {
        if (m_capacity - m_size < count) grow(count);
        return m_data.get() + m_size;
    }
    void commit(size_t count) { m_size += count; }

    /// count more units, uninitialised, at the end.
    wchar_t* room(size_t count) {
        if (m_capacity - m_size < count) grow(count);
        wchar_t* at = m_data.get() + m_size;
        m_size += count;
        return at;
    }

private:
    void grow(size_t more) {
        size_t capacity = m_capacity * 2 + more + 64;
        std::unique_ptr<wchar_t[]> data(new wchar_t[capacity + 1]);
        std::wmemcpy(data.get(), m_data.get(), m_size);
        m_data.swap(data);
        m_capacity = capacity;
    }

    std::unique_ptr<wchar_t[]> m_data; // m_capacity + 1 units
    size_t m_size;
    size_t m_capacity;
    bool m_surrogates;
};

} // namespace rilo

#endif
