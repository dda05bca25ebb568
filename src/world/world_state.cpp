#include "world/world_state.h"

#include <unordered_map>

namespace kvr {

namespace {
std::unique_ptr<World>& worldHolder() {
    static std::unique_ptr<World> instance;
    return instance;
}

// Every competition the world owns, null slots included, in one fixed order: two worlds of which
// one is a copy of the other list theirs place by place.
std::vector<TCup*> ownedCups(const WorldFields& w) {
    std::vector<TCup*> cups;
    for (const CupPtr* cup :
         {&w.leagueCup, &w.nationalCup, &w.preseasonCup, &w.nationalLeague, &w.euroCup, &w.worldCup, &w.caCup,
          &w.jeuroCup, &w.euroQualification, &w.jeuroQualification})
        cups.push_back(cup->get());
    for (const auto* list : {&w.worldCupQualifications, &w.clubCups})
        for (const CupPtr& cup : *list) cups.push_back(cup.get());
    return cups;
}

// The copied competitions' links lead to the copies; a link to a competition the original world
// does not own stays as it was.
void relinkCopiedCups(WorldFields& copy, const WorldFields& original) {
    const std::vector<TCup*> from = ownedCups(original);
    const std::vector<TCup*> to = ownedCups(copy);
    std::unordered_map<const TCup*, TCup*> copyOf;
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i]) copyOf.emplace(from[i], to[i]);
    auto relink = [&copyOf](TCup*& link) {
        if (const auto it = copyOf.find(link); it != copyOf.end()) link = it->second;
    };
    for (TCup* cup : to) {
        if (!cup) continue;
        for (TCup*& linked : cup->linkedCups) relink(linked);
        relink(cup->partnerCup);
    }
}

}  // namespace

World::World(const World& other) : WorldFields(other) {
    relinkCopiedCups(*this, other);
}

World& World::operator=(const World& other) {
    if (this == &other) return *this;
    WorldFields::operator=(other);
    relinkCopiedCups(*this, other);
    return *this;
}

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
