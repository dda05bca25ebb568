#pragma once
// The choices a coach would otherwise make by hand: play style, set-piece takers, captain; and the
// squad checks asked before a player may leave.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/records.h"

namespace kvr {

// "n" normal, "p" passing, "l" crosses, "b" breakthroughs, from the fit starters of slots 2..11.
std::string chooseAutoStyle(const Ttym& team);
// Pass, cross and breakthrough percentages of a style; any other letter leaves them unchanged.
void stylePercentages(std::string_view style, std::array<int32_t, 3>& percentages);

int32_t pickCornerTaker(const Ttym& team);    // slot 2..11
int32_t pickFreeKickTaker(const Ttym& team);  // slot 2..11
int32_t pickPenaltyTaker(const Ttym& team);   // slot 1..11, 0 when nobody qualifies
// Writes the captain's stored name; leaves it as it was when nobody qualifies.
void pickCaptainName(const Ttym& team, std::string& name);
int32_t pickCaptainSlot(const Ttym& team);  // slot 1..11, 0 when nobody qualifies

// Whether a computer club may let the player of this slot go.
bool canPlayerLeave(int32_t slot, const Ttym& team);
int32_t countOutfieldPlayers(const Ttym& team);  // own senior outfield players
int32_t countRegularPlayers(const Ttym& team);   // own senior players
bool isNationalCoach();

bool isPhysicalSkillHidden(const Thrac& player);
bool isTechnicalSkillHidden(const Thrac& player);
bool isExcludedFromAiPurchase(const Thrac& player, const Ttym& team);

// Labels of the pages of a paged list grid: "first - last", or "first" for a one-row page.
std::vector<std::string> pageLabels(int32_t rowCount, int32_t rowsPerPage);

}  // namespace kvr
