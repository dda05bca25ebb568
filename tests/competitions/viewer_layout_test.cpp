// The competition viewer's layout: buttons, prize lines, selectors, round rows and clicks, on small
// competitions built in the test.
#include "competitions/viewer_layout.h"

#include <gtest/gtest.h>

#include "competition_fixtures.h"
#include "world/world_state.h"

namespace kvr {
namespace {

using testing::quota;
using testing::stage;

// Creates the competition against the global world, so the fixture must have set that world up
// first. The stage vector is taken by value and moved on, because callers pass temporary lists.
// The name becomes "Soutez " plus the id, which the header test expects back in capitals.
std::unique_ptr<TCup> cupOf(const std::string& id, const std::string& organiser, std::vector<TStage> stages,
                            bool national = false, int32_t year = 0) {
    TCupInfo info;
    info.id = id;
    info.name = "Soutez " + id;
    info.organiser = organiser;
    info.national = national;
    info.year = year;
    info.stages = std::move(stages);
    return TCup::Create(world(), info);
}

// n matches between teams 10 + i % 20 and 30 + i % 20 (the world knows them).
TMatchArray matches(int n, bool played = false) {
    TMatchArray list(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Tzps& m = list[size_t(i)];
        // Sides are indexed from 1, with 1 the home team and 2 the away team. The ids wrap after
        // twenty matches: i = 19 gives 29 and 49, i = 20 gives 10 and 30 again. They stay within
        // 10..49, so the user's club 55 is in no match until a test puts it there.
        m.teams[1].teamId = 10 + i % 20;
        m.teams[2].teamId = 30 + i % 20;
        m.teams[1].name = "Domaci " + std::to_string(i);
        m.teams[2].name = "Hoste " + std::to_string(i);
        m.teams[1].country = "AAA";
        m.teams[2].country = "AAB";
        // A non-empty text lets the click test tell a dropped cache from one that was left alone.
        m.text = "cached";
        if (played) {
            // 1000 of 3000 seats is what the results row later shows as "33% (1000)". The away
            // goals keep their default, which that row expects to be 0.
            m.attendance = 1000;
            m.capacity = 3000;
            m.teams[1].goals = 2;
        }
    }
    return list;
}

// Every test here works on the one global world and changes it freely, so it is built before each
// test and reset after it.
class Viewer : public ::testing::Test {
  protected:
    void SetUp() override {
        // The world is built first and the league and user fields are then written over it. The 60
        // national teams cover the ids 10..49 that the match helper hands out, and 55 as well.
        testing::setUpNationalTeamWorld(60);
        World& w = world();
        w.baseYear = 2026;  // the season ends in 2027
        w.currentLeague.country = "AAA";
        // The header test expects this code as the league's logo name, and the country with
        // "pohar" after it as the national cup's.
        w.currentLeague.code = "aaa1";
        w.currentLeague.clubCount = 16;
        w.currentLeague.cycles = 2;
        // Slot 1 makes the user a club coach whose team is 55. Tests switch to slot 25 to get a
        // national coach.
        w.userTeamSlot = 1;
        w.leagueTeams[1].id = 55;
    }
    void TearDown() override { resetWorld(); }
};

// Folds each button into one string, caption@top with a star when selected, so that a single
// vector comparison checks order, position and selection together. "Liga@454*" is the selected
// league button at 454.
std::vector<std::string> captions(const ViewerButtons& b) {
    std::vector<std::string> list;
    for (const CompetitionButton& c : b.competitions)
        list.push_back(c.caption + "@" + std::to_string(c.top) + (c.selected ? "*" : ""));
    return list;
}

TEST_F(Viewer, ButtonsExistOnlyForCompetitionsThatExist) {
    World& w = world();
    w.nationalLeague = cupOf("r", "uefa", {stage("a", "Skupiny", 6, 1, {})}, true);
    // No tournament this season: only the friendly league, and only when it is played.
    EXPECT_TRUE(captions(viewerButtons(w, *w.nationalLeague, false)).empty());
    // The competition itself already existed for the empty result above, so this flag alone brings
    // its button in.
    w.nationalLeagueActive = true;
    EXPECT_EQ(captions(viewerButtons(w, *w.nationalLeague, false)),
              std::vector<std::string>{"Příprava@550*"});

    // A world cup season: the qualification groups that exist, last first, then the tournament.
    w.worldCup = cupOf("wc", "fifa", {stage("a", "Skupiny", 3, 8, {})}, true, 2027);
    w.worldCupQualifications.push_back(cupOf("qeu", "uefa", {stage("a", "Skupiny", 6, 1, {})}, true));
    // The empty entry stays in the vector on purpose: it must give no button, yet still count when
    // a button is traced back to its competition.
    w.worldCupQualifications.push_back(nullptr);
    w.worldCupQualifications.push_back(cupOf("qsa", "conmebol", {stage("a", "Skupiny", 6, 1, {})}, true));
    // The column grows upwards from 550 in steps of 48: 550, 502, 454, 406. The star follows the
    // competition passed in, here the first qualification.
    const ViewerButtons national = viewerButtons(w, *w.worldCupQualifications[0], false);
    EXPECT_EQ(captions(national), (std::vector<std::string>{"Kval. conmebol@550", "Kval. uefa@502*",
                                                            "MS 2027@454", "Příprava@406"}));
    // The world cup is passed as the shown competition although the buttons were built for a
    // qualification, and the button still decides the result. It must lead to entry 2; an index
    // that skipped the empty entry 1 would open the wrong competition.
    EXPECT_EQ(competitionOfButton(w, *w.worldCup, national.competitions[0]),
              w.worldCupQualifications[2].get());
    EXPECT_EQ(competitionOfButton(w, *w.worldCup, national.competitions[2]), w.worldCup.get());
    EXPECT_FALSE(national.coefficients);

    // Domestic competitions: a season built for a national coach has no pre-season tournament; one
    // built for a club plays it to its end, also after the developer's switch to the country.
    w.leagueCup = cupOf("l", "", {stage("liga", "Liga", 30, 1, {})});
    w.nationalCup = cupOf("n", "", {stage("a", "1. kolo", 1, 0, {})});
    w.preseasonCup = cupOf("p", "", {stage("a", "Turnaj", 2, 0, {})});
    EXPECT_EQ(captions(viewerButtons(w, *w.leagueCup, false)),
              (std::vector<std::string>{"Příprava@550", "Pohár@502", "Liga@454*"}));
    // Moving to the national coach's slot leaves the list as it was, because the pre-season button
    // depends on whether that competition exists and not on the slot.
    w.userTeamSlot = 25;
    EXPECT_EQ(captions(viewerButtons(w, *w.leagueCup, false)),
              (std::vector<std::string>{"Příprava@550", "Pohár@502", "Liga@454*"}));
    // Without the pre-season tournament the other buttons close up towards 550: the cup moves from
    // 502 to 550 and the league from 454 to 502 and then, once the cup is gone too, to 550... the
    // expected tops are given in each list below.
    w.preseasonCup.reset();
    EXPECT_EQ(captions(viewerButtons(w, *w.nationalCup, false)),
              (std::vector<std::string>{"Pohár@502*", "Liga@454"}));
    w.nationalCup.reset();
    EXPECT_EQ(captions(viewerButtons(w, *w.leagueCup, false)), std::vector<std::string>{"Liga@454*"});

    // Continental: every fifa competition beside the shown organiser's, the last at 540; the
    // coefficient button only for uefa and never from the programme.
    w.clubCups.push_back(cupOf("chl", "uefa", {stage("a", "Skupiny", 6, 8, {})}));
    w.clubCups.push_back(cupOf("nac", "concacaf", {stage("a", "Finale", 1, 0, {})}));
    w.clubCups.push_back(cupOf("cwc", "fifa", {stage("a", "Finale", 1, 0, {})}));
    // The capitals are deliberate: this cup must still be listed beside the one whose organiser is
    // written "uefa", so the comparison ignores case.
    w.clubCups.push_back(cupOf("esu", "UEFA", {stage("a", "Finale", 1, 0, {})}));
    // Here the last button is fixed at 540 and the earlier ones stand 48 apart above it, in the
    // order of the vector. Three buttons start at 444, the two of concacaf further down start at
    // 492.
    const ViewerButtons uefa = viewerButtons(w, *w.clubCups[0], false);
    EXPECT_EQ(captions(uefa),
              (std::vector<std::string>{"Soutez chl@444*", "MS Klubů@492", "Superpohár@540"}));
    EXPECT_TRUE(uefa.coefficients);
    EXPECT_EQ(uefa.backLeft, 1045);
    EXPECT_EQ(uefa.competitions[0].width, 210);
    // The third argument is the only difference from the call above, and it removes the
    // coefficient button even for uefa.
    EXPECT_FALSE(viewerButtons(w, *w.clubCups[0], true).coefficients);
    const ViewerButtons concacaf = viewerButtons(w, *w.clubCups[1], false);
    // This cup is shown under a fixed caption instead of its own name "Soutez nac", while the chl
    // button above does use the competition's name.
    EXPECT_EQ(captions(concacaf), (std::vector<std::string>{"LM CONCACAF@492*", "MS Klubů@540"}));
    EXPECT_FALSE(concacaf.coefficients);
    EXPECT_EQ(competitionOfButton(w, *w.clubCups[1], concacaf.competitions[1]), w.clubCups[2].get());
    // A button whose competition has gone opens nothing.
    w.clubCups.resize(2);
    // The button was made while the vector held three cups and refers to the third. After the
    // resize that entry no longer exists, so the lookup has to check the range and return null.
    EXPECT_EQ(competitionOfButton(w, *w.clubCups[1], concacaf.competitions[1]), nullptr);
}

TEST_F(Viewer, PrizeLinesStackWithoutGaps) {
    World& w = world();
    auto cup = cupOf("chl", "uefa", {stage("a", "Skupiny", 6, 2, {})});
    // Entry 0 gives no line; the other four give one each. With the two group lines that makes the
    // six lines expected below.
    cup->info.stages[0].money = {0, 2'800'000, 900'000, 50'000, 12'500'000};
    cup->info.hasGroupMoney = true;
    // Of the three placings the first and the last amount are shown, 3,000,000 as the maximum and
    // 1,000,000 on the last line. The 2,000,000 between them has no line.
    cup->info.groupMoney = {3'000'000, 2'000'000, 1'000'000};
    const std::vector<PrizeLine> lines = prizeLines(w, *cup, 0);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].caption, "Výhra:");
    EXPECT_EQ(lines[0].amount, "2,800,000 €");
    EXPECT_EQ(lines[0].top, 73);
    EXPECT_EQ(lines[2].caption, "Vyřazení:");
    EXPECT_EQ(lines[2].amount, "50,000 €") << "a blank before the sign, as the other amounts";
    // 12,500,000 is shortened to millions with a decimal comma, while the 2,800,000 above is
    // written out with commas between the thousands.
    EXPECT_EQ(lines[3].amount, "12,5M €");
    EXPECT_EQ(lines[4].caption, "Max za umístění:");
    EXPECT_EQ(lines[4].amount, "3,0M €");
    EXPECT_EQ(lines[5].amount, "1,0M €");
    // Lines start at 73 and stand 30 apart, so the sixth is at 223.
    EXPECT_EQ(lines[5].top, 73 + 5 * 30);
    EXPECT_TRUE(prizeLines(w, *cup, 3).empty()) << "a stage the competition does not have";
}

