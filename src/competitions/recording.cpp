// Recording a played fixture: news, money, tables, statistics and, once a stage is over, its ties or
// group places, the teams that go on, the winner and the user's progress.
#include <algorithm>

#include "competitions/cup.h"
#include "competitions/fixtures.h"
#include "competitions/group_sort.h"
#include "competitions/registry.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/news.h"
#include "world/strength.h"

namespace kvr {
namespace {

TSeasonCupEntry* seasonEntryOf(World& w, const std::string& id) {
    const int32_t index = seasonCupEntryIndex(w, id, w.seasonIndex);
    return index < 0 ? nullptr : &w.seasons[size_t(w.seasonIndex)].cups[size_t(index)];
}

}  // namespace

// recordMatch calls this for both teams of a match, with the goals swapped for the away team. A
// 2:1 gives one row 3 points and the other none.
void addResultToRow(TGroupRow& row, int32_t scored, int32_t conceded) {
    row.goalsFor += scored;
    row.goalsAgainst += conceded;
    if (scored > conceded) {
        ++row.wins;
        row.points += 3;
    } else if (scored == conceded) {
        ++row.draws;
        row.points += 1;
    } else {
        ++row.losses;
    }
}

// Adds up the team's goals over the stage and keeps the position of its latest fixture, which
// recordMatch marks for a winner. Away goals are kept apart: after 2:1 at home and 0:1 away the
// tally is 2 scored, 2 conceded, 0 awayScored and 1 awayConceded.
TieTally tallyTie(const TStageData& stage, int32_t teamId) {
    TieTally tie;
    for (size_t r = 0; r < stage.rounds.size(); ++r)
        for (size_t i = 0; i < stage.rounds[r].size(); ++i) {
            const Tzps& m = stage.rounds[r][i];
            const int side = m.teams[1].teamId == teamId ? 1 : m.teams[2].teamId == teamId ? 2 : 0;
            if (side == 0) continue;
            tie.scored += m.teams[size_t(side)].goals;
            tie.conceded += m.teams[size_t(3 - side)].goals;
            if (side == 2) tie.awayScored += m.teams[2].goals;
            if (side == 1) tie.awayConceded += m.teams[2].goals;
            tie.lastRound = int32_t(r);
            tie.lastMatch = int32_t(i);
            tie.lastSide = side;
        }
    return tie;
}

// Works from the stored results and does not read data.winner; 0 means no winner, as for a
// qualification or an unfinished last stage. One or two rounds are judged as a knock-out, more as
// a table whose top row wins, so the table must be sorted already.
int32_t winnerByResults(const TCup& cup) {
    const size_t last = cup.info.stages.size();
    if (last == 0 || cup.data.stages.size() != last || isQualificationId(cup.info.id.str())) return 0;
    const TStageData& state = cup.data.stages[last - 1];
    if (!state.completed) return 0;
    if (cup.info.stages[last - 1].rounds <= 2) {
        int32_t winner = 0;
        for (const TTeamAndPath& t : state.teams)
            if (tallyTie(state, t.teamId).won()) winner = t.teamId;
        return winner;
    }
    return !state.groups.empty() && !state.groups[0].rows.empty() ? state.groups[0].rows[0].teamId : 0;
}

bool takesPart(const TCup& cup, int32_t teamId) {
    for (const TStageData& s : cup.data.stages)
        for (const TTeamAndPath& t : s.teams)
            if (t.teamId == teamId) return true;
    return false;
}

// The result depends on the competition: 1 for through and 2 for out in a qualification, the table
// place in "r", otherwise the index of the last stage entered. In a cup of six stages the beaten
// finalist gets 5 and the winner 6. A team that got no further than stage 0 gives 0, just like one
// that never took part.
int32_t stageReached(const TCup& cup, int32_t teamId) {
    const std::string& id = cup.info.id.str();
    int32_t last = -1;
    for (size_t s = 0; s < cup.data.stages.size(); ++s)
        for (const TTeamAndPath& t : cup.data.stages[s].teams)
            if (t.teamId == teamId) last = int32_t(s);
    if (teamId <= 0 || last < 0) return 0;
    if (isQualificationId(id)) {
        // Decided once the last stage the team played has ended: on to the tournament, or out.
        if (!cup.data.stages[size_t(last)].completed) return 0;
        return cup.partnerCup && takesPart(*cup.partnerCup, teamId) ? 1 : 2;
    }
    if (cup.data.winner == teamId) return int32_t(cup.info.stages.size());
    if (id == "r") {
        // The friendly league's place, as its table stood at the end of the last round played.
        const TStageData& state = cup.data.stages[0];
        // The test for an empty round is needed because all_of is true when there is nothing to
        // look at.
        const bool roundPlayed =
            std::any_of(state.rounds.begin(), state.rounds.end(), [](const TMatchArray& r) {
                return !r.empty() &&
                       std::all_of(r.begin(), r.end(), [](const Tzps& m) { return isPlayed(m); });
            });
        if (!cup.userTakesPart || !roundPlayed || state.groups.empty()) return 0;
        const std::vector<TGroupRow>& rows = state.groups[0].rows;
        for (size_t k = 0; k < rows.size(); ++k)
            if (rows[k].teamId == teamId) return int32_t(k) + 1;
        return 0;
    }
    return last;
}

// Looks in round 0 for the same pairing with home and away exchanged; null when there is none. The
// pointer leads into `stage`.
const Tzps* firstLegOf(const TStageData& stage, const Tzps& secondLeg) {
    if (stage.rounds.empty()) return nullptr;
    for (const Tzps& first : stage.rounds[0])
        if (first.teams[1].teamId == secondLeg.teams[2].teamId &&
            first.teams[2].teamId == secondLeg.teams[1].teamId)
            return &first;
    return nullptr;
}

// True when a ranks below b: by points, then goal difference, then goals scored. On equal points
// 9:6 ranks above 7:4, as both differ by 3. Rows equal in all three give false both ways, which
// sortGroupRows relies on to leave ties alone.
bool compareGroupRows(const TGroupRow& a, const TGroupRow& b) {
    if (a.points != b.points) return a.points < b.points;
    const int64_t da = int64_t(a.goalsFor) - a.goalsAgainst, db = int64_t(b.goalsFor) - b.goalsAgainst;
    if (da != db) return db > da;
    return a.goalsFor < b.goalsFor;
}

void sortGroupRows(std::vector<TGroupRow>& rows) {
    // Each pass carries the lowest remaining row to the bottom, so as many passes as rows are
    // enough. Writing i + 1 < size() keeps an empty table from wrapping below zero.
    for (size_t pass = 0; pass < rows.size(); ++pass)
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            if (compareGroupRows(rows[i], rows[i + 1])) std::swap(rows[i], rows[i + 1]);
}

void TCup::sortGroup(int32_t stage, int32_t group) {
    if (stage < 0 || size_t(stage) >= data.stages.size()) return;
    auto& groups = data.stages[size_t(stage)].groups;
    if (group < 0 || size_t(group) >= groups.size()) return;
    sortGroupRows(groups[size_t(group)].rows);
}

// Counts the seats this competition holds for teams coming from the given stage. recordMatch adds
// them up over itself, the partner and the linked competitions.
int32_t TCup::quotaCount(const std::string& source, const std::string& kind) const {
    int32_t total = 0;
    for (const TStage& s : info.stages)
        for (const TQuota& row : s.quotas)
            if (rowNamesStage(row, source, kind)) total += row.count;
    return total;
}

// Goes only as far as the match completes something: money and table rows change at once, sorting
// and statistics wait for the round, winners and advancement for the stage. Stage and round are
// read once at the start, so what happens further down does not shift them. An invalid current
// stage leaves everything untouched.
void TCup::recordMatch(World& w, Tzps match) {
    const int32_t s = currentStage(), r = currentRound();
    if (s < 0 || size_t(s) >= data.stages.size()) return;
    const TStage& def = info.stages[size_t(s)];
    TStageData& state = data.stages[size_t(s)];
    const std::string& id = info.id.str();
    const std::string& name = info.name.str();
    const int32_t user = userTeamId(w);
    // The cached text is rebuilt when the competition is next written.
    match.text.clear();
    const TMatchTeam& home = match.teams[1];
    const TMatchTeam& away = match.teams[2];
    // Copied out because `match` is moved into the schedule below, while payments and tables still
    // need these numbers.
    const int32_t hg = home.goals, ag = away.goals;
    const int32_t homeId = home.teamId, awayId = away.teamId;
    const int32_t venueTeam = match.venueTeam, capacity = match.capacity;

    // Routs and upsets.
    if (hg - ag > 5)
        pushNews(fmt::sprintf("Tým %s rozdrtil soupeře %s výsledkem %d:%d (%s).", home.name.str(),
                              away.name.str(), hg, ag, name));
    if (ag - hg > 5)
        pushNews(fmt::sprintf("Tým %s rozdrtil soupeře %s výsledkem %d:%d (%s).", away.name.str(),
                              home.name.str(), ag, hg, name));
    if (!isSuperCup() && home.teamId < w.clubTeamCount && away.teamId < w.clubTeamCount &&
        home.teamId != user && away.teamId != user && hg != ag && home.teamId >= 0 && away.teamId >= 0) {
        // A home win is an upset above a gap of 5, an away win already above 4. A side averaging
        // 41.5 that beats one averaging 46 makes the news away from home but not on its own
        // ground.
        const double homeAverage = teamStrengthById(home.teamId) / 22.0;
        const double awayAverage = teamStrengthById(away.teamId) / 22.0;
        const std::string country = toLower(w.currentLeague.country.str());
        if (homeAverage >= 44 || awayAverage >= 44 || toLower(home.country.str()) == country ||
            toLower(away.country.str()) == country) {
            const char* text = "Tým %s překvapil favorizovaný celek %s a porazil jej %s %d:%d (%s).";
            if (hg > ag && awayAverage - homeAverage > 5)
                pushNews(
                    fmt::sprintf(text, home.name.str(), away.name.str(), "na domácí půdě", hg, ag, name));
            else if (ag > hg && homeAverage - awayAverage > 4)
                pushNews(fmt::sprintf(text, away.name.str(), home.name.str(), "na jeho půdě", ag, hg, name));
        }
    }

    // The fixture, its prize money and its costs.
    if (r >= 0 && size_t(r) < state.rounds.size()) {
        // The home team alone identifies the fixture, which relies on a team being at home no more
        // than once in a round.
        TMatchArray& round = state.rounds[size_t(r)];
        const auto fixture = std::find_if(round.begin(), round.end(),
                                          [&](const Tzps& m) { return m.teams[1].teamId == homeId; });
        if (fixture != round.end()) {
            *fixture = std::move(match);  // `home` and `away` refer to it no more
            if (paymentsOn && moneyCallback) {
                if (hg > ag)
                    moneyCallback(id, homeId, def.money[1], true);
                else if (ag > hg)
                    moneyCallback(id, awayId, def.money[1], true);
                else {
                    moneyCallback(id, homeId, def.money[2], true);
                    moneyCallback(id, awayId, def.money[2], true);
                }
                if (id != "p") {
                    // Costs are booked as negative amounts. Where the cost depends on the ground,
                    // a home team on its own pays by capacity, so 20000 places at a rate of 5
                    // would cost 100000; elsewhere it pays the flat sum.
                    const bool ownGround = venueTeam == homeId;
                    int32_t homeCost, awayCost;
                    if (id == "l" || id == "n") {
                        homeCost =
                            ownGround ? roundToInt(capacity * w.leagueMatchCostRate) : w.leagueMatchCost;
                        awayCost = w.leagueMatchCost;
                    } else if (id == "chl" && (s == 0 || s == 1)) {
                        homeCost = awayCost = w.cupMatchCost / 10;
                    } else {
                        homeCost = ownGround ? roundToInt(capacity * w.cupMatchCostRate) : w.cupMatchCost;
                        awayCost = def.money[0] == 0 ? w.cupMatchCost / 2 : w.cupMatchCost;
                    }
                    moneyCallback(id, homeId, -homeCost, true);
                    moneyCallback(id, awayId, -awayCost, true);
                }
            }
        }
    }

    for (TGrp& group : state.groups)
        for (TGroupRow& row : group.rows) {
            if (row.teamId == homeId) addResultToRow(row, hg, ag);
            if (row.teamId == awayId) addResultToRow(row, ag, hg);
        }

    // The rest waits for the round's last result.
    if (r < 0 || size_t(r) >= state.rounds.size()) return;
    const TMatchArray& round = state.rounds[size_t(r)];
    if (!std::all_of(round.begin(), round.end(), [](const Tzps& m) { return isPlayed(m); })) return;

    // Rounds before mainStage stay out of the statistics, and a negative mainStage switches them
    // off. The round is added as a whole, before the sort and the all-star steps.
    if (info.mainStage >= 0 && s >= info.mainStage) {
        addRoundStatistics(*this, w, s, round);
        sortStatistics();
        collectAllStarCandidates();
        announceAllStarTeam(w);
    }
    TSeasonCupEntry* entry = seasonEntryOf(w, id);
    if (!state.groups.empty()) {
        // Has to come before anything below reads a place, since league positions, the user's
        // history, the winner and advancement all take the row index for it.
        for (size_t g = 0; g < state.groups.size(); ++g) sortGroup(s, int32_t(g));
        const TGrp& table = state.groups[0];
        if (id == "l") {
            for (size_t k = 0; k < table.rows.size(); ++k) {
                const int32_t team = table.rows[k].teamId;
                if (team < 0 || size_t(team) >= w.teamKeys.size()) continue;
                // Slot 0 is scratch: a club found nowhere else gets no position there.
                const int32_t slot = activeSlotOfTeam(w.teamKeys[size_t(team)].str());
                if (slot > 0) w.leagueTeams[size_t(slot)].position = int32_t(k) + 1;
            }
            if (w.userTeamSlot != 25 && size_t(w.seasonIndex) < w.seasons.size() && w.seasonIndex >= 0)
                for (size_t k = 0; k < table.rows.size(); ++k)
                    if (table.rows[k].teamId == user)
                        w.seasons[size_t(w.seasonIndex)].positionHistory.push_back(uint8_t(k + 1));
        }
        if (id == "r" && userTakesPart && entry)
            for (size_t k = 0; k < table.rows.size(); ++k)
                if (table.rows[k].teamId == user) entry->reached = int8_t(k + 1);
    }
    // r counts from 0, so a stage of two rounds ends at r = 1.
    if (r != def.rounds - 1) return;
    state.completed = true;
    const bool last = isLastStage(s);
    const bool qualification = isQualificationId(id);

    auto recordWinner = [&](int32_t team) {
        data.winner = team;
        if (entry) {
            entry->winner = team;
            if (team == user) entry->reached = int8_t(info.stages.size());
        }
    };
    // Offers a team to the linked competitions in turn until one takes it.
    auto offerToLinked = [&](int32_t team, int32_t place) {
        // The first competition that accepts ends the search, so the order of linkedCups decides
        // and a team enters at most one of them.
        for (TCup* linked : linkedCups)
            if (linked && linked->advanceTeam(w, id, def.id.str(), place, team, 0)) return true;
        return false;
    };

    if (def.rounds <= 2) {
        // Walks a copy, so the loop stays valid should advancing a team change state.teams. In the
        // last stage of anything but a qualification only the winner is recorded; the loser gets
        // no payment and no offer.
        for (const TTeamAndPath& t : TTeamAndPathArray(state.teams)) {
            const TieTally tie = tallyTie(state, t.teamId);
            if (tie.undecided())
                debugLog({"Nerozhodnuty dvojzapas:", id, def.id.str(), std::to_string(t.teamId)});
            const bool won = tie.won();
            if (last && !qualification) {
                if (won) recordWinner(t.teamId);
                continue;
            }
            if (won) {
                if (tie.lastRound >= 0) {
                    Tzps& lastFixture = state.rounds[size_t(tie.lastRound)][size_t(tie.lastMatch)];
                    lastFixture.teams[size_t(tie.lastSide)].marked = true;
                    lastFixture.text.clear();
                }
                // The partner is asked first and the competition's own next stage only if it
                // declines, so a winner does not enter both.
                bool taken = false;
                if (hasPartner && partnerCup) {
                    taken = partnerCup->advanceTeam(w, id, def.id.str(), t.path, t.teamId, 0);
                    if (taken && qualification && t.teamId == user && entry) entry->reached = 1;
                }
                if (!taken) advanceTeam(w, id, def.id.str(), t.path, t.teamId, 0);
            } else {
                // For the user's team a lost qualification tie counts as out, even when a linked
                // competition takes the team.
                if (paymentsOn && moneyCallback) moneyCallback(id, t.teamId, def.money[3], true);
                offerToLinked(t.teamId, t.path);
                if (qualification && t.teamId == user && entry) entry->reached = 2;
            }
        }
        return;
    }

    // Group places.
    if (last && !qualification) {
        if (!state.groups.empty() && !state.groups[0].rows.empty())
            recordWinner(state.groups[0].rows[0].teamId);
        return;
    }
    const std::vector<TGrp> groups = state.groups;
    if (paymentsOn && moneyCallback && info.hasGroupMoney)
        for (const TGrp& g : groups)
            for (size_t k = 0; k < g.rows.size() && k < info.groupMoney.size(); ++k)
                moneyCallback(id, g.rows[k].teamId, info.groupMoney[k], true);
    // All seats open to this stage's teams, wherever they lead. Seats that do not divide evenly go
    // to the best teams at the next place: 20 seats for 8 groups give full = 2 and partial = 4, so
    // the first two of each group and the four best thirds go on. As an index from 0, full is that
    // third place.
    int32_t places = quotaCount(id, def.id.str());
    if (hasPartner && partnerCup) places += partnerCup->quotaCount(id, def.id.str());
    for (const TCup* linked : linkedCups)
        if (linked) places += linked->quotaCount(id, def.id.str());
    const int32_t groupCount = int32_t(groups.size());
    const int32_t partial = groupCount > 0 ? places % groupCount : 0;
    int32_t full = 0;
    TIntegerArray best;
    if (partial > 0) {
        full = places / groupCount;
        bestTeamsAtPlace(groups, full, partial, best);
        debugLog({"Promo cup", name});
        debugLog({"promoCount:", std::to_string(places), "index:", std::to_string(full),
                  "partialCount:", std::to_string(partial)});
    }
    for (int32_t g = 0; g < groupCount; ++g)
        for (size_t k = 0; k < groups[size_t(g)].rows.size(); ++k) {
            const int32_t team = groups[size_t(g)].rows[k].teamId;
            // Beyond the full places only teams in `best` are offered. When the seats divide
            // evenly every row is offered, and advanceTeam answers by place whether the team is
            // taken.
            if (partial > 0 && int32_t(k) >= full &&
                std::find(best.begin(), best.end(), team) == best.end()) {
                // Out of the qualification: the user's team is eliminated.
                if (qualification && team == user && entry) entry->reached = 2;
                continue;
            }
            const int32_t place = int32_t(k) + 1;
            if (hasPartner && partnerCup && partnerCup->advanceTeam(w, id, def.id.str(), place, team, 0)) {
                if (qualification && team == user && entry) entry->reached = 1;
                continue;
            }
            // Only the competition's own stages are given the group number, counted from 1; the
            // others get 0. A team that gets past this line found no seat here or with the
            // partner, which for the user means out of the qualification.
            if (advanceTeam(w, id, def.id.str(), place, team, g + 1)) continue;
            offerToLinked(team, place);
            if (qualification && team == user && entry) entry->reached = 2;
        }
}

}  // namespace kvr
