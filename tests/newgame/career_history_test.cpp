// The career history without its screens: play times, season marks and pages of the overview, the
// autosave switches, the report's graph, rings, bars, targets and tables, the trades' fee texts and
// pages, the load log, the trophies' places and counts and the golden-ball years.
#include <gtest/gtest.h>

#include <cmath>

#include "newgame/career_history.h"
#include "world/formatting.h"
#include "world/world_state.h"

namespace kvr {
namespace {

// A world of one country "CZE" with a first and a second league of `clubs` clubs each, team ids
// 1..clubs*2 (the second league's first club a reserve team) and the national team after them.
struct HistoryWorld {
    // Refers to the one global world, so two HistoryWorld objects must not be alive at the same
    // time.
    World& w;
    int32_t nationalTeam;
    // The comma expression empties the global world before the reference is bound. With 18 clubs
    // the first league has ids 1 to 18, the second 19 to 36, and the national team is 37.
    explicit HistoryWorld(int clubs = 18) : w((resetWorld(), world())), nationalTeam(2 * clubs + 1) {
        Tcountry c;
        c.code = "CZE";
        c.name = "Česko";
        c.nationalTeamId = nationalTeam;
        w.countries.push_back(c);
        w.countryCodeMap.add("CZE");
        // Leagues count from 1; element 0 is a placeholder, which is why leagueCount is 2 and not
        // 3.
        w.leagues.resize(3);
        w.leagues[1].code = "CZE1";
        w.leagues[1].name = "První liga";
        w.leagues[1].country = "CZE";
        w.leagues[1].clubCount = clubs;
        w.leagues[1].relegated = 2;
        w.leagues[2].code = "CZE2";
        w.leagues[2].name = "Druhá liga";
        w.leagues[2].country = "CZE";
        w.leagues[2].clubCount = clubs;
        w.leagues[2].promoted = 1;
        w.leagues[2].relegated = 2;
        w.leagues[2].promotionTargets = "CZE1";
        w.leagueCount = 2;
        // Index 0 stays empty so that a team id is its own index; the key pushed after the loop
        // then lands exactly on the national team's id.
        w.teamKeys.resize(size_t(2 * clubs + 1));
        for (int id = 1; id <= 2 * clubs; ++id) {
            const std::string key = "k" + std::to_string(id);
            w.teamKeys[size_t(id)] = key;
            w.teamNames[key] = "Klub " + std::to_string(id);
        }
        // Renames the club with id 19. The promotion tests put this team above the user's to see
        // that it does not take a promotion place.
        w.teamNames["k" + std::to_string(clubs + 1)] = "Rezerva B";
        w.teamKeys.push_back("cze");
        w.teamNames["cze"] = "Česko";
        // An exclusive bound: ids below it are clubs, and the national team's id equals it.
        w.clubTeamCount = 2 * clubs + 1;
        w.baseYear = 2026;
        w.seasonIndex = 0;
        w.seasons.resize(1);
    }
    // Leaves an empty world behind, so nothing carries over into tests that do not use this
    // fixture.
    ~HistoryWorld() { resetWorld(); }
};

// Pins the clock while it is in scope; the destructor passes an empty source so that later tests
// are not left with the fixed time.
struct FixedNow {
    explicit FixedNow(int64_t t) {
        setUnixTimeSource([t] { return t; });
    }
    ~FixedNow() { setUnixTimeSource({}); }
};

// Times are cut to whole minutes with at least one shown, and units of zero are left out: 7260 s
// is 2 h and 1 min, 90000 s is 1 day and 1 h without minutes. The noun changes its form at 1, at 2
// to 4 and from 5. The last case, 2,592,000,000 s, does not fit into 32 bits.
TEST(CareerOverview, PlayTimeTexts) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "1 minuta"},
        {59, "1 minuta"},
        {61, "1 minuta"},
        {120, "2 minuty"},
        {3600, "1 hodina"},
        {7260, "2 hodiny, 1 minuta"},
        {90000, "1 den, 1 hodina"},
        {5 * 86400, "5 dní"},
        {2 * 86400 + 5 * 3600 + 10 * 60, "2 dny, 5 hodin, 10 minut"},
        {int64_t(30000) * 86400, "30000 dní"},
    };
    for (const auto& [t, text] : cases) EXPECT_EQ(playTimeText(t), text) << t;
}

