/*
 * Settles which team the user coaches after a season and carries the move out. decideJobChange
 * leaves the target in newTeamLeague and newTeamRow, where row 0 means he stays; the accepted
 * offer is written first, and a scenario's move and then the simulation's may overwrite it.
 * changeTeam reads the two fields, hands the old club to the computer while userTeamSlot still
 * points at it, and calls changeUserTeam, which swaps the league's squads when needed and ends by
 * rebasing the season's record. Row 25 stands for the national team both as a target row and as a
 * slot of leagueTeams.
 */
#include "season/job_change.h"

#include <fmt/printf.h>

#include "competitions/cup.h"
#include "core/random.h"
#include "core/strings.h"
#include "season/ageing.h"
#include "season/competition_visibility.h"
#include "season/day_advance.h"
#include "season/final_tables_view.h"
#include "season/job_offers.h"
#include "season/league_round.h"
#include "season/new_season.h"
#include "season/promotion.h"
#include "season/season_rating.h"
#include "season/season_teams.h"
#include "world/formatting.h"
#include "world/league_seeding.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/scenario.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

// One past the 24 club slots, so it cannot collide with a club's row.
constexpr int32_t kNationalRow = 25;

void scenarioMove(World& w) {
    const auto move = scenarioTransfer(w);
    if (!move) return;
    w.newTeamLeague = move->league;
    w.newTeamRow = move->row;
    showMessageBox("Scénář", fmt::sprintf("V příští sezóně budete působit v týmu %s.", move->teamName), "OK");
}

void simulationMove(World& w) {
    if (!w.simulationMode || !w.simulationMovesUser || w.leagueCount < 2) return;
    const int32_t userId = w.leagueTeams[size_t(w.userTeamSlot)].id;
    while (true) {
        // The generator counts from 0, so the 1 added here skips league 0, which is no real
        // league; with 40 as leagueCount the result lies in 1..39.
        w.newTeamLeague = rng().next(w.leagueCount - 1) + 1;
        const Tliga& league = w.leagues[size_t(w.newTeamLeague)];
        // A league with no clubs, or with a club table shorter than its count, is drawn again,
        // since the row drawn next could index past the table.
        if (league.clubCount < 1 || size_t(league.clubCount) >= league.clubs.size()) continue;
        w.newTeamRow = rng().next(league.clubCount) + 1;
        if (league.clubs[size_t(w.newTeamRow)].teamId != userId) return;
    }
}

// Relies on the caller for a valid league index, which changeTeam checks before calling. A
// national row whose country is unknown gives 0.
int32_t newTeamId(const World& w) {
    const Tliga& league = w.leagues[size_t(w.newTeamLeague)];
    if (w.newTeamRow == kNationalRow) {
        const int32_t ci = countryIndex(league.country.str());
        return ci >= 0 && size_t(ci) < w.countries.size() ? w.countries[size_t(ci)].nationalTeamId : 0;
    }
    return league.clubs[size_t(w.newTeamRow)].teamId;
}

}  // namespace

std::optional<ScenarioTransfer> scenarioTransfer(const World& w) {
    if (!w.scenarioMode || allGoalsDone(w.scenario)) return std::nullopt;
    // The season is compared as text: at seasonIndex 2 a change with the value "3" matches, spaces
    // around it included, but "03" does not.
    const std::string season = std::to_string(w.seasonIndex + 1);
    std::optional<ScenarioTransfer> found;
    for (const TScenarioChange& c : w.scenario.changes) {
        if (c.kind != "prestup" || trim(c.value) != season) continue;
        ScenarioTransfer move;
        // A key is a country when it has a country index (the first country's 0 included).
        const int32_t ci = countryIndex(c.key);
        if (ci >= 0 && size_t(ci) < w.countries.size()) {
            const Tcountry& country = w.countries[size_t(ci)];
            // A country without leagues gives no target, and a move found earlier in the list
            // stays in force.
            if (country.leagues.empty()) continue;
            move.league = country.leagues.front();
            move.row = kNationalRow;
            move.teamName = country.name.str();
        } else {
            // A key that is no country is taken as a team's key. Without a stored name for it, the
            // key itself serves as the name.
            move.league = leagueIndexByCode(leagueOfTeam(c.key));
            move.row = leagueRowOfTeamKey(w.leagues[size_t(move.league)], c.key);
            const auto it = w.teamNames.find(toLower(c.key));
            move.teamName = it == w.teamNames.end() ? c.key : it->second;
        }
        // The last of several for the same season decides, as it always has.
        found = move;
    }
    return found;
}

// Sets identity and style and does not touch the players of the slot.
void setUpNationalSlot(World& w, const Tcountry& country) {
    Ttym& national = w.leagueTeams[25];
    national.id = country.nationalTeamId;
    national.country = country.code;
    national.key = country.code.str();
    w.nationalAggression = 50;
    w.nationalStyle = "n";
}

