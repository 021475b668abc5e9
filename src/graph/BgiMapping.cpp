#include "graph/BgiMapping.h"

#include "console/CrtColorTable.h"
#include "graph/EGraphError.h"

namespace vesk {

namespace {

QRgb ToQRgb(const Rgb& c) { return qRgb(c.r, c.g, c.b); }

}  // namespace

QRgb MapBgiColor(int color) {
    if (color >= 0 && color <= 15) return ToQRgb(CrtColorTable[color]);
    if (color == 20) return ToQRgb(CrtColorTable[Brown]);
    if (color >= 56 && color <= 63) return ToQRgb(CrtColorTable[color - 48]);
    throw EGraphError("MapBgiColor: Undefined color");
}

int BgiColorNumber(QRgb rgb) {
    for (int i = 0; i < 16; ++i) {
        if (ToQRgb(CrtColorTable[i]) == (rgb | 0xFF000000u)) return i;
    }
    return 0;
}

FillKind MapBgiFillStyle(int pattern) {
    switch (pattern) {
        case 0:
            return FillKind::Background;
        case 1:
            return FillKind::Solid;
        case 2:
            return FillKind::Horizontal;
        case 3:
        case 4:
            return FillKind::Rising;
        case 5:
        case 6:
            return FillKind::Falling;
        case 7:
        case 8:
            return FillKind::Cross;
        case 9:
        case 10:
            return FillKind::DiagonalCross;
        case 11:
            return FillKind::Vertical;
        case 12:
            return FillKind::User;
        default:
            throw EGraphError("MapBgiFillStyle: Invalid pattern");
    }
}

LineKind MapBgiLineStyle(int style) {
    switch (style) {
        case 0:
            return LineKind::Solid;
        case 1:
            return LineKind::Dotted;
        case 2:
            return LineKind::DashDot;
        case 3:
            return LineKind::Dashed;
        case 4:
            return LineKind::Solid;
        default:
            throw EGraphError("MapBgiLineStyle: Invalid pattern");
    }
}

namespace {

RasterOp MapMode(int mode, bool bitBlt) {
    switch (mode) {
        case 0:
            return RasterOp::Copy;
        case 1:
            return RasterOp::Xor;
        case 2:
            return RasterOp::Or;
        case 3:
            return RasterOp::And;
        case 4:
            return bitBlt ? RasterOp::InvertedCopy : RasterOp::NotOr;
        default:
            throw EGraphError(std::string(bitBlt ? "MapBgiBitBlt" : "MapBgiWriteMode") +
                              ": Undefined bit-block copy mode");
    }
}

}  // namespace

RasterOp MapBgiWriteMode(int mode) { return MapMode(mode, false); }
RasterOp MapBgiBitBlt(int mode) { return MapMode(mode, true); }

}  // namespace vesk
