/*
 * Prices and carries out stadium upgrades and seat orders, and supplies the texts that go with
 * them. Ordered seats are not stored as a number: an order moves money in `stadiumFund`, and the
 * planned seats are derived from it wherever a limit is checked. The refusal functions have three
 * answers: no value means allowed, an empty string means refused without a message, and a text is
 * shown to the user. orderSeats and upgradeQuality ask them before changing the club.
 */
#include "market/stadium_rules.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>

#include "core/strings.h"
#include "world/competition.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

constexpr std::array<int64_t, 9> kBase = {10000,   30000,    90000,    400000,   1500000,
                                          5000000, 20000000, 60000000, 250000000};

}  // namespace

// Level 3 takes the third base, 90000, so the price is 360000, or 252000 in a league below the
// first. The 15 % discount is reached only when the league's level is not above 1, so the two
// never add up.
int64_t qualityUpgradePrice(const World& w, int32_t level) {
    const int64_t price = 4 * kBase[size_t(std::clamp<int32_t>(level, 1, 9) - 1)];
    if (w.currentLeague.level > 1) return price * 7 / 10;
    if (topLeagueMoneyRatio() <= 0.5) return price * 85 / 100;
    return price;
}

int32_t seatStepMoney() {
    return scaleByLeague(kSeatStepFund);
}

int32_t plannedSeats(const Ttym& team) {
    // One step of 40000 fund units gives 500 seats; a remainder under 80 units counts as no seat.
    return team.stadiumFund / 80;
}

namespace {

bool withinQualityLimit(const Ttym& team) {
    // The next step is already counted in: 10000 seats with 500 planned need a limit of at least
    // 11000.
    return int64_t(team.capacity) + plannedSeats(team) + kSeatStep <= capacityLimit(qualityCoefficient(team));
}

}  // namespace

bool canShowAddSeats(const Ttym& team) {
    // The limit would refuse the step: it is not offered.
    return withinQualityLimit(team) && int64_t(team.capacity) + plannedSeats(team) <= kOrderedCapacityCap &&
           team.money >= seatStepMoney();
}

bool canShowRemoveSeats(const Ttym& team) {
    return plannedSeats(team) > 0;
}

std::optional<std::string> orderSeatsRefusal(const Ttym& team, int step) {
    if (step > 0) {
        const int32_t limit = capacityLimit(qualityCoefficient(team));
        // Tested before canShowAddSeats, which also fails on this limit but would turn the
        // explained refusal into a silent one.
        if (!withinQualityLimit(team))
            return fmt::sprintf(
                "Se stávajícím koeficientem kvality nemůžete vybudovat stadion s kapacitou nad %d míst.",
                limit);
        if (!canShowAddSeats(team)) return std::string();
        return std::nullopt;
    }
    if (!canShowRemoveSeats(team)) return std::string();
    return std::nullopt;
}

bool orderSeats(Ttym& team, int step) {
    if (step == 0) return false;
    // A step of any size counts as a single one, so one call never moves more than 500 seats.
    step = step > 0 ? 1 : -1;
    if (const auto refusal = orderSeatsRefusal(team, step)) {
        if (!refusal->empty()) showMessageBox("Překročení limitu", *refusal, "OK");
        return false;
    }
    payIntoStadiumFund(team, step * kSeatStepFund);
    return true;
}

std::optional<std::string> upgradeRefusal(const World& w, const Ttym& team, StadiumPart part) {
    const int32_t level = part == partPitch ? team.pitch : team.facilities;
    if (level >= 10) return std::string();
    if (qualityUpgradePrice(w, level) > team.money)
        return std::string(part == partPitch ? "Na zvýšení kvality nemáte dost peněz."
                                             : "Na zlepšení vybavení nemáte dost peněz.");
    return std::nullopt;
}

bool upgradeQuality(World& w, Ttym& team, StadiumPart part) {
    int8_t& level = part == partPitch ? team.pitch : team.facilities;
    if (level >= 10) return false;
    const char* title = part == partPitch ? "Kvalita trávníku" : "Vybavení stadionu";
    // Computed before `level` is written, because `level` is a reference into the club; a negative
    // level counts as 0 and leads to 1.
    const int32_t next = std::max<int32_t>(level, 0) + 1;
    const int64_t price = qualityUpgradePrice(w, level);
    const std::string text = fmt::sprintf(
        part == partPitch ? "Zlepšení kvality na stupeň %d bude stát %s€. Chcete tyto peníze na "
                            "zlepšení kvality vynaložit?"
                          : "Zlepšení vybavení na stupeň %d bude stát %s€. Chcete tyto peníze na "
                            "zlepšení vybavení vynaložit?",
        next, formatInt64(price));
    if (showMessageBox(title, text, "Ano", "Ne") != "Ano") return false;
    // The money is checked only after a "Ano", so a user who can't afford the upgrade still learns
    // its price.
    if (const auto refusal = upgradeRefusal(w, team, part)) {
        if (!refusal->empty()) showMessageBox(title, *refusal, "OK");
        return false;
    }
    level = int8_t(std::clamp<int32_t>(next, 1, 10));
    bookMoney(team, financeStadium, -price);
    // The user's slot is skipped, so when `team` is a copy, the caller has to write it back for
    // the league to see the new level.
    for (int32_t i = 1; i <= w.currentLeague.clubCount && i <= 24; ++i) {
        if (i == w.userTeamSlot) continue;
        Ttym& other = w.leagueTeams[size_t(i)];
        if (other.key == team.key || other.stadiumName != team.stadiumName) continue;
        (part == partPitch ? other.pitch : other.facilities) = level;
    }
    return true;
}

std::string seatPriceText() {
    return fmt::sprintf("Na postavení 500 míst potřebujete %s€", formatInt64(seatStepMoney()));
}

std::optional<std::string> seatLimitText(const Ttym& team) {
    if (withinQualityLimit(team)) return std::nullopt;
    return fmt::sprintf("Se stávajícím koeficientem kvality lze stavět nejvýše do %s.",
                        capacityText(capacityLimit(qualityCoefficient(team))));
}

std::string seatLineText(const Ttym& team) {
    return seatLimitText(team).value_or(seatPriceText());
}

std::string plannedSeatsText(const Ttym& team) {
    const int32_t seats = plannedSeats(team);
    // The whole seats are turned back into fund units before scaling: 1500 seats are 120000 units
    // and take 3 weeks.
    return fmt::sprintf("%d míst za %s€ v %d týdnech", seats, formatInt64(scaleByLeague(seats * 80)),
                        seats / kSeatStep);
}

// Follows the user's league to its country, region and region code, and compares that with each
// cup's organiser regardless of case. An index out of range at any link means no price is shown.
bool showsClubCupPrice(const World& w) {
    const int32_t c = countryIndex(w.currentLeague.country.str());
    if (c < 0 || size_t(c) >= w.countries.size()) return false;
    const int32_t r = w.countries[size_t(c)].region;
    if (r < 0 || size_t(r) >= w.regions.size()) return false;
    const std::string region = toUpper(w.regions[size_t(r)].code.str());
    for (const auto& cup : w.clubCups)
        if (cup && toUpper(cup->info.organiser.str()) == region) return true;
    return false;
}

}  // namespace kvr
