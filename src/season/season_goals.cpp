/*
 * Turns a place in the user's league into a goal code, and a code into its text. A league with
 * promotion targets is judged by its promotion places, any other by the continental places its
 * country gets; a place that earns neither falls to its third of the table. Nothing is stored, so
 * a code follows the league and cup quotas as they stand at the call.
 */
#include "season/season_goals.h"

#include <algorithm>
#include <vector>

#include "core/strings.h"
#include "world/lookups.h"

namespace kvr {
namespace {

// The region code of the user's league's country; empty when the country is unknown.
std::string userRegionCode(const World& w) {
    const int32_t c = w.countryCodeMap.contains(w.currentLeague.country.str())
                          ? w.countryCodeMap.get(w.currentLeague.country.str())
                          : -1;
    if (c < 0 || size_t(c) >= w.countries.size()) return std::string();
    const int32_t r = w.countries[size_t(c)].region;
    if (r < 0 || size_t(r) >= w.regions.size()) return std::string();
    return w.regions[size_t(r)].code.str();
}

// Continental places of the user's country from its league, best first: each a club competition
// index, once per place.
std::vector<int32_t> continentalPlaces(const World& w) {
    std::vector<int32_t> places;
    const std::string region = toLower(userRegionCode(w));
    const std::string country = toLower(w.currentLeague.country.str());
    for (size_t i = 0; i < w.clubCups.size(); ++i) {
        if (!w.clubCups[i]) continue;
        const TCupInfo& info = w.clubCups[i]->info;
        if (toLower(info.organiser.str()) != region || info.stages.size() <= 1) continue;
        // A quota of 3 adds the cup's index three times, so a position in the vector is a rank
        // among the places. The ranking rests on the order of clubCups, as nothing is sorted here.
        // A negative count is taken as 0 because it would become a huge size.
        for (const TStage& stage : info.stages)
            for (const TQuota& q : stage.quotas)
                if (q.source == "liga" && toLower(q.kind.str()) == country)
                    places.insert(places.end(), size_t(std::max(q.count, 0)), int32_t(i));
    }
    return places;
}

int32_t byThirds(const Tliga& league, int32_t place) {
    // A double keeps the thirds uncut: with 16 clubs the top ends at 5.33, so places 1 to 5 are
    // top, 6 to 10 mid-table and 11 on the bottom.
    const double n = league.clubCount;
    if (place <= n / 3) return goalTopPlaces;
    if (place <= 2 * n / 3) return goalMidTable;
    return league.relegated > 0 ? goalAvoidRelegation : goalSurprise;
}

}  // namespace

int32_t seasonGoalCode(const World& w, int32_t place, int32_t a) {
    const Tliga& league = w.currentLeague;
    if (!league.promotionTargets.empty()) {
        if (place <= a + 1) return goalChampion;
        if (a > 0 && place <= std::min(3, 2 * int32_t(league.promoted))) return goalPromotion;
        if (a == 0 && place <= league.promoted) return goalPromotion;
        return byThirds(league, place);
    }
    // The division is whole: at tolerance 1, 20 clubs make places 1 to 3 champion and 18 clubs
    // only 1 and 2. Tolerance 0 leaves place 1 alone.
    if (place <= a * (league.clubCount / 10) + 1) return goalChampion;
    const std::vector<int32_t> places = continentalPlaces(w);
    // At tolerance 0 place 2 reads entry 1, since entry 0 went to the champion.
    if (place <= a + int32_t(places.size())) return goalClubCompetition + places[size_t(place - a - 1)];
    return byThirds(league, place);
}

void seasonGoalText(const World& w, int32_t code, std::string& text) {
    static const char* const texts[] = {
        "Mistr ligy",           "Postup do vyšší soutěže", "Přední příčky tabulky",
        "Střed ligové tabulky", "Udržení se v lize",       "Pokus o překvapení"};
    if (code >= goalChampion && code <= goalSurprise) {
        text = texts[code - 1];
    } else if (code >= goalClubCompetition) {
        const size_t i = size_t(code - goalClubCompetition);
        if (i < w.clubCups.size() && w.clubCups[i]) text = w.clubCups[i]->info.name.str();
    }
}

std::string seasonGoalText(const World& w, int32_t code) {
    std::string text;
    seasonGoalText(w, code, text);
    return text;
}

}  // namespace kvr
