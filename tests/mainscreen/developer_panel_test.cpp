// The developer panel's work: batch presses and seasons with their stops, money, the team switch
// and the career-row check.
#include "mainscreen/developer_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "competitions/cup.h"
#include "competitions/registry.h"
#include "core/strings.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/saved_game.h"
#include "market/world_transfers.h"
#include "season/league_round.h"
#include "season/new_game.h"
#include "season/season_calendar.h"
#include "season/season_fixtures.h"
#include "squad/loan_deals.h"
#include "squad/player_card_model.h"
#include "squad/team_screen_rules.h"
#include "support/record_fields.h"
#include "support/temp_folder.h"
#include "world/io/token_stream.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/squad_rules.h"
#include "world/team_store.h"

namespace kvr {
namespace {

World& newGame(const std::string& leagueCode, int row = 1) {
    test::loadWorld();
    World& w = world();
    const Tliga& league = w.leagues.at(size_t(leagueIndexByCode(leagueCode)));
    setUpWorld(w, league.clubs.at(size_t(row)).key.str(), test::newGameOptions());
    return w;
}

int32_t lastDay(const World& w) {
    return int32_t(w.calendar.size()) - 1;
}

TEST(DeveloperPanel, PressesStopOnTheLastDayAndOnEsc) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    World& w = newGame("cze1");
    HeadlessRunResult r = simulatePresses(w, 3);
    EXPECT_EQ(r.presses, 3);
    EXPECT_FALSE(w.simulationMode);

    // Esc during the run: it stops after the press that was running.
    int between = 0;
    r = simulatePresses(w, 10, [&] {
        if (++between == 2) w.stopSimulationRequested = true;
    });
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.presses, 2);
    EXPECT_FALSE(w.stopSimulationRequested);
    EXPECT_FALSE(w.simulationMode);

    // Ten presses on the day before the last run one.
    r = simulatePresses(w, 100000);
    ASSERT_EQ(w.dayIndex, lastDay(w));
    EXPECT_TRUE(seasonTransitionAllowed(w));
    EXPECT_EQ(r.seasonEnds, 0);
    w.dayIndex = lastDay(w) - 1;
    r = simulatePresses(w, 10);
    EXPECT_EQ(r.presses, 1);
    EXPECT_EQ(w.dayIndex, lastDay(w));
}

// The batch presses continue as the user would: in a scenario it stops where continue is hidden. A
// goal still open at its deadline stops it before the season's end (the batch judges no goal; its
// redraw does), and so does a completion that ends the career; the transition is greyed there too.
TEST(DeveloperPanel, AScenarioStopsTheBatchWhereContinueIsHidden) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    World& w = newGame("cze1");
    w.scenarioMode = true;
    w.scenario.title = "Zkouška";
    w.scenario.goals = {{"penize", "999999999999", 1, false}};
    w.dayIndex = lastDay(w) - 2;
    HeadlessRunResult r = simulateSeasons(w, 3);
    EXPECT_TRUE(r.scenarioEnded);
    EXPECT_EQ(r.seasonEnds, 0);
    EXPECT_EQ(w.dayIndex, lastDay(w));
    EXPECT_EQ(w.seasonIndex, 0);
    EXPECT_FALSE(seasonTransitionAllowed(w));
    EXPECT_EQ(simulatePresses(w, 5).presses, 0);

    // Met as the redraw judges it: a career that goes on after the scenario may end the season.
    w.scenario.goals[0].done = true;
    w.scenario.continueAfter = false;
    EXPECT_FALSE(seasonTransitionAllowed(w));
    w.scenario.continueAfter = true;
    EXPECT_TRUE(seasonTransitionAllowed(w));
}

