#pragma once
// The season of the sample world: the calendar template "update/data/program.kvr", whose day codes
// follow the club competitions' definitions, and the golden balls of the years before the career,
// "update/data/zlatemice.kvr".
#include <filesystem>
#include <string>
#include <vector>

#include "competition_ids.h"
#include "sample_world.h"
#include "world/records.h"

namespace kvr::worldgen {

// Template codes: the competitions built in code, and the extra league rounds of long seasons.
inline constexpr const char* kLeagueCode = kBuiltInCompetitionIds[0];
inline constexpr const char* kNationalCupCode = kBuiltInCompetitionIds[1];
inline constexpr const char* kPreseasonCode = kBuiltInCompetitionIds[2];
inline constexpr const char* kNationalTeamCode = kBuiltInCompetitionIds[3];
inline constexpr const char* kExtraLeagueCode = "lx";

// The pre-season tournament's rounds: nine group rounds, the semi-finals and the final; five of them
// before the league starts, the rest in the winter break.
inline constexpr int kPreseasonRounds = 11;
inline constexpr int kSummerPreseasonRounds = 5;
// League rounds every league plays ("l"), and how many of them come before the winter break: a league
// of 14 clubs (26 rounds) may play its half + 2 = 15 rounds there.
inline constexpr int kLeagueDays = 26;
inline constexpr int kAutumnLeagueDays = 15;
// Codes that expand to the extra rounds of leagues longer than 26 rounds, after the winter break.
inline constexpr int kExtraLeagueCodes = 2;
// National-cup days (a cup of S stages plays on the last S) and national-team days.
inline constexpr int kNationalCupDays = 9;
inline constexpr int kNationalTeamDays = 12;
// Golden balls before the career (more than a page of 20), one year of them without a winner.
inline constexpr int kGoldenBallYears = 24;
inline constexpr int kGoldenBallVacantYear = 6;  // counted from the oldest

// The day codes of a season, in order: weeks of league rounds with the club competitions midweek,
// qualifying rounds and super cups in the summer, group stages in the autumn, the global club cup
// and the rest of the pre-season tournament in the winter, knock-out rounds in the spring ending with
// the finals, national-cup rounds spread over the season and national-team days in pairs. Each club
// competition appears once per round of its definition. Raises kvr::Error when a competition's
// rounds do not fit the season.
std::vector<std::string> sampleDayCodes(const std::vector<TCupInfo>& clubCups);

// Four items per golden ball, oldest first: year, player name, nationality, club key. The best
// players of the world's top leagues, at most one per club; the vacant year has only its year.
std::vector<std::string> sampleGoldenBalls(const SampleWorld& world);

// Writes "update/data/program.kvr" and "update/data/zlatemice.kvr".
void writeSeasonFiles(const SampleWorld& world, const std::filesystem::path& programFolder);

}  // namespace kvr::worldgen
