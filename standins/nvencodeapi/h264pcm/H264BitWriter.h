#ifndef STANDINS_H264PCM_H264BITWRITER_H
#define STANDINS_H264PCM_H264BITWRITER_H

#include <cstdint>
#include <vector>

namespace h264pcm {

/// Writes the bits of one raw byte sequence payload, most significant bit first, and
/// wraps finished payloads into Annex B NAL units.
class H264BitWriter {
public:
    void bits(uint32_t value, int count);
    void bit(bool value) { bits(value ? 1u : 0u, 1); }
    /// Unsigned Exp-Golomb code.
    void ue(uint32_t value);
    /// Signed Exp-Golomb code.
    void se(int32_t value);
    bool byteAligned() const { return m_bitCount == 0; }
    /// Zero bits up to the next byte boundary.
    void alignZero();
    /// Whole bytes at a byte boundary.
    void bytes(const uint8_t* data, size_t count);
    /// The stop bit and the alignment that end every payload.
    void trailingBits();

    const std::vector<uint8_t>& payload() const { return m_bytes; }

    /// Appends a start code, the NAL header and the payload with emulation prevention.
    void appendNal(std::vector<uint8_t>& out, int nalRefIdc, int nalUnitType) const;

private:
    std::vector<uint8_t> m_bytes;
    uint32_t m_current = 0;
    int m_bitCount = 0;
};

} // namespace h264pcm

#endif
