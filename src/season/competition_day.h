#pragma once
// The fixtures of one competition on today's calendar day: both teams loaded into the match slots,
// the user's line-up, the venue, the computer teams' line-ups, the match, injuries and suspensions,
// the teams written back where they live and the result handed to the competition.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/random.h"
#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

// Plays the current round of the competition (its stage and round as they stand at the start).
void playCompetitionDay(World& w, TCup& cup);
// Readies both match teams: condition and form of fresh players, unavailable match players
// replaced (by a reserve, a generated youth, or fielded anyway), the best fit players picked,
// shirt numbers. The user's own team is left as he set it, except in batch simulation.
void prepareAiLineups(World& w);
// The same rule for one team wherever it stands.
void prepareComputerLineup(World& w, Ttym& team);
// After a match: the suspensions of the day's kind counted down and new ones from the cards (a
// league ban every fourth yellow, a continental or cup ban at the third; a red card overrides);
// on national-team days absences and injuries last to the next national match at most.
void countSuspensions(World& w, Ttym& team, const TCalendarDay& day);
// The condition of a computer player whose condition was never set, after a simulated match.
double expectedCondition(int32_t age, int32_t slot, Random& random);

// A generated player's stored name: a name of the nation with the generated mark "*", drawn again
// while any player of the world holds it.
std::string uniqueGeneratedPlayerName(World& w, std::string_view nation);

}  // namespace kvr
