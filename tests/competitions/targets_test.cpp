// The board's targets: a stage by the number of stronger teams, a place in the friendly league, a
// qualification outcome; which competitions get one and when.
#include <gtest/gtest.h>

#include "competition_fixtures.h"
#include "competitions/cup.h"
#include "world/scripted_ui_port.h"

namespace kvr {
namespace {

using testing::quota;
using testing::stage;

// Checks which target a competition sets for the user's team and how it is announced. The fixture
// makes a team stronger the higher its id, so the number of stronger rivals can be read off the
// ids. A test picks the user's team with userIs, builds a competition with cup and then either
// registers it for the season or calls setTarget directly. The result shows in the season entry
// and in the messages the callback collects. Since cases share those messages, they are cleared
// before each announcement that is checked.
class Targets : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(40);
        World& w = world();
        // Team i + 1 (country i) is stronger than team i.
        for (size_t i = 0; i < w.countries.size(); ++i) {
            TRatings& r = w.countries[i].ratings;
            // Team 1 gets 5 in all four ratings and team 12 gets 16, so no two teams tie and the
            // number of stronger ones is exact.
            r.goalkeeper = r.defenders = r.midfielders = r.forwards = int8_t(5 + i);
        }
        w.seasons.assign(1, Tsezona{});
        w.userTeamSlot = 25;
    }
    void TearDown() override { resetWorld(); }

    // Sets both the club slot and the country, so the user is the same team in club and national
    // competitions. The id must be at least 1 and at most the number of countries, as id - 1 is
    // the index.
    void userIs(int32_t teamId) {
        World& w = world();
        w.leagueTeams[25].id = teamId;
        w.currentLeague.country = w.countries[size_t(teamId - 1)].code;
    }
    // The callback writes to the fixture's messages through this, so a cup stored in the world
    // must not send any once the fixture is gone.
    std::unique_ptr<TCup> cup(TCupInfo def, std::vector<int32_t> stage0, bool withMessages = true) {
        auto c = TCup::Create(world(), def);
        if (withMessages)
            c->setMessageCallback([this](const std::string& text) { messages.push_back(text); });
        for (int32_t id : stage0) c->data.stages[0].teams.push_back({id, 0, 0, 0});
        // Set up front so that a refused registration can be seen clearing it.
        c->userTakesPart = true;
        return c;
    }
    // The target the registration sets (and its announcement).
    TSeasonCupEntry registered(TCup& c, bool national = true) {
        world().seasons[0].cups.clear();
        world().seasons[0].national = national;
        messages.clear();
        c.registerForSeason(world(), world().seasons[0]);
        return world().seasons[0].cups.empty() ? TSeasonCupEntry{} : world().seasons[0].cups[0];
    }
    // Both ends are included: ids(1, 12) gives twelve teams.
    static std::vector<int32_t> ids(int32_t from, int32_t to) {
        std::vector<int32_t> out;
        for (int32_t i = from; i <= to; ++i) out.push_back(i);
        return out;
    }
    // A club competition of 32, 16, 8, 4 and 2 teams.
    static TCupInfo clubCup(const std::string& id = "chl") {
        TCupInfo d;
        d.id = id;
        d.name = "Pohar";
        // The stages have indexes 0 to 4, and each later one takes its teams from the one before.
        // The quotas use the id passed in, which keeps this chain whole under another name.
        d.stages = {stage("kolo32", "Kolo 32", 2, 0, {quota("liga", "1", 32)}),
                    stage("8finale", "Osmifinále", 2, 0, {quota(id, "kolo32", 16)}),
                    stage("4finale", "Čtvrtfinále", 2, 0, {quota(id, "8finale", 8)}),
                    stage("2finale", "Semifinále", 2, 0, {quota(id, "4finale", 4)}),
                    stage("finale", "Finále", 1, 0, {quota(id, "2finale", 2)})};
        return d;
    }

    std::vector<std::string> messages;
};

