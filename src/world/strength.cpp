#include "world/strength.h"
#include "world/lookups.h"
#include "world/team_store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/arith.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr int kGroupPlaces = 5;

double power(double base, int exponent) {
    double r = 1.0;
    for (int i = 0; i < exponent; ++i) r *= base;
    return r;
}

// The curve of a level at or above its floor, before the three-digit cut.
int32_t valueCurve(int32_t level, double s) {
    switch (level) {
        case 1:
            return roundEven((power(s - 30, 5) * 562 * 1.15 + 10000000) / 55);
        case 2:
            return roundEven((power(s - 26, 5) * 25 + 500000) / 55);
        default:
            return roundEven((power(s - 15, 6) * 0.02 + 150000) / 55);
    }
}

double valueFloor(int32_t level) {
    return level == 1 ? 33 : level == 2 ? 23 : 20;
}

constexpr int32_t kMinimumValue = 1000;

}  // namespace

int32_t teamStrength(const Ttym& team) {
    std::array<int32_t, 4> floors;
    return teamStrength(team, floors);
}

int32_t teamStrength(const Ttym& team, std::array<int32_t, 4>& floors) {
    // Places of the formation: one goalkeeper, the rest from the letters of slots 2..11.
    int places[4] = {1, 0, 0, 0};
    for (int slot = 2; slot <= kLastStarterSlot; ++slot) {
        const int g = playerPositionIndex(team.players[slot]);
        places[g == 0 ? 3 : g] += 1;
    }
    // A group never holds more than five places, whatever the letters say.
    for (int& n : places) n = std::min(n, kGroupPlaces);

    // Skill sums of each group, descending; a group keeps at most kGroupPlaces (no allocation: the
    // market computes this for every club of the world each league day).
    int best[4][kGroupPlaces];
    int size[4] = {0, 0, 0, 0};
    for (int slot = 1; slot <= kSquadSize; ++slot) {
        const Thrac& p = team.players[slot];
        if (p.name.empty()) break;
        const int g = playerPositionIndex(p);
        const int sum = playerSkillSum(p);
        if (places[g] == 0) continue;
        int& n = size[g];
        int* list = best[g];
        if (n >= places[g]) {
            if (sum <= list[n - 1]) continue;
            --n;
        }
        // Behind members with an equal sum: the lower slot stays ahead.
        int at = n;
        while (at > 0 && list[at - 1] < sum) {
            list[at] = list[at - 1];
            --at;
        }
        list[at] = sum;
        ++n;
    }
    int32_t total = 0;
    for (int g = 0; g < 4; ++g) {
        for (int i = 0; i < size[g]; ++i) total += best[g][i];
        floors[size_t(g)] = places[g] == 0        ? INT32_MAX
                            : size[g] < places[g] ? INT32_MIN
                                                  : best[g][size[g] - 1];
    }
    return total;
}

bool followSkillChange(int32_t& strength, const std::array<int32_t, 4>& floors, int32_t group, int32_t before,
                       int32_t after) {
    if (group < 0 || group > 3) return false;
    const int32_t floor = floors[size_t(group)];
    // Below the floor before and not above it after: the counted sums are the same, and so is the
    // floor (a sum equal to it fills the place it would).
    if (before < floor && after <= floor) return true;
    // Above the floor before and not below it after: he still counts, and nobody else moves.
    if (before > floor && after >= floor) {
        strength += after - before;
        return true;
    }
    return false;
}

int32_t teamAverage(const Ttym& team) {
    const int32_t s = teamStrength(team);
    return s >= 0 ? s / 22 : -((-s + 21) / 22);
}

double teamAverageFloat(const Ttym& team) {
    return teamStrength(team) / 22.0;
}

int32_t teamAverageRounded(const Ttym& team) {
    return roundEven(teamStrength(team) / 22.0);
}

int32_t teamStrengthById(int32_t teamId) {
    World& w = world();
    if (teamId < 0 || teamId >= int32_t(w.teamKeys.size()))
        raise("Tým s id %d chybí v adresáři týmů.", teamId);
    const std::string key = w.teamKeys[teamId].str();
    if (teamId < w.clubTeamCount) {
        const Tliga& league = leagueOfTeam(key);
        const int row = leagueRowOfTeamId(league, teamId);
        if (row <= 0 || row >= int(league.clubs.size()))
            raise("Tým %s chybí v tabulce klubů ligy %s.", key, league.code.str());
        return league.clubs[row].strength;
    }
    const bool regional = key.find("regio_") != std::string::npos;
    if (regional || key.find("extra_") != std::string::npos) {
        const int32_t country = w.countryCodeMap.get(toUpper(key.substr(0, 3)));
        const int32_t n = strToInt(key.size() > 9 ? key.substr(9) : std::string());
        const Tcountry& c = w.countries.at(country);
        const auto& list = regional ? c.regionalTeams : c.extraTeams;
        if (n < 0 || n >= int32_t(list.size())) raise("Tým %s chybí v seznamu týmů své země.", key);
        // Single-skill levels: about half of what the synthesized team's squad gives.
        const auto& s = list[n].strengths;
        return int32_t(s[0]) + 4 * int32_t(s[1]) + 4 * int32_t(s[2]) + 2 * int32_t(s[3]);
    }
    // A national team: rated from the squad the team lookup builds for its country code.
    Ttym team;
    findTeam(key, team);
    return teamStrength(team);
}

