/*
 * Checks what happens when contracts run out: the pay a player asks, the renewals of computer
 * clubs, the talks with the user, and the release of a player to another club with its fee. Most
 * tests use a fixture that gives every player five years, then shorten the contracts they care
 * about. A release fills the gap in the old squad, picks a club with room by random draws or by
 * the final table, and pays the fee at once or puts it on a list for payHeldReleaseFees. The
 * drawing test repeats the rule in ruleDrawnClub and compares the generator's seed afterwards, so
 * the order and number of draws are part of what is checked.
 */
#include "season/expiring_contracts.h"

#include <gtest/gtest.h>

#include "season_end_fixtures.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr {
namespace {

// Loads the season-end world for each test and resets the shared world afterwards. Every named
// player gets five years, so no contract expires unless the test shortens it.
class ExpiringContracts : public ::testing::Test {
  protected:
    void SetUp() override {
        test::loadSeasonEndWorld();
        for (int32_t s = 1; s <= world().currentLeague.clubCount; ++s)
            for (Thrac& p : world().leagueTeams[size_t(s)].players)
                if (!p.name.empty()) p.contractYears = 5;
    }
    void TearDown() override { resetWorld(); }

    // Slots are numbered from 1, so 0 can stand for no match. The tests choose the part of the
    // squad through the start: 12 for the bench and beyond, 17 for the reserves.
    static int32_t firstSlotOf(const Ttym& team, const char* position, int32_t from = 1) {
        for (int32_t s = from; s <= kSquadSize; ++s)
            if (team.players[size_t(s)].position == position) return s;
        return 0;
    }
};

TEST_F(ExpiringContracts, RenewedSalariesRiseByATenthOrMeetTheWageAndStayUnderTheCap) {
    Thrac p;
    p.fs = p.ts = 30;
    p.level = 2;
    const int32_t wage = playerWage(30, 30, 2);
    // Equal bounds demand an exact result. A salary one below the wage becomes the wage itself,
    // while one equal to it rises by a tenth; 90,910 gives 100,001. For 1,900,000 a tenth would
    // make 2,090,000, over the cap, so the result may lie anywhere from 1,995,000 to 2,000,000.
    const struct {
        int32_t salary, least, most;
    } cases[] = {
        {150000, 165000, 165000},    {wage, wage * 11 / 10, wage * 11 / 10},
        {wage - 1, wage, wage},      {90910, 100001, 100001},
        {1900000, 1995000, 2000000},
    };
    for (const auto& c : cases) {
        p.salary = c.salary;
        const int32_t r = renewedSalary(p);
        EXPECT_GE(r, c.least) << c.salary;
        EXPECT_LE(r, c.most) << c.salary;
    }
}

TEST_F(ExpiringContracts, ComputerClubsRenewEveryExpiringPlayer) {
    Ttym& team = world().leagueTeams[2];
    team.players[3].contractYears = 1;
    team.players[4].contractYears = 2;
    team.players[5].contractYears = 1;
    team.players[5].salary = 150000;
    // The call also takes a year off the running contracts: 2 becomes 1 and 5 becomes 4. A
    // contract at 1 is renewed instead, for 2 to 5 years, and 150,000 rises by a tenth to 165,000.
    renewComputerContracts(team);
    EXPECT_GE(team.players[3].contractYears, 2);
    EXPECT_LE(team.players[3].contractYears, 5);
    EXPECT_EQ(team.players[4].contractYears, 1);
    EXPECT_EQ(team.players[6].contractYears, 4);
    EXPECT_EQ(team.players[5].salary, 165000);
}

TEST_F(ExpiringContracts, AGoalkeeperWithTooFewStandInsMustBeRenewed) {
    Ttym& team = world().leagueTeams[1];
    Thrac& keeper = team.players[1];
    int32_t keepers = 0;
    for (int32_t s = 12; s <= kSquadSize; ++s)
        if (team.players[size_t(s)].position == "B") ++keepers;
    // The next step needs at least one reserve keeper to carry the value 51.
    ASSERT_GE(keepers, 1);
    // Only the first reserve keeper counts: one of value 51 or more.
    for (int32_t s = 12, seen = 0; s <= kSquadSize; ++s)
        if (team.players[size_t(s)].position == "B") team.players[size_t(s)].value = seen++ == 0 ? 51 : 50;
    // One reserve of value 51 is not enough, and the others at 50 do not count, so the keeper must
    // stay.
    EXPECT_TRUE(mustRenewContract(team, keeper));
    for (int32_t s = 12; s <= kSquadSize; ++s)
        if (team.players[size_t(s)].position == "B") team.players[size_t(s)].value = 51;
    // With every reserve keeper at 51, two of them are enough to let him go. The expectation
    // therefore depends on how many the loaded squad has.
    EXPECT_EQ(mustRenewContract(team, keeper), keepers < 2);
}

TEST_F(ExpiringContracts, AnObligedPlayerIsAskedUntilHeSigns) {
    World& w = world();
    ScopedScriptedPort port;
    Ttym& team = w.leagueTeams[1];
    // The goalkeeper has no reserve keeper worth a market value: he must be renewed.
    for (int32_t s = 12; s <= kSquadSize; ++s)
        if (team.players[size_t(s)].position == "B") team.players[size_t(s)].value = 30;
    Thrac& keeper = team.players[1];
    keeper.contractYears = 1;
    keeper.salary = 90910;  // above his wage: he asks 100,001
    int answered = 0;
    // The four answers try the limits in turn. He asks 100,001, of which 97 percent is 97,000.97,
    // so 97,000 is refused and 97,001 accepted. The third offer has enough money but is two years
    // off; the last is one year off and passes.
    port.contractChooser = [&](const ContractRequest& r) -> ContractAnswer {
        EXPECT_EQ(r.demandSalary, 100001);
        EXPECT_EQ(r.mode, "prodl");
        EXPECT_EQ(r.playerName, keeper.name.str());
        switch (answered++) {
            case 0:
                return {r.demandYears, 97000};  // refused
            case 1:
                return {0, 0};  // cancelled
            case 2:
                return {r.demandYears + 2, 99000};  // two years off: refused
            default:
                return {r.demandYears + 1, 97001};
        }
    };
    renewUserContracts(w, 1);
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(keeper.salary, 97001);
    EXPECT_EQ(keeper.contractYears, port.contractRequests.back().demandYears + 1);
    std::vector<std::string> texts;
    for (const auto& b : port.boxes) texts.push_back(b.text);
    const std::string ask =
        "Tomuto hráči vypršela smlouva. Musíte ji prodloužit, protože váš tým nemá dostatek "
        "náhradníků na tomto postu.";
    // The obligation is announced again before every offer: four announcements with three refusals
    // or cancellations between them make seven boxes, and the accepted offer adds none.
    EXPECT_EQ(texts,
              (std::vector<std::string>{ask, "Hráč vaši nabídku nepřijal.", ask,
                                        "Nabídka smlouvy byla zrušena. Musíte hráči prodloužit smlouvu.", ask,
                                        "Hráč vaši nabídku nepřijal.", ask}));
    EXPECT_EQ(port.boxes[0].title, playerDisplayName(keeper.name.str()));
    EXPECT_EQ(port.boxes[1].title, "Smlouva");
}

TEST_F(ExpiringContracts, AReleasedStarterIsReplacedFromTheBenchAndTheBenchFromTheReserves) {
    World& w = world();
    ScopedScriptedPort port;
    Ttym& user = w.leagueTeams[1];
    // The search starts at 2 to pass the goalkeeper's slot. One player of the same position is
    // needed in each part of the squad, so that the whole chain of replacements can be followed.
    const int32_t starter = firstSlotOf(user, "O", 2);
    const int32_t bench = firstSlotOf(user, "O", 12);
    const int32_t reserve = firstSlotOf(user, "O", 17);
    ASSERT_GT(starter, 0);
    ASSERT_GT(bench, 0);
    ASSERT_GT(reserve, 0);
    const std::string leaving = user.players[size_t(starter)].name.str();
    const std::string fromBench = user.players[size_t(bench)].name.str();
    const std::string fromReserves = user.players[size_t(reserve)].name.str();
    const int32_t size = playerCount(user);
    // Names and value are read before the release, since the starter's slot holds another player
    // afterwards.
    const int32_t value = user.players[size_t(starter)].value;
    // The list starts at index 0 while club slots start at 1, so the club in slot s has its money
    // at s - 1.
    std::vector<int64_t> money;
    for (int32_t s = 1; s <= w.currentLeague.clubCount; ++s) money.push_back(w.leagueTeams[size_t(s)].money);

    const int32_t club = releaseExpiredPlayer(w, 1, starter, 3, 45000);
    ASSERT_GT(club, 1);
    EXPECT_EQ(user.players[size_t(starter)].name.str(), fromBench);
    EXPECT_EQ(user.players[size_t(bench)].name.str(), fromReserves);
    EXPECT_EQ(playerCount(user), size - 1);
    // Both counts must agree: one counts the players, the other stops at the first gap, so a hole
    // left by the move would make them differ.
    EXPECT_EQ(contiguousSquadSize(user), size - 1);
    const Ttym& buyer = w.leagueTeams[size_t(club)];
    const int32_t slot = playerSlotByName(buyer, leaving);
    // The buyer takes him onto the bench or into the reserves, never straight into the first
    // eleven.
    ASSERT_GE(slot, 12);
    EXPECT_EQ(buyer.players[size_t(slot)].contractYears, 3);
    EXPECT_EQ(buyer.players[size_t(slot)].salary, 45000);
    EXPECT_EQ(buyer.players[size_t(slot)].career.back().club.str(), buyer.shortName.str());
    // The fee is a fifth of his value. The user gains exactly what the buyer pays, and no other
    // club's money changes.
    EXPECT_EQ(user.money, money[0] + value / 5);
    EXPECT_EQ(buyer.money, money[size_t(club - 1)] - value / 5);
    for (int32_t s = 2; s <= w.currentLeague.clubCount; ++s)
        if (s != club) {
            EXPECT_EQ(w.leagueTeams[size_t(s)].money, money[size_t(s - 1)]);
        }
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text, "Vašeho hráče angažoval tým " + buyer.name.str() +
                                      ". Vašemu klubu vyplatí " + formatInt64(value / 5) + "€.");
    EXPECT_EQ(port.boxes[0].teamKey, buyer.key.str());
}