TEST(CareerOverview, NetTimeSumsSeasonsAndIgnoresAClockTurnedBack) {
    HistoryWorld h;
    h.w.seasonIndex = 1;
    h.w.seasons.resize(2);
    // Two seasons at the 32-bit limit make the sum overflow unless it is built in 64 bits.
    h.w.seasons[0].playSeconds = INT32_MAX;
    h.w.seasons[1].playSeconds = INT32_MAX;
    h.w.playTimeMark = 1000;
    {
        FixedNow now(1600);
        // The running part is 1600 - 1000 = 600 seconds since the mark.
        EXPECT_EQ(careerPlayTime(h.w), 2 * int64_t(INT32_MAX) + 600);
    }
    FixedNow back(10);
    // The clock stands at 10, before the mark at 1000; the difference counts as 0 rather than
    // reducing the career's time.
    EXPECT_EQ(secondsSinceMark(h.w), 0);
    EXPECT_EQ(careerPlayTime(h.w), 2 * int64_t(INT32_MAX));
}

TSeasonTableRow tableRow(int32_t teamId) {
    TSeasonTableRow row;
    row.teamId = teamId;
    return row;
}

// A finished club season in `league` ending at `place`, the table's first rows the given ids.
Tsezona finished(int league, int place, std::vector<int32_t> above = {}) {
    // The user's team is 5 in each of these seasons. The place comes from the last entry of
    // positionHistory, while the table holds just the given rows and the user's, so the two need
    // not agree unless a test depends on it.
    Tsezona s;
    s.league = league;
    s.teamId = 5;
    s.rating = 2;
    s.positionHistory = {uint8_t(place), uint8_t(place)};
    for (int32_t id : above) s.leagueTable.push_back(tableRow(id));
    s.leagueTable.push_back(tableRow(5));
    return s;
}

TEST(CareerOverview, SeasonMarksAndPlaces) {
    HistoryWorld h;
    struct Case {
        Tsezona s;
        const char* mark;
        const char* place;
    } cases[] = {
        {finished(1, 1), "&korunka;", "1. místo"},          // a first-division champion
        {finished(2, 1), "&promotion;", "1. místo"},        // a league winner with promotion
        {finished(2, 2, {19}), "&promotion;", "2. místo"},  // behind a reserve team
        {finished(2, 3, {19, 2}), "", "3. místo"},          // behind a reserve team and a club
        {finished(1, 17, std::vector<int32_t>(16, 2)), "&relegation;", "17. místo"},
        {finished(1, 9), "", "9. místo"},
    };
    // The second league promotes one. In second place behind reserve team 19 no promotable club is
    // above, so promotion is marked; in third behind 19 and club 2 there is one, which takes the
    // place. In the first league 18 clubs with 2 relegated make place 17 the first to go down.
    for (auto& c : cases) {
        h.w.seasons[0] = c.s;
        // With a later season running, season 0 counts as finished.
        h.w.seasonIndex = 1;
        h.w.seasons.resize(2);
        const std::vector<std::string> row = overviewRow(h.w, 0);
        EXPECT_EQ(row[5], c.mark) << c.place;
        EXPECT_EQ(row[6], c.place);
    }
    // A finished season without positions: no mark, no place.
    Tsezona empty = finished(1, 1);
    // Without positions there is no last entry to read, so both cells must stay empty even though
    // the table has a row.
    empty.positionHistory.clear();
    h.w.seasons[0] = empty;
    const std::vector<std::string> row = overviewRow(h.w, 0);
    EXPECT_EQ(row[5], "");
    EXPECT_EQ(row[6], "");
}

// The reserve team is left out of the count when the target is recognised as a top division: with
// "CZE1" nobody promotable is above (0), with the shorter "CZ1" team 19 counts like any other club
// (1).
TEST(CareerOverview, ShortPromotionTargetIsNoTopDivision) {
    HistoryWorld h;
    h.w.leagues[2].promotionTargets = "CZ1";
    EXPECT_EQ(promotableAbove(h.w, finished(2, 2, {19}), 2), 1);
    h.w.leagues[2].promotionTargets = "CZE1";
    EXPECT_EQ(promotableAbove(h.w, finished(2, 2, {19}), 2), 0);
}

