/*
 * Turns a league's money fraction, level and club count into prizes, ticket prices and match
 * costs, derives stadium levels from the starters' skills, and moves amounts between a club's
 * account, its finance lines and its stadium fund. Most scaling reads the current league of the
 * global world, so that league has to be set first. Ticket prices must be set before the match
 * income rates, which are computed from the user's prices. The stadium fund is kept in unscaled
 * units and converted each time it meets the account, so both sides agree while the current league
 * stays the same.
 */
#include "world/money.h"
#include "world/lookups.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/arith.h"
#include "core/strings.h"
#include "world/strength.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Amounts are 32-bit; a product that leaves that range is an error, never a wrapped figure.
int32_t checked32(int64_t v) {
    // The test works on the 64-bit value, so callers have to widen before they multiply; a product
    // already taken in 32 bits would arrive here wrapped.
    if (v < INT32_MIN || v > INT32_MAX) raise("Částka %lld je mimo povolený rozsah.", (long long)v);
    return int32_t(v);
}

int32_t leaguePrizeBase(const Tliga& league) {
    // A first-level league that still has promotion targets is not the top of its country and gets
    // the smaller base.
    if (league.level == 1) return league.promotionTargets.empty() ? 1500000 : 200000;
    if (league.level == 2) return 25000;
    return 2500;
}

// trunc(t x amount) for the money fraction t, exact: in floating point, t x 100 x (0.6 x 18² + 30)
// comes out a hair below 11,220 and the cut loses a whole unit.
int64_t truncScaled(const TMoneyFraction& t, int64_t amount) {
    if (t.denominator == 0) raise("Money fraction %d/0", int(t.numerator));
    // Multiplying before dividing keeps the fraction's digits: 3/5 of 52,800 gives 31,680, while
    // 3/5 taken first would be 0.
    return amount * t.numerator / t.denominator;
}

// The first league in the country's list supplies the fraction, whatever the level of the league
// passed in.
const TMoneyFraction& topLeagueMoneyFraction(const World& w, const Tliga& league) {
    const Tcountry& country = w.countries.at(w.countryCodeMap.get(league.country.str()));
    if (country.leagues.empty()) raise("Země %s nemá žádnou ligu.", country.code.str());
    return w.leagues.at(country.leagues[0]).moneyFraction;
}

// Word prices: a price beyond the field's range is held at its top.
uint16_t ticketPrice(int32_t price) {
    // The callers pass at least 100, so no lower bound is needed before the unsigned cast.
    return uint16_t(std::min<int32_t>(price, 65535));
}

}  // namespace

double moneyRatio(const Tliga& league) {
    return double(league.moneyFraction.numerator) / double(league.moneyFraction.denominator);
}

double currentLeagueMoneyRatio() {
    return moneyRatio(world().currentLeague);
}

double topLeagueMoneyRatio() {
    return topLeagueMoneyRatioOf(world().currentLeague);
}

double topLeagueMoneyRatioOf(const Tliga& league) {
    return topLeagueMoneyRatioOf(world(), league);
}

double topLeagueMoneyRatioOf(const World& w, const Tliga& league) {
    const TMoneyFraction& t = topLeagueMoneyFraction(w, league);
    return double(t.numerator) / double(t.denominator);
}

int32_t scaleByTopLeagueRatio(const Tliga& league, int32_t amount) {
    return scaleByTopLeagueRatio(world(), league, amount);
}

int32_t scaleByTopLeagueRatio(const World& w, const Tliga& league, int32_t amount) {
    return roundEven(topLeagueMoneyRatioOf(w, league) * amount);
}

// In total the amount is multiplied by 40 or 28 in a first-level league, depending on whether the
// country's top ratio is above 0.5, and by 12 elsewhere: 1,000 fund units are 40,000, 28,000 or
// 12,000. Both products are range-checked, so a large amount raises an error.
int32_t scaleByLeague(int32_t amount) {
    int64_t factor = 3;
    if (world().currentLeague.level == 1) factor = topLeagueMoneyRatio() > 0.5 ? 10 : 7;
    return checked32(4 * int64_t(checked32(factor * amount)));
}

