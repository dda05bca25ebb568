#pragma once
// Until the new game is built: the least of it that the market needs, on a loaded world: the user's league in
// the slots with players valued, paid and contracted at its level, accounts from the starting balance, every
// club's origin, the board's predictions, the regional teams of the top leagues' countries, and the league as
// a competition with a calendar of pre-season days and one day per round.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "competitions/fixtures.h"
#include "competitions/national_cup.h"
#include "core/random.h"
#include "market/board_economy.h"
#include "world/io/world_loader.h"
#include "world/league.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace kvr::test {

inline constexpr int kPreseasonDays = 4;

inline int32_t seasonRounds(const Tliga& league) {
    return leagueRoundCount(league);
}

// The league as the competitions build it, its round robin drawn and nothing played.
inline std::unique_ptr<TCup> leagueCompetition(const World& w) {
    TCupInfo info;
    buildLeagueCupInfo(w.currentLeague, info);
    std::unique_ptr<TCup> cup = TCup::Create(w, info);
    TStageData& table = cup->data.stages[0];
    TIntegerArray ids;
    for (int32_t i = 1; i <= w.currentLeague.clubCount; ++i) ids.push_back(w.leagueTeams[size_t(i)].id);
    for (int32_t id : ids) table.teams.push_back({id, 0, 0, 0});
    table.drawn = true;
    generateRoundRobin(ids, info.stages[0].rounds / std::max(1, roundRobinRoundsPerLeg(int32_t(ids.size()))),
                       table.rounds);
    return cup;
}

// A new game on the world loaded from `programFolder` for the club of `key`, or for the national
// team of a country code.
inline World& startLeastNewGame(const std::filesystem::path& programFolder, const std::string& key,
                                uint32_t seed) {
    World& w = world();
    w.gameId = "season";
    w.clubTeamCount = int32_t(w.teamKeys.size());
    for (int32_t l = 1; l < w.leagueCount; ++l)
        if (w.leagues[size_t(l)].promotionTargets.empty())
            loadRegionalTeams(programFolder, countryIndex(w.leagues[size_t(l)].country.str()));
    rng().setSeed(seed);

    const int32_t national = countryIndex(key);
    if (national >= 0 && key.size() == 3) {
        w.currentLeague = w.leagues[size_t(w.countries[size_t(national)].leagues.at(0))];
        w.userTeamSlot = 25;
        w.leagueTeams[25].key = key;
        w.leagueTeams[25].country = w.currentLeague.country;
    } else {
        w.currentLeague = leagueOfTeam(key);
        w.userTeamSlot = leagueRowOfTeamKey(w.currentLeague, key);
    }
    const int32_t n = w.currentLeague.clubCount;
    const int32_t level = w.currentLeague.level;
    for (int32_t i = 1; i <= n; ++i) {
        const std::string k = w.currentLeague.clubs[size_t(i)].key.str();
        Ttym& t = w.leagueTeams[size_t(i)];
        findTeam(k, t);
        unstoreTeam(k);
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = t.players[size_t(s)];
            if (p.name.empty()) continue;
            p.level = int8_t(level);
            p.value = playerValue(level, float(p.fs), float(p.ts));
            p.contractYears = 1 + rng().next(4);
            p.salary = playerWage(p.fs, p.ts, level);
            p.condition = 100;
        }
    }
    w.teamOrigins.assign(size_t(w.clubTeamCount), 0);
    for (int32_t l = 1; l <= w.leagueCount; ++l)
        for (size_t r = 1; r < w.leagues[size_t(l)].clubs.size(); ++r) {
            const TLeagueClub& row = w.leagues[size_t(l)].clubs[r];
            const int32_t slot = activeSlotOfTeam(row.key.str());
            Ttym& t = slot > 0 ? w.leagueTeams[size_t(slot)] : w.teamStore.at(row.key.str())->editTeam();
            t.origin = teamStrength(t);
            w.teamOrigins.at(size_t(row.teamId)) = t.origin;
        }
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& t = w.leagueTeams[size_t(i)];
        t.money = startingBalance(t);
        t.position = int8_t(i);
    }
    renewBoardPredictions(w);

    w.leagueCup = leagueCompetition(w);
    w.calendar.clear();
    for (int d = 0; d < kPreseasonDays; ++d) {
        TCalendarDay day;
        day.code = "p";
        w.calendar.push_back(day);
    }
    for (int32_t r = 0; r < seasonRounds(w.currentLeague); ++r) {
        TCalendarDay day;
        day.code = "l";
        day.roundIndex = int8_t(r);
        w.calendar.push_back(day);
    }
    w.dayIndex = 0;
    w.seasons.resize(1);
    return w;
}

// Marks every fixture of round r (0-based) played.
inline void playLeagueRound(World& w, int32_t r) {
    for (Tzps& m : w.leagueCup->data.stages[0].rounds.at(size_t(r))) m.attendance = 1000;
}

}  // namespace kvr::test