TEST(DeveloperPanel, MoneyAndTheTeamSwitch) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    World& w = newGame("ger2", 2);
    Ttym& team = w.leagueTeams[size_t(w.userTeamSlot)];
    const int64_t money = team.money;
    const auto lines = team.finance;
    addDeveloperMoney(team);
    EXPECT_EQ(team.money, money + 100'000'000);
    EXPECT_EQ(team.finance, lines);

    // A second league has no national team to take over.
    std::vector<std::string> items = teamSwitchItems(w);
    EXPECT_EQ(items.at(0), "");
    EXPECT_EQ(int32_t(items.size()), w.currentLeague.clubCount + 1);
    const int32_t before = w.userTeamSlot;
    switchManagedTeam(w, 0);
    EXPECT_EQ(w.userTeamSlot, before);
    w.leagueTeams[3].ticketPrices[0] = uint16_t(team.ticketPrices[0] + 300);
    w.leagueTeams[3].ticketPrices[2] = uint16_t(team.ticketPrices[2] + 500);
    switchManagedTeam(w, 3);
    EXPECT_EQ(w.userTeamSlot, 3);
    // The match costs come from the new club's ticket prices, as a load of its save gives them.
    EXPECT_EQ(w.leagueMatchCostRate, (long double)w.leagueTeams[3].ticketPrices[0] / 500);
    EXPECT_EQ(w.cupMatchCostRate, (long double)w.leagueTeams[3].ticketPrices[2] / 500);
    // The new club's season start is its own: with its season's lines it adds up to its account, as
    // the team screen shows them.
    const Ttym& now = w.leagueTeams[3];
    int64_t booked = 0;
    for (int64_t line : now.finance) booked += line;
    EXPECT_EQ(w.seasons[size_t(w.seasonIndex)].moneyStart + booked, moneyWithStadiumFund(now));
}

TEST(DeveloperPanel, ATopLeagueGivesAWorkingNationalCoach) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    World& w = newGame("cze1");
    const std::vector<std::string> items = teamSwitchItems(w);
    ASSERT_EQ(items.at(0), w.currentLeague.countryName.str());
    switchManagedTeam(w, 0);
    ASSERT_EQ(w.userTeamSlot, 25);
    const Tcountry& c = w.countries[size_t(countryIndex(w.currentLeague.country.str()))];
    EXPECT_EQ(w.leagueTeams[25].id, c.nationalTeamId);
    EXPECT_GT(w.leagueTeams[25].id, 0);
    EXPECT_EQ(w.leagueTeams[25].key.str(), c.code.str());
    EXPECT_EQ(w.nationalStyle.str(), "n");
    EXPECT_EQ(w.nationalAggression, 50);
}

// The running season's record follows the switch, as if it had begun with the new team: a country
// in a season of its confederation's qualification gets that qualification in its record with the
// board's target, and no target of the club's; a club gets its goal, its league places and its money
// and loses the qualification; the same team again changes nothing. Every state saves and loads.
TEST(DeveloperPanel, TheRunningSeasonFollowsTheSwitch) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    World& w = newGame("cze1");
    programFolders().programFolder = test::sampleWorld().string() + "/";  // the load reads its lists
    installSeasonEnd();
    HeadlessRunOptions run;
    run.seasonEnds = 1;
    run.stopRequested = [&w] { return w.seasonIndex == 1 && w.dayIndex >= 40; };
    runHeadless(w, run);
    ASSERT_EQ(w.seasonIndex, 1);
    const Tsezona& season = w.seasons[1];
    auto loads = [&w] {
        TokenWriter out;
        writeSavedGame(w, out);
        EXPECT_NO_THROW(readSavedGameWorld(out.bytes(), "prepnuti.svc", w));
    };
    auto entry = [&season](const std::string& id) -> const TSeasonCupEntry* {
        for (const TSeasonCupEntry& e : season.cups)
            if (e.cupId.str() == id) return &e;
        return nullptr;
    };
    auto qualifications = [&season] {
        std::vector<std::string> ids;
        for (const TSeasonCupEntry& e : season.cups)
            if (isQualificationId(e.cupId.str())) ids.push_back(e.cupId.str());
        return ids;
    };
    // The qualifications of the season's tournament that the country's confederation organises.
    const Tcountry& country = w.countries[size_t(countryIndex(w.currentLeague.country.str()))];
    const std::string region = toLower(w.regions[size_t(country.region)].code.str());
    const SeasonTournament tournament = seasonTournament(w);
    ASSERT_NE(tournament.tournament, nullptr);
    std::vector<std::string> own;
    for (const TCup* q : tournament.qualifications)
        if (q && toLower(q->info.organiser.str()) == region) own.push_back(q->info.id.str());
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(qualifications().empty());

    switchManagedTeam(w, 0);
    EXPECT_EQ(season.teamId, country.nationalTeamId);
    EXPECT_EQ(qualifications(), own);
    const auto at = [&season](const std::string& id) {
        for (size_t k = 0; k < season.cups.size(); ++k)
            if (season.cups[k].cupId.str() == id) return k;
        return season.cups.size();
    };
    EXPECT_LT(at(own[0]), at(tournament.tournament->info.id.str()));
    const TCup* qualification = cupByCode(w, own[0]);
    ASSERT_NE(qualification, nullptr);
    EXPECT_EQ(entry(own[0])->targetSet, qualification->userTakesPart);
    for (const auto& cup : w.clubCups)
        EXPECT_FALSE(entry(cup->info.id.str()) && entry(cup->info.id.str())->targetSet);
    EXPECT_FALSE(entry("n")->targetSet);
    EXPECT_EQ(season.goal.code, 0);
    EXPECT_TRUE(season.positionHistory.empty());
    EXPECT_EQ(season.moneyStart, 0);
    EXPECT_EQ(season.moneyEnd, 0);
    loads();

    switchManagedTeam(w, 2);
    const Ttym& club = w.leagueTeams[2];
    EXPECT_EQ(season.teamId, club.id);
    EXPECT_TRUE(qualifications().empty());
    EXPECT_EQ(entry("n")->targetSet, takesPart(*w.nationalCup, club.id));
    EXPECT_EQ(season.goal.expectedPosition, club.predictedPosition);
    EXPECT_EQ(season.positionHistory, leaguePlacesAfterRounds(*w.leagueCup, club.id));
    EXPECT_FALSE(season.positionHistory.empty());
    EXPECT_EQ(season.moneyStart, seasonStartMoney(club));
    loads();

    const Tsezona before = season;
    switchManagedTeam(w, 2);
    EXPECT_EQ(season.matchRecords[recordMostGoals].teamId, before.matchRecords[recordMostGoals].teamId);
    EXPECT_EQ(season.cups.size(), before.cups.size());
    EXPECT_EQ(season.moneyStart, before.moneyStart);
}

