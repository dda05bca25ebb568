/*
 * Checks how a finished season becomes its evaluation: rows of target, result and rating, the
 * texts around them, the job offers and the size of the dialog. The fixture builds a world with
 * one known club, play() writes a goal, a final place and cup entries into the season just ended,
 * and evaluationRows() is then read back. A club coach gets the league row first, then the
 * national cup, then club competitions, while a national coach gets rows for national competitions
 * alone. Ratings run from 1, the best, to 5. The layout tests at the end need no world.
 */
#include "season/season_evaluation.h"

#include <gtest/gtest.h>

#include "competitions/competition_fixtures.h"
#include "world/league.h"

namespace kvr {
namespace {

// Takes plain ints so that the case tables need no casts; values must fit in int8_t. For a
// knockout competition, reached is a stage index from 0, and a value equal to the number of stages
// means the winner: entry("chl", 6, 6) is a targeted win of a six-stage cup.
TSeasonCupEntry entry(const char* id, int target, int reached, bool targetSet = true) {
    TSeasonCupEntry e;
    e.cupId = id;
    e.targetSet = targetSet;
    e.targetStage = int8_t(target);
    e.reached = int8_t(reached);
    return e;
}

// A competition whose stages are named "Kolo 1" .. "Kolo n".
TCupInfo namedCup(const char* id, const char* name, int stages, bool national = false,
                  int firstStageTeams = 2) {
    TCupInfo info;
    info.id = id;
    info.name = name;
    info.national = national;
    info.organiser = "uefa";
    // Ids and indexes count from 0 but names from 1, so stage index 2 reads "Kolo 3". Only the
    // first stage takes firstStageTeams; the later ones have a quota of 2.
    for (int s = 0; s < stages; ++s)
        info.stages.push_back(testing::stage("s" + std::to_string(s), "Kolo " + std::to_string(s + 1), 1, 0,
                                             {testing::quota("x", "y", s == 0 ? firstStageTeams : 2)}));
    return info;
}

// The user's club "Klub A" in slot 1 of a top league of 20 clubs of "AAA" that relegates three,
// with two continental places for "chl" (index 0) and two for "eul" (index 1). The first season
// (2026/2027) has just ended.
class SeasonEvaluationRows : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(2);
        World& w = world();
        Tliga& l = w.currentLeague;
        l.clubCount = 20;
        l.country = "AAA";
        l.countryName = "Země A";
        l.relegated = 3;
        l.relegationTargets = "aaa2";
        // The order of creation fixes the index in clubCups, which the goal codes 10 and 11 refer
        // to. With two places each, "chl" covers places 1 and 2 and "eul" 3 and 4; first place
        // still counts as champion.
        for (const char* id : {"chl", "eul"}) {
            TCupInfo info = namedCup(id, id == std::string("chl") ? "Liga mistrů" : "Evropská liga", 6);
            info.stages[0].quotas = {testing::quota("liga", "aaa", 2)};
            w.clubCups.push_back(TCup::Create(w, info));
        }
        w.nationalCup = TCup::Create(w, namedCup("n", "Pohár", 6));
        Ttym& user = w.leagueTeams[1];
        user.name = "Klub A";
        user.key = "klaaa";
        user.country = "AAA";
        w.userTeamSlot = 1;
        w.baseYear = 2026;
        // The index already points at the new season, so the one being evaluated is
        // seasons[seasonIndex - 1], here entry 0. Two entries are needed for both to exist.
        w.seasonIndex = 1;
        w.seasons.resize(2);
    }
    void TearDown() override { resetWorld(); }

    // Fixed to entry 0, which matches the seasonIndex of SetUp. A test that moves the index has to
    // fill the right entry itself.
    static Tsezona& ended() { return world().seasons[0]; }
    // Overwrites goal, cups and place together. Leaving out the cups clears those of the case
    // before, so no row carries over.
    static void play(int goal, int place, std::vector<TSeasonCupEntry> cups = {}) {
        ended().goal.code = int8_t(goal);
        ended().cups = std::move(cups);
        world().leagueTeams[1].position = int8_t(place);
    }
};

