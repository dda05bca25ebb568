/*
 * Turns the final tables held in the world into ready cell texts with picture markup, and draws
 * the weaker clubs that would take the user. The drawn club ids are passed back in by the caller,
 * and the country list and the page builder mark them while the chosen club is still 0. The page
 * builder resolves each row through finalTablesClub, the same lookup that answers for a single
 * row, so the two agree on which club a row means. The world is only read here; the roll, however,
 * advances the shared random generator.
 */
#include "season/final_tables_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "competitions/cup.h"
#include "core/random.h"
#include "core/strings.h"
#include "season/job_offers.h"
#include "world/collation.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr int kLeaguesPerPage = 3;

// Gives -1 when the team's summary throws. The roll relies on that: a candidate at -1 fails its
// test for 0 or more, and a user's team at -1 sets a bar of -5 that no candidate can pass.
int32_t averageOf(int32_t teamId) {
    try {
        return teamSummary(teamId).averageSkill;
    } catch (const std::exception&) {
        return -1;
    }
}

bool validLeague(const World& w, int32_t l) {
    return l >= 1 && l < w.leagueCount && size_t(l) < w.leagues.size();
}

// Row 0 of the club table is not a club, so a table of 17 entries holds at most 16 clubs. The
// result also stays within the 24 places a league can show.
int32_t clubsOf(const Tliga& league) {
    return std::clamp<int32_t>(league.clubCount, 0, std::min<int32_t>(24, int32_t(league.clubs.size()) - 1));
}

// A team that cannot be looked up counts as an ordinary club and may therefore take a promotion
// place.
bool reserveTeam(int32_t teamId) {
    try {
        return isReserveTeam(teamId);
    } catch (const std::exception&) {
        return false;
    }
}

// The first club competition of the country's confederation with other than one stage that has
// the club in any stage.
std::string continentalMark(const World& w, const std::string& region, int32_t teamId) {
    for (const auto& cup : w.clubCups) {
        // Entries of clubCups can be null. The region comes in already lowered by the page
        // builder, so only the organiser is lowered here; an upper-case region would match
        // nothing.
        if (!cup || toLower(cup->info.organiser.str()) != region || cup->info.stages.size() == 1) continue;
        for (const TStageData& s : cup->data.stages)
            for (const TTeamAndPath& t : s.teams)
                if (t.teamId == teamId) return pictureMarkup(cup->info.id.str() + "_20");
    }
    return "";
}

}  // namespace

bool coachingChallengeAllowed(const World& w) {
    return !(w.scenarioMode && !w.scenario.jobChanges);
}

std::vector<int32_t> rollCoachingChallenge(World& w) {
    std::vector<int32_t> interested;
    if (!coachingChallengeAllowed(w)) return interested;
    const int32_t own = averageOf(userTeamId(w));
    for (int32_t id = 1; id < w.clubTeamCount; ++id) {
        // The draw comes before any look at the club, so a roll uses clubTeamCount - 1 draws
        // whatever the averages are. Testing the average first would shift every later random
        // result.
        const int32_t draw = rng().next(50);
        if (draw != 0) continue;
        // The bar is strict: with the user's team at 60 it is 56, so a club at 55 can be
        // interested and one at 56 cannot.
        const int32_t average = averageOf(id);
        // Only a club the tables show can be offered his services: one that plays outside the
        // leagues (drawn for all the same, so the draws stay those of every other club) is not.
        if (average >= 0 && average < own - 4 && coachableTeam(w, id)) interested.push_back(id);
    }
    return interested;
}

std::vector<FinalTablesCountry> finalTablesCountries(const World& w, const std::vector<int32_t>& interested,
                                                     int32_t chosenClub) {
    std::vector<bool> marked(w.countries.size(), false);
    if (chosenClub == 0)
        for (int32_t id : interested) {
            // A club whose summary cannot be read marks no country, and the clubs after it are
            // still handled.
            try {
                const int32_t c = countryIndex(teamSummary(id).country.str());
                if (c >= 0 && size_t(c) < marked.size()) marked[size_t(c)] = true;
            } catch (const std::exception&) {
            }
        }
    // Each pair carries the country's index as its key, so after the sort by name the key still
    // leads back to the country and its mark.
    std::vector<TsortItem> order;
    for (size_t c = 0; c < w.countries.size(); ++c)
        if (!w.countries[c].leagues.empty()) order.push_back({int32_t(c), w.countries[c].name.str()});
    sortPairsCollated(order);
    std::vector<FinalTablesCountry> list;
    for (const TsortItem& item : order) {
        const Tcountry& c = w.countries[size_t(item.key)];
        list.push_back({item.key,
                        {c.nationalTeamId > 0 ? teamFlagMarkup(c.nationalTeamId) : flagMarkup(c.code.str()),
                         c.name.str(), marked[size_t(item.key)] ? pictureMarkup("offer") : ""}});
    }
    return list;
}

