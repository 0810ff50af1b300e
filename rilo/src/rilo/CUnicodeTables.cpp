/*
 * Unpacks run-length coded case data into pages of signed deltas and, for lower and for upper
 * case, an array with one page pointer per block of pageSize code points. Blocks may share a page,
 * and the pointers lead into deltaPages, so they are valid only as long as it is. load() drops the
 * old tables first and then either completes the new ones or leaves the object empty with
 * codePointCount 0.
 */
#include "rilo/CUnicodeTables.h"

#include <new>

#include "unicodeCaseData.h"

namespace rilo {

CUnicodeTables::CUnicodeTables() : codePointCount(0), deltaPages(nullptr), lowerPages(nullptr), upperPages(nullptr) {}

// The pointers are nulled first because load() begins with clear(), which deletes them. If load()
// fails, the object stays empty.
CUnicodeTables::CUnicodeTables(GlobalTag)
    : codePointCount(0), deltaPages(nullptr), lowerPages(nullptr), upperPages(nullptr) {
    using namespace unicodeCaseData;
    load(unicodeCaseData::codePointCount, deltaPageCount, packedDeltas, packedDeltasSize, packedLowerIndex,
         packedLowerIndexSize, packedUpperIndex, packedUpperIndexSize);
}

// Built by the static initialiser; freed at process exit.
CUnicodeTables CUnicodeTables::s_global{CUnicodeTables::GlobalTag()};

CUnicodeTables::~CUnicodeTables() { clear(); }

void CUnicodeTables::clear() {
    codePointCount = 0;
    delete[] lowerPages;
    delete[] upperPages;
    delete[] deltaPages;
    lowerPages = nullptr;
    upperPages = nullptr;
    deltaPages = nullptr;
}

// Decodes packed into exactly the given number of entries, high byte first when entryBytes is 2.
// Cut-off input, or too few or too many values, gives false, and out may then be partly filled.
bool CUnicodeTables::unpack(const unsigned char* packed, int packedSize, int entryBytes, uint16_t* out,
                            int entries) {
    if ((entryBytes != 1 && entryBytes != 2) || packedSize < 0 || entries < 0) return false;
    int in = 0;
    int produced = 0;
    while (in < packedSize) {
        unsigned char control = packed[in];
        int run;
        if (control < 0x80) {
            run = 1;  // the control byte is the value's first byte
        } else if (control >= 0xC0) {
            // Short run of 1 to 64: 0xC5 repeats the value after it 6 times.
            run = (control & 0x3F) + 1;
            ++in;
        } else {
            if (in + 1 >= packedSize) return false;
            // Long run of 65 to 16448: the bytes 0x81 0x02 give 0x102 + 65 = 323 repeats.
            run = ((control & 0x3F) << 8 | packed[in + 1]) + 65;
            in += 2;
        }
        if (packedSize - in < entryBytes) return false;
        uint16_t value = entryBytes == 1 ? packed[in] : static_cast<uint16_t>(packed[in] << 8 | packed[in + 1]);
        in += entryBytes;
        // Tested before the writes, so that a run cannot go past the end of out.
        if (run > entries - produced) return false;
        for (int k = 0; k < run; ++k) out[produced++] = value;
    }
    return produced == entries;
}

bool CUnicodeTables::load(int codePoints, int pageCount, const unsigned char* deltas, int deltasSize,
                          const unsigned char* lowerIndex, int lowerIndexSize, const unsigned char* upperIndex,
                          int upperIndexSize) {
    clear();
    if (codePoints <= 0 || pageCount <= 0) return false;
    // Rounded up, so a last block that is only partly used gets its pointers too.
    const int blocks = (codePoints + pageSize - 1) / pageSize;
    const int deltaCount = pageCount * pageSize;
    uint16_t* raw = new (std::nothrow) uint16_t[static_cast<size_t>(deltaCount)];
    uint16_t* lowerRaw = new (std::nothrow) uint16_t[static_cast<size_t>(blocks)];
    uint16_t* upperRaw = new (std::nothrow) uint16_t[static_cast<size_t>(blocks)];
    deltaPages = new (std::nothrow) int16_t[static_cast<size_t>(deltaCount)];
    lowerPages = new (std::nothrow) const int16_t*[static_cast<size_t>(blocks)];
    upperPages = new (std::nothrow) const int16_t*[static_cast<size_t>(blocks)];
    // The && chain starts unpacking only when all six allocations worked.
    bool ok = raw && lowerRaw && upperRaw && deltaPages && lowerPages && upperPages &&
              unpack(deltas, deltasSize, 2, raw, deltaCount) && unpack(lowerIndex, lowerIndexSize, 1, lowerRaw, blocks) &&
              unpack(upperIndex, upperIndexSize, 1, upperRaw, blocks);
    if (ok) {
        // 15-bit two's complement: bit 14 is the sign, bit 15 is ignored.
        for (int i = 0; i < deltaCount; ++i) {
            // For example 0x7FE0 becomes 0x7FE0 - 0x8000 = -32, while 0x0020 stays 32.
            int v = raw[i] & 0x7FFF;
            deltaPages[i] = static_cast<int16_t>(v >= 0x4000 ? v - 0x8000 : v);
        }
        for (int b = 0; b < blocks && ok; ++b) {
            // A page number must be below pageCount, or the pointer would lie outside deltaPages.
            if (lowerRaw[b] >= pageCount || upperRaw[b] >= pageCount) {
                ok = false;
                break;
            }
            lowerPages[b] = deltaPages + lowerRaw[b] * pageSize;
            upperPages[b] = deltaPages + upperRaw[b] * pageSize;
        }
    }
    delete[] raw;
    delete[] lowerRaw;
    delete[] upperRaw;
    if (!ok) {
        clear();
        return false;
    }
    codePointCount = codePoints;  // last: lookups start only on complete tables
    return true;
}

} // namespace rilo
