#pragma once
// How players change over a season and the personal outcomes drawn for them: development plans,
// condition loss, form, injuries, stable hashed outcomes and the terms of a free transfer.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/random.h"
#include "world/records.h"

namespace kvr {

// Draws the talent when not yet drawn and fills the schedules of skill gains and drops over the R
// league rounds (at most one change per round).
void playerDevelopmentPlan(Thrac& player, int32_t rounds);
void playerDevelopmentPlan(Thrac& player, int32_t rounds, Random& random);
// FS and TS gains of this season (0..3 in all).
std::pair<int32_t, int32_t> improvementCounts(const Thrac& player);
std::pair<int32_t, int32_t> improvementCounts(const Thrac& player, Random& random);
// FS and TS declines of this season (0..3 in all).
std::pair<int32_t, int32_t> declineCounts(const Thrac& player);
std::pair<int32_t, int32_t> declineCounts(const Thrac& player, Random& random);

// Mean condition points lost per minute of play at that age; none above 100.
double conditionLossByAge(int32_t age);
int8_t randomFormForSlot(int32_t slot);
int8_t randomFormForSlot(int32_t slot, Random& random);
int32_t randomInjuryWeeks(bool longInjury);
int32_t randomInjuryWeeks(bool longInjury, Random& random);

// String hash over the cp1250 codes of the text: rotate left by 2, then xor the code.
uint32_t nameHash(std::string_view text);
uint32_t nameHashMod(std::string_view text, uint32_t modulus);
bool isAgeHashSeason(const Thrac& player);
int32_t ageHashRound(const Thrac& player);

// Terms a player asks for a free-transfer contract, in this order.
struct FreeTransferTerms {
    int32_t signingBonus = 0;
    int32_t clubFee = 0;
    int32_t monthlyWage = 0;
    int32_t contractYears = 0;
    int32_t minimumPlayingTime = 0;  // percent
};
void contractDemands(const Ttym& team, int32_t slot, int32_t level, FreeTransferTerms& terms,
                     double referenceAverage);
bool playerAcceptsTeam(const Thrac& player, int32_t playerLevel, int32_t clubLevel, double clubAverage);
bool veteranRefusesTransfer(const Thrac& player, const Ttym& team);

}  // namespace kvr
