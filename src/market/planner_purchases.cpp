/*
 * Looks for one player a club should try to buy and files at most one bid or offer per call.
 * setPurchaseWindow must run first: it sets the position and skill range that fitsWindow tests.
 * makePurchaseOffer then searches in order: players listed in the league, unlisted players of the
 * league and of other leagues at its level, and finally leagues one level up. st.dealCandidates is
 * shared by these steps, but its second field is a sale slot for listed players and a league index
 * for all others.
 */
#include "market/planner_purchases.h"

#include <algorithm>

#include "core/arith.h"
#include "core/random.h"
#include "core/strings.h"
#include "market/deal_helpers.h"
#include "market/market_rules.h"
#include "market/negotiation_slots.h"
#include "market/transfer_targets.h"
#include "world/debug_log.h"
#include "world/lookups.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {

namespace {

int32_t clubCount(const World& w) {
    return std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
}

// The lower-case code of the confederation of a league's country; empty when unknown.
std::string regionCodeOfLeague(const World& w, const Tliga& league) {
    // An unknown country or region gives an empty code, which the caller passes on to
    // regionsCompatible like any other.
    const int32_t ci = countryIndex(league.country.str());
    if (ci < 0 || size_t(ci) >= w.countries.size()) return {};
    const int32_t r = w.countries[size_t(ci)].region;
    if (r < 0 || size_t(r) >= w.regions.size()) return {};
    return toLower(w.regions[size_t(r)].code.str());
}

// The greatest skill from the level's minimum to 50 the club can afford at `level`; 0 for none.
int32_t bestAffordableSkill(int64_t money, int32_t level, int64_t salaries) {
    // Counts down, so the first skill that passes is the greatest. The 0 for none is no usable
    // skill; callers test for it before setting a ceiling.
    for (int32_t s = 50; s >= minimumSkillOfLevel(level); --s)
        if (affords(money, level, s, salaries)) return s;
    return 0;
}

// One club row in eight of league l is loaded into the scratch team; its fitting players that may be
// dealt for become candidates (row, l, slot).
void searchLeague(World& w, PlannerState& st, int32_t l) {
    const Tliga& league = w.leagues[size_t(l)];
    Ttym& scratch = w.leagueTeams[0];
    for (int32_t r = 1; r <= league.clubCount && size_t(r) < league.clubs.size(); ++r) {
        // Drawn before the club is loaded, so seven rows in eight cost no load.
        if (rng().next(8) != 1) continue;
        if (st.dealCandidates.size() >= kMaxDealCandidates) continue;
        if (!loadOutsideClub(league.clubs[size_t(r)].key.str(), scratch)) continue;
        if (scratch.players[21].name.empty()) continue;
        for (int32_t j = 1; j <= kSquadSize && st.dealCandidates.size() < kMaxDealCandidates; ++j) {
            const Thrac& p = scratch.players[size_t(j)];
            // Team 0 is the scratch team, so the answer depends on the club just loaded still
            // being there.
            if (fitsWindow(st, p) && !hasMovedThisSeason(p) && isPlayerFreeForDeal(w, 0, j))
                addDealCandidate(st, r, l, j);
        }
    }
    w.leagueTeams[0] = emptyTeam;
}

// The offer for candidate (t, L, p) in the club's first free purchase slot, at the player's value
// plus 12 % (the value computed first when the stored record has none).
void makeOffer(World& w, const PlannerState& st, const DealCandidate& c) {
    // A candidate holds only indexes, and the scratch team has been overwritten or emptied since
    // the search, so the selling club is fetched again. The caller has already made sure that a
    // purchase slot is free.
    Ttym& club = w.leagueTeams[size_t(st.team)];
    if (c.second < 1 || size_t(c.second) >= w.leagues.size()) return;
    const Tliga& league = w.leagues[size_t(c.second)];
    Ttym& scratch = w.leagueTeams[0];
    std::string key;
    // For the own league c.team is a slot of w.leagueTeams, for others a row of league.clubs;
    // mixing them up would name the wrong seller. Working on a copy also keeps the value computed
    // below out of the league's own team.
    if (league.code == w.currentLeague.code) {
        scratch = w.leagueTeams[size_t(c.team)];
        key = scratch.key.str();
    } else {
        key = league.clubs[size_t(c.team)].key.str();
        if (!loadOutsideClub(key, scratch)) return;
    }
    Thrac& p = scratch.players[size_t(c.player)];
    if (p.value == 0) {
        const int32_t level = c.second < w.leagueCount ? league.level : scratch.level;
        p.value = playerValue(formulaLevel(level), float(p.fs), float(p.ts));
    }
    // A value of 1010 gives 1131.2 before truncInt.
    const int32_t price = truncInt((long double)p.value * 1.12L);
    openPurchase(club, key, league.code.str(), p.name.str(), price, 1);
}

}  // namespace