int finalTablesOpeningPage(const World& w, int32_t country) {
    if (country < 0 || size_t(country) >= w.countries.size()) return 0;
    if (countryIndex(w.currentLeague.country.str()) != country) return 0;
    const std::vector<int32_t>& leagues = w.countries[size_t(country)].leagues;
    const int32_t user = leagueIndexByCode(w.currentLeague.code.str());
    // Pages count from 0: the user's league in fifth place has i = 4 and opens page 1.
    for (size_t i = 0; i < leagues.size(); ++i)
        if (leagues[i] == user) return int(i) / kLeaguesPerPage;
    return 0;
}

FinalTablesPage finalTablesPage(const World& w, int32_t country, int page,
                                const std::vector<int32_t>& interested, int32_t chosenClub) {
    FinalTablesPage p;
    if (country < 0 || size_t(country) >= w.countries.size()) return p;
    const Tcountry& c = w.countries[size_t(country)];
    p.country = country;
    p.countryCode = c.code.str();
    p.title = toUpper(c.name.str() + " - " + "Konečné tabulky");
    const int n = int(c.leagues.size());
    // Rounds up: 7 leagues give (7 + 2) / 3 = 3 pages. A country without leagues still counts one
    // page, which keeps the clamp below in a valid range.
    const int pages = std::max(1, (n + kLeaguesPerPage - 1) / kLeaguesPerPage);
    p.page = std::clamp(page, 0, pages - 1);
    // For 7 leagues the captions are "1 - 3", "4 - 6" and "7 - 7".
    if (n > kLeaguesPerPage)
        for (int i = 0; i < pages; ++i)
            p.pagerCaptions.push_back(fmt::format("{} - {}", i * kLeaguesPerPage + 1,
                                                  std::min(n, i * kLeaguesPerPage + kLeaguesPerPage)));
    const int32_t region = c.region;
    const std::string regionCode =
        region >= 0 && size_t(region) < w.regions.size() ? toLower(w.regions[size_t(region)].code.str()) : "";
    for (int i = p.page * kLeaguesPerPage; i < std::min(n, (p.page + 1) * kLeaguesPerPage); ++i) {
        const int32_t l = c.leagues[size_t(i)];
        if (!validLeague(w, l)) continue;
        const Tliga& league = w.leagues[size_t(l)];
        FinalTablesLeague shown;
        shown.league = l;
        // The column comes from the league's place in the country's list, so a league skipped
        // above leaves its column empty and does not move the others.
        shown.column = i % kLeaguesPerPage;
        try {
            shown.levelIcon = "ico_uroven_" + std::to_string(leagueTier(league));
        } catch (const std::exception&) {
            shown.levelIcon = "ico_uroven_1";
        }
        shown.name = toUpper(league.name.str());
        const int32_t clubs = clubsOf(league);
        int32_t promoted = 0;
        // In a league whose code contains a 2, reserve teams are passed over for promotion.
        const bool reserveRule = league.code.str().find('2') != std::string::npos;
        for (int32_t place = 1; place <= clubs; ++place) {
            const int32_t id = finalTablesClub(w, l, place - 1);
            const std::string name =
                size_t(l) < w.finalTables.size() ? w.finalTables[size_t(l)][size_t(place)].str() : "";
            std::string marks = id > 0 ? continentalMark(w, regionCode, id) : "";
            // A reserve team passed over uses up no place: with two promoted and a reserve team
            // first, places 2 and 3 get the mark. Such a team still falls through to the
            // relegation test.
            if (league.promoted > 0 && promoted < league.promoted && !(reserveRule && reserveTeam(id))) {
                marks = pictureMarkup("promotion") + marks;
                ++promoted;
            } else if (league.relegated > 0 && place > clubs - league.relegated) {
                // With 16 clubs and 2 relegated, places 15 and 16 come here.
                marks = pictureMarkup("relegation") + marks;
            }
            if (chosenClub == 0 && id > 0 && containsInt(interested, id)) marks += pictureMarkup("offer");
            // One id and one row are added per place, 0 included, so both lists share the same
            // index.
            shown.teamIds.push_back(id);
            shown.rows.push_back({fmt::format("{}.", place), id > 0 ? crestMarkup(id) : "", name, marks});
        }
        p.leagues.push_back(std::move(shown));
    }
    return p;
}

int32_t finalTablesClub(const World& w, int32_t league, int row) {
    if (!validLeague(w, league) || size_t(league) >= w.finalTables.size()) return 0;
    const Tliga& l = w.leagues[size_t(league)];
    if (row < 0 || row >= clubsOf(l)) return 0;
    // Rows count from 0 and the stored places from 1. The club is found by its name, not its
    // position, so the answer holds even while the club table is in another order than the final
    // one.
    const std::string name = w.finalTables[size_t(league)][size_t(row) + 1].str();
    if (name.empty()) return 0;
    const int32_t r = leagueRowByNameOrKey(l, name);
    return r > 0 && size_t(r) < l.clubs.size() ? l.clubs[size_t(r)].teamId : 0;
}

}  // namespace kvr
