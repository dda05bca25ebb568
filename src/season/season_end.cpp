#include "season/season_end.h"

#include <fmt/printf.h>

#include "competitions/cup.h"
#include "season/continental_entries.h"
#include "season/expiring_contracts.h"
#include "season/new_season.h"
#include "season/season_end_pass.h"
#include "season/season_rating.h"
#include "season/season_reset.h"
#include "season/season_teams.h"
#include "world/formatting.h"
#include "world/frame_state.h"
#include "world/league_seeding.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

constexpr int32_t kFundPerStep = 40000;
constexpr int32_t kSeatsPerStep = 500;
constexpr int32_t kLargestSummerFund = 400000;
constexpr int kSeasonWait = 3;  // the wait screen of a long wait, or the home club's picture

int32_t clubCount(const World& w) {
    return std::min<int32_t>(w.currentLeague.clubCount, 24);
}

// Every computer club of the league starts the season with its starting balance and the money of
// its stadium fund.
void setComputerBudgets(World& w) {
    TMoneyFraction& f = w.currentLeague.moneyFraction;
    for (int32_t s = 1; s <= clubCount(w); ++s) {
        if (s == w.userTeamSlot) continue;
        if (f.numerator == 0 || f.denominator == 0) f.numerator = f.denominator = 1;
        w.leagueTeams[size_t(s)].money = startingBalance(w.leagueTeams[size_t(s)]);
    }
    for (int32_t s = 1; s <= clubCount(w); ++s)
        if (s != w.userTeamSlot)
            w.leagueTeams[size_t(s)].money += scaleByLeague(w.leagueTeams[size_t(s)].stadiumFund);
}

void recordNewSeason(World& w) {
    Tsezona& season = w.seasons[size_t(w.seasonIndex)];
    const bool national = w.userTeamSlot == 25;
    const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    season.teamId = user.id;
    season.league = leagueIndexByCode(w.currentLeague);
    season.national = national;
    snapshotTeamForSeason(user, season.team);
    const int64_t now = unixTimeNow();
    Tsezona& ended = w.seasons[size_t(w.seasonIndex - 1)];
    // The ended season's snapshot is final: the storage of the careers its daily copies cleared goes.
    for (Thrac& p : ended.team.players) std::vector<TCareerRow>().swap(p.career);
    ended.playSeconds = int32_t(uint32_t(uint32_t(ended.playSeconds) + uint32_t(now - w.playTimeMark)));
    w.playTimeMark = now;
}

// The strength the new season starts from. A national team is built from the candidate pools,
// which the new season's set-up rebuilds from the squads the season's end left: taken before,
// it would be the old season's team once more.
void recordStartStrength(World& w) {
    Tsezona& season = w.seasons[size_t(w.seasonIndex)];
    season.strengthStart = coachedTeamStrengthText(w, season.national);
}

}  // namespace

void askAboutStadiumFund(World& w) {
    Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    const int32_t fund = user.stadiumFund;
    if (fund <= 0) return;
    const int32_t building = std::min(fund, kLargestSummerFund);
    const std::string answer = showMessageBox(
        "Peníze na stadion",
        fmt::sprintf("Máte %s€ ve fondu na stavbu stadionu. Pokud je tam ponecháte, postaví se přes letní "
                     "pauzu %d míst (%s€). Chcete peníze na stavbu použít?",
                     formatInt64(scaleByLeague(fund)), building / kFundPerStep * kSeatsPerStep,
                     formatInt64(scaleByLeague(building))),
        "Ano", "Ne");
    if (answer != "Ne") return;
    takeBackStadiumFund(user);
}

void endSeason(World& w, const SeasonEndSaves& saves) {
    // The last day's figures, written by the main screen on that day, in batch simulation too.
    refreshSeasonFigures(w);
    closeSeasonFigures(w);
    if (w.autosaveSeasonEnd && saves.atSeasonEnd) saves.atSeasonEnd(w);

    UiPort& port = uiPort();
    const bool wasUp = port.beginWaitScreen(kSeasonWait);
    port.setWaitProgress(1);
    w.inbox.clear();
    setComputerBudgets(w);
    askAboutStadiumFund(w);

    ++w.seasonIndex;
    w.seasons.resize(size_t(w.seasonIndex) + 1);
    // A finished season is its team's: the developer's switch may have left a season built for a
    // national coach with a club, or the other way round.
    Tsezona& ended = w.seasons[size_t(w.seasonIndex - 1)];
    ended.national = isNationalTeamSeason(w, ended);

    setActivityCode("00%");
    seasonEndProgress(2);
    std::vector<HeldCupPayment> heldCupMoney;
    std::vector<HeldReleaseFee> heldFees;
    processSeasonEnd(w, heldCupMoney, heldFees);
    setActivityCode("4%");
    resetSeasonStatistics(w);
    payHeldCupMoney(w, heldCupMoney);
    payHeldReleaseFees(w, heldFees);
    setActivityCode("5%");
    refreshSquads(w);

    recordNewSeason(w);
    startNewSeason(w);
    recordStartStrength(w);
    setActivityCode("21%");
    seasonEndProgress(100);

    for (int32_t s = 1; s <= clubCount(w); ++s) setTicketPrices(w.leagueTeams[size_t(s)], w.currentLeague);
    // The set-up has already booked the sponsor's bonus, the competitions' money and the summer's
    // seats on the new season's lines: the start is where those lines begin, so that each is
    // counted once.
    if (w.userTeamSlot != 25)
        w.seasons[size_t(w.seasonIndex)].moneyStart = seasonStartMoney(w.leagueTeams[size_t(w.userTeamSlot)]);
    setMatchIncomeRates(w);
    refillHomeCountryTeamFiles(w);
    port.endWaitScreen(wasUp);

    if (w.autosaveSeasonStart && saves.atSeasonStart) saves.atSeasonStart(w);
}

}  // namespace kvr
