/*
 * Does the club and player bookkeeping of a league round: planned skill changes, training
 * injuries, prizes, the value transition and the copy of the table into the season's history.
 * processLeagueRound takes the round from the current calendar day and runs the steps in a fixed
 * order, since later ones read what earlier ones changed. Clubs of the current league are worked
 * on in leagueTeams, those of other leagues in their stored entries, so planned changes have a
 * separate path for each. leaguePlacesAfterRounds stands apart: it replays the played rounds on a
 * table of its own and leaves the league untouched.
 */
#include "season/league_round.h"

#include <algorithm>
#include <vector>

#include <fmt/printf.h>

#include "competitions/cup.h"
#include "competitions/cup_state_check.h"
#include "competitions/group_sort.h"
#include "competitions/registry.h"
#include "core/strings.h"
#include "market/business_day.h"
#include "season/daily_upkeep.h"
#include "season/day_helpers.h"
#include "season/loans.h"
#include "world/debug_log.h"
#include "world/development.h"
#include "world/formatting.h"
#include "world/league_store_cache.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/news.h"
#include "world/strength.h"

namespace kvr {
namespace {

// A skill at 3 or lower is not reduced. An fs drop that finds fs there falls through to ts, and
// with both at 3 nothing happens.
void applyDrop(Thrac& p, const Ttym& team, const TPlannedChange& drop) {
    if (drop.isFs && p.fs > 3)
        changeSkill(p, team, "fs", -1);
    else if (p.ts > 3)
        changeSkill(p, team, "ts", -1);
}

// Drops strike in their round even when the player is injured; gains wait. Each drop is followed
// by the gain of the same number, so gain 1 comes before drop 2.
void scheduledChangesInLeague(World& w, int32_t n, int32_t r, int32_t rounds) {
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = team.players[size_t(s)];
            if (p.name.empty() || isLoanedOutInLeague(p)) continue;
            for (int e = 1; e <= 3; ++e) {
                if (p.plannedDrops[size_t(e)].round == r) applyDrop(p, team, p.plannedDrops[size_t(e)]);
                TPlannedChange& gain = p.plannedGains[size_t(e)];
                if (gain.round != r) continue;
                // Moving the entry on has it tested again next round: a gain due in round 12 for a
                // player fit again in round 14 becomes 13, then 14, and is applied there. In the
                // last round it is applied despite the injury.
                if (p.injury > 0 && r < rounds)
                    ++gain.round;  // the gain waits for a round he is fit
                else
                    changeSkill(p, team, gain.isFs ? "fs" : "ts", 1);
            }
        }
    }
}

// The clubs whose players' skill changes reach anyone: those with a player in a national squad's
// pool or on the user's shortlist, by team id. A skill change of any other club's player (not the
// user's) makes no news and updates no row, so it is only the change itself.
std::vector<bool> clubsFollowed(const World& w) {
    std::vector<bool> followed(w.teamKeys.size(), false);
    // Ids outside the list are ignored here; scheduledChangesElsewhere does not treat such clubs
    // as quiet.
    auto mark = [&followed](int32_t id) {
        if (id >= 0 && size_t(id) < followed.size()) followed[size_t(id)] = true;
    };
    for (const Tcountry& c : w.countries)
        for (const TRepreHracArray* pool :
             {&c.squad.goalkeepers, &c.squad.defenders, &c.squad.midfielders, &c.squad.forwards})
            for (const TRepreHrac& row : *pool) mark(row.clubTeamId);
    for (const TShortlistRow& row : w.shortlist) mark(row.teamId);
    return followed;
}

// One player's changes planned for round `r`. A quiet club's make no news: the skills alone.
void applyPlannedChanges(Thrac& p, const Ttym& team, int32_t r, bool quiet) {
    // Has to keep to the same limits as applyDrop, including the fall from fs to ts, or a player's
    // skills would depend on whether his club is followed.
    if (quiet) {
        // A round of 0 ends the list, so entries must be filled from 1 without gaps; one behind a
        // gap would be missed.
        for (int e = 1; e <= 3 && p.plannedDrops[size_t(e)].round != 0; ++e) {
            const TPlannedChange& drop = p.plannedDrops[size_t(e)];
            if (drop.round != r) continue;
            if (drop.isFs && p.fs > 3)
                --p.fs;
            else if (p.ts > 3)
                --p.ts;
        }
        // Gains come after drops. With both skills at 3, a drop and a gain of the same skill end
        // at 4, as the drop has no effect; the opposite order would end at 3.
        for (int e = 1; e <= 3 && p.plannedGains[size_t(e)].round != 0; ++e)
            if (p.plannedGains[size_t(e)].round == r) ++(p.plannedGains[size_t(e)].isFs ? p.fs : p.ts);
        return;
    }
    for (int e = 1; e <= 3 && p.plannedDrops[size_t(e)].round != 0; ++e)
        if (p.plannedDrops[size_t(e)].round == r) applyDrop(p, team, p.plannedDrops[size_t(e)]);
    for (int e = 1; e <= 3 && p.plannedGains[size_t(e)].round != 0; ++e)
        if (p.plannedGains[size_t(e)].round == r)
            changeSkill(p, team, p.plannedGains[size_t(e)].isFs ? "fs" : "ts", 1);
}

