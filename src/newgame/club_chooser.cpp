/*
 * Turns the world's country, league and club tables into display data for choosing a team, and
 * carries out a click on a club or on the national team. The functions that build texts and lists
 * only read the world, and an index outside the tables gives them an empty or zero result. Club
 * rows count from 1 and travel with each ChooserClub, because openChooserClub finds the club again
 * from a team key of its league and that row. Before a career both click handlers leave the choice
 * in chosenCountry, which holds either a club's key or a country's code.
 */
#include "newgame/club_chooser.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "world/collation.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

const Tcountry* countryAt(const World& w, int32_t country) {
    return country >= 0 && size_t(country) < w.countries.size() ? &w.countries[size_t(country)] : nullptr;
}

// Index 0 is refused here, while countryAt accepts it. Both return pointers into the world's
// vectors, so they must not be kept across a change in the size of those vectors.
const Tliga* leagueAt(const World& w, int32_t league) {
    return league >= 1 && size_t(league) < w.leagues.size() ? &w.leagues[size_t(league)] : nullptr;
}

bool careerRuns(const World& w) {
    return w.userTeamSlot > 0;
}

// A national coach also passes careerRuns, so code meant for club careers alone has to ask both
// questions.
bool coachesNation(const World& w) {
    return w.userTeamSlot == 25;
}

int32_t userTeamId(const World& w) {
    return careerRuns(w) ? w.leagueTeams[size_t(w.userTeamSlot)].id : -1;
}

// Two decimals of strength / 22 as a whole number, so that 9.50 and 10.00 compare as numbers.
int64_t hundredthsOfLevel(int32_t strength) {
    // A strength of 209 gives 9.5 and so 950, and 220 gives 1000; as texts, "9.50" would sort
    // after "10.00".
    return std::llround(double(strength) / 22.0 * 100.0);
}

}  // namespace

