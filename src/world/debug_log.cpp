#include "world/debug_log.h"

#include <cstdio>
#include <mutex>

#include "world/world_state.h"

namespace kvr {
namespace {

// The next-to-last character of a UTF-8 text is ":" (the last may be several bytes long).
bool endsAsLabel(const std::string& item) {
    if (item.size() < 2) return false;
    size_t last = item.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(item[last]) & 0xC0) == 0x80) --last;
    return last > 0 && item[last - 1] == ':';
}

}  // namespace

void debugLog(const std::vector<std::string>& items) {
    const World& w = world();
    if (!w.developerMode || !w.consoleLog) return;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    for (const std::string& item : items) {
        std::fwrite(item.data(), 1, item.size(), stderr);
        std::fputs(endsAsLabel(item) ? " " : ", ", stderr);
        std::fflush(stderr);
    }
    std::fputs("\n", stderr);
    std::fflush(stderr);
}

}  // namespace kvr