// A player the user borrowed from a club of another league stays lent at that club after the switch
// has left his borrower to the computer: the lender's lookup, its card and its squad list say where
// he plays, the world's trading leaves him alone, and a load of the game saved after the switch
// gives the lender's record the running game gives.
TEST(DeveloperPanel, APlayerBorrowedBeforeTheSwitchStaysLentAtHisClubAndAfterALoad) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    World& w = newGame("cze1");
    programFolders().programFolder = test::sampleWorld().string() + "/";  // the load reads its lists

    // A reserve of a club of the country's second league whom the club lends.
    const Tliga& lenderLeague = w.leagues.at(size_t(leagueIndexByCode("cze2")));
    Ttym lender;
    int32_t slot = 0;
    for (int32_t r = 1; r <= lenderLeague.clubCount && slot == 0; ++r) {
        findTeam(lenderLeague.clubs.at(size_t(r)).key.str(), lender);
        for (int32_t s = kFirstReserveSlot; s <= kSquadSize && slot == 0; ++s)
            if (!lender.players[size_t(s)].name.empty() &&
                cardActionRefusals(w, lender, s, CardAction::loanIn, lenderLeague).empty() &&
                !lenderDecision(w, lender, s, lenderLeague.level))
                slot = s;
    }
    ASSERT_GT(slot, 0);
    const std::string key = lender.key.str(), name = lender.players[size_t(slot)].name.str();
    port.answers = {"OK", "Ano", "OK"};
    port.loanTermsAnswers = {{10, 100}};
    ASSERT_TRUE(runCardAction(w, lender, slot, CardAction::loanIn, lenderLeague).changed);
    const int32_t borrowerSlot = w.userTeamSlot;
    const std::string borrower = w.leagueTeams[size_t(borrowerSlot)].shortName.str();

    // The lender's record of him as the lookup gives it, and what its card and list show of it.
    struct Lent {
        Thrac record;
        std::string cardClub, cardLoanLines, listPrice;
        bool cardSaysAway = false, listSaysAway = false;
    };
    auto lentAtLender = [&] {
        Ttym t;
        findTeam(key, t);
        const int32_t s = playerSlotByName(t, name);
        Lent l;
        if (s == 0) return l;
        l.record = t.players[size_t(s)];
        const PlayerCardModel card = playerCardModel(w, t, s, viewOtherClub, false);
        l.cardClub = card.loanClub;
        if (card.showContract && card.showSalary)
            l.cardLoanLines =
                card.price + " | " + card.contractText + " | " + card.salaryCaption + " " + card.salaryText;
        l.listPrice = listPriceText(shownPlayerRecord(w, t, s));
        for (const CardStatusLine& line : card.status) l.cardSaysAway |= line.icon == "host_out";
        const std::vector<std::string> icons = squadStatusIcons(w, t, s, {});
        l.listSaysAway = std::find(icons.begin(), icons.end(), "host_out") != icons.end();
        return l;
    };
    auto expectLentTo = [&](const Lent& l, const std::string& when) {
        EXPECT_EQ(l.record.loanedTo.str(), borrower) << when;
        EXPECT_EQ(l.record.loanMatches, 10) << when;
        EXPECT_EQ(l.record.unavailable, 10) << when;
        EXPECT_EQ(l.record.shirtNumber, 0) << when;
        EXPECT_EQ(l.cardClub, borrower) << when;
        EXPECT_EQ(l.cardLoanLines, "Hostování | 10 " + matchesNoun(10) + " | Tým: " + borrower) << when;
        EXPECT_EQ(l.listPrice, "--    ") << when;
        EXPECT_TRUE(l.cardSaysAway) << when;
        EXPECT_TRUE(l.listSaysAway) << when;
    };
    // The card's copy of the lender carries the mark the lookup derives.
    const Lent lent = lentAtLender();
    expectLentTo(lent, "after the loan");
    test::FieldDiff onCard;
    test::diffFields(onCard, "card", lender.players[size_t(slot)], lent.record);
    for (const auto& f : onCard.found) ADD_FAILURE() << f.path << ": " << f.a << " / " << f.b;

    switchManagedTeam(w, borrowerSlot == 1 ? 2 : 1);
    ASSERT_NE(w.userTeamSlot, borrowerSlot);
    const Lent running = lentAtLender();
    expectLentTo(running, "after the switch");
    EXPECT_TRUE(blockedTransferPlayers(w).count(name + key));

    TokenWriter out;
    writeSavedGame(w, out);
    ASSERT_NO_THROW(readSavedGameWorld(out.bytes(), "hostovani.svc", w));
    const Lent loaded = lentAtLender();
    expectLentTo(loaded, "after the load");
    test::FieldDiff d;
    test::diffFields(d, "lender", running.record, loaded.record);
    for (const auto& f : d.found) ADD_FAILURE() << f.path << ": " << f.a << " / " << f.b;
}

