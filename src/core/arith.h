#pragma once
// Rounding and wrap-around helpers: halves go to the even neighbour, and 32-bit wrap is explicit.
#include <cmath>
#include <cstdint>

#include "core/error.h"

namespace kvr {

// Round to nearest, halves to even; fails when the result does not fit 32 bits.
inline int32_t roundEven(double x) {
    const double r = std::nearbyint(x);  // default rounding mode is to-nearest-even
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw Error("Invalid floating point operation");
    return static_cast<int32_t>(r);
}

inline int64_t roundEven64(double x) {
    const double r = std::nearbyint(x);
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw Error("Invalid floating point operation");
    return static_cast<int64_t>(r);
}

// Pascal's Trunc: toward zero, with the same range check.
inline int32_t truncInt(double x) {
    const double r = std::trunc(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw Error("Invalid floating point operation");
    return static_cast<int32_t>(r);
}

// 32-bit arithmetic that wraps like the two's-complement machine the data files were made on.
inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t wrap32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

}  // namespace kvr
