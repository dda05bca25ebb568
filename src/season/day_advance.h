#pragma once
// One calendar day: the day's competition and its matches, the match news of the user's team,
// condition recovery and fatigue, the round screens, absences, stadium building, the market's
// business day, the league round, the daily upkeep, the continental market share, the day index
// moving on, the season snapshot, nominations and the loans of the last day.
#include <array>
#include <cstdint>
#include <vector>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

// The kinds of work of a day, for whoever measures where the time goes.
enum class DayWork : int { matches = 0, business, leagueRound, upkeep, rest, count };
using DayWorkTimes = std::array<int64_t, size_t(DayWork::count)>;  // nanoseconds

// Advances the world by exactly one calendar day. The caller sets w.userNotPlayingToday first and
// never calls it on the last day ("k"). With `times`, the time of each kind of work is added in.
void advanceDay(World& w, DayWorkTimes* times = nullptr);

// The competition a calendar day plays: the league, the national cup, the pre-season tournament,
// a final tournament, a club competition by the day's index, and on national-team days the
// season's friendly league or qualification. nullptr when the world has none for the day.
TCup* competitionOfDay(World& w, const TCalendarDay& day);

// The same for every day but the national-team days ("r"), which choose their competition when
// played: nullptr for those. Asks nothing of the world beyond reading it.
TCup* namedCompetitionOfDay(const World& w, const TCalendarDay& day);

// What a national-team day plays: `own`, the day's competition (the season's qualification or the
// friendly league; nullptr when there is none), when `ownPlays`; before it `others`, the other
// qualification groups. A competition of fewer rounds than there are national-team days plays on
// the last of them.
struct NationalDayPlay {
    TCup* own = nullptr;
    bool ownPlays = false;
    std::vector<TCup*> others;
};
NationalDayPlay nationalDayPlay(const World& w, const TCalendarDay& day);
// Whether the competition plays a round on the national-team day, by the day's number.
bool playsOnNationalDay(const TCup& cup, const TCalendarDay& day);

// The club season is over: its last day (the one before the season's end or its tournament) has
// been played, which paid the clubs' continental shares and took a club's season end money.
bool clubSeasonOver(const World& w);

// How much condition a player recovers overnight between today's and tomorrow's days.
int32_t conditionRecovery(const TCalendarDay& today, const TCalendarDay& tomorrow);

}  // namespace kvr
