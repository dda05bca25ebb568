/*
 * Turns the ended season's rating into a list of job offers and a dismissal verdict.
 * buildSeasonEvaluation ties it together: it settles the verdict and the continental flag, then
 * has buildJobOffers draw the teams. Clubs are sampled from a pool gathered level by level,
 * national teams are drawn one at a time, and both pass through addOffers, which filters them and
 * has each given a league, place and note. The draws share one random generator and one list of
 * clubs already offered, so the order and number of calls decide the outcome. Seasons count from
 * 1, which puts the ended one at index seasonIndex - 1.
 */
#include "season/job_offers.h"

#include <algorithm>
#include <cmath>

#include "core/arith.h"
#include "core/random.h"
#include "core/strings.h"
#include "season/job_change.h"
#include "season/season_evaluation.h"
#include "world/lookups.h"
#include "world/scenario.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {
namespace {

constexpr int32_t kWidestSearch = 50;
// Has to stay negative and differ from -1: -1 switches the region filter off, and 0 or more would
// be read as a region index.
constexpr int32_t kRegionOutsideUsers = -2;

// Yields 0 for a slot outside 1 to 25; coachableTeam rejects ids below 1, so that 0 cannot end up
// as an offer.
int32_t userTeamId(const World& w) {
    return w.userTeamSlot >= 1 && w.userTeamSlot <= 25 ? w.leagueTeams[size_t(w.userTeamSlot)].id : 0;
}

// The season that has ended decides: it is its team's.
bool nationalCoach(const World& w) {
    // Without an ended season on record the present slot decides, and slot 25 counts as coaching a
    // national team.
    if (w.seasonIndex >= 1 && size_t(w.seasonIndex - 1) < w.seasons.size())
        return isNationalTeamSeason(w, w.seasons[size_t(w.seasonIndex - 1)]);
    return w.userTeamSlot == 25;
}

// An index out of range gives -1. Passed on as a region filter, -1 means no filter.
int32_t regionOfCountry(const World& w, int32_t country) {
    return country >= 0 && size_t(country) < w.countries.size() ? w.countries[size_t(country)].region : -1;
}

int32_t userCountry(const World& w) {
    return countryIndex(w.currentLeague.country.str());
}

std::string keyOf(const World& w, int32_t id) {
    return id >= 0 && size_t(id) < w.teamKeys.size() ? w.teamKeys[size_t(id)].str() : std::string();
}

std::string teamNameOf(const World& w, const std::string& key) {
    const auto it = w.teamNames.find(toLower(key));
    return it == w.teamNames.end() ? std::string() : it->second;
}

// Rounds towards minus infinity where plain division would round towards zero: 45 gives 2, -1
// gives -1 and -23 gives -2.
int32_t floorDiv22(int32_t s) {
    return s >= 0 ? s / 22 : -((-s + 21) / 22);
}

// An empty key counts as no reserve team, so a table name without a known key still uses up a
// promotion place in fillOfferTarget.
bool reserveKey(const std::string& key) {
    return !key.empty() && isReserveTeamId(key);
}

// Offers outside the user's own country (a scenario may forbid them while its goals are open).
bool abroadForbidden(const World& w) {
    return w.scenarioMode && !allGoalsDone(w.scenario) && !w.scenario.abroad;
}

// 0 stands for an empty list and matches no offer, since addOffer takes no id below 1.
int32_t lastOfferClub(const TnabidkaArray& offers) {
    return offers.empty() ? 0 : offers.back().club;
}

// Rounds a share up, 7 in thirds giving 3, and turns a used-up quota into 0, which pickOfferClubs
// answers without drawing.
int32_t ceilDiv(int32_t a, int32_t b) {
    return a <= 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

// Lower sums shift the window up. For a team strength of 230 the base is 10, so b = 3 gives levels
// 12 and 11, b = 6 gives 9 twice and b = 10 gives 7 twice.
std::array<int32_t, 2> offerLevelWindow(World& w, int32_t b) {
    // Indexed by b itself; the clamp below never selects rows 0 and 1, which just pad the index.
    static constexpr int32_t kOffsets[11][2] = {{0, 0},   {0, 0},   {2, 2},   {2, 1},   {1, 0},  {-1, 0},
                                                {-1, -1}, {-2, -1}, {-2, -2}, {-3, -2}, {-3, -3}};
    b = std::clamp(b, 2, 10);
    const int32_t base = floorDiv22(teamStrengthById(userTeamId(w)));
    return {base + kOffsets[b][0], base + kOffsets[b][1]};
}

// Adds to ids without clearing it, which lets pickOfferClubs widen its pool step by step. With
// region and country both -1 neither filter applies; kRegionOutsideUsers slips past the region >=
// 0 test and has its own check.
void collectOfferClubs(World& w, std::vector<int32_t>& ids, int32_t region, int32_t country,
                       const std::vector<uint8_t>& offered, int32_t level, int32_t excluded) {
    const int32_t userRegion = regionOfCountry(w, userCountry(w));
    for (int32_t l = 1; l < w.leagueCount; ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        const int32_t lc = countryIndex(league.country.str());
        const int32_t lr = regionOfCountry(w, lc);
        if (country >= 0 && lc != country) continue;
        if (region >= 0 && lr != region) continue;
        if (region == kRegionOutsideUsers && lr == userRegion) continue;
        for (int32_t r = 1; r <= league.clubCount; ++r) {
            const TLeagueClub& row = league.clubs[size_t(r)];
            const bool taken =
                row.teamId >= 0 && size_t(row.teamId) < offered.size() && offered[size_t(row.teamId)];
            if (!taken && roundEven(row.strength / 22.0) == level && row.teamId != excluded)
                ids.push_back(row.teamId);
        }
    }
}

// Takes in whole levels at a time, so the pool may outgrow count. With count 2 and a single club
// at level 10, levels 9 and 11 are both added, and the picks come from the whole pool with no
// preference for the nearest.
std::vector<int32_t> pickOfferClubs(World& w, int32_t count, int32_t region, int32_t country, int32_t level,
                                    std::vector<uint8_t>& offered) {
    std::vector<int32_t> out;
    if (count <= 0) return out;
    const int32_t excluded = userTeamId(w);
    for (int32_t i = 0; int32_t(out.size()) < count; ++i) {
        // Distance 50 is still searched; past it count shrinks to what was found. An empty pool
        // makes count 0 and so skips the draws below.
        if (i > kWidestSearch) {
            count = int32_t(out.size());
            break;
        }
        if (i == 0) {
            collectOfferClubs(w, out, region, country, offered, level, excluded);
        } else {
            collectOfferClubs(w, out, region, country, offered, level - i, excluded);
            collectOfferClubs(w, out, region, country, offered, level + i, excluded);
        }
    }
    const int32_t collected = int32_t(out.size());
    // One draw per returned club: each of the first count places is swapped with a random place of
    // the whole pool, and the resize cuts off the rest.
    for (int32_t k = 0; k < count; ++k) std::swap(out[size_t(k)], out[size_t(rng().next(collected))]);
    out.resize(size_t(count));
    // Marked before addOffers filters the ids, so a club turned down there is not drawn again by a
    // later call.
    for (int32_t id : out)
        if (id >= 0 && size_t(id) < offered.size()) offered[size_t(id)] = 1;
    return out;
}

// Walks leagues rather than countries, so a team becomes a candidate once per league: three
// leagues give it three times the chance of one. Without candidates nothing is drawn.
std::vector<int32_t> pickNationalTeamOffer(World& w, int32_t level, int32_t excluded) {
    std::vector<int32_t> candidates;
    const int32_t user = userTeamId(w);
    // INT32_MIN marks a strength not computed yet, which spares repeating the calculation for a
    // country with several leagues.
    std::vector<int32_t> strengths(w.countries.size(), INT32_MIN);
    for (int32_t l = 1; l < w.leagueCount; ++l) {
        const int32_t ci = countryIndex(w.leagues[size_t(l)].country.str());
        if (ci < 0 || size_t(ci) >= w.countries.size()) continue;
        const int32_t id = w.countries[size_t(ci)].nationalTeamId;
        if (id == excluded || id == user) continue;
        if (strengths[size_t(ci)] == INT32_MIN) strengths[size_t(ci)] = teamStrengthById(id);
        // A strength of 230 is 10.45 and fits levels 10 and 11; an exact 220 fits level 10 alone.
        const double s = strengths[size_t(ci)] / 22.0;
        if (std::floor(s) <= level && level <= std::ceil(s)) candidates.push_back(id);
    }
    if (candidates.empty()) return {};
    return {candidates[size_t(rng().next(int32_t(candidates.size())))]};
}

// Place and note stay cleared for a national team or an unknown league. A cup note wins and
// returns at once; otherwise promotion is tested first and relegation may overwrite it.
void fillOfferTarget(World& w, Tnabidka& offer) {
    offer.place = 0;
    offer.note.clear();
    if (offer.club >= w.clubTeamCount) return;
    if (offer.league < 1 || offer.league >= w.leagueCount) return;
    const Tliga& league = w.leagues[size_t(offer.league)];
    // The final tables are searched by name, not id, so the club's key has to be turned into its
    // name first.
    const std::string name = teamNameOf(w, keyOf(w, offer.club));
    const TFinalTable* table =
        size_t(offer.league) < w.finalTables.size() ? &w.finalTables[size_t(offer.league)] : nullptr;
    const int32_t places = std::min<int32_t>(league.clubCount, 24);
    // One past the last row means the club was not found in the table.
    offer.place = league.clubCount + 1;
    for (int32_t k = 1; table && k <= places; ++k)
        if ((*table)[size_t(k)].str() == name) {
            offer.place = k;
            break;
        }

    const int32_t ci = countryIndex(league.country.str());
    const int32_t region = regionOfCountry(w, ci);
    const std::string regionCode = region >= 0 && size_t(region) < w.regions.size()
                                       ? w.regions[size_t(region)].code.str()
                                       : std::string();
    for (const auto& cup : w.clubCups) {
        if (!cup || !sameText(cup->info.organiser.str(), regionCode) || cup->info.stages.size() <= 1)
            continue;
        for (const TStageData& stage : cup->data.stages)
            for (const TTeamAndPath& t : stage.teams)
                if (t.teamId == offer.club) {
                    offer.note = cup->info.name.str();
                    return;
                }
    }
    if (league.promoted > 0 && table) {
        // Reserve teams use up no promotion place: with two places and a reserve team second, the
        // first and third clubs are counted.
        int32_t counted = 0;
        for (int32_t k = 1; k <= places && counted < league.promoted; ++k) {
            if (reserveKey(leagueTeamKeyByName(league.code.str(), (*table)[size_t(k)].str()))) continue;
            ++counted;
            if (k == offer.place) offer.note = "Postup";
        }
    }
    // With 16 clubs and 2 relegated, places above 14 qualify, including 17, the place of a club
    // missing from the table.
    if (league.relegated > 0 && league.clubCount - league.relegated < offer.place) offer.note = "Sestup";
}

// Ids below clubTeamCount are clubs, the rest national teams. A national team's key is looked up
// as a country code, and that country must point back to the same id.
bool coachableTeam(const World& w, int32_t id) {
    if (id <= 0 || size_t(id) >= w.teamKeys.size()) return false;
    const std::string& key = w.teamKeys[size_t(id)].str();
    if (id < w.clubTeamCount) {
        const auto it = w.teamLeagueIndex.find(toLower(key));
        return it != w.teamLeagueIndex.end() && it->second >= 1 && it->second < w.leagueCount &&
               size_t(it->second) < w.leagues.size() &&
               leagueRowOfTeamId(w.leagues[size_t(it->second)], id) > 0;
    }
    const int32_t ci = w.countryCodeMap.find(key);
    return ci >= 0 && size_t(ci) < w.countries.size() && w.countries[size_t(ci)].nationalTeamId == id &&
           !w.countries[size_t(ci)].leagues.empty();
}

// Does not check whether the team is already listed or is the user's own; addOffers does that
// before calling it.
void addOffer(World& w, int32_t id, TnabidkaArray& offers) {
    if (!coachableTeam(w, id)) return;
    Tnabidka offer;
    offer.club = id;
    const std::string key = keyOf(w, id);
    if (id < w.clubTeamCount) {
        const auto it = w.teamLeagueIndex.find(toLower(key));
        offer.league = it == w.teamLeagueIndex.end() ? 0 : it->second;
    } else {
        const int32_t ci = countryIndex(key);
        offer.league = ci >= 0 && size_t(ci) < w.countries.size() && !w.countries[size_t(ci)].leagues.empty()
                           ? w.countries[size_t(ci)].leagues.front()
                           : 0;
    }
    fillOfferTarget(w, offer);
    offers.push_back(offer);
}

void addOffers(World& w, const std::vector<int32_t>& ids, TnabidkaArray& offers) {
    const int32_t user = userTeamId(w);
    for (int32_t id : ids) {
        if (id == user) continue;
        if (std::any_of(offers.begin(), offers.end(), [id](const Tnabidka& o) { return o.club == id; }))
            continue;
        addOffer(w, id, offers);
    }
}

TnabidkaArray buildJobOffers(World& w, int32_t a, bool continental) {
    TnabidkaArray offers;
    std::vector<uint8_t> offered(size_t(std::max(0, w.clubTeamCount)), 0);
    const bool free = !w.scenarioMode || allGoalsDone(w.scenario) || w.scenario.jobChanges;
    if (free) {
        // A missing earlier season counts as 5, so a rating of 1 in the first season gives b = 6
        // and levels one below the user's team.
        const int32_t previous = w.seasonIndex >= 2 && size_t(w.seasonIndex - 2) < w.seasons.size()
                                     ? w.seasons[size_t(w.seasonIndex - 2)].rating
                                     : 5;
        const int32_t b = std::clamp(a + previous, 2, 10);
        const std::array<int32_t, 2> window = offerLevelWindow(w, b);
        const int32_t l0 = window[0], l1 = window[1];
        const int32_t c = userCountry(w);
        const int32_t r = regionOfCountry(w, c);
        const bool abroad = !abroadForbidden(w);
        auto clubs = [&](int32_t count, int32_t region, int32_t country, int32_t level) {
            addOffers(w, pickOfferClubs(w, count, region, country, level, offered), offers);
        };
        if (nationalCoach(w)) {
            clubs(1, -1, c, l0);
            clubs(1, -1, c, l1);
            if (abroad) {
                clubs(1, r, -1, l0);
                clubs(1, r, -1, l1);
                clubs(1, kRegionOutsideUsers, -1, l0);
                addOffers(w, pickNationalTeamOffer(w, l1, -1), offers);
                // Excluding the last offer keeps the team just added from being drawn again. If
                // none was added, a club's id or 0 is passed.
                addOffers(w, pickNationalTeamOffer(w, l0, lastOfferClub(offers)), offers);
            }
        } else {
            // Lower sums bring more offers: b = 6 leaves a quota of 5, split into 2 home clubs at
            // l0 and 1 at l1. If all three are found, 2 remain for the calls below.
            const int32_t e = 11 - b;
            clubs(ceilDiv(e, 3), -1, c, l0);
            clubs(e / 3, -1, c, l1);
            if (abroad) {
                if ((w.seasonIndex > 1 && continental) || w.seasonIndex >= 4) {
                    // The quota is measured against offers really added, so a shortfall at home is
                    // carried over to the region, and the second call asks for what the first left
                    // open.
                    clubs(ceilDiv(e - int32_t(offers.size()), 2), r, -1, l0);
                    clubs(e - int32_t(offers.size()), r, -1, l1);
                    bool foreign = false;
                    for (const Tnabidka& o : offers)
                        if (o.league >= 1 && o.league < w.leagueCount &&
                            !sameText(w.leagues[size_t(o.league)].country.str(),
                                      w.currentLeague.country.str()))
                            foreign = true;
                    // The region includes the user's own country, so the draws above may have
                    // stayed at home; then one club from outside the region is tried.
                    if (!foreign) clubs(1, kRegionOutsideUsers, -1, l0);
                } else {
                    clubs(ceilDiv(e - int32_t(offers.size()), 2), -1, c, l0);
                    clubs(e - int32_t(offers.size()), -1, c, l1);
                }
                bool regionOrganises = false;
                const std::string regionCode =
                    r >= 0 && size_t(r) < w.regions.size() ? w.regions[size_t(r)].code.str() : std::string();
                for (const auto& cup : w.clubCups)
                    if (cup && sameText(cup->info.organiser.str(), regionCode)) regionOrganises = true;
                if ((!regionOrganises && w.seasonIndex > 1 && a <= 2) || (w.seasonIndex >= 6 && a <= 2))
                    clubs(1, kRegionOutsideUsers, -1, l0);
                if (w.seasonIndex >= 5 && a <= 3 && w.currentLeague.promoted == 0) {
                    addOffers(w, pickNationalTeamOffer(w, l0, -1), offers);
                    const int32_t own =
                        c >= 0 && size_t(c) < w.countries.size() ? w.countries[size_t(c)].nationalTeamId : -1;
                    const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
                    // No random draw here: 6 letters, slot 4 and season 5 add up to 15, divisible
                    // by 3, so the offer comes. The national draw above would have put this team
                    // last, hence the comparison with the last offer.
                    if (own >= 0 && a <= 2 && lastOfferClub(offers) != own &&
                        (int64_t(utf8Length(user.name.str())) + w.userTeamSlot + w.seasonIndex) % 3 == 0)
                        addOffer(w, own, offers);
                }
            }
        }
        if (w.challengeClub > 0) addOffer(w, w.challengeClub, offers);
    }
    if (w.scenarioMode) addOffers(w, offerTeamIds(w, w.scenario), offers);
    return offers;
}

// Cup entries of the ended season are matched by id with the present club cups; an entry that
// matches none does not count.
bool playedContinental(const World& w) {
    if (nationalCoach(w) || w.seasonIndex < 1 || size_t(w.seasonIndex - 1) >= w.seasons.size()) return false;
    const Tsezona& ended = w.seasons[size_t(w.seasonIndex - 1)];
    for (const auto& cup : w.clubCups) {
        if (!cup) continue;
        for (const TSeasonCupEntry& e : ended.cups)
            if (e.cupId == cup->info.id && e.targetSet) return true;
    }
    return false;
}

bool isDismissed(const World& w) {
    if (w.scenarioMode && !allGoalsDone(w.scenario) && !w.scenario.jobChanges) return false;
    if (w.seasonIndex < 1 || size_t(w.seasonIndex - 1) >= w.seasons.size()) return false;
    const Tsezona& ended = w.seasons[size_t(w.seasonIndex - 1)];
    if (ended.rating == 5) return true;
    if (w.seasonIndex <= 1) return false;
    const Tsezona& before = w.seasons[size_t(w.seasonIndex - 2)];
    // Ratings of 4 and 4 reach 8, 3 and 4 do not. A poor season with an earlier team is not held
    // against him.
    return before.teamId == userTeamId(w) && ended.rating + before.rating >= 8;
}

SeasonEvaluation buildSeasonEvaluation(World& w) {
    SeasonEvaluation e;
    e.rating = w.seasonIndex >= 1 && size_t(w.seasonIndex - 1) < w.seasons.size()
                   ? w.seasons[size_t(w.seasonIndex - 1)].rating
                   : 0;
    e.dismissed = isDismissed(w);
    e.playedContinental = playedContinental(w);
    e.offers = buildJobOffers(w, e.rating, e.playedContinental);
    if (const auto move = scenarioTransfer(w)) {
        // The offers are still drawn, so the season's end draws what it always did.
        e.scenarioTransferTeam = move->teamName;
        e.offers.clear();
        e.dismissed = false;
    }
    // Runs last so that the texts are built from the verdict and offers left after a scenario
    // transfer.
    describeSeasonEvaluation(w, e);
    return e;
}

}  // namespace kvr
