#include "graph/RasterOp.h"

namespace vesk {

QPainter::CompositionMode CompositionModeOf(RasterOp op) {
    switch (op) {
        case RasterOp::Copy:
            return QPainter::CompositionMode_Source;
        case RasterOp::Xor:
            return QPainter::RasterOp_SourceXorDestination;
        case RasterOp::Or:
            return QPainter::RasterOp_SourceOrDestination;
        case RasterOp::And:
            return QPainter::RasterOp_SourceAndDestination;
        case RasterOp::NotOr:
            return QPainter::RasterOp_NotSourceAndNotDestination;
        case RasterOp::InvertedCopy:
            return QPainter::RasterOp_NotSource;
    }
    return QPainter::CompositionMode_Source;
}

}  // namespace vesk