TEST(CareerOverview, RowCellsOfClubAndNationalSeasons) {
    HistoryWorld h;
    FixedNow now(5000);
    // The mark lies 120 s in the past. That time belongs to the running season alone: season 0
    // shows its stored 3600 s, season 1 shows 60 + 120 = 180 s, "3 minuty".
    h.w.playTimeMark = 5000 - 120;
    h.w.seasonIndex = 1;
    h.w.seasons.resize(2);
    Tsezona& first = h.w.seasons[0];
    first = finished(1, 4);
    first.strengthStart = "50.10";
    first.strengthEnd = "52.00";
    first.playSeconds = 3600;
    // Two of the three winners are the user's team 5, so the trophy cell shows "n" and "p" and
    // leaves out "ec1".
    first.cups = {{"n", 5}, {"ec1", 7}, {"p", 5}};
    const std::vector<std::string> row = overviewRow(h.w, 0);
    EXPECT_EQ(row[0], "1.");
    EXPECT_EQ(row[1], crestMarkup(5));
    EXPECT_EQ(row[2], "KLUB 5");
    EXPECT_EQ(row[3], "#0");
    EXPECT_EQ(row[4], "První liga");
    EXPECT_EQ(row[7], "&program_cup_n;&program_cup_p;");
    EXPECT_EQ(row[8], "50.10 > 52.00");
    EXPECT_EQ(row[9], "&ico_forma_2;");
    EXPECT_EQ(row[10], "Úspěšná");
    EXPECT_EQ(row[11], "1 hodina");

    // The running season: a national team in a year of the age limit 21, its time with the mark.
    h.w.baseYear = 2023;  // season 1 of a career begun in 2023 has the age limit 21
    Tsezona& second = h.w.seasons[1];
    second.national = true;
    second.league = 1;
    second.teamId = h.nationalTeam;
    second.playSeconds = 60;
    const std::vector<std::string> nat = overviewRow(h.w, 1);
    EXPECT_EQ(nat[2], "ČESKO U21");
    EXPECT_EQ(nat[4], "Reprezentace");
    // A national season has no league place, hence neither mark nor place.
    EXPECT_EQ(nat[5], "");
    EXPECT_EQ(nat[6], "");
    EXPECT_EQ(nat[11], "3 minuty");
}

TEST(CareerOverview, PagesOfTenShowTheLast) {
    HistoryWorld h;
    // Index 9 means ten seasons, which fit without pages; index 10 is the eleventh, which opens a
    // second page holding one row.
    for (int32_t last : {9, 10}) {
        h.w.seasonIndex = last;
        h.w.seasons.assign(size_t(last + 1), Tsezona{});
        const CareerOverview o = careerOverview(h.w);
        EXPECT_EQ(int(o.rows.size()), last + 1);
        if (last == 9) {
            EXPECT_TRUE(o.pageCaptions.empty());
        } else {
            EXPECT_EQ(o.pageCaptions, (std::vector<std::string>{"1 - 10", "11 - 11"}));
            // Pages count from 0, so 1 is the second and last page.
            EXPECT_EQ(o.shownPage, 1);
        }
    }
}

TEST(CareerOverview, AutosaveSwitchNamesTheOneItem) {
    HistoryWorld h;
    h.w.autosaveEachRound = false;
    h.w.autosaveSeasonStart = true;
    h.w.autosaveSeasonEnd = true;
    // The selection is ordered each round, season start, season end. Against the stored false,
    // true, true just the first differs, and the text names that one.
    EXPECT_EQ(applyAutosaveSelection(h.w, {true, true, true}),
              "Automatické ukládání \"Každé kolo\" bylo zapnuto");
    EXPECT_TRUE(h.w.autosaveEachRound);
    EXPECT_EQ(applyAutosaveSelection(h.w, {true, true, false}),
              "Automatické ukládání \"Konec sezóny\" bylo vypnuto");
    EXPECT_FALSE(h.w.autosaveSeasonEnd);
    // Repeating the stored selection changes nothing, so there is no text.
    EXPECT_EQ(applyAutosaveSelection(h.w, {true, true, false}), "");
}

