/*
 * Works out the running season's figures and writes them into its season record. Whether the user
 * coaches a national team or a club picks the path: a club's figures come from the league table
 * and its rating is a weighted mean, while a national coach's come from his played matches and his
 * rating moves up or down from 3. The daily refresh recomputes the figures from the tables and
 * matches, so repeating it does not count anything twice. Closing the season reads what the
 * refresh left behind, so it has to come after the last refresh and before the teams' positions
 * are cleared for the new season.
 */
#include "season/season_rating.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "competitions/registry.h"
#include "core/arith.h"
#include "season/season_goals.h"
#include "world/lookups.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {
namespace {

// The running season decides: it belongs to the team the user coaches.
bool isNationalCoachOf(const World& w) {
    if (w.seasonIndex >= 0 && size_t(w.seasonIndex) < w.seasons.size())
        return isNationalTeamSeason(w, w.seasons[size_t(w.seasonIndex)]);
    // Without a valid season entry the slot decides: 25 is the national team's, outside the
    // league's 1 to 24.
    return w.userTeamSlot == 25;
}

const Ttym& userTeam(const World& w) {
    return w.leagueTeams.at(size_t(std::clamp(w.userTeamSlot, 0, 25)));
}

}  // namespace

// Tolerance 0 makes this the strict reading of the place, so a place that was enough to set a goal
// need not be enough to reach it.
int32_t leagueGoalReached(const World& w, int32_t place, bool reserveTeam) {
    const int32_t code = seasonGoalCode(w, place, 0);
    return reserveTeam && code == goalPromotion ? goalTopPlaces : code;
}

int32_t leagueGoalRating(const World& w, int32_t p, int32_t goal, bool reserveTeam) {
    const Tliga& league = w.currentLeague;
    // Tests the relegation places first, so no later rule can soften them. With 16 clubs and 2
    // relegated, place 15 gives 1 < 2 and is caught, while place 14 gives 2 < 2 and is not.
    if (!league.relegationTargets.empty() && league.clubCount - p < league.relegated)
        return goal == goalAvoidRelegation ? 4 : 5;
    const int32_t a = leagueGoalReached(w, p, reserveTeam);
    const int32_t g = goal;
    if (a == goalChampion) return 1;
    if (a == g) return g == goalSurprise ? 3 : 2;
    if (g >= goalClubCompetition) {
        if (a < goalClubCompetition) return a == goalTopPlaces ? 3 : a == goalMidTable ? 4 : 5;
        // Both codes are club competitions here, and a lower index counts as the better one:
        // reaching 10 against a goal of 11 rates 1, reaching 12 rates 3.
        return a < g ? 1 : 3;
    }
    switch (g) {
        case goalChampion:
            // Place 1 has already returned 1 above, so this scale starts at 2: places 3 and 4 rate
            // 3, 5 to 7 rate 4, the rest 5.
            return p == 2 ? 2 : p <= 4 ? 3 : p <= 7 ? 4 : 5;
        case goalPromotion:
            // With 2 promoted clubs, places up to 4 rate 3, places 5 to 7 rate 4 and lower ones 5.
            return p <= league.promoted + 2 ? 3 : p <= league.promoted + 5 ? 4 : 5;
        case goalTopPlaces:
            if (a >= goalClubCompetition || a == goalPromotion) return 1;
            // Splits the middle third: of 16 clubs, places 6 to 8 rate 3 and places 9 and 10 rate
            // 4.
            if (a == goalMidTable) return p <= league.clubCount / 2 ? 3 : 4;
            return 5;
        case goalMidTable:
            return a >= goalClubCompetition || a == goalPromotion ? 1 : a == goalTopPlaces ? 2 : 4;
        case goalAvoidRelegation:
        case goalSurprise:
            if (a >= goalClubCompetition || a == goalTopPlaces || a == goalPromotion) return 1;
            return a == goalMidTable ? 2 : 3;
        default:
            return 3;
    }
}

// The order of the tests matters. Target 0 is settled first, or reaching stage 1 would count as
// beating it and rate 1. With 5 stages and target 4, reaching 3 rates 3, reaching 2 or 1 rates 4
// and reaching 0 rates 5; with target 5, reaching 4 still rates 2 because the last-stage test
// comes before the general one.
int32_t nationalCupRating(int32_t t, int32_t r, int32_t stages) {
    if (t == 0 && r == 0) return 3;
    if (t == 0 && r == 1) return 2;
    if (t < r) return 1;
    if (t == r) return 2;
    if (t == stages && t == r + 1) return 2;
    if (r >= t - 1) return 3;
    if (r >= t - 3) return 4;
    return 5;
}