TEST_F(Viewer, LeaguePartsAndRoundLabels) {
    World& w = world();
    // The first four fields are the input: the league's rounds and cycles, the zero-based round to
    // show, and whether the labels are rebuilt after a part change. The rest is what the two
    // selectors must return.
    struct Case {
        int rounds, cycles, round;
        bool afterPartChange;
        int parts, selectedPart, offset;
        const char* firstLabel;
        const char* lastLabel;
        int selectedRound;
    };
    // A part holds rounds / cycles rounds, at least one. For 32 rounds in 2 cycles that is 16, so
    // round 20 lies in part 1, with offset 16 and position 20 - 16 = 4. For 2 rounds in 4 cycles
    // the division gives 0 and is raised to 1. Round 30 of 30 is one past the end: part 30 / 15 =
    // 2 is held at 1, and the position falls back to 0.
    const Case cases[] = {
        {30, 2, 0, false, 2, 0, 0, "1.", "15.", 0},     // 15 rounds per part keep the "."
        {32, 2, 20, false, 2, 1, 16, "17", "32", 4},    // 16 lose it in the stage view
        {32, 2, 20, true, 2, 1, 16, "17.", "32.", 4},   // but keep it after a part change
        {62, 2, 40, true, 2, 1, 31, "32", "62", 9},     // 31 lose it there too
        {2, 4, 1, false, 4, 1, 1, "2.", "2.", 0},       // fewer rounds than cycles: one per part
        {30, 2, 30, false, 2, 1, 15, "16.", "30.", 0},  // a finished league opens on its last part
        {30, 0, 4, false, 1, 0, 0, "1", "30", 4},       // no cycles at all counts as one
    };
    for (const Case& c : cases) {
        // The number of cycles is read from the world's current league and not from the cup, so it
        // has to be set before the selectors are called.
        w.currentLeague.cycles = int8_t(c.cycles);
        w.leagueCup = cupOf("l", "", {stage("liga", "Liga", c.rounds, 1, {})});
        const StageSelector s = stageSelector(w, *w.leagueCup, 0, c.round);
        const std::string what = std::to_string(c.rounds) + "/" + std::to_string(c.cycles);
        EXPECT_TRUE(s.leagueParts) << what;
        EXPECT_EQ(int(s.items.size()), c.parts) << what;
        EXPECT_EQ(s.items.front(), "1.část") << what;
        EXPECT_EQ(s.selected, c.selectedPart) << what;
        EXPECT_EQ(s.partOffset, c.offset) << what;
        // The offset found by the stage selector goes into the round selector, so the two must be
        // called in this order and for the same round.
        const Selector r = roundSelector(w, *w.leagueCup, 0, c.round, s.partOffset, c.afterPartChange);
        ASSERT_FALSE(r.items.empty()) << what;
        EXPECT_EQ(r.items.front(), c.firstLabel) << what;
        EXPECT_EQ(r.items.back(), c.lastLabel) << what;
        EXPECT_EQ(r.selected, c.selectedRound) << what;
    }

    // Other competitions: stages by short name, two-round ties, numbered rounds, none for one round.
    auto cup = cupOf("chl", "uefa",
                     {stage("kv", "Kvalifikace", 2, 0, {}), stage("sk", "Skupiny", 6, 8, {}),
                      stage("fi", "Finále", 1, 0, {})});
    const StageSelector stages = stageSelector(w, *cup, 1, 0);
    EXPECT_FALSE(stages.leagueParts);
    EXPECT_EQ(stages.items, (std::vector<std::string>{"kv", "sk", "fi"}));
    EXPECT_EQ(stages.selected, 1);
    // A stage of two rounds gets words in place of numbers. The six-round stage below gets labels
    // such as "6.kolo", unlike the bare numbers of a league.
    EXPECT_EQ(roundSelector(w, *cup, 0, 1, 0, false).items,
              (std::vector<std::string>{"Úvodní kolo", "Odvety"}));
    EXPECT_EQ(roundSelector(w, *cup, 1, 3, 0, false).items.back(), "6.kolo");
    EXPECT_EQ(roundSelector(w, *cup, 1, 3, 0, false).selected, 3);
    EXPECT_TRUE(roundSelector(w, *cup, 2, 0, 0, false).items.empty());
    EXPECT_TRUE(roundSelector(w, *cup, 7, 0, 0, false).items.empty());
    // With a single stage there is nothing to choose. The temporary cup lives until the end of the
    // full expression, so it outlasts the call that reads it.
    EXPECT_TRUE(stageSelector(w, *cupOf("n", "", {stage("a", "Finále", 1, 0, {})}), 0, 0).items.empty());
}