void showSeasonFinalTables(World& w) {
    // An interest shown one season never offers again in a later one.
    w.challengeClub = 0;
    const bool simulation = w.simulationMode;
    if (simulation && !w.showFinalTablesInSimulation) return;
    const std::vector<int32_t> interested = rollCoachingChallenge(w);
    // When a batch simulation asks for this screen, it is shown with the simulation flag down, and
    // the flag gets its former value back afterwards.
    w.simulationMode = false;
    const int32_t chosen = showFinalTables(interested);
    w.simulationMode = simulation;
    // Drawn ids start at 1, so an answer of 0, or of a club that was not interested, leaves the
    // challenge cleared.
    if (containsInt(interested, chosen)) w.challengeClub = chosen;
}

void decideJobChange(World& w) {
    w.newTeamRow = 0;
    w.newTeamLeague = 0;
    if (!w.simulationMode) {
        const SeasonEvaluation evaluation = buildSeasonEvaluation(w);
        const int choice = showSeasonEvaluation(evaluation);
        if (choice >= 0 && size_t(choice) < evaluation.offers.size()) {
            const Tnabidka& offer = evaluation.offers[size_t(choice)];
            w.newTeamLeague = offer.league;
            // A club id at or beyond clubTeamCount is no club and stands for a national team. The
            // league's bounds are tested ahead of the lookup, so w.leagues is not indexed with a
            // bad number.
            w.newTeamRow = offer.club >= w.clubTeamCount || offer.league < 1 || offer.league >= w.leagueCount
                               ? kNationalRow
                               : leagueRowOfTeamId(w.leagues[size_t(offer.league)], offer.club);
            // The club was not found in its league; clearing the league as well turns the choice
            // into staying.
            if (w.newTeamRow == 0) w.newTeamLeague = 0;
        }
    }
    scenarioMove(w);
    simulationMove(w);
}

void handOverToComputer(World& w, int32_t slot) {
    // The strength is taken before the bench is rearranged and the line-up picked, so it is that
    // of the squad as the user left it.
    Ttym& team = w.leagueTeams[size_t(slot)];
    if (team.id >= 0 && size_t(team.id) < w.teamOrigins.size())
        w.teamOrigins[size_t(team.id)] = teamStrength(team);
    if (team.stadiumFund > 0) takeBackStadiumFund(team);
    static constexpr const char* kBench[4] = {"O", "Z", "Z", "U"};
    bool shaped = true;
    for (int32_t s = 13; s <= 16; ++s) {
        const char* wanted = kBench[s - 13];
        if (team.players[size_t(s)].position == wanted) continue;
        // The search runs only towards higher slots, so bench places already settled are not
        // disturbed. With "U" in slot 13 and "O" in slot 15 the two change places, and slot 15 is
        // then examined in its own turn.
        for (int32_t k = s + 1; k <= kSquadSize; ++k)
            if (!team.players[size_t(k)].name.empty() && team.players[size_t(k)].position == wanted) {
                std::swap(team.players[size_t(s)], team.players[size_t(k)]);
                break;
            }
    }
    // Checked again after all the swaps, because a position nobody further down plays leaves its
    // slot as it was; the line-up is then repaired.
    for (int32_t s = 13; s <= 16; ++s) shaped = shaped && team.players[size_t(s)].position == kBench[s - 13];
    if (!shaped) repairLineup(slot, false, "");
    seasonEndProgress(41);
    pickComputerLineup(w.leagueTeams[size_t(slot)]);
}

// Expects userTeamSlot, currentLeague and the slot's team to be the new ones already, which is why
// changeUserTeam calls it after setting them. When the record already belongs to the same team it
// is left as it stands.
void rebaseSeasonRecord(World& w) {
    if (w.seasonIndex < 0 || size_t(w.seasonIndex) >= w.seasons.size()) return;
    Tsezona& season = w.seasons[size_t(w.seasonIndex)];
    const bool national = w.userTeamSlot == kNationalRow;
    const Ttym& team = w.leagueTeams[size_t(w.userTeamSlot)];
    // At a season's end the running record is the coming season's, still empty: its start writes it.
    if (season.teamId == 0 || season.teamId == team.id) return;
    // Read now, because the record it comes from is replaced further down.
    const bool rated = season.rating != 0;
    // What belongs to the season stays: its time, the calendar it was built for, its competitions, the
    // loadings, the league's table and best players. The rest begins again with the new team.
    Tsezona rebased;
    rebased.playSeconds = season.playSeconds;
    rebased.national = season.national;
    // These parts are moved out of the old record, which is overwritten below with no return in
    // between; an early exit added here would lose them.
    rebased.cups = std::move(season.cups);
    rebased.loadLog = std::move(season.loadLog);
    rebased.leagueTable = std::move(season.leagueTable);
    rebased.awardLists = std::move(season.awardLists);
    rebased.teamId = team.id;
    rebased.league = leagueIndexByCode(w.currentLeague);
    snapshotTeamForSeason(team, rebased.team);
    rebased.strengthStart = coachedTeamStrengthText(w, national);
    // A national team keeps no league places and no money, so those fields stay at their defaults.
    if (!national) {
        if (w.leagueCup) rebased.positionHistory = leaguePlacesAfterRounds(*w.leagueCup, team.id);
        rebased.moneyStart = seasonStartMoney(team);
        if (clubSeasonOver(w)) rebased.moneyEnd = moneyWithStadiumFund(team);
    }
    season = std::move(rebased);
    // These calls work on the world, so they must come after the new record has been put into it.
    setSeasonGoal(w);
    retargetUserSeason(w);
    refreshSeasonFigures(w);
    // The last day's rating is the new team's.
    if (rated) closeSeasonFigures(w);
}

