/*
 * Maintains the clubs of the user's league from day to day, working directly on w.leagueTeams from
 * slot 1 to activeClubCount. dailyUpkeep fixes the order of its steps: availability comes first
 * because the squad ordering reads it, and players healed there leave with condition 0, which the
 * later per-player step turns into 100. The countdown of absences and the stadium step are
 * separate entries that advanceDay calls before dailyUpkeep on league, pre-season and national
 * days. Changed injuries and skills are passed on as player events.
 */
#include "season/daily_upkeep.h"

#include <algorithm>
#include <array>
#include <utility>

#include "competitions/golden_ball.h"
#include "competitions/registry.h"
#include "season/day_helpers.h"
#include "season/loans.h"
#include "world/development.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/news.h"
#include "world/squad_tactics.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {
namespace {

constexpr int32_t kStadiumStepCost = 40'000;
constexpr int32_t kStadiumStepSeats = 500;

// Healing and availability, each squad up to its first free slot.
void healAndSetAvailability(World& w, int32_t n) {
    const int32_t today = w.dayIndex;
    const TCalendarDay* tomorrow = calendarDayAt(w, today + 1);
    const std::string tomorrowCode = tomorrow ? tomorrow->code.str() : std::string();
    const bool lastDayNext = tomorrowCode == "k";
    // True on the eve of a tournament's first day and not between its days, so the relief below is
    // not repeated daily.
    const bool tournamentStarts = isTournamentDay(w, today + 1) && !isTournamentDay(w, today);
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = team.players[size_t(s)];
            if (p.name.empty()) break;
            // Before "k" every injury ends, however long it still had to run. In simulation,
            // players with a value of at least 50 are healed on any day.
            if ((lastDayNext || (w.simulationMode && p.value >= 50)) && p.injury >= 1) {
                p.injury = 0;
                p.condition = 0;  // made 100 by the per-player step below
                reportInjury(p, team, false);
            }
            // Two weeks come off, but not below 0: an injury of 5 becomes 3, one of 1 becomes 0. A
            // player healed by the block above no longer qualifies.
            if (tournamentStarts && p.injury >= 1) {
                p.injury = int8_t(std::max(0, p.injury - 2));
                p.condition = 100;
                reportInjury(p, team, false);
            }
            if (w.simulationMode) {
                // Bans do not count in simulation; the injury alone keeps a player out.
                p.unavailable = int8_t(std::max<int>(p.injury, 0));
                continue;
            }
            // The longest absence that matters tomorrow: injury 1 and leagueBan 2 give 2 before a
            // league day, but 1 before a national cup day when cupBan is 0.
            int8_t unavailable = p.injury;
            if (tomorrow) {
                if (tomorrowCode == "l") unavailable = std::max(unavailable, p.leagueBan);
                if (tomorrow->cupIndex >= 0) unavailable = std::max(unavailable, p.continentalBan);
                if (tomorrowCode == "n") unavailable = std::max(unavailable, p.cupBan);
            }
            p.unavailable = unavailable;
        }
    }
}

// Puts better available players of the same position into the match squad: starters against
// everyone behind them, then substitutes against the reserves.
void orderSquad(Ttym& team) {
    // Computed once, with index 0 unused. Each swap of slots must therefore swap the two scores as
    // well, or later comparisons would judge the wrong player.
    std::array<int32_t, kSquadSize + 1> score{};
    for (int s = 1; s <= kSquadSize; ++s) score[size_t(s)] = squadScore(team.players[size_t(s)]);
    // Each front slot meets the slots behind in order and takes every better one in turn. With 60
    // in front and 70, then 75 behind, 70 comes forward first, then 75, and 70 ends where 75
    // stood.
    auto pass = [&](int from, int to, int firstOther) {
        for (int a = from; a <= to; ++a)
            for (int b = firstOther; b <= kSquadSize; ++b) {
                const Thrac& pa = team.players[size_t(a)];
                const Thrac& pb = team.players[size_t(b)];
                // Empty slots, other positions and players missing tomorrow are not brought
                // forward.
                if (pb.name.empty() || !samePosition(pa, pb) || pb.unavailable != 0) continue;
                if (score[size_t(a)] < score[size_t(b)]) {
                    swapSlots(team, a, b);
                    std::swap(score[size_t(a)], score[size_t(b)]);
                }
            }
    };
    pass(1, kLastStarterSlot, kFirstSubstituteSlot);
    // Runs second, so the starters have already had their pick; a starter they displaced competes
    // here as a substitute or a reserve.
    pass(kFirstSubstituteSlot, kLastSubstituteSlot, kFirstReserveSlot);
}

