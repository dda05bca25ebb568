/*
 * Holds the game's shared generator and picks a seed on request, from a replacement source if one
 * is set and otherwise from the steady clock in milliseconds.
 */
#include "core/random.h"

#include <chrono>

namespace kvr {
namespace {

std::function<uint32_t()>& randomizeSource() {
    static std::function<uint32_t()> source;
    return source;
}

}  // namespace

void setRandomizeSource(std::function<uint32_t()> source) {
    randomizeSource() = std::move(source);
}

void Random::randomize() {
    // An empty std::function tests as false, which selects the clock.
    if (randomizeSource()) {
        seed_ = randomizeSource()();
        return;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    seed_ = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

Random& rng() {
    static Random generator;
    return generator;
}

}  // namespace kvr