// At the season's end the fee waits for the new season's books, then goes on both clubs' lines; a
// buyer that promotion has put into the team store meanwhile keeps the store's empty books.
TEST_F(ExpiringContracts, AHeldFeeIsBookedLaterOnBothClubsLinesWhereverTheyAre) {
    World& w = world();
    ScopedScriptedPort port;
    Ttym& user = w.leagueTeams[1];
    const int64_t money = user.money;
    const int32_t value = user.players[20].value;
    std::vector<HeldReleaseFee> held;
    // Passing the list holds the payment back: one entry is added and neither account moves, yet
    // the user is already told the amount.
    const int32_t club = releaseExpiredPlayer(w, 1, 20, 3, 45000, &held);
    ASSERT_GT(club, 1);
    const std::string buyerKey = w.leagueTeams[size_t(club)].key.str();
    const int64_t buyerMoney = w.leagueTeams[size_t(club)].money;
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(user.money, money);
    EXPECT_EQ(w.leagueTeams[size_t(club)].money, buyerMoney);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.boxes[0].text.find("vyplatí " + formatInt64(value / 5) + "€."), std::string::npos);

    // The copy is taken while the fee is still unpaid, so the same held entry can be settled under
    // two different conditions.
    World kept = w;
    payHeldReleaseFees(w, held);
    EXPECT_EQ(user.money, money + value / 5);
    EXPECT_EQ(user.finance[financeDepartures], value / 5);
    EXPECT_EQ(w.leagueTeams[size_t(club)].money, buyerMoney - value / 5);
    EXPECT_EQ(w.leagueTeams[size_t(club)].finance[financeArrivals], -(value / 5));

    storeTeam(kept, kept.leagueTeams[size_t(club)]);
    // With its key cleared, the league slot can no longer be taken for the buyer, who is now found
    // only in the team store. The user still gets his income line.
    kept.leagueTeams[size_t(club)].key.clear();
    payHeldReleaseFees(kept, held);
    EXPECT_EQ(kept.leagueTeams[1].finance[financeDepartures], value / 5);
    const Ttym& stored = kept.teamStore.at(buyerKey)->team();
    EXPECT_EQ(stored.money, 0);
    EXPECT_EQ(stored.finance[financeArrivals], 0);
}

