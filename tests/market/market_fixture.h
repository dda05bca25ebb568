#pragma once
// A small market world: the user's league "abc1" (level 1) with clubs in slots 1..N (the user in
// slot 1), two stored clubs of the league below "abc2" (level 2), one club of the pseudo-league
// "jine" and one regional team of the country "ABC". Squads are laid out so that starters are
// better than the bench and the bench better than the reserves, every name is unique in the
// world, and no random number is drawn.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "world/lineup.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace kvr::test {

inline constexpr const char* kLeagueKeys[] = {"alfa", "beta", "gama", "delta", "epsilon", "zeta"};
inline constexpr const char* kLowerKeys[] = {"dolni", "horni"};
inline constexpr const char* kOtherKey = "cizi";
inline constexpr const char* kRegionalName = "Výběr Lhota";
inline constexpr const char* kRegionalKey = "abcregio_0";
inline constexpr int64_t kStartMoney = 100'000'000;

// Positions of squad slots 1..30.
inline constexpr const char kLayout[] = " BOOOOZZZZUUBOZZUOZUBOZUOZUOZUO";
static_assert(sizeof(kLayout) == 32);

inline std::string capitalised(const std::string& key) {
    return std::string(1, char(key[0] - 'a' + 'A')) + key.substr(1);
}

// The squad of `size` players: starters at base + 4, the bench at base, reserves at base - 4.
inline void fillSquad(Ttym& t, int32_t level, int32_t base, int size) {
    static const char* const firstNames[] = {"Jan", "Petr", "Karel", "Josef", "Milan", "Tomáš"};
    for (int s = 1; s <= size; ++s) {
        Thrac& p = t.players[size_t(s)];
        const int32_t skill = s <= kLastStarterSlot ? base + 4 : s <= kLastSubstituteSlot ? base : base - 4;
        p.name = std::string(firstNames[s % 6]) + " ," + capitalised(t.key.str()) + (s < 10 ? "0" : "") +
                 std::to_string(s);
        p.position = std::string(1, kLayout[s]);
        p.nation = "ABC";
        p.age = int8_t(25 + s % 6);
        p.fs = int8_t(skill + (s <= kLastStarterSlot ? s % 2 : 0));
        p.ts = int8_t(skill);
        p.value = playerValue(level, p.fs, p.ts);
        p.level = int8_t(level);
        p.contractYears = 2;
        p.salary = playerWage(p.fs, p.ts, level);
        p.shirtNumber = int8_t(s);
        p.condition = 100;
        TCareerRow row;
        row.club = t.shortName.str();
        p.career.push_back(row);
    }
}

inline Ttym makeClub(const std::string& key, int32_t id, int32_t level, int32_t base, int size) {
    Ttym t;
    t.id = id;
    t.key = key;
    t.name = "FK " + capitalised(key);
    t.shortName = capitalised(key);
    t.level = int8_t(level);
    t.country = "ABC";
    fillSquad(t, level, base, size);
    return t;
}

inline TLeagueClub clubRow(const Ttym& t) {
    TLeagueClub c;
    c.name = t.name.str();
    c.key = t.key;
    c.country = "ABC";
    c.strength = teamStrength(t);
    c.teamId = t.id;
    c.level = t.level;
    return c;
}