void scheduledChangesElsewhere(World& w, int32_t r) {
    const std::string own = w.currentLeague.code.str();
    const std::vector<bool> followed = clubsFollowed(w);
    const bool userClub = w.userTeamSlot >= 1 && w.userTeamSlot <= 25;
    const std::string& userKey = userClub ? w.leagueTeams[size_t(w.userTeamSlot)].key.str() : own;
    for (int32_t l = 1; l <= w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        // The current league's clubs were already handled in leagueTeams by
        // scheduledChangesInLeague.
        if (league.code.str() == own) continue;
        for (size_t c = 1; c < league.clubs.size(); ++c) {
            const auto* entry = storedLeagueEntry(w, l, c, league.clubs[c].key.str());
            if (!entry || !entry->second) continue;
            // Only the players with a change planned for this round; the changes move skills alone,
            // so the stored list stays valid.
            TTymObject& stored = *entry->second;
            const std::vector<TTymObject::PlannedSlot>& planned = stored.plannedSlots();
            // Relies on the planned slots being sorted by round: the search finds the first one
            // for r, and the loop below runs to the end of the equal ones. A club with nothing due
            // is left before editSkills is called.
            auto slot = std::lower_bound(
                planned.begin(), planned.end(), r,
                [](const TTymObject::PlannedSlot& a, int32_t round) { return a.round < round; });
            if (slot == planned.end() || slot->round != r) continue;
            // A known strength follows the changes while nobody moves into or out of the counted
            // players; otherwise it is computed again when the trading reads it.
            bool strengthFollowed = stored.tradeView().strengthKnown;
            // A working copy, written back after the loop if each change could be followed.
            int32_t strength = stored.tradeView().strength;
            Ttym& team = stored.editSkills();
            // An id outside the list fails this test, so an unknown club takes the full path with
            // news rather than the quiet one.
            const bool quiet = team.id >= 0 && size_t(team.id) < followed.size() &&
                               !followed[size_t(team.id)] &&
                               (!userClub || team.key.empty() || team.key.str() != userKey);
            // applyPlannedChanges makes all of a player's changes for the round at once, so the
            // list has to name him once per round; a second entry would apply them twice.
            for (; slot != planned.end() && slot->round == r; ++slot) {
                Thrac& p = team.players[size_t(slot->slot)];
                const int32_t sumBefore = playerSkillSum(p);
                applyPlannedChanges(p, team, r, quiet);
                // Once a change cannot be followed, the flag stays false for the rest of the club
                // and the strength is not written back.
                if (strengthFollowed)
                    strengthFollowed =
                        followSkillChange(strength, stored.tradeView().strengthFloors, playerPositionIndex(p),
                                          sumBefore, playerSkillSum(p));
            }
            if (strengthFollowed) {
                stored.tradeView().strength = strength;
                stored.tradeView().strengthKnown = true;
            }
        }
    }
}

// Reads each club's position as it stands, so the table has to be final before the call. The money
// is booked for each club, the news goes to the user alone.
void payLeaguePrizes(World& w, int32_t n) {
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        const int32_t prize = leaguePrizeMoney(team.position);
        bookMoney(team, financePrizeMoney, prize);
        if (i == w.userTeamSlot)
            pushNews(fmt::sprintf("Za umístění na %d. místě ligy jste obdrželi %s€.", int32_t(team.position),
                                  formatInt64(prize)));
    }
}

// Takes the length from p.injury, which must be set before the call. One week has its own sentence
// because the Czech wording differs from the plural.
void trainingNews(World& w, int32_t i, const Thrac& p, bool goalkeeper) {
    if (i != w.userTeamSlot) return;
    const std::string name = playerDisplayName(p.name.str());
    const char* prefix = goalkeeper ? "Brankář %s" : "%s";
    if (p.injury > 1)
        pushNews(
            fmt::sprintf(std::string(prefix) + " se při tréninku zranil a bude se léčit po dobu %s týdnů.",
                         name, std::to_string(p.injury)));
    else
        pushNews(fmt::sprintf(
            std::string(prefix) + " se při tréninku zranil a bude se léčit po dobu jednoho týdne.", name));
}

bool trainableFieldPlayer(const Thrac& p) {
    return !p.name.empty() && p.position != "B" && p.injury == 0;
}

