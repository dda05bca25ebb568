#pragma once
// What the benchmarks measure besides wall time: the thread's processor time, the heap in use and
// the process's memory as the kernel counts it.
#include <malloc.h>
#include <time.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace kvr::bench {

// The calling thread's processor time in milliseconds.
inline double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// What the program's allocations hold, apart from the pages the allocator keeps for reuse: a
// structure that grows shows here before the resident figure moves.
inline double heapMegabytes() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// A memory line of /proc/self/status ("VmRSS:", "VmHWM:") in megabytes; 0 where it is missing.
inline double statusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string key(field);
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;
    return 0;
}

inline double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}

}  // namespace kvr::bench
