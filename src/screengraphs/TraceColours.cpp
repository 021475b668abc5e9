#include "screengraphs/TraceColours.h"

namespace vesk {

namespace {
int RaisedAboveZero(int c) {
    if (c <= 0) c += 15 * ((-c) / 15 + 1);
    return c;
}
}  // namespace

int LoadingTraceColour(int t) { return RaisedAboveZero(t >= 8 && t <= 14 ? 14 - t : 16 - t); }

int DisplayedTraceColour(int k) {
    int c = 16 - k;
    if (c >= 2 && c <= 8) c -= 2;
    return RaisedAboveZero(c);
}

int LegendColour(int g) {
    int c = 15 - g;
    if (g >= 7 && g <= 13) c -= 2;
    return RaisedAboveZero(c);
}

}  // namespace vesk
