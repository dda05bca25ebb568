// The competition screens' models on a new game of the sample world played to mid-season: the
// watch mark set in the viewer survives a save and load, and on his country's match a club coach
// watches it live; the programme's days and clicks, the
// coefficient tables leave the world as it was, and the visibility a player chose stays.
#include <gtest/gtest.h>

#include "competitions/coefficient_tables.h"
#include "competitions/cup.h"
#include "competitions/registry.h"
#include "competitions/season_programme.h"
#include "competitions/viewer_layout.h"
#include "competitions/viewer_tables.h"
#include "mainscreen/refresh_state.h"
#include "mainscreen/saved_game.h"
#include "match/match_screen_port.h"
#include "season/competition_visibility.h"
#include "season/continue_loop.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "season/season_fixtures.h"
#include "support/temp_folder.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

// Each test starts from the same point: the sample world is copied to a temporary folder once for
// the suite, then loaded afresh, set up as a new game and played headless through half its
// calendar. Files the tests save go into that shared folder, so their names must differ between
// tests.
class MidSeason : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new test::TempFolder("competition_screens");
        root_ = test::copySampleWorld(folder_->path());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        programFolders().programFolder = root_.string() + "/";
        test::loadWorld(root_);
        World& w = world();
        // The club's key is read from the loaded leagues, so the world must be loaded before the
        // game is set up. The user coaches this club, which the tests below rely on when they pick
        // another one.
        setUpWorld(w, w.leagues.at(1).clubs.at(1).key.str(), test::newGameOptions(root_));
        HeadlessRunOptions days;
        // Half the calendar leaves both played and unplayed days, and the tests need the two
        // kinds.
        days.maxDays = int32_t(w.calendar.size()) / 2;
        runHeadless(w, days);
    }
    void TearDown() override { resetWorld(); }

    static test::TempFolder* folder_;
    static fs::path root_;
    // The clock and the scripted port are members, so they are in place before SetUp runs the
    // first half of the season and last until after TearDown.
    test::FixedClock clock_;
    ScopedScriptedPort port_;
};

test::TempFolder* MidSeason::folder_ = nullptr;
fs::path MidSeason::root_;

// The first unplayed match of another team in a competition's current round.
bool findOtherUnplayedMatch(World& w, TCup& cup, int32_t& stage, int32_t& round, int& row) {
    // Stage and round are filled in even when the search fails; the row is set only when a match
    // is found.
    stage = cup.currentStage();
    round = cup.currentRound();
    const TMatchArray* list = stageRound(cup, stage, round);
    if (!list) return false;
    const int32_t user = userTeamId(w);
    for (size_t i = 0; i < list->size(); ++i) {
        const Tzps& m = (*list)[i];
        // The user's own match is passed over, because the test needs a click that sets a watch
        // mark on a match of other teams.
        if (!isPlayed(m) && m.teams[1].teamId != user && m.teams[2].teamId != user) {
            row = int(i);
            return true;
        }
    }
    return false;
}

TEST_F(MidSeason, AWatchMarkSetInTheViewerSurvivesASaveAndLoad) {
    World& w = world();
    ASSERT_TRUE(w.leagueCup);
    int32_t stage = 0, round = 0;
    int row = 0;
    ASSERT_TRUE(findOtherUnplayedMatch(w, *w.leagueCup, stage, round, row));
    ASSERT_EQ(clickViewerMatch(w, *w.leagueCup, stage, round, row), RowClick::marked);
    const fs::path path = root_ / "znacka.svc";
    ASSERT_TRUE(saveGame(w, path));
    ASSERT_TRUE(loadSavedGame(path.string()));
    // The round is fetched again through world() after the load, so the check reads the loaded
    // state and not a pointer taken before it. The same row index serves the click, the match list
    // and the viewer's rows.
    const TMatchArray* list = stageRound(*world().leagueCup, stage, round);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ((*list)[size_t(row)].userMatch, 1);
    EXPECT_EQ(viewerRound(world(), *world().leagueCup, stage, round).rows[size_t(row)][3], "&tv_30;");
}

