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
    if (below.find(',') != std::string::npos) {
        const size_t targets = parseCommaText(below).size();
        if (targets > kMostRelegationTargets)
            return fmt::sprintf("Liga %s má %s, smí mít nejvýše %s", leagueName(league),
                                countText(targets, "cíl sestupu", "cíle sestupu", "cílů sestupu"),
                                formatInt64(int64_t(kMostRelegationTargets)));
    }
    return std::nullopt;
}

}  // namespace kvr
