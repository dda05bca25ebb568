#pragma once
// The season's calendar: the national-team tournaments renewed once played, then one day per
// template code (league, national cup, pre-season, national-team days and the club competitions),
// the days of the season's tournament and the last day "k".
#include <string>

#include "world/world_state.h"

namespace kvr {

// The day codes of the calendar template.
inline constexpr const char* kLeagueDayCode = "l";
inline constexpr const char* kExtraLeagueDaysCode = "lx";
inline constexpr const char* kNationalCupDayCode = "n";
inline constexpr const char* kPreseasonDayCode = "p";
inline constexpr const char* kNationalTeamDayCode = "r";
inline constexpr const char* kSeasonEndDayCode = "k";
// "n" codes of the template; a national cup of S stages plays on the last S of them.
inline constexpr int32_t kNationalCupCodes = 9;
// "p" codes up to this one bound the league days of the first part of the season.
inline constexpr int32_t kPreseasonFirstPart = 6;

// The host of a tournament of the organiser (a region code, or "fifa" for any region): a country
// with a top league of level 1, or when countryOnly is false now and then the key of one of its
// clubs with a large stadium. Empty when no region has a member.
std::string chooseTournamentHost(World& w, const std::string& organiser, bool countryOnly);

// Renews the finished national-team tournaments and fills the calendar (dayIndex 0). The season's
// league, national cup, pre-season tournament and club competitions must exist. A template code
// whose competition has no round left adds no day.
void buildSeasonCalendar(World& w);

}  // namespace kvr
