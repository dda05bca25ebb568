// Saved line-ups, the automatic line-up and the youth call-up on the small market world.
#include <gtest/gtest.h>

#include "core/random.h"
#include "market/market_fixture.h"
#include "squad/auto_pick.h"
#include "squad/nomination.h"
#include "squad/saved_lineups.h"
#include "squad/team_actions.h"
#include "world/formatting.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {

namespace {

// Both bounds are inclusive and start from 1, as slot 0 holds no player. names(team, 1, 16) gives
// just the sixteen men that a saved line-up keeps.
std::vector<std::string> names(const Ttym& t, int first = 1, int last = kSquadSize) {
    std::vector<std::string> n;
    for (int s = first; s <= last; ++s) n.push_back(t.players[size_t(s)].name.str());
    return n;
}

// Each test changes its own team, while club(*w, 1) in the world stays as built and serves as the
// source of the expected names. The marker set in SetUp keeps the hint away, so port.boxes holds
// questions only.
struct SavedLineups : ::testing::Test {
    World* w = nullptr;
    Ttym team;
    TakerNames takers;
    ScopedScriptedPort port;
    void SetUp() override {
        w = &buildMarketWorld();
        team = club(*w, 1);
        team.captain = team.players[6].name;
        team.cornerTaker = 7;
        team.style = "p";
        team.aggression = 70;
        w->onceMarkers = "_slotsave_";
    }
};

}  // namespace

TEST_F(SavedLineups, ALoadPutsBackOrderTacticsAndRoles) {
    ASSERT_EQ(clickLineupSlot(*w, 0, team, takers, false), LineupSlotOutcome::saved);
    const std::vector<std::string> saved = names(team, 1, 16);
    std::swap(team.players[3], team.players[4]);
    // Slot 18 lies outside the saved sixteen, so the load has to fetch this player back from the
    // reserves and not just reorder the starters.
    std::swap(team.players[7], team.players[18]);
    team.style = "n";
    team.captain.clear();
    port.answers = {"Ne"};
    // The last argument says that there are unsaved changes, which makes the filled slot ask
    // before loading. "Ne" must leave the team as it is; "Ano" loads.
    EXPECT_EQ(clickLineupSlot(*w, 0, team, takers, true), LineupSlotOutcome::nothing);
    port.answers = {"Ano"};
    ASSERT_EQ(clickLineupSlot(*w, 0, team, takers, true), LineupSlotOutcome::loaded);
    EXPECT_EQ(names(team, 1, 16), saved);
    EXPECT_EQ(team.style.str(), "p");
    EXPECT_EQ(team.aggression, 70);
    EXPECT_EQ(team.captain, club(*w, 1).players[6].name);
    // The line-up was saved with corner taker 7, and the load hands the role back as the name of
    // the man who stood in that slot.
    EXPECT_EQ(takers.corner, club(*w, 1).players[7].name.str());
    EXPECT_EQ(port.boxes.size(), 2u);  // the unsaved-changes question twice, no hint
}

TEST_F(SavedLineups, ADepartedBackIsReplacedByTheFirstFreeDefenderOrTheLoadIsRefused) {
    saveLineup(*w, 1, team);
    const std::string back = team.players[2].name.str();
    // He left: the reserve defender of slot 24 took his slot.
    team.players[2] = team.players[24];
    team.players[24] = Thrac{};
    // Copied before the load below, so the second half starts from the same squad with the gone
    // defender.
    Ttym refused = team;
    port.answers = {"Ano"};
    ASSERT_EQ(clickLineupSlot(*w, 1, team, takers, false), LineupSlotOutcome::loaded);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text, playerDisplayName(back) +
                                      " již není v týmu. Chcete přesto uloženou sestavu načíst a automaticky "
                                      "jej nahradit jiným hráčem na daném postu?");
    // The man from slot 24 now stands in slot 2 and is not in the saved sixteen. He is therefore
    // the first free defender met, ahead of those in slots 17 and 21.
    EXPECT_EQ(team.players[2].name, club(*w, 1).players[24].name);
    EXPECT_EQ(playerCount(team), 23);
    // Equal to playerCount(), so the players fill slots 1 to 23 with no empty record between them.
    EXPECT_EQ(contiguousSquadSize(team), 23);

    // No defender left outside the saved sixteen: refused, nothing changes.
    for (int s : {17, 21}) refused.players[size_t(s)].position = "Z";
    // With 17 and 21 this was the last free defender. Once all three are midfielders nobody can
    // stand in, and the load is refused without offering a choice.
    refused.players[2].position = "Z";
    const Ttym before = refused;
    port.boxes.clear();
    EXPECT_EQ(clickLineupSlot(*w, 1, refused, takers, false), LineupSlotOutcome::nothing);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text, playerDisplayName(back) +
                                      " již není v týmu. Kvůli absenci náhradníka na daném postu není možné "
                                      "uloženou sestavu načíst.");
    EXPECT_EQ(names(refused), names(before));
}