// Builds the world into world(); returns it.
inline World& buildMarketWorld(int clubs = 4, int squadSize = 24) {
    resetWorld();
    World& w = world();
    w.gameId = "market";
    w.regions.resize(2);
    w.regions[0].code = "uefa";
    w.regions[0].countries = {0};
    w.regions[1].code = "conmebol";

    Tcountry abc;
    abc.code = "ABC";
    abc.name = "Abcie";
    abc.region = 0;
    abc.leagues = {1, 2};
    w.countries.push_back(abc);
    w.countryCodeMap.add("ABC");
    auto names = std::make_unique<TJmena>();
    names->nationCode = "abc";
    names->firstNames = {"Ota", "Ivo", "Eda"};
    names->surnames = {"Lhotský", "Polák", "Veselý", "Kubát"};
    w.nameLists["abc"] = std::move(names);

    w.leagues.resize(4);
    Tliga& top = w.leagues[1];
    top.code = "abc1";
    top.name = "1. liga Abcie";
    top.country = "ABC";
    top.level = 1;
    top.clubCount = clubs;
    top.relegationTargets = "abc2";
    top.moneyFraction = {1, 1};
    Tliga& lower = w.leagues[2];
    lower.code = "abc2";
    lower.name = "2. liga Abcie";
    lower.country = "ABC";
    lower.level = 2;
    lower.clubCount = 2;
    lower.promotionTargets = "abc1";
    lower.moneyFraction = {1, 2};
    Tliga& other = w.leagues[3];
    other.code = "jine";
    other.level = 0;
    other.clubCount = 1;
    w.leagueCount = 3;
    for (Tliga& l : w.leagues) l.clubs.resize(1);

    w.teamKeys.push_back("");
    auto addKey = [&](const std::string& key, const std::string& name, int32_t league) {
        w.teamKeys.push_back(key);
        w.teamNames[key] = name;
        if (league > 0) w.teamLeagueIndex[key] = league;
        return int32_t(w.teamKeys.size()) - 1;
    };
    for (int i = 0; i < clubs; ++i) {
        const std::string key = kLeagueKeys[i];
        const int32_t id = addKey(key, "FK " + capitalised(key), 1);
        Ttym t = makeClub(key, id, 1, 36, squadSize);
        t.money = kStartMoney;
        top.clubs.push_back(clubRow(t));
        w.leagueTeams[size_t(i + 1)] = t;
    }
    for (const char* key : kLowerKeys) {
        const int32_t id = addKey(key, "FK " + capitalised(key), 2);
        const Ttym t = makeClub(key, id, 2, 30, 22);
        lower.clubs.push_back(clubRow(t));
        putTeam(t);
    }
    {
        const int32_t id = addKey(kOtherKey, "FK Cizi", 3);
        const Ttym t = makeClub(kOtherKey, id, 2, 28, 22);
        other.clubs.push_back(clubRow(t));
        putTeam(t);
    }
    w.clubTeamCount = int32_t(w.teamKeys.size());
    TTeamDescriptor regional;
    regional.name = kRegionalName;
    regional.level = 2;
    regional.strengths = {24, 24, 24, 24};
    regional.id = addKey(kRegionalKey, kRegionalName, 0);
    w.countries[0].regionalTeams.push_back(regional);

    w.currentLeague = top;
    w.userTeamSlot = 1;
    w.seasons.resize(1);
    return w;
}

inline Ttym& club(World& w, int slot) {
    return w.leagueTeams[size_t(slot)];
}

// The league as a competition of `rounds` rounds whose first `played` are played; the league table
// runs at least as many rounds.
inline void setLeagueRounds(World& w, int32_t rounds, int32_t played) {
    const int32_t n = w.currentLeague.clubCount;
    auto cup = std::make_unique<TCup>();
    TStage stage;
    stage.teamCount = n;
    stage.rounds = rounds;
    cup->info.stages.push_back(stage);
    TStageData data;
    for (int32_t i = 1; i <= n; ++i) data.teams.push_back({w.leagueTeams[size_t(i)].id, 0, 0, 0});
    data.rounds.assign(size_t(rounds), TMatchArray(size_t(std::max(1, n / 2))));
    for (int32_t r = 0; r < played && r < rounds; ++r)
        for (Tzps& m : data.rounds[size_t(r)]) m.attendance = 500;
    cup->data.stages.push_back(data);
    w.leagueCup = std::move(cup);
    const int32_t perCycle = n % 2 == 0 ? n - 1 : n;
    w.currentLeague.cycles = int8_t((rounds + perCycle - 1) / perCycle);
}

// A calendar whose day `dayIndex` has the code given ("l" league round, "p" pre-season).
inline void setToday(World& w, const char* code) {
    w.calendar.assign(1, TCalendarDay{});
    w.calendar[0].code = code;
    w.dayIndex = 0;
}

// A list of slots 1..last with no free slot before a used one.
template <typename Slots>
bool slotsPacked(const Slots& slots, size_t last) {
    bool free = false;
    for (size_t i = 1; i <= last; ++i) {
        if (slots[i].state == 0)
            free = true;
        else if (free)
            return false;
    }
    return true;
}

// The market world on a planning day of a 30-round season (3 rounds played).
inline World& planningDayWorld(int squadSize = 24) {
    World& w = buildMarketWorld(4, squadSize);
    setLeagueRounds(w, 30, 3);
    setToday(w, "l");
    return w;
}

// Every club's origin at its strength now.
inline void setOrigins(World& w) {
    w.teamOrigins.assign(size_t(w.clubTeamCount), 0);
    for (int32_t i = 1; i <= w.currentLeague.clubCount; ++i)
        w.teamOrigins[size_t(w.leagueTeams[size_t(i)].id)] = teamStrength(w.leagueTeams[size_t(i)]);
    for (const auto& [key, stored] : w.teamStore)
        if (size_t(stored->team().id) < w.teamOrigins.size())
            w.teamOrigins[size_t(stored->team().id)] = teamStrength(stored->team());
}

}  // namespace kvr::test
