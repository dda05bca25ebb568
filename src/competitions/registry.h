#pragma once
// The season's competitions by code and calendar day: which competition a day code denotes, a
// team's fixture on a day, the caption of a national-team day, the kinds of day, the league's round
// numbers, the national-team age limit, definitions and season entries, a country's clubs and
// penalty shoot-outs. Day arguments are indexes into the calendar; days outside it have no
// competition, no fixture and no kind.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/league.h"
#include "world/national_pools.h"
#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

// The competition a day code denotes: "l", "n", "p", the final tournaments by id, "r" by the season
// (the qualification of this season's tournament unless the friendly league is played), a club
// competition by id (the last of that id), a qualification by id; nullptr for none.
TCup* cupByCode(World& w, std::string_view code);
const TCup* cupByCode(const World& w, std::string_view code);
// The national-team competition of the season the "Reprezentace" button opens: the tournament of
// the season once drawn, else the qualification of the user's confederation, else the friendly
// league; nullptr when none of them exists.
TCup* seasonNationalCompetition(World& w);
const TCup* seasonNationalCompetition(const World& w);
// The competitions the running season holds, in the saved game's order: the league, the national
// cup, the pre-season tournament, the friendly league (only in a season that plays it), the final
// tournaments, the qualifications, the club competitions and the world cup's qualifications.
std::vector<TCup*> seasonCompetitions(World& w);
std::vector<const TCup*> seasonCompetitions(const World& w);
// The first club competition of that id; raises "Nenalezen pohar: %s" when there is none.
int32_t clubCupIndex(const World& w, std::string_view id);
// The same lookup without raising: -1 when no club competition has that id.
int32_t findClubCupIndex(const World& w, std::string_view id);
// Copies the first national-team definition of that id; leaves info as it was when there is none.
void findCupInfo(const World& w, std::string_view id, TCupInfo& info);
// findCupInfo, then the year (also when no definition was found).
void findCupInfoForYear(const World& w, std::string_view id, int32_t year, TCupInfo& info);
// The competition's entry in the season record; -1 when absent (or no such season).
int32_t seasonCupEntryIndex(const World& w, std::string_view id, int32_t season);

// The team's fixture on a calendar day (opponent 0 when none).
void teamFixtureOnDay(const World& w, int32_t day, int32_t teamId, TOpposition& fixture);
// The caption of a day; national-team days name this season's national-team round.
void calendarDayCaption(const World& w, const TCalendarDay& day, std::string& caption);

bool isTournamentDay(const World& w, int32_t day);
bool isNationalTeamDay(const World& w, int32_t day);
bool isNationalTeamCompetition(const World& w, std::string_view code);
// The coached national team plays today after a day without its match that was no tournament day.
bool isUserNominationDay(const World& w);
// Today is a national-team day on which the team plays and it did not play the day before.
bool isNationalSeriesStart(const World& w, int32_t teamId);

// The 1-based league round to be played next; the round count + 1 once the league is over; 0 without
// a league competition.
int32_t currentLeagueRound(const World& w);

// Every club of a country with 0 points: its league tables, its other clubs and its extra teams.
void listCountryClubs(const World& w, int32_t countryIndex, TteamCurrentCoeffArray& list);
// A side's recorded goals (at most ten) include one of a penalty shoot-out.
bool decidedByShootout(const Tzps& match);

}  // namespace kvr