// Index 0 reads differently by use: as a target it is the try for a surprise, as a result it is
// the first round. With 4 stages, index 4 and anything above it, such as 9, is the winner.
TEST_F(SeasonEvaluationRows, CupRoundTexts) {
    const TCupInfo cup = namedCup("x", "X", 4);
    struct Case {
        int index;
        bool target;
        const char* text;
    } const cases[] = {
        {0, true, "Pokus o překvapení"},
        {0, false, "Kolo 1"},
        {2, true, "Kolo 3"},
        {3, false, "Kolo 4"},
        {4, true, "Vítěz"},
        {4, false, "Vítěz"},
        {9, false, "Vítěz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cupRoundText(cup, c.index, c.target), c.text) << c.index << c.target;
}

TEST_F(SeasonEvaluationRows, TheLeagueAgainstItsGoal) {
    // Places with tolerance 0: 1 champion, 2 "chl", 3-4 "eul", 5-6 top places, 7-13 mid-table,
    // 14-17 staying up, 18-20 relegated.
    struct Case {
        // Goal codes from 10 up name a club competition by its index, code - 10: 10 is "Liga
        // mistrů" and 11 is "Evropská liga".
        int goal, place;
        const char* target;
        const char* result;
        int rating;
    } const cases[] = {
        {5, 18, "Udržení se v lize", "Sestup (18. místo)", 4},
        {3, 19, "Přední příčky tabulky", "Sestup (19. místo)", 5},
        {4, 1, "Střed ligové tabulky", "Mistr ligy (1. místo)", 1},
        {4, 10, "Střed ligové tabulky", "Střed ligové tabulky (10. místo)", 2},
        {11, 2, "Evropská liga", "Liga mistrů (2. místo)", 1},
        {10, 5, "Liga mistrů", "Přední příčky tabulky (5. místo)", 3},
        {10, 15, "Liga mistrů", "Udržení se v lize (15. místo)", 5},
        {1, 4, "Mistr ligy", "Evropská liga (4. místo)", 3},
        {1, 8, "Mistr ligy", "Střed ligové tabulky (8. místo)", 5},
        {3, 11, "Přední příčky tabulky", "Střed ligové tabulky (11. místo)", 4},
        {4, 6, "Střed ligové tabulky", "Přední příčky tabulky (6. místo)", 2},
        {5, 12, "Udržení se v lize", "Střed ligové tabulky (12. místo)", 2},
        {6, 3, "Pokus o překvapení", "Evropská liga (3. místo)", 1},
        {6, 15, "Pokus o překvapení", "Udržení se v lize (15. místo)", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "goal " << c.goal << " place " << c.place);
        play(c.goal, c.place);
        const std::vector<EvaluationRow> rows = evaluationRows(world());
        ASSERT_EQ(rows.size(), 1u);  // no season entry for the national cup: no row
        EXPECT_EQ(rows[0].competition, "Liga");
        EXPECT_EQ(rows[0].target, c.target);
        EXPECT_EQ(rows[0].result, c.result);
        EXPECT_EQ(rows[0].rating, c.rating);
    }
}

TEST_F(SeasonEvaluationRows, ALowerLeagueWithoutRelegation) {
    World& w = world();
    // Without club competitions no place in the table leads to one, so second place can only be
    // read as promotion or a top place.
    w.clubCups.clear();
    w.currentLeague.promotionTargets = "aaa1";
    // Places 1 and 2 go up. With nobody relegated and no league below, 18th place has no band name
    // and its result is the bare "18. místo".
    w.currentLeague.promoted = 2;
    w.currentLeague.relegated = 0;
    w.currentLeague.relegationTargets = "";
    struct Case {
        const char* key;
        int goal, place;
        const char* result;
        int rating;
    } const cases[] = {
        {"klaaa", 2, 2, "Postup do vyšší soutěže (2. místo)", 2},
        {"klaaa", 2, 5, "Přední příčky tabulky (5. místo)", 4},
        {"klaaa", 6, 18, "18. místo", 3},  // the bottom third of a league that relegates nobody
        {"klaaa", 3, 2, "Postup do vyšší soutěže (2. místo)", 1},
        // A reserve team cannot go up: its promotion place is a top place.
        {"klaaa-2", 3, 2, "Přední příčky tabulky (2. místo)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " goal " << c.goal << " place " << c.place);
        // Set in each pass because the key decides whether the club is a reserve team: with the
        // same goal 3 and place 2, "klaaa" rates 1 and "klaaa-2" rates 2.
        w.leagueTeams[1].key = c.key;
        play(c.goal, c.place);
        const std::vector<EvaluationRow> rows = evaluationRows(w);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].result, c.result);
        EXPECT_EQ(rows[0].rating, c.rating);
    }
}

TEST_F(SeasonEvaluationRows, TheNationalCupAndTheClubCompetitions) {
    World& w = world();
    struct Row {
        const char *competition, *target, *result;
        int rating;
    };
    // The expected rows put the national cup before the club competitions even where the entries
    // list "chl" first, so the order of the entries does not decide here.
    struct Case {
        const char* what;
        std::vector<TSeasonCupEntry> cups;
        std::vector<Row> rows;  // after the league's
    } const cases[] = {
        {"both won as targeted: the cup rates 2, the club competition 1",
         {entry("chl", 6, 6), entry("n", 6, 6)},
         {{"Pohár", "Vítěz", "Vítěz", 2}, {"Liga mistrů", "Vítěz", "Vítěz", 1}}},
        {"a surprise run and a short one",
         {entry("n", 0, 1), entry("eul", 4, 1)},
         {{"Pohár", "Pokus o překvapení", "Kolo 2", 2}, {"Evropská liga", "Kolo 5", "Kolo 2", 4}}},
        {"the cup counts without a target, a club competition only with one",
         {entry("n", 0, 0, false), entry("chl", 3, 5, false)},
         {{"Pohár", "Pokus o překvapení", "Kolo 1", 3}}},
        {"entries of no competition give no row", {entry("xyz", 6, 1)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goal 4 in 10th place keeps the league row the same in all cases, so only the cup entries
        // vary.
        play(4, 10, c.cups);
        const std::vector<EvaluationRow> rows = evaluationRows(w);
        ASSERT_EQ(rows.size(), c.rows.size() + 1);
        // Row 0 belongs to the league, hence the shift by one. The size was asserted first, so no
        // index runs past the end.
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(rows[i + 1].competition, c.rows[i].competition);
            EXPECT_EQ(rows[i + 1].target, c.rows[i].target);
            EXPECT_EQ(rows[i + 1].result, c.rows[i].result);
            EXPECT_EQ(rows[i + 1].rating, c.rows[i].rating);
        }
    }
    // A reserve team plays no national cup.
    w.leagueTeams[1].name = "Klub A B";
    play(4, 10, {entry("n", 6, 6)});
    EXPECT_EQ(evaluationRows(w).size(), 1u);
}

TEST_F(SeasonEvaluationRows, ANationalCoachsCompetitions) {
    World& w = world();
    // The user's slot now lies beyond the 20 clubs of the league, and the ended season carries the
    // id of a national team. With both set there is no league row, so the competition's row is at
    // index 0.
    w.userTeamSlot = 25;
    ended().teamId = w.countries[0].nationalTeamId;
    // A single stage of 10 teams, the number the reached place is measured against. Its own name
    // does not appear in the row, which reads "Přípravný turnaj".
    w.nationalLeague = TCup::Create(w, namedCup("r", "Přátelská liga", 1, true, 10));
    w.worldCup = TCup::Create(w, namedCup("wc", "Mistrovství světa", 3, true));
    struct Case {
        TSeasonCupEntry e;
        const char *competition, *target, *result;
        int rating;
    } const cases[] = {
        {entry("qwc", 3, 1), "Kvalifikace", "Pokus o postup", "Postup", 1},
        {entry("qwc", 2, 1), "Kvalifikace", "Boj o postup", "Postup", 2},
        {entry("qwc", 1, 1), "Kvalifikace", "Povinný postup", "Postup", 3},
        {entry("qwc", 1, 0), "Kvalifikace", "Povinný postup", "Vyřazení", 5},
        {entry("qwc", 2, 0), "Kvalifikace", "Boj o postup", "Vyřazení", 4},
        {entry("r", 0, 3), "Přípravný turnaj", "Pokus o překvapení", "3. místo", 1},
        {entry("r", 0, 5), "Přípravný turnaj", "Pokus o překvapení", "5. místo", 2},
        {entry("r", 0, 6), "Přípravný turnaj", "Pokus o překvapení", "6. místo", 3},
        {entry("r", 3, 3), "Přípravný turnaj", "3. místo", "3. místo", 2},
        {entry("r", 3, 5), "Přípravný turnaj", "3. místo", "5. místo", 3},
        {entry("r", 3, 6), "Přípravný turnaj", "3. místo", "6. místo", 4},
        {entry("wc", 2, 3), "Mistrovství světa", "Kolo 3", "Vítěz", 1},
        {entry("wc", 0, 2), "Mistrovství světa", "Pokus o překvapení", "Kolo 3", 1},
        {entry("wc", 1, 1), "Mistrovství světa", "Kolo 2", "Kolo 2", 2},
        {entry("wc", 2, 1), "Mistrovství světa", "Kolo 3", "Kolo 2", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.e.cupId.str() << " " << int(c.e.targetStage) << "/" << int(c.e.reached));
        ended().cups = {c.e};
        const std::vector<EvaluationRow> rows = evaluationRows(w);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].competition, c.competition);
        EXPECT_EQ(rows[0].target, c.target);
        EXPECT_EQ(rows[0].result, c.result);
        EXPECT_EQ(rows[0].rating, c.rating);
    }
    // Without a target, or of no national competition: no row; the order of the entries stays.
    ended().cups = {entry("wc", 1, 1, false), entry("xyz", 1, 1), entry("r", 3, 3), entry("qwc", 3, 1)};
    const std::vector<EvaluationRow> rows = evaluationRows(w);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].competition, "Přípravný turnaj");
    EXPECT_EQ(rows[1].competition, "Kvalifikace");
    // No friendly league to measure the place against: no row.
    w.nationalLeague.reset();
    ended().cups = {entry("r", 0, 1)};
    EXPECT_TRUE(evaluationRows(w).empty());
}

