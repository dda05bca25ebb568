/*
 * Makes a game's id by hashing a seed text to 32 bits and writing the hash in decimal. A new id
 * comes from the replaceable source when one is set, otherwise from ticks, host name and volume id
 * joined into a seed.
 */
#include "world/game_id.h"

#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <utility>

#include "core/cp1250.h"

namespace kvr {

uint32_t fnv1a32(const std::string& text) {
    uint32_t hash = 2166136261u;
    // Hashing the cp1250 bytes instead of the UTF-8 ones changes the result for accented letters,
    // so the conversion is part of the id.
    for (unsigned char c : utf8ToCp1250(text)) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::string gameIdFromText(const std::string& text) {
    return std::to_string(fnv1a32(text));
}

namespace {

std::function<std::string()>& gameIdSource() {
    static std::function<std::string()> source;
    return source;
}

}  // namespace

void setNewGameIdSource(std::function<std::string()> source) {
    gameIdSource() = std::move(source);
}

std::string newGameId() {
    if (gameIdSource()) return gameIdSource()();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Milliseconds cut to 32 bits, so the count wraps after about 49.7 days.
    const uint32_t ticks =
        static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);

    char host[256] = {};
    std::string computerName;
    if (gethostname(host, sizeof host - 1) == 0) computerName = host;

    // The root file system's id stands in for a drive's volume serial.
    uint32_t volumeId = 0;
    struct statvfs vfs {};
    if (statvfs("/", &vfs) == 0) volumeId = static_cast<uint32_t>(vfs.f_fsid);

    return gameIdFromText(std::to_string(ticks) + computerName + std::to_string(volumeId));
}

}  // namespace kvr