TEST_F(Targets, AStageByTheNumberOfStrongerTeams) {
    struct Case {
        int32_t user;
        int32_t entryStage;
        // A stage index, with 5, one past the final, for winning the cup. 0 goes with the text
        // about trying for a surprise.
        int target;
        const char* text;
    } cases[] = {
        {29, 0, 3, "Semifinále"},          // 3 stronger: 2.4 is below 4
        {31, 0, 5, "Vítěz"},               // one stronger
        {32, 0, 5, "Vítěz"},               // none
        {29, 3, 4, "Finále"},              // the semi-final is the entry stage: the next one
        {12, 0, 0, "Pokus o překvapení"},  // 20 stronger
    };
    for (const Case& c : cases) {
        userIs(c.user);
        auto competition = cup(clubCup(), ids(1, 32));
        if (c.entryStage > 0) {
            // The team must be found only in the entry stage. Three stronger rivals would mean the
            // semi-final, as in the first case, but the user starts there, so the target moves
            // from 3 to 4.
            competition->data.stages[0].teams.clear();
            competition->data.stages[size_t(c.entryStage)].teams = {
                {c.user, 0, 0, 0}, {30, 0, 0, 0}, {31, 0, 0, 0}, {32, 0, 0, 0}};
        }
        TSeasonCupEntry e;
        messages.clear();
        competition->setTarget(world(), e, c.entryStage);
        EXPECT_TRUE(e.targetSet) << c.user;
        EXPECT_EQ(e.targetStage, c.target) << c.user;
        // Before a match is played, the stage reached is the stage of entry.
        EXPECT_EQ(e.reached, c.entryStage);
        EXPECT_EQ(messages, std::vector<std::string>{std::string("Cíl v soutěži Pohar: ") + c.text})
            << c.user;
    }
    // The national cup has its own words.
    userIs(31);
    TCupInfo n = clubCup("n");
    auto national = cup(n, ids(1, 32));
    registered(*national, false);
    EXPECT_EQ(messages, std::vector<std::string>{"Cíl v národním poháru: Vítěz"});
}

TEST_F(Targets, SomeCompetitionsGetNone) {
    userIs(20);
    for (const char* id : {"p", "esu", "rsu", "l"}) {
        auto c = cup(clubCup(id), ids(1, 32));
        const TSeasonCupEntry e = registered(*c, false);
        // Only "p" has its target marked as set, yet it still gets stage 0 and no message; the
        // other three are left without one.
        EXPECT_EQ(e.targetSet, std::string(id) == "p") << id;
        EXPECT_EQ(e.targetStage, 0) << id;
        EXPECT_TRUE(messages.empty()) << id;
    }
    // No stage holds the user's team: no target (and no error).
    auto without = cup(clubCup(), ids(1, 19));
    TSeasonCupEntry entry;
    without->setTarget(world(), entry, 0);
    EXPECT_FALSE(entry.targetSet);
    // Without a message routine the target is set silently.
    auto silent = cup(clubCup(), ids(1, 32), false);
    EXPECT_TRUE(registered(*silent, false).targetSet);
}

TEST_F(Targets, APlaceInTheFriendlyLeague) {
    struct Case {
        int32_t user;
        // Here the number is a place in the table, not a stage: team 7 has five stronger rivals
        // and aims for 4th, team 11 has one and aims for 1st. 0 again means a surprise.
        int target;
        const char* text;
    } cases[] = {{7, 4, "4. místo"}, {3, 0, "Pokus o překvapení"}, {11, 1, "Vítěz"}, {12, 1, "Vítěz"}};
    for (const Case& c : cases) {
        userIs(c.user);
        TCupInfo d;
        d.id = "r";
        d.name = "Liga";
        d.national = true;
        d.stages = {stage("skupiny", "Skupiny", 11, 1, {})};
        // This stage has no quotas to add up, so its size is given directly.
        d.stages[0].teamCount = 12;
        auto league = cup(d, ids(1, 12));
        const TSeasonCupEntry e = registered(*league);
        EXPECT_EQ(e.targetStage, c.target) << c.user;
        EXPECT_EQ(messages, std::vector<std::string>{std::string("Cíl v soutěži Liga: ") + c.text});
    }
    // A club coach's season: the national team is not his.
    userIs(7);
    TCupInfo d;
    d.id = "r";
    d.national = true;
    d.stages = {stage("skupiny", "Skupiny", 11, 1, {quota("x", "y", 12)})};
    auto league = cup(d, ids(1, 12));
    EXPECT_FALSE(registered(*league, false).targetSet);
    // The refused registration also takes back the flag that cup had set.
    EXPECT_FALSE(league->userTakesPart);
}