// The released player's club as the rule draws it: RandInt(N) + 1, a draw of the user's club or of
// a full one drawn again without counting, up to 100 counted draws for a club about his level
// (0: none hit, the final table decides). `seedAfter`: the generator after the draws.
int32_t ruleDrawnClub(const World& w, uint32_t seed, int32_t user, int32_t level, uint32_t& seedAfter) {
    Random r(seed);
    const int32_t n = w.currentLeague.clubCount;
    auto full = [&](int32_t s) { return !w.leagueTeams[size_t(s)].players[28].name.empty(); };
    // This has to be settled first. If every other club were full, the inner loop below would draw
    // forever; in that case nothing is drawn and the seed stays as it was.
    bool room = false;
    for (int32_t s = 1; s <= n; ++s) room = room || (s != user && !full(s));
    int32_t found = 0;
    if (!room) {
        seedAfter = seed;
        return 0;
    }
    for (int32_t tries = 0; tries < 100 && found == 0; ++tries) {
        int32_t club = r.next(n) + 1;
        while (club == user || full(club)) club = r.next(n) + 1;
        // The window is uneven: a player of level 40 fits clubs with an average from 37 to 45.
        const int32_t d = teamAverage(w.leagueTeams[size_t(club)]);
        if (d >= level - 3 && d <= level + 5) found = club;
    }
    seedAfter = r.seed();
    return found;
}