TEST_F(Viewer, OpeningPositionIsClampedToTheCompetition) {
    auto cup = cupOf("chl", "uefa", {stage("kv", "Kvalifikace", 2, 0, {}), stage("sk", "Skupiny", 6, 8, {})});
    ViewerRequest request;
    request.useGivenRound = true;
    request.stage = 5;
    request.round = 9;
    // The stage has to be clamped before the round, because the round's limit comes from the stage
    // finally chosen. Stage 5 becomes 1, and round 9 becomes 5 there, the last of six; the limit
    // of stage 0 would have given 1.
    ViewerPosition p = viewerStart(*cup, request);
    EXPECT_EQ(p.stage, 1);
    EXPECT_EQ(p.round, 5);
    request.stage = -3;
    request.round = -1;
    p = viewerStart(*cup, request);
    EXPECT_EQ(p.stage, 0);
    EXPECT_EQ(p.round, 0);
    // A competition without stages opens on nothing, and its round list stays empty.
    auto empty = cupOf("x", "uefa", {});
    // The request still holds stage -3 and round -1, so the lower bound must win even when the
    // competition has no last stage to clamp to.
    EXPECT_EQ(viewerStart(*empty, request).stage, 0);
    EXPECT_TRUE(viewerRound(world(), *empty, 0, 0).rows.empty());
    EXPECT_EQ(clickViewerMatch(world(), *empty, 0, 0, 0), RowClick::none);
}

