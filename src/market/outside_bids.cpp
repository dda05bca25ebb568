/*
 * Finds buyers from outside the current league for players listed in it. Both bid routines follow
 * one path: collectListings fills st.dealCandidates, the possible buyers are rated and sorted, one
 * listing and one buyer are drawn, and attachOutsideBid joins the two. leagueTeams[0] is the
 * scratch team while outside clubs are rated and is emptied afterwards. The offeredToUser flag is
 * handed to passesUserRule while listings are collected and is set once a listing of the user gets
 * a bid.
 */
#include "market/outside_bids.h"

#include <algorithm>
#include <utility>

#include "core/random.h"
#include "core/strings.h"
#include "market/deal_helpers.h"
#include "market/negotiation_slots.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {

namespace {

constexpr const char* kRegionalLeague = "rtymy";

// Keeps the walks over w.leagueTeams within slots 1..24, whatever count the league record holds;
// slot 0 is the scratch team.
int32_t clubCount(const World& w) {
    return std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
}

// Listings (state 1, up to the first free slot) of the league whose players' skill averages pass.
template <typename Fits>
void collectListings(World& w, PlannerState& st, bool offeredToUser, Fits fits) {
    // Rebuilt on each call, so a listing that got a bid in an earlier round (now state 2) is no
    // longer offered.
    st.dealCandidates.clear();
    for (int32_t e = 1; e <= clubCount(w); ++e) {
        const Ttym& club = w.leagueTeams[size_t(e)];
        for (int32_t j = 1; j <= kSaleSlots && club.sales[size_t(j)].state != 0; ++j) {
            if (club.sales[size_t(j)].state != 1) continue;
            const int32_t p = playerSlotByName(club, club.sales[size_t(j)].player.str());
            // A listing whose player is not found in the squad is passed over, and that test comes
            // first because the average is read through p.
            if (p == 0 || !fits(skillAverage(club.players[size_t(p)])) ||
                !passesUserRule(w, e, offeredToUser))
                continue;
            // The second field holds the sale slot j; attachOutsideBid uses it to find the listing
            // again.
            addDealCandidate(st, e, j, p);
        }
    }
}

// (row, rating) pairs sorted highest first, equal ratings in their order.
using RatedRows = std::vector<std::pair<int32_t, int32_t>>;
void sortRated(RatedRows& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
}

// Every club of the league loaded once, rated by `rate`.
template <typename Rate>
RatedRows rateLeague(World& w, const Tliga& league, Rate rate) {
    RatedRows rows;
    // Each load overwrites the club before it, so a club is rated at once and only its row and
    // rating are kept. A club that fails to load gets no entry, which is why the result can be
    // shorter than the league and even empty.
    Ttym& scratch = w.leagueTeams[0];
    for (int32_t r = 1; r <= league.clubCount && size_t(r) < league.clubs.size(); ++r)
        if (loadOutsideClub(league.clubs[size_t(r)].key.str(), scratch)) rows.push_back({r, rate(scratch)});
    w.leagueTeams[0] = emptyTeam;
    sortRated(rows);
    return rows;
}

// Integer division drops the remainder: a sum of 1099 gives 49, 1100 gives 50.
int32_t elevenStrength(const Ttym& t) {
    int32_t sum = 0;
    for (int s = 1; s <= kLastStarterSlot; ++s) sum += playerSkillSum(t.players[size_t(s)]);
    return sum / 22;
}

// The list must not be empty; both callers test that before they draw.
const DealCandidate& pickCandidate(const PlannerState& st) {
    return st.dealCandidates[size_t(rng().next(int32_t(st.dealCandidates.size())))];
}

// A league drawn at random among those that qualify; 0 when none does (then nothing is drawn).
template <typename Qualifies>
int32_t drawLeague(const World& w, Qualifies qualifies) {
    // The draw below repeats until a league qualifies, so it would never end without this check.
    // Both use the same bounds and the same test, so a league found here can also be drawn.
    bool any = false;
    for (int32_t l = 1; l <= w.leagueCount && size_t(l) < w.leagues.size(); ++l)
        any = any || qualifies(w.leagues[size_t(l)]);
    if (!any) return 0;
    for (;;) {
        const int32_t l = 1 + rng().next(w.leagueCount);
        if (size_t(l) < w.leagues.size() && qualifies(w.leagues[size_t(l)])) return l;
    }
}

}  // namespace

// The candidate must come from collectListings, where c.second is a sale slot; a league index
// there would hit the wrong sale. The flag is only raised here, not cleared, so later calls with
// the same variable see it.
void attachOutsideBid(World& w, const DealCandidate& c, const std::string& bidder, const std::string& league,
                      bool& offeredToUser) {
    placeBid(w.leagueTeams[size_t(c.team)].sales[size_t(c.second)], bidder, league);
    if (c.team == w.userTeamSlot) offeredToUser = true;
}