// The limits are exclusive and the decimal is cut, not rounded: 1,000,000 still reads "1000
// tisíc", while 10,290,000 gives 10 and 290,000 / 100,000 = 2, hence "10,2 milionů".
std::string populationText(int64_t n) {
    if (n > 1'000'000'000)
        return fmt::sprintf("%d,%d miliardy", n / 1'000'000'000, (n % 1'000'000'000) / 100'000'000);
    if (n > 1'000'000) return fmt::sprintf("%d,%d milionů", n / 1'000'000, (n % 1'000'000) / 100'000);
    if (n > 1'000) return fmt::sprintf("%d tisíc", n / 1'000);
    return std::to_string(n);
}

CountryFacts countryFacts(const World& w, int32_t country) {
    CountryFacts f;
    const Tcountry* c = countryAt(w, country);
    if (!c) return f;
    f.title = toUpper(c->name.str());
    f.capital = "Hlavní město: " + c->city.str();
    f.population = "Počet obyvatel: " + populationText(c->population);
    // The countries file holds the association's abbreviation, not its founding year.
    f.association = "Fotbalový svaz: " + c->association.str();
    // A region index outside the table leaves the code empty, so the line keeps its prefix only.
    const std::string region =
        c->region >= 0 && size_t(c->region) < w.regions.size() ? w.regions[size_t(c->region)].code.str() : "";
    f.region = "Konfederace: " + toUpper(region);
    f.stadium = "Stadion: " + c->stadiumName.str();
    f.capacity = "Kapacita: " + capacityText(c->stadiumCapacity);
    return f;
}

int32_t levelPageCount(int32_t leagueCount) {
    // Adding one less than the page size rounds up: seven leagues give (7 + 2) / 3 = 3 pages.
    return leagueCount <= 0 ? 0 : (leagueCount + kLeaguesPerPage - 1) / kLeaguesPerPage;
}

std::vector<std::string> levelPageCaptions(int32_t leagueCount) {
    std::vector<std::string> captions;
    if (leagueCount <= kLeaguesPerPage) return captions;
    for (int32_t p = 0; p < levelPageCount(leagueCount); ++p) {
        const int32_t first = kLeaguesPerPage * p + 1;
        const int32_t last = std::min(kLeaguesPerPage * p + kLeaguesPerPage, leagueCount);
        // With seven leagues the last page starts and ends at 7, so it reads "7" and not "7 - 7".
        captions.push_back(first == last ? std::to_string(first) : fmt::sprintf("%d - %d", first, last));
    }
    return captions;
}

int32_t firstLevelPage(const World& w, int32_t country) {
    const Tcountry* c = countryAt(w, country);
    if (!c || !careerRuns(w) || coachesNation(w)) return 0;
    if (!sameText(c->code.str(), w.currentLeague.country.str())) return 0;
    const int32_t level = w.leagueTeams[size_t(w.userTeamSlot)].level;
    // Levels count from 1, so level 4 gives (4 - 1) / 3 = page 1. The clamp keeps a level beyond
    // the country's leagues on the last page, and the inner max stops the upper bound from falling
    // to -1 when there are no leagues.
    const int32_t page = (level - 1) / kLeaguesPerPage;
    return std::clamp(page, 0, std::max(0, levelPageCount(int32_t(c->leagues.size())) - 1));
}

std::string clubStrengthText(int32_t strength) {
    return fmt::sprintf("%.0f", double(strength) / 22.0);
}

// Pages count from 0 and must not be negative; a page past the last one yields an empty list
// because the loop never starts.
std::vector<ChooserLeague> levelPage(const World& w, int32_t country, int32_t page) {
    std::vector<ChooserLeague> out;
    const Tcountry* c = countryAt(w, country);
    if (!c) return out;
    const int32_t count = int32_t(c->leagues.size());
    const int32_t own = userTeamId(w);
    for (int32_t pos = kLeaguesPerPage * page;
         pos < std::min(kLeaguesPerPage * page + kLeaguesPerPage, count); ++pos) {
        const Tliga* league = leagueAt(w, c->leagues[size_t(pos)]);
        if (!league) continue;
        ChooserLeague column;
        column.league = c->leagues[size_t(pos)];
        column.tier = leagueTier(*league);
        column.title = toUpper(league->name.str());
        // Taken from the position in the country's list, not from the size of `out`, so a league
        // skipped as invalid leaves its column empty instead of shifting the next one left.
        column.column = pos % kLeaguesPerPage;
        std::vector<TsortItem> pairs;
        for (int32_t r = 1; r <= league->clubCount && size_t(r) < league->clubs.size(); ++r)
            pairs.push_back({r, league->clubs[size_t(r)].name.str()});
        // Only the pairs are sorted. The key keeps the row in the league's table, which
        // openChooserClub needs later.
        sortPairsCollated(pairs);
        for (const TsortItem& p : pairs) {
            const TLeagueClub& club = league->clubs[size_t(p.key)];
            column.clubs.push_back({p.key, club.name.str(), club.key.str(), club.country.str(), club.teamId,
                                    club.strength, club.teamId == own});
        }
        out.push_back(std::move(column));
    }
    return out;
}

std::vector<ChooserClub> otherTeamsOfCountry(const World& w, int32_t country) {
    std::vector<ChooserClub> out;
    const Tcountry* c = countryAt(w, country);
    if (!c) return out;
    const int32_t own = userTeamId(w);
    for (const auto& key : c->otherClubKeys) {
        // The index is searched by lower-case key; a team it does not hold, or whose league has no
        // such row, is left out without a gap.
        const auto it = w.teamLeagueIndex.find(toLower(key.str()));
        const Tliga* league = it == w.teamLeagueIndex.end() ? nullptr : leagueAt(w, it->second);
        if (!league) continue;
        const int32_t row = leagueRowOfTeamKey(*league, key.str());
        if (row < 1 || size_t(row) >= league->clubs.size()) continue;
        const TLeagueClub& club = league->clubs[size_t(row)];
        out.push_back({row, club.name.str(), club.key.str(), club.country.str(), club.teamId, club.strength,
                       club.teamId == own});
    }
    return out;
}

BestAndWorst bestAndWorst(const std::vector<RankedTeam>& teams) {
    BestAndWorst result;
    if (teams.empty()) return result;
    std::vector<const RankedTeam*> order;
    for (const RankedTeam& t : teams) order.push_back(&t);
    // Sorts ascending through pointers into `teams`, so the worst ends up in front and the best at
    // the back; a single team is both.
    std::stable_sort(order.begin(), order.end(), [](const RankedTeam* a, const RankedTeam* b) {
        const int64_t la = hundredthsOfLevel(a->strength), lb = hundredthsOfLevel(b->strength);
        if (la != lb) return la < lb;
        return compareCollatedIgnoreCase(a->name, b->name) < 0;
    });
    result.worst = order.front()->name;
    result.best = order.back()->name;
    return result;
}

// The result is unsorted and holds raw strengths; bestAndWorst does the ordering.
std::vector<RankedTeam> countryRanking(const World& w, int32_t country) {
    std::vector<RankedTeam> ranking;
    const Tcountry* c = countryAt(w, country);
    if (!c) return ranking;
    if (c->leagues.empty()) {
        for (const ChooserClub& club : otherTeamsOfCountry(w, country))
            ranking.push_back({club.name, club.strength});
        return ranking;
    }
    for (int32_t l : c->leagues) {
        const Tliga* league = leagueAt(w, l);
        if (!league) continue;
        for (int32_t r = 1; r <= league->clubCount && size_t(r) < league->clubs.size(); ++r)
            ranking.push_back({league->clubs[size_t(r)].name.str(), league->clubs[size_t(r)].strength});
    }
    return ranking;
}

bool openChooserClub(World& w, const std::string& teamKey, int32_t row) {
    // The given key serves only to find the league; the row decides which club is shown.
    const Tliga& league = leagueOfTeam(teamKey);
    if (row < 1 || size_t(row) >= league.clubs.size()) return false;
    const std::string key = league.clubs[size_t(row)].key.str();
    const bool sameLeague = careerRuns(w) && league.code == w.currentLeague.code;
    Ttym team;
    findTeam(key, team);
    const bool chosen = showTeamScreen(team, {});
    // `team` is a local copy, so it is written back to its slot whether or not the user chose it.
    // A slot of 0 or less means the club has none, and nothing is stored.
    if (sameLeague) {
        const int32_t slot = activeSlotOfTeam(team.key.str());
        if (slot > 0) w.leagueTeams[size_t(slot)] = team;
    }
    if (!careerRuns(w) && chosen) w.chosenCountry = team.key.str();
    // Reads chosenCountry and not `chosen`, so a value that was already there also gives true.
    return !w.chosenCountry.empty();
}

bool nationalTeamButton(World& w, int32_t country) {
    const Tcountry* c = countryAt(w, country);
    if (!c) return false;
    if (!careerRuns(w)) {
        if (showMessageBox("Nová kariéra",
                           fmt::sprintf("Chcete začít novou kariéru za tým %s?", c->name.str()), "Ano",
                           "Ne") != "Ano")
            return false;
        w.chosenCountry = c->code.str();
        return true;
    }
    // From here on the result is false: within a career the button only shows a team and chooses
    // none.
    const std::string code = c->code.str();
    Ttym team;
    findTeam(code, team);
    // Coaching some nation is not enough; it must be this country. The settings have to be applied
    // before the screen opens and the team stored after it closes, while other national teams are
    // shown without either step.
    const bool coached = coachesNation(w) && sameText(w.currentLeague.country.str(), code);
    if (coached) applyNationalSettings(w, team);
    showTeamScreen(team, {});
    if (coached) storeCoachedNationalTeam(w, team);
    return false;
}

}  // namespace kvr