TEST_F(Viewer, RoundRowsPagesAndMarks) {
    World& w = world();
    auto cup = cupOf("chl", "uefa", {stage("a", "Vyrazovaci", 2, 0, {})});
    // Round 0 is unplayed and round 1 is played, so the same stage yields both kinds of row. With
    // 33 matches and 16 rows a page, the third page holds one row and is captioned "33", not as a
    // range.
    cup->data.stages[0].rounds = {matches(33), matches(33, true)};
    const ViewerRound fixtures = viewerRound(w, *cup, 0, 0);
    EXPECT_FALSE(fixtures.played);
    EXPECT_EQ(fixtures.columnWidths.size(), 7u);
    EXPECT_EQ(fixtures.pageCaptions, (std::vector<std::string>{"1 - 16", "17 - 32", "33"}));
    // A fixture row has seven cells, mirrored around "vs". The team ids 10 and 30 travel in the
    // cells that start with "@".
    EXPECT_EQ(fixtures.rows[0],
              (std::vector<std::string>{"#0", "Domaci 0", "@10", "vs", "@30", "Hoste 0", "#1"}));
    EXPECT_TRUE(fixtures.smallFlags);

    // The second leg marks the side that goes through; attendance shows only with the developer switch.
    TMatchArray& legs = cup->data.stages[0].rounds[1];
    // The array is a reference into the competition, so these changes are seen by the next call.
    // The away side is marked, and therefore "!" stands before "Hoste 0" and not before the home
    // name.
    legs[0].secondLeg = true;
    legs[0].teams[2].marked = true;
    w.showCupAttendance = true;
    const ViewerRound results = viewerRound(w, *cup, 0, 1);
    EXPECT_TRUE(results.played);
    EXPECT_EQ(results.columnWidths[4], 100);
    // A played row has nine cells: the score takes a cell on each side of the middle, and the
    // attendance replaces "vs".
    EXPECT_EQ(results.rows[0],
              (std::vector<std::string>{"#0", "Domaci 0", "@10", "&skore_24_2;", "33% (1000)", "&skore_24_0;",
                                        "@30", "!Hoste 0", "#1"}));

    // 17 or 18 matches in the stage's first round fit one page of 25-pixel rows.
    cup->data.stages[0].rounds = {matches(18), matches(18)};
    // 18 matches would otherwise split into 16 and 2. Here they stay on one page, which is why the
    // list of page captions is empty.
    const ViewerRound eighteen = viewerRound(w, *cup, 0, 1);
    EXPECT_TRUE(eighteen.pageCaptions.empty());
    EXPECT_EQ(eighteen.rowHeight, 25);
    EXPECT_EQ(eighteen.gridTop, 162);

    // The user's match: the TV, and its page unless a page is kept.
    cup->data.stages[0].rounds = {matches(20)};
    // The user's club is put on the away side of the last row, so both the side and the page have
    // to be found. Row 19 with 16 rows a page lies on page 1.
    cup->data.stages[0].rounds[0][19].teams[2].teamId = 55;
    const ViewerRound user = viewerRound(w, *cup, 0, 0);
    EXPECT_EQ(user.userRow, 19);
    EXPECT_EQ(user.rows[19][3], "&tv_30;");
    // -1 means no page is kept, so the page with the user's row is chosen. A kept page 0 wins over
    // it, and 4, beyond the two pages there are, gives 1.
    EXPECT_EQ(viewerRoundPage(user, -1), 1);
    EXPECT_EQ(viewerRoundPage(user, 0), 0);
    EXPECT_EQ(viewerRoundPage(user, 4), 1);

    // The national cup shows levels at the sides, national-team competitions flags as marks.
    auto national = cupOf("qeu", "uefa", {stage("a", "Skupiny", 6, 1, {})}, true);
    national->data.stages[0].rounds = {matches(2)};
    // Team 2 gives "#1" in the cell where a club row has its "@" id, and the outer cell becomes
    // empty.
    national->data.stages[0].rounds[0][0].teams[1].teamId = 2;
    const ViewerRound flags = viewerRound(w, *national, 0, 0);
    EXPECT_EQ(flags.rows[0][0], "");
    EXPECT_EQ(flags.rows[0][2], "#1");
    EXPECT_FALSE(flags.highlightIds);
}

