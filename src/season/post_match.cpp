/*
 * Settles a finished match for both sides. updateTeamsAfterMatch, run as the engine's hook, puts
 * the players back into their kick-off slots, then grades and counts them, and last updates the
 * running season's records if the user's team took part. The order matters: the team average is
 * taken from the starter slots, and the best-player records read the totals that grading has just
 * raised.
 */
#include "season/post_match.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <fmt/printf.h>

#include "competitions/registry.h"
#include "core/strings.h"
#include "season/day_helpers.h"
#include "world/debug_log.h"

namespace kvr {
namespace {

int32_t playerRating(const Thrac& p) {
    return squadScore(p);
}

// Goals of the side in play (up to 120 minutes): the recorded goals less the shoot-out's.
int32_t goalsInPlay(const TMatchTeam& team) {
    int32_t goals = team.goals;
    const int32_t listed = std::clamp<int32_t>(team.goals, 0, 10);
    // A minute past 120 marks a shoot-out goal. Just the first ten goals have a listed minute;
    // later ones count as goals in play.
    for (int32_t k = 1; k <= listed; ++k)
        if (team.scorerMinutes[size_t(k)] > 120) --goals;
    return goals;
}

int32_t baseGrade(int32_t d) {
    if (d <= -5) return 4;
    if (d <= -3) return 5;
    if (d <= 0) return 6;
    if (d == 1) return 7;
    if (d <= 3) return 8;
    if (d <= 5) return 9;
    return 10;
}

int32_t goalsOf(const TMatchTeam& team, const Thrac& p) {
    int32_t c = 0;
    // An empty name could match unused scorer entries, so it counts no goals.
    for (int k = 1; k <= 10; ++k)
        if (!p.name.empty() && team.scorers[size_t(k)] == p.name) ++c;
    return c;
}

// Puts the side's match players back into their kick-off slots. A player whose name is missing
// from the kick-off names takes the first slot left open, so slots 1..16 keep no hole. The players
// are swapped into place: most of them never left their slot.
void restoreKickOffOrder(MatchEngine& e, int side) {
    for (int r = 1; r <= 5; ++r)
        e.substitutionRows[size_t(side)][size_t(r)] = e.substitutionRows[size_t(side)][0];
    Ttym& team = e.matchTeams[size_t(side)];
    // from[k]: the slot whose player goes to slot k, 0 for none.
    std::array<int, 17> from{};
    std::array<int, 16> unplaced{}, emptySlots{};
    size_t unplacedCount = 0, emptyCount = 0;
    for (int s = 1; s <= 16; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (p.name.empty()) {
            emptySlots[emptyCount++] = s;
            continue;
        }
        int k = 1;
        // A slot already taken is passed over, so two players of the same name land in two
        // different slots.
        while (k <= 16 && (from[size_t(k)] != 0 || e.kickOffTeams[size_t(side)][size_t(k)].name != p.name))
            ++k;
        if (k <= 16)
            from[size_t(k)] = s;
        else
            unplaced[unplacedCount++] = s;
    }
    // Slots left open take the unplaced players in turn, then the empty records, which are cleared.
    std::array<bool, 17> hole{};
    // Each of the 16 slots held a player who was matched, one left unplaced or an empty record, so
    // the open slots number exactly the last two groups together and neither list runs out.
    size_t next = 0, nextEmpty = 0;
    for (int k = 1; k <= 16; ++k) {
        if (from[size_t(k)] != 0) continue;
        if (next < unplacedCount) {
            from[size_t(k)] = unplaced[next++];
        } else {
            from[size_t(k)] = emptySlots[nextEmpty++];
            hole[size_t(k)] = true;
        }
    }
    // Every cycle of the permutation is walked once.
    std::array<bool, 17> placed{};
    for (int k = 1; k <= 16; ++k) {
        if (placed[size_t(k)]) continue;
        int j = k;
        // Swapping along a cycle needs no second squad array. With from[1] = 3 and from[3] = 1,
        // one swap of slots 1 and 3 settles both and the walk stops at 3.
        while (from[size_t(j)] != k) {
            std::swap(team.players[size_t(j)], team.players[size_t(from[size_t(j)])]);
            placed[size_t(j)] = true;
            j = from[size_t(j)];
        }
        placed[size_t(j)] = true;
    }
    // Clearing waits until the swaps are done; before them a slot due to be empty may still hold a
    // player bound for another slot.
    for (int k = 1; k <= 16; ++k) {
        if (!hole[size_t(k)]) continue;
        clearPlayer(team.players[size_t(k)]);
        debugLog(
            {"Chyba v obnoveni ztymu", fmt::sprintf("ID: %d, Stat: %s, Soubor: %s, Tym: %s", team.id,
                                                    team.country.str(), team.key.str(), team.name.str())});
    }
}

void gradeSide(MatchEngine& e, World& w, int side, bool leagueDay, bool countsForLeague) {
    Ttym& team = e.matchTeams[size_t(side)];
    int32_t sum = 0;
    for (int s = 1; s <= kLastStarterSlot; ++s) sum += playerRating(team.players[size_t(s)]);
    // Dividing by 22 halves the mean of the eleven, so that it compares with a player's halved
    // rating in matchGrade: eleven ratings of 90 give 990 / 22 = 45.
    const int32_t average = int32_t(std::floor(double(sum) / 22.0));
    for (int s = 1; s <= kSquadSize; ++s)
        if (!team.players[size_t(s)].name.empty()) ++team.players[size_t(s)].squadMatches;
    TMatchSideStats& stats = e.currentMatch.sides[size_t(side)];
    for (int s = 1; s <= 16; ++s) {
        Thrac& p = team.players[size_t(s)];
        TMatchLineupRow& row = stats.lineup[size_t(s)];
        row.name = p.name.str();
        row.position = p.position;
        row.nation = p.nation;
        // An unused player still gets his lineup row, but no grade and no match count.
        if (p.playedToday == 0) continue;
        if (leagueDay) ++p.leagueMatches;
        ++p.matches;
        const int32_t g = matchGrade(e, side, p, average);
        row.grade = int8_t(g);
        if (countsForLeague) p.leagueGradeSum = uint16_t(p.leagueGradeSum + g);
        p.gradeSum = uint16_t(p.gradeSum + g);
    }
    (void)w;
}

// On an equal margin the higher score wins: 4-1 beats a record of 3-0, but not the reverse. A
// repeat of the record leaves the older match in place.
bool beatsMargin(int32_t m, int32_t n, const TSeasonMatchRecord& r) {
    return m - n > r.value1 - r.value2 || (m - n == r.value1 - r.value2 && m > r.value1);
}

void updateSeasonRecords(MatchEngine& e, Tsezona& season, int userSide) {
    const int other = 3 - userSide;
    const Tzps& match = e.currentMatch;
    const int32_t m = match.teams[size_t(userSide)].goals;
    const int32_t n = match.teams[size_t(other)].goals;
    const int32_t opponent = match.teams[size_t(other)].teamId;
    auto& records = season.matchRecords;
    if (m > n && beatsMargin(m, n, records[recordBiggestWin])) records[recordBiggestWin] = {opponent, m, n};
    // Records are stored from the user's view, so a defeat is turned round for the comparison:
    // against a stored 0-3, a 1-4 is tested as 4-1 against 3-0 and replaces it.
    if (m < n &&
        beatsMargin(n, m, {0, records[recordBiggestDefeat].value2, records[recordBiggestDefeat].value1}))
        records[recordBiggestDefeat] = {opponent, m, n};
    if (m + n > records[recordMostGoals].value1 + records[recordMostGoals].value2)
        records[recordMostGoals] = {opponent, m, n};
    int32_t yellows = 0, reds = 0;
    for (int side = 1; side <= 2; ++side)
        for (const TMatchEvent& ev : match.teams[size_t(side)].events) {
            if (ev.kind == eventYellowCard) ++yellows;
            if (ev.kind == eventRedCard) ++reds;
        }
    TSeasonMatchRecord& cards = records[recordMostCards];
    if (yellows + reds > cards.value1 + cards.value2 ||
        (yellows + reds == cards.value1 + cards.value2 && reds > cards.value2))
        cards = {opponent, yellows, reds};
    if (e.venueCode != "n" && userSide == 1 && match.attendance > records[recordHighestAttendance].value1)
        records[recordHighestAttendance] = {opponent, match.attendance, 0};

    const Ttym& team = e.matchTeams[size_t(userSide)];
    TSeasonBestPlayer& scorer = season.bestPlayers[bestTopScorer];
    for (int s = 1; s <= 16; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (!p.name.empty() && p.position != "B" && p.goals > scorer.value1)
            scorer = {p.name.str(), p.goals, 0};
    }
    TSeasonBestPlayer& keeper = season.bestPlayers[bestGoalkeeper];
    for (int s = 1; s <= 16; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (p.name.empty()) continue;
        // The holder's figures are refreshed even if his average got worse; another goalkeeper has
        // to beat them to take over. The lower average wins: 4 goals in 5 matches (0.8) beat 9 in
        // 10 (0.9). A value2 of 0 means no holder yet, and testing it first avoids a division by
        // zero.
        if (keeper.name.str() == p.name.str()) {
            keeper = {p.name.str(), p.goals, p.matches};
        } else if (p.position == "B" && p.matches >= 5 &&
                   (keeper.value2 == 0 ||
                    double(p.goals) / p.matches < double(keeper.value1) / keeper.value2)) {
            keeper = {p.name.str(), p.goals, p.matches};
        }
    }
    TSeasonBestPlayer& marks = season.bestPlayers[bestAverageGrade];
    for (int s = 1; s <= 16; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (p.name.empty()) continue;
        // Here the higher average wins: 36 points from 5 matches (7.2) beat 70 from 10 (7.0).
        if (marks.name.str() == p.name.str()) {
            marks = {p.name.str(), p.gradeSum, p.matches};
        } else if (p.matches >= 5 && (marks.value2 == 0 ||
                                      double(p.gradeSum) / p.matches > double(marks.value1) / marks.value2)) {
            marks = {p.name.str(), p.gradeSum, p.matches};
        }
    }
}

}  // namespace

int32_t matchGrade(const MatchEngine& e, int side, const Thrac& p, int32_t teamAverage) {
    // Drawing through this reference moves the generator on although the engine is const. The &&
    // conditions below skip some draws, so reordering them changes later random results.
    Random& random = e.rng;
    const int other = 3 - side;
    const TMatchTeam& own = e.currentMatch.teams[size_t(side)];
    const TMatchTeam& opp = e.currentMatch.teams[size_t(other)];
    const int32_t b = baseGrade(goalsInPlay(own) - goalsInPlay(opp));
    int32_t g = b;
    const double halfRating = playerRating(p) / 2.0;
    // With a team average of 45, a rating of 92 or more (half 46) can gain a point and one below
    // 85 (half under 42.5) can lose one, each on an even chance.
    if (b < 8 && random.next(2) == 1 && teamAverage + 1 <= halfRating) ++g;
    if (random.next(2) == 1 && teamAverage - 2.5 > halfRating) --g;
    const int32_t f = formToModifier(p.form);
    if (b < 8 && f >= 2)
        ++g;
    else if (random.next(2) == 1 && f >= 1)
        ++g;
    if (f < -1)
        --g;
    else if (random.next(3) < 2 && f < 0)
        --g;
    if (p.position == "B" && opp.goals == 0 && e.currentMatch.sides[size_t(other)].shotsOnTarget > 4 &&
        ((side == 1 && e.resultClass <= 0) || (side == 2 && e.resultClass >= 0)))
        ++g;
    const int32_t c = goalsOf(own, p);
    // A first goal lifts only a player without good form; one in form needs a second.
    if (c > 0 && f <= 0) ++g;
    if (c > 1 && f > 0) ++g;
    if (c > 2) ++g;
    if (random.next(8) == 0) {
        if (random.next(2) == 0) {
            if (b < 8) ++g;
        } else {
            --g;
        }
    }
    // A floor, not a bonus: one goal guarantees 7, two 8 and three 9, before a sending-off takes 2
    // away. One goal and a sending-off can thus end at 5.
    if (c == 1) g = std::max(g, 7);
    if (c == 2) g = std::max(g, 8);
    if (c >= 3) g = std::max(g, 9);
    if (p.sentOffInMatch) g -= 2;
    g = std::clamp(g, 3, 10);
    // The caps come last, so a substitute on for nine minutes ends at 7 at most even with three
    // goals. No recorded minutes means no cap, and unreadable ones count as 90.
    if (!p.matchMinutes.empty()) {
        const int32_t minutes = strToIntDef(p.matchMinutes.str(), 90);
        if (minutes < 30) g = std::min(g, 8);
        if (minutes < 10) g = std::min(g, 7);
    }
    return g;
}

void updateTeamsAfterMatch(MatchEngine& e, World& w) {
    for (int side = 1; side <= 2; ++side) restoreKickOffOrder(e, side);
    const std::string code = dayCodeAt(w, w.dayIndex);
    const bool leagueDay = code == "l";
    const bool countsForLeague = leagueDay || isTournamentDay(w, w.dayIndex);
    for (int side = 1; side <= 2; ++side) gradeSide(e, w, side, leagueDay, countsForLeague);

    if (w.userTeamSlot < 1 || w.userTeamSlot > 25) return;
    const int32_t user = w.leagueTeams[size_t(w.userTeamSlot)].id;
    const int userSide = e.currentMatch.teams[1].teamId == user   ? 1
                         : e.currentMatch.teams[2].teamId == user ? 2
                                                                  : 0;
    if (userSide == 0) return;
    if (Tsezona* season = runningSeason(w)) updateSeasonRecords(e, *season, userSide);
}

}  // namespace kvr
