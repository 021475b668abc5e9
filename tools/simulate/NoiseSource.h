#pragma once
// Reproducible Gaussian noise: a 64-bit Mersenne Twister (whose output sequence the C++
// standard fixes) turned into normal deviates by the Box-Muller transform written out here,
// so that one seed gives the same files with every standard library.
#include <cstdint>
#include <random>
#include <vector>

namespace vesk {

class NoiseSource {
  public:
    explicit NoiseSource(std::uint64_t seed) : engine_(seed) {}
    // A standard normal deviate.
    double Normal();
    // Uniform in (0, 1).
    double Uniform();

  private:
    std::mt19937_64 engine_;
    bool hasSpare_ = false;
    double spare_ = 0.0;
};

// A fixed radial noise profile of the given RMS over count points: half of its power a
// smooth random curve (ten cosine modes with amplitudes falling as 1/k, like window and
// baseline irregularities), half independent per point (like dirt and pixel differences).
std::vector<double> TimeInvariantProfile(std::size_t count, double rms, NoiseSource& noise);

// Independent seeds for the separate noise streams of one run, derived from the user's
// seed with the SplitMix64 mixer, so that changing one stream's length leaves the others.
std::uint64_t DerivedSeed(std::uint64_t seed, std::uint64_t stream);

}  // namespace vesk