// The last club gets one share and the champion n shares; the factor 20 / n then makes the
// champion's prize 20 bases at any league size. With 16 clubs, base 25,000 and ratio 1, the
// champion gets 400,000 x 1.25 = 500,000 and the last club 31,250.
int32_t leaguePrizeMoney(int32_t position) {
    const Tliga& league = world().currentLeague;
    const int32_t n = league.clubCount;
    const double r = currentLeagueMoneyRatio();
    const int32_t share = checked32(int64_t(n + 1 - position) * leaguePrizeBase(league));
    return roundEven(r * (20.0 / n) * share);
}

// The level comes from the team's own league, found by its key, not from the current league.
int32_t startingBalance(const Ttym& team) {
    const float s = float(teamStrength(team) / 22.0);
    const Tliga& league = leagueOfTeam(team.key.str());
    return 2 * playerValue(league.level, s, s);
}

// p is the league price and c, which grows with its square root, the cup price; slot 0 takes p,
// slot 1 70% of it and slot 2 c. For level 1 without promotion targets, average 45 and fraction 1:
// p = 68,800 / 55 = 1,250 and c = 2,333, which gives prices of 5,000, 3,500 and 9,300.
void setTicketPrices(Ttym& team, const Tliga& league) {
    const int64_t a = teamAverage(team);
    // The top league's money fraction of the current league's country.
    const TMoneyFraction& t = topLeagueMoneyFraction(world(), world().currentLeague);
    int32_t p = 0;
    int32_t c = 0;
    // The squares and products are taken in integers: t x 0.8 x 100 x (2 x (a - 35)² + 660) is
    // t x (160 x (a - 35)² + 52,800), and so on.
    if (league.level == 1) {
        // The curve starts at 52,800 / 55 = 960, so with a fraction of 1 it meets the flat price
        // at 35. The flat price itself is not scaled by the fraction.
        p = a < 35 ? 960 : checked32(truncScaled(t, 160 * (a - 35) * (a - 35) + 52800) / 55);
        c = truncInt(std::sqrt(double(p)) * 66);
        if (!league.promotionTargets.empty()) {
            p = p / 2;
            c = roundEven(c / 2.0);
        }
    } else if (league.level == 2) {
        p = a < 30 ? 54 : checked32(truncScaled(t, 60 * (a - 30) * (a - 30) + 3000) / 55);
        c = truncInt(std::sqrt(double(p)) * 50);
    } else if (league.level == 3) {
        p = checked32(truncScaled(t, 200 * a) / 165);
        c = truncInt(std::sqrt(double(p)) * 66);
    }
    // Prices are whole hundreds and at least 100. A level outside 1..3 leaves p and c at 0 and so
    // ends at that minimum.
    team.ticketPrices[1] = ticketPrice(std::max(100, roundEven(4.0 * p * 0.7 / 100) * 100));
    team.ticketPrices[0] = ticketPrice(std::max(100, roundEven(4.0 * p / 100) * 100));
    team.ticketPrices[2] = ticketPrice(std::max(100, roundEven(4.0 * c / 100) * 100));
}

void setMatchIncomeRates() {
    setMatchIncomeRates(world());
}

void setMatchIncomeRates(World& w) {
    const Ttym& user = w.leagueTeams.at(w.userTeamSlot);
    w.leagueMatchCostRate = (long double)(user.ticketPrices[0]) / 500;
    w.cupMatchCostRate = (long double)(user.ticketPrices[2]) / 500;
    // Each level down divides the cost by four: at ratio 1 it is 10,000, then 2,500, then 625.
    w.leagueMatchCost =
        roundEven(moneyRatio(w.currentLeague) * 10000 / std::pow(4.0, w.currentLeague.level - 1));
    w.cupMatchCost = 100000;
}