void changeUserTeam(World& w, int32_t league, int32_t row) {
    if (league < 1 || league >= w.leagueCount || size_t(league) >= w.leagues.size()) return;
    const Tliga& target = w.leagues[size_t(league)];
    if (row != kNationalRow && (row < 1 || row > target.clubCount || size_t(row) >= target.clubs.size()))
        return;
    const int32_t ci = countryIndex(target.country.str());
    const Tcountry* country = ci >= 0 && size_t(ci) < w.countries.size() ? &w.countries[size_t(ci)] : nullptr;
    if (row == kNationalRow && !country) return;
    // Read before currentLeague is replaced, or the old and new confederations would come out the
    // same. Countries without a known region both give -1 and count as equal.
    const int32_t oldCountry = countryIndex(w.currentLeague.country.str());
    auto regionOf = [&](int32_t c) {
        return c >= 0 && size_t(c) < w.countries.size() ? w.countries[size_t(c)].region : -1;
    };
    const bool otherConfederation = regionOf(ci) != regionOf(oldCountry);
    if (league != leagueIndexByCode(w.currentLeague)) {
        const int32_t n = std::min<int32_t>(w.currentLeague.clubCount, 24);
        // The squads of the league being left go to the team store before their slots are emptied;
        // the other way round they would be lost.
        for (int32_t s = 1; s <= n; ++s)
            if (!w.leagueTeams[size_t(s)].key.empty()) storeTeam(w, w.leagueTeams[size_t(s)]);
        // Slots 0 to 24 are emptied, so a smaller new league leaves no squads of the old one
        // behind. Slot 25 is not touched.
        for (int32_t s = 0; s <= 24; ++s) w.leagueTeams[size_t(s)] = emptyTeam;
        const int32_t clubs = std::min<int32_t>(target.clubCount, 24);
        for (int32_t r = 1; r <= clubs; ++r) {
            const std::string key = target.clubs[size_t(r)].key.str();
            // Each club is fetched into its slot before its entry leaves the store, so the order
            // of these two calls matters.
            findTeam(key, w.leagueTeams[size_t(r)]);
            unstoreTeam(key);
        }
        w.currentLeague = target;
        w.cupFinalStadium = nationalStadiumInfo(target.country.str(), "n");
        w.cupFinalCapacity = strToInt(nationalStadiumInfo(target.country.str(), "k"));
        // The slot is looked up by key among the squads just loaded, so this has to follow the
        // loop above.
        w.userTeamSlot =
            row == kNationalRow ? kNationalRow : activeSlotOfKey(w, target.clubs[size_t(row)].key.str());
        for (int32_t s = 1; s <= clubs; ++s) setUpEnteringTeam(w, w.leagueTeams[size_t(s)]);
        if (otherConfederation) assignCompetitionVisibility(w);
    } else {
        // Within the same league the row is used directly as the slot, so the club table and
        // leagueTeams must be in the same order, as putLeaguesInFinalOrder arranges it.
        w.userTeamSlot = row;
    }
    // Done before the two calls below, since the record's rebase reads the team's id from the
    // user's slot.
    if (row == kNationalRow) setUpNationalSlot(w, *country);
    followUserTeam(w);
    rebaseSeasonRecord(w);
    // The match costs follow the user's ticket prices and league, as a load derives them again.
    setMatchIncomeRates(w);
}

void changeTeam(World& w) {
    if (w.newTeamRow < 1 || w.newTeamLeague < 1 || w.newTeamLeague >= w.leagueCount) return;
    for (SavedLineup& l : w.savedLineups) l.active = false;
    const int32_t newId = newTeamId(w);
    for (size_t i = 0; i < w.shortlist.size(); ++i)
        if (w.shortlist[i].teamId == newId) {
            // The last entry takes the place of the removed one, so the shortlist does not keep
            // its order. The first match ends the search.
            w.shortlist[i] = w.shortlist.back();
            w.shortlist.pop_back();
            break;
        }
    // Slot 25 is skipped, as a national team is not handed over. For a club this must precede
    // changeUserTeam, which may store the old league's squads and should store this one in its
    // final shape.
    if (w.userTeamSlot >= 1 && w.userTeamSlot <= 24) handOverToComputer(w, w.userTeamSlot);
    seasonEndProgress(42);
    changeUserTeam(w, w.newTeamLeague, w.newTeamRow);
}

}  // namespace kvr