int32_t clubCompetitionRating(int32_t t, int32_t r, int32_t stages) {
    if (t == 0 && r == 0) return 3;
    if (t == 0 && r == 1) return 2;
    if (t < r) return 1;
    // The one difference from the national cup: meeting a target that is the last stage rates 1
    // instead of 2.
    if (stages == t && t == r) return 1;
    if (t == r) return 2;
    if (stages == t && t == r + 1) return 2;
    if (r >= t - 1) return 3;
    if (r >= t - 3) return 4;
    return 5;
}

namespace {

// The pointer goes straight into the season's cups, so it holds only until that list changes.
const TSeasonCupEntry* seasonEntry(const World& w, const std::string& id) {
    const int32_t i = seasonCupEntryIndex(w, id, w.seasonIndex);
    return i >= 0 ? &w.seasons[size_t(w.seasonIndex)].cups[size_t(i)] : nullptr;
}

// The league goal weighs 2 and the national cup 1. The league is always counted, so the division
// below cannot be by zero.
int32_t rateClubSeason(const World& w) {
    const Tsezona& season = w.seasons.at(size_t(w.seasonIndex));
    int32_t sum = 0, weight = 0;
    const int32_t d = leagueGoalRating(w, userTeam(w).position, season.goal.code);
    weight += 2;
    sum += 2 * d;
    if (const TSeasonCupEntry* n = seasonEntry(w, "n")) {
        const int32_t stages = w.nationalCup ? int32_t(w.nationalCup->info.stages.size()) : 0;
        sum += nationalCupRating(n->targetStage, n->reached, stages);
        weight += 1;
    }
    for (const auto& cup : w.clubCups) {
        if (!cup) continue;
        const TSeasonCupEntry* e = seasonEntry(w, cup->info.id.str());
        if (!e || !e->targetSet) continue;
        const int32_t c = clubCompetitionRating(e->targetStage, e->reached, int32_t(cup->info.stages.size()));
        // A good result pulls three times as hard as a poor one. League 3, cup 4 and one club
        // competition at 2 give (6 + 4 + 6) / 6 = 2.67, which rounds to 3.
        weight += c <= 2 ? 3 : 1;
        sum += c <= 2 ? 3 * c : c;
    }
    return roundEven(double(sum) / weight);
}

int32_t ceilDiv(int32_t a, int32_t b) {
    return (a + b - 1) / b;
}

// Starts from 3 and lets each competition with a target shift the rating. The value may leave 1 to
// 5 on the way and is clamped only at the end, so a very good result can make up for several bad
// ones.
int32_t rateNationalSeason(const World& w) {
    const Tsezona& season = w.seasons.at(size_t(w.seasonIndex));
    int32_t r = 3;
    for (const TSeasonCupEntry& e : season.cups) {
        if (!e.targetSet) continue;
        const std::string id = e.cupId.str();
        const int32_t t = e.targetStage, reached = e.reached;
        if (id == "r") {
            if (!w.nationalLeague) continue;
            // Here the result is a place, so lower is better. With 10 teams and target 0, place 4
            // is in the upper half (5) and takes off 1, place 2 is also within the quarter (3) and
            // takes off 2, and a lower half place changes nothing.
            if (t == 0) {
                const auto& stages = w.nationalLeague->info.stages;
                const int32_t n = stages.empty() ? 0 : stages[0].teamCount;
                if (ceilDiv(n, 2) >= reached) --r;
                if (ceilDiv(n, 4) >= reached) --r;
            } else {
                if (reached <= t) --r;
                if (reached > t + 2) ++r;
            }
        } else if (id.starts_with("q")) {
            // Only a result of 1 counts as success. It earns more the higher the target number,
            // and a miss costs more the lower it: target 3 gains 2 or loses nothing, target 1
            // gains nothing or loses 2.
            if (reached == 1)
                r -= t == 2 ? 1 : t == 3 ? 2 : 0;
            else
                r += t == 2 ? 1 : t == 1 ? 2 : 0;
        } else if (isNationalTeamCompetition(w, id)) {
            const int32_t stages = int32_t(cupByCode(w, id)->info.stages.size());
            // Reaching the last stage sets the rating to 1 whatever came before, though later
            // entries can still move it. Otherwise, with target 3, reaching 5 takes off 2, 3 or 4
            // takes off 1, 2 changes nothing, 1 adds 1 and 0 adds 2.
            if (reached == stages)
                r = 1;
            else if (reached > t + 1)
                r -= 2;
            else if ((t == 0 && reached == 1) || (t > 0 && t <= reached))
                r -= 1;
            else if (reached < t - 2)
                r += 2;
            else if (reached == t - 2)
                r += 1;
        }
    }
    return std::clamp(r, 1, 5);
}

// Players are told apart by name alone, so two with the same name share a row. The pointer is lost
// once the list grows.
TrepHracStats* statsRow(TrepHracStatsArray& list, const std::string& name) {
    for (TrepHracStats& row : list)
        if (row.name.str() == name) return &row;
    return nullptr;
}

std::string strengthText(const Ttym& team) {
    return fmt::sprintf("%.2f", teamStrength(team) / 22.0);
}

}  // namespace