void initStadiumLevels() {
    World& w = world();
    const int n = std::min<int>(w.currentLeague.clubCount, 24);
    const int level = w.currentLeague.level;
    for (int i = 1; i <= n; ++i) {
        Ttym& team = w.leagueTeams[i];
        // A club that already has a pitch level keeps both of its levels here, though the sharing
        // pass below can still raise them.
        if (team.pitch >= 1) continue;
        int32_t fs = 0;
        int32_t ts = 0;
        for (int slot = 1; slot <= kLastStarterSlot; ++slot) {
            fs += team.players[slot].fs;
            ts += team.players[slot].ts;
        }
        // Field skill sets the pitch and technical skill the facilities; a result of 0 leaves the
        // stored level untouched.
        if (const int8_t pitch = stadiumLevel(fs / 11, level)) team.pitch = pitch;
        if (const int8_t facilities = stadiumLevel(ts / 11, level)) team.facilities = facilities;
    }
    // Clubs sharing a stadium share its best levels.
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (i == j) continue;
            Ttym& a = w.leagueTeams[i];
            Ttym& b = w.leagueTeams[j];
            if (a.stadiumName != b.stadiumName) continue;
            // Clubs are compared by the sum of both levels, and the pair is copied together. Equal
            // sums with a different split, such as 5 + 6 and 6 + 5, stay as they are.
            if (a.pitch + a.facilities > b.pitch + b.facilities) {
                b.pitch = a.pitch;
                b.facilities = a.facilities;
            }
        }
    }
}

// A mean of 45 gives level 7 in a first-level league but 6 in the two below.
int8_t stadiumLevel(int32_t mean, int32_t leagueLevel) {
    if (mean > 50 || leagueLevel < 1 || leagueLevel > 3) return 0;
    if (leagueLevel == 1) {
        if (mean <= 42) return 5;
        if (mean <= 44) return 6;
        if (mean <= 46) return 7;
        return 8;
    }
    if (mean < 32) return 1;
    if (mean <= 34) return 2;
    if (mean <= 37) return 3;
    if (mean <= 40) return 4;
    if (mean <= 42) return 5;
    return 6;
}

int32_t qualityCoefficient(const Ttym& team) {
    return std::clamp<int32_t>(int32_t(team.pitch) + team.facilities, 2, 20);
}

int32_t capacityLimit(int32_t coefficient) {
    static constexpr std::array<int32_t, 19> kLimits = {2000,  3000,  4000,   5000,   8000,  10000, 12000,
                                                        15000, 18000, 20000,  25000,  30000, 40000, 60000,
                                                        70000, 80000, 100000, 120000, 150000};
    // Coefficient 2 is the first entry, so 12 reads index 10 and allows 25,000.
    return kLimits[size_t(std::clamp<int32_t>(coefficient, 2, 20) - 2)];
}

int32_t synthesizedCapacity(int32_t goalkeeperStrength) {
    const double g = goalkeeperStrength;
    // The fifth power is taken in floating point, as it soon outgrows 32 bits. Strength 50 gives
    // 31,250 seats; strength 20 would give 320 and is lifted to 400.
    return std::max(400, roundEven(g * g * g * g * g / 10000));
}

void bookMoney(Ttym& team, FinanceLine line, int64_t amount) {
    team.money += amount;
    team.finance[line] += amount;
}

void payContinentalShare(Ttym& team) {
    team.money += team.cupShare;
}

int64_t moneyWithStadiumFund(const Ttym& team) {
    return team.money + scaleByLeague(team.stadiumFund);
}

// With 900,000 on the account, a fund worth 100,000 and lines adding up to 300,000, the season
// started at 700,000.
int64_t seasonStartMoney(const Ttym& team) {
    int64_t lines = 0;
    for (const int64_t line : team.finance) lines += line;
    return moneyWithStadiumFund(team) - lines;
}

// The account falls by exactly what the fund gains in scaled money, so moneyWithStadiumFund stays
// the same.
void payIntoStadiumFund(Ttym& team, int32_t fund) {
    team.money -= scaleByLeague(fund);
    team.stadiumFund += fund;
}

// The account is not touched, because the money left it when it was paid in. Fund and stadium line
// fall by the same scaled amount, which keeps seasonStartMoney unchanged.
void buildFromStadiumFund(Ttym& team, int32_t fund) {
    team.stadiumFund -= fund;
    team.finance[financeStadium] -= scaleByLeague(fund);
}

void takeBackStadiumFund(Ttym& team) {
    // The fund must be converted before it is cleared.
    team.money += scaleByLeague(team.stadiumFund);
    team.stadiumFund = 0;
}

}  // namespace kvr
