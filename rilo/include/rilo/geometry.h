#ifndef RILO_GEOMETRY_H
#define RILO_GEOMETRY_H

#include <cstdint>

namespace rilo {

/// A width and a height.
struct Size {
    int32_t width;
    int32_t height;
};

/// A position.
struct Point {
    int32_t x;
    int32_t y;
};

/// A position and a size (not two corners).
struct Rect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

} // namespace rilo

#endif