// The team's side in the first pre-season match of today's round it played; 0 when none.
int preseasonSide(const World& w, const Ttym& team, const TCalendarDay& day, const Tzps** match) {
    *match = nullptr;
    if (!w.preseasonCup) return 0;
    const TCupData& data = w.preseasonCup->data;
    // The indexes come from the calendar, so both are checked before they are used. The match
    // handed back points into the cup's own data and is valid only while those rounds stay in
    // place.
    if (day.stageIndex < 0 || size_t(day.stageIndex) >= data.stages.size()) return 0;
    const TRounds& rounds = data.stages[size_t(day.stageIndex)].rounds;
    if (day.roundIndex < 0 || size_t(day.roundIndex) >= rounds.size()) return 0;
    for (const Tzps& m : rounds[size_t(day.roundIndex)]) {
        const int side = m.teams[1].teamId == team.id ? 1 : m.teams[2].teamId == team.id ? 2 : 0;
        if (side == 0) continue;
        *match = &m;
        return side;
    }
    return 0;
}

// Name and position together identify the player. A row without a grade does not count, so being
// listed in the lineup is not enough for a form gain.
bool gradedInMatch(const Tzps& match, int side, const Thrac& p) {
    for (int r = 1; r <= 16; ++r) {
        const TMatchLineupRow& row = match.sides[size_t(side)].lineup[size_t(r)];
        if (row.grade > 0 && row.name.str() == p.name.str() && row.position == p.position) return true;
    }
    return false;
}

// A pre-season match lifts the form of those who played in it, the less the better they are.
void preseasonFormGain(Thrac& p) {
    int threshold;
    if (p.form >= 19) return;
    if (p.form <= 1)
        threshold = 1;
    else if (p.form <= 5)
        threshold = 2;
    else if (p.form <= 10)
        threshold = 3;
    else if (p.form <= 14)
        threshold = 4;
    else
        threshold = 5;
    // next(5) gives 0 to 4, so a point is gained on 5 - threshold of the 5 draws: four at form 1,
    // two at form 8, one at form 12 and none from 15 up.
    if (rng().next(5) >= threshold) ++p.form;
}

// A draw of three outcomes, then softened: half of the captain's falls are cancelled, as are two
// in three of the falls at form 1 or less and of the rises at 19 or more.
void leagueDayFormStep(Thrac& p, const Ttym& team) {
    int d = rng().next(3);  // 0 unchanged, 1 up, 2 down
    if (d == 2 && p.name == team.captain && rng().next(2) == 0) d = 0;
    if (d == 2 && p.form <= 1 && rng().next(3) > 0) d = 0;
    if (d == 1 && p.form >= 19 && rng().next(3) > 0) d = 0;
    if (d == 1) ++p.form;
    if (d == 2) --p.form;
    // A form of 20 may stand, while 21 turns back to 19. A form of 0 also stands, until
    // perPlayerStep draws a new one on its next run.
    if (p.form > 20) p.form = 19;
    if (p.form < 0) p.form = 1;
}

void perPlayerStep(World& w, int32_t n) {
    const TCalendarDay* today = calendarDayAt(w, w.dayIndex);
    const std::string code = today ? today->code.str() : std::string();
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        const Tzps* preseasonMatch = nullptr;
        const int side = code == "p" && today ? preseasonSide(w, team, *today, &preseasonMatch) : 0;
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = team.players[size_t(s)];
            if (p.name.empty()) continue;
            // Rebuilt from the skills instead of added to yesterday's value, so the steps do not
            // pile up daily: a base of 900 and 3 rounds of 20 give 960 each time. Values under
            // kFirstMarketValue are left as they are.
            if (p.value >= kFirstMarketValue)
                p.value = playerValue(p.level, p.fs, p.ts) + p.valueRounds * p.valueStep;
            if (!isLoanedOutInLeague(p)) {
                // back() below needs at least one row. The row mirrors the running league totals,
                // which is why they are assigned and not added.
                if (p.career.empty()) p.career.emplace_back();
                TCareerRow& row = p.career.back();
                row.matches = p.leagueMatches;
                row.goals = p.leagueGoals;
                row.gradeSum = p.leagueGradeSum;
            }
            // Completes the healing of healAndSetAvailability, which leaves 0 as its mark.
            if (p.condition == 0) p.condition = 100;
            // Drawn before the league-day step, so that the step moves a form that has been set.
            if (p.form == 0) p.form = randomFormForSlot(s);
            if (code == "l") leagueDayFormStep(p, team);
            if (side != 0 && gradedInMatch(*preseasonMatch, side, p)) preseasonFormGain(p);
        }
    }
}

void priceListedPlayers(World& w) {
    if (w.userTeamSlot < 1 || w.userTeamSlot > 24) return;
    Ttym& team = w.leagueTeams[size_t(w.userTeamSlot)];
    for (int s = 1; s <= kSaleSlots; ++s) {
        SaleSlot& sale = team.sales[size_t(s)];
        // Only slots in state 1 follow the player's present level; the others keep the price they
        // have.
        if (sale.player.empty() || sale.state != 1) continue;
        // A listed player who is no longer in the squad keeps his last price.
        const int32_t slot = playerSlotByName(team, sale.player.str());
        if (slot <= 0) continue;
        const Thrac& p = team.players[size_t(slot)];
        sale.price = playerTransferPrice(p, p.level);
    }
}

}  // namespace