TEST_F(SavedLineups, SeveralMissingAreNamedBySurnames) {
    saveLineup(*w, 2, team);
    struct Case {
        std::vector<int> gone;
        std::string named;
    } cases[] = {{{2, 3}, "Alfa02 a Alfa03"}, {{2, 3, 4}, "Alfa02, Alfa03 a Alfa04"}};
    for (const Case& c : cases) {
        Ttym t = team;
        // The saved men are renamed, not removed: players are looked up by name, so they count as
        // missing while the squad keeps its size. Two are joined by "a", three by a comma and then
        // "a".
        for (int s : c.gone) t.players[size_t(s)].name = "Nový ,Obránce" + std::to_string(s);
        port.boxes.clear();
        port.answers = {"Ne"};
        EXPECT_EQ(clickLineupSlot(*w, 2, t, takers, false), LineupSlotOutcome::nothing);
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].text, c.named +
                                          " již nejsou v týmu. Chcete přesto uloženou sestavu načíst a "
                                          "automaticky je nahradit jinými hráči na daných postech?");
    }
}

TEST_F(SavedLineups, TheHintComesOncePerGame) {
    w->onceMarkers.clear();
    clickLineupSlot(*w, 0, team, takers, false);
    clickLineupSlot(*w, 1, team, takers, false);
    // Both clicks save into an empty slot, but only the first shows the hint. It also writes the
    // marker that keeps the second one silent.
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].title, "Nápověda");
    EXPECT_NE(w->onceMarkers.find("_slotsave_"), std::string::npos);
    // Deleting and overwriting ask first.
    port.answers = {"Ne", "Ano"};
    EXPECT_FALSE(deleteLineupSlot(*w, 0));
    EXPECT_TRUE(deleteLineupSlot(*w, 0));
    EXPECT_FALSE(w->savedLineups[0].active);
    port.answers = {"Ano"};
    EXPECT_TRUE(overwriteLineupSlot(*w, 1, team));
}

TEST_F(SavedLineups, TwoPlayersOfOneNameStayTwoAndAnEmptyRecordGoesLast) {
    // Matching by name has to use each record once. If both saved entries took the same man, the
    // other would be lost and the counts of 23 players and 3 goalkeepers would not hold.
    team.players[20].name = team.players[12].name;  // both goalkeepers
    team.players[19] = Thrac{};                     // a gap among the reserves
    saveLineup(*w, 0, team);
    std::swap(team.players[12], team.players[20]);
    const LineupMatch m = matchSavedLineup(w->savedLineups[0], team);
    EXPECT_TRUE(m.missing.empty());
    applySavedLineup(w->savedLineups[0], m, team, takers);
    EXPECT_EQ(playerCount(team), 23);
    // The empty record from slot 19 has to end behind the last player, so the 23 men again stand
    // without a gap.
    EXPECT_EQ(contiguousSquadSize(team), 23);
    int goalkeepers = 0;
    for (int s = 1; s <= kSquadSize; ++s) goalkeepers += team.players[size_t(s)].position == "B";
    EXPECT_EQ(goalkeepers, 3);
}

TEST(AutoPick, UnavailablePlayersGoAndOnlyABetterPlayerTakesAPlace) {
    World& w = buildMarketWorld();
    Ttym t = club(w, 1);
    t.players[2].injury = 3;   // out for the first fit reserve defender (17), then the bench's better one
    t.players[12].injury = 1;  // no fit reserve goalkeeper: made fit
    t.players[20].injury = 2;
    t.players[20].position = "B";
    // A substitute midfielder level with starter 6 stays on the bench; one better than 7 goes in.
    t.players[14].fs = t.players[6].fs;
    t.players[14].ts = t.players[6].ts;
    t.players[14].form = t.players[6].form;
    t.players[15].fs = 50;
    // The names are kept before the call because the line-up moves men between slots. Injured 2
    // changes with reserve 17, then bench player 13 changes with that reserve, which leaves them
    // in slots 2, 13 and 17 as checked below.
    const std::string injured = t.players[2].name.str(), reserve = t.players[17].name.str(),
                      bench = t.players[13].name.str(), level = t.players[14].name.str(),
                      better = t.players[15].name.str();
    TakerNames takers;
    autoPickTeam(t, takers);
    EXPECT_EQ(t.players[2].name.str(), bench);
    EXPECT_EQ(t.players[13].name.str(), reserve);
    EXPECT_EQ(t.players[17].name.str(), injured);
    EXPECT_EQ(t.players[12].injury, 0);
    // Player 14 only equals the starter, and a tie is not enough to move him. Player 15 is better
    // and ends in slot 6.
    EXPECT_EQ(t.players[14].name.str(), level);
    EXPECT_EQ(t.players[6].name.str(), better);
    EXPECT_FALSE(t.captain.empty());
    EXPECT_FALSE(t.style.empty());
    EXPECT_EQ(t.players[0].name.str(), "");
}

