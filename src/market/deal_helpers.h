#pragma once
// Small pieces the negotiation steps share: questions whose answer is always one of the offered
// buttons, the league level a club's players are valued at, squad searches by stored name, the
// career mark of a move and the tidy-up of a squad after a move.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "world/world_state.h"

namespace kvr {

inline constexpr int64_t kOutsideBudget = 300'000'000;

// The message box with up to three buttons; an answer that is none of them counts as `negative`.
std::string askUser(const Ttym* team, int32_t playerSlot, const std::string& title, const std::string& text,
                    const std::string& button1, const std::string& button2, const std::string& button3,
                    const std::string& negative);
// "Ano", "Počkat", "Ne" while the slot has not waited, else "Ano", "Ne"; the answer is one of them.
std::string askYesWaitNo(const Ttym* team, int32_t playerSlot, const std::string& title,
                         const std::string& text, bool waited);
// A box with "OK" only.
void tellUser(const std::string& title, const std::string& text);
void tellUser(const Ttym& team, int32_t playerSlot, const std::string& title, const std::string& text);

// Batch simulation without the developer switch that lets offers for the user's players through.
bool userQuestionsSilenced(const World& w);
bool isUserTeamKey(const World& w, std::string_view key);

// The level 1..3 a club's players are valued at: that of the league of `leagueCode` ("*" ignored);
// for the pseudo-league of other teams and unknown codes, that of the club where its key plays
// (clubMoneyLevel).
int32_t valuationLevel(const World& w, const std::string& leagueCode, const Ttym& club);

// His value at that level with the running value change; never beyond 32 bits.
int32_t valueAtLevel(const Thrac& player, int32_t level);
// An amount with "," between groups of three digits.
std::string money(int64_t amount);

// The first squad slot 1..30 whose stored name is exactly `name`; 0 when none.
int32_t squadSlotOfStoredName(const Ttym& team, const Text<40>& name);

// Loads a club outside the league slots through the team lookup; false (with a log line) when the
// key names no team.
bool loadOutsideClub(const std::string& key, Ttym& team);

// The career row of this season names the old club, ", " and the new club's short name (cut to 40
// characters); a player without career rows gets this season's row.
void markMoveInCareer(Thrac& player, const Ttym& oldClub, const Ttym& newClub);

// Better available players of the same position move into the eleven (slots 12..30), then onto the
// bench (slots 17..30): better by FS + TS, or by the given score.
void promoteBetterReserves(Ttym& team);
void promoteBetterReserves(Ttym& team, const std::function<int32_t(const Thrac&)>& score);

// The reserves of each position behind a player: seniors of slots 12..30 who are not on loan, less
// the youth and borrowed players of the eleven.
int32_t positionCover(const Ttym& team, const Text<1>& position);

// The short name a club without one gets from the end of its name: characters taken backwards
// until a blank once more than three are taken; at most 20.
std::string shortNameFromName(std::string_view name);

// "Tým si hráče cení alespoň na " and its kin: the hint of a refused price, by the reason letter.
std::string priceReasonHint(char reason, const Ttym& club);

// The price one unit above `price`, the unit being 10^(d-2) for a value of d digits (at least 1).
int32_t counterOfferAbove(int32_t value, int32_t price);

}  // namespace kvr
