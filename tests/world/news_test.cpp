/*
 * Checks how one player event spreads through the world state: the inbox, the shortlist, the day's
 * transfers, the club and season lists, free transfer offers and the rows of a national pool. The
 * fixture rebuilds the global world before a test runs, and the test then keeps changing that same
 * world, so the order of calls inside a test matters. An event names the player, the club he
 * leaves, the club he joins, a code and a number whose meaning depends on the code: a fee, weeks
 * out or a new skill level. For events without a move, both clubs are the same.
 */
#include "world/news.h"

#include <gtest/gtest.h>

#include "world/scripted_ui_port.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

// The user's league "abc1" with the user's club in slot 1 and two computer clubs in slots 2 and 3;
// "cizina" plays in another league. Country "ABC" has a defenders' pool.
class NewsTest : public ::testing::Test {
  protected:
    // Index 0 is a blank filler in the leagues, the team keys and the local key list, so real
    // entries start at 1. In this setup a club's slot, its id and its position among the team keys
    // are the same number, which lets the tests compare a stored club with plain 1, 2 or 3.
    void SetUp() override {
        resetWorld();
        World& w = world();
        Tliga none, home, abroad;
        home.code = "abc1";
        home.clubCount = 3;
        abroad.code = "xyz1";
        w.leagues = {none, home, abroad};
        w.currentLeague = home;
        w.teamKeys = {"", "user", "alfa", "beta", "cizina"};
        w.clubTeamCount = 5;
        w.teamLeagueIndex = {{"user", 1}, {"alfa", 1}, {"beta", 1}, {"cizina", 2}};
        const char* keys[] = {"", "user", "alfa", "beta"};
        for (int s = 1; s <= 3; ++s) {
            w.leagueTeams[size_t(s)].id = s;
            w.leagueTeams[size_t(s)].key = keys[s];
            w.leagueTeams[size_t(s)].name = std::string("Klub ") + keys[s];
            w.leagueTeams[size_t(s)].shortName = keys[s];
        }
        w.userTeamSlot = 1;
        // The foreign club has id 4 but no place in the league table, so it is passed as a record
        // of its own.
        foreign.id = 4;
        foreign.key = "cizina";
        foreign.name = "Cizí klub";
        foreign.shortName = "Cizí";
        w.seasons.resize(1);
        w.countries.resize(1);
        w.countries[0].code = "ABC";
        w.countryCodeMap.add("ABC");

        // Names are stored with a space and a comma before the surname. The news texts below
        // expect the comma gone: "Karel Novák".
        player.name = "Karel ,Novák";
        player.position = "O";
        player.nation = "ABC";
        player.age = 27;
        player.fs = 31;
        player.ts = 29;
    }
    Ttym& slot(int s) { return world().leagueTeams[size_t(s)]; }
    // The entry copies the player's name, position and age as they are at the time of the call, so
    // a test that changes these must do so before watching him.
    void watch(int32_t teamId) {
        world().shortlist.push_back({teamId, player.name, player.position, player.age});
    }

    Ttym foreign;
    Thrac player;
};

TEST_F(NewsTest, InboxIsNewestFirst) {
    EXPECT_TRUE(pushNews("první"));
    pushNewsProc("druhá");
    EXPECT_EQ(world().inbox, (std::vector<std::string>{"druhá", "první"}));
}

// Neither club is the user's, so the sale reaches the daily list, both clubs' own lists and the
// inbox, while the season's arrivals and departures stay empty.
TEST_F(NewsTest, BigTransferBetweenComputerClubsOfTheUsersLeague) {
    notifyPlayerEvent(player, slot(2), slot(3), playerEventTransfer, 130'000'000);
    const World& w = world();
    ASSERT_EQ(w.dailyTransfers.size(), 1u);
    EXPECT_EQ(w.dailyTransfers[0].playerName, "Karel ,Novák");
    // The expected 2 equals the selling club's id; the player himself is 27.
    EXPECT_EQ(w.dailyTransfers[0].age, 2);
    EXPECT_EQ(w.dailyTransfers[0].otherTeamId, 3);
    EXPECT_EQ(w.dailyTransfers[0].fee, 130'000'000);
    EXPECT_EQ(slot(2).departures.size(), 1u);
    EXPECT_EQ(slot(3).arrivals.size(), 1u);
    EXPECT_TRUE(w.seasons[0].arrivals.empty());
    EXPECT_TRUE(w.seasons[0].departures.empty());
    // The fee of 130,000,000 is shortened to 130M, and the buyer appears as "beta", not by the
    // full name "Klub beta".
    EXPECT_EQ(w.inbox, std::vector<std::string>{"Karel Novák přestoupil do týmu beta za horentních 130M €."});
}

