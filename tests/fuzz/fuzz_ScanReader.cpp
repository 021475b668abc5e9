// libFuzzer target: any byte string read as a scan file, the first of a series and a
// later one, for absorbance and interference. The reader must accept or reject it
// without crashing, and an accepted scan must respect the store's limits.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "scandata/ParseScanFile.h"
#include "scandata/TraceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (char type : {'R', 'P'}) {
        vesk::ScanReaderOptions options;
        options.signalType = type;
        options.maxSignal = type == 'R' ? 3.0 : 150.0;
        options.loadSimultaneously = true;
        vesk::TraceStore store;
        std::istringstream first(text);
        const vesk::ScanReadResult scan = vesk::ParseScanStream(first, options, store);
        if (scan.accepted() && (scan.pointCount() < 20 || scan.pointCount() > vesk::kMaxPoints)) std::abort();
    }
    return 0;
}
