#pragma once
// Small builders for the formula tests: players, squads and a one-country world.
#include <memory>
#include <string>

#include "support/players.h"
#include "world/records.h"
#include "world/world_state.h"

namespace kvr::test {

// A squad from position letters: slot k+1 gets letters[k], both skills `skill`.
inline Ttym makeSquad(const std::string& letters, int skill = 30) {
    Ttym t;
    t.key = "klub";
    t.name = "Klub";
    t.country = "CZE";
    for (size_t i = 0; i < letters.size() && i < 30; ++i) {
        const std::string pos(1, letters[i]);
        t.players[i + 1] = makePlayer("Hrac ," + std::to_string(i + 1), pos.c_str(), skill, skill);
    }
    return t;
}

// One country "CZE" with a top league (index 1) of the given level and money fraction, holding
// the club "klub"; the user's league is a copy of it.
inline void setUpOneLeagueWorld(int level, int numerator = 1, int denominator = 1, int clubs = 20) {
    resetWorld();
    World& w = world();
    w.leagues.resize(3);
    Tliga& top = w.leagues[1];
    top.code = "cze1";
    top.country = "cze";
    top.level = int8_t(level);
    top.clubCount = clubs;
    top.cycles = clubs > 12 ? 2 : 4;
    top.moneyFraction = {int8_t(numerator), int8_t(denominator)};
    top.clubs.resize(2);
    top.clubs[1].key = "klub";
    top.clubs[1].name = "Klub";
    top.clubs[1].teamId = 1;
    top.clubs[1].strength = 700;
    w.leagues[2].code = "jine";
    w.leagues[2].country = "...";
    w.leagueCount = 2;
    w.teamLeagueIndex["klub"] = 1;
    w.countryCodeMap.add("CZE");
    Tcountry c;
    c.code = "CZE";
    c.name = "Cesko";
    c.leagues = {1};
    w.countries.push_back(c);
    w.currentLeague = top;
    auto names = std::make_unique<TJmena>();
    names->nationCode = "cze";
    names->firstNames = {"Jan", "Petr", "Karel"};
    names->surnames = {"Novák", "Dvořák", "Černý", "Svoboda"};
    w.nameLists["cze"] = std::move(names);
    w.userTeamSlot = 1;
}

}  // namespace kvr::test
