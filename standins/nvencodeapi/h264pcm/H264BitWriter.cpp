#include "H264BitWriter.h"

namespace h264pcm {

void H264BitWriter::bits(uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        m_current = (m_current << 1) | ((value >> i) & 1u);
        if (++m_bitCount == 8) {
            m_bytes.push_back(static_cast<uint8_t>(m_current));
            m_current = 0;
            m_bitCount = 0;
        }
    }
}

void H264BitWriter::ue(uint32_t value) {
    const uint64_t v = static_cast<uint64_t>(value) + 1;
    int length = 0;
    while ((v >> length) > 1)
        ++length;
    bits(0, length);
    // length + 1 significant bits of v; split to stay within 32 bits.
    if (length >= 32) {
        bits(static_cast<uint32_t>(v >> 32), length + 1 - 32);
        bits(static_cast<uint32_t>(v), 32);
    } else {
        bits(static_cast<uint32_t>(v), length + 1);
    }
}

void H264BitWriter::se(int32_t value) {
    const int64_t v = value;
    ue(static_cast<uint32_t>(v > 0 ? 2 * v - 1 : -2 * v));
}

void H264BitWriter::alignZero() {
    while (m_bitCount != 0)
        bits(0, 1);
}

void H264BitWriter::bytes(const uint8_t* data, size_t count) {
    if (m_bitCount == 0) {
        m_bytes.insert(m_bytes.end(), data, data + count);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        bits(data[i], 8);
}

void H264BitWriter::trailingBits() {
    bits(1, 1);
    alignZero();
}

void H264BitWriter::appendNal(std::vector<uint8_t>& out, int nalRefIdc, int nalUnitType) const {
    static const uint8_t startCode[4] = {0, 0, 0, 1};
    out.insert(out.end(), startCode, startCode + 4);
    out.push_back(static_cast<uint8_t>(((nalRefIdc & 3) << 5) | (nalUnitType & 31)));
    int zeros = 0;
    for (uint8_t b : m_bytes) {
        // Two zero bytes followed by 0..3 would read as a start code or an escape.
        if (zeros >= 2 && b <= 3) {
            out.push_back(3);
            zeros = 0;
        }
        out.push_back(b);
        zeros = b == 0 ? zeros + 1 : 0;
    }
}

} // namespace h264pcm
