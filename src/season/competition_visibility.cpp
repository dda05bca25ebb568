/*
 * Keeps one visibility level per competition, addressed by a single integer key: four negative
 * constants name single fields of the world, other keys are indexes into clubCups, whose levels
 * sit in the parallel vector clubCupVisibility. The assign functions write defaults,
 * visibilityRows gathers names and current levels, and setVisibilityLevel writes a choice back.
 * Reading treats a missing level as 0 and changes nothing, whereas writing a club competition's
 * level first makes the vector long enough.
 */
#include "season/competition_visibility.h"

#include "competitions/cup.h"
#include "core/strings.h"
#include "world/lookups.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Goes from the current league's country to its region. The code is lower-cased because
// assignClubCupVisibility compares it with a lower-cased organiser; an unknown country or region
// gives an empty string.
std::string userRegionCode(const World& w) {
    const int32_t ci = countryIndex(w.currentLeague.country.str());
    if (ci < 0 || size_t(ci) >= w.countries.size()) return {};
    const int8_t region = w.countries[size_t(ci)].region;
    return region >= 0 && size_t(region) < w.regions.size() ? toLower(w.regions[size_t(region)].code.str())
                                                            : "";
}

bool nationalCoach(const World& w) {
    return w.userTeamSlot == 25;
}

uint8_t* levelOf(World& w, int32_t key) {
    switch (key) {
        case kNationalTeamRow:
            return &w.nationalTeamVisibility;
        case kTournamentRow:
            return &w.tournamentVisibility;
        case kNationalCupRow:
            return &w.nationalCupVisibility;
        case kLeagueRow:
            return &w.leagueVisibility;
        default:
            break;
    }
    if (key < 0 || size_t(key) >= w.clubCups.size()) return nullptr;
    // The vector must grow before the address is taken, since a resize can move its elements; use
    // the returned pointer at once and do not keep it.
    if (w.clubCupVisibility.size() < w.clubCups.size()) w.clubCupVisibility.resize(w.clubCups.size(), 0);
    return &w.clubCupVisibility[size_t(key)];
}

}  // namespace

void assignClubCupVisibility(World& w, size_t first) {
    const std::string region = userRegionCode(w);
    // Levels below first survive, and so does the level of an empty cup slot. With 5 stored
    // levels, 7 competitions and first at 5, only entries 5 and 6 get defaults.
    w.clubCupVisibility.resize(w.clubCups.size(), 0);
    for (size_t i = first; i < w.clubCups.size(); ++i) {
        const TCup* cup = w.clubCups[i].get();
        if (!cup) continue;
        const std::string organiser = toLower(cup->info.organiser.str());
        if (cup->info.national || organiser == region || organiser == "fifa")
            w.clubCupVisibility[i] = 0;
        else
            w.clubCupVisibility[i] = cup->isSuperCup() ? 2 : 1;
    }
}

void assignCompetitionVisibility(World& w) {
    assignClubCupVisibility(w, 0);
    w.nationalTeamVisibility = 0;
    w.tournamentVisibility = 0;
    w.nationalCupVisibility = 0;
    w.leagueVisibility = 0;
}

const std::vector<std::string>& visibilityItems() {
    static const std::vector<std::string> items{"Zobrazit", "Jen finále", "Skrýt vše"};
    return items;
}

std::vector<VisibilityRow> visibilityRows(const World& w) {
    std::vector<VisibilityRow> rows;
    for (size_t i = 0; i < w.clubCups.size(); ++i)
        if (const TCup* cup = w.clubCups[i].get())
            rows.push_back({cup->info.name.str(), "program_cup_" + cup->info.id.str(), int32_t(i), true, 0});
    auto add = [&](const char* caption, const char* icon, int32_t key) {
        rows.push_back({caption, icon, key, key != kNationalTeamRow && key != kLeagueRow, 0});
    };
    if (nationalCoach(w)) {
        add("Liga", "program_cup_l", kLeagueRow);
        add("Národní pohár", "program_cup_n", kNationalCupRow);
    } else {
        add("Národní pohár", "program_cup_n", kNationalCupRow);
        add("Reprezentace", "program_cup_r", kNationalTeamRow);
        add("Závěrečné turnaje", "program_cup_wc", kTournamentRow);
    }
    for (VisibilityRow& r : rows) r.level = visibilityLevel(w, r.key);
    return rows;
}

uint8_t visibilityLevel(const World& w, int32_t key) {
    switch (key) {
        case kNationalTeamRow:
            return w.nationalTeamVisibility;
        case kTournamentRow:
            return w.tournamentVisibility;
        case kNationalCupRow:
            return w.nationalCupVisibility;
        case kLeagueRow:
            return w.leagueVisibility;
        default:
            break;
    }
    return key >= 0 && size_t(key) < w.clubCupVisibility.size() ? w.clubCupVisibility[size_t(key)] : 0;
}

bool setVisibilityLevel(World& w, int32_t key, uint8_t level) {
    // The key is resolved before the level is checked, so even a refused level can lengthen the
    // vector with zeros.
    uint8_t* target = levelOf(w, key);
    if (!target || level > 2) return false;
    *target = level;
    return true;
}

void hideAllCompetitions(World& w) {
    // The rows are copies, so writing levels during the loop does not disturb it.
    for (const VisibilityRow& r : visibilityRows(w)) setVisibilityLevel(w, r.key, 2);
}

}  // namespace kvr