// A club counts as full once slot 28 is taken. The empty slots get copies of the player in slot 2,
// each under a name made from club and slot, so that searches by name still find the right player.
void fillSquad(Ttym& t, int32_t slot) {
    for (int32_t p = 1; p <= 28; ++p)
        if (t.players[size_t(p)].name.empty()) {
            t.players[size_t(p)] = t.players[2];
            t.players[size_t(p)].name = "Výplň ," + std::to_string(slot) + "*" + std::to_string(p);
        }
}

TEST(ExpiringContractsRelease, TheClubIsDrawnByTheRulesDrawsWhileSomeClubHasRoom) {
    const struct {
        std::vector<int32_t> full;  // clubs whose 28th slot is taken (-1: all but one with room)
        int32_t levelOfClub;        // the player's level is this club's average (0: far below all,
                                    // -1: the club with room)
        uint32_t seed;
    } cases[] = {
        {{}, 2, 11},        {{}, 7, 12}, {{2, 3, 4, 5, 6}, 9, 13}, {{-1}, -1, 14},  // one club left with room
        {{}, 0, 15},  // nobody of his level: after 100 counted draws the table decides
        {{3, 5, 7}, 0, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        test::loadSeasonEndWorld();
        World& w = world();
        ScopedScriptedPort port;
        const int32_t n = w.currentLeague.clubCount;
        std::vector<int32_t> full = c.full;
        int32_t open = 0;  // the one club left with room
        // The search runs from the last club down. The first one with a free 28th slot stays open,
        // and the rest go on the list to be filled.
        if (full == std::vector<int32_t>{-1}) {
            full.clear();
            for (int32_t s = n; s >= 2; --s)
                if (w.leagueTeams[size_t(s)].players[28].name.empty() && open == 0)
                    open = s;
                else
                    full.push_back(s);
            ASSERT_GT(open, 0);
        }
        for (int32_t s : full) fillSquad(w.leagueTeams[size_t(s)], s);
        const int32_t levelClub = c.levelOfClub < 0 ? open : c.levelOfClub;
        Thrac& leaving = w.leagueTeams[1].players[20];
        // Giving the player the average of one club guarantees that at least this club fits his
        // level. A level of 0 is meant to fit nobody, which uses up the tries.
        leaving.fs = leaving.ts = int8_t(levelClub > 0 ? teamAverage(w.leagueTeams[size_t(levelClub)]) : 0);
        const std::string name = leaving.name.str();
        uint32_t seedAfter = 0;
        // Worked out after the squads are filled and before the release changes them, so both
        // sides draw from the same state.
        const int32_t expected = ruleDrawnClub(w, c.seed, 1, leaving.fs, seedAfter);
        rng().setSeed(c.seed);
        const int32_t club = releaseExpiredPlayer(w, 1, 20, 3, 45000);
        // Equal seeds mean that the release moved the generator exactly as far as the rule did,
        // including the draws that were thrown away.
        EXPECT_EQ(rng().seed(), seedAfter);
        ASSERT_GT(club, 1);
        // When no draw hits, the final table chooses. The test then asks only for another club
        // that had room.
        if (expected > 0) {
            EXPECT_EQ(club, expected);
        }
        EXPECT_TRUE(std::find(full.begin(), full.end(), club) == full.end());
        EXPECT_GE(playerSlotByName(w.leagueTeams[size_t(club)], name), 12);
    }
    // This test does not use the fixture, so it clears the shared world itself.
    resetWorld();
}

TEST_F(ExpiringContracts, WithNoClubWithRoomThePlayerLeavesForNothing) {
    World& w = world();
    // Every club but the user's is filled, so no buyer is left. The result is 0, the player is
    // gone from the squad, no money moves and the news of it comes first in the inbox.
    for (int32_t s = 2; s <= w.currentLeague.clubCount; ++s) fillSquad(w.leagueTeams[size_t(s)], s);
    const int64_t money = w.leagueTeams[1].money;
    const std::string leaving = w.leagueTeams[1].players[20].name.str();
    rng().setSeed(5);
    EXPECT_EQ(releaseExpiredPlayer(w, 1, 20, 3, 45000), 0);
    EXPECT_EQ(rng().seed(), 5u);  // nothing drawn: no draw could end
    EXPECT_EQ(w.leagueTeams[1].money, money);
    EXPECT_EQ(playerSlotByName(w.leagueTeams[1], leaving), 0);
    EXPECT_NE(w.inbox.front().find(playerDisplayName(leaving)), std::string::npos);
}

TEST_F(ExpiringContracts, InBatchSimulationTheUsersTeamRenewsLikeAComputerClub) {
    World& w = world();
    ScopedScriptedPort port;
    // Batch simulation must not wait for the user: his expiring player is renewed without a box or
    // a contract request, and the running contract in slot 5 loses a year as at any club.
    w.simulationMode = true;
    w.leagueTeams[1].players[4].contractYears = 1;
    processExpiringContracts(w);
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_TRUE(port.contractRequests.empty());
    EXPECT_GE(w.leagueTeams[1].players[4].contractYears, 2);
    EXPECT_EQ(w.leagueTeams[1].players[5].contractYears, 4);
}

}  // namespace
}  // namespace kvr