std::string coachedTeamStrengthText(const World& w, bool national) {
    if (!national) return strengthText(userTeam(w));
    Ttym team;
    findTeam(w.currentLeague.country.str(), team);
    return strengthText(team);
}

std::string seasonRatingText(int32_t rating) {
    static constexpr const char* kWords[] = {"Vynikající", "Úspěšná", "Přijatelná", "Neúspěšná",
                                             "Katastrofální"};
    return rating >= 1 && rating <= 5 ? kWords[rating - 1] : "";
}

int32_t rateSeason(const World& w) {
    return isNationalCoachOf(w) ? rateNationalSeason(w) : rateClubSeason(w);
}

void updateLeagueSuccessRates(World& w) {
    if (!w.leagueCup || w.leagueCup->data.stages.empty() || w.leagueCup->data.stages[0].groups.empty())
        return;
    const TCup& league = *w.leagueCup;
    const std::vector<TGroupRow>& rows = league.data.stages[0].groups[0].rows;
    const int32_t clubs = w.currentLeague.clubCount;
    const int32_t round = league.currentRound();
    const bool completed = league.data.stages[0].completed;
    for (int32_t r = 0; r < clubs && size_t(r) < rows.size(); ++r) {
        // Before the first round no points are possible, so the table index serves as the slot and
        // the shares are simply zeroed.
        if (round <= 0) {
            if (r + 1 <= 24) w.leagueTeams[size_t(r + 1)].pointsPercent = 0;
            continue;
        }
        const TGroupRow& row = rows[size_t(r)];
        if (row.teamId < 0 || size_t(row.teamId) >= w.teamKeys.size()) continue;
        const int32_t slot = activeSlotOfTeam(w.teamKeys[size_t(row.teamId)].str());
        if (slot <= 0) continue;
        double possible;
        // A finished league counts the whole fixture list: 16 clubs over 2 cycles make 2 * 15 * 3
        // = 90 points. With an odd number of clubs one sits out each round, so until the end the
        // club's own matches are counted instead of the rounds.
        if (completed)
            possible = double(w.currentLeague.cycles) * (clubs - 1) * 3;
        else if (clubs % 2 == 0)
            possible = double(round) * 3;
        else
            possible = double(row.wins + row.draws + row.losses) * 3;
        w.leagueTeams[size_t(slot)].pointsPercent = possible > 0 ? roundEven(row.points / possible * 100) : 0;
    }
    // A negative seasonIndex turns into a huge size and fails this test too.
    if (size_t(w.seasonIndex) < w.seasons.size() && w.userTeamSlot >= 1 && w.userTeamSlot <= 24)
        w.seasons[size_t(w.seasonIndex)].pointsPercent =
            int8_t(w.leagueTeams[size_t(w.userTeamSlot)].pointsPercent);
}