TEST_F(Viewer, AWatchMarkIsWrittenToTheCompetitionAndDropsTheCachedText) {
    World& w = world();
    auto cup = cupOf("chl", "uefa", {stage("a", "Skupiny", 2, 0, {})});
    cup->data.stages[0].rounds = {matches(4), matches(4, true)};
    // Row 2 becomes the user's own match, the one that must refuse the mark. The other rows of
    // this round stay ordinary fixtures.
    cup->data.stages[0].rounds[0][2].teams[1].teamId = 55;
    // A reference into the competition's own data shows what a click wrote there, with no need to
    // fetch the round again.
    TMatchArray& round = cup->data.stages[0].rounds[0];
    EXPECT_EQ(clickViewerMatch(w, *cup, 0, 0, 1), RowClick::marked);
    EXPECT_EQ(round[1].userMatch, 1);
    EXPECT_TRUE(round[1].text.empty()) << "the next save writes the mark";
    // The mark replaces "vs" with the television, the same picture the user's own match has
    // without a mark. A second click on the row takes the mark off again.
    EXPECT_EQ(viewerRound(w, *cup, 0, 0).rows[1][3], "&tv_30;");
    EXPECT_EQ(clickViewerMatch(w, *cup, 0, 0, 1), RowClick::unmarked);
    EXPECT_EQ(round[1].userMatch, 0);
    EXPECT_EQ(clickViewerMatch(w, *cup, 0, 0, 2), RowClick::none) << "the user's own match";
    // A refused click leaves the cached text as it was; it is dropped when a mark changes.
    EXPECT_EQ(round[2].text, "cached");
    // A played match opens its details instead of taking a mark. The three clicks after this one
    // go past the last row, the last round and the last stage in turn, and each must be ignored.
    EXPECT_EQ(clickViewerMatch(w, *cup, 0, 1, 0), RowClick::details);
    EXPECT_EQ(clickViewerMatch(w, *cup, 0, 0, 4), RowClick::none);
    EXPECT_EQ(clickViewerMatch(w, *cup, 0, 2, 0), RowClick::none);
    EXPECT_EQ(clickViewerMatch(w, *cup, 1, 0, 0), RowClick::none);
}