// Records every match the day's loop plays on the live screen, then plays it on as the headless
// screen does.
struct LiveMatches : MatchScreenPort {
    std::vector<std::array<int32_t, 2>> teams;
    void playLiveMatch(MatchEngine& engine, const TCup* competition, int32_t stage,
                       const Tzps& shown) override {
        // Sides are numbered from 1 in the match, so teams 1 and 2 become entries 0 and 1 of the
        // pair.
        teams.push_back({shown.teams[1].teamId, shown.teams[2].teamId});
        MatchScreenPort::playLiveMatch(engine, competition, stage, shown);
    }
};

TEST_F(MidSeason, AClubCoachWatchesHisCountrysMarkedMatchLive) {
    World& w = world();
    const UserTeamIds users = userTeamIds(w);
    // The test needs a user with a national team of its own id beside the club, otherwise the
    // match found could be the club's.
    ASSERT_GT(users.country, 0);
    ASSERT_NE(users.country, users.own);
    int32_t day = -1;
    TOpposition fixture;
    // The search starts on the day after the current one and leaves out the closing day. It ends
    // as soon as a day is found, so the fixture still holds that day's match when it is used
    // below.
    for (int32_t d = w.dayIndex + 1; d + 1 < int32_t(w.calendar.size()) && day < 0; ++d) {
        if (!isNationalTeamDay(w, d)) continue;
        teamFixtureOnDay(w, d, users.country, fixture);
        if (fixture.opponent > 0 && fixture.score.empty()) day = d;
    }
    ASSERT_GE(day, 0) << "no match of the national team left this season";
    TCup* cup = cupByCode(w, fixture.cupId.str());
    ASSERT_NE(cup, nullptr);
    ASSERT_EQ(clickViewerMatch(w, *cup, fixture.stage, fixture.round, fixture.matchIndex), RowClick::marked);

    LiveMatches live;
    // The recorder is a local object, so it is taken out again right after the run, before any
    // check can leave the test early.
    installMatchScreenPort(&live);
    HeadlessRunOptions play;
    play.simulation = false;
    // The run has to include the marked day itself: from day 150 to a match on day 160 that is 160
    // - 150 + 1 = 11 days.
    play.maxDays = day - w.dayIndex + 1;
    runHeadless(w, play);
    installMatchScreenPort(nullptr);
    ASSERT_GT(w.dayIndex, day);
    // The country may be either side of the pair. Exactly one match is expected, so playing it
    // twice or not showing it live both fail.
    const auto country = std::count_if(live.teams.begin(), live.teams.end(), [&](const auto& t) {
        return t[0] == users.country || t[1] == users.country;
    });
    EXPECT_EQ(country, 1) << "the marked match is played on the live screen";
}

