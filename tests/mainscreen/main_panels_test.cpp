// The main game screen's panels as data and the world state its redraw writes, on the test game.
#include <gtest/gtest.h>

#include "mainscreen/main_panels.h"
#include "mainscreen/refresh_state.h"
#include "season/competition_visibility.h"
#include "support/sample_world.h"
#include "support/test_game.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"

namespace kvr {
namespace {

// The world and the program folders are reached through global accessors, so the fixture loads a
// new test game before a test and puts both back afterwards; what one test does to tables, cups or
// folders doesn't reach the next.
class MainPanels : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folders are copied before the next line overwrites the program folder; TearDown
        // writes this copy back.
        savedFolders_ = programFolders();
        programFolders().programFolder = test::sampleWorld().string() + "/";
        test::setUpTestGame(test::sampleWorld());
    }
    void TearDown() override {
        resetWorld();
        programFolders() = savedFolders_;
    }
    // Looks the club up through userTeamSlot on each call, so it follows the current world. The
    // reference points into leagueTeams and must not be kept across resetWorld.
    static Ttym& user() { return world().leagueTeams[size_t(world().userTeamSlot)]; }
    // The league table in the given order of league slots, points falling from the top.
    static void setTable(const std::vector<int>& slots) {
        World& w = world();
        TGrp& group = w.leagueCup->data.stages[0].groups[0];
        group.rows.clear();
        // Two points come off before each row is written, so no two clubs are level and the order
        // given is the order of the table. Sixteen slots start from 48 and get 46, 44 and so on
        // down to 16; three slots get 7, 5 and 3.
        int points = 3 * int(slots.size());
        for (int s : slots) group.rows.push_back({w.leagueTeams[size_t(s)].id, points -= 2, 0, 0, 0, 0, 0});
    }
    ProgramFolders savedFolders_;
};

