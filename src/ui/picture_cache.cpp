/*
 * Keeps pixmaps in one shared set of maps, which the register functions fill and the get functions
 * read through a common lookup. Where a size is part of the key, only the exact size registered is
 * found; nothing is scaled. Registering a key again replaces its picture.
 */
#include "ui/picture_cache.h"

#include <map>
#include <tuple>

#include "core/strings.h"

namespace kvr {

namespace {

struct Registry {
    std::map<std::string, QPixmap> icons;
    std::map<std::pair<int, int>, QPixmap> crests;
    std::map<std::pair<int, int>, QPixmap> flags;
    std::map<std::pair<std::string, int>, QPixmap> flagsByCode;
    std::map<std::pair<int, int>, QPixmap> kits;
    std::map<std::string, QPixmap> competitions;
};

Registry& registry() {
    // Built on the first call, so it exists whichever caller comes first.
    static Registry r;
    return r;
}

template <typename Map, typename Key>
QPixmap find(const Map& map, const Key& key) {
    // Unlike operator[], this adds no empty entry on a miss.
    const auto it = map.find(key);
    return it == map.end() ? QPixmap() : it->second;
}

}  // namespace

QPixmap getIcon(const std::string& name) {
    return find(registry().icons, toLower(name));
}
void registerIcon(const std::string& name, const QPixmap& picture) {
    registry().icons[toLower(name)] = picture;
}

QPixmap getTeamCrest(int teamIndex, int size) {
    return find(registry().crests, std::pair(teamIndex, size));
}
void registerTeamCrest(int teamIndex, int size, const QPixmap& picture) {
    registry().crests[{teamIndex, size}] = picture;
}

QPixmap getCountryFlag(int countryIndex, int size) {
    return find(registry().flags, std::pair(countryIndex, size));
}
QPixmap getCountryFlagByCode(const std::string& code, int size) {
    return find(registry().flagsByCode, std::pair(toUpper(code), size));
}
void registerCountryFlag(int countryIndex, const std::string& code, int size, const QPixmap& picture) {
    registry().flags[{countryIndex, size}] = picture;
    // Index 7 with code "cze" at 14 is stored under {7, 14} and {"CZE", 14}.
    registry().flagsByCode[{toUpper(code), size}] = picture;
}

QPixmap getTeamKit(int teamIndex, int size) {
    return find(registry().kits, std::pair(teamIndex, size));
}
void registerTeamKit(int teamIndex, int size, const QPixmap& picture) {
    registry().kits[{teamIndex, size}] = picture;
}

QPixmap getCompetitionIcon(const std::string& id) {
    // Ids match exactly, case included, unlike icon names and country codes.
    return find(registry().competitions, id);
}
void registerCompetitionIcon(const std::string& id, const QPixmap& picture) {
    registry().competitions[id] = picture;
}

void clearPictureCache() {
    // Pixmaps handed out earlier stay usable, being copies that share their data by reference
    // count.
    registry() = Registry();
}

}  // namespace kvr
