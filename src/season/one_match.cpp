/*
 * Plays one fixture already loaded into the world's match teams and current match record.
 * playMatch settles the crowd, books the home club's gate money, builds the engine on those same
 * objects, gives it the tie information and the post-match hook, and then runs the match silently
 * or on the live screen. The competition code of today's calendar day picks both the crowd formula
 * and the tie rules. Crowds and engine draw from the same random generator, so one draw more or
 * less changes the results that follow.
 */
#include "season/one_match.h"

#include <algorithm>
#include <cmath>

#include "competitions/cup.h"
#include "competitions/registry.h"
#include "core/error.h"
#include "core/strings.h"
#include "match/match_screen_port.h"
#include "season/day_helpers.h"
#include "season/post_match.h"
#include "season/season_calendar.h"
#include "world/league_seeding.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/squad_tactics.h"
#include "world/strength.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

double strengthOf(const Ttym& team) {
    return teamStrength(team) / 22.0;
}

// Converting a double outside the int32_t range is undefined, hence the cut at two billion and 0
// for a non-finite value.
int32_t roundedInt(double v) {
    if (!std::isfinite(v)) return 0;
    return int32_t(std::clamp(std::nearbyint(v), -2.0e9, 2.0e9));
}

// The crowd a base draws in a stadium of capacity c. Below 2 seats the logarithm has no meaning:
// such a stadium is simply full.
int32_t expectedCrowd(const World& w, double base, int32_t c, double factor) {
    if (c < 2) return c;
    // The logarithm makes a large ground harder to fill: with base 0.5, factor 1 and 100 percent,
    // 10000 seats draw 5312 (53 percent) but 100000 seats only 42500 (42.5 percent).
    return roundedInt(base * c * (4.25 / std::log10(double(c))) * factor * w.currentLeague.attendancePercent /
                      100.0);
}

bool isClubCupDay(const std::string& code) {
    return code != "l" && code != "n" && code != "p" && code != "r" && code != "k" && !isTournamentCode(code);
}

int32_t stageCount(const TCup& cup) {
    return int32_t(cup.info.stages.size());
}

// Fills the tie code and the first-leg goals from the first leg in round 0 of the stage.
void firstLegDifference(World& w, TCup& cup, int32_t stage, MatchEngine& e) {
    const TCupData& data = cup.data;
    const Tzps* first = stage >= 0 && size_t(stage) < data.stages.size()
                            ? firstLegOf(data.stages[size_t(stage)], w.currentMatch)
                            : nullptr;
    if (!first)
        raise("Assertion failed: no first leg of %s - %s in %s", w.currentMatch.teams[1].name.str(),
              w.currentMatch.teams[2].name.str(), cup.info.id.str());
    // The sides swapped grounds, so today's home team was the visitor then. A first leg of 3-1
    // gives the tie code "2", one first-leg goal to today's home side and three to the away side.
    e.tieCode = std::to_string(first->teams[1].goals - first->teams[2].goals);
    w.currentMatch.secondLeg = true;
    w.currentMatch.teams[1].firstLegGoals = first->teams[2].goals;
    w.currentMatch.teams[2].firstLegGoals = first->teams[1].goals;
}

// The price stays 0 where no gate money is due. Days "l" and "r" reckon with the home team's own
// capacity, the other branches with that of the match record.
int32_t attendanceByDay(World& w, TCup& cup, const TCalendarDay& day, int32_t* price) {
    const std::string code = day.code.str();
    const Ttym& home = w.matchTeams[1];
    const Ttym& away = w.matchTeams[2];
    const int32_t c = w.currentMatch.capacity;
    const int32_t stage = day.stageIndex;
    const bool finalStage = cup.isLastStage(stage);
    *price = 0;
    if (code == "r")
        return matchAttendance(w, home, away, home.capacity, w.nationalLeagueActive ? 0.55 : 1.0);
    if (isTournamentCode(code)) {
        const std::string host = toLower(cup.info.hostCountry.str());
        if (toLower(home.country.str()) == host || toLower(away.country.str()) == host) return c;
        const bool groups =
            stage >= 0 && stage < stageCount(cup) && cup.info.stages[size_t(stage)].groups > 0;
        return groups ? tournamentAttendance(w, home, away, c, 1.0) : c;
    }
    if (code == "p") {
        // With 12000 seats, a match of the host draws 4000 to 5999 at this stage and another 2000
        // to 2999; later stages draw 6000 to 8999.
        if (stage == 0) {
            const std::string& host = cup.info.hostCountry.str();
            if (home.key.str() == host || away.key.str() == host) return c / 3 + rng().next(c / 6);
            return c / 6 + rng().next(c / 12);
        }
        return c / 2 + rng().next(c / 4);
    }
    if (code == "n") {
        const int32_t att =
            nationalCupAttendance(w, stage, roundedInt(strengthOf(home)), roundedInt(strengthOf(away)), c);
        if (!finalStage) *price = home.ticketPrices[1];
        return att;
    }
    if (code == "l") {
        *price = home.ticketPrices[0];
        return matchAttendance(w, home, away, home.capacity, 1.0);
    }
    const int32_t att = clubCupAttendance(w, cup, stage, home, away, c);
    if (finalStage) return c;
    *price = home.ticketPrices[2];
    return att;
}