// The counts are taken before either draw, so a goalkeeper hurt in the first part does not keep
// the second from hurting a field player of the same club.
void trainingInjuries(World& w, int32_t n) {
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        int32_t named = 0, injured = 0, injuredKeepers = 0, keepers = 0;
        for (int s = 1; s <= kSquadSize; ++s) {
            const Thrac& p = team.players[size_t(s)];
            if (!p.name.empty()) ++named;
            if (p.injury > 0) ++injured;
            if (p.position == "B") {
                ++keepers;
                if (p.injury > 0) ++injuredKeepers;
            }
        }
        // The draw stands first and is made for each club whatever the other conditions say;
        // moving it behind them would shift the random sequence for what follows.
        if (rng().next(60) == 0 && injuredKeepers == 0 && named <= 28) {
            int32_t wanted = 1 + rng().next(keepers);
            for (int s = 1; s <= kSquadSize; ++s) {
                Thrac& p = team.players[size_t(s)];
                // Counts down to the chosen goalkeeper: with wanted = 2 the first leaves 1 and is
                // passed over, the second reaches 0 and is hurt.
                if (p.position != "B" || --wanted > 0) continue;
                p.injury = int8_t(1 + rng().next(3));
                reportInjury(p, team, true);
                if (!w.simulationMode) trainingNews(w, i, p, true);
                break;
            }
        }
        // Here the count is tested first, so a club with two or more injured players makes no
        // draw.
        if (injured <= 1 && rng().next(10) == 0) {
            const bool starters = rng().next(2) == 0;
            const int first = starters ? 1 : 11;
            const int count = starters ? 11 : 19;
            // A group without a fit field player gives no injury (the draw would never end).
            bool any = false;
            for (int s = first; s < first + count; ++s)
                any = any || trainableFieldPlayer(team.players[size_t(s)]);
            if (!any) continue;
            int slot;
            // Redraws until a fit field player comes up, which gives each of them in the group the
            // same chance but makes the number of draws vary.
            do slot = first + rng().next(count);
            while (!trainableFieldPlayer(team.players[size_t(slot)]));
            Thrac& p = team.players[size_t(slot)];
            p.injury = int8_t(randomInjuryWeeks(false));
            reportInjury(p, team, true);
            // Three weeks cap the condition at 70 and leave a lower one as it is; nine weeks would
            // give 10, which the bound lifts to 20.
            p.condition = std::max(std::min(p.condition, 100.0 - 10.0 * p.injury), 20.0);
            trainingNews(w, i, p, false);
        }
    }
}

void afterLastRound(int32_t n, World& w) {
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = team.players[size_t(s)];
            if (p.name.empty()) continue;
            // One week comes off the injury of players with a value above 49; the others keep
            // theirs, though their condition is reset too.
            if (p.value > 49 && p.injury > 0) {
                --p.injury;
                reportInjury(p, team, false);
            }
            p.condition = 100;
        }
    }
}

// Brings a player whose level number is above the league's down to it in stages: 39 calls count up
// and refresh the step, the 40th sets the level and clears both fields.
void valueTransition(World& w, int32_t n) {
    const int32_t level = w.currentLeague.level;
    for (int32_t i = 1; i <= n; ++i)
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = w.leagueTeams[size_t(i)].players[size_t(s)];
            // A player passed over here keeps his count, so a loan pauses the transition instead
            // of restarting it.
            if (p.name.empty() || p.loanMatches >= 1 || p.value <= 50 || p.level <= level) continue;
            if (p.valueRounds < 39) {
                ++p.valueRounds;
                // Recomputed each time because the skills may have changed. A gain in value of 800
                // gives a step of 20, one under 40 gives 0 by integer division, and a loss gives
                // 0.
                p.valueStep =
                    std::max(0, playerValue(level, p.fs, p.ts) - playerValue(p.level, p.fs, p.ts)) / 40;
            } else {
                p.level = int8_t(level);
                p.valueRounds = 0;
                p.valueStep = 0;
            }
        }
}

}  // namespace