TEST_F(MainPanels, NewsShowsFourItemsAndCountsTheRest) {
    World& w = world();
    w.inbox = {"a", "b", "c", "d", "e"};
    NewsPanel panel = newsPanel(w);
    EXPECT_EQ(panel.lines, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(panel.moreLabel, "+1 další zpráva");
    EXPECT_FALSE(panel.noNews);
    // The fifth item comes up once one of the four is gone.
    deleteNews(w, 1);
    panel = newsPanel(w);
    EXPECT_EQ(panel.lines, (std::vector<std::string>{"a", "c", "d", "e"}));
    EXPECT_EQ(panel.moreLabel, "");
    // Index 9 lies past the four remaining items, so the call must leave the inbox as it is.
    deleteNews(w, 9);
    EXPECT_EQ(w.inbox.size(), 4u);
    w.inbox.clear();
    panel = newsPanel(w);
    EXPECT_TRUE(panel.noNews);
    EXPECT_FALSE(panel.deleteAll);
    // Czech needs three forms here: one for 1, another for 2 to 4, a third from 5 up. The cases
    // sit on both sides of these limits, and a count of 0 gives no caption.
    const std::pair<int, const char*> captions[] = {{0, ""},
                                                    {1, "+1 další zpráva"},
                                                    {2, "+2 další zprávy"},
                                                    {4, "+4 další zprávy"},
                                                    {5, "+5 dalších zpráv"}};
    for (const auto& [k, text] : captions) EXPECT_EQ(moreNewsCaption(k), text) << k;
}

TEST_F(MainPanels, TransfersPagesAndFilter) {
    World& w = world();
    // Two ids from the user's league and two from another one; the filter tests below depend on
    // this split.
    const int32_t own = user().id, other = w.leagueTeams[4].id;
    const int32_t outside = w.leagues[2].clubs[1].teamId, outside2 = w.leagues[2].clubs[2].teamId;
    w.dailyTransfers.clear();
    // Twelve transfers at ten to a page make a full page and a rest of two, hence the captions
    // 1-10 and 11-12.
    for (int i = 0; i < 12; ++i) w.dailyTransfers.push_back({"Jan ,Novák*1", outside, outside2, 1000 * i});
    EXPECT_EQ(transferPagerCaptions(int(transferRows(w, false).size())),
              (std::vector<std::string>{"1-10", "11-12"}));
    // 57 rows would fill six pages, but the pager stops at five, so rows 51 to 57 get no caption.
    // Ten rows fit on one page and need no pager at all.
    EXPECT_EQ(transferPagerCaptions(57),
              (std::vector<std::string>{"1-10", "11-20", "21-30", "31-40", "41-50"}));
    EXPECT_TRUE(transferPagerCaptions(10).empty());
    // No transfer touches the user's league: the filtered list is empty.
    EXPECT_TRUE(transferRows(w, true).empty());

    // The price also carries the kind of deal: a positive one is shown as money, 0 as an exchange
    // and -1 as a release. The last buyer's id lies beyond clubTeamCount, so it belongs to no
    // club.
    w.dailyTransfers = {{"Jan ,Novák*1", outside, outside2, 250000},
                        {"Petr ,Král*2", own, outside, 0},
                        {"Karel ,Malý*3", outside2, other, -1},
                        {"Ota ,Velký*4", outside, w.clubTeamCount + 3, -7}};
    const std::vector<TransferRow> all = transferRows(w, false);
    ASSERT_EQ(all.size(), 4u);
    // Of the stored name "Jan ,Novák*1" the row shows just the part between the comma and the
    // asterisk.
    EXPECT_EQ(all[0].cells, (std::vector<std::string>{"Novák", crestMarkup(outside), ">",
                                                      crestMarkup(outside2), "250,000€"}));
    EXPECT_EQ(all[1].cells[4], "Výměna");
    EXPECT_EQ(all[2].cells[4], "Uvolnění");
    const std::vector<TransferRow> league = transferRows(w, true);
    // One side in the user's league is enough: he sells in the second transfer, and a league rival
    // buys in the third.
    ASSERT_EQ(league.size(), 2u);
    // The transfer field is an index into dailyTransfers, not the position in the filtered list,
    // so the first filtered row still says 1. A click can then be resolved with the filter on or
    // off.
    EXPECT_EQ(league[0].transfer, 1u);
    EXPECT_EQ(league[1].transfer, 2u);
    EXPECT_EQ(transferTeamToOpen(w, league[1].transfer), other);
    EXPECT_EQ(transferTeamToOpen(w, 3), 0);  // bought by a team that is no club
}

TEST_F(MainPanels, LeagueExcerptAroundTheUsersPlace) {
    World& w = world();
    const int clubs = w.currentLeague.clubCount;
    // The row numbers expected below are worked out for 16 clubs.
    ASSERT_EQ(clubs, 16);
    std::vector<int> order;
    for (int s = 1; s <= clubs; ++s)
        if (s != w.userTeamSlot) order.push_back(s);
    order.push_back(w.userTeamSlot);  // last
    setTable(order);
    LeagueExcerpt e = leagueExcerpt(w);
    ASSERT_TRUE(e.visible);
    // The user is 16th, index 15. Five rows must end at the table's end, so the window starts at
    // index 16 - 5 = 11, which is place 12, and his row within it is 15 - 11 = 4.
    EXPECT_EQ(e.first, 11);
    ASSERT_EQ(e.rows.size(), 5u);
    EXPECT_EQ(e.rows.front().place, "12.");
    EXPECT_EQ(e.rows.back().place, "16.");
    EXPECT_EQ(e.markedRow, 4);
    EXPECT_TRUE(e.rows[4].own);
    EXPECT_EQ(e.rows[4].name, user().shortName.str());

    // Second place: rows from the top.
    std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());
    // The rotation has moved the user from the end to the front; this swap puts him at index 1.
    // The window can't start above the first row, so first is 0 and his row is 1.
    std::swap(order[0], order[1]);
    setTable(order);
    e = leagueExcerpt(w);
    EXPECT_EQ(e.first, 0);
    EXPECT_EQ(e.markedRow, 1);

    // Fewer than five clubs: that many rows from the first.
    setTable({1, 2, w.userTeamSlot});
    e = leagueExcerpt(w);
    EXPECT_EQ(e.first, 0);
    EXPECT_EQ(e.rows.size(), 3u);
    EXPECT_EQ(e.markedRow, 2);

    // Before the first round the excerpt is hidden.
    for (auto& round : w.leagueCup->data.stages[0].rounds)
        for (Tzps& m : round) m.attendance = 0;
    // The table still holds its three rows; clearing the attendances alone hides the excerpt, so
    // it's they that tell whether a round has been played.
    EXPECT_FALSE(leagueExcerpt(w).visible);
}

TEST_F(MainPanels, CompetitionIconsSkipTheFirstOfMoreThanTen) {
    World& w = world();
    std::vector<CompetitionIcon> icons = competitionIcons(w);
    ASSERT_EQ(icons.size(), w.clubCups.size());
    EXPECT_EQ(icons[0].icon, "ico_" + w.clubCups[0]->info.id.str());
    EXPECT_EQ(icons[0].hoverIcon, icons[0].icon + "_over");
    EXPECT_EQ(icons[0].hint, w.clubCups[0]->info.name.str());
    while (w.clubCups.size() < 12) w.clubCups.push_back(TCup::Create(w, w.clubCups[1]->info));
    icons = competitionIcons(w);
    // Of twelve cups, indexes 1 to 10 get an icon; the first is skipped and index 11 is cut off
    // too. cupIndex stays the position in clubCups, so icon 0 leads to cup 1.
    ASSERT_EQ(icons.size(), 10u);
    EXPECT_EQ(icons[0].cupIndex, 1);
    EXPECT_EQ(icons[9].cupIndex, 10);
}

