#pragma once
// The 8 x 8 hatch patterns of the fill kinds, repeated from the window's top-left
// corner: whether pixel (x mod 8, y mod 8) of a hatch is a line pixel (drawn in the fill
// colour) or a gap (drawn in the background colour).
#include "graph/BgiMapping.h"

namespace vesk {

inline bool HatchInk(FillKind kind, int x, int y) {
    x &= 7;
    y &= 7;
    switch (kind) {
        case FillKind::Horizontal:
            return y == 0;
        case FillKind::Vertical:
            return x == 0;
        case FillKind::Rising:
            return x + y == 7;  // one step up for each step right: /
        case FillKind::Falling:
            return x == y;  // \ .
        case FillKind::Cross:
            return x == 0 || y == 0;
        case FillKind::DiagonalCross:
            return x == y || x + y == 7;
        case FillKind::Background:
        case FillKind::Solid:
        case FillKind::User:
            return true;
    }
    return true;
}

}  // namespace vesk
