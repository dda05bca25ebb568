/*
 * Decides how far one press of continue carries the calendar and what interrupts it. pressContinue
 * first has a national coach confirm his squad, then either hands the last calendar day to the
 * installed end-of-season step or loops over advanceDay, judging after each day whether the new
 * one needs the user. That verdict comes from the day's code, the user's fixture and the
 * visibility settings. The shared state lives in World: dayIndex, userNotPlayingToday, which
 * advanceDay reads, and seasonOver, which the daily upkeep sets and this code clears.
 */
#include "season/continue_loop.h"

#include <fmt/printf.h>

#include "competitions/registry.h"
#include "season/day_helpers.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/squad_tactics.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

// seasonIndex counts from 0, so the career ends on the last day of the season with index 49 (49 +
// 1 >= 50).
constexpr int32_t kCareerSeasons = 50;

// Constructed on first use, so installEndSeason also works while other files' statics are still
// being initialised.
EndSeasonStep& endSeasonStep() {
    static EndSeasonStep step;
    return step;
}

// The destructor clears the flag on early returns and exceptions too. It keeps a reference, so the
// flag must outlive it.
struct RunningFlag {
    bool& flag;
    explicit RunningFlag(bool& f) : flag(f) { flag = true; }
    ~RunningFlag() { flag = false; }
};

// Slot 25 counts here, although the club-only steps of the daily work stop at 24. Outside 1 to 25
// the id is 0.
int32_t userTeamId(const World& w) {
    return w.userTeamSlot >= 1 && w.userTeamSlot <= 25 ? w.leagueTeams[size_t(w.userTeamSlot)].id : 0;
}

bool userHasFixture(const World& w, int32_t day) {
    TOpposition fixture;
    teamFixtureOnDay(w, day, userTeamId(w), fixture);
    return fixture.opponent != 0;
}

std::vector<std::string> injuredNominees(const Ttym& team) {
    std::vector<std::string> injured;
    for (int s = 1; s <= kSquadSize; ++s)
        if (!team.players[size_t(s)].name.empty() && team.players[size_t(s)].injury > 0)
            injured.push_back(playerDisplayName(team.players[size_t(s)].name.str()));
    return injured;
}

// The national coach confirms his squad before a series of national matches begins. Injured
// players cannot be confirmed: the box names them and the national team's screen opens, where the
// user may change the nomination; whoever is still injured after it the computer replaces, each by
// the next fit candidate of his position, so the day never stays locked and the rest of the squad
// keeps the user's order.
bool nominationConfirmed(World& w) {
    const std::string code = w.currentLeague.country.str();
    Ttym team;
    findTeam(code, team);
    const std::vector<std::string> injured = injuredNominees(team);
    if (!injured.empty()) {
        showMessageBox("Nominace",
                       fmt::sprintf("V nominaci nesmí být žádní zranění hráči. Zranění: %s. Trenér je v "
                                    "nominaci nahradí zdravými hráči.",
                                    joinStrings(injured, ", ")),
                       "OK");
        applyNationalSettings(w, team);
        showTeamScreen(team, {});
        // Captain, takers and tactics changed on the screen are kept as "Můj tým" keeps them.
        storeCoachedNationalTeam(w, team);
        // Done after the store, so that the replacements are made on top of what the user changed
        // on the screen.
        replaceInjuredNominees(w, countryIndex(code));
    }
    // "Ne" alone refuses; another answer counts as consent. Replacements made above stand even
    // when the user refuses.
    return showMessageBox("Nominace", "Chcete potvrdit stávající nominaci a pokračovat?", "Ano", "Ne") !=
           "Ne";
}

// The loop stops before these days whatever else holds.
bool alwaysStopsBefore(World& w, int32_t d) {
    const TCalendarDay* day = calendarDayAt(w, d);
    // An index without a calendar day has to stop the loop, which reads w.calendar at dayIndex
    // unchecked.
    if (!day) return true;
    const std::string code = day->code.str();
    if (code == "k" || code == "p" || (code == "l" && !isNationalCoach())) return true;
    // Holds for a tournament's first day; on the days that follow, the day before is a tournament
    // day too and this test lets them pass.
    if (isTournamentDay(w, d) && !isTournamentDay(w, d - 1)) return true;
    return code == "n" && w.nationalCup && w.nationalCup->isLastStage(day->stageIndex);
}

// teamId is an index into teamKeys, and the key found there leads to the name. An id out of range
// or a key without a name gives an empty text.
std::string clubNameOf(const World& w, int32_t teamId) {
    if (teamId < 0 || size_t(teamId) >= w.teamKeys.size()) return {};
    const auto it = w.teamNames.find(w.teamKeys[size_t(teamId)].str());
    return it == w.teamNames.end() ? std::string() : it->second;
}

void showGoldenBall(World& w) {
    if (w.goldenBalls.empty()) return;
    const TgoldenBall& ball = w.goldenBalls.back();
    Ttym club;
    if (ball.teamId >= 0 && size_t(ball.teamId) < w.teamKeys.size())
        findTeam(w.teamKeys[size_t(ball.teamId)].str(), club);
    showPlayerMessageBox(club, ball.slot, "Zlatý míč", goldenBallText(w, ball), "OK");
}

}  // namespace

std::string goldenBallText(const World& w, const TgoldenBall& ball) {
    return fmt::sprintf(
        "Zlatý míč pro nejlepšího hráče sezóny vyhrává %s z klubu %s. Za ním skončili %s (%s) a %s (%s).",
        playerDisplayName(ball.name), clubNameOf(w, ball.teamId), playerDisplayName(ball.secondName),
        clubNameOf(w, ball.secondTeamId), playerDisplayName(ball.thirdName), clubNameOf(w, ball.thirdTeamId));
}