// Overwrites the rows and lists at each call, so the running season shows the latest round.
// Without a group in the first stage the history stays as it was.
void copyLeagueToHistory(const World& w, Tsezona& season) {
    const TCup* league = w.leagueCup.get();
    if (!league || league->data.stages.empty() || league->data.stages[0].groups.empty()) return;
    const std::vector<TGroupRow>& rows = league->data.stages[0].groups[0].rows;
    // Grows but never shrinks; rows beyond the group's size keep what they held.
    if (season.leagueTable.size() < rows.size()) season.leagueTable.resize(rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        const TGroupRow& g = rows[k];
        TSeasonTableRow& row = season.leagueTable[k];
        row.teamId = g.teamId;
        row.points = g.points;
        row.goals = fmt::sprintf("%d:%d", g.goalsFor, g.goalsAgainst);
        row.wins = int8_t(g.wins);
        row.draws = int8_t(g.draws);
        row.losses = int8_t(g.losses);
    }
    std::vector<TAwardRow>& scorers = season.awardLists[awardTopScorers];
    scorers.clear();
    // Takes the first five in list order without sorting, so the list has to arrive ranked.
    for (size_t k = 0; k < league->data.scorers.size() && k < 5; ++k) {
        const TBestRow& b = league->data.scorers[k];
        scorers.push_back({b.name.str(), b.teamId, std::to_string(b.value)});
    }
    std::vector<TAwardRow>& grades = season.awardLists[awardTopGrades];
    grades.clear();
    const int32_t round = currentLeagueRound(w);
    for (const TBestRow& b : league->data.marks) {
        if (grades.size() >= 5) break;
        // From round 10 at least 5 grades are needed and from round 20 at least 10, so a few good
        // matches cannot enter the list late on. A count of 0 is refused in each round because it
        // is the divisor below: 130 over 20 gives 6.5.
        if ((round >= 10 && b.count < 5) || (round >= 20 && b.count < 10) || b.count <= 0) continue;
        grades.push_back({b.name.str(), b.teamId, fmt::sprintf("%.1f", double(b.value) / b.count)});
    }
}

// Planned changes run before training injuries, so an injury suffered now can delay gains from the
// next round on but not this one's. The value transition follows both and works with the new
// skills.
void processLeagueRound(World& w) {
    const TCalendarDay* day = calendarDayAt(w, w.dayIndex);
    if (!day) return;
    const int32_t r = day->roundIndex + 1;
    // Without a league cup this is 0, and then neither the last-round steps nor the loan endings
    // and injuries that need r < rounds take place.
    const int32_t rounds =
        w.leagueCup && !w.leagueCup->info.stages.empty() ? w.leagueCup->info.stages[0].rounds : 0;
    const int32_t n = activeClubCount(w);
    const bool last = r == rounds;

    if (r < rounds) endLoans(w);
    for (int32_t i = 1; i <= n; ++i) endYouthTrials(w, i);
    scheduledChangesInLeague(w, n, r, rounds);
    scheduledChangesElsewhere(w, r);
    if (last) {
        closeMarketForSeason(w);
        payLeaguePrizes(w, n);
        afterLastRound(n, w);
    } else if (r < rounds) {
        trainingInjuries(w, n);
    }
    valueTransition(w, n);
    if (Tsezona* season = runningSeason(w)) copyLeagueToHistory(w, *season);
}

// Gives one place per played round, counted from 1: {3, 1, 2} means third after the first round,
// then first, then second. A team that was not entered gets an empty list.
std::vector<uint8_t> leaguePlacesAfterRounds(const TCup& league, int32_t teamId) {
    std::vector<uint8_t> places;
    if (league.data.stages.empty()) return places;
    const TStageData& stage = league.data.stages[0];
    // The draw of a single group puts the entered teams into its table from the last up; rows the
    // sort holds equal keep that order, so the places depend on it.
    std::vector<TGroupRow> table;
    for (auto t = stage.teams.rbegin(); t != stage.teams.rend(); ++t) table.push_back(TGroupRow{t->teamId});
    auto rowOf = [&table](int32_t id) {
        return std::find_if(table.begin(), table.end(), [id](const TGroupRow& r) { return r.teamId == id; });
    };
    if (rowOf(teamId) == table.end()) return places;
    // Rounds are played in their order: the first one not played ends the course.
    for (size_t r = 0; r < stage.rounds.size() && isRoundPlayed(league, 0, int32_t(r)); ++r) {
        for (const Tzps& m : stage.rounds[r]) {
            const TMatchTeam &home = m.teams[1], &away = m.teams[2];
            // Each side is booked from its own view, so the goals are swapped for the away team. A
            // team without a row is left out while its opponent's result still counts.
            if (const auto row = rowOf(home.teamId); row != table.end())
                addResultToRow(*row, home.goals, away.goals);
            if (const auto row = rowOf(away.teamId); row != table.end())
                addResultToRow(*row, away.goals, home.goals);
        }
        // Has to be done after each round, not once at the end: the order it leaves is the
        // starting order for ties in the next round. Rows move, so the team is looked up anew
        // below.
        sortGroupRows(table);
        places.push_back(uint8_t(rowOf(teamId) - table.begin() + 1));
    }
    return places;
}

std::vector<uint8_t> userLeaguePlaces(const World& w) {
    // Slot 25, valid elsewhere, is refused here, as the places are those of a league club.
    if (w.userTeamSlot < 1 || w.userTeamSlot > 24 || !w.leagueCup) return {};
    return leaguePlacesAfterRounds(*w.leagueCup, w.leagueTeams[size_t(w.userTeamSlot)].id);
}

}  // namespace kvr
