#ifndef HOSTKIT_SETTINGSBLOCK_H
#define HOSTKIT_SETTINGSBLOCK_H

#include <cstdint>
#include <cstring>

namespace hostkit {

/// The host's settings block as the plug-in reads it (little-endian 32-bit fields).
struct SettingsBlock {
    unsigned char bytes[120];

    SettingsBlock() { std::memset(bytes, 0, sizeof(bytes)); }

    void set(int offset, int32_t value) { std::memcpy(bytes + offset, &value, 4); }
    int32_t get(int offset) const {
        int32_t v;
        std::memcpy(&v, bytes + offset, 4);
        return v;
    }

    static SettingsBlock make(int width, int height, int fpsNum, int fpsDen, int bitrate, int gop, int bframes,
                              int size = 36) {
        SettingsBlock s;
        s.set(0, size);
        s.set(4, width);
        s.set(8, height);
        s.set(12, gop);
        s.set(16, bframes);
        s.set(20, bitrate);
        s.set(28, fpsDen);
        s.set(32, fpsNum);
        return s;
    }
};

} // namespace hostkit

#endif
