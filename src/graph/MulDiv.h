#pragma once
// a x b / c in 64-bit intermediate precision, rounded to the nearest integer with halves
// away from zero. Returns -1 when c is 0 or the result does not fit into 32 bits, so a
// caller can tell an overflow from a size.
#include <cstdint>
#include <limits>

namespace vesk {

inline int MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) return -1;
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const std::uint64_t ap = p < 0 ? static_cast<std::uint64_t>(-p) : static_cast<std::uint64_t>(p);
    const std::uint64_t ac =
        c < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
    const std::uint64_t q = (ap + ac / 2) / ac;
    if (q > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return -1;
    return negative ? -static_cast<int>(q) : static_cast<int>(q);
}

}  // namespace vesk
