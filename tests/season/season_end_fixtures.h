#pragma once
// A world on the last day of a season for the season's end tests: the sample world loaded, the
// team directory extended as a new game extends it, one league in the active slots with its clubs
// set up for it (money, contracts, wages), league positions in slot order.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "core/strings.h"
#include "season/final_tables.h"
#include "season/promotion.h"
#include "support/sample_world.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/name_lists.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace kvr::test {

struct SeasonEndWorldOptions {
    std::string league = "cze1";
    int32_t userSlot = 1;  // 25: the national team of the league's country
    int32_t season = 1;    // the season about to end (0-based)
    uint32_t seed = 20260;
};

inline int32_t leagueNumber(const World& w, const std::string& code) {
    for (int32_t i = 1; i < w.leagueCount; ++i)
        if (w.leagues[size_t(i)].code.str() == code) return i;
    ADD_FAILURE() << "no league " << code;
    return 0;
}

inline void loadSeasonEndWorld(const SeasonEndWorldOptions& o = {}) {
    resetWorld();
    programFolders().programFolder = sampleWorld().string() + "/";
    ASSERT_TRUE(loadWorldDatabase(sampleWorld()));
    World& w = world();
    initGraphicsFolder(w, sampleWorld());
    loadNameLists(w);
    w.clubTeamCount = int32_t(w.teamKeys.size());
    for (size_t c = 0; c < w.countries.size(); ++c) {
        if (w.countries[c].leagues.empty()) continue;
        loadRegionalTeams(sampleWorld(), int32_t(c));
        loadDerbies(sampleWorld(), int32_t(c));
        loadCountryLevels(sampleWorld(), int32_t(c));
    }
    loadExtraTeams(sampleWorld());
    for (Tcountry& c : w.countries) {
        c.nationalTeamId = int32_t(w.teamKeys.size());
        w.teamKeys.push_back(toLower(c.code.str()));
        w.teamNames[toLower(c.code.str())] = c.name.str();
    }
    // Stored names made unique the way a new game makes them: "*" and a running number.
    int32_t number = 0;
    for (int32_t d = 1; d <= w.leagueCount; ++d)
        for (int32_t r = 1; r <= w.leagues[size_t(d)].clubCount; ++r) {
            Ttym& team = w.teamStore.at(w.leagues[size_t(d)].clubs[size_t(r)].key.str())->editTeam();
            for (Thrac& p : team.players)
                if (!p.name.empty()) {
                    const std::string mark = fmt::format("*{}", ++number);
                    p.name = utf8Left(p.name.str(), 40 - mark.size()) + mark;
                }
        }
    w.teamOrigins.assign(size_t(w.clubTeamCount), 700);
    w.gameId = "KONEC-SEZONY";
    applyNewGameOptionDefaults(w);

    const int32_t index = leagueNumber(w, o.league);
    w.currentLeague = w.leagues[size_t(index)];
    w.finalTables.assign(size_t(w.leagueCount) + 1, TFinalTable{});
    rng().setSeed(o.seed);
    for (int32_t r = 1; r <= w.currentLeague.clubCount; ++r) {
        const std::string key = w.currentLeague.clubs[size_t(r)].key.str();
        Ttym& team = w.leagueTeams[size_t(r)];
        findTeam(key, team);
        unstoreTeam(key);
        setUpEnteringTeam(w, team);
        team.position = int8_t(r);
    }
    w.userTeamSlot = o.userSlot;
    if (o.userSlot == 25) {
        const std::string code = w.currentLeague.country.str();
        findTeam(code, w.leagueTeams[25]);
        w.leagueTeams[25].key = code;
    }
    w.baseYear = 2026;
    w.seasonIndex = o.season;
    w.seasons.assign(size_t(o.season) + 1, Tsezona{});
    for (Tsezona& z : w.seasons) {
        z.teamId = w.leagueTeams[size_t(o.userSlot)].id;
        z.league = index;
        z.rating = 3;
    }
    w.gameInProgress = true;
}

// The world as the season's end leaves it for the job decisions: the final tables built, every
// league in its final order and the new season counted (the ended one is seasonIndex - 1).
inline void loadSeasonEndWorldAfterTables(const SeasonEndWorldOptions& o = {}) {
    loadSeasonEndWorld(o);
    World& w = world();
    buildFinalTables(w);
    putLeaguesInFinalOrder(w);
    ++w.seasonIndex;
    w.seasons.resize(size_t(w.seasonIndex) + 1);
}

// The slot holding a team key in the active league; 0 when none.
inline int32_t slotOfKey(const World& w, const std::string& key) {
    for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s)
        if (w.leagueTeams[size_t(s)].key.str() == key) return s;
    return 0;
}

}  // namespace kvr::test
