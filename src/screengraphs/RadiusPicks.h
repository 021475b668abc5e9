#pragma once
// The radii picked with the cross hairs: meniscus, bottom, start and end of the fit
// range, with counters of the start and end picks. The caller owns the record: the
// values carry over from view to view, the counters are reset by the caller when a new
// marking begins.
namespace vesk {

// Picks beyond the cell (bottom or end radius) are limited to this radius, cm.
inline constexpr double kMaxCellRadius = 7.3;

struct RadiusPicks {
    double meniscus = 0;
    double bottom = 0;  // at most kMaxCellRadius
    double startRadius = 0;
    double endRadius = 0;  // at most kMaxCellRadius
    int startPicks = 0;
    int endPicks = 0;
    // The abscissa value of the last pick (0: none); the cross hairs start there.
    double lastMarked = 0;

    void ResetCounts() { startPicks = endPicks = 0; }
};

}  // namespace vesk