bool isUserTeamInMatch(const World& w) {
    if (w.userTeamSlot < 1 || w.userTeamSlot > 25) return false;
    const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    if (isNationalCoach())
        return w.currentMatch.teams[1].teamId == user.id || w.currentMatch.teams[2].teamId == user.id;
    return w.matchTeams[1].key == user.key || w.matchTeams[2].key == user.key;
}

}  // namespace

int32_t matchAttendance(const World& w, const Ttym& home, const Ttym& away, int32_t c, double factor) {
    const double derby = isDerby(home.id, away.id) ? 1.3 : 1.0;
    const double h = strengthOf(home), a = strengthOf(away);
    // The visitors count twice: 43 is neutral, and two sides of 43 give 0.74. Visitors weaker than
    // 33 would turn the base negative, hence the floor of 0.1.
    const double base = std::max(0.1, h * a / 2500.0 * ((a - 43.0) / 10.0 + 1.0));
    const int32_t e = expectedCrowd(w, base, c, derby * factor);
    int32_t att;
    // With 10000 seats and 7858 expected, the crowd falls between 7358 and 8357. If the
    // expectation reaches capacity, two opposite draws leave some seats empty at times, and the
    // last line cuts any surplus.
    if (c > e) {
        att = e + rng().next(c / 10) - c / 20;
    } else {
        att = c + rng().next(c / 10);
        att -= rng().next(c / 10);
    }
    if (att < c / 5) att = c / 5 + rng().next(c / 10);
    if (att < 100) att += rng().next(101);
    return std::min(att, c);
}

int32_t tournamentAttendance(const World& w, const Ttym& home, const Ttym& away, int32_t c, double factor) {
    const double h = strengthOf(home), a = strengthOf(away);
    const double base = std::max(0.1, h * a / 2500.0 * (((h + a) / 2.0 - 43.0) / 10.0 + 1.0));
    int32_t e = expectedCrowd(w, base, c, factor);
    if (e < c / 10) e = c / 10 + rng().next(101);
    if (e < 100) e += rng().next(101);
    return std::min(e, c);
}

int32_t nationalCupAttendance(const World& w, int32_t s, int32_t h, int32_t a, int32_t c) {
    const int32_t stages = w.nationalCup ? stageCount(*w.nationalCup) : 0;
    int32_t level = 0;
    const int32_t country = countryIndex(w.currentLeague.country.str());
    if (country >= 0 && size_t(country) < w.countries.size() &&
        !w.countries[size_t(country)].leagues.empty()) {
        const int32_t first = w.countries[size_t(country)].leagues.front();
        if (first >= 0 && size_t(first) < w.leagues.size()) level = w.leagues[size_t(first)].level;
    }
    double f;
    // With no national cup loaded, stages is 0 and a stage from 0 up does not enter the branch
    // that divides by it.
    if (s < stages - 1) {
        const double b = level == 1 ? 0.6 : 0.33;
        int32_t d = std::clamp(a - h, -6, 6);
        // Stronger visitors add up to 0.6 but weaker ones take off at most 0.3, as a gap of -6
        // becomes -3. At level 1, stage 0 and a gap of 4, the share is 0.4 + 0.6, a full ground.
        if (d < 0) d /= 2;
        f = (double(s) / stages * 0.35 + d * 0.1 + b) * c;
    } else if (level == 1) {
        const int32_t m = std::clamp((h + a) / 2, 40, 46);
        f = (m <= 41 ? 0.7 : m <= 43 ? 0.8 : m <= 45 ? 0.9 : 1.0) * c;
    } else {
        const int32_t m = std::clamp((h + a) / 2, 39, 43);
        f = ((m - 39) / 10.0 + 0.2) * c;
    }
    int32_t att = roundedInt((1.0 - (rng().next(10001) - 5000) / 100000.0) * f);
    if (att < c / 10) att = c / 10 + rng().next(101);
    if (att < 100) att += rng().next(101);
    return std::min(att, c);
}

int32_t clubCupAttendance(const World&, const TCup& cup, int32_t s, const Ttym& home, const Ttym& away,
                          int32_t c) {
    const double h = strengthOf(home), a = strengthOf(away);
    double f = 0.3;
    // Equal sides pass just the first step and start at 0.4; visitors 6 stronger reach 1.1,
    // visitors 6 weaker drop to 0.
    for (const double t : {0.0, 0.5, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0})
        if (a - h >= t) f += 0.1;
    for (const double t : {2.0, 4.0, 6.0})
        if (h - a >= t) f -= 0.1;
    const double m = (h + a) / 2.0;
    if (m >= 45) f += 0.2;
    if (m >= 46) f += 0.1;
    if (m >= 47) f += 0.1;
    const int32_t stages = std::max(stageCount(cup), 1);
    // Progress adds up to 0.6: stage 2 of 6 stages, counted from 0, gives 3 / 6 * 0.6 = 0.3.
    f += double(s + 1) / stages * 0.6;
    int32_t att = roundedInt(rng().next(c / 10) + c * f);
    if (home.capacity / 10 > att) att = home.capacity / 10 + rng().next(101);
    if (att < 1000) att = 1000 + rng().next(1001);
    return std::min(att, c);
}

