#pragma once
// What the contents of a plot kind tell the plot body about its axes: the value range of
// the abscissa across the frame and the mapping of signal values to plot y.

namespace vesk {

struct PlotAxes {
    double abscissaLeft = 0;      // value at FrameLeft: radius (cm), data-set number, or s (Svedberg)
    double abscissaSpan = 1;      // value range across FrameWidth
    double ordinateLow = 0;       // signal value at ordinateBaseY
    int ordinateBaseY = 0;        // plot y of ordinateLow
    double signalPerUnit = 1;     // S: signal per plot unit upwards
    bool negativeLowest = false;  // the ordinate's lowest value is below zero (ticks below zero too)
    bool secondOrdinate = false;  // distribution plots: a second ordinate on the right edge
    double secondSignalPerUnit = 1;
    bool twoCurvesInOnePicture = false;  // inward ticks on the right edge as well
};

}  // namespace vesk