TEST_F(MainPanels, VisibilityDefaults) {
    World& w = world();
    struct Case {
        const char* id;
        const char* organiser;
        bool national;
        uint8_t visibility;
    } cases[] = {
        {"chl", "UEFA", false, 0},      // the user's own confederation
        {"esu", "uefa", false, 0},      // its super cup too
        {"cwc", "fifa", false, 0},      // the world body
        {"cli", "conmebol", false, 1},  // a foreign cup: its last stage only
        {"rsu", "conmebol", false, 2},  // a foreign super cup: never
        {"qaf", "caf", true, 0},        // a national-team definition
    };
    // The sample's own cups go first, so that position i in clubCupVisibility matches case i.
    w.clubCups.clear();
    for (const Case& c : cases) {
        TCupInfo info;
        info.id = c.id;
        info.organiser = c.organiser;
        info.national = c.national;
        w.clubCups.push_back(TCup::Create(w, info));
    }
    // All four start at 2, so the sum of 0 checked at the end can't come from values that were
    // already 0.
    w.leagueVisibility = w.nationalCupVisibility = w.tournamentVisibility = w.nationalTeamVisibility = 2;
    assignCompetitionVisibility(w);
    ASSERT_EQ(w.clubCupVisibility.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(w.clubCupVisibility[i], cases[i].visibility) << cases[i].id;
    EXPECT_EQ(
        w.leagueVisibility + w.nationalCupVisibility + w.tournamentVisibility + w.nationalTeamVisibility, 0);
}

TEST_F(MainPanels, RedrawStoresStrengthsAndRepairsTheLeague) {
    World& w = world();
    Ttym& t = w.leagueTeams[2];
    // Changing the eleven starters gives the redraw a new strength to store in the league's club
    // row, which is found by the team's key.
    for (int s = 1; s <= 11; ++s) t.players[size_t(s)].fs = 50;
    refreshGameState(w);
    const int32_t row =
        leagueRowOfTeamKey(w.leagues[size_t(leagueIndexByCode(w.currentLeague))], t.key.str());
    EXPECT_EQ(w.leagues[size_t(leagueIndexByCode(w.currentLeague))].clubs[size_t(row)].strength,
              teamStrength(t));
    // A batch simulation changes nothing.
    t.players[1].fs = 1;
    // The starter just weakened changes teamStrength, but in simulation mode the redraw leaves the
    // stored figure alone, so the two now differ.
    w.simulationMode = true;
    refreshGameState(w);
    EXPECT_NE(w.leagues[size_t(leagueIndexByCode(w.currentLeague))].clubs[size_t(row)].strength,
              teamStrength(t));
    w.simulationMode = false;

    // A zero denominator can't be divided by, so 3/0 is replaced by 1/1, while the valid 2/3
    // stays.
    w.currentLeague.moneyFraction = {3, 0};
    repairMoneyFraction(w);
    EXPECT_EQ(w.currentLeague.moneyFraction.numerator, 1);
    EXPECT_EQ(w.currentLeague.moneyFraction.denominator, 1);
    w.currentLeague.moneyFraction = {2, 3};
    repairMoneyFraction(w);
    EXPECT_EQ(w.currentLeague.moneyFraction.numerator, 2);
}

TEST_F(MainPanels, DirectoryFaultsAreListedInOneBox) {
    World& w = world();
    EXPECT_TRUE(teamDirectoryFaults(w).empty());
    const std::string club = w.teamKeys[3].str();
    const std::string national = w.teamKeys.back().str();
    // Both kinds of fault are made: a key with no entry in the names and a key whose name is
    // empty. The names are keyed in lower case, but the faults list the keys as teamKeys spells
    // them.
    w.teamNames.erase(toLower(club));
    w.teamNames[toLower(national)] = "";
    const std::vector<std::string> faults = teamDirectoryFaults(w);
    EXPECT_EQ(faults, (std::vector<std::string>{club, national}));
    ScopedScriptedPort port;
    reportTeamDirectoryFaults(faults);
    // An empty list must open no box, which is why a single box is expected after two calls.
    reportTeamDirectoryFaults({});
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Chyba");
    EXPECT_EQ(port.boxes[0].text, "V datech je chyba: " + club + ", " + national);
}

TEST_F(MainPanels, TeamAndSeasonBoxes) {
    World& w = world();
    TeamBox box = teamBox(w);
    EXPECT_EQ(box.title, toUpper(user().name.str()));
    EXPECT_EQ(box.crestFolder, "znaky135");
    EXPECT_EQ(box.crestName, user().key.str());
    EXPECT_EQ(box.leagueText, "1. Liga");
    EXPECT_EQ(box.money, moneyLabel(user().money));
    EXPECT_EQ(box.stadium, formatInt64(user().capacity) + " míst");
    EXPECT_TRUE(box.showFriendly);
    const SeasonBox season = seasonBox(w);
    EXPECT_EQ(season.caption, "SEZÓNA " + std::to_string(w.baseYear + w.seasonIndex) + "/" +
                                  std::to_string(w.baseYear + w.seasonIndex + 1));
    // Today counts as done and the division drops the remainder: on dayIndex 39 of 300 days it
    // gives 40 * 100 / 300 = 13, and on the last day 100.
    EXPECT_EQ(season.completeness, (w.dayIndex + 1) * 100 / int(w.calendar.size()));

    resetWorld();
    test::setUpTestGame(test::sampleWorld(), {.nationalCoach = true});
    box = teamBox(world());
    EXPECT_TRUE(box.national);
    EXPECT_EQ(box.leagueText, "Reprezentace");
    EXPECT_EQ(box.money, "");
    EXPECT_FALSE(box.showFriendly);
    EXPECT_EQ(box.kitSubfolder, "repre");
}

}  // namespace
}  // namespace kvr

