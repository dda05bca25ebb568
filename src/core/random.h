#pragma once
// The game's generator: a 32-bit linear congruential generator whose draws must stay exactly as
// below, so that a seed replays the same game.
#include <cstdint>
#include <functional>

namespace kvr {

class Random {
  public:
    explicit Random(uint32_t seed = 0) : seed_(seed) {}

    uint32_t seed() const { return seed_; }
    void setSeed(uint32_t seed) { seed_ = seed; }
    // Seeds from the clock.
    void randomize();

    // A uniform integer 0..n-1; 0 for n <= 0.
    int32_t next(int32_t n) {
        step();
        if (n <= 0) return 0;
        return static_cast<int32_t>((static_cast<uint64_t>(seed_) * static_cast<uint32_t>(n)) >> 32);
    }
    // A uniform real in [0, 1).
    double real() {
        step();
        return static_cast<double>(seed_) * (1.0 / 4294967296.0);
    }
    // A chance of p percent, drawn as 1 + random(100) <= p.
    bool percent(int32_t p) { return 1 + next(100) <= p; }

  private:
    void step() { seed_ = seed_ * 134775813u + 1u; }
    uint32_t seed_;
};

// The game's one generator (the UI keeps its own for cosmetic choices).
Random& rng();

// Replaces the clock that randomize() seeds from (tests and benchmarks fix it); an empty one
// restores the system clock.
void setRandomizeSource(std::function<uint32_t()> source);

}  // namespace kvr
