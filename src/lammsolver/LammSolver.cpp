#include "lammsolver/LammSolver.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "lammsolver/BernoulliFunction.h"

namespace vesk {

namespace {
// TR-BDF2 with gamma = 2 - sqrt(2): both stages then solve with the same matrix
// V - (gamma dt / 2) K, so one factorisation serves a whole step.
const double kGamma = 2.0 - std::sqrt(2.0);
const double kStageCoefficient = kGamma / 2.0;  // of dt
// BDF2 stage: wS c* - wO c^n with wS = 1 / (gamma (2 - gamma)), wO = (1 - gamma)^2 / (gamma (2 - gamma)),
// wS - wO = 1, written as c* + wO (c* - c^n).
const double kWeightOld = (1.0 - kGamma) * (1.0 - kGamma) / (kGamma * (2.0 - kGamma));
// (e^(Pe x) - 1) / (e^Pe - 1) for 0 <= x <= 1: x for Pe -> 0; for Pe > 0 written with
// negative exponents so that it neither overflows nor loses digits.
double ConstantFluxWeight(double peclet, double fraction) {
    if (std::fabs(peclet) < 1e-8) return fraction;
    if (peclet < 0.0) return std::expm1(peclet * fraction) / std::expm1(peclet);
    return std::exp(peclet * (fraction - 1.0)) * std::expm1(-peclet * fraction) / std::expm1(-peclet);
}
}  // namespace

LammSolver::LammSolver(const LammCell& cell, const LammSpecies& species, const LammGrid& grid)
    : meniscus_(cell.meniscus), bottom_(cell.bottom), grid_(grid), matrix_(grid.cellCount) {
    const std::size_t n = grid.cellCount;
    assert(n >= 4 && bottom_ > meniscus_ && species.diffusion > 0.0);
    width_ = (bottom_ - meniscus_) / static_cast<double>(n);
    const double sw2 = SedimentationSeconds(species) * AngularVelocitySquared(cell.rpm);
    const double diffusion = species.diffusion;
    reducedDrift_ = sw2 / (2.0 * diffusion);

    volume_.resize(n);
    for (std::size_t i = 0; i < n; ++i) volume_[i] = width_ * CellCentre(i);

    // Flux through the face at r_f per radian and unit height, r_f J with
    // J = -D dc/dr + s omega^2 r c; over the face's centre-to-centre distance h it is
    // r_f D / h (B(-Pe) c_left - B(Pe) c_right), Pe = s omega^2 r_f h / D.
    outflow_.resize(n - 1);
    inflow_.resize(n - 1);
    peclet_.resize(n - 1);
    for (std::size_t f = 0; f + 1 < n; ++f) {
        const double face = meniscus_ + static_cast<double>(f + 1) * width_;
        const double peclet = sw2 * face * width_ / diffusion;
        const double conductance = face * diffusion / width_;
        peclet_[f] = peclet;
        outflow_[f] = conductance * Bernoulli(-peclet);
        inflow_[f] = conductance * Bernoulli(peclet);
    }

    values_.assign(n, species.loading);
    if (cell.start == LammStart::SyntheticBoundary) {
        // Cell averages (r dr-weighted) of the step: 0 inside the layer radius, loading beyond.
        const double layer = cell.layerRadius;
        for (std::size_t i = 0; i < n; ++i) {
            const double inner = meniscus_ + static_cast<double>(i) * width_;
            const double outer = inner + width_;
            if (outer <= layer) {
                values_[i] = 0.0;
            } else if (inner < layer) {
                values_[i] =
                    species.loading * (outer * outer - layer * layer) / (outer * outer - inner * inner);
            }
        }
    }
    previous_.resize(n);
    work_.resize(n);
}

double LammSolver::CellCentre(std::size_t i) const {
    return meniscus_ + (static_cast<double>(i) + 0.5) * width_;
}

void LammSolver::MultiplyFlux(const std::vector<double>& c, std::vector<double>& out) const {
    const std::size_t n = c.size();
    for (std::size_t i = 0; i < n; ++i) out[i] = 0.0;
    for (std::size_t f = 0; f + 1 < n; ++f) {
        const double flux = outflow_[f] * c[f] - inflow_[f] * c[f + 1];
        out[f] -= flux;
        out[f + 1] += flux;
    }
}

void LammSolver::PrepareMatrix(double coefficient) {
    if (coefficient == factoredCoefficient_) return;
    const std::size_t n = values_.size();
    for (std::size_t i = 0; i < n; ++i) {
        double leaving = 0.0;
        if (i + 1 < n) leaving += outflow_[i];
        if (i > 0) leaving += inflow_[i - 1];
        matrix_.diagonal(i) = volume_[i] + coefficient * leaving;
        matrix_.lower(i) = i > 0 ? -coefficient * outflow_[i - 1] : 0.0;
        matrix_.upper(i) = i + 1 < n ? -coefficient * inflow_[i] : 0.0;
    }
    matrix_.Factor();
    factoredCoefficient_ = coefficient;
}

void LammSolver::Step(double dt) {
    // Both stages are solved for the increment, so a state without net fluxes (uniform
    // without sedimentation, or at equilibrium) gets a zero right-hand side and stays
    // exactly as it is instead of drifting by the rounding of the matrix.
    const std::size_t n = values_.size();
    const double a = kStageCoefficient * dt;
    PrepareMatrix(a);
    // Trapezoidal stage to t + gamma dt: (V - a K) c* = (V + a K) c^n, i.e.
    // (V - a K) (c* - c^n) = 2 a K c^n.
    previous_ = values_;
    MultiplyFlux(previous_, work_);
    for (std::size_t i = 0; i < n; ++i) work_[i] *= 2.0 * a;
    matrix_.Solve(work_);
    for (std::size_t i = 0; i < n; ++i) values_[i] = previous_[i] + work_[i];  // c*; work_ = c* - c^n
    // BDF2 stage to t + dt: (V - a K) c^{n+1} = V (c* + wO (c* - c^n)), i.e.
    // (V - a K) (c^{n+1} - c*) = wO V (c* - c^n) + a K c*.
    MultiplyFlux(values_, previous_);
    for (std::size_t i = 0; i < n; ++i) work_[i] = kWeightOld * volume_[i] * work_[i] + a * previous_[i];
    matrix_.Solve(work_);
    for (std::size_t i = 0; i < n; ++i) values_[i] += work_[i];
    ++stepCount_;
}

void LammSolver::AdvanceTo(double time) {
    assert(time >= time_);
    while (time_ < time) {
        double dt = grid_.StepAt(time_);
        // Land exactly on the target; a remainder of less than a thousandth of a step is
        // taken with this step instead of as a tiny step of its own.
        if (time_ + dt * 1.001 >= time) {
            dt = time - time_;
            Step(dt);
            time_ = time;
        } else {
            Step(dt);
            time_ += dt;
        }
    }
}

double LammSolver::ConcentrationAt(double radius) const {
    if (!(radius >= meniscus_ && radius <= bottom_)) return 0.0;
    const std::size_t n = values_.size();
    const double first = CellCentre(0);
    const double last = CellCentre(n - 1);
    if (radius <= first) return values_[0] * std::exp(reducedDrift_ * (radius * radius - first * first));
    if (radius >= last) return values_[n - 1] * std::exp(reducedDrift_ * (radius * radius - last * last));
    const double position = (radius - first) / width_;
    std::size_t i = static_cast<std::size_t>(position);
    if (i >= n - 1) i = n - 2;
    return values_[i] +
           ConstantFluxWeight(peclet_[i], position - static_cast<double>(i)) * (values_[i + 1] - values_[i]);
}

double LammSolver::Amount() const {
    long double sum = 0.0L;
    for (std::size_t i = 0; i < values_.size(); ++i) sum += static_cast<long double>(volume_[i]) * values_[i];
    return static_cast<double>(sum);
}

}  // namespace vesk