// The caller sets rating and dismissed first, and describeSeasonEvaluation() derives the texts,
// icon, crest and rows from them and from the world. Calling it again on the same object after a
// change fills in what was empty.
TEST_F(SeasonEvaluationRows, TheTeamTheSeasonTheRatingAndTheDismissal) {
    World& w = world();
    play(4, 10);
    SeasonEvaluation club;
    club.rating = 5;
    club.dismissed = true;
    describeSeasonEvaluation(w, club);
    EXPECT_FALSE(club.national);
    EXPECT_EQ(club.teamName, "Klub A");
    EXPECT_EQ(club.logoFolder, "znaky22");
    EXPECT_EQ(club.logoSubfolder, "AAA");
    EXPECT_EQ(club.logoName, "klaaa");
    EXPECT_EQ(club.seasonText, "2026/2027");
    EXPECT_EQ(club.ratingText, "Katastrofální");
    EXPECT_EQ(club.ratingIcon, "ico_forma_5");
    EXPECT_EQ(club.dismissalTitle, "Klub A");
    // rfind with position 0 compares the start of the string only, so the rest of the letter may
    // change without breaking the test.
    EXPECT_EQ(club.dismissalText.rfind("Vedení klubu z důvodu nespokojenosti", 0), 0u);
    EXPECT_EQ(club.rows.size(), 1u);

    w.userTeamSlot = 25;
    // The ended season is now entry 2, and its first year is baseYear + seasonIndex - 1 = 2026 + 3
    // - 1 = 2028.
    w.seasonIndex = 3;
    w.seasons.resize(4);
    w.seasons[2].teamId = w.countries[0].nationalTeamId;
    SeasonEvaluation national;
    national.rating = 1;
    describeSeasonEvaluation(w, national);
    EXPECT_TRUE(national.national);
    EXPECT_EQ(national.teamName, "Zeme AAA");
    EXPECT_EQ(national.logoFolder, "vlajky14");
    EXPECT_EQ(national.logoSubfolder, "");
    EXPECT_EQ(national.logoName, "AAA");
    EXPECT_EQ(national.seasonText, "2028/2029");
    EXPECT_EQ(national.ratingText, "Vynikající");
    EXPECT_TRUE(national.dismissalTitle.empty());
    national.dismissed = true;
    describeSeasonEvaluation(w, national);
    // For a club the title equals the team name; for a national team it differs, "Země A" against
    // "Zeme AAA".
    EXPECT_EQ(national.dismissalTitle, "Země A");
    EXPECT_EQ(national.dismissalText.rfind("Vedení svazu", 0), 0u);

    // The default rating stands for no rating and must give empty texts, not the first rating's.
    SeasonEvaluation unrated;
    describeSeasonEvaluation(w, unrated);
    EXPECT_EQ(unrated.ratingText, "");
    EXPECT_EQ(unrated.ratingIcon, "");
}