TEST(SeasonReport, GraphTicksCourseAndDots) {
    // Arguments after the size are 18 clubs, 34 rounds and the places after three rounds. Position
    // labels are 1 and then multiples of 5 up to 15; round labels are multiples of 5 up to 30.
    const PositionGraph g = positionGraph(kGraphWidth, kGraphHeight, 18, 34, {3, 1, 2});
    std::vector<std::string> positions, rounds;
    for (const GraphLabel& l : g.positionLabels) positions.push_back(l.text);
    for (const GraphLabel& l : g.roundLabels) rounds.push_back(l.text);
    EXPECT_EQ(positions, (std::vector<std::string>{"1", "5", "10", "15"}));
    EXPECT_EQ(rounds, (std::vector<std::string>{"5", "10", "15", "20", "25", "30"}));
    ASSERT_EQ(g.course.size(), 3u);
    EXPECT_EQ(g.course[0].first, 20);
    // Kept as a double so that the height per place is not cut by integer division before
    // rounding.
    const double H = kGraphHeight - 25;
    EXPECT_EQ(g.course[0].second, int(std::nearbyint(H / 18 * 3)) + 5);
    // One round is 409 / 34 = 12.03, rounded to 12, so the second point is at x = 32 and its dot,
    // drawn 2 to the left, at 30.
    EXPECT_EQ(g.course[1].first, int(std::nearbyint(409.0 / 34)) + 20);
    ASSERT_EQ(g.dots.size(), 3u);
    EXPECT_FALSE(g.dots[0].leader);
    // The second round was spent in place 1, which marks its dot as the leader's.
    EXPECT_TRUE(g.dots[1].leader);
    EXPECT_EQ(g.dots[1].x, g.course[1].first - 2);
    // Axes only for a league without clubs or rounds, or without positions.
    for (const PositionGraph& empty : {positionGraph(kGraphWidth, kGraphHeight, 0, 34, {1, 2}),
                                       positionGraph(kGraphWidth, kGraphHeight, 18, 0, {1}),
                                       positionGraph(kGraphWidth, kGraphHeight, 18, 34, {})}) {
        // The two axes remain although there is nothing to plot or to divide by.
        EXPECT_EQ(empty.axes.size(), 2u);
        EXPECT_TRUE(empty.course.empty());
        EXPECT_TRUE(empty.dots.empty());
    }
}

TEST(SeasonReport, RingsAndBars) {
    const StatRing first = statRing(54, 100, kRingThresholds[ringCloseShots]);
    EXPECT_EQ(first.colour, 0);
    EXPECT_EQ(first.text, "54%");
    EXPECT_EQ(statRing(85, 100, kRingThresholds[ringCloseShots]).colour, 5);
    EXPECT_EQ(statRing(79, 100, kRingThresholds[ringCloseShots]).colour, 3);
    const StatRing none = statRing(0, 0, kRingThresholds[ringCrosses]);
    // With no attempts there is no ratio to compute; the ring is flagged as having none and still
    // reads "0%".
    EXPECT_FALSE(none.attempts);
    EXPECT_EQ(none.text, "0%");

    // When both bars show, the widths add up to 411 and the second starts one pixel before the
    // first ends: 30:10 gives 308 + 103 with offset 307, so the pair ends at 410. 0:0 is split
    // like a draw. When one side has no goals the other takes the full 410 and the empty bar is
    // hidden.
    struct BarCase {
        int a, b, w1, w2, offset;
        bool first, second;
    } bars[] = {
        {30, 10, 308, 103, 307, true, true}, {0, 0, 205, 206, 204, true, true},
        {7, 7, 205, 206, 204, true, true},   {0, 5, 0, 410, 0, false, true},
        {5, 0, 410, 0, 0, true, false},
    };
    for (const BarCase& c : bars) {
        const BarPair p = goalBars(c.a, c.b);
        EXPECT_EQ(p.firstWidth, c.w1) << c.a << ":" << c.b;
        EXPECT_EQ(p.secondWidth, c.w2) << c.a << ":" << c.b;
        EXPECT_EQ(p.secondOffset, c.offset) << c.a << ":" << c.b;
        EXPECT_EQ(p.firstShown, c.first);
        EXPECT_EQ(p.secondShown, c.second);
    }
    // A divisor of 0 gives "?" instead of a number; otherwise 5 of 20 is 25% and 30 / 4 is 7.50.
    EXPECT_EQ(shotGoalPercentText(5, 0), "?");
    EXPECT_EQ(shotGoalPercentText(5, 20), "25%");
    EXPECT_EQ(shotsPerGoalText(30, 0), "?");
    EXPECT_EQ(shotsPerGoalText(30, 4), "7.50");
}

