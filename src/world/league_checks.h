#pragma once
// The one check of a league's texts that the season's end reads as numbers and lists: the division
// in its code, the division of its promotion target and its list of relegation targets. The world's
// league files and a saved game's leagues are held to it alike, so that a league one of them accepts
// goes through every season's end.
#include <cstddef>
#include <optional>
#include <string>

#include "world/league.h"

namespace kvr {

// The most relegation targets a league may list: the season's end tries every order of them.
inline constexpr size_t kMostRelegationTargets = 9;
// The most clubs a league may have: the active league's slots.
inline constexpr int32_t kMostLeagueClubs = 24;

// A league as a refusal names it: by its name as the screens show it ("1. liga Česko"), by its code
// quoted where the name is missing or damaged.
std::string leagueName(const Tliga& league);

// What would stop the season's end on a real league (not the pseudo-league of the other clubs), in
// one Czech sentence naming the league and the text; nothing when the league passes.
std::optional<std::string> leagueRuleProblem(const Tliga& league);

// A real league's size and the places that go up and down each season. A league plays with 2..24
// clubs, fewer of which go up than it has, and fewer down. A league without clubs (a folder without
// team files) plays no season: the season's end swaps nobody in or out of it, so it stays empty, and
// only its rule's counts 0..9 are held. The league the user plays in (`running`) must play.
std::optional<std::string> leagueSizeProblem(const Tliga& league, bool running);

}  // namespace kvr