namespace kvr {
namespace {

TEST_F(MainPanels, ProgrammeListsTheDaysThatNeedTheUser) {
    World& w = world();
    // Every day shown: nine rows from today, captions split at " - ".
    w.calendar[size_t(w.dayIndex)].caption = "Liga - 13. kolo";
    // The callback returns true for a day to leave out, so a constant false keeps them all and the
    // nine rows are the list's own limit.
    std::vector<ProgrammeRow> rows = programmeRows(w, [](int32_t) { return false; });
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].day, w.dayIndex);
    EXPECT_EQ(rows[0].line1, "Liga");
    EXPECT_EQ(rows[0].line2, "13. kolo");
    // A league day with the user's fixture names the opponent with its crest.
    const auto fixtureRow =
        std::find_if(rows.begin(), rows.end(), [](const ProgrammeRow& r) { return r.opponent > 0; });
    ASSERT_NE(fixtureRow, rows.end());
    EXPECT_EQ(fixtureRow->picture, ProgrammeRow::Picture::Crest);
    EXPECT_FALSE(fixtureRow->watchIcon);
    const std::string opponent = w.teamNames[toLower(w.teamKeys[size_t(fixtureRow->opponent)].str())];
    // rfind with position 0 can match only at the start, so this checks that the text begins with
    // the opponent's name and leaves open what follows it.
    EXPECT_EQ(fixtureRow->opponentText.rfind(opponent, 0), 0u);
    // Days the skip test passes over are left out.
    rows = programmeRows(w, [&](int32_t day) { return day % 2 == 0; });
    for (const ProgrammeRow& r : rows) EXPECT_EQ(r.day % 2, 1);
    // The last day: no opponent line, no watch mark.
    w.dayIndex = int32_t(w.calendar.size()) - 1;
    rows = programmeRows(w, [](int32_t) { return false; });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].endOfSeason);
    EXPECT_EQ(rows[0].opponentText, "");
    EXPECT_FALSE(rows[0].watchIcon);
}

TEST_F(MainPanels, NationalCupFinalBeforeAndAfterTheDraw) {
    World& w = world();
    TCup& cup = *w.nationalCup;
    const int32_t last = int32_t(cup.info.stages.size()) - 1;
    ASSERT_GE(last, 0);
    test::makeTodayTheNationalCupFinal(w).watch = true;
    // Skips each day but today, leaving the final's row alone in the list. The empty fallback
    // keeps a failed count from indexing into an empty vector.
    auto only = [&] {
        const std::vector<ProgrammeRow> rows = programmeRows(w, [&](int32_t d) { return d != w.dayIndex; });
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? ProgrammeRow{} : rows[0];
    };
    ProgrammeRow row = only();
    EXPECT_EQ(row.opponentText, "Žádný soupeř");
    EXPECT_EQ(row.pictureName, "program_cup_n");
    EXPECT_TRUE(row.watchIcon);
    EXPECT_TRUE(row.watched);

    TStageData& final = cup.data.stages[size_t(last)];
    // The two sides of a match are teams[1] and teams[2]; the first is named before "vs.".
    Tzps match;
    match.teams[1].teamId = w.leagueTeams[1].id;
    match.teams[2].teamId = w.leagueTeams[2].id;
    final.rounds = {{match}};
    // The stage now has its match and is marked as drawn, so the row names both clubs where it
    // said before that there was no opponent.
    final.drawn = true;
    row = only();
    EXPECT_EQ(row.opponentText, w.leagueTeams[1].name.str() + " vs. " + w.leagueTeams[2].name.str());
    EXPECT_TRUE(row.homeFlag.empty());
}

}  // namespace
}  // namespace kvr
