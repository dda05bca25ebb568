/*
 * Plays one calendar day and moves dayIndex to the next. advanceDay finds the day's competition,
 * has its matches played and runs the after-match steps in a fixed order, which matters because
 * they share player fields: playedToday, injury and condition are set by one step and read by the
 * next, and the marks are cleared last. National-team days take their own path, since their
 * competition depends on which tournament the season leads to. The timers book the time spent by
 * kind and have no part in the day's result.
 */
#include "season/day_advance.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <fmt/printf.h>

#include "competitions/registry.h"
#include "core/strings.h"
#include "market/business_day.h"
#include "season/competition_day.h"
#include "season/daily_upkeep.h"
#include "season/day_helpers.h"
#include "season/league_round.h"
#include "season/loans.h"
#include "season/season_calendar.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/frame_state.h"
#include "world/league_seeding.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/national_pools.h"
#include "world/news.h"
#include "world/squad_tactics.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

using Clock = std::chrono::steady_clock;

int64_t nanosecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
}

// Measures one kind of work while in scope.
class WorkTimer {
  public:
    // With a null table neither end reads the clock. Times are added to the table, so one table
    // can collect many days.
    WorkTimer(DayWorkTimes* times, DayWork kind) : times_(times), kind_(kind) {
        if (times_) start_ = Clock::now();
    }
    ~WorkTimer() {
        if (times_) (*times_)[size_t(kind_)] += nanosecondsSince(start_);
    }
    WorkTimer(const WorkTimer&) = delete;
    WorkTimer& operator=(const WorkTimer&) = delete;

  private:
    DayWorkTimes* times_;
    DayWork kind_;
    Clock::time_point start_{};
};

// Books the part of the whole day that no kind measured as the rest.
class RestTimer {
  public:
    // Keeps a copy of the table as it stood at the start, because the table may already hold
    // earlier days.
    explicit RestTimer(DayWorkTimes* times) : times_(times) {
        if (times_) {
            before_ = *times_;
            start_ = Clock::now();
        }
    }
    ~RestTimer() {
        if (!times_) return;
        // What the WorkTimers added since the start is taken off the whole: a day of 10 ms with 7
        // ms booked leaves 3 ms of rest. The kinds must not overlap, or the shared time would be
        // taken off twice.
        int64_t measured = 0;
        for (size_t k = 0; k < before_.size(); ++k) measured += (*times_)[k] - before_[k];
        (*times_)[size_t(DayWork::rest)] += nanosecondsSince(start_) - measured;
    }
    RestTimer(const RestTimer&) = delete;
    RestTimer& operator=(const RestTimer&) = delete;

  private:
    DayWorkTimes* times_;
    DayWorkTimes before_{};
    Clock::time_point start_{};
};

// An index out of range at either step gives an empty code. It is in lower case because its users
// compare it with lowered organiser codes.
std::string userRegionCode(const World& w) {
    const int32_t c = countryIndex(w.currentLeague.country.str());
    if (c < 0 || size_t(c) >= w.countries.size()) return {};
    const int32_t r = w.countries[size_t(c)].region;
    if (r < 0 || size_t(r) >= w.regions.size()) return {};
    return toLower(w.regions[size_t(r)].code.str());
}

// A season leads to the tournament of the following year: a cup with info.year 2024 matches when
// baseYear + seasonIndex is 2023.
bool playsInYear(const std::unique_ptr<TCup>& cup, int32_t year) {
    return cup && cup->info.year - 1 == year;
}

