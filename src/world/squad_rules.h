#pragma once
// Rules of a squad that the squad list, the formation board, the tactics screen and the team
// screen share: which two slots may exchange players, the starters kept in order of their lines,
// duplicate shirt numbers, the status marks and texts of the squad list, and the captain and
// set-piece takers resolved against the eleven.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/records.h"

namespace kvr {

struct World;

// --- Exchanging players ---

// Line of a position letter: "B" 0, "O" 1, "Z" 2, "U" 3; -1 for any other letter or none.
int squadLine(const Thrac& p);

// Whether the players of slots a and b (1..30) may exchange places: a goalkeeper stays a goalkeeper
// while either slot is in the match squad (1..16), and an exchange that changes the lines of the
// eleven must leave 3 to 5 defenders, 3 to 5 midfielders and 1 to 4 forwards. An exchange that
// would leave an empty record among the eleven is refused.
bool canSwap(const Ttym& team, int a, int b);

// The defenders, midfielders and forwards of slots 2..11 sorted by line over the slots they hold,
// each line keeping its order; a slot with another letter or an empty record keeps its place.
void regroupStarters(Ttym& team);
// The same for the reserves 17..30: goalkeepers, defenders, midfielders, forwards.
void regroupReserves(Ttym& team);
// Exchanges the records of slots a and b and regroups the starters.
void swapSquadSlots(Ttym& team, int a, int b);

// --- Shirt numbers ---

// Entry s is true when the shirt number of slot s was already worn by an earlier slot (only the
// later of two players with one number is marked; number 0 never counts).
std::array<bool, kSquadSize + 1> duplicateNumbers(const Ttym& team);
bool hasDuplicateNumbers(const Ttym& team);
std::string shirtNumberText(int number);  // "--" for 0

// --- Marks and texts of the squad list ---

// What the squad list needs to know beyond the team itself (its screen asks the competitions).
struct SquadMarkContext {
    bool playsToday = false;        // the team has a match today
    bool userTeamByKey = false;     // the team has the key of the user's club
    bool userTeamById = false;      // the team has the id of the user's club
    int32_t leagueRound = 0;        // the next round of the user's league (1-based)
    bool lastLeagueRounds = false;  // at most five league rounds are left
    bool activeTeam = false;        // the team holds one of the league's active slots
    std::string dayCode;            // today's calendar code
    bool clubCompetitionDay = false;
};

// The status icons beside a player's name, in the order they are drawn from the right edge.
std::vector<std::string> squadStatusIcons(const World& w, const Ttym& team, int slot,
                                          const SquadMarkContext& context);

// A loaned-out player shows his record at the borrowing club of the league (slot -value); when
// that slot or his name cannot be found, his own record.
const Thrac& shownPlayerRecord(const World& w, const Ttym& team, int slot);

// The condition as a whole number (0 for a value that is not a number).
int conditionPercent(double condition);
// The colour of the condition shown as a whole number: 0 above 85 (white), 1 above 75 (yellow),
// 2 above 65 (orange), 3 otherwise (red).
int conditionBand(double condition);
// The battery band of a condition: 3 above 85, 2 above 75, 1 above 65, else 0.
int batteryBandOf(double condition);

// Column texts: the contract ("3 roky", "4 záp."), the value ("1,2M €", "Dorost", "Hostuje") and
// the salary ("12,000€", "-"). A player on loan reads "Hostuje" whichever club lent him.
std::string contractText(const Thrac& p);
std::string valueText(const Thrac& p);
std::string salaryText(const Thrac& p);
// The price column of a league club's squad list ("268K €"): "--    " for a youth and for a player
// on loan, lent or borrowed, within the league or across it; "        --" when a skill is hidden.
std::string listPriceText(const Thrac& p);

// The formation board's summary of the eleven (in a match those still able to play): average skill,
// for a club the value of those worth more than 50, and average age: "24,5 - 3,2M - 26,1 let".
// With nobody counted the averages are 0.
std::string formationSummaryText(const Ttym& team, bool matchMode, bool nationalTeam);

// --- Captain and set-piece takers ---

enum class TeamRole { captain = 0, corner = 1, freeKick = 2, penalty = 3 };

// The takers by stored name, so that a choice follows its player when the squad order changes.
struct TakerNames {
    std::string corner, freeKick, penalty;
    std::string& of(TeamRole role);
};
TakerNames takerNamesOf(const Ttym& team);

// Shirt numbers of the role holders found among the eleven; 0 for a role nobody holds.
struct RoleNumbers {
    std::array<int, 4> number{};  // by TeamRole
    bool anyMissing() const;
};

// Finds the captain and the takers among starters 1..11 with a shirt number (in a match also not
// injured and not sent off): the taker slots follow their names; a role nobody holds is dropped
// (the captain cleared, the taker slot 0).
RoleNumbers resolveRoles(Ttym& team, const TakerNames& names, bool matchMode);
// Whether a role may be given to the starter of a slot: never to an empty slot, never a set
// piece to the goalkeeper, and in a match never to an injured or sent-off player.
bool canTakeRole(const Ttym& team, TeamRole role, int slot, bool matchMode);
// Gives the role to the starter of the slot (refused as canTakeRole refuses).
bool assignRole(Ttym& team, TakerNames& names, TeamRole role, int slot, bool matchMode);
// Fills every role that resolveRoles found missing with the automatic choice.
void fillMissingRoles(Ttym& team, TakerNames& names, const RoleNumbers& numbers);

// The checks before the user leaves his line-up: a missing captain (or one outside the eleven; in a
// match also one sent off or injured) is offered to be chosen automatically, each missing taker (in
// a match also one who cannot play on) is reported. Every box is shown; true when none refused.
bool checkRolesBeforeLeaving(Ttym& team, bool matchMode);

}  // namespace kvr