TEST(SeasonReport, TargetLines) {
    // For a cup with stages the target and the result are indexes into this list: target 1 is
    // "skupina", result 2 is "finále", and result 3, one past the last stage, means the cup was
    // won.
    TCupInfo stages;
    stages.id = "ec1";
    stages.stages.resize(3);
    stages.stages[0].name = "Předkolo";
    stages.stages[1].name = "Skupina";
    stages.stages[2].name = "Finále";
    TCupInfo qual;
    qual.id = "qeu";
    TCupInfo league;
    league.id = "r";
    // The last two numbers of an entry are target and result. Their meaning depends on the cup:
    // for "qeu" they are codes, for "r" places, for "ec1" stages. In "r" a result of 1 reads
    // "vítěz" when a winner is recorded, but "1. místo" while the winner is still 0.
    struct Case {
        TSeasonCupEntry e;
        const TCupInfo* def;
        const char* line;
    } cases[] = {
        {{"qeu", 0, true, 2, 2}, &qual, "cíl: boj o postup, výsledek: vyřazení"},
        {{"qeu", 0, true, 1, 1}, &qual, "cíl: povinný postup, výsledek: postup"},
        {{"qeu", 0, true, 3, 0}, &qual, "cíl: pokus o postup, výsledek: nerozehráno"},
        {{"r", 4, true, 1, 1}, &league, "cíl: vítěz, výsledek: vítěz"},
        {{"r", 0, true, 3, 1}, &league, "cíl: 3. místo, výsledek: 1. místo"},
        {{"r", 0, true, 0, 0}, &league, "cíl: pokus o překvapení, výsledek: nerozehráno"},
        {{"ec1", 0, true, 1, 2}, &stages, "cíl: skupina, výsledek: finále"},
        {{"ec1", 0, true, 0, 3}, &stages, "cíl: pokus o překvapení, výsledek: vítěz"},
    };
    for (const Case& c : cases) EXPECT_EQ(competitionTargetLine(c.e, *c.def), c.line);
}

TEST(SeasonReport, CompetitionRowsWinnersAndPastQualifications) {
    HistoryWorld h;
    TCupInfo past;
    past.id = "ec9";
    past.name = "Starý pohár";
    past.stages.resize(2);
    past.stages[0].name = "Osmifinále";
    past.stages[1].name = "Finále";
    // Registers "ec9" among the world's club cups, because the row takes its stage name from the
    // definition found by id.
    h.w.clubCupDefinitions.push_back(past);
    Tsezona s = finished(1, 2);
    s.cups = {
        {"ec9", 0, true, 0, 1}, {"n", 5, false}, {"qxx", 0, false}, {"r", 0, false}, {"p", 7, true, 1, 1}};
    const std::vector<CompetitionRow> rows = competitionRows(h.w, s);
    ASSERT_EQ(rows.size(), 3u);  // an entry without target of "q…" or "r" is left out
    EXPECT_EQ(competitionStep(3), 265);
    // Row 1 is one step from the start; the step for three rows is 265, and a single row gets 0.
    EXPECT_EQ(rows[1].offset, 265);
    // A winner of 0 means the cup is not decided.
    EXPECT_EQ(rows[0].text, "Stále probíhá");
    EXPECT_EQ(rows[0].targetLine, "cíl: pokus o překvapení, výsledek: finále");
    // The winner, 5, is also the season's team; in the last row the winner is 7.
    EXPECT_TRUE(rows[1].ownWinner);
    EXPECT_EQ(rows[1].text, "Klub 5");
    EXPECT_FALSE(rows[2].ownWinner);
    EXPECT_EQ(rows[2].targetLine, "");  // the pre-season tournament has no target line
    EXPECT_EQ(competitionStep(1), 0);
}

TEST(SeasonReport, RunningSeasonAndNationalSeason) {
    HistoryWorld h;
    h.w.seasons[0] = finished(1, 3);
    h.w.seasons[0].rating = 0;
    // Without positions the league title loses its place in brackets and the graph keeps its two
    // axes without a course.
    h.w.seasons[0].positionHistory.clear();
    SeasonReport r = seasonReport(h.w, 7);  // clamped to the running season
    EXPECT_EQ(r.season, 0);
    // A career of one season has nothing to page to in either direction.
    EXPECT_FALSE(r.prevShown);
    EXPECT_FALSE(r.nextShown);
    EXPECT_FALSE(r.ratingShown);
    EXPECT_EQ(r.leagueTitle, "UMÍSTĚNÍ V LIZE");
    EXPECT_EQ(r.graph.axes.size(), 2u);
    EXPECT_TRUE(r.graph.course.empty());

    h.w.seasonIndex = 1;
    h.w.seasons.resize(2);
    h.w.seasons[1].national = true;
    h.w.seasons[1].league = 1;
    h.w.seasons[1].teamId = h.nationalTeam;
    r = seasonReport(h.w, 1);
    EXPECT_TRUE(r.prevShown);
    EXPECT_FALSE(r.nextShown);
    EXPECT_TRUE(r.noLeaguePosition);
    EXPECT_FALSE(r.tradesShown);
    EXPECT_EQ(r.goalLine, "");
    // A national season has not even the axes, unlike a club season without positions.
    EXPECT_TRUE(r.graph.axes.empty());
}

