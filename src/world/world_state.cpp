#include "world/world_state.h"

namespace kvr {

namespace {
std::unique_ptr<World>& worldHolder() {
    static std::unique_ptr<World> instance;
    return instance;
}
}  // namespace

World& world() {
    auto& w = worldHolder();
    if (!w) w = std::make_unique<World>();
    return *w;
}

void resetWorld() {
    worldHolder() = std::make_unique<World>();
}

std::unique_ptr<World> replaceWorld(std::unique_ptr<World> next) {
    if (!next) next = std::make_unique<World>();
    std::swap(worldHolder(), next);
    return next;
}

void applyNewGameOptionDefaults(World& w) {
    w.matchCommentary = true;
    w.autosaveSeasonStart = true;
    w.autosaveSeasonEnd = true;
    w.autosaveEachRound = false;
    w.spareOption1 = false;
    w.spareOption2 = w.spareOption3 = w.spareOption4 = w.spareOption5 = true;
    w.spareOption6 = w.spareOption7 = w.spareOption8 = w.spareOption9 = true;
    w.nationalStyle = "n";
    w.nationalAggression = 50;
}

}  // namespace kvr
