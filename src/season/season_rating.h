#pragma once
// The running season's figures in its season record: the share of the possible points won, the
// team strength at the end and the rating 1 (best) .. 5 (worst) against the board's goals.
#include <cstdint>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "world/world_state.h"

namespace kvr {

// One player of the coached national team over the season.
struct TrepHracStats {
    Text<40> name;
    int32_t appearances = 0;
    int32_t gradeSum = 0;
    int32_t goals = 0;  // a goalkeeper's also count the goals he conceded
    bool goalkeeper = false;
};
using TrepHracStatsArray = std::vector<TrepHracStats>;

// The rating of the current season: for a club coach the league goal, the national cup and the
// club competitions with a target, weighted; for a national coach the targets of his competitions.
// A competition without its season entry does not count.
int32_t rateSeason(const World& w);
// The rating's word: 1 "Vynikající" .. 5 "Katastrofální"; anything else is empty.
std::string seasonRatingText(int32_t rating);

// The goal code a final league place reached (tolerance 0). A reserve team cannot go up, so for it
// a promotion place counts as a top place.
int32_t leagueGoalReached(const World& w, int32_t place, bool reserveTeam = false);
// The parts of a club coach's rating, 1 (best) .. 5: the league place against the season's goal
// code, and the stage reached against the target in the national cup and in a club competition of
// `stages` stages.
int32_t leagueGoalRating(const World& w, int32_t place, int32_t goal, bool reserveTeam = false);
int32_t nationalCupRating(int32_t target, int32_t reached, int32_t stages);
int32_t clubCompetitionRating(int32_t target, int32_t reached, int32_t stages);

// Every league team's share of the possible league points so far (0 before the first round), and
// the user's share in the season record.
void updateLeagueSuccessRates(World& w);
// Adds one side (1 home, 2 away) of a played match: appearances, grades, conceded goals of the
// first line-up row and the goals of scorers already listed.
void addRepreStats(TrepHracStatsArray& list, const Tzps& match, int side);
// A national coach's season: best goalkeeper, best average grade and top scorer of his matches in
// the competitions with a target, and the share of the points.
void updateNationalSeasonStats(World& w);

// The strength a season's record shows for the team the user coaches: a national team's as its
// candidate pools make it, a club's from its squad ("%.2f", the mean skill).
std::string coachedTeamStrengthText(const World& w, bool national);

// What the main screen refreshes every day: the success rates of a club coach, or a national
// coach's season statistics.
void refreshSeasonFigures(World& w);
// What the last day of the season writes: the end strength, the club's share of the points and
// the season rating.
void closeSeasonFigures(World& w);

}  // namespace kvr