// The competition of a national-team day; `alsoToday` receives the other qualification groups
// whose rounds are played on the same day before it.
TCup* nationalDayCompetition(const World& w, const TCalendarDay& day, std::vector<TCup*>* alsoToday) {
    // The tournaments are tried in a fixed order, and the national league fills a season that
    // leads to none of them.
    const int32_t year = w.baseYear + w.seasonIndex;
    auto qualificationSeason = [&](const std::unique_ptr<TCup>& qualification) -> TCup* {
        // While the national league is active it is the day's own competition, and the
        // qualification is handed over in alsoToday when the caller asks for it.
        if (!w.nationalLeagueActive) return qualification.get();
        if (alsoToday && qualification) alsoToday->push_back(qualification.get());
        return w.nationalLeague.get();
    };
    if (playsInYear(w.euroCup, year)) return qualificationSeason(w.euroQualification);
    if (playsInYear(w.jeuroCup, year)) return qualificationSeason(w.jeuroQualification);
    if (playsInYear(w.worldCup, year)) {
        const std::string region = userRegionCode(w);
        // The qualification of the user's region becomes the day's competition; another region's
        // is added only if it has a round today. Without a match for the region the result is
        // null.
        TCup* chosen = nullptr;
        for (const auto& q : w.worldCupQualifications) {
            if (!q) continue;
            if (!region.empty() && toLower(q->info.organiser.str()) == region)
                chosen = q.get();
            else if (alsoToday && playsOnNationalDay(*q, day))
                alsoToday->push_back(q.get());
        }
        return chosen;
    }
    return w.nationalLeague.get();
}

const char* kInjuredOneWeek = "%s se v zápase zranil. Nebude moci nastoupit po dobu jednoho týdne.";
const char* kInjuredWeeks = "%s se v zápase zranil. Nebude moci nastoupit po dobu %s týdnů.";
const char* kInjuredMonths = "%s se v zápase vážně zranil. Nebude moci nastoupit po dobu %s měsíců.";
const char* kBanned = "%s nesmí pro karty nastoupit v %s %s.";

// Must run before the countdown shortens the injuries and before the day's marks are cleared, as
// it reports those who played with the absence the match left them.
void matchNews(World& w, const TCalendarDay& day) {
    if (w.userTeamSlot < 1 || w.userTeamSlot > 25) return;
    const Ttym& team = w.leagueTeams[size_t(w.userTeamSlot)];
    const std::string code = day.code.str();
    for (int s = 1; s <= kSquadSize; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (p.playedToday != 1) continue;
        const std::string name = playerDisplayName(p.name.str());
        // Up to 8 the length is told in weeks, from 9 in whole months of four weeks: 9 gives 2 and
        // 12 gives 3.
        if (p.injury == 1)
            pushNews(fmt::sprintf(kInjuredOneWeek, name));
        else if (p.injury >= 2 && p.injury <= 8)
            pushNews(fmt::sprintf(kInjuredWeeks, name, std::to_string(p.injury)));
        else if (p.injury >= 9)
            pushNews(fmt::sprintf(kInjuredMonths, name, std::to_string(p.injury / 4)));
        // Only the ban that belongs to today's competition is announced, so a league ban brings no
        // news after a cup match.
        int32_t ban = 0;
        const char* one = "";
        const char* many = "";
        if (code == "l") {
            ban = p.leagueBan, one = "ligovém zápase", many = "ligových zápasech";
        } else if (code == "n") {
            ban = p.cupBan, one = "zápase národního poháru", many = "zápasech národního poháru";
        } else if (day.cupIndex >= 0) {
            ban = p.continentalBan, one = "zápase kontinentálních pohárů",
            many = "zápasech kontinentálních pohárů";
        }
        if (ban > 0) pushNews(fmt::sprintf(kBanned, name, std::to_string(ban), ban == 1 ? one : many));
    }
}

void recoverCondition(World& w, int32_t n, const TCalendarDay& today, const TCalendarDay& tomorrow) {
    const int32_t r = conditionRecovery(today, tomorrow);
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = team.players[size_t(s)];
            if (p.name.empty()) break;
            p.condition = std::min(p.condition + r, 100.0);
            // The injury's ceiling wins over the recovery: condition 75 with 20 points of recovery
            // reaches 95, but an injury of 2 brings it down to 80.
            p.condition = std::min(p.condition, 100.0 - 10.0 * p.injury);
            if (p.condition < 20) p.condition = 20;
        }
        // In simulation the user's squad is always fresh, so fatigue below finds nobody in it
        // under 60.
        if (w.simulationMode && i == w.userTeamSlot)
            for (int s = 1; s <= kSquadSize; ++s)
                if (!team.players[size_t(s)].name.empty()) team.players[size_t(s)].condition = 100;
    }
}

