// Draws from the game's generator: a baseline for the simulation benchmarks.
#include <chrono>
#include <cstdio>

#include "core/random.h"

int main() {
    kvr::Random r(12345);
    const int n = 100'000'000;
    int64_t sum = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) sum += r.next(100);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("random draws: %.1f million per second (checksum %lld)\n", n / s / 1e6,
                static_cast<long long>(sum));
    return 0;
}