// The 5,000,000 sale comes first and the 3,000,000 one second, so a record that just kept the
// latest sale would fail here. Both sales still count as departures.
TEST_F(NewsTest, UsersSalesKeepTheBestOne) {
    notifyPlayerEvent(player, slot(1), slot(2), playerEventTransfer, 5'000'000);
    Thrac second = player;
    second.name = "Jiří ,Malý";
    notifyPlayerEvent(second, slot(1), foreign, playerEventTransfer, 3'000'000);
    // A reference, so the checks after the later purchase see the updated season. It holds as long
    // as the seasons vector is not resized.
    const Tsezona& season = world().seasons[0];
    EXPECT_EQ(season.bestPlayers[bestSale].name, "Karel ,Novák");
    EXPECT_EQ(season.bestPlayers[bestSale].value1, 5'000'000);
    // For a sale, value2 is the buyer's id, here 2. For the purchase further down it is the
    // seller's id, 4.
    EXPECT_EQ(season.bestPlayers[bestSale].value2, 2);
    EXPECT_EQ(season.departures.size(), 2u);
    EXPECT_EQ(slot(2).arrivals.size(), 1u);

    notifyPlayerEvent(player, foreign, slot(1), playerEventTransfer, 700'000);
    EXPECT_EQ(season.bestPlayers[bestPurchase].value1, 700'000);
    EXPECT_EQ(season.bestPlayers[bestPurchase].value2, 4);
    EXPECT_EQ(season.arrivals.size(), 1u);
}

// A purchase by the user's own club removes the entry instead of moving it to team 1, and sends no
// message about the watched player.
TEST_F(NewsTest, WatchedPlayerBoughtByTheUserLeavesTheShortlistQuietly) {
    watch(2);
    notifyPlayerEvent(player, slot(2), slot(1), playerEventTransfer, 1'000'000);
    EXPECT_TRUE(world().shortlist.empty());
    EXPECT_TRUE(world().inbox.empty());
}

// The entry's team id goes 2, 4, 3, 4 as he is sold abroad, loaned to slot 3 and returned. Each
// call starts from the club where the previous one left him.
TEST_F(NewsTest, WatchedPlayerFollowsTransfersAndLoans) {
    watch(2);
    notifyPlayerEvent(player, slot(2), foreign, playerEventTransfer, 1'000'000);
    EXPECT_EQ(world().shortlist[0].teamId, 4);
    notifyPlayerEvent(player, foreign, slot(3), playerEventLoanOut, 0);
    EXPECT_EQ(world().shortlist[0].teamId, 3);
    // The club he was loaned to comes first and his own club second; the entry must end at the
    // second.
    notifyLoanReturn(player, slot(3), foreign);
    EXPECT_EQ(world().shortlist[0].teamId, 4);
    // The newest message is on top, so the texts stand in reverse order of the three calls.
    EXPECT_EQ(world().inbox, (std::vector<std::string>{
                                 "Sledovaný hráč Karel Novák se vrátil z hostování do svého klubu Cizí klub.",
                                 "Sledovaný hráč Karel Novák odešel na hostování do klubu Klub beta.",
                                 "Sledovaný hráč Karel Novák přestoupil do klubu Cizí klub.",
                             }));
}

// Being watched is not enough: the same kind of event is silent for a club of another league.
TEST_F(NewsTest, InjuryNewsOnlyInsideTheUsersLeague) {
    watch(4);
    notifyPlayerEvent(player, foreign, foreign, playerEventInjury, 9);
    EXPECT_TRUE(world().inbox.empty());

    // Drops the entry for team 4, so that the watched message can come just from the new entry for
    // team 2.
    world().shortlist = {};
    watch(2);
    notifyPlayerEvent(player, slot(2), slot(2), playerEventInjury, 12);
    // One injury gives two messages. The general one is pushed first and so ends up below the
    // watched one; it gives the 12 weeks as 3 months.
    EXPECT_EQ(world().inbox, (std::vector<std::string>{
                                 "Sledovaný hráč Karel Novák se zranil. Mimo bude 12 týdnů.",
                                 "Karel Novák z týmu alfa se vážně zranil, mimo bude 3 měsíce.",
                             }));
    // Emptied so that the next check sees the step event alone. That event stays silent although
    // the player is still watched and has 11 weeks left.
    world().inbox.clear();
    notifyPlayerEvent(player, slot(2), slot(2), playerEventInjuryStep, 11);
    EXPECT_TRUE(world().inbox.empty());
}

// The level in the text is the event's number, 32, and not the player's own fs of 31 or ts of 29.
// The direction comes from the code alone, which is why even the "fell" texts say 32.
TEST_F(NewsTest, SkillNewsForTheUsersPlayersAndWatchedOnes) {
    const struct {
        int32_t code;
        const char* own;
        const char* watched;
    } cases[] = {
        {playerEventFsRose, "Váš hráč Karel Novák vylepšil své fyzické schopnosti na 32.",
         "Sledovaný hráč Karel Novák vylepšil své fyzické schopnosti na 32."},
        {playerEventTsRose, "Váš hráč Karel Novák vylepšil své technické schopnosti na 32.",
         "Sledovaný hráč Karel Novák vylepšil své technické schopnosti na 32."},
        {playerEventFsFell, "Váš hráč Karel Novák zhoršil své fyzické schopnosti na 32.",
         "Sledovaný hráč Karel Novák zhoršil své fyzické schopnosti na 32."},
        {playerEventTsFell, "Váš hráč Karel Novák zhoršil své technické schopnosti na 32.",
         "Sledovaný hráč Karel Novák zhoršil své technické schopnosti na 32."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        world().inbox.clear();
        // An entry left from the previous case would still be there when the user's own player is
        // tested, where exactly one message is expected.
        world().shortlist.clear();
        notifyPlayerEvent(player, slot(1), slot(1), c.code, 32);
        EXPECT_EQ(world().inbox, std::vector<std::string>{c.own});
        world().inbox.clear();
        watch(3);
        notifyPlayerEvent(player, slot(3), slot(3), c.code, 32);
        EXPECT_EQ(world().inbox, std::vector<std::string>{c.watched});
    }
}

TEST_F(NewsTest, FreeTransferOffers) {
    TFreeTransferOffer offer;
    offer.playerName = player.name;
    offer.signedByte = 1;
    world().freeTransferOffers = {offer};
    {
        // Collects the message boxes shown inside this block, so the error can be checked by its
        // title and text.
        ScopedScriptedPort port;
        notifyPlayerEvent(player, slot(2), slot(3), playerEventTransfer, 100);
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].title, "Chyba");
        EXPECT_EQ(port.boxes[0].text, "Volny hrac s podepsanou smlouvou je soucasti transakce");
        // With a signed offer the error is reported and the offer stays in the list.
        EXPECT_EQ(world().freeTransferOffers.size(), 1u);
    }
    // The same sale with an unsigned offer: the offer is withdrawn and the user is told through
    // the inbox.
    world().freeTransferOffers[0].signedByte = 0;
    notifyPlayerEvent(player, slot(2), slot(3), playerEventTransfer, 100);
    EXPECT_TRUE(world().freeTransferOffers.empty());
    EXPECT_EQ(world().inbox,
              std::vector<std::string>{"Karel Novák, který měl od vašeho klubu nabídku na volný "
                                       "transfer, byl prodán do týmu Klub beta"});
}

// The row sits among the defenders of "ABC" because the player's position is "O" and his nation
// "ABC". An event refreshes the row's skill and injury from the player, even when he stays at his
// club.
TEST_F(NewsTest, CandidateRowsFollowThePlayer) {
    TRepreHrac row;
    row.name = player.name;
    row.age = player.age;
    row.clubTeamId = 2;
    row.injury = 0;
    world().countries[0].squad.defenders = {row};
    player.injury = 5;
    player.fs = 40;
    notifyPlayerEvent(player, slot(2), slot(2), playerEventInjury, 5);
    // Refers to the row inside the vector, so the transfer below shows through it. The list is
    // assigned anew later, and the last check therefore goes through the vector again.
    const TRepreHrac& r = world().countries[0].squad.defenders[0];
    EXPECT_EQ(r.fs, 40);
    EXPECT_EQ(r.injury, 5);
    EXPECT_EQ(r.clubTeamId, 2);

    // Sold abroad: the injury is no longer followed, and the row moves with him.
    notifyPlayerEvent(player, slot(2), foreign, playerEventTransfer, 100);
    // The player's own injury is still 5, so the 0 cannot be a plain copy of his record.
    EXPECT_EQ(r.injury, 0);
    EXPECT_EQ(r.clubTeamId, 4);

    // A row of another player (other age) is left alone.
    TRepreHrac other = row;
    // The name is still the same, so this shows that a matching name is not enough. His age is 27,
    // the row's is 30, and its club stays 2 instead of becoming 3.
    other.age = 30;
    world().countries[0].squad.defenders = {other};
    notifyPlayerEvent(player, slot(2), slot(3), playerEventTransfer, 100);
    EXPECT_EQ(world().countries[0].squad.defenders[0].clubTeamId, 2);
}

}  // namespace
}  // namespace kvr::test
