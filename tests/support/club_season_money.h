#pragma once
// A club's money through its first season as the user's club, its squad unchanged: a new game at a
// mid-table club of a league, the season played in batch simulation to its last day (the user buys
// and sells nothing, and nobody is offered his players), and the account with its season lines.
// The sample world's economy test and the club money benchmark share it; no test framework here.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/random.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/team.h"
#include "world/world_state.h"

namespace kvr::test {

struct ClubSeasonMoney {
    std::string league;      // league code
    std::string club;        // the club's name
    int32_t clubs = 0;       // clubs of the league
    int32_t rank = 0;        // the club's place by strength before the season
    int32_t finalPlace = 0;  // its place on the season's last day
    int32_t days = 0;        // days played
    int64_t start = 0, end = 0;
    int64_t wages = 0;       // paid, a positive amount
    int64_t sponsorsTv = 0;  // the board's income
    int64_t tickets = 0;
    int64_t prizes = 0;
    int64_t otherLines = 0;  // season costs, transfers and the stadium: nothing for an unchanged club
};

// The first divisions of every country of the loaded world, in the order of the league list.
inline std::vector<std::string> firstDivisions(const World& w) {
    std::vector<std::string> codes;
    for (int32_t l = 1; l < w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        if (league.code.str() != "jine" && league.code.str().size() == 4 && league.code.str().ends_with("1"))
            codes.push_back(league.code.str());
    }
    return codes;
}

// The key of the club in the middle of the league by strength (the stronger of the two middle ones).
inline std::string midTableClub(const Tliga& league, int32_t* rank = nullptr) {
    std::vector<const TLeagueClub*> rows;
    for (int32_t r = 1; r <= league.clubCount && size_t(r) < league.clubs.size(); ++r)
        rows.push_back(&league.clubs[size_t(r)]);
    if (rows.empty()) raise("Liga %s nemá kluby.", league.code.str());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TLeagueClub* a, const TLeagueClub* b) { return a->strength > b->strength; });
    const size_t middle = (rows.size() - 1) / 2;
    if (rank) *rank = int32_t(middle) + 1;
    return rows[middle]->key.str();
}

// Loads the world of the folder afresh and plays the first season of the league's mid-table club.
inline ClubSeasonMoney measureClubSeason(const std::filesystem::path& folder, const std::string& leagueCode,
                                         uint32_t seed = 20260601u) {
    resetWorld();
    loadWorldDatabase(folder);
    World& w = world();
    const int32_t index = leagueIndexByCode(leagueCode);
    if (index <= 0 || size_t(index) >= w.leagues.size()) raise("Liga %s neexistuje.", leagueCode);
    ClubSeasonMoney m;
    m.league = leagueCode;
    const std::string key = midTableClub(w.leagues[size_t(index)], &m.rank);
    NewGameOptions options;
    options.programFolder = folder;
    options.makeGameId = [] { return std::string("424242"); };
    setUpWorld(w, key, options);
    rng().setSeed(seed);
    const Ttym& club = w.leagueTeams[size_t(w.userTeamSlot)];
    m.club = club.name.str();
    m.clubs = w.currentLeague.clubCount;
    m.start = club.money;
    HeadlessRunOptions run;
    run.simulation = true;
    m.days = runHeadless(w, run).days;
    const Ttym& after = w.leagueTeams[size_t(w.userTeamSlot)];
    m.end = after.money;
    m.finalPlace = after.position;
    m.wages = -int64_t(after.finance[financeSalaries]);
    m.sponsorsTv = after.finance[financeSponsorsTv];
    m.tickets = after.finance[financeTickets];
    m.prizes = after.finance[financePrizeMoney];
    for (const FinanceLine line : {financeSeasonCosts, financeArrivals, financeDepartures, financeStadium})
        m.otherLines += after.finance[line];
    return m;
}

}  // namespace kvr::test