TEST(YouthCallUp, FillsTheFreeSlotWithSkillsFromTheTeamAverage) {
    World& w = buildMarketWorld(4, 30);
    ScopedScriptedPort port;
    Ttym t = club(w, 1);
    // All 30 places are taken, so the call returns 0, which is never a player's slot, and explains
    // why.
    EXPECT_EQ(callUpYouth(w, t, "O", 2), 0);
    EXPECT_EQ(port.boxes.back().text, "Nemáte volné místo na dalšího hráče.");
    t.players[22] = Thrac{};  // 29 players, the free slot among them
    // With every skill at 12 the team average is known, so the youth's skills can be held to the
    // range 5 to 7.
    for (int s = 1; s <= kSquadSize; ++s) t.players[size_t(s)].fs = t.players[size_t(s)].ts = 12;
    bool sawFloor = false, sawSeven = false;
    // One draw could not show both ends of the range, so forty seeds are tried. Each pass starts
    // from a new copy, since the first youth would otherwise fill the only free slot.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        rng().setSeed(seed);
        Ttym copy = t;
        const int32_t slot = callUpYouth(w, copy, "O", 2);
        // The gap inside the squad is filled, not a place after the last player. The check stops
        // the test here because the next line reads slot 22.
        ASSERT_EQ(slot, 22);
        const Thrac& y = copy.players[22];
        for (int skill : {int(y.fs), int(y.ts)}) {
            EXPECT_GE(skill, 5);
            EXPECT_LE(skill, 7);
            sawFloor |= skill <= 6;
            sawSeven |= skill == 7;
        }
        EXPECT_EQ(y.value, 2);
        EXPECT_EQ(y.position.str(), "O");
        EXPECT_GE(y.age, 17);
        EXPECT_LE(y.age, 18);
        EXPECT_EQ(y.career.size(), 1u);
        EXPECT_EQ(port.boxes.back().text, "K týmu se připojil " + playerDisplayName(y.name.str()) + ".");
    }
    EXPECT_TRUE(sawFloor);
    EXPECT_TRUE(sawSeven);
}

TEST(YouthCallUp, MatchesOfferedFollowTheRoundsLeft) {
    World& w = buildMarketWorld();
    struct Case {
        int rounds, played, offered;
    } cases[] = {{30, 0, 5}, {30, 28, 2}, {30, 30, 1}};
    for (const Case& c : cases) {
        setLeagueRounds(w, c.rounds, c.played);
        EXPECT_EQ(youthMatchesOffered(w), c.offered) << c.played;
    }
}

}  // namespace kvr::test

namespace kvr::test {

TEST(Nomination, ThePoolsFirstThirtyAndASwapOfBoth) {
    TRepreHracArray pool(40);
    for (size_t i = 0; i < pool.size(); ++i) {
        pool[i].name = "Brankář ,Číslo" + std::to_string(i);
        pool[i].position = "B";
        pool[i].fs = pool[i].ts = 20;
    }
    Ttym shown = poolTeam(pool);
    EXPECT_EQ(playerCount(shown), 30);
    // The pool counts from 0 and the team from 1, so candidate 29 stands in slot 30 and the last
    // ten of the forty are not shown.
    EXPECT_EQ(shown.players[30].name.str(), "Brankář ,Číslo29");
    // The fourth goalkeeper dragged onto the first row: he is nominated, the former first drops out.
    ASSERT_TRUE(swapCandidates(pool, shown, 3, 0));
    EXPECT_EQ(pool[0].name.str(), "Brankář ,Číslo3");
    EXPECT_EQ(pool[3].name.str(), "Brankář ,Číslo0");
    EXPECT_EQ(shown.players[1].name.str(), "Brankář ,Číslo3");
    EXPECT_EQ(shown.players[4].name.str(), "Brankář ,Číslo0");
    // Rows beyond the thirty shown are never moved here.
    EXPECT_FALSE(swapCandidates(pool, shown, 35, 0));
    EXPECT_EQ(pool[35].name.str(), "Brankář ,Číslo35");
}

}  // namespace kvr::test
