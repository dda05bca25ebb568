// Writes and reads a large stream of mixed tokens, as a saved game or the world database would.
#include <chrono>
#include <cstdio>

#include "world/io/token_stream.h"

int main() {
    using Clock = std::chrono::steady_clock;
    constexpr int kRecords = 200000;
    const auto t0 = Clock::now();
    kvr::TokenWriter out;
    for (int i = 0; i < kRecords; ++i) {
        // The name carries a space, a comma and a letter outside ASCII, so the string path is
        // timed on more than plain letters.
        kvr::writeTokenString(out, "Ondřej ,Novák");
        kvr::writeTokenString(out, "Z");
        kvr::writeTokenString(out, "cze");
        kvr::writeTokenByte(out, 24);
        // Runs through 60 to 89 and starts again, so the records are not all alike.
        kvr::writeTokenByte(out, 60 + i % 30);
        kvr::writeTokenInt(out, 1500000 + i);
        kvr::writeTokenBool(out, i % 2 == 0);
    }
    const auto t1 = Clock::now();
    kvr::TokenReader in(out.bytes());
    long long sum = 0;
    for (int i = 0; i < kRecords; ++i) {
        // The reads repeat the order of the writes: three strings, two bytes, an int and a bool.
        // Everything read goes into the sum, which is printed so that the compiler cannot drop the
        // loop.
        sum += kvr::readTokenString(in).size();
        sum += kvr::readTokenString(in).size();
        sum += kvr::readTokenString(in).size();
        sum += kvr::readTokenByte(in);
        sum += kvr::readTokenByte(in);
        sum += kvr::readTokenInt(in);
        sum += kvr::readTokenBool(in);
    }
    const auto t2 = Clock::now();
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    // Bytes / 1000 per millisecond equals megabytes per second: 5,000,000 bytes in 50 ms give 100.
    std::printf("%d records, %zu bytes: write %.1f ms, read %.1f ms (%.1f MB/s) [%lld]\n", kRecords,
                out.bytes().size(), ms(t1 - t0), ms(t2 - t1), out.bytes().size() / 1e3 / ms(t2 - t1), sum);
}
