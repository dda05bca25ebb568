/*
 * Checks two ways of finding a player to buy, plus the choice of the line that needs one.
 * pickTransferTarget draws a name from one club's squad, so it is run over many seeds and the set
 * of names is compared. The list functions work on rows ordered by skill: a range search, a filter
 * on region, money and level, and chooseTarget, which returns a row index or -1. Draws come from
 * the shared rng(), which the loops seed before each call.
 */
#include "market/transfer_targets.h"

#include <gtest/gtest.h>

#include <set>

#include "core/random.h"
#include "market_fixture.h"
#include "world/lookups.h"

namespace kvr {
namespace {

using test::buildMarketWorld;
using test::club;

// Names the routine can offer, drawn over many seeds.
std::set<std::string> offered(const Ttym& team, const std::unordered_set<std::string>& negotiations = {}) {
    std::set<std::string> names;
    for (uint32_t seed = 0; seed < 300; ++seed) {
        rng().setSeed(seed);
        Thrac out;
        // A routine that returned without touching the output would leave "stale" in the set, so a
        // refusal has to blank the name.
        out.name = "stale";
        pickTransferTarget(team, negotiations, out);
        names.insert(out.name.str());
    }
    return names;
}

TEST(PickTransferTarget, SquadSizeSaleSlotReservesAndNegotiations) {
    World& w = buildMarketWorld(4, 24);
    Ttym team = club(w, 2);
    // Reserves 17..24: O Z U B O Z U O: every position may be offered.
    std::set<std::string> all = offered(team);
    EXPECT_EQ(all.size(), 24u);

    Ttym small = team;
    // Clearing four slots leaves 20 players. The expected set holds one blank name, so all 300
    // seeds must refuse.
    for (int s = 21; s <= 24; ++s) small.players[size_t(s)] = Thrac{};
    EXPECT_EQ(offered(small), std::set<std::string>{""});

    Ttym busy = team;
    busy.sales[10].player = "Kdokoli";
    EXPECT_EQ(offered(busy), std::set<std::string>{""});

    // With one reserve defender left no defender is offered, even a starter.
    Ttym thin = team;
    // Slots 17, 21 and 24 hold the reserve defenders (O); turning two of them into Z leaves just
    // slot 17.
    thin.players[21].position = "Z";
    thin.players[24].position = "Z";
    for (const std::string& name : offered(thin)) {
        if (name.empty()) continue;
        EXPECT_NE(thin.players[size_t(playerSlotByName(thin, name))].position, "O") << name;
    }

    // Youth, loaned, moved and negotiated players stay.
    Ttym marked = team;
    marked.players[2].value = 50;
    marked.players[3].loanMatches = 2;
    marked.players[4].career.back().club = "Jinde, Beta";
    // A negotiation is keyed by the player's name followed directly by his club's key, with no
    // separator.
    const std::string negotiated = marked.players[5].name + "beta";
    const std::set<std::string> left = offered(marked, {negotiated});
    for (int s = 2; s <= 5; ++s) EXPECT_EQ(left.count(marked.players[size_t(s)].name.str()), 0u) << s;
    // 24 players less the four held back.
    EXPECT_EQ(left.size(), 20u);
}

TEST(TargetLists, SortAndSearchStayInsideTheList) {
    TTargetArray list;
    for (int skill : {70, 90, 62, 81, 88, 75}) list.push_back({skill, 1, "P", 0, 0, 1});
    sortTargets(list);
    for (size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].skill, list[i].skill);
    struct Case {
        int low, high;
        bool found;
    };
    // Sorted, the skills are 90, 88, 81, 75, 70, 62. So 80..83 hits 81, 63..69 falls in the gap
    // below 70, 91..99 and 0..61 miss at either end, and the last two cases hit the final and
    // first rows.
    for (const Case& c : {Case{80, 83, true}, Case{63, 69, false}, Case{91, 99, false}, Case{0, 61, false},
                          Case{62, 62, true}, Case{90, 95, true}}) {
        const int32_t i = findTargetInRange(list, c.low, c.high);
        EXPECT_EQ(i >= 0, c.found) << c.low;
        if (i >= 0) {
            EXPECT_GE(list[size_t(i)].skill, c.low);
            EXPECT_LE(list[size_t(i)].skill, c.high);
        }
    }
    EXPECT_EQ(findTargetInRange({}, 0, 100), -1);
}

TEST(TargetCandidates, ConfederationsMoneyAndTheUsersPlayers) {
    EXPECT_TRUE(regionsCompatible(2, "uefa", "uefa", "abc"));
    EXPECT_FALSE(regionsCompatible(2, "uefa", "conmebol", "abc"));
    EXPECT_TRUE(regionsCompatible(1, "uefa", "conmebol", "abc"));
    EXPECT_TRUE(regionsCompatible(1, "afc", "uefa", "ksa"));
    EXPECT_FALSE(regionsCompatible(2, "afc", "uefa", "ksa"));
    EXPECT_TRUE(regionsCompatible(1, "concacaf", "conmebol", "usa"));
    EXPECT_FALSE(regionsCompatible(1, "concacaf", "uefa", "usa"));

    World& w = buildMarketWorld();
    const TTargetRow conmebolRow{80, 3, "P", 1, 1'000'000, 1};
    // Level 2 refuses this row and level 1 accepts it, the same split as uefa with conmebol above.
    EXPECT_FALSE(isTargetCandidate(w, conmebolRow, 2, 0, 5'000'000, 2, "abc"));
    EXPECT_TRUE(isTargetCandidate(w, conmebolRow, 2, 0, 5'000'000, 1, "abc"));
    EXPECT_FALSE(isTargetCandidate(w, conmebolRow, 3, 0, 5'000'000, 1, "abc"));            // his own club
    EXPECT_FALSE(isTargetCandidate(w, {80, 0, "P", 0, 1, 1}, 2, 0, 5'000'000, 1, "abc"));  // taken
    EXPECT_FALSE(isTargetCandidate(w, conmebolRow, 2, 0, 1'000'000, 1, "abc"));  // money must exceed
    // A club without an account buys from its own level or below, at any price.
    for (int rowLevel : {1, 2, 3})
        EXPECT_EQ(isTargetCandidate(w, {80, 3, "P", 0, 90'000'000, rowLevel}, 2, 0, 0, 2, "abc"),
                  rowLevel >= 2);
    const TTargetRow userRow{80, club(w, 1).id, "P", 0, 1, 1};
    EXPECT_TRUE(isTargetCandidate(w, userRow, 2, 0, 5'000'000, 1, "abc"));
    // Simulation mode alone shuts out the user's players; showOffersForMyPlayers lets them back
    // in.
    w.simulationMode = true;
    EXPECT_FALSE(isTargetCandidate(w, userRow, 2, 0, 5'000'000, 1, "abc"));
    w.showOffersForMyPlayers = true;
    EXPECT_TRUE(isTargetCandidate(w, userRow, 2, 0, 5'000'000, 1, "abc"));
}

TEST(ChooseTarget, WindowAboveTheBuyerAndThePendingUserTarget) {
    World& w = buildMarketWorld();
    const int32_t userId = club(w, 1).id;
    // Skills 84 and 79 sit just outside the window on either side, so only indexes 2 and 3 remain.
    TTargetArray list = {{95, 3, "A", 0, 1, 1},
                         {84, 4, "B", 0, 1, 1},
                         {82, userId, "U", 0, 1, 1},
                         {81, 3, "C", 0, 1, 1},
                         {79, 4, "D", 0, 1, 1}};
    // Cap 880: window 80..83.
    std::set<int32_t> chosen;
    for (uint32_t seed = 0; seed < 100; ++seed) {
        rng().setSeed(seed);
        chosen.insert(chooseTarget(w, list, 2, 0, 1, 880, 5'000'000, "abc"));
    }
    EXPECT_EQ(chosen, (std::set<int32_t>{2, 3}));
    // The window starts at the cap div 11: 880 gives 80, 1100 gives 100, above the best skill of
    // 95.
    EXPECT_EQ(chooseTarget(w, list, 2, 0, 1, 1100, 5'000'000, "abc"), -1);  // window 100..103

    // While the flag is up the user's row is taken without a draw between 2 and 3, and taking it
    // clears the flag.
    w.userPlayerTargetPending = true;
    EXPECT_EQ(chooseTarget(w, list, 2, 0, 1, 880, 5'000'000, "abc"), 2);
    EXPECT_FALSE(w.userPlayerTargetPending);
    // With no row of the user's club left, the flag must stay up for a later call.
    list[2].teamId = 4;
    w.userPlayerTargetPending = true;
    chooseTarget(w, list, 2, 0, 1, 880, 5'000'000, "abc");
    EXPECT_TRUE(w.userPlayerTargetPending);
}

TEST(WeakestLine, ScoresOfTheStartingLines) {
    World& w = buildMarketWorld();
    Ttym t = club(w, 2);
    t.players[20].position = "Z";  // two goalkeepers
    // Goalkeeper 40.5 + 1, each line 40.25: ties go to the later line.
    EXPECT_EQ(weakestLine(t), 3);
    // Lifting the attack out of the tie leaves defence and midfield level, and the later one, 2,
    // wins.
    t.players[10].fs = t.players[11].fs = 50;
    t.players[10].ts = t.players[11].ts = 50;
    EXPECT_EQ(weakestLine(t), 2);
    t.players[1].fs = t.players[1].ts = 20;
    EXPECT_EQ(weakestLine(t), 0);
    t.players[25].name = "Třetí ,Brankář";
    // The starting goalkeeper is still at 20, yet the result goes back to midfield.
    t.players[25].position = "B";  // three goalkeepers: never the goalkeeper
    EXPECT_EQ(weakestLine(t), 2);
    // A line nobody plays in is never the weakest.
    for (int s = 10; s <= 11; ++s) t.players[size_t(s)].position = "Z";
    t.players[2].fs = t.players[2].ts = 10;
    EXPECT_EQ(weakestLine(t), 1);
}

}  // namespace
}  // namespace kvr
