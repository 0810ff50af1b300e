#ifndef RILO_CUNICODETABLES_H
#define RILO_CUNICODETABLES_H

#include <cstdint>

namespace rilo {

/// The simple lower- and upper-case mappings of Unicode 4.0 as pages of 512 deltas,
/// unpacked from a run-length packed form when the module loads. Identical pages are
/// shared. Until (or unless) the tables are built every code point maps to itself.
class CUnicodeTables {
public:
    enum { pageSize = 512 };

    /// Empty tables (every code point maps to itself).
    CUnicodeTables();
    ~CUnicodeTables();

    /// Builds the tables from a packed form; on any failure everything is freed and the
    /// tables stay empty. Returns whether it succeeded.
    bool load(int codePoints, int pageCount, const unsigned char* deltas, int deltasSize,
              const unsigned char* lowerIndex, int lowerIndexSize, const unsigned char* upperIndex,
              int upperIndexSize);
    /// Frees the arrays; every code point maps to itself again.
    void clear();

    uint32_t lower(uint32_t c) const {
        int32_t i = static_cast<int32_t>(c);
        return (i >= 0 && i < codePointCount) ? c + static_cast<uint32_t>(lowerPages[c >> 9][c & 511]) : c;
    }
    uint32_t upper(uint32_t c) const {
        int32_t i = static_cast<int32_t>(c);
        return (i >= 0 && i < codePointCount) ? c + static_cast<uint32_t>(upperPages[c >> 9][c & 511]) : c;
    }

    /// The process-wide tables, built from the program's Unicode 4.0 data.
    static const CUnicodeTables& global() { return s_global; }
    static uint32_t toLower(uint32_t c) { return s_global.lower(c); }
    static uint32_t toUpper(uint32_t c) { return s_global.upper(c); }

    /// Unpacks a run-length packed sequence of 1- or 2-byte (big-endian) entries into
    /// exactly `entries` values; false when the output count differs or the input is
    /// not used up exactly.
    static bool unpack(const unsigned char* packed, int packedSize, int entryBytes, uint16_t* out, int entries);

    int codePointCount;
    int16_t* deltaPages;
    const int16_t** lowerPages;
    const int16_t** upperPages;

private:
    CUnicodeTables(const CUnicodeTables&) = delete;
    CUnicodeTables& operator=(const CUnicodeTables&) = delete;
    struct GlobalTag {};
    explicit CUnicodeTables(GlobalTag);
    static CUnicodeTables s_global;
};

} // namespace rilo

#endif