TEST_F(Viewer, OnlyTheTeamTheUserPlaysWithHasTheTelevisionAndRefusesTheMark) {
    // The league's country AAA has national team 1; the club coach's club is 55.
    World& w = world();
    // Slot 25 gets national team 1, so the national coach has a team to recognise. Slot 1 keeps
    // club 55 from the fixture.
    w.leagueTeams[25].id = 1;
    // The television and the user's row are expected separately because they differ in one case: a
    // club coach's own country counts as his row, yet shows no television and can still be marked.
    struct Case {
        const char* what;
        int slot;
        int32_t team;
        bool tvBeforeMarked;
        bool usersRow;
        RowClick click;
    };
    const Case cases[] = {
        {"club coach, his club", 1, 55, true, true, RowClick::none},
        {"club coach, his country", 1, 1, false, true, RowClick::marked},
        {"club coach, another match", 1, 7, false, false, RowClick::marked},
        {"national coach, his national team", 25, 1, true, true, RowClick::none},
        {"national coach, a club of the league", 25, 55, false, false, RowClick::marked},
        {"national coach, another match", 25, 7, false, false, RowClick::marked},
    };
    auto cup = cupOf("qeu", "uefa", {stage("a", "Skupiny", 6, 1, {})}, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.userTeamSlot = c.slot;
        // The round is rebuilt for each case. A mark left by the case before would turn the next
        // click into an unmark.
        cup->data.stages[0].rounds = {matches(4)};
        cup->data.stages[0].rounds[0][1].teams[1].teamId = c.team;
        const ViewerRound before = viewerRound(w, *cup, 0, 0);
        EXPECT_EQ(before.rows[1][3], c.tvBeforeMarked ? "&tv_30;" : "vs");
        EXPECT_EQ(before.userRow, c.usersRow ? 1 : -1);
        EXPECT_EQ(clickViewerMatch(w, *cup, 0, 0, 1), c.click);
        // The mark in the data must agree with the click's answer, so a refusal has to leave it at
        // 0.
        EXPECT_EQ(cup->data.stages[0].rounds[0][1].userMatch, c.click == RowClick::marked ? 1 : 0);
    }
}