void bidsFromBelow(World& w, PlannerState& st, bool& offeredToUser) {
    // These are tries, not promised bids: each continue below uses up one round without a bid.
    for (int32_t rep = 1 + rng().next(3); rep > 0; --rep) {
        st.skillCeiling = 50;
        // Null when the user has no slot in 1..24; then no row is left out of the ceiling.
        const Text<20>* userKey = w.userTeamSlot >= 1 && w.userTeamSlot <= 24
                                      ? &w.leagueTeams[size_t(w.userTeamSlot)].key
                                      : nullptr;
        const Tliga& table = w.currentLeague;
        for (int32_t r = 1; r <= table.clubCount && size_t(r) < table.clubs.size(); ++r) {
            const TLeagueClub& row = table.clubs[size_t(r)];
            if (userKey && row.key == *userKey) continue;
            // Rounds up to the next whole skill: a strength of 880 gives 40, 881 gives 41. The
            // lowest result over the rows wins, and 50 stays as the upper limit.
            st.skillCeiling = std::min(st.skillCeiling, (row.strength + 21) / 22);
        }
        const double ceiling = st.skillCeiling;
        collectListings(w, st, offeredToUser, [&](double a) { return a <= ceiling; });
        if (st.dealCandidates.empty()) continue;

        // May hold several league codes parted by commas. One is drawn anew in each round, so the
        // bids of one call can come from different leagues.
        const std::string targets = w.currentLeague.relegationTargets.str();
        if (!targets.empty()) {
            std::string code = targets;
            if (targets.find(',') != std::string::npos) {
                const std::vector<std::string> codes = splitText(targets, ",");
                code = codes[size_t(rng().next(int32_t(codes.size())))];
            }
            const int32_t l = leagueIndexByCode(code);
            if (l < 1 || size_t(l) >= w.leagues.size()) continue;
            const Tliga& below = w.leagues[size_t(l)];
            const RatedRows rows = rateLeague(w, below, [](const Ttym& t) { return teamAverage(t); });
            if (rows.empty()) continue;
            const DealCandidate c = pickCandidate(st);
            // Rows are sorted strongest first, so the buyer is one of the eight strongest clubs,
            // or any of them when fewer were rated.
            const int32_t row = rows[size_t(rng().next(std::min<int32_t>(8, int32_t(rows.size()))))].first;
            attachOutsideBid(w, c, below.clubs[size_t(row)].key.str(), below.code.str(), offeredToUser);
        } else {
            // Without a league below, the buyers are the regional teams of the league's country.
            const int32_t ci = countryIndex(w.currentLeague.country.str());
            if (ci < 0 || size_t(ci) >= w.countries.size()) continue;
            const std::vector<TTeamDescriptor>& regional = w.countries[size_t(ci)].regionalTeams;
            RatedRows rows;
            // The first 20 teams at most take part. Here the stored row is a 0-based index into
            // regional, whereas rateLeague stores 1-based club rows.
            for (size_t i = 0; i < regional.size() && i < 20; ++i) {
                const auto& s = regional[i].strengths;
                rows.push_back({int32_t(i), (int32_t(s[0]) + s[1] + s[2] + s[3]) / 4});
            }
            if (rows.empty()) continue;
            sortRated(rows);
            const DealCandidate c = pickCandidate(st);
            const int32_t pick = rows[size_t(rng().next(int32_t(rows.size())))].first;
            attachOutsideBid(w, c, regional[size_t(pick)].name.str(), kRegionalLeague, offeredToUser);
        }
    }
}

void bidsFromAbove(World& w, PlannerState& st, bool& offeredToUser) {
    const int32_t level = w.currentLeague.level;
    if (level < 1 || level > 3) return;
    st.skillFloor = level == 1 ? 47 : level == 2 ? 42 : 36;
    const double floor = st.skillFloor;
    collectListings(w, st, offeredToUser, [&](double a) { return a >= floor; });
    if (st.dealCandidates.empty()) return;

    const std::string& own = w.currentLeague.code.str();
    // From level 2 on the buyer's league is one level higher; at level 1 it is another league of
    // level 1, never the own one.
    const int32_t l =
        level >= 2 ? drawLeague(w, [&](const Tliga& t) { return t.level == level - 1; })
                   : drawLeague(w, [&](const Tliga& t) { return t.level == 1 && t.code.str() != own; });
    if (l == 0) return;
    const Tliga& above = w.leagues[size_t(l)];
    const RatedRows rows = rateLeague(w, above, elevenStrength);
    if (rows.empty()) return;
    const DealCandidate c = pickCandidate(st);
    const int32_t count = int32_t(rows.size());
    int32_t row = 0;
    if (level >= 2) {
        // Takes from the weak end of the sorted rows: of 18 clubs, indexes 10..17 can be drawn; of
        // 5 clubs, all can.
        const int32_t span = std::min(8, count);
        row = rows[size_t(count - span + rng().next(span))].first;
    } else {
        // Among the strongest half but two; at least the strongest one.
        const int32_t span = std::clamp(count / 2 - 2, 1, count);
        // With 18 clubs the span is 7, so indexes 0..6 can be drawn; with 4 clubs the half less
        // two is 0 and the clamp leaves only index 0.
        row = rows[size_t(rng().next(span))].first;
    }
    attachOutsideBid(w, c, above.clubs[size_t(row)].key.str(), above.code.str(), offeredToUser);
}

}  // namespace kvr
