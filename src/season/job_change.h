#pragma once
// The user's decision at the season's end: the final tables, then the evaluation with its job
// offers (or a scenario's planned move, or the batch simulation's random move), and the change of
// team itself: the old club to the computer, the new team (and its league) to the user.
#include <cstdint>
#include <optional>
#include <string>

#include "world/world_state.h"

namespace kvr {

// The scenario's own transfer at this season's end (its change "prestup" for the coming season,
// while goals are open): the league and row it takes the user to, and the team's name.
struct ScenarioTransfer {
    int32_t league = 0;
    int32_t row = 0;
    std::string teamName;
};
std::optional<ScenarioTransfer> scenarioTransfer(const World& w);

// The final-tables screen; in batch simulation only when its developer box asks for it. The
// coaching challenge is rolled only for a screen that shows; the club the user offered his services
// to becomes challengeClub (cleared at every season end).
void showSeasonFinalTables(World& w);

// Sets w.newTeamRow and w.newTeamLeague: the evaluation's choice (not in batch simulation), a
// scenario's move for the coming season, the batch simulation's random club.
void decideJobChange(World& w);

// The old club's bench in the computer's shape (a defender, two midfielders and a forward in
// slots 13 to 16) and its best line-up; its origin is its strength.
void handOverToComputer(World& w, int32_t slot);

// Slot 25 as the national team of the country the user now coaches: id, key, country, style "n"
// and aggression 50.
void setUpNationalSlot(World& w, const Tcountry& country);

// The running season becomes the new team's, as if its record had begun with it: its team, league
// goal, league places so far, strength and money at the start (a club's money at its season's end
// once that is over; a national team's season has none), the board's targets in the competitions it
// plays, and match figures, records, best players and trades begun again. The season's time, its
// competitions' winners, loadings, the league's table and best lists and the calendar it was built
// for (Tsezona.national) stay. Nothing for a record not yet begun (the season's end writes it).
void rebaseSeasonRecord(World& w);

// The one way the user's team changes, whatever moves him (a job offer, the coaching challenge, a
// scenario, the batch simulation, the developer's switch): to row `row` of league `league` (25: the
// national team of the league's country). A club of another league brings its league in as the
// running one. Then everything that follows the user's team is derived again from it: his part in
// each running competition and the stage he has reached there, and the running season's record
// (rebaseSeasonRecord). Nothing happens for a row that names no team.
void changeUserTeam(World& w, int32_t league, int32_t row);

// The season's end's move to w.newTeamRow of league w.newTeamLeague (nothing when the row is 0):
// the saved line-ups and the new club's shortlist row go, the old club passes to the computer,
// then changeUserTeam.
void changeTeam(World& w);

}  // namespace kvr
