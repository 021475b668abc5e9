#pragma once
// Reading one scan file into a ScanReadResult, without any console output (ReadScanFile
// adds the listing, the screen clear and the point-overflow stop). The store is only
// read: its trace count (is this the first file of the series?) and the inner cut and
// radial grid of the series.
#include <istream>
#include <string>

#include "scandata/ScanReadResult.h"
#include "scandata/ScanReaderOptions.h"
#include "scandata/TraceStore.h"

namespace vesk {

ScanReadResult ParseScanFile(const std::string& fileName, const ScanReaderOptions& options,
                             const TraceStore& store);

// The same on an open stream; it must be seekable (the first file is read twice).
ScanReadResult ParseScanStream(std::istream& in, const ScanReaderOptions& options, const TraceStore& store);

}  // namespace vesk
