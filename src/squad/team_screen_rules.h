#pragma once
// The team screen's rules without the screen: which view of a team the user gets, the captain it
// shows, the checks before he may leave his line-up, and the one way every opener shows a team and
// writes it back where it lives.
#include <cstdint>
#include <string>
#include <string_view>

#include "world/records.h"
#include "world/team_screen_request.h"

namespace kvr {

struct World;

// 0 the user's club, 1 a club of his league, 2 a club of another league, 3 the choice of a club for
// a new career, 4 the national team he coaches, 5 a team without a league, 6 a job offer or an
// approach.
enum TeamViewMode : int {
    viewOwnClub = 0,
    viewLeagueClub = 1,
    viewOtherClub = 2,
    viewNewCareer = 3,
    viewCoachedNation = 4,
    viewNoLeague = 5,
    viewOffer = 6,
};
int teamViewMode(const World& w, const Ttym& team, const TeamScreenRequest& request);
// Modes in which the user arranges the squad and its tactics.
inline bool isTacticsMode(int mode) {
    return mode == viewOwnClub || mode == viewCoachedNation;
}

// A team shown in its country's look: the national team he coaches, a team without a league, and a
// job offer of a team that is no club. Crest, big logo and stadium photo are then the country's
// (its national stadium, else its team's photo), and the flag and country line give way.
bool showsCountryLook(const World& w, const Ttym& team, int mode);

// The season's money (ten lines, each over its separator line) belongs to the user's own club and
// the clubs of his league only: a job offer, like any other view, leaves it out.
inline bool showsFinancePanel(int mode) {
    return mode == viewOwnClub || mode == viewLeagueClub;
}
inline constexpr int kFinanceLines = 10;
// The finance lines' rows: the first one's top and each row's height; a row's separator line is
// its lowest pixel row. The right-hand column they share with the stadium keeps clear of the
// takers' panel and the round button of their automatic choice beside it (up to x 1003).
inline constexpr int kFinanceTop = 372, kFinanceRowHeight = 20;
inline constexpr int kFinanceLeft = 1010, kFinanceRight = 1250;

// The user's club (or the national team he coaches) in the league slots; nullptr before a career.
const Ttym* userTeam(const World& w);
// The key under which the user's own team is opened: his club's, or the coached country's code.
std::string userTeamKey(const World& w);

// Another team shown without a captain gets the one the automatic choice would make.
void captainForDisplay(const World& w, Ttym& team);

// The checks of the back button: duplicate shirt numbers (only them when there are any), then
// before a match every unavailable player of the match squad, the captain and the three takers.
// Every box is shown in turn; true when the screen may close.
bool teamScreenMayClose(Ttym& team, int mode, bool preMatch);

// The question of the choice button and what it is answered with ("Ano" chooses).
bool confirmTeamChoice(const Ttym& team, int mode, bool interestMode);

// After the user's own club was looked at outside the pre-match step: the season's snapshot of his
// team follows the squad.
void refreshSeasonSnapshot(World& w, const Ttym& shown);

// Every opener's way to the team screen: the team comes from the league's active slot of its key,
// or from the team lookup (the coached national team with its stored captain and tactics); after
// the screen it goes back to that slot, or into the national pools and settings. Returns whether
// the user chose the team.
bool openTeamScreen(World& w, std::string_view teamKey, const TeamScreenRequest& request = {});

}  // namespace kvr