// Comes after recoverCondition, so it judges what is left once the day's recovery has been added.
void fatigue(World& w, int32_t n) {
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = team.players[size_t(s)];
            // Injured players are passed over because their low condition may come from the injury
            // itself: 5 weeks hold it at 50.
            if (p.name.empty() || p.injury > 0 || p.condition >= 60) continue;
            p.injury = 1;
            reportInjury(p, team, false);
            if (i == w.userTeamSlot)
                pushNews(fmt::sprintf("%s je unaven a nebude moci nastoupit po dobu jednoho týdne.",
                                      playerDisplayName(p.name.str())));
        }
    }
}

// Rounds of other confederations' club competitions are not worth showing on a day the user
// watches nothing, except their final stage.
bool resultsOfInterest(const World& w, const TCup& cup, const TCalendarDay& day) {
    if (!w.userNotPlayingToday) return true;
    const std::string id = cup.info.id.str();
    if (id == "l" || id == "n" || id == "p" || cup.info.national) return true;
    // A competition with a single stage would count as being in its last stage in every round,
    // hence the test for more than one.
    if (cup.isLastStage(day.stageIndex) && cup.info.stages.size() > 1) return true;
    const std::string organiser = toLower(cup.info.organiser.str());
    return organiser == userRegionCode(w) || organiser == "fifa";
}

// The club season's last day: the one before the season's end or its tournament.
bool endsClubSeason(const World& w, int32_t day) {
    // With club days up to 10, a tournament from 11 to 15 and "k" on 16, this holds for day 10;
    // day 15 also precedes "k" but is a tournament day itself.
    return !isTournamentDay(w, day) && (dayCodeAt(w, day + 1) == "k" || isTournamentDay(w, day + 1));
}

void continentalShare(World& w, int32_t n) {
    // dayIndex has not moved yet, so this asks about the day just played.
    if (!endsClubSeason(w, w.dayIndex)) return;
    for (int32_t i = 1; i <= n; ++i) {
        Ttym& team = w.leagueTeams[size_t(i)];
        if (team.cupShare <= 0) continue;
        payContinentalShare(team);
        if (i == w.userTeamSlot)
            pushNews(fmt::sprintf("Za účast v kontinentálních pohárech jste obdrželi tržní podíl %s€.",
                                  formatInt64(team.cupShare)));
    }
    // The same sum as the season's start: the account with the stadium fund, so that the start, the
    // season's lines and the paid share come to the end.
    if (!isNationalCoach() && w.userTeamSlot >= 1 && w.userTeamSlot <= 24)
        if (Tsezona* season = runningSeason(w))
            season->moneyEnd = moneyWithStadiumFund(w.leagueTeams[size_t(w.userTeamSlot)]);
}

// The notice of a due nomination and the computer coaches' nominations (after the day index moved).
void nominations(World& w) {
    if (isUserNominationDay(w))
        pushNews("Nastal čas nominovat výběr na následující sérii reprezentačních utkání.");
    // The index has already moved, so this looks at the day to come; squads are named before its
    // matches.
    if (!isNationalTeamDay(w, w.dayIndex)) return;
    const bool nationalCoach = isNationalCoach();
    const int32_t userId =
        w.userTeamSlot >= 1 && w.userTeamSlot <= 25 ? w.leagueTeams[size_t(w.userTeamSlot)].id : -1;
    for (size_t c = 0; c < w.countries.size(); ++c) {
        Tcountry& country = w.countries[c];
        // The user's own country is only sorted here and not nominated: pressContinue asks him to
        // confirm that squad.
        if (nationalCoach && country.nationalTeamId == userId) {
            sortCandidatesBySkill(country.squad.goalkeepers, kNominatedGoalkeepers);
            sortCandidatesBySkill(country.squad.defenders, kNominatedDefenders);
            sortCandidatesBySkill(country.squad.midfielders, kNominatedMidfielders);
            sortCandidatesBySkill(country.squad.forwards, kNominatedForwards);
        } else if (countryHasFullNationalPools(int32_t(c)) &&
                   isNationalSeriesStart(w, country.nationalTeamId)) {
            nominateNationalSquad(int32_t(c));
        }
    }
}