void installEndSeason(EndSeasonStep step) {
    endSeasonStep() = std::move(step);
}

bool endSeasonInstalled() {
    return bool(endSeasonStep());
}

// The order of the tests matters: "l", "p" and "k" are settled first, then a fixture of the user's
// forbids skipping, and after that the visibility settings count.
bool isDaySkippable(World& w, int32_t dayIndex) {
    const TCalendarDay* day = calendarDayAt(w, dayIndex);
    if (!day) return false;
    const std::string code = day->code.str();
    if (code == "l" && isNationalCoach() && w.leagueVisibility == 2) return true;
    if (code == "l" || code == "p" || code == "k") return false;
    debugLog({std::to_string(dayIndex), code, day->caption.str()});
    const TCup* cup = cupByCode(static_cast<const World&>(w), code);
    // Compared below with a visibility: 0 skips nothing, 1 skips everything but the last stage (0
    // < 1, but not 1 < 1), 2 skips the last stage as well (1 < 2).
    const int finalStage = cup && cup->isLastStage(day->stageIndex) ? 1 : 0;
    if (userHasFixture(w, dayIndex)) return false;
    if (day->cupIndex >= 0) {
        const int visibility = size_t(day->cupIndex) < w.clubCupVisibility.size()
                                   ? w.clubCupVisibility[size_t(day->cupIndex)]
                                   : 0;
        if (finalStage < visibility) return true;
    }
    if (code == "r" && finalStage < w.nationalTeamVisibility) return true;
    if (code == "n" && finalStage < w.nationalCupVisibility) return true;
    return code != "r" && isNationalTeamCompetition(w, code) && finalStage < w.tournamentVisibility;
}

ContinueResult pressContinue(World& w, const ContinueOptions& options) {
    ContinueResult result;
    if (w.continueRunning) {
        result.outcome = ContinueOutcome::alreadyRunning;
        return result;
    }
    // Set after the check above: a guard made in a refused second press would clear the flag of
    // the press still running.
    RunningFlag running(w.continueRunning);

    if (!w.simulationMode && isUserNominationDay(w) && !nominationConfirmed(w)) {
        result.outcome = ContinueOutcome::nominationRefused;
        return result;
    }

    const int32_t lastDay = int32_t(w.calendar.size()) - 1;
    if (lastDay < 0) return result;  // no season to play
    // The last day cannot be advanced, because advanceDay needs a tomorrow and returns without
    // one.
    if (w.dayIndex >= lastDay) {
        if (w.seasonIndex + 1 >= kCareerSeasons) {
            result.outcome = ContinueOutcome::careerOver;
            const std::string answer = showMessageBox(
                "Konec kariéry",
                std::to_string(w.seasonIndex + 1) +
                    ". sezóna v pozici manažera týmu skončila. Vaše náročná dlouholetá práce je tím u konce. "
                    "Je čas si "
                    "od fotbalu trochu oddechnout, než zaujmete místo na nějakém vyšším postu v klubu.",
                "Ukončit hru", "Kariéra");
            result.careerOverviewWanted = answer == "Kariéra";
            return result;
        }
        // In simulation the flag set on the season's eve is still standing here; cleared late, it
        // would carry over into the new season.
        w.seasonOver = false;
        if (endSeasonStep()) endSeasonStep()(w);
        result.outcome = ContinueOutcome::seasonEnded;
    } else {
        bool goOn = true;
        bool dayPlayed = false;
        while (goOn) {
            const int32_t today = w.dayIndex;
            const bool skipped = isDaySkippable(w, today);
            if (skipped) {
                w.userNotPlayingToday = true;
            } else {
                dayPlayed = true;
                // advanceDay reads this to decide which round screens to show: a day marked to be
                // watched counts like one with a fixture.
                w.userNotPlayingToday = !w.calendar[size_t(today)].watch && !userHasFixture(w, today);
            }
            advanceDay(w, options.times);
            if (skipped) w.userNotPlayingToday = false;
            ++result.daysAdvanced;
            if (options.afterDay) options.afterDay(w);

            const int32_t d = w.dayIndex;
            // First verdict: go on over a skippable day, or while this press has only passed
            // skipped ones, unless the calendar's end or a nomination is reached.
            goOn = (isDaySkippable(w, d) || !dayPlayed) && d < lastDay && !isUserNominationDay(w);
            // A day without a fixture of the user's is passed even when the first verdict was to
            // stop. Pressed on his match on day 10, with another club's cup round on day 11 and
            // his next match on day 12, the loop passes 11 and stops before 12 with daysAdvanced
            // 2.
            if (!goOn) goOn = !userHasFixture(w, d);
            // Placed after both verdicts because it overrides them; this is what stops the loop
            // before "k", where the user has no fixture.
            if (alwaysStopsBefore(w, d)) goOn = false;
            // Tested after the day is played, so a limit of 0 still advances one day.
            if (options.maxDays >= 0 && result.daysAdvanced >= options.maxDays) goOn = false;
            // A day that could not move on (a broken calendar) ends the press.
            if (d == today) goOn = false;
        }
        result.stoppedBefore = w.dayIndex;
        // The day advance showed the wait screen; the main screen redraws behind it.
        if (!w.simulationMode) {
            uiPort().refreshMainGameScreen();
            uiPort().endWaitScreen(false);
        }
    }

    // The upkeep raised the flag on the eve of "k" and the loop stopped before that day, so the
    // award is shown once, at the end of that press.
    if (w.seasonOver && !w.simulationMode) {
        showGoldenBall(w);
        w.seasonOver = false;
    }
    return result;
}

}  // namespace kvr
