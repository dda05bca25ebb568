#pragma once
// The one check of a team record's own values. Every reader that brings a team in (the saved game's
// load, a scenario's team files, the world's team files) holds it to the same ranges, so a team that
// one of them accepts plays, saves and loads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "world/world_state.h"

namespace kvr {

// Bounds of the values later arithmetic relies on. No real game comes near them; a value past them
// is damage. Money stays far enough from the 64-bit edge that any season's sums fit.
inline constexpr int32_t kTeamCapacityLimit = 1'000'000;
inline constexpr int32_t kTeamPriceLimit = 1'000'000'000;
inline constexpr int64_t kTeamMoneyLimit = 1'000'000'000'000'000LL;
// A team's level is the division in its league's code (two digits at most), 0 for none.
inline constexpr int32_t kHighestTeamLevel = 99;
// The pitch and the facilities are built up to level 10; a stored team keeps 0.
inline constexpr int32_t kHighestStadiumLevel = 10;
// A skill (FS, TS) and a national team's rating of a position are 0..50.
inline constexpr int32_t kHighestSkill = 50;
// A player's age in a team file: a birth year after the world's year, or more than a century before
// it, is no age the game prices (its age table ends at 100) or ages on and saves.
inline constexpr int32_t kOldestPlayerInFile = 100;

// A regional or extra team's level is a division (as a team's level); its four strengths give its
// players skills of strength - 4 .. strength + 1, which must stay within a skill's 0..50.
inline constexpr int32_t kHighestRegionalLevel = 99;
inline constexpr int32_t kLowestRegionalStrength = 4;
inline constexpr int32_t kHighestRegionalStrength = 49;

// The first value of a regional or extra team's descriptor out of its range: which (0 the level,
// 1..4 the strengths in order) and the clause that names the range ("síla musí být číslo 4 až 49").
// Every reader of such teams (the new game's lists, a scenario's own, the extra teams, the saved
// game's load) holds them to it.
struct DescriptorProblem {
    int value = 0;
    std::string text;
};
std::optional<DescriptorProblem> teamDescriptorProblem(const TTeamDescriptor& d);

// A team as a refusal names it: by its name as the screens show it, by its key quoted where the name
// is missing or is itself damaged (a character a message or a saved game cannot carry).
std::string teamRecordName(const Ttym& team);

// A team whose key another team already holds, both named: "Tým A je uložen pod týmž klíčem jako tým
// B" ("Tým A je uložen dvakrát" where the two are named alike).
std::string sameKeyText(const Ttym& team, const Ttym& holder);

// A player's condition that no double holds (1e400), refused in the words of one outside 0..100 with
// the number as the file writes it: the reader, which cannot carry it to teamRecordProblem, names him.
std::string conditionPastDoubleText(const Ttym& team, const Thrac& player, std::string_view written);

// Where a checked team is kept: in the store (a club of a league other than the user's, and every
// club a world's or a scenario's team file brings in), or in a slot of the user's league, whose
// players alone may be on a loan within the league (a value of minus the other club's slot).
enum class TeamPlace { store, leagueSlot };

// What is wrong with the team, in one Czech sentence naming the team and the value; nothing when the
// team may play: every text one the saved game can write, its level, its country codes and its
// players' known to the world, its stadium, money and players' skills, values, levels, form,
// condition and wages in range. Its id and its place in the team directory are the reader's to check.
std::optional<std::string> teamRecordProblem(const World& w, const Ttym& team, TeamPlace place);

}  // namespace kvr
