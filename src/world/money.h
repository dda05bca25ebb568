#pragma once
// Money scaled to the user's country and league: prizes, starting accounts, ticket prices, match
// income and the initial stadium levels.
#include <cstdint>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

// numerator / denominator of a league's money fraction.
double moneyRatio(const Tliga& league);
double currentLeagueMoneyRatio();
double topLeagueMoneyRatio();
double topLeagueMoneyRatioOf(const Tliga& league);
double topLeagueMoneyRatioOf(const World& w, const Tliga& league);
int32_t scaleByTopLeagueRatio(const Tliga& league, int32_t amount);
int32_t scaleByTopLeagueRatio(const World& w, const Tliga& league, int32_t amount);
int32_t scaleByLeague(int32_t amount);

// Prize of final position p (1 = champion) in the user's league.
int32_t leaguePrizeMoney(int32_t position);
int32_t startingBalance(const Ttym& team);
void setTicketPrices(Ttym& team, const Tliga& league);
void setMatchIncomeRates();
void setMatchIncomeRates(World& w);
void initStadiumLevels();
// The pitch or facilities level a starting eleven's mean skill gives in a league of that level
// (0: none).
int8_t stadiumLevel(int32_t mean, int32_t leagueLevel);
// The stadium's quality coefficient (pitch + facilities), clamped to 2..20 for a club whose levels
// were never set, and the largest capacity it allows.
int32_t qualityCoefficient(const Ttym& team);
int32_t capacityLimit(int32_t coefficient);
// Stadium capacity of a synthesized team from its goalkeeper strength.
int32_t synthesizedCapacity(int32_t goalkeeperStrength);

// The one place where a team's account changes: the account and its finance line move by the same
// signed amount (income positive, costs negative), exactly, in 64 bits.
void bookMoney(Ttym& team, FinanceLine line, int64_t amount);
// The club's share of the continental competitions' prize pool, paid into the account when the
// club season ends. It never stood on a season line (the competitions keep it as the pending
// cup share), so none moves with it; the share itself stays until the new season clears it.
void payContinentalShare(Ttym& team);

// The stadium fund is the club's own money set aside for seats (in unscaled fund units): paying
// into it or taking it back moves no season line; the seats built from it are what the stadium
// line books, once.
int64_t moneyWithStadiumFund(const Ttym& team);
// Where the season's lines begin: the account with the stadium fund less what the lines already
// hold. Taken when a season starts, after the payments of its set-up (the sponsor's bonus, the
// competitions' money, the summer's seats), so that the start, the lines and the continental share
// once paid add up to the account with the fund, every payment counted once.
int64_t seasonStartMoney(const Ttym& team);
void payIntoStadiumFund(Ttym& team, int32_t fund);
void buildFromStadiumFund(Ttym& team, int32_t fund);
void takeBackStadiumFund(Ttym& team);

}  // namespace kvr
