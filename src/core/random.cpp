#include "core/random.h"

#include <chrono>

namespace kvr {

void Random::randomize() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    seed_ = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

Random& rng() {
    static Random generator;
    return generator;
}

}  // namespace kvr
