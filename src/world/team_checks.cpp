#include "world/team_checks.h"

#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/strings.h"
#include "world/formatting.h"
#include "world/io/token_stream.h"
#include "world/player.h"

namespace kvr {

namespace {

// A negative value is a loan within the user's league: minus the other club's slot. A stored club
// plays in no slot, and a loan ends by the season's last day, before a club goes into the store.
constexpr int32_t kLowestSlotPlayerValue = -24;
// The form's bands (formToModifier) and the condition's percent.
constexpr int32_t kHighestForm = 20;
constexpr double kFullCondition = 100.0;
// A player of a league above his own level takes its value in 39 league rounds, a step of a fortieth
// of the difference each (at most about 3.8 million); the day's value adds the steps to his value at
// his level. 39 steps of the bound and the dearest value (about 151 million) stay within a price.
constexpr int32_t kValueRounds = 39;
constexpr int32_t kHighestValueStep = kTeamPriceLimit / 50;
// A player's whole name fits in a message.
constexpr size_t kPlayerNameShownChars = 40;

// The first text of a team that the saved game cannot write, named for the message.
struct TextField {
    const char* what;
    const std::string* text;
};

std::optional<std::string> textProblem(const std::string& team, std::initializer_list<TextField> fields) {
    for (const TextField& f : fields)
        if (const auto c = unwritableCharacter(*f.text))
            return fmt::sprintf("Tým %s má v poli %s (%s) znak U+%04X, který nelze uložit", team, f.what,
                                quotedValue(writableForm(*f.text)), unsigned(*c));
    return std::nullopt;
}

std::optional<std::string> teamTextProblem(const Ttym& t) {
    const std::string& key = t.key.str();
    const std::string team = teamRecordName(t);
    if (auto found = textProblem(team, {{"klíč", &key},
                                        {"název", &t.name.str()},
                                        {"krátký název", &t.shortName.str()},
                                        {"stadion", &t.stadiumName.str()},
                                        {"země", &t.country.str()},
                                        {"druhá země", &t.altCountry.str()},
                                        {"barva dresů", &t.shirtBackColor.str()},
                                        {"kapitán", &t.captain.str()},
                                        {"styl", &t.style.str()}}))
        return found;
    for (const auto* slots : {&t.purchases, &t.sales})
        for (const PurchaseSlot& slot : *slots)
            if (auto found = textProblem(team, {{"jednání", &slot.club.str()},
                                                {"jednání", &slot.league.str()},
                                                {"jednání", &slot.player.str()}}))
                return found;
    for (const SwapSlot& s : t.swaps)
        if (auto found = textProblem(team, {{"výměna", &s.club.str()},
                                            {"výměna", &s.league.str()},
                                            {"výměna", &s.ownPlayer.str()},
                                            {"výměna", &s.partnerPlayer.str()}}))
            return found;
    for (const auto* list : {&t.arrivals, &t.departures})
        for (const TTransferRecord& r : *list)
            if (auto found = textProblem(team, {{"přestup", &r.playerName.str()}})) return found;
    for (const Thrac& p : t.players) {
        if (auto found = textProblem(team, {{"jméno hráče", &p.name.str()},
                                            {"pozice hráče", &p.position.str()},
                                            {"národnost hráče", &p.nation.str()},
                                            {"poznámka hráče", &p.seasonNote.str()},
                                            {"minuty hráče", &p.matchMinutes.str()},
                                            {"hostování hráče", &p.loanClubName.str()},
                                            {"hostování hráče", &p.loanClubKey.str()},
                                            {"hostování hráče", &p.loanedTo.str()}}))
            return found;
        for (const TCareerRow& r : p.career)
            if (auto found = textProblem(team, {{"kariéra hráče", &r.club.str()}})) return found;
    }
    return std::nullopt;
}

bool isCountry(const World& w, const std::string& code) {
    const int32_t c = w.countryCodeMap.find(code);
    return c >= 0 && size_t(c) < w.countries.size();
}

// A condition as the screens group numbers: "-1,000", "999,999", "100.5".
std::string conditionText(double condition) {
    char digits[40];
    // Whole digits as far as a number is read as one; beyond, the exponent.
    const auto res = std::fabs(condition) < 1e15
                         ? std::to_chars(digits, digits + sizeof digits, condition, std::chars_format::fixed)
                         : std::to_chars(digits, digits + sizeof digits, condition);
    const std::string text(digits, size_t(res.ptr - digits));
    const size_t point = text.find_first_of(".e");
    if (point == std::string::npos) return formatThousands(text);
    return formatThousands(text.substr(0, point)) + text.substr(point);
}

// The name as the squad screens show it ("Jan Novák"), not as it is stored ("Jan ,Novák*2").
std::string shownPlayerName(const Thrac& player) {
    return shownValue(playerDisplayName(player.name.str()), kPlayerNameShownChars);
}

std::string conditionOutsideText(const std::string& name, const std::string& team, const std::string& value) {
    return fmt::sprintf("Hráč %s týmu %s má kondici %s mimo 0..%s", name, team, value,
                        conditionText(kFullCondition));
}

std::optional<std::string> playerProblem(const World& w, const std::string& team, const Thrac& player,
                                         TeamPlace place) {
    const std::string name = shownPlayerName(player);
    const std::string& position = player.position.str();
    if (position != "B" && position != "O" && position != "Z" && position != "U")
        return fmt::sprintf("Hráč %s týmu %s má pozici %s mimo B, O, Z, U", name, team,
                            quotedValue(position));
    // The national squads gather players by their country.
    if (!isCountry(w, player.nation.str()))
        return fmt::sprintf("Hráč %s týmu %s má národnost %s, která není mezi zeměmi", name, team,
                            quotedValue(player.nation.str()));
    // Skills live on 0..50; every formula that prices or rates a player relies on it.
    for (const int skill : {int(player.fs), int(player.ts)})
        if (skill < 0 || skill > kHighestSkill)
            return fmt::sprintf("Hráč %s týmu %s má dovednost %s mimo 0..%s", name, team, formatInt64(skill),
                                formatInt64(kHighestSkill));
    if (player.level < 0 || player.level > 3)
        return fmt::sprintf("Hráč %s týmu %s má úroveň %s mimo 0..3", name, team, formatInt64(player.level));
    // A league's club prices its players every day by their level: level 0 has no price.
    if (place == TeamPlace::leagueSlot && player.value >= kFirstMarketValue && player.level == 0)
        return fmt::sprintf("Hráč %s týmu %s má úroveň 0, ale hra mu každý den počítá hodnotu z úrovně 1..3",
                            name, team);
    const int32_t lowestValue = place == TeamPlace::leagueSlot ? kLowestSlotPlayerValue : 0;
    if (player.value < lowestValue || player.value > kTeamPriceLimit)
        return fmt::sprintf("Hráč %s týmu %s má hodnotu %s mimo %s..%s", name, team,
                            formatInt64(player.value), formatInt64(lowestValue),
                            formatInt64(kTeamPriceLimit));
    if (player.valueRounds < 0 || player.valueRounds > kValueRounds || player.valueStep < 0 ||
        player.valueStep > kHighestValueStep)
        return fmt::sprintf("Hráč %s týmu %s má růst hodnoty %s kol po %s €, smí mít 0..%s kol po 0..%s €",
                            name, team, formatInt64(player.valueRounds), formatInt64(player.valueStep),
                            formatInt64(kValueRounds), formatInt64(kHighestValueStep));
    // The match engine reads both; a record that never played keeps 0 until its first match day.
    if (player.form < 0 || player.form > kHighestForm)
        return fmt::sprintf("Hráč %s týmu %s má formu %s mimo 0..%s", name, team, formatInt64(player.form),
                            formatInt64(kHighestForm));
    if (!(player.condition >= 0 && player.condition <= kFullCondition))
        return conditionOutsideText(name, team, conditionText(player.condition));
    if (player.salary < 0 || player.salary > kTeamPriceLimit)
        return fmt::sprintf("Hráč %s týmu %s má plat %s mimo 0..%s", name, team, formatInt64(player.salary),
                            formatInt64(kTeamPriceLimit));
    return std::nullopt;
}

}  // namespace

std::optional<DescriptorProblem> teamDescriptorProblem(const TTeamDescriptor& d) {
    if (d.level < 0 || d.level > kHighestRegionalLevel)
        return DescriptorProblem{
            0, fmt::sprintf("úroveň musí být číslo 0 až %s", formatInt64(kHighestRegionalLevel))};
    for (size_t s = 0; s < d.strengths.size(); ++s)
        if (d.strengths[s] < kLowestRegionalStrength || d.strengths[s] > kHighestRegionalStrength)
            return DescriptorProblem{
                int(s) + 1, fmt::sprintf("síla musí být číslo %s až %s", formatInt64(kLowestRegionalStrength),
                                         formatInt64(kHighestRegionalStrength))};
    return std::nullopt;
}

std::string teamRecordName(const Ttym& team) {
    const std::string& name = team.name.str();
    if (unwritableCharacter(name)) return quotedValue(writableForm(team.key.str()));
    return nameOrKey(name, writableForm(team.key.str()));
}

std::string sameKeyText(const Ttym& team, const Ttym& holder) {
    const std::string name = teamRecordName(team), other = teamRecordName(holder);
    if (name == other) return fmt::sprintf("Tým %s je uložen dvakrát", name);
    return fmt::sprintf("Tým %s je uložen pod týmž klíčem jako tým %s", name, other);
}

std::string conditionPastDoubleText(const Ttym& team, const Thrac& player, std::string_view written) {
    std::string value = trim(written);
    std::replace(value.begin(), value.end(), ',', '.');
    // Grouped as the screens group numbers, up to the point or the exponent.
    const size_t point = std::min(value.find_first_of(".eE"), value.size());
    value = formatThousands(value.substr(0, point)) + value.substr(point);
    return conditionOutsideText(shownPlayerName(player), teamRecordName(team), shownValue(value));
}

std::optional<std::string> teamRecordProblem(const World& w, const Ttym& team, TeamPlace place) {
    // The texts first: every later message may show them.
    if (auto found = teamTextProblem(team)) return found;
    const std::string shown = teamRecordName(team);
    if (team.level < 0 || team.level > kHighestTeamLevel)
        return fmt::sprintf("Tým %s má úroveň %s mimo 0..%s", shown, formatInt64(team.level),
                            formatInt64(kHighestTeamLevel));
    if (!isCountry(w, team.country.str()))
        return fmt::sprintf("Tým %s má zemi %s, která není mezi zeměmi", shown,
                            quotedValue(team.country.str()));
    if (!team.altCountry.empty() && !isCountry(w, team.altCountry.str()))
        return fmt::sprintf("Tým %s má druhou zemi %s, která není mezi zeměmi", shown,
                            quotedValue(team.altCountry.str()));
    if (team.capacity < 0 || team.capacity > kTeamCapacityLimit)
        return fmt::sprintf("Tým %s má kapacitu %s mimo 0..%s", shown, formatInt64(team.capacity),
                            formatInt64(kTeamCapacityLimit));
    // Stored teams keep 0; a team in play has 1..10.
    if (team.pitch < 0 || team.pitch > kHighestStadiumLevel)
        return fmt::sprintf("Tým %s má kvalitu trávníku %s mimo 0..%s", shown, formatInt64(team.pitch),
                            formatInt64(kHighestStadiumLevel));
    if (team.facilities < 0 || team.facilities > kHighestStadiumLevel)
        return fmt::sprintf("Tým %s má vybavení stadionu %s mimo 0..%s", shown, formatInt64(team.facilities),
                            formatInt64(kHighestStadiumLevel));
    if (team.stadiumFund < 0 || team.stadiumFund > kTeamPriceLimit)
        return fmt::sprintf("Tým %s má fond stadionu %s mimo 0..%s", shown, formatInt64(team.stadiumFund),
                            formatInt64(kTeamPriceLimit));
    auto outsideMoney = [](int64_t v) { return v < -kTeamMoneyLimit || v > kTeamMoneyLimit; };
    if (outsideMoney(team.money))
        return fmt::sprintf("Tým %s má na kontě %s €", shown, formatInt64(team.money));
    if (outsideMoney(team.cupShare))
        return fmt::sprintf("Tým %s má podíl z pohárových prémií %s €", shown, formatInt64(team.cupShare));
    for (size_t line = 0; line < team.finance.size(); ++line)
        if (outsideMoney(team.finance[line]))
            return fmt::sprintf("Tým %s má ve finančním řádku %s částku %s €", shown,
                                formatInt64(int(line + 1)), formatInt64(team.finance[line]));
    for (int p = 1; p <= kSquadSize; ++p) {
        const Thrac& player = team.players[size_t(p)];
        if (player.name.empty()) continue;
        if (auto found = playerProblem(w, shown, player, place)) return found;
    }
    return std::nullopt;
}

}  // namespace kvr
