/*
 * Tests a league record and answers with the first problem found as a Czech sentence, or with
 * nothing when it passes. One test covers the texts that must parse as divisions and target lists,
 * the other the club count and the promoted and relegated counts. Both only read the league and
 * neither calls the other, so a caller needing both must ask both.
 */
#include "world/league_checks.h"

#include <fmt/printf.h>

#include "core/strings.h"
#include "world/formatting.h"
#include "world/lookups.h"

namespace kvr {

std::string leagueName(const Tliga& league) {
    return nameOrKey(league.name.str(), league.code.str());
}

std::optional<std::string> leagueRuleProblem(const Tliga& league) {
    const std::string& code = league.code.str();
    const std::optional<int32_t> division = tryDivisionFromLeagueCode(code);
    if (!division)
        return fmt::sprintf("Liga %s má kód %s, který nemá za kódem země číslo divize", leagueName(league),
                            quotedValue(code));
    // Only a lower division reads the division of the league it promotes into.
    const std::string& above = league.promotionTargets.str();
    if (*division >= 2 && !tryDivisionFromLeagueCode(above))
        return fmt::sprintf("Liga %s má cíl postupu %s bez čísla divize", leagueName(league),
                            quotedValue(above));
    const std::string& below = league.relegationTargets.str();
    // Without a comma the text is at most one target, so only a list is parsed and counted. The
    // cap matters because the orders grow as a factorial: nine targets already give 362880.
    if (below.find(',') != std::string::npos) {
        const size_t targets = parseCommaText(below).size();
        if (targets > kMostRelegationTargets)
            return fmt::sprintf("Liga %s má %s, smí mít nejvýše %s", leagueName(league),
                                countText(targets, "cíl sestupu", "cíle sestupu", "cílů sestupu"),
                                formatInt64(int64_t(kMostRelegationTargets)));
    }
    return std::nullopt;
}

std::optional<std::string> leagueSizeProblem(const Tliga& league, bool running) {
    const std::string name = leagueName(league);
    const int32_t clubs = league.clubCount;
    // An empty running league skips this branch and fails the 2-club minimum below.
    if (clubs == 0 && !running) {
        // A rule's count is one digit.
        if (league.promoted < 0 || league.promoted > 9 || league.relegated < 0 || league.relegated > 9)
            return fmt::sprintf("Liga %s má %s postupujících a %s sestupujících, smí mít 0 až 9", name,
                                formatInt64(league.promoted), formatInt64(league.relegated));
        return std::nullopt;
    }
    if (clubs < 2 || clubs > kMostLeagueClubs)
        return fmt::sprintf("Liga %s má %s, smí mít %s2 až %s", name, teamsText(clubs),
                            running ? "" : "0 nebo ", formatInt64(kMostLeagueClubs));
    // With 12 clubs each count may be 0 to 11, so neither move can take the whole league.
    if (league.promoted < 0 || league.promoted >= clubs || league.relegated < 0 || league.relegated >= clubs)
        return fmt::sprintf(
            "Liga %s má %s, %s postupujících a %s sestupujících; postupujících i sestupujících smí být 0 až "
            "%s",
            name, teamsText(clubs), formatInt64(league.promoted), formatInt64(league.relegated),
            formatInt64(clubs - 1));
    return std::nullopt;
}

}  // namespace kvr
