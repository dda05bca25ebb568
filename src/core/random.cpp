#include "core/random.h"

#include <chrono>
#include <utility>

namespace kvr {
namespace {

ClockSource& installedSource() {
    static ClockSource source;
    return source;
}

}  // namespace

void installClockSource(ClockSource source) {
    installedSource() = std::move(source);
}

uint32_t clockSeed() {
    if (const ClockSource& source = installedSource()) return source();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

Random& rng() {
    static Random generator;
    return generator;
}

}  // namespace kvr