// Club managers only; without a running season there is nothing to store the squad in.
void snapshotUserTeam(World& w) {
    if (isNationalCoach() || w.userTeamSlot < 1 || w.userTeamSlot > 24) return;
    if (Tsezona* season = runningSeason(w))
        snapshotTeamForSeason(w.leagueTeams[size_t(w.userTeamSlot)], season->team);
}

// The last use of playedToday must be over by now: the match news and the countdown of absences
// both read it.
void clearDayMarks(World& w, int32_t n) {
    for (int32_t i = 1; i <= n; ++i)
        for (int s = 1; s <= kSquadSize; ++s) {
            Thrac& p = w.leagueTeams[size_t(i)].players[size_t(s)];
            p.playedToday = 0;
            p.matchMinutes.clear();
        }
}

void logMissingCompetition(const World& w, const TCalendarDay& day) {
    debugLog({"Den bez souteze:", std::to_string(w.dayIndex), day.code.str(), day.caption.str()});
}

}  // namespace

TCup* namedCompetitionOfDay(const World& w, const TCalendarDay& day) {
    const std::string code = day.code.str();
    if (code == "l") return w.leagueCup.get();
    if (code == "n") return w.nationalCup.get();
    if (code == "p") return w.preseasonCup.get();
    if (code == "euro") return w.euroCup.get();
    if (code == "jeuro") return w.jeuroCup.get();
    if (code == "wc") return w.worldCup.get();
    if (code == "ca") return w.caCup.get();
    // Other codes are club competitions found through cupIndex. "r" is refused even with a valid
    // index, since competitionOfDay chooses that competition by season.
    if (code.empty() || code == "r" || code == "k" || day.cupIndex < 0 ||
        size_t(day.cupIndex) >= w.clubCups.size())
        return nullptr;
    return w.clubCups[size_t(day.cupIndex)].get();
}

// Looks only at days already behind, so it turns true on the day after the club season's last one
// and stays true through a tournament that follows.
bool clubSeasonOver(const World& w) {
    for (int32_t d = 0; d < w.dayIndex; ++d)
        if (endsClubSeason(w, d)) return true;
    return false;
}

TCup* competitionOfDay(World& w, const TCalendarDay& day) {
    if (day.code == "r") return nationalDayCompetition(w, day, nullptr);
    return namedCompetitionOfDay(w, day);
}

// A competition with fewer rounds than there are national days sits out the first ones: with 6
// rounds it plays once kNationalTeamDays - matchday has come down to 6.
bool playsOnNationalDay(const TCup& cup, const TCalendarDay& day) {
    return cup.totalRounds() >= kNationalTeamDays - day.matchday;
}

// own may be null, in which case ownPlays is false, while others can still hold groups that play.
NationalDayPlay nationalDayPlay(const World& w, const TCalendarDay& day) {
    NationalDayPlay play;
    play.own = nationalDayCompetition(w, day, &play.others);
    play.ownPlays = play.own && playsOnNationalDay(*play.own, day);
    return play;
}

// Points of condition regained between two days; the first rule that fits decides. League to
// league gives 40, a national day before the league 100, a club cup day before it 20, and a league
// day before a club cup day 20.
int32_t conditionRecovery(const TCalendarDay& today, const TCalendarDay& tomorrow) {
    const std::string t = tomorrow.code.str(), d = today.code.str();
    const bool dayOff = d == "p" || d == "r";
    if (t == "p" || t == "r" || t == "k") return 100;
    if (t == "l") return d == "l" ? 40 : dayOff ? 100 : 20;
    if (t == "n") return 20;
    if (d == "l" || d == "n") return 20;
    if (dayOff) return 100;
    // What remains is a cup or tournament day followed by another: 40 within the same competition,
    // and otherwise 0 unless the next test holds.
    if (d == t) return 40;
    if (today.cupIndex > 0 && tomorrow.cupIndex > 0 && today.cupIndex > tomorrow.cupIndex) return 40;
    return 0;
}

