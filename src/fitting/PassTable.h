#pragma once
// The residuals and model derivatives of one evaluation pass, stored for exactly the
// fitted points of the selected traces and the estimated parameters: the noise
// elimination needs all of them before the normal equations can be formed.
//
// One block per selected trace, in the order of the pass (positions of the working
// order). Values of a block are stored point after point; the derivatives of one point
// are n consecutive values, in the order of the estimated list.
#include <cstddef>
#include <vector>

namespace vesk {

struct PassBlock {
    int position = 0;        // position in the working order
    int trace = 0;           // trace number in the store
    int firstPoint = 1;      // first point index in use
    int lastPoint = 0;       // last point index in use (the trace's point count)
    std::size_t offset = 0;  // index of firstPoint in the point arrays of the table

    int pointCount() const { return lastPoint >= firstPoint ? lastPoint - firstPoint + 1 : 0; }
    bool Uses(int j) const { return j >= firstPoint && j <= lastPoint; }
};

class PassTable {
  public:
    // Starts a new table for n estimated parameters; no block, no storage in use.
    void Reset(int parameterCount) {
        parameters_ = parameterCount;
        blocks_.clear();
        points_ = 0;
        firstIndex_ = 0;
        lastIndex_ = -1;
    }

    // Appends the block of a trace whose points first..last are fitted (none when
    // last < first) and sizes the storage for it.
    void AddBlock(int position, int trace, int first, int last) {
        PassBlock block{position, trace, first, last, points_};
        const int count = block.pointCount();
        if (count > 0) {
            if (lastIndex_ < firstIndex_) {
                firstIndex_ = first;
                lastIndex_ = last;
            } else {
                if (first < firstIndex_) firstIndex_ = first;
                if (last > lastIndex_) lastIndex_ = last;
            }
        }
        points_ += static_cast<std::size_t>(count);
        blocks_.push_back(block);
        residual_.resize(points_);
        value_.resize(points_);
        derivative_.resize(points_ * static_cast<std::size_t>(parameters_));
    }

    int parameterCount() const { return parameters_; }
    std::size_t pointTotal() const { return points_; }
    const std::vector<PassBlock>& blocks() const { return blocks_; }
    // Smallest and largest point index used by any block; last < first when none is.
    int firstIndex() const { return firstIndex_; }
    int lastIndex() const { return lastIndex_; }

    // Model value at point j of the block.
    double& value(const PassBlock& b, int j) { return value_[Point(b, j)]; }
    double value(const PassBlock& b, int j) const { return value_[Point(b, j)]; }
    // Data minus model value.
    double& residual(const PassBlock& b, int j) { return residual_[Point(b, j)]; }
    double residual(const PassBlock& b, int j) const { return residual_[Point(b, j)]; }
    // Derivative by the k-th estimated parameter (k = 1..n) at point j of the block.
    double& derivative(const PassBlock& b, int j, int k) { return derivative_[Derivative(b, j, k)]; }
    double derivative(const PassBlock& b, int j, int k) const { return derivative_[Derivative(b, j, k)]; }
    // The n derivatives of point j, contiguous.
    double* derivatives(const PassBlock& b, int j) { return &derivative_[Derivative(b, j, 1)]; }
    const double* derivatives(const PassBlock& b, int j) const { return &derivative_[Derivative(b, j, 1)]; }

  private:
    std::size_t Point(const PassBlock& b, int j) const {
        return b.offset + static_cast<std::size_t>(j - b.firstPoint);
    }
    std::size_t Derivative(const PassBlock& b, int j, int k) const {
        return Point(b, j) * static_cast<std::size_t>(parameters_) + static_cast<std::size_t>(k - 1);
    }

    int parameters_ = 0;
    std::vector<PassBlock> blocks_;
    std::size_t points_ = 0;
    int firstIndex_ = 0;
    int lastIndex_ = -1;
    std::vector<double> value_;
    std::vector<double> residual_;
    std::vector<double> derivative_;
};

}  // namespace vesk
