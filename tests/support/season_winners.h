#pragma once
// The competitions a season must finish by its last day, and those of them that have not. Career
// tests and the season-end benchmark ask it on every season's last day.
#include <string>
#include <vector>

#include "competitions/cup.h"
#include "competitions/definitions.h"
#include "world/world_state.h"

namespace kvr::test {

// A qualification sends its teams on and has no winner of its own: it is over once its last stage
// is; every other competition once it has its winner.
inline bool competitionOver(const TCup& cup) {
    if (isQualificationId(cup.info.id.str()))
        return !cup.data.stages.empty() && cup.data.stages.back().completed;
    return cup.data.winner > 0;
}

// The league, the national cup, the pre-season tournament, every club competition and the friendly
// league when it is played; of the national-team tournaments only the one that ends in this season,
// with its qualifications (the others run over several seasons); nullptr for one that is missing.
inline std::vector<const TCup*> competitionsThatMustFinish(const World& w) {
    std::vector<const TCup*> cups;
    for (const TCup* cup : {w.leagueCup.get(), w.nationalCup.get(), w.preseasonCup.get()})
        if (cup) cups.push_back(cup);
    for (const auto& cup : w.clubCups)
        if (cup) cups.push_back(cup.get());
    if (w.nationalLeagueActive && w.nationalLeague) cups.push_back(w.nationalLeague.get());
    // The season's year says which tournament it plays, whatever year a tournament holds.
    const int32_t year = w.baseYear + w.seasonIndex;
    auto tournament = [&](const char* id, const TCup* final, const std::vector<const TCup*>& qualifications) {
        if (cupDefinitionYear(id, year) != year + 1) return;
        cups.push_back(final);
        for (const TCup* q : qualifications) cups.push_back(q);
    };
    tournament("euro", w.euroCup.get(), {w.euroQualification.get()});
    tournament("jeuro", w.jeuroCup.get(), {w.jeuroQualification.get()});
    tournament("ca", w.caCup.get(), {});
    std::vector<const TCup*> worldCupGroups;
    for (const auto& q : w.worldCupQualifications) worldCupGroups.push_back(q.get());
    tournament("wc", w.worldCup.get(), worldCupGroups);
    return cups;
}

// The ids of those that have not finished (asked on the season's last day).
inline std::vector<std::string> competitionsWithoutWinner(const World& w) {
    std::vector<std::string> ids;
    for (const TCup* cup : competitionsThatMustFinish(w))
        if (!cup)
            ids.push_back("(missing)");
        else if (!competitionOver(*cup))
            ids.push_back(cup->info.id.str());
    return ids;
}

}  // namespace kvr::test
