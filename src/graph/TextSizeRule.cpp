#include "graph/TextSizeRule.h"

#include <algorithm>

#include "graph/MulDiv.h"

namespace vesk {

int TextTargetWidth(int font, std::uint8_t size) {
    static constexpr int kDivisor[10] = {100, 90, 80, 60, 45, 36, 30, 24, 20, 15};
    const int divisor = kDivisor[std::clamp(static_cast<int>(size), 1, 10) - 1];
    switch (font) {
        case 1:
            return MulDiv(110, 100, divisor);
        case 2:
            return MulDiv(28, 100, divisor);
        case 3:
            return MulDiv(129, 100, divisor);
        case 4:
            return MulDiv(120, 100, divisor);
        default:
            return 64 * size;
    }
}

}  // namespace vesk
