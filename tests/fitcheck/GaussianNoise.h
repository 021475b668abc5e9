#pragma once
// Reproducible Gaussian noise: the Marsaglia polar method over std::mt19937_64, whose
// output sequence the standard fixes, so the same seed gives the same noise with every
// standard library (std::normal_distribution is implementation-defined).
#include <cmath>
#include <cstdint>
#include <random>

namespace vesk::testing {

class GaussianNoise {
  public:
    GaussianNoise(std::uint64_t seed, double sigma) : engine_(seed), sigma_(sigma) {}

    double operator()() {
        if (hasSpare_) {
            hasSpare_ = false;
            return sigma_ * spare_;
        }
        double u = 0, v = 0, s = 0;
        do {
            u = 2 * Uniform() - 1;
            v = 2 * Uniform() - 1;
            s = u * u + v * v;
        } while (s >= 1 || s == 0);
        const double factor = std::sqrt(-2 * std::log(s) / s);
        spare_ = v * factor;
        hasSpare_ = true;
        return sigma_ * u * factor;
    }

  private:
    // Uniform in [0, 1) from the top 53 bits.
    double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

    std::mt19937_64 engine_;
    double sigma_;
    double spare_ = 0;
    bool hasSpare_ = false;
};

}  // namespace vesk::testing