TEST_F(SeasonEvaluationRows, OfferRows) {
    World& w = world();
    w.leagueCount = 2;
    // Leagues are counted from 1, so two leagues take three entries and entry 0 stays unused.
    w.leagues.resize(3);
    w.leagues[1].name = "Liga A";
    // Id 1 becomes a club; id 2 stays the national team of "AAB".
    w.teamKeys[1] = "klbbb";
    w.teamNames["klbbb"] = "Klub B";
    w.clubTeamCount = 2;
    // The fields are team id, league, place and note. Place 0 gives an empty text, and the
    // national team shows "Reprezentace" although its offer names league 1. The logo prefix tells
    // the kinds apart: "@" for a club, "#" for a national team.
    const TnabidkaArray offers = {{1, 1, 4, "Postup"}, {2, 1, 0, ""}, {9, 0, 0, ""}};
    const std::vector<EvaluationOfferRow> rows = evaluationOfferRows(w, offers);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].logo, "@1");
    EXPECT_EQ(rows[0].name, "Klub B");
    EXPECT_EQ(rows[0].league, "Liga A");
    EXPECT_EQ(rows[0].place, "4. místo");
    EXPECT_EQ(rows[0].note, "Postup");
    EXPECT_EQ(rows[0].teamKey, "klbbb");
    EXPECT_EQ(rows[1].logo, "#1");
    EXPECT_EQ(rows[1].name, "Zeme AAB");
    EXPECT_EQ(rows[1].league, "Reprezentace");
    EXPECT_EQ(rows[1].place, "");
    EXPECT_EQ(rows[1].teamKey, "aab");
    EXPECT_EQ(rows[2].teamKey, "");  // an id of no team: the row opens nothing
}