// Index 0 stands for position "O", 1 for "Z" and 2 for "U", the order targetPositionOf relies on.
// Outside loans and players who are not regulars do not count.
std::array<double, 3> lineAverages(const Ttym& team) {
    double sum[3] = {0, 0, 0};
    int32_t count[3] = {0, 0, 0};
    for (int s = 1; s <= kLastSubstituteSlot; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (p.name.empty() || !isRegularPlayer(p) || isOutsideLoan(p)) continue;
        const int line = p.position == "O" ? 0 : p.position == "Z" ? 1 : p.position == "U" ? 2 : -1;
        if (line < 0) continue;
        sum[line] += skillAverage(p);
        ++count[line];
    }
    std::array<double, 3> averages{};
    // A line without a counted player gets 0 instead of a division by zero, and so ranks as the
    // weakest.
    for (int i = 0; i < 3; ++i) averages[size_t(i)] = count[i] > 0 ? sum[i] / count[i] : 0;
    return averages;
}

// Picks the line with the lowest average: {40, 38, 39} gives "Z", {40, 38, 37} gives "U". "U" must
// be strictly below both others, and a tie of the first two gives "Z".
std::string targetPositionOf(const std::array<double, 3>& a) {
    std::string position = a[0] >= a[1] ? "Z" : "O";
    if (a[2] < a[0] && a[2] < a[1]) position = "U";
    return position;
}

// Reads st.teamAverage, st.level and st.salarySum, which must be set for this club beforehand.
void setPurchaseWindow(World& w, PlannerState& st, bool belowAverage) {
    const Ttym& club = w.leagueTeams[size_t(st.team)];
    st.targetPosition = targetPositionOf(lineAverages(club));
    st.skillFloor = belowAverage ? st.teamAverage - 2 : st.teamAverage;
    const int32_t best = bestAffordableSkill(club.money, st.level, st.salarySum);
    // Nothing affordable: the window reaches two above the average.
    st.skillCeiling = best > 0 ? best : st.teamAverage + 2;
    // With an average of 40, an affordable 47 is cut to 42. An affordable 39 stays, and if the
    // floor is 40 the window is then empty and fitsWindow accepts nobody.
    st.skillCeiling = std::min(st.skillCeiling, st.teamAverage + 2);
}

bool fitsWindow(const PlannerState& st, const Thrac& p) {
    if (p.name.empty() || p.position.str() != st.targetPosition) return false;
    const double a = skillAverage(p);
    return a >= st.skillFloor && a <= st.skillCeiling;
}

