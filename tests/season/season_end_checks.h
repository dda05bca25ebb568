#pragma once
// What must hold of the world at every season's end: before it, every competition that must finish
// has its winner; after it, leagues, slots, store and index agree; the user's team sits in its slot;
// names are unique; squads are whole.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/strings.h"
#include "mainscreen/continue_press.h"
#include "support/season_winners.h"
#include "world/lookups.h"
#include "world/world_state.h"

namespace kvr::test {

// The game's season end, behind the check of the season's last day: each competition that must
// finish in the season has its winner.
inline void installSeasonEndCheckingWinners() {
    installSeasonEnd([](World& w) {
        for (const std::string& id : competitionsWithoutWinner(w))
            ADD_FAILURE() << "season " << w.seasonIndex << " ends without a winner of " << id;
    });
}

// Every club key of every league, pseudo-league included.
inline std::multiset<std::string> allClubKeys(const World& w) {
    std::multiset<std::string> keys;
    for (int32_t d = 1; d <= w.leagueCount; ++d)
        for (int32_t r = 1; r <= w.leagues[size_t(d)].clubCount; ++r)
            keys.insert(w.leagues[size_t(d)].clubs[size_t(r)].key.str());
    return keys;
}

inline int32_t activeLeagueIndex(const World& w) {
    for (int32_t d = 1; d < w.leagueCount; ++d)
        if (w.leagues[size_t(d)].code == w.currentLeague.code) return d;
    return 0;
}

// The world's structure: `keys` is the multiset of club keys before the season's end.
inline void expectConsistentWorld(const World& w, const std::multiset<std::string>& keys,
                                  const std::string& userKey) {
    EXPECT_EQ(allClubKeys(w), keys);
    std::set<std::string> seen;
    for (int32_t d = 1; d <= w.leagueCount; ++d) {
        const Tliga& league = w.leagues[size_t(d)];
        ASSERT_GE(int32_t(league.clubs.size()), league.clubCount + 1) << league.code.str();
        for (int32_t r = 1; r <= league.clubCount; ++r) {
            const std::string key = league.clubs[size_t(r)].key.str();
            EXPECT_TRUE(seen.insert(key).second) << key << " twice, in " << league.code.str();
            const auto index = w.teamLeagueIndex.find(toLower(key));
            EXPECT_TRUE(index != w.teamLeagueIndex.end() && index->second == d) << key << " index";
            EXPECT_EQ(league.clubs[size_t(r)].teamId, teamIndexByKey(key)) << key;
        }
    }
    EXPECT_EQ(w.teamLeagueIndex.size(), seen.size());

    const int32_t active = activeLeagueIndex(w);
    ASSERT_GT(active, 0);
    const Tliga& league = w.leagues[size_t(active)];
    EXPECT_EQ(w.currentLeague.clubCount, league.clubCount);
    std::set<std::string> inSlots;
    for (int32_t s = 1; s <= league.clubCount; ++s) {
        EXPECT_EQ(w.leagueTeams[size_t(s)].key, league.clubs[size_t(s)].key) << "slot " << s;
        EXPECT_EQ(w.currentLeague.clubs[size_t(s)].key, league.clubs[size_t(s)].key) << "slot " << s;
        inSlots.insert(w.leagueTeams[size_t(s)].key.str());
    }
    for (int32_t s = league.clubCount + 1; s <= 24; ++s)
        EXPECT_TRUE(w.leagueTeams[size_t(s)].key.empty()) << s;
    std::set<std::string> stored;
    for (const auto& [key, t] : w.teamStore) stored.insert(key);
    std::set<std::string> others;
    for (const std::string& key : seen)
        if (!inSlots.count(key)) others.insert(key);
    EXPECT_EQ(stored, others);
    if (w.userTeamSlot == 25)
        EXPECT_EQ(w.leagueTeams[25].key.str(), userKey);
    else
        EXPECT_EQ(w.leagueTeams[size_t(w.userTeamSlot)].key.str(), userKey);
}

// Squads: whole, within bounds, a goalkeeper first; no stored player name twice (the borrower's
// copy of a loan inside the league is the owner's player).
inline void expectSoundSquads(const World& w) {
    std::map<std::string, std::string> names;
    auto check = [&](const Ttym& team, bool computer) {
        const int32_t n = playerCount(team);
        EXPECT_EQ(contiguousSquadSize(team), n) << team.key.str();
        EXPECT_LE(n, 30) << team.key.str();
        if (computer) {
            EXPECT_GE(n, 23) << team.key.str();
            EXPECT_LE(n, 28) << team.key.str();
        }
        EXPECT_EQ(team.players[1].position.str(), "B") << team.key.str();
        for (int32_t s = 1; s <= n; ++s) {
            const Thrac& p = team.players[size_t(s)];
            EXPECT_TRUE(p.fs >= 0 && p.fs <= 50 && p.ts >= 0 && p.ts <= 50) << p.name.str();
            if (p.value < 0 && p.contractYears < 0) continue;
            const auto [it, fresh] = names.emplace(p.name.str(), team.key.str());
            EXPECT_TRUE(fresh) << p.name.str() << " in " << team.key.str() << " and " << it->second;
        }
    };
    for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s)
        check(w.leagueTeams[size_t(s)], s != w.userTeamSlot);
    for (const auto& [key, t] : w.teamStore) check(t->team(), true);
}

}  // namespace kvr::test
