#pragma once
// The colour numbers of the traces in the screen graphs. Every rule steps down from
// white and skips the dark colours 0 and 1 of the first cycle; no trace is ever drawn
// in black.
namespace vesk {

// While loading: the trace with store index t (from 1) gets 16 - t, or 14 - t for
// 8 <= t <= 14, raised by 15 while not above 0.
int LoadingTraceColour(int t);

// The k-th displayed trace (k from 1) of a fit graph: c = 16 - k, 2 less when
// 2 <= c <= 8, raised by 15 while not above 0. Its point marks are filled in the same.
int DisplayedTraceColour(int k);

// The legend entry g (from 0) of the view: 15 - g, 2 less when 7 <= g <= 13, raised by
// 15 while not above 0 (the colour of the (g + 1)-th displayed trace).
int LegendColour(int g);

}  // namespace vesk