// Listed players come first: if one fits, the club bids on it and the wider search is not run.
void makePurchaseOffer(World& w, PlannerState& st, bool& offeredToUser) {
    Ttym& club = w.leagueTeams[size_t(st.team)];
    const int32_t n = clubCount(w);

    // Players listed in the league.
    st.dealCandidates.clear();
    for (int32_t e = 1; e <= n; ++e) {
        if (e == st.team) continue;
        const Ttym& other = w.leagueTeams[size_t(e)];
        for (int32_t j = 1; j <= kSaleSlots && other.sales[size_t(j)].state != 0; ++j) {
            if (other.sales[size_t(j)].state != 1) continue;
            const int32_t p = playerSlotByName(other, other.sales[size_t(j)].player.str());
            if (p == 0 || !fitsWindow(st, other.players[size_t(p)]) || !passesUserRule(w, e, offeredToUser))
                continue;
            addDealCandidate(st, e, j, p);
            // A second entry doubles the chance of the user's listing: next to one listing of
            // another club it is drawn two times in three.
            if (e == w.userTeamSlot) addDealCandidate(st, e, j, p);
        }
    }
    int32_t b = 1 + rng().next(3);
    // A club with squad slot 21 empty goes on every time, others one time in three.
    if (club.players[21].name.empty()) b = 1;
    if (b != 1) return;
    if (!st.dealCandidates.empty()) {
        const DealCandidate c = st.dealCandidates[size_t(rng().next(int32_t(st.dealCandidates.size())))];
        placeBid(w.leagueTeams[size_t(c.team)].sales[size_t(c.second)], club.key.str(),
                 w.currentLeague.code.str());
        if (c.team == w.userTeamSlot) offeredToUser = true;
        return;
    }

    // The own league: each club with chance one half in a top league.
    const int32_t current = leagueIndexByCode(w.currentLeague.code.str());
    const int32_t level = w.currentLeague.level;
    for (int32_t e = 1; e <= n; ++e) {
        // Only a level 1 league draws here; at other levels every club is searched.
        if (level == 1 && rng().next(2) == 1) continue;
        const Ttym& other = w.leagueTeams[size_t(e)];
        if (e == st.team || other.players[21].name.empty()) continue;
        for (int32_t j = 1; j <= kSquadSize && st.dealCandidates.size() < kMaxDealCandidates; ++j) {
            const Thrac& p = other.players[size_t(j)];
            if (!fitsWindow(st, p) || hasMovedThisSeason(p) || !isPlayerFreeForDeal(w, e, j) ||
                p.level != level || !passesUserRule(w, e, offeredToUser))
                continue;
            addDealCandidate(st, e, current, j);
            if (e == w.userTeamSlot) addDealCandidate(st, e, current, j);
        }
    }
    // Same-level leagues the confederation rule admits: one club in eight.
    const std::string ownRegion = regionCodeOfLeague(w, w.currentLeague);
    for (int32_t l = 1; l <= w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        // The own league was searched just above from the loaded teams, so it is left out here.
        if (league.code == w.currentLeague.code || league.level != level) continue;
        if (!regionsCompatible(level, ownRegion, regionCodeOfLeague(w, league),
                               w.currentLeague.country.str()))
            continue;
        searchLeague(w, st, l);
    }
    // A bid on a listed player takes no purchase slot, so this matters only from here on.
    if (firstFreePurchaseSlot(club) == 0) return;
    // Below the top level, fewer than five finds are dropped. At levels 2 and 3 the search moves
    // one level up instead; at lower levels no offer is made. At level 1 even a single find is
    // kept.
    if (level >= 2 && st.dealCandidates.size() < 5) st.dealCandidates.clear();
    if (st.dealCandidates.empty() && level >= 2 && level <= 3) {
        // One level up, without the confederation rule and without the cap at A + 2.
        const int32_t up = level - 1;
        // If even the lowest skill of the window is too dear one level up, no player there can be
        // bought.
        if (!affords(club.money, up, st.skillFloor, st.salarySum)) return;
        // The floor and the position stay as they were; only the upper end moves.
        if (const int32_t best = bestAffordableSkill(club.money, up, st.salarySum); best > 0)
            st.skillCeiling = best;
        for (int32_t l = 1; l <= w.leagueCount && size_t(l) < w.leagues.size(); ++l)
            if (w.leagues[size_t(l)].level == up && w.leagues[size_t(l)].code != w.currentLeague.code)
                searchLeague(w, st, l);
    }
    if (!st.dealCandidates.empty())
        makeOffer(w, st, st.dealCandidates[size_t(rng().next(int32_t(st.dealCandidates.size())))]);
    // makeOffer leaves the selling club in the scratch slot, so it is emptied for the next user.
    w.leagueTeams[0] = emptyTeam;
}

}  // namespace kvr
