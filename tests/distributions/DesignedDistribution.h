#pragma once
// Scans whose g*(s) is known in closed form, on an equidistant grid that starts at the
// meniscus: a Gaussian distribution of non-diffusing species, g(S) = A exp(-(S - S0)^2
// / (2 sigma^2)) per Svedberg. A species of S has its boundary at r_m exp(S omega^2 t)
// (S in 10^-13 s), so a scan at radius r holds the species with S below
// S*(r, t) = ln(r / r_m) / (omega^2 t).
#include <cmath>
#include <numbers>

#include "distributions/DistributionWork.h"

namespace vesk::testing {

struct DesignedRun {
    double meniscus = 6.0;                                           // cm
    double gridStep = 0.0005;                                        // cm
    int pointCount = 2001;                                           // r_m .. r_m + 1 cm
    double omega2 = std::pow(std::numbers::pi * 50000.0 / 30.0, 2);  // 50000 rpm
    double peakS = 9.7;                                              // S0, Svedberg
    double widthS = 1.5;      // sigma, Svedberg (about 0.08 cm of radius at 3000 s)
    double amplitude = 0.25;  // A, signal per Svedberg

    double Radius(int k) const { return meniscus + (k - 1) * gridStep; }
    double SAt(double r, double t) const { return std::log(r / meniscus) / (omega2 * t) * 1e13; }
    double Density(double s) const {
        const double x = (s - peakS) / widthS;
        return amplitude * std::exp(-0.5 * x * x);
    }
    // The physical scan at time t: the plateau of each species is diluted by
    // exp(-2 S omega^2 t), so c(r) = integral_{S < S*} g(S) exp(-2 a S) dS with
    // a = omega^2 t 10^-13, in closed form by completing the square.
    double SectorScan(double r, double t) const {
        const double a = omega2 * t * 1e-13;
        const double mu = peakS - 2 * a * widthS * widthS;
        const double scale = amplitude * std::exp(-2 * a * peakS + 2 * a * a * widthS * widthS) * widthS *
                             std::sqrt(std::numbers::pi / 2);
        return scale * (1 + std::erf((SAt(r, t) - mu) / (widthS * std::sqrt(2.0))));
    }
    // The same boundaries with the radial dilution (r_m / r)^2 fixed in time (no
    // depletion of the plateau while the run goes on).
    double UndepletedScan(double r, double t) const {
        const double total = amplitude * widthS * std::sqrt(std::numbers::pi / 2);
        const double ratio = meniscus / r;
        return ratio * ratio * total * (1 + std::erf((SAt(r, t) - peakS) / (widthS * std::sqrt(2.0))));
    }

    // A working copy with one scan per time, filled by scan(r, t).
    template <typename Scan>
    DistributionWork Work(std::initializer_list<double> times, Scan scan) const {
        DistributionWork w;
        w.pointCount = pointCount;
        w.gridStep = gridStep;
        w.meniscus = meniscus;
        w.omega2First = omega2;
        w.radius.resize(static_cast<std::size_t>(pointCount));
        for (int k = 1; k <= pointCount; ++k) w.radius[static_cast<std::size_t>(k)] = Radius(k);
        for (double t : times) {
            w.time.push_back(t);
            OneBased<double> y(static_cast<std::size_t>(pointCount));
            for (int k = 1; k <= pointCount; ++k) y[static_cast<std::size_t>(k)] = scan(Radius(k), t);
            w.signal.push_back(y);
        }
        return w;
    }
};

}  // namespace vesk::testing
