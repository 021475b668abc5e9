#pragma once
// Readable gtest output for the reader's reject reasons.
#include <ostream>

#include "scandata/ScanRejectReason.h"

namespace vesk {

inline void PrintTo(ScanRejectReason reason, std::ostream* os) { *os << ToString(reason); }

}  // namespace vesk
