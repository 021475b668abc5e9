#include "scandata/ParseScanFile.h"

#include <cmath>
#include <sstream>

#include "scandata/NextDataLine.h"
#include "scandata/PrescanFirstFile.h"
#include "scandata/RadialStepFromTitle.h"
#include "scandata/ReadScanLine.h"
#include "scandata/ScanFileBytes.h"

namespace vesk {

namespace {

constexpr double kDataEndRadius = 7.25;  // cm; beyond it out-of-range signals end the data
constexpr double kLowestSignal = -0.6;
constexpr double kSameRadius = 1e-6;  // cm
constexpr std::size_t kMinPoints = 20;
constexpr double kMinAbsorbanceSum = 1e-8;
constexpr std::uint16_t kFirstNonInstrumentCell = 9;

ScanReadResult& Reject(ScanReadResult& r, ScanRejectReason reason) {
    r.status = ScanReadStatus::Rejected;
    r.reason = reason;
    return r;
}

void KeepLeadingLine(ScanReadResult& r, const std::string& line) {
    ++r.leadingLineCount;
    if (r.leadingLines.size() < kKeptLeadingLines) r.leadingLines.push_back(line);
}

// Title, header search and header check. Returns false when the file is rejected.
bool ReadLeadingLines(std::istream& in, const ScanReaderOptions& options, ScanReadResult& r) {
    std::optional<std::string> line = ReadScanLine(in);
    if (!line) {
        Reject(r, ScanRejectReason::NoHeader);
        return false;
    }
    KeepLeadingLine(r, *line);
    r.titleLines[1] = *line;
    if (options.signalType == 'P') {
        if (const auto step = RadialStepFromTitle(*line)) {
            r.radialStep = *step;
            r.radialStepFromTitle = true;
        }
    }
    for (;;) {
        line = ReadScanLine(in);
        if (!line) {
            Reject(r, ScanRejectReason::NoHeader);
            return false;
        }
        KeepLeadingLine(r, *line);
        if (IsScanHeaderLine(*line, options.signalType)) break;
        const std::size_t number = r.leadingLineCount;
        if (number <= 3) r.titleLines[number] = *line;
    }
    r.headerFound = true;
    r.headerLine = *line;
    const ScanHeaderParse parsed = ParseScanHeader(*line);
    if (!parsed.ok()) {
        Reject(r, parsed.reason);
        return false;
    }
    r.header = parsed.header;
    r.headerParsed = true;
    const ScanTiming timing = ScanTimingOf(r.header);
    r.omega2 = timing.omega2;
    r.runTime = timing.runTime;
    r.runTimeError = timing.runTimeError;
    return true;
}

// Back to the first data line, for the second pass over the first file.
bool Rewind(std::istream& in, std::size_t leadingLines) {
    in.clear();
    in.seekg(0);
    if (!in) return false;
    for (std::size_t i = 0; i < leadingLines; ++i)
        if (!ReadScanLine(in)) return false;
    return true;
}

void DropFallingTail(ScanReadResult& r) {
    std::size_t keep = r.radius.size();
    while (keep >= 2 && r.radius[keep] < r.radius[keep - 1]) --keep;
    if (keep < r.radius.size()) {
        r.radius.resize(keep);
        r.signal.resize(keep);
    }
}

bool RadiiIncrease(const OneBased<double>& radius) {
    for (std::size_t p = 2; p <= radius.size(); ++p)
        if (radius[p] <= radius[p - 1]) return false;
    return true;
}

}  // namespace

ScanReadResult ParseScanStream(std::istream& in, const ScanReaderOptions& options, const TraceStore& store) {
    ScanReadResult r;
    r.innerSkip = store.innerSkip;
    r.radialStep = store.radialStep;
    r.radialOrigin = store.radialOrigin;
    if (store.full()) return Reject(r, ScanRejectReason::StoreFull);
    if (!ReadLeadingLines(in, options, r)) return r;

    if (store.traceCount == 0) {
        RadialGrid grid{r.innerSkip, r.radialStep, r.radialOrigin};
        if (PrescanFirstFile(in, r.header.cell, r.radialStepFromTitle || options.followsReference, grid)) {
            r.innerSkip = grid.innerSkip;
            r.radialStep = grid.radialStep;
            r.radialOrigin = grid.radialOrigin;
            r.firstDataLineRadius = grid.firstRadius;
            r.prescanned = true;
        }
        if (!Rewind(in, r.leadingLineCount)) return Reject(r, ScanRejectReason::CannotOpen);
    }

    const bool rebuildRadii = options.signalType == 'P' && r.header.cell < kFirstNonInstrumentCell;
    r.radius.reserve(kScanTempCapacity);
    r.signal.reserve(kScanTempCapacity);
    double previousRadius = 0;
    // Data line k of the file (from 0) lies at origin + k * step of the series grid,
    // whether or not the lines before it were cut away.
    std::size_t gridIndex = 0;
    std::string text;  // each line read, in storage kept from line to line
    while (const std::optional<DataLine> line = NextDataLine(in, text)) {
        if (!line->valid) return Reject(r, ScanRejectReason::BadDataLine);
        const std::size_t lineIndex = gridIndex++;
        double radius = line->radius;
        const double signal = line->signal;
        if (radius < r.innerSkip) continue;
        if ((signal < kLowestSignal || signal > options.maxSignal) && radius > kDataEndRadius) break;
        if (radius == 0 && signal == 0) break;
        // Interference radii are written with four decimals only; the grid of the series
        // replaces them.
        if (rebuildRadii) radius = static_cast<double>(lineIndex) * r.radialStep + r.radialOrigin;
        if (r.radius.size() + 1 > kMaxPoints) return Reject(r, ScanRejectReason::TooManyPoints);
        if (radius < 0) radius = 0;
        if (std::fabs(radius - previousRadius) < kSameRadius) return Reject(r, ScanRejectReason::EqualRadii);
        r.radius.push_back(radius);
        r.signal.push_back(signal);
        r.signalSum += signal;
        previousRadius = radius;
    }

    if (r.radius.size() < kMinPoints) return Reject(r, ScanRejectReason::TooFewPoints);
    if (options.signalType == 'R' && !options.isReferenceScan && r.signalSum < kMinAbsorbanceSum)
        return Reject(r, ScanRejectReason::NoSignal);
    DropFallingTail(r);
    // A trace that falls back to a handful of points after its falling tail is gone is no
    // more usable than a short file.
    if (r.radius.size() < kMinPoints) return Reject(r, ScanRejectReason::TooFewPoints);
    // Radii out of order inside the data (two swapped lines) would put points of the
    // scan in the wrong place and give negative steps.
    if (!RadiiIncrease(r.radius)) return Reject(r, ScanRejectReason::RadiiNotIncreasing);
    r.status = ScanReadStatus::Accepted;
    r.reason = ScanRejectReason::None;
    return r;
}

ScanReadResult ParseScanFile(const std::string& fileName, const ScanReaderOptions& options,
                             const TraceStore& store) {
    const ScanFileBytes file = ReadScanFileBytes(fileName);
    if (file.access != ScanFileAccess::Read) {
        ScanReadResult r;
        r.innerSkip = store.innerSkip;
        r.radialStep = store.radialStep;
        r.radialOrigin = store.radialOrigin;
        r.reasonDetail = DescribeAccess(file);
        switch (file.access) {
            case ScanFileAccess::Directory:
            case ScanFileAccess::SpecialFile:
                return Reject(r, ScanRejectReason::NotAFile);
            case ScanFileAccess::TooLarge:
                return Reject(r, ScanRejectReason::TooLarge);
            default:
                return Reject(r, ScanRejectReason::CannotOpen);
        }
    }
    std::istringstream in(file.bytes);
    return ParseScanStream(in, options, store);
}

std::string ScanReadResult::RejectText() const {
    return reasonDetail.empty() ? std::string(ToString(reason)) : reasonDetail;
}

}  // namespace vesk