TEST(SeasonEvaluationLayout, GridsButtonAndHeight) {
    // A grid takes 26 per row plus one header row: 26 * 2 = 52 for one result and 26 * 4 = 104 for
    // three offers. The results start at 138, so the offers begin at 138 + 52 + 20 = 210, the
    // button at 210 + 104 + 20 = 334, and the height is 334 + 38 + 20 = 392.
    const EvaluationLayout a = evaluationLayout(1, 3, true);
    EXPECT_EQ(a.resultsHeight, 52);
    EXPECT_TRUE(a.offersShown);
    EXPECT_EQ(a.offersTop, 210);
    EXPECT_EQ(a.offersHeight, 104);
    EXPECT_TRUE(a.pages.empty());
    EXPECT_EQ(a.buttonTop, 334);
    EXPECT_EQ(a.height, 392);

    const EvaluationLayout alone = evaluationLayout(2, 0, true);  // no offers: the button under the results
    EXPECT_FALSE(alone.offersShown);
    EXPECT_EQ(alone.buttonTop, 138 + 78 + 20);
    EXPECT_EQ(alone.height, alone.buttonTop + 38 + 20);

    // Without the button its 38 and one gap of 20 fall away, and the dialog ends 20 below the
    // offers.
    const EvaluationLayout dismissed = evaluationLayout(1, 3, false);
    EXPECT_FALSE(dismissed.buttonShown);
    EXPECT_EQ(dismissed.height, 210 + 104 + 20);

    // More offers than the screen holds: pages, and the dialog still fits.
    for (bool button : {true, false}) {
        const EvaluationLayout many = evaluationLayout(4, 30, button);
        ASSERT_FALSE(many.pages.empty());
        EXPECT_LE(many.height, EvaluationLayout::kMaxHeight);
        EXPECT_EQ(many.offersHeight, 26 * (many.offersPerPage + 1));
        EXPECT_EQ(many.pages.front(), "1 - " + std::to_string(many.offersPerPage));
        const std::string last = many.pages.back();
        // Compares the last five characters, so the label must be at least that long; on a shorter
        // one the subtraction wraps and substr throws.
        EXPECT_EQ(last.substr(last.size() - 5), " - 30");
        // Division rounded up, so a partly filled last page counts: 8 offers per page would give
        // (30 + 7) / 8 = 4 pages.
        EXPECT_EQ(int(many.pages.size()), (30 + many.offersPerPage - 1) / many.offersPerPage);
    }
}

// Walks one object through the four combinations of offers and dismissal. The button is hidden
// only when both hold; the caption about staying needs offers to choose against.
TEST(SeasonEvaluationLayout, TheStayButton) {
    SeasonEvaluation e;
    EXPECT_TRUE(stayButtonShown(e));
    EXPECT_EQ(stayButtonCaption(e), "Pokračovat");
    e.offers.resize(2);
    EXPECT_EQ(stayButtonCaption(e), "Zůstat u týmu");
    e.dismissed = true;
    EXPECT_FALSE(stayButtonShown(e));  // only an offer leaves
    e.offers.clear();
    EXPECT_TRUE(stayButtonShown(e));  // dismissed without offers: "Pokračovat" and he stays
    EXPECT_EQ(stayButtonCaption(e), "Pokračovat");
}

}  // namespace
}  // namespace kvr