void dailyUpkeep(World& w) {
    const int32_t n = activeClubCount(w);
    healAndSetAvailability(w, n);

    // Tomorrow closes the season. The award must exist before seasonOver is seen, because
    // pressContinue then shows the latest one.
    if (dayCodeAt(w, w.dayIndex + 1) == "k") {
        for (int32_t i = 1; i <= n; ++i) endYouthTrials(w, i);
        TgoldenBall award;
        awardGoldenBall(w, award);
        w.seasonOver = true;
    }

    // The user's club keeps the order he gave it, and under a national coach no club is reordered.
    if (!isNationalCoach())
        for (int32_t i = 1; i <= n; ++i)
            if (i != w.userTeamSlot) orderSquad(w.leagueTeams[size_t(i)]);

    perPlayerStep(w, n);
    if (!isNationalCoach()) priceListedPlayers(w);
    // A new picture on day indexes 4, 9, 14 and so on.
    if ((w.dayIndex + 1) % 5 == 0) pickMainScreenBackground(w);
}

// Relies on playedToday, so it has to run before advanceDay clears the day's marks; a player hurt
// in today's match keeps his full absence.
void countDownAbsences(World& w) {
    const int32_t n = activeClubCount(w);
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = team.players[size_t(s)];
            // A free slot has nothing to count down.
            if (p.name.empty() || isLoanedOutInLeague(p) || p.playedToday >= 1) continue;
            if (p.injury > 0) {
                --p.injury;
                reportInjury(p, team, false);
            }
            // Each week left lowers the ceiling by 10: an injury of 3 allows 70 at most. An injury
            // of 9 would allow 10, which the floor below lifts to 20.
            p.condition = std::min(p.condition, 100.0 - 10.0 * p.injury);
            if (p.condition < 20) p.condition = 20;
        }
    }
}

void buildStadiumStep(World& w) {
    const int32_t n = activeClubCount(w);
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        // Any positive fund earns the full step of seats, whatever the amount.
        if (team.stadiumFund <= 0) continue;
        buildFromStadiumFund(team, kStadiumStepCost);

        // Copies of the state before the step: a stadium is recognised by name and capacity
        // together, so comparing with a capacity already raised would miss the clubs that share
        // it. If two clubs at 20,000 both have funds, the first step lifts both to 20,500 and the
        // second both to 21,000.
        const std::string stadium = team.stadiumName.str();
        const int32_t capacity = team.capacity;
        auto sameStadium = [&](const Ttym& other) {
            return other.stadiumName.str() == stadium && other.capacity == capacity;
        };
        for (int32_t j = 1; j <= n; ++j)
            if (j != i && sameStadium(w.leagueTeams[size_t(j)]))
                w.leagueTeams[size_t(j)].capacity += kStadiumStepSeats;
        for (int32_t l = 1; l < w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
            const Tliga& league = w.leagues[size_t(l)];
            if (league.country != w.currentLeague.country || league.code == w.currentLeague.code) continue;
            for (size_t c = 1; c < league.clubs.size(); ++c) {
                // Clubs of the country's other leagues are not in leagueTeams, so each is read
                // into the shared work team and written back only when changed.
                findTeam(league.clubs[c].key.str(), w.workTeam);
                if (!sameStadium(w.workTeam)) continue;
                w.workTeam.capacity += kStadiumStepSeats;
                putTeam(w.workTeam);
            }
        }
        // The work team is shared through World, so the last club read must not stay in it.
        w.workTeam = emptyTeam;
        const int32_t country = countryIndex(w.currentLeague.country.str());
        if (country >= 0 && size_t(country) < w.countries.size()) {
            Tcountry& c = w.countries[size_t(country)];
            if (c.stadiumName.str() == stadium && c.stadiumCapacity == capacity)
                c.stadiumCapacity += kStadiumStepSeats;
        }
        team.capacity += kStadiumStepSeats;
        // The cup final's ground is matched by name alone and takes over the new capacity.
        if (team.stadiumName == w.cupFinalStadium) w.cupFinalCapacity = team.capacity;
    }
}

void pickMainScreenBackground(World& w) {
    w.mainScreenBackground = 1 + rng().next(11);
}

// The event carries the injury as it now stands, so callers change the field first; 0 reports a
// full recovery.
void reportInjury(const Thrac& player, const Ttym& team, bool fromMatch) {
    notifyPlayerEvent(player, team, emptyTeam, fromMatch ? playerEventInjury : playerEventInjuryStep,
                      player.injury);
}

// The field is written before the event, which carries the new value. An amount of 0 or less is
// reported as a fall.
void changeSkill(Thrac& player, const Ttym& team, std::string_view skill, int32_t amount) {
    const bool physical = skill == "fs";
    int8_t& value = physical ? player.fs : player.ts;
    value = int8_t(value + amount);
    const bool up = amount >= 1;
    const int32_t code = physical ? (up ? playerEventFsRose : playerEventFsFell)
                                  : (up ? playerEventTsRose : playerEventTsFell);
    notifyPlayerEvent(player, team, emptyTeam, code, value);
}

}  // namespace kvr