void advanceDay(World& w, DayWorkTimes* times) {
    const TCalendarDay* todayPtr = calendarDayAt(w, w.dayIndex);
    const TCalendarDay* tomorrowPtr = calendarDayAt(w, w.dayIndex + 1);
    if (!todayPtr || !tomorrowPtr) return;  // the last day ends the season instead
    TCalendarDay& today = w.calendar[size_t(w.dayIndex)];
    const std::string code = today.code.str();
    const int32_t n = activeClubCount(w);
    // Declared outside the scopes of the WorkTimers, so it is destroyed after them and sees all
    // they booked, on the early return as well.
    RestTimer wholeDay(times);

    TCup* cup = nullptr;
    {
        WorkTimer timer(times, DayWork::matches);
        setActivityCode("DAY_CUP");
        if (code == "r") {
            const NationalDayPlay play = nationalDayPlay(w, today);
            // The other groups play their rounds whether or not the day's own competition has one.
            for (TCup* other : play.others) playCompetitionDay(w, *other);
            cup = play.own;
            if (cup && !play.ownPlays) {
                // No round of the competition today: only the day moves on.
                ++w.dayIndex;
                // Works on the day now reached. Returning here leaves out recovery, countdown,
                // building and upkeep for the day just passed.
                nominations(w);
                return;
            }
            if (cup) {
                // Noted before the matches are played, so that the results screen and
                // resultsOfInterest, which read the calendar entry, refer to the round of this
                // day.
                today.stageIndex = int8_t(cup->currentStage());
                today.roundIndex = int8_t(cup->currentRound());
            }
        } else {
            cup = competitionOfDay(w, today);
        }
        // A day without a competition is logged but not abandoned; the steps below still run and
        // the index moves on.
        if (!cup) logMissingCompetition(w, today);

        // The round screen leaves its picture on the wait screen.
        if (cup && !w.userNotPlayingToday && !w.simulationMode) uiPort().showRoundResults(w.dayIndex, *cup);
        setActivityCode("DAY_MATCH");
        if (cup) playCompetitionDay(w, *cup);
    }

    const TCalendarDay& day = w.calendar[size_t(w.dayIndex)];
    const TCalendarDay& next = w.calendar[size_t(w.dayIndex + 1)];
    // The order of these three counts: the news tells injuries from the match only, and fatigue,
    // which adds its own news, must see the recovered condition.
    matchNews(w, day);
    recoverCondition(w, n, day, next);
    fatigue(w, n);
    if (cup && !w.simulationMode && resultsOfInterest(w, *cup, day)) {
        uiPort().showRoundResults(w.dayIndex, *cup);
        // After the user's match the wait screen takes its short picture back.
        if (!w.userNotPlayingToday) uiPort().beginWaitScreen(0);
    }
    w.talentsTopNew = w.talentsHighNew = w.talentsNormalNew = 0;

    // Club cup and tournament days do not count down absences or build, so an injury's week is
    // measured in league, pre-season and national days.
    if (code == "l" || code == "p" || code == "r") {
        countDownAbsences(w);
        buildStadiumStep(w);
        if (code != "r") {
            WorkTimer timer(times, DayWork::business);
            setActivityCode("DAY_BUSI");
            runBusinessDay(w);
        }
    }
    if (code == "l") {
        WorkTimer timer(times, DayWork::leagueRound);
        setActivityCode("DAY_ROUND");
        processLeagueRound(w);
    }
    {
        // Follows the countdown and the league round, so tomorrow's availability is worked out
        // from the shortened absences.
        WorkTimer timer(times, DayWork::upkeep);
        setActivityCode("DAY_UPKEEP");
        dailyUpkeep(w);
    }
    // Both this and the upkeep above count from the day just played and must come before the index
    // moves.
    continentalShare(w, n);

    ++w.dayIndex;
    setActivityCode("DAY_NOMIN");
    snapshotUserTeam(w);
    nominations(w);
    clearDayMarks(w, n);
    // Loans end on reaching the last calendar day, since that day is not advanced itself: with 300
    // days, when dayIndex becomes 299.
    if (size_t(w.dayIndex) + 1 == w.calendar.size()) endLoans(w);
}

}  // namespace kvr
