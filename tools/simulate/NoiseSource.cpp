#include "simulate/NoiseSource.h"

#include <cmath>

#include "common/Real.h"

namespace vesk {

double NoiseSource::Uniform() {
    // 53 random bits, offset by half a unit so that neither 0 nor 1 occurs.
    return (static_cast<double>(engine_() >> 11) + 0.5) * 0x1.0p-53;
}

double NoiseSource::Normal() {
    if (hasSpare_) {
        hasSpare_ = false;
        return spare_;
    }
    const double radius = std::sqrt(-2.0 * std::log(Uniform()));
    const double angle = 2.0 * static_cast<double>(kPi) * Uniform();
    spare_ = radius * std::sin(angle);
    hasSpare_ = true;
    return radius * std::cos(angle);
}

std::vector<double> TimeInvariantProfile(std::size_t count, double rms, NoiseSource& noise) {
    std::vector<double> smooth(count, 0.0), white(count, 0.0);
    if (count == 0) return smooth;
    const int modes = 10;
    for (int k = 1; k <= modes; ++k) {
        const double amplitude = noise.Normal() / k;
        const double phase = 2.0 * static_cast<double>(kPi) * noise.Uniform();
        for (std::size_t i = 0; i < count; ++i) {
            const double x = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
            smooth[i] += amplitude * std::cos(k * static_cast<double>(kPi) * x + phase);
        }
    }
    for (double& w : white) w = noise.Normal();
    auto rmsOf = [](const std::vector<double>& v) {
        double sum = 0.0;
        for (double x : v) sum += x * x;
        return std::sqrt(sum / static_cast<double>(v.size()));
    };
    const double smoothScale = rms * std::sqrt(0.5) / std::max(rmsOf(smooth), 1e-300);
    const double whiteScale = rms * std::sqrt(0.5) / std::max(rmsOf(white), 1e-300);
    std::vector<double> profile(count);
    for (std::size_t i = 0; i < count; ++i) profile[i] = smooth[i] * smoothScale + white[i] * whiteScale;
    return profile;
}

std::uint64_t DerivedSeed(std::uint64_t seed, std::uint64_t stream) {
    std::uint64_t z = seed + (stream + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace vesk
