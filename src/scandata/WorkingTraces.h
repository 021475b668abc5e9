#pragma once
// The bookkeeping that follows every change of the working sequence of traces or of their
// point counts, and the fresh state of it after loading.
#include "scandata/PointIndexedArray.h"
#include "scandata/TraceStore.h"

namespace vesk {

// Over the traces at positions firstTrace..lastTrace of the working order: maxPointCount
// and mostPointsTrace (the first trace with the most points); pointUsed[t][p] is 1 for p
// up to pointCount[t] and 0 above it, up to maxPointCount (the flags reach that far);
// tracesAtPoint[p] counts the working traces that use point p, p = 1..maxPointCount.
void RefreshWorkingTraces(TraceStore& store);

// The end of loading: the working order is 1..traceCount, every trace keeps all its
// points (loadedPointCount = pointCount, firstPoint 1, base line 0), the time-independent
// noise values of points 1..maxPointCount are 0, and the refresh above follows.
void ResetTraceBookkeeping(TraceStore& store, PointIndexedArray& timeIndependentNoise);

}  // namespace vesk
