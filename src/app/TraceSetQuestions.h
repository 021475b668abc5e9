#pragma once
// The questions that choose the working range of the loaded traces: the last and the
// first file (position of the working sequence) that the fit uses. Asked at the end of
// loading and from the option menu. After a change the bookkeeping of the working traces
// is refreshed (RefreshWorkingTraces) and `changed` is called (graphs, fit totals).
#include <functional>

namespace vesk {

class Console;
struct TraceStore;

using TraceSetChanged = std::function<void()>;

// "The last data file to fit(between first and available),now last : " — an empty answer
// stands for the trace count; a number from firstTrace to traceCount - omittedCount is
// taken, anything else asks again.
void AskLastTrace(Console& console, TraceStore& store, const TraceSetChanged& changed = {});

// "number of starting file  (between  1 and last),Now  first : " — an empty answer is 1;
// a number up to lastTrace is taken, anything else asks again.
void AskFirstTrace(Console& console, TraceStore& store, const TraceSetChanged& changed = {});

}  // namespace vesk