namespace {

int32_t valueOfSkills(int32_t level, float skill1, float skill2) {
    const double a = skill1;
    const double b = skill2;
    const double s = (a + b) / 2;
    const double s0 = valueFloor(level);
    if (s < s0) {
        const double v0 = valueOfSkills(level, float(s0), float(s0));
        return std::max(kMinimumValue, roundEven(v0 * std::pow(s, 5) / std::pow(s0, 5)));
    }
    // Skills beyond 0..50 (a damaged record) push the curve past 32 bits: refuse, never wrap.
    int64_t value = 4 * int64_t(roundToThreeDigits(valueCurve(level, s)));
    if (level == 2 && s < 30) value -= 1000 * int64_t(roundEven(60 - (a + b)));
    if (value > INT32_MAX) raise("Hodnota hrace mimo rozsah: uroven %d, dovednosti %g a %g", level, a, b);
    return std::max<int32_t>(kMinimumValue, int32_t(value));
}

}  // namespace

int32_t playerValue(int32_t level, float skill1, float skill2) {
    if (level < 1 || level > 3) {
        if (level == 0) showMessageBox("Chyba", "Chyba - kvalita je nula", "OK");
        // No formula outside 1..3: the lowest value serves.
        return kMinimumValue;
    }
    // Whole skills are what squads hold, and every day values a few thousand players: each price is
    // worked out once. A value is never 0, which marks a price not yet known.
    constexpr int kSkills = 64;
    const int32_t a = int32_t(skill1), b = int32_t(skill2);
    if (float(a) == skill1 && float(b) == skill2 && a >= 0 && b >= 0 && a < kSkills && b < kSkills) {
        static std::array<int32_t, 3 * kSkills * kSkills> known{};
        int32_t& value = known[size_t(((level - 1) * kSkills + a) * kSkills + b)];
        if (value == 0) value = valueOfSkills(level, skill1, skill2);
        return value;
    }
    return valueOfSkills(level, skill1, skill2);
}

int32_t playerWage(int32_t skill1, int32_t skill2, int32_t level) {
    const int32_t v = playerValue(level, float(skill1), float(skill2));
    if (level == 1) return v / 77;
    if (level == 2) return roundEven(double(v) * double(v) / 200000000.0) + 500;
    return roundEven(std::pow(double(v), 1.19) / 2100) + 100;
}

int32_t minimumSkillOfLevel(int32_t level) {
    switch (level) {
        case 1:
            return 32;
        case 2:
            return 28;
        case 3:
            return 15;
        default:
            return 10;
    }
}

int32_t formulaLevel(int32_t level) {
    return level >= 1 && level <= 3 ? level : 3;
}

namespace {

double ageFactor(int32_t age) {
    if (age <= 30) return 1.0;
    static const double factors[] = {0.96, 0.92, 0.88, 0.84, 0.80, 0.76, 0.72, 0.68, 0.64};
    if (age <= 39) return factors[age - 31];
    // 40 and older (the table ends at 100; older players are priced like 100-year-olds).
    return 0.60;
}

}  // namespace

int32_t transferPrice(int32_t age, int32_t level, int32_t skill1, int32_t skill2, int32_t valueRounds,
                      int32_t valueStep) {
    const int64_t v =
        int64_t(playerValue(level, float(skill1), float(skill2))) + int64_t(valueRounds) * int64_t(valueStep);
    int32_t price = roundEven(double(v) * ageFactor(age) * 0.85);
    const int32_t userLevel = world().currentLeague.level;
    if (level > userLevel && valueRounds == 0) {
        // Never offered below 90 % of his price at the user's level.
        const int32_t atUserLevel = transferPrice(age, userLevel, skill1, skill2, 0, valueStep);
        price = std::max(price, roundEven(0.9 * atUserLevel));
    }
    return price;
}

int32_t playerTransferPrice(const Thrac& player, int32_t level) {
    return transferPrice(player.age, level, player.fs, player.ts, player.valueRounds, player.valueStep);
}

int32_t computePlayerPrice(const Thrac& player, int32_t level, bool /*flag*/) {
    return playerTransferPrice(player, level);
}

}  // namespace kvr