TEST_F(Targets, AQualificationOutcomeByItsGroup) {
    World& w = world();
    TCupInfo final;
    final.id = "euro";
    final.national = true;
    // The quota names the qualification and its stage, which ties the final tournament to the
    // competition registered below.
    final.stages = {stage("skupiny", "S", 3, 2, {quota("qeuro", "skupiny", 2, 1)})};
    w.euroCup = TCup::Create(w, final);
    struct Case {
        int32_t user;
        const char* text;
    } cases[] = {{6, "Povinný postup"}, {5, "Boj o postup"}, {4, "Boj o postup"}, {3, "Pokus o postup"}};
    for (const Case& c : cases) {
        userIs(c.user);
        TCupInfo q;
        q.id = "qeuro";
        q.name = "Kvalifikace";
        q.national = true;
        q.organiser = "uefa";
        q.stages = {stage("skupiny", "S", 10, 2, {quota("repre", "x", 12)})};
        w.euroQualification = cup(q, ids(1, 12));
        TStageData& d = w.euroQualification->data.stages[0];
        d.groups.resize(2);
        // Teams 1 to 6 form the user's group and 7 to 12 the other. Only the group counts: team 6
        // must advance because nobody in it is stronger, although six teams in the other group
        // are.
        for (int32_t id = 1; id <= 12; ++id) d.groups[id <= 6 ? 0 : 1].rows.push_back({id, 0, 0, 0, 0, 0, 0});
        const TSeasonCupEntry e = registered(*w.euroQualification);
        EXPECT_EQ(messages, std::vector<std::string>{std::string("Cíl v soutěži Kvalifikace: ") + c.text})
            << c.user;
        EXPECT_EQ(e.reached, 0);
    }
    // Another confederation's qualification is not the user's: not registered.
    w.euroQualification->info.organiser = "caf";
    registered(*w.euroQualification);
    EXPECT_TRUE(w.seasons[0].cups.empty());
    // The organiser is put back so that the next refusal can only come from the club season.
    w.euroQualification->info.organiser = "uefa";
    registered(*w.euroQualification, false);
    EXPECT_TRUE(w.seasons[0].cups.empty());

    // A qualification that starts with ties counts the tie as the group.
    TCupInfo wc;
    wc.id = "wc";
    wc.national = true;
    wc.stages = {stage("skupiny", "S", 3, 4, {quota("qas", "baraz", 1)})};
    w.worldCup = TCup::Create(w, wc);
    for (const auto& [user, text] : {std::pair{8, "Povinný postup"}, std::pair{7, "Boj o postup"}}) {
        userIs(user);
        TCupInfo q;
        q.id = "qas";
        q.name = "Baraz";
        q.national = true;
        q.organiser = "uefa";
        q.stages = {stage("baraz", "B", 2, 0, {quota("repre", "x", 2)})};
        auto ties = cup(q, {7, 8});
        // There are two rounds but no groups; the teams are entered only in the first round's
        // match. Of the pair, 8 is the stronger and must advance, while 7 has one stronger rival
        // and has to fight for it.
        ties->data.stages[0].rounds = {{Tzps{}}, {Tzps{}}};
        ties->data.stages[0].rounds[0][0].teams[1].teamId = 7;
        ties->data.stages[0].rounds[0][0].teams[2].teamId = 8;
        registered(*ties);
        EXPECT_EQ(messages, std::vector<std::string>{std::string("Cíl v soutěži Baraz: ") + text});
    }
}

TEST_F(Targets, StagesReachableBackThroughTheRows) {
    // No teams are entered: whether a stage can be reached depends on the quota rows alone.
    auto c = cup(clubCup(), {});
    // The arguments are the entry stage and then the target. The rows lead back from 4 through 3,
    // 2 and 1 to 0; a stage reaches itself, but not an earlier one.
    EXPECT_TRUE(c->stageReachable(world(), 0, 4));
    EXPECT_TRUE(c->stageReachable(world(), 2, 2));
    EXPECT_FALSE(c->stageReachable(world(), 3, 1));
    ScopedScriptedPort port;
    // A second row for the semi-final that names an unknown stage. The search back from the target
    // meets it and reports it first, then reports that the target cannot be reached.
    c->info.stages[3].quotas.push_back(quota("chl", "zzz", 1));
    world().developerMode = true;
    EXPECT_FALSE(c->stageReachable(world(), 4, 3));
    // Stops the test here if a box is missing, since both are read by index next.
    ASSERT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(port.boxes[0].text, "Chyba!! Nenalezena faze zzz v soutezi chl");
    EXPECT_EQ(port.boxes[1].text,
              "Beta kontrola: Puvodni cil Semifinále nedosazitelny z nasazeni v Finále, soutez Pohar");
    // Holders' and hosts' rows name no stage.
    c->info.stages[3].quotas.back() = quota("chl", "vitez", 1);
    port.boxes.clear();
    world().developerMode = false;
    // Still reachable: the semi-final's first row leads back to stage 0, and the "vitez" row is
    // passed over without a report.
    EXPECT_TRUE(c->stageReachable(world(), 0, 3));
    EXPECT_TRUE(port.boxes.empty());
}

}  // namespace
}  // namespace kvr