TEST(SeasonReport, LeagueTablePagesOpenOnTheUserAndBestLists) {
    HistoryWorld h;
    h.w.seasonIndex = 1;
    h.w.seasons.resize(2);
    Tsezona& s = h.w.seasons[0];
    s = finished(1, 7);
    // Drops the single row made by finished, so that the table has exactly eighteen.
    s.leagueTable.clear();
    // The user's team 5 goes to row 7 and the others get id + 20, so that no second row carries id
    // 5. Points are 40 - id, hence "33b" for the user.
    for (int id = 1; id <= 18; ++id)
        s.leagueTable.push_back({id == 7 ? 5 : id + 20, 40 - id, "10:5", 1, 2, 3});
    s.awardLists[awardTopScorers] = {{"Jan ,Novák", 5, "12"}, {"Petr ,Dvořák", 3, "9"}};
    s.goal = {3, 4};
    const SeasonReport r = seasonReport(h.w, 0);
    EXPECT_EQ(r.leagueTitle, "UMÍSTĚNÍ V LIZE (7. MÍSTO)");
    EXPECT_EQ(r.goalLine, "cíl: přední příčky tabulky");
    ASSERT_EQ(r.table.size(), 18u);
    EXPECT_EQ(r.table[6],
              (std::vector<std::string>{"7.", shirtMarkup(5), "Klub 5", "33b", "10:5", "1", "2", "3"}));
    EXPECT_EQ(r.userRow, 6);
    // The row index 6 divided by 5 rows a page gives page 1, "6 - 10", so the report opens where
    // the user's team is.
    EXPECT_EQ(r.tablePage, 1);
    EXPECT_EQ(r.tablePages, (std::vector<std::string>{"1 - 5", "6 - 10", "11 - 15", "16 - 18"}));
    ASSERT_EQ(r.topScorers.size(), 2u);
    EXPECT_EQ(r.topScorers[0].cells[1], "J. Novák");
    // A scorer is marked as own when his team is the season's team, here 5.
    EXPECT_TRUE(r.topScorers[0].own);
    EXPECT_FALSE(r.topScorers[1].own);
}

TEST(SeasonReport, RecordsAndBestPlayers) {
    HistoryWorld h;
    Tsezona& s = h.w.seasons[0];
    s = finished(1, 2);
    // A record holds the team and two numbers: attendance uses the first alone, the biggest win
    // uses both as a 5:0 score.
    s.matchRecords[recordHighestAttendance] = {4, 15300, 0};
    s.matchRecords[recordBiggestWin] = {6, 5, 0};
    s.bestPlayers[bestGoalkeeper] = {"Jan ,Brankář", 65, 0};
    // The price is shown as it stands; the count of 3 does not divide it, unlike the goalkeeper's
    // figure, which is an average.
    s.bestPlayers[bestPurchase] = {"Petr ,Nový", 1500000, 3};
    const SeasonReport r = seasonReport(h.w, 0);
    EXPECT_EQ(r.records[recordHighestAttendance].value, "15,300");
    EXPECT_EQ(r.records[recordBiggestWin].numbers, (std::array<int32_t, 2>{5, 0}));
    EXPECT_EQ(r.records[recordBiggestWin].name, "Klub 6");
    // A record that was not set keeps team 0.
    EXPECT_EQ(r.records[recordMostCards].teamId, 0);
    EXPECT_EQ(r.best[2].value, "65.00");  // a count of 0 divides by 1
    EXPECT_EQ(r.best[2].unit, "průměr");
    EXPECT_EQ(r.best[3].value, "€1,500,000");
    EXPECT_EQ(r.best[0].unit, "");  // no top scorer: an empty row
}

