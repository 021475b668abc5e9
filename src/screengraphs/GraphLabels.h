#pragma once
// The text labels the user typed onto the screen graph, kept for the HPGL plot of the
// same graph: one list of horizontal and one of vertical labels. Emptied whenever a new
// graph is drawn from the option menu.
#include <string>
#include <vector>

namespace vesk {

inline constexpr std::size_t kMaxLabelLength = 80;

struct GraphLabel {
    std::string text;  // at most 80 characters, Latin-1
    // Where the label starts, relative to the plot origin (the frame's lower left
    // corner): x - L to the right and maxY - y - B upwards, in pixels.
    int x = 0, y = 0;
    // The plot width W and frame height H at placement, to scale the position to a plot.
    int plotWidth = 0, plotHeight = 0;
};

struct GraphLabels {
    std::vector<GraphLabel> horizontal;
    std::vector<GraphLabel> vertical;
    void Clear() {
        horizontal.clear();
        vertical.clear();
    }
};

// What the interactive views leave for the rest of the run.
struct GraphViewRecords {
    GraphLabels labels;
    // Set when a graph hardcopy was sent to the printer (Ctrl-L); cleared by the report
    // printout and by the menu's page eject.
    bool hardcopyPending = false;
};

}  // namespace vesk