void setTieInformation(World& w, TCup& cup, MatchEngine& e) {
    // These defaults let a draw stand and give home advantage; league days keep them as they are.
    e.tieCode = "";
    e.venueCode = "";
    e.homeAdvantage = true;
    const TCalendarDay* day = calendarDayAt(w, w.dayIndex);
    if (!day) return;
    const std::string code = day->code.str();
    const int32_t stage = day->stageIndex;
    auto stageInfo = [&](int32_t s) -> const TStage* {
        return s >= 0 && s < stageCount(cup) ? &cup.info.stages[size_t(s)] : nullptr;
    };
    if (code == "p") {
        if (stage > 0) e.tieCode = "r";
        e.venueCode = "n";
        e.homeAdvantage = false;
    } else if (code == "n") {
        e.tieCode = "r";
        // Code "n" also keeps the crowd out of the user's attendance record in
        // updateSeasonRecords.
        e.venueCode = "n";
        e.homeAdvantage = !cup.isLastStage(stage);
    } else if (isTournamentCode(code)) {
        const TStage* st = stageInfo(stage);
        if (!st || st->groups == 0) {
            e.tieCode = "r";
            e.venueCode = "n";
        }
        e.homeAdvantage = false;
    } else if (code == "r") {
        // The stage comes from the cup's own progress here, not from the calendar. Rounds count
        // from 0, so round 1 is the second leg.
        const int32_t current = cup.currentStage();
        const TStage* st = stageInfo(current);
        if (cup.info.id.str().starts_with("q") && st && st->groups == 0 && cup.currentRound() == 1)
            firstLegDifference(w, cup, current, e);
    } else if (isClubCupDay(code)) {
        const TStage* st = stageInfo(stage);
        // One round means a single match on neutral ground; of two rounds only the second, index
        // 1, carries a first-leg score, and it keeps home advantage.
        if (st && st->rounds == 1) {
            e.tieCode = "r";
            e.venueCode = "n";
            e.homeAdvantage = false;
        } else if (st && st->rounds == 2 && day->roundIndex == 1) {
            firstLegDifference(w, cup, stage, e);
            e.venueCode = "n";
        }
    }
}

int32_t dayAttendance(World& w, TCup& cup, int32_t* ticketPrice) {
    *ticketPrice = 0;
    const TCalendarDay* day = calendarDayAt(w, w.dayIndex);
    if (!day) return 10;
    return std::max(attendanceByDay(w, cup, *day, ticketPrice), 10);
}

void playMatch(World& w, TCup& cup) {
    if (!calendarDayAt(w, w.dayIndex)) return;
    int32_t price = 0;
    const int32_t att = dayAttendance(w, cup, &price);
    w.currentMatch.attendance = att;
    // Attendance times a price can pass 32 bits.
    if (price > 0) bookMoney(w.matchTeams[1], financeTickets, int64_t(att) * price / 100);

    // The crowd and the booking come first, so the engine starts from a record and a balance that
    // already include them.
    MatchEngine engine(rng(), w.matchTeams, w.currentMatch);
    setTieInformation(w, cup, engine);
    loadMatchSettings(engine, w);
    engine.updateTeamsAfterMatch = [&w](MatchEngine& e) { updateTeamsAfterMatch(e, w); };

    // A match the user marked on the fixtures screen keeps its mark and is watched too.
    const bool usersOwn = !w.simulationMode && isUserTeamInMatch(w);
    if (usersOwn) {
        w.currentMatch.userMatch = 1;
        uiPort().beginWaitScreen(0);
    }
    // Placed after the user's mark is set, so that skipping wins over it and over a mark from the
    // fixtures screen.
    if (w.skipUserMatches) w.currentMatch.userMatch = 0;
    if (w.currentMatch.userMatch == 0) {
        w.silentMatch = true;
        engine.playMatchSilently();
        w.silentMatch = false;
    } else {
        if (usersOwn && w.userTeamSlot >= 1 && w.userTeamSlot <= 24) {
            const int side = w.matchTeams[1].key == w.leagueTeams[size_t(w.userTeamSlot)].key ? 1 : 2;
            // The gate money shows at once, on its line too.
            Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
            // The match team is a separate copy of the league slot, so the booking above has not
            // reached the slot yet.
            user.money = w.matchTeams[size_t(side)].money;
            user.finance = w.matchTeams[size_t(side)].finance;
        }
        w.liveMatchMode = 1;
        w.lastMatchStats = w.currentMatch.sides;
        // A copy from before kick-off, since the engine changes the record during play.
        const Tzps shown = w.currentMatch;
        matchScreenPort().playLiveMatch(engine, &cup, cup.currentStage(), shown);
    }
    w.liveMatchMode = 0;
    w.lastMatchStats = engine.lastMatchStats;
}

}  // namespace kvr