TEST(SeasonTrades, FeeTextsPagesNewestFirstAndClubNames) {
    HistoryWorld h;
    // Fees that are not positive are codes for the kind of move: -1 a release, -5 a free player, 0
    // an exchange. From 1 up they are amounts of money.
    const std::pair<int32_t, const char*> fees[] = {
        {-1, "Uvolnění"}, {-5, "Volný hráč"}, {0, "Výměna"}, {1500000, "1,500,000€"}};
    for (const auto& [fee, text] : fees) EXPECT_EQ(tradeFeeText(fee), text);

    std::vector<TTransferRecord> records;
    // The numbers after the name are the club left, the club joined and the fee.
    for (int i = 1; i <= 10; ++i) records.push_back({"Hráč ,Číslo" + std::to_string(i), i, 5, 1000});
    TradeList ten = tradeList(h.w, records, true);
    EXPECT_EQ(ten.rows.size(), 10u);
    EXPECT_TRUE(ten.pageCaptions.empty());
    // Records are stored in order of time, so the last one added appears in row 0.
    EXPECT_EQ(ten.rows[0][0], "Hráč Číslo10");
    records.push_back({"Hráč ,Poslední", h.w.clubTeamCount - 1, 5, -1});
    const TradeList eleven = tradeList(h.w, records, true);
    // Ten rows fit without pages, but once there are more a page holds nine, so eleven rows split
    // into 9 and 2.
    EXPECT_EQ(eleven.pageCaptions, (std::vector<std::string>{"1 - 9", "10 - 11"}));
    EXPECT_EQ(eleven.rowsPerPage, 9);
    // The directory's last club is named; id 0 and ids beyond the clubs only show the crest markup.
    EXPECT_EQ(eleven.rows[0][2], "Klub 36");
    EXPECT_EQ(eleven.rows[0][3], "Uvolnění");
    // For departures the club shown is the one joined. The order is reversed, so row 0 is the
    // second record with id 37. That id has a name, the national team's, but it lies outside the
    // clubs and the name cell stays empty.
    const TradeList outside = tradeList(h.w, {{"A ,B", 5, 0, 0}, {"C ,D", 5, h.w.clubTeamCount, 0}}, false);
    EXPECT_EQ(outside.rows[0][1], crestMarkup(h.w.clubTeamCount));
    EXPECT_EQ(outside.rows[0][2], "");
    EXPECT_EQ(outside.rows[1][2], "");
}

TEST(SeasonTrades, SquadSnapshotIsACopy) {
    HistoryWorld h;
    Tsezona& s = h.w.seasons[0];
    s = finished(1, 2);
    s.team.name = "Klub 5";
    // The copy gets id, key, country and level from the season's team id and league. The stored
    // squad keeps its empty fields, which the last two checks confirm.
    const Ttym shown = seasonSquad(h.w, s);
    EXPECT_EQ(shown.id, 5);
    EXPECT_EQ(shown.key.str(), "k5");
    EXPECT_EQ(shown.country.str(), "CZE");
    EXPECT_EQ(shown.level, 1);
    EXPECT_EQ(s.team.id, 0);
    EXPECT_EQ(s.team.key.str(), "");
}

TEST(CareerDetails, LoadLogNewestFirstInPagesOfTwenty) {
    HistoryWorld h;
    h.w.seasonIndex = 1;
    h.w.seasons.resize(2);
    h.w.seasons[0].teamId = 5;
    h.w.seasons[1].teamId = 6;
    // Twenty entries in each season make the boundary case: 40 rows fill two pages, while 20 rows
    // need no page captions.
    for (int i = 0; i < 20; ++i) {
        h.w.seasons[0].loadLog.push_back({int8_t(i), "Liga " + std::to_string(i), ""});
        h.w.seasons[1].loadLog.push_back({int8_t(i), "Pohár " + std::to_string(i), "Soupeř FC"});
    }
    const GridRows rows = loadLogRows(h.w);
    ASSERT_EQ(rows.size(), 40u);
    // The first row is the newest entry, the last one of the later season; the number 19 is shown
    // as a percentage of the season.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"2. sezóna", crestMarkup(6), "Klub 6", "Fáze: 19%",
                                                 "Příští kolo: Pohár 19", "Soupeř: Soupeř FC"}));
    // The oldest season's entries have no opponent, and the cell is then left empty instead of
    // showing a bare label.
    EXPECT_EQ(rows[39][5], "");
    EXPECT_EQ(loadLogPages(40), (std::vector<std::string>{"1 - 20", "21 - 40"}));
    EXPECT_TRUE(loadLogPages(20).empty());
    h.w.seasons[0].loadLog.clear();
    h.w.seasons[1].loadLog.clear();
    EXPECT_TRUE(loadLogRows(h.w).empty());
}

