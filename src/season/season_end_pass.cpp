/*
 * Carries the world from the ended season into the next in one ordered run of phases. The season
 * index must already be raised, since coefficient points are stored for the season before it.
 * Country coefficients and final tables come first, then the qualification rows drawn from them;
 * ageing, the user's possible change of team, the real continental entries, squad turnover,
 * contracts and promotion follow. Money earned on the way is handed back to the caller in two
 * lists.
 */
#include "season/season_end_pass.h"

#include <algorithm>

#include "competitions/coefficients.h"
#include "competitions/cup.h"
#include "competitions/definitions.h"
#include "competitions/registry.h"
#include "core/random.h"
#include "season/ageing.h"
#include "season/continental_entries.h"
#include "season/expiring_contracts.h"
#include "season/final_tables.h"
#include "season/job_change.h"
#include "season/promotion.h"
#include "season/season_teams.h"
#include "world/formatting.h"
#include "world/frame_state.h"
#include "world/lookups.h"

namespace kvr {
namespace {

// A country's row keeps this many season cells, oldest first.
constexpr size_t kCoefficientCells = 6;

}  // namespace

// A club coach in league 3, slot 5, season 2 with a keeper aged 30 gets 30 * 2 * 5 * 3 = 900.
uint32_t seasonEndSeed(const World& w) {
    const uint32_t league = uint32_t(leagueIndexByCode(w.currentLeague));
    const uint32_t season = uint32_t(w.seasonIndex);
    if (w.userTeamSlot == 25) return league * season;
    const int8_t keeperAge = w.leagueTeams[size_t(w.userTeamSlot)].players[1].age;
    return uint32_t(int32_t(keeperAge)) * season * uint32_t(w.userTeamSlot) * league;
}

void updateCountryCoefficients(World& w) {
    TCoeffInfo info[3];
    const TCup* cups[3];
    for (int k = 0; k < 3; ++k) {
        cups[k] = w.clubCups[size_t(clubCupIndex(w, kCoefficientCupIds[k]))].get();
        cups[k]->collectCountryCoefficients(w, info[k]);
    }
    const std::vector<int32_t> ranking = rankCountriesByCoefficient();
    for (size_t p = 0; p < ranking.size(); ++p)
        w.countries[size_t(ranking[p])].coefficientRank = int8_t(p + 1);
    if (w.regions.empty()) return;
    for (const int32_t ci : w.regions[0].countries) {
        if (ci < 0 || size_t(ci) >= w.countries.size()) continue;
        Tcountry& c = w.countries[size_t(ci)];
        // An "x" in the first cell must stay there: the shift below would move it to the back and
        // overwrite it. Such a country keeps its rank but gets no points or new cell.
        if (!c.coefficients.empty() && c.coefficients[0] == "x") continue;
        TteamCurrentCoeffArray clubs;
        listCountryClubs(w, ci, clubs);
        for (const TCup* cup : cups) cup->addClubCoefficientPoints(clubs);
        for (const TteamCurrentCoeff& club : clubs) {
            if (club.points < 1) continue;
            auto row = std::find_if(c.clubCoefficients.begin(), c.clubCoefficients.end(),
                                    [&](const TteamCoeff& r) { return r.teamId == club.teamId; });
            if (row == c.clubCoefficients.end()) {
                c.clubCoefficients.push_back({club.teamId, {}});
                row = c.clubCoefficients.end() - 1;
            }
            // With the season index at 4 the row is sized to 4 and the points go to index 3, the
            // ended season; a new club's earlier seasons read 0. The floor of 1 keeps the index
            // from going below zero.
            row->points.resize(size_t(std::max(1, w.seasonIndex)), 0);
            row->points[size_t(std::max(1, w.seasonIndex) - 1)] = club.points;
        }
        int64_t total = 0;
        TIntegerArray taking;
        for (const TCoeffInfo& i : info) {
            total += i.countryPoints[size_t(ci)];
            // A club that played in two competitions counts once in the divisor, though its points
            // from both are in the total.
            for (int32_t id : i.countryClubs[size_t(ci)])
                if (std::find(taking.begin(), taking.end(), id) == taking.end()) taking.push_back(id);
        }
        // Held to what a saved game's coefficient cell may hold, however large a stage's points.
        const int32_t coefficient =
            taking.empty() ? 0
                           : int32_t(std::min<int64_t>(total / int64_t(taking.size()), kCoefficientLimit));
        // Cells A B C D E F become B C D E F A, and the new value then replaces A, so the oldest
        // season drops out.
        c.coefficients.resize(kCoefficientCells);
        std::rotate(c.coefficients.begin(), c.coefficients.begin() + 1, c.coefficients.end());
        std::string cell = formatThousandths(coefficient, true);
        std::replace(cell.begin(), cell.end(), ',', '.');
        c.coefficients.back() = cell;
    }
}

void processSeasonEnd(World& w, std::vector<HeldCupPayment>& heldCupMoney,
                      std::vector<HeldReleaseFee>& heldFees) {
    SeasonEndNameSet names = seasonEndNames(w);
    rng().setSeed(seasonEndSeed(w));

    updateCountryCoefficients(w);
    seasonEndProgress(3);

    setActivityCode("0%");
    buildFinalTables(w);
    setActivityCode("0.1%");
    putLeaguesInFinalOrder(w);

    TLeagueResultArray rows = buildQualificationRows(w);
    renewClubCompetitionHolders(w);
    {
        // This early entry works on a copy, so the rows stay unchanged for the real entry after
        // the user's decision.
        TLeagueResultArray preview = rows;
        enterContinentalClubs(w, preview, false);
    }
    showSeasonFinalTables(w);
    rng().randomize();

    setActivityCode("0.2%");
    seasonEndProgress(5);
    agePlayers(w);

    setActivityCode("0.3%");
    decideJobChange(w);
    changeTeam(w);

    enterContinentalClubs(w, rows, true, &heldCupMoney);
    seasonEndProgress(43);

    setActivityCode("0.4%");
    turnOverSquads(w, names);

    setActivityCode("0.5%");
    processExpiringContracts(w, &heldFees);

    // Clubs change leagues only now, after the entries were made from rows built on the old
    // leagues.
    promoteAndRelegateAll(w);
    refreshLeagueTables(w);
}

}  // namespace kvr