void addRepreStats(TrepHracStatsArray& list, const Tzps& match, int side) {
    if (side != 1 && side != 2) return;
    const TMatchSideStats& stats = match.sides[size_t(side)];
    const int32_t conceded = match.teams[size_t(3 - side)].goals;
    for (size_t k = 1; k <= 16 && k < stats.lineup.size(); ++k) {
        const TMatchLineupRow& entry = stats.lineup[k];
        // A row without a grade counts as not having played.
        if (entry.grade <= 0) continue;
        TrepHracStats* row = statsRow(list, entry.name.str());
        if (!row) {
            list.emplace_back();
            row = &list.back();
            row->name = entry.name.str();
        }
        ++row->appearances;
        row->gradeSum += entry.grade;
        row->goalkeeper = entry.position == "B";
        // Goals let in go into the same field as goals scored, which is why a goalkeeper must be
        // kept out of the top scorer search.
        if (k == 1) row->goals += conceded;
    }
    const TMatchTeam& team = match.teams[size_t(side)];
    // Runs after the line-up so that this match's graded players already have rows; a scorer
    // without one is skipped.
    for (int32_t g = 1; g <= team.goals && size_t(g) < team.scorers.size(); ++g)
        if (TrepHracStats* row = statsRow(list, team.scorers[size_t(g)].str())) ++row->goals;
}

void updateNationalSeasonStats(World& w) {
    if (size_t(w.seasonIndex) >= w.seasons.size()) return;
    Tsezona& season = w.seasons[size_t(w.seasonIndex)];
    const int32_t user = userTeam(w).id;
    TrepHracStatsArray list;
    int32_t points = 0, possible = 0;
    for (const TSeasonCupEntry& e : season.cups) {
        if (!e.targetSet) continue;
        const TCup* cup = cupByCode(static_cast<const World&>(w), e.cupId.str());
        if (!cup) continue;
        for (const TStageData& stage : cup->data.stages)
            for (const TMatchArray& round : stage.rounds)
                for (const Tzps& m : round) {
                    if (!isPlayed(m)) continue;
                    const int side = m.teams[1].teamId == user ? 1 : m.teams[2].teamId == user ? 2 : 0;
                    if (side == 0) continue;
                    addRepreStats(list, m, side);
                    possible += 3;
                    const int32_t own = m.teams[size_t(side)].goals, other = m.teams[size_t(3 - side)].goals;
                    points += own > other ? 3 : own == other ? 1 : 0;
                }
    }
    TSeasonBestPlayer& keeper = season.bestPlayers[bestGoalkeeper];
    TSeasonBestPlayer& average = season.bestPlayers[bestAverageGrade];
    TSeasonBestPlayer& scorer = season.bestPlayers[bestTopScorer];
    // Cleared first, as the list is rebuilt from all matches and an old winner must not compete
    // with it.
    keeper = average = scorer = TSeasonBestPlayer{};
    bool keeperSet = false, averageSet = false;
    for (const TrepHracStats& row : list) {
        if (row.appearances <= 0) continue;
        if (!row.goalkeeper && row.goals > scorer.value1)
            scorer = {row.name.str(), row.goals, row.appearances};
        const double mean = double(row.gradeSum) / row.appearances;
        // The flag lets the first player in without dividing by the empty record's appearances.
        // The comparison is strict, so on a tie the player listed earlier stays.
        if (!averageSet || mean > double(average.value1) / average.value2) {
            average = {row.name.str(), row.gradeSum, row.appearances};
            averageSet = true;
        }
        if (row.goalkeeper) {
            const double against = double(row.goals) / row.appearances;
            if (!keeperSet || against < double(keeper.value1) / keeper.value2) {
                keeper = {row.name.str(), row.goals, row.appearances};
                keeperSet = true;
            }
        }
    }
    // A win, a draw and a defeat give 4 of 9 points, so 44.
    season.pointsPercent = int8_t(possible > 0 ? roundEven(points * 100.0 / possible) : 0);
}

void refreshSeasonFigures(World& w) {
    if (isNationalCoachOf(w))
        updateNationalSeasonStats(w);
    else
        updateLeagueSuccessRates(w);
}

void closeSeasonFigures(World& w) {
    if (size_t(w.seasonIndex) >= w.seasons.size()) return;
    Tsezona& season = w.seasons[size_t(w.seasonIndex)];
    const bool national = isNationalCoachOf(w);
    // A national coach's share was already written by updateNationalSeasonStats; only the club's
    // is copied from the team.
    if (!national) season.pointsPercent = int8_t(userTeam(w).pointsPercent);
    season.strengthEnd = coachedTeamStrengthText(w, national);
    season.rating = int8_t(rateSeason(w));
}

}  // namespace kvr