// The free-memory gauge reads the swap where there is one and the available memory where there is
// none (it read 0 % on such machines).
TEST(DeveloperPanel, MemoryFiguresFromTheSystemsFiles) {
    test::TempFolder folder("meminfo");
    const struct {
        const char* meminfo;
        int32_t freePercent;
    } cases[] = {
        {"MemTotal: 8000 kB\nMemFree: 1000 kB\nMemAvailable: 6000 kB\nSwapTotal: 2000 kB\nSwapFree: 500 kB\n",
         25},
        {"MemTotal: 8000 kB\nMemFree: 1000 kB\nMemAvailable: 6000 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n", 75},
        {"MemTotal: 8000 kB\nMemFree: 2000 kB\n", 25},  // neither swap nor an available figure
        {"MemTotal: 3 kB\nMemAvailable: 2 kB\n", 67},
        {"", 0},
    };
    const std::string status = folder.file("status");
    std::ofstream(status) << "Name: kelvora\nVmRSS:\t   2048 kB\n";
    for (const auto& c : cases) {
        const std::string meminfo = folder.file("meminfo");
        std::ofstream(meminfo) << c.meminfo;
        const MemoryFigures m = memoryFigures(meminfo, status);
        EXPECT_EQ(m.freePercent, c.freePercent) << c.meminfo;
        EXPECT_EQ(m.usedText, "2.0 MB");
    }
    const MemoryFigures missing = memoryFigures(folder.file("none"), folder.file("none"));
    EXPECT_EQ(missing.freePercent, 0);
    EXPECT_EQ(missing.usedText, "0.0 MB");
}

TEST(DeveloperPanel, MemoryFiguresAndTheCareerRowCheck) {
    const MemoryFigures m = memoryFigures();
    EXPECT_TRUE(m.usedText.ends_with(" MB"));
    EXPECT_NE(m.usedText, "0.0 MB");
    test::FixedClock clock;
    ScopedScriptedPort port;
    World& w = newGame("cze1");
    EXPECT_TRUE(doubleTransferCheck(w).empty());
}

}  // namespace
}  // namespace kvr