TEST_F(Viewer, HeaderOfEachKindOfCompetition) {
    World& w = world();
    struct Case {
        const char* id;
        const char* organiser;
        bool national;
        const char* host;
        const char* logoIcon;
        const char* background;
        const char* title;
    };
    // The ids l, n and r have icons of their own, qeuro falls back to one named after its
    // organiser, and euro and chl use the id with "_50". All six get the year 2028, but the title
    // of euro alone shows it.
    const Case cases[] = {
        {"l", "", false, "", "ico_league", "cup_l", "SOUTEZ L"},
        {"n", "", false, "", "ico_cup", "cup_n", "SOUTEZ N"},
        {"r", "uefa", true, "", "ico_friendly", "cup_p", "SOUTEZ R"},
        {"qeuro", "uefa", true, "", "reg_uefa", "cup_uefa", "SOUTEZ QEURO"},
        {"euro", "uefa", true, "AAB", "euro_50", "cup_euro", "SOUTEZ EURO 2028"},
        {"chl", "uefa", false, "", "chl_50", "cup_chl", "SOUTEZ CHL"},
    };
    for (const Case& c : cases) {
        auto cup = cupOf(c.id, c.organiser, {stage("a", "A", 1, 0, {})}, c.national, 2028);
        cup->info.hostCountry = c.host;
        const ViewerHeader h = viewerHeader(w, *cup);
        EXPECT_EQ(h.logoIcon, c.logoIcon) << c.id;
        EXPECT_EQ(h.background, c.background) << c.id;
        EXPECT_EQ(h.title, c.title) << c.id;
        EXPECT_EQ(h.hostCountry, c.host) << c.id;
        // The host line must be present exactly when a host country is set.
        EXPECT_EQ(h.hostLine.empty(), std::string(c.host).empty()) << c.id;
    }
    // The logo names come from the world's league code and country, not from the competition. No
    // stages are given, so the header has to work without them.
    EXPECT_EQ(viewerHeader(w, *cupOf("l", "", {})).logoName, "aaa1");
    EXPECT_EQ(viewerHeader(w, *cupOf("n", "", {})).logoName, "AAApohar");
}

TEST(ViewerHeaderPlaces, TheHostLineStandsUnderTheTitleBesideTheLogo) {
    struct Case {
        bool host;
        int titleHeight, hostHeight;
        int titleTop, hostTop, flagTop;
    };
    // The logo's centre is at 39. Heights 35 and 24 make 59, half of it rounded down is 29, so the
    // title starts at 10 and the host line at 10 + 35 = 45. The flag's place fits a height of 14
    // centred on the host line: 45 + (24 - 14) / 2 = 50. With 60 and 40 the title would start at
    // -11 and is held at 0.
    const Case cases[] = {
        {false, 35, 24, 26, 0, 0},   // the title alone keeps its place
        {true, 35, 24, 10, 45, 50},  // the two centred on the logo (14..64)
        {true, 40, 30, 4, 44, 52},   // taller lines move the title up
        {true, 60, 40, 0, 60, 73},   // but never above the screen
    };
    for (const Case& c : cases) {
        const HeaderPlaces p = headerPlaces(c.host, c.titleHeight, c.hostHeight);
        EXPECT_EQ(p.titleTop, c.titleTop) << c.titleHeight;
        // Without a host the two zeros in the table are fillers, so they are not compared.
        if (!c.host) continue;
        EXPECT_EQ(p.hostTop, c.hostTop) << c.titleHeight;
        EXPECT_GE(p.hostTop, p.titleTop + c.titleHeight) << "the host line under the title";
        EXPECT_EQ(p.flagTop, c.flagTop) << c.titleHeight;
    }
    // The caption's bottom edge touches the given line: 170 - 35 = 135. For 20 the result would be
    // -15, and it is held at 0.
    EXPECT_EQ(captionTopAbove(170, 35), 135);
    EXPECT_EQ(captionTopAbove(20, 35), 0);
}

}  // namespace
}  // namespace kvr
