#include "world/team_checks.h"

#include <fmt/printf.h>

namespace kvr {

namespace {

// A negative value is a loan within the league: the other club's slot.
constexpr int32_t kLowestPlayerValue = -24;

std::optional<std::string> playerProblem(const std::string& key, const Thrac& player) {
    const std::string name = player.name.str();
    // Skills live on 0..50; every formula that prices or rates a player relies on it.
    for (const int skill : {int(player.fs), int(player.ts)})
        if (skill < 0 || skill > 50)
            return fmt::sprintf("Hráč %s týmu %s má dovednost %d mimo 0..50", name, key, skill);
    if (player.level < 0 || player.level > 3)
        return fmt::sprintf("Hráč %s týmu %s má úroveň %d mimo 0..3", name, key, player.level);
    if (player.value < kLowestPlayerValue || player.value > kTeamPriceLimit)
        return fmt::sprintf("Hráč %s týmu %s má hodnotu %d mimo %d..%d", name, key, player.value,
                            kLowestPlayerValue, kTeamPriceLimit);
    if (player.salary < 0 || player.salary > kTeamPriceLimit)
        return fmt::sprintf("Hráč %s týmu %s má plat %d mimo 0..%d", name, key, player.salary,
                            kTeamPriceLimit);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> teamRecordProblem(const World& w, const Ttym& team) {
    (void)w;
    const std::string key = team.key.str();
    if (team.capacity < 0 || team.capacity > kTeamCapacityLimit)
        return fmt::sprintf("Tým %s má kapacitu %d mimo 0..%d", key, team.capacity, kTeamCapacityLimit);
    if (team.stadiumFund < 0 || team.stadiumFund > kTeamPriceLimit)
        return fmt::sprintf("Tým %s má fond stadionu %d mimo 0..%d", key, team.stadiumFund, kTeamPriceLimit);
    auto outsideMoney = [](int64_t v) { return v < -kTeamMoneyLimit || v > kTeamMoneyLimit; };
    if (outsideMoney(team.money)) return fmt::sprintf("Tým %s má na kontě %d €", key, team.money);
    if (outsideMoney(team.cupShare))
        return fmt::sprintf("Tým %s má podíl z pohárových prémií %d €", key, team.cupShare);
    for (size_t line = 0; line < team.finance.size(); ++line)
        if (outsideMoney(team.finance[line]))
            return fmt::sprintf("Tým %s má ve finančním řádku %d částku %d €", key, int(line + 1),
                                team.finance[line]);
    for (int p = 1; p <= kSquadSize; ++p) {
        const Thrac& player = team.players[size_t(p)];
        if (player.name.empty()) continue;
        if (auto found = playerProblem(key, player)) return found;
    }
    return std::nullopt;
}

}  // namespace kvr