TEST_F(MidSeason, TheProgrammeListsTheSeasonAndOpensItsDays) {
    World& w = world();
    ProgrammeRequest request;
    request.teamId = userTeamId(w);
    request.countryCode = w.currentLeague.country.str();
    EXPECT_EQ(programmeOpeningFilter(w, request), 0);
    // Filter 0 lists the whole season and filter 1 the user's own days; asking for a programme
    // also stores the filter in programPage.
    const SeasonProgramme all = seasonProgramme(w, request, 0);
    EXPECT_TRUE(all.filterVisible);
    EXPECT_EQ(all.title, "PROGRAM SEZÓNY");
    EXPECT_EQ(int(all.rows.size()), int(w.calendar.size()) - 1) << "every day but the closing one";
    EXPECT_EQ(all.rows[size_t(all.currentRow)].day, w.dayIndex);
    // Pages hold 20 rows, so current row 150 would open page 7.
    EXPECT_EQ(all.page, all.currentRow / 20);
    EXPECT_EQ(all.highlightRow, all.currentRow);

    const SeasonProgramme mine = seasonProgramme(w, request, 1);
    EXPECT_EQ(w.programPage, 1) << "the filter is remembered";
    EXPECT_EQ(programmeOpeningFilter(w, request), 1);
    ASSERT_FALSE(mine.rows.empty());
    EXPECT_LT(mine.rows.size(), all.rows.size());
    bool details = false, viewer = false;
    // Every row is clicked, but the viewer's target is compared with the calendar day only for the
    // first row that opens it. The last argument says whether a viewer is already open, and with
    // true the same click gives none.
    for (size_t r = 0; r < mine.rows.size(); ++r) {
        const ProgrammeClick c = clickProgrammeRow(w, request, 1, int(r), false);
        if (c.kind == ProgrammeClick::details) {
            details = true;
            EXPECT_NE(cupByCode(w, c.code), nullptr);
        } else if (c.kind == ProgrammeClick::viewer && !viewer) {
            viewer = true;
            const TCalendarDay& day = w.calendar[size_t(mine.rows[r].day)];
            EXPECT_EQ(c.code, day.code.str());
            EXPECT_EQ(c.stage, day.stageIndex);
            EXPECT_EQ(clickProgrammeRow(w, request, 1, int(r), true).kind, ProgrammeClick::none)
                << "no second viewer";
        }
    }
    EXPECT_TRUE(details);
    EXPECT_TRUE(viewer);
    EXPECT_EQ(w.programPage, 1) << "clicks choose no filter";

    // Another club: no filter, its match days only, an unplayed day opens nothing.
    ProgrammeRequest other;
    other.teamId = w.leagues.at(1).clubs.at(2).teamId;
    other.countryCode = request.countryCode;
    // Filter 0 is asked for, yet another club's programme comes back with filter 1 and no filter
    // choice.
    const SeasonProgramme theirs = seasonProgramme(w, other, 0);
    EXPECT_FALSE(theirs.filterVisible);
    EXPECT_EQ(theirs.filter, 1);
    EXPECT_EQ(theirs.crestFolder, "znaky50");
    for (size_t r = 0; r < theirs.rows.size(); ++r)
        EXPECT_NE(clickProgrammeRow(w, other, 0, int(r), false).kind, ProgrammeClick::viewer);
    // With this set, the days left are those whose calendar entry points to a cup, which is a
    // cupIndex of 0 or more.
    other.clubCompetitionsOnly = true;
    for (const SeasonProgrammeRow& r : seasonProgramme(w, other, 0).rows)
        EXPECT_GE(w.calendar[size_t(r.day)].cupIndex, 0);
}

TEST_F(MidSeason, CoefficientTablesLeaveTheWorldAsItWas) {
    World& w = world();
    // The whole saved form is compared byte for byte, so a change to any saved value shows, not
    // just one in the coefficients.
    TokenWriter before;
    writeSavedGame(w, before);
    const CountryCoefficientTable countries = countryCoefficientTable(w);
    ASSERT_FALSE(countries.ranking.empty());
    // Each club table is built twice, so a change that would add up or reorder on repeated showing
    // is caught too.
    for (int32_t c : countries.ranking) {
        clubCoefficientTable(w, c);
        clubCoefficientTable(w, c);
    }
    TokenWriter after;
    writeSavedGame(w, after);
    EXPECT_TRUE(before.bytes() == after.bytes());
}

TEST_F(MidSeason, ChosenVisibilityStaysOverRedrawsAndASaveAndLoad) {
    World& w = world();
    // This copy is taken before hiding; its size, one entry for each club cup, is what the loaded
    // list is compared with.
    const std::vector<uint8_t> defaults = w.clubCupVisibility;
    EXPECT_EQ(defaults.size(), w.clubCups.size());
    hideAllCompetitions(w);
    w.simulationMode = false;
    w.autosaveEachRound = false;
    // The refresh stands between hiding and saving, so a redraw that put the defaults back would
    // show up in the loaded values, where 2 means hidden.
    refreshGameState(w);
    const fs::path path = root_ / "viditelnost.svc";
    ASSERT_TRUE(saveGame(w, path));
    ASSERT_TRUE(loadSavedGame(path.string()));
    World& loaded = world();
    EXPECT_EQ(loaded.clubCupVisibility, std::vector<uint8_t>(defaults.size(), 2));
    EXPECT_EQ(loaded.nationalCupVisibility, 2);
    // A hidden competition's day that the user does not play is passed.
    bool skipped = false;
    // Days without a cup are ignored, and the scan stops at the first cup day that can be skipped.
    // One such day is enough, since days the user plays are not passed even when hidden.
    for (int32_t d = loaded.dayIndex; d + 1 < int32_t(loaded.calendar.size()) && !skipped; ++d)
        if (loaded.calendar[size_t(d)].cupIndex >= 0) skipped = isDaySkippable(loaded, d);
    EXPECT_TRUE(skipped);
}

}  // namespace
}  // namespace kvr