TEST(HallOfFame, TrophyCells) {
    // Up to twelve trophies make two rows of six cells, 6 x 206 = 1236 wide. A thirteenth puts
    // seven into the first row, 1236 / 7 = 176.6, rounded to 177, and leaves six in the second.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(trophyCell(k, 12).cellWidth, 206) << k;
    for (int k = 0; k < 7; ++k) EXPECT_EQ(trophyCell(k, 13).cellWidth, 177) << k;
    for (int k = 7; k < 13; ++k) EXPECT_EQ(trophyCell(k, 13).cellWidth, 206) << k;
    // The row begins at x = 30, and the trophy is centred in its cell: half of 206 is 103, less
    // half the picture.
    EXPECT_EQ(trophyCell(0, 12).left, 30 + 103 - kTrophyWidth / 2);
    EXPECT_EQ(trophyCell(7, 13).top, kTrophyTop + kTrophyRowStep);
    EXPECT_EQ(trophyCell(7, 13).left, 30 + 103 - kTrophyWidth / 2);
    // The second row's captions end above the buttons at the foot of the screen.
    EXPECT_LT(trophyCell(7, 13).top + kTrophyCountDy + 2 * kTrophyCountHeight, 666);
}

TEST(HallOfFame, CountsTitlesAndCups) {
    HistoryWorld h;
    h.w.seasonIndex = 3;
    h.w.seasons.assign(4, Tsezona{});
    h.w.seasons[0] = finished(1, 1);
    h.w.seasons[0].cups = {{"n", 5}, {"wc", 5}};
    h.w.seasons[1] = finished(2, 1);  // a second-division title never counts
    h.w.seasons[1].cups = {{"n", 5}, {"p", 9}};
    h.w.seasons[2] = finished(1, 1);
    h.w.seasons[2].positionHistory.clear();  // no positions: no title
    h.w.seasons[3] = finished(1, 1);         // running: counts once the league's stage is done
    // The running season has no final table, so its title depends on the league's first stage
    // being completed, which is switched on further down.
    h.w.leagueCup = std::make_unique<TCup>();
    h.w.leagueCup->data.stages.resize(1);
    // Computes the hall anew at each call, so changes to the world between checks are seen. An
    // unknown id gives an empty Trophy, whose text fails the comparison.
    auto count = [&](const std::string& id) {
        for (const Trophy& t : hallOfFame(h.w))
            if (t.id == id) return t;
        return Trophy{};
    };
    // Of four seasons in first place just season 0 counts so far: season 1 was in the second
    // division, season 2 has no positions and season 3 is still running.
    EXPECT_EQ(count("l").countText, "1x");
    h.w.leagueCup->data.stages[0].completed = true;
    EXPECT_EQ(count("l").countText, "2x");
    EXPECT_EQ(count("l").picture, "tr_l_on");
    EXPECT_EQ(count("n").countText, "2x");
    EXPECT_EQ(count("wc").countText, "1x");
    // The season's winner of "p" was team 9, so the count is 0 and the picture is the one without
    // "_on".
    EXPECT_EQ(count("p").countText, "0x");
    EXPECT_EQ(count("p").picture, "tr_p");
    // Trophies that were not won are listed too, so the number does not depend on success.
    EXPECT_EQ(hallOfFame(h.w).size(), 7u);
}

TEST(GoldenBalls, YearsPagesAndNoWinner) {
    HistoryWorld h;
    EXPECT_TRUE(goldenBallsView(h.w).none);
    h.w.baseYear = 2020;
    for (int i = 0; i < 25; ++i) {
        TgoldenBall g;
        g.name = "Hráč ,Číslo" + std::to_string(i);
        g.teamId = 3;
        g.nationality = "CZE";
        // The first three entries carry no reason; they are the years before the career's base
        // year 2020, which makes 2017 the first year shown.
        g.reason = i < 3 ? "" : "Góly";
        h.w.goldenBalls.push_back(g);
    }
    // A year without a winner keeps its row, so later years do not shift: entry 10 is still 27/28.
    // Its club and nationality are set but not shown.
    h.w.goldenBalls[10].name.clear();
    const GoldenBallsView v = goldenBallsView(h.w);
    EXPECT_EQ(v.firstYear, 2017);
    EXPECT_EQ(v.rows[0][0], "17/18");
    EXPECT_EQ(v.rows[0][4], "Klub 3");
    EXPECT_EQ(v.rows[10], (std::vector<std::string>{"27/28", "", "-", "", "-", "Cena neudělena"}));
    // 25 entries from 2017 reach 2041; pages of twenty split them into 20 and 5, and the last page
    // is the one opened.
    EXPECT_EQ(v.pageCaptions, (std::vector<std::string>{"2017 - 2036", "2037 - 2041"}));
    EXPECT_EQ(v.shownPage, 1);
}

}  // namespace
}  // namespace kvr
