/*
 * Drives the deals on a player's card (listing, buying, contract, release, swap, watching) against
 * a small market world that each test builds anew. The card works on a copy of a club taken from
 * the world, and many checks are about which writes land on that copy and which go straight into
 * the world. Dialogs go to a scripted port, which must exist before the card call because the call
 * takes no port; its recorded boxes are compared as exact text. Slots count from 1, so a slot
 * search that returns 0 has found nobody.
 */
#include "squad/card_deals.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/random.h"
#include "market/deal_helpers.h"
#include "market/market_fixture.h"
#include "market/negotiation_slots.h"
#include "squad/card_rules.h"
#include "world/formatting.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"

namespace kvr::test {

namespace {

constexpr int kShown = 2;  // an "O" starter in every club of the market world

// Flattens the sale slots to strings so that two clubs can be compared with one check and a
// failure prints readable values. The league of a slot is not part of the string.
std::vector<std::string> saleNames(const Ttym& t) {
    std::vector<std::string> names;
    for (const SaleSlot& s : t.sales)
        names.push_back(s.player.str() + "/" + std::to_string(s.state) + "/" + s.club.str() + "/" +
                        std::to_string(s.price));
    return names;
}

std::vector<std::string> boxTexts(const ScriptedUiPort& port) {
    std::vector<std::string> t;
    for (const auto& b : port.boxes) t.push_back(b.text);
    return t;
}

// Writes slot i directly, with no check and no search for a free slot, so callers must fill from
// slot 1 without gaps. State 1 is a plain listing; state 2 also carries the club that is bidding.
// The index in the name keeps the entries distinct.
void listSomeone(Ttym& t, int i, bool talks = false) {
    SaleSlot& s = t.sales[size_t(i)];
    s.player = "Někdo ,Jiný" + std::to_string(i);
    s.price = 1000;
    s.state = talks ? 2 : 1;
    if (talks) {
        s.club = "beta";
        s.league = "abc1*";
    }
}

// The refusals are compared word for word with the boxes shown, so any change to the game's
// wording has to be repeated here.
constexpr const char* kEight = "Na trhu můžete nabízet pouze 8 hráčů.";
constexpr const char* kTen = "Dohromady můžete mít pouze 10 jednání o prodeji a hráčů na trhu.";
constexpr const char* kYouth = "Nemůžete prodat dorostence.";

}  // namespace

// Each case changes a fresh copy of the club, then asks twice: once through the pure check, once
// through the action with its dialogs. Both must give the same refusals in the same order.
TEST(CardListing, ChecksRefuseInOrderAndARefusalWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(Ttym&)> setup;
        std::vector<std::string> refusals;
    } cases[] = {
        {"eight listed",
         [](Ttym& t) {
             for (int i = 1; i <= 8; ++i) listSomeone(t, i);
         },
         {kEight}},
        {"seven listed, one in talks",
         [](Ttym& t) {
             // Eight slots are occupied here, but only seven count towards the limit of eight on
             // the market; a player already in talks counts only towards the total of ten.
             for (int i = 1; i <= 7; ++i) listSomeone(t, i);
             listSomeone(t, 8, true);
         },
         {}},
        {"ten in use",
         [](Ttym& t) {
             // Slots 1 to 5 are listed and 6 to 10 are in talks. With five on the market the limit
             // of eight is not reached, so the total of ten is the one that refuses.
             for (int i = 1; i <= 10; ++i) listSomeone(t, i, i > 5);
         },
         {kTen}},
        {"value 48", [](Ttym& t) { t.players[kShown].value = 48; }, {kYouth}},
        {"value 50", [](Ttym& t) { t.players[kShown].value = 50; }, {kYouth}},
        {"value 51", [](Ttym& t) { t.players[kShown].value = 51; }, {}},
        {"moved and on loan",
         [](Ttym& t) {
             // A comma in the club of the latest career entry, two clubs in one season, is what
             // marks him as having moved already.
             t.players[kShown].career.back().club = "Alfa, Beta";
             t.players[kShown].loanMatches = 3;
             for (int i = 1; i <= 8; ++i) listSomeone(t, i);  // counted only when nothing else failed
         },
         {"Tento hráč již v této sezóně přestoupil a proto nemůže znovu změnit klub.",
          "Tento hráč je na hostování."}},
    };
    for (const Case& c : cases) {
        World& w = buildMarketWorld();
        Ttym team = club(w, 1);
        c.setup(team);
        // Taken after the setup, so the later comparison shows only what listPlayer itself wrote.
        const Ttym before = team;
        EXPECT_EQ(listingRefusals(w, team, kShown), c.refusals) << c.name;
        ScopedScriptedPort port;
        // Answers the confirmation of an allowed listing. In the refused cases the boxes must
        // equal the refusals exactly, which also proves that the question was not asked.
        port.answers = {"Ano"};
        const CardOutcome out = listPlayer(w, team, kShown);
        EXPECT_EQ(out.changed, c.refusals.empty()) << c.name;
        if (!c.refusals.empty()) {
            EXPECT_EQ(boxTexts(port), c.refusals) << c.name;
            EXPECT_EQ(saleNames(team), saleNames(before)) << c.name;
        } else {
            const int32_t s = saleSlotOf(team, team.players[kShown].name);
            // Stops the test here when he was not listed, because the next lines use the slot as
            // an index and 0 would read an entry that is no slot.
            ASSERT_GT(s, 0) << c.name;
            EXPECT_EQ(team.sales[size_t(s)].state, 1);
            EXPECT_EQ(team.sales[size_t(s)].price,
                      playerTransferPrice(team.players[kShown], team.players[kShown].level));
            EXPECT_TRUE(slotsPacked(team.sales, kSaleSlots));
        }
        // The world's slot is the team screen's business: the card writes its copy only.
        EXPECT_EQ(saleNames(club(w, 1)), saleNames(Ttym{})) << c.name;
    }
}

// First the question is declined at both sides of the age limit, then a listing is withdrawn from
// the middle of the slots.
TEST(CardListing, TheAgeSentenceComesAbove30AndWithdrawingPacksTheSlots) {
    for (int age : {30, 31}) {
        World& w = buildMarketWorld();
        Ttym team = club(w, 1);
        team.players[kShown].age = int8_t(age);
        ScopedScriptedPort port;
        port.answers = {"Ne"};
        EXPECT_FALSE(listPlayer(w, team, kShown).changed);
        ASSERT_EQ(port.boxes.size(), 1u);
        // Compares two truth values, so one line covers both ages: the sentence must be missing at
        // 30 and present at 31.
        EXPECT_EQ(port.boxes[0].text.find("kvůli věku") != std::string::npos, age > 30) << age;
        EXPECT_EQ(saleSlotOf(team, team.players[kShown].name), 0);
    }
    World& w = buildMarketWorld();
    Ttym team = club(w, 1);
    for (int i = 1; i <= 5; ++i) listSomeone(team, i);
    // He takes over slot 3 of five. Withdrawing him must move 4 to 3 and 5 to 4 and leave slot 5
    // empty, with the order kept.
    team.sales[3].player = team.players[kShown].name;
    EXPECT_TRUE(withdrawPlayerListing(team, kShown).changed);
    EXPECT_EQ(team.sales[3].player, "Někdo ,Jiný4");
    EXPECT_EQ(team.sales[4].player, "Někdo ,Jiný5");
    EXPECT_EQ(team.sales[5].state, 0);
    EXPECT_FALSE(withdrawPlayerListing(team, kShown).changed);  // nothing left: nothing happens
}

// The three blocks differ in where the talks are stored: on the seller's sale slot for a listed
// player, in the user's own purchase slots for the other two.
TEST(CardPurchase, EachRoadFilesItsTalks) {
    // Road 1: a listed player; the bid goes on the card's copy of the seller, without a money
    // warning even when the price is above the account.
    {
        World& w = buildMarketWorld();
        club(w, 1).money = 1'500'000;
        Ttym seller = club(w, 2);
        // The sale is opened on the copy only. The world's club 2 therefore still has an empty
        // slot 1 afterwards, which shows that the bid did not reach it.
        openSale(seller, seller.players[kShown].name.str(), 2'000'000);
        ScopedScriptedPort port;
        port.answers = {"Ano"};
        EXPECT_TRUE(buyPlayer(w, seller, kShown, w.currentLeague).changed);
        EXPECT_EQ(boxTexts(port),
                  std::vector<std::string>{
                      "Tento hráč je k dispozici na trhu za 2,000,000€. Chcete tuto částku nabídnout?"});
        EXPECT_EQ(seller.sales[1].state, 2);
        EXPECT_EQ(seller.sales[1].club, "alfa");
        EXPECT_EQ(seller.sales[1].league, "abc1");
        EXPECT_EQ(club(w, 2).sales[1].state, 0);
        // The asking price is taken as it stands, so the keypad must not have opened.
        EXPECT_TRUE(port.amountPresets.empty());
    }
    // Road 2: the market list; the entry leaves it and the rest close up in order.
    {
        World& w = buildMarketWorld();
        Ttym seller = club(w, 2);
        // He is the middle entry of three, with price 1000 * 2 = 2000, so closing the gap has to
        // move entry 3 to place 2 and leave place 1 alone.
        for (int e = 1; e <= 3; ++e) {
            w.marketList[size_t(e)].league = 1;
            w.marketList[size_t(e)].row = 2;
            w.marketList[size_t(e)].price = 1000 * e;
            w.marketList[size_t(e)].player =
                e == 2 ? seller.players[kShown].name.str() : "Trh ,Hráč" + std::to_string(e);
        }
        ScopedScriptedPort port;
        port.answers = {"Ano"};
        buyPlayer(w, seller, kShown, w.currentLeague);
        // Unlike the bid on a listed player, this is written into the world's user club at once,
        // so it is read from there and not from a copy.
        const PurchaseSlot& p = club(w, 1).purchases[1];
        EXPECT_EQ(p.player, seller.players[kShown].name);
        // Talks from the market list keep a star after the league key; the other two roads store
        // the plain key.
        EXPECT_EQ(p.league, "abc1*");
        EXPECT_EQ(p.price, 2000);
        EXPECT_EQ(w.marketList[1].player, "Trh ,Hráč1");
        EXPECT_EQ(w.marketList[2].player, "Trh ,Hráč3");
        EXPECT_TRUE(w.marketList[3].player.empty());
    }
    // Road 3: an own offer through the keypad, preset with his value; the missing sum is told.
    {
        World& w = buildMarketWorld();
        club(w, 1).money = 1'000'000;
        Ttym seller = club(w, 2);
        ScopedScriptedPort port;
        port.amountAnswers = {1'500'000};
        // The two answers are used in order: "OK" closes the warning about the missing money,
        // 1,500,000 - 1,000,000 = 500,000, and "Ano" confirms the offer.
        port.answers = {"OK", "Ano"};
        buyPlayer(w, seller, kShown, w.currentLeague);
        EXPECT_EQ(port.amountPresets, std::vector<int32_t>{seller.players[kShown].value});
        ASSERT_EQ(port.boxes.size(), 2u);
        EXPECT_EQ(
            port.boxes[0].text,
            "V současné době nemáte na hráče dostatek peněz. Pro dokončení transakce bude třeba sehnat ještě "
            "500,000€.");
        const PurchaseSlot& p = club(w, 1).purchases[1];
        EXPECT_EQ(p.club, "beta");
        EXPECT_EQ(p.league, "abc1");
        EXPECT_EQ(p.price, 1'500'000);
        EXPECT_EQ(p.state, 1);
    }
}

// Whether the keypad opened tells whether the seller was willing to talk. The second part fills
// the ten purchase slots and compares a new talk with a bid on a listed player.
TEST(CardPurchase, TheSellerTalksUpTo30MillionsAboveTheMoneyAndTenSlotsStopOnlyNewTalks) {
    for (int64_t above : {int64_t(30'000'000), int64_t(30'000'001)}) {
        World& w = buildMarketWorld();
        Ttym seller = club(w, 2);
        // Pending income of a sale with a buyer counts as money.
        openSale(club(w, 1), "Můj ,Prodej", 5'000'000);
        placeBid(club(w, 1).sales[1], "gama", "abc1");
        // Money plus the pending 5,000,000 falls short of his value by exactly the tested amount.
        // A shortfall of 30,000,000 is still accepted and one more is not; without the pending
        // income both would be refused.
        club(w, 1).money = int64_t(seller.players[kShown].value) - above - 5'000'000;
        ScopedScriptedPort port;
        // Cancels the keypad, so the accepted case ends without opening a purchase.
        port.amountAnswers = {-1};
        buyPlayer(w, seller, kShown, w.currentLeague);
        EXPECT_EQ(port.amountPresets.size(), above == 30'000'000 ? 1u : 0u) << above;
        if (above > 30'000'000) {
            EXPECT_EQ(boxTexts(port),
                      std::vector<std::string>{
                          "Vzhledem ke stavu vašich financí s vámi tým odmítá o prodeji jednat"});
        }
    }
    World& w = buildMarketWorld();
    for (int i = 1; i <= 10; ++i)
        openPurchase(club(w, 1), "gama", "abc1", "Cizí ,Hráč" + std::to_string(i), 100);
    Ttym seller = club(w, 2);
    EXPECT_EQ(purchaseChecks(w, seller, kShown).refusals,
              std::vector<std::string>{"Můžete najednou nakupovat jen deset hráčů."});
    // Once he is listed, the bid would go on the seller's sale slot and need no purchase slot, so
    // the full ten no longer matter.
    openSale(seller, seller.players[kShown].name.str(), 900'000);
    EXPECT_TRUE(purchaseChecks(w, seller, kShown).refusals.empty());
}

// The contract chooser plays the dialog and answers relative to the demand it receives, so the
// cases hold whatever length and salary are demanded.
TEST(CardContract, ThePlayerSignsNearHisDemandAndCancellingEndsTheTalk) {
    struct Case {
        int yearsOff;
        int64_t salaryPer1000;  // of the demand
        bool signs;
    } cases[] = {{0, 970, false}, {0, 971, true},    {-1, 1000, true},
                 {1, 1000, true}, {-2, 1000, false}, {2, 1000, false}};
    for (const Case& c : cases) {
        World& w = buildMarketWorld();
        // Seeded after the world is built, so that the demand is the same on every run.
        rng().setSeed(7);
        Ttym team = club(w, 1);
        Thrac& p = team.players[kShown];
        p.contractYears = 1;
        p.salary = 100'000;
        ScopedScriptedPort port;
        port.answers = {"Ano"};
        int offers = 0;
        port.contractChooser = [&](const ContractRequest& r) {
            EXPECT_EQ(r.mode, "koupe");
            EXPECT_GE(r.demandYears, 3);
            EXPECT_LE(r.demandYears, 5);
            EXPECT_EQ(r.demandSalary, std::max(120'000, playerWage(p.fs, p.ts, p.level)));
            // Without this he would be offered the same refused terms again and again, since a
            // refusal brings the dialog back.
            if (++offers > 1) return ContractAnswer{};  // the second time he cancels
            // Multiplied in 64 bits, because a salary above about 2.1 million times 1000 does not
            // fit in 32.
            return ContractAnswer{r.demandYears + c.yearsOff,
                                  int32_t(int64_t(r.demandSalary) * c.salaryPer1000 / 1000)};
        };
        EXPECT_EQ(offerNewContract(w, team, kShown).changed, c.signs);
        if (c.signs) {
            EXPECT_EQ(offers, 1);
            // Repeats the chooser's order of multiplying and dividing, so both round down to the
            // same sum.
            EXPECT_EQ(p.salary, port.contractRequests[0].demandSalary * c.salaryPer1000 / 1000);
        } else {
            EXPECT_EQ(p.contractYears, 1);
            EXPECT_EQ(boxTexts(port).back(), "Nabídka smlouvy byla zrušena.");
            EXPECT_EQ(boxTexts(port)[1], "Hráč vaši nabídku nepřijal.");
        }
        // The pending request must be cleared however the talk ended, signed or cancelled.
        EXPECT_TRUE(w.negotiation.contractRequest.playerName.empty());
    }
    // A 2,000,000 earner demands 1,995,000..2,000,000; an answer the dialog cannot give cancels.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        World& w = buildMarketWorld();
        rng().setSeed(seed);
        Ttym team = club(w, 1);
        team.players[kShown].contractYears = 1;
        team.players[kShown].salary = 2'000'000;
        ScopedScriptedPort port;
        port.answers = {"Ano"};
        port.contractAnswers = {{7, 2'000'000}};
        EXPECT_FALSE(offerNewContract(w, team, kShown).changed);
        // One request only: the seven-year answer ends the talk and does not lead to a second
        // offer.
        ASSERT_EQ(port.contractRequests.size(), 1u);
        EXPECT_GE(port.contractRequests[0].demandSalary, 1'995'000);
        EXPECT_LE(port.contractRequests[0].demandSalary, 2'000'000);
    }
}

TEST(CardRelease, NoRoomAnywhereIsTheOnlyBox) {
    World& w = buildMarketWorld();
    // The comma joins both assignments into one loop body. The copied player needs a new name at
    // once, or the same name would stand in many squads.
    for (int c = 2; c <= 4; ++c)
        for (int s = 25; s <= 28; ++s)
            club(w, c).players[size_t(s)] = club(w, c).players[20],
                    club(w, c).players[size_t(s)].name = "X ,Y" + std::to_string(c * 100 + s);
    Ttym team = club(w, 1);
    team.players[kShown].career.back().club = "Alfa, Beta";  // would be refused too
    ScopedScriptedPort port;
    EXPECT_FALSE(releasePlayer(w, team, kShown).changed);
    EXPECT_EQ(boxTexts(port),
              std::vector<std::string>{"Žádný ligový tým nemá volné místo pro angažování nového hráče."});
}

TEST(CardRelease, AnotherClubTakesHimForNothing) {
    World& w = buildMarketWorld();
    setToday(w, "k");
    rng().setSeed(11);
    Ttym team = club(w, 1);
    // Refers to the slot, not to the man: after the release another player stands there. That is
    // why his name is copied before the call.
    Thrac& p = team.players[kShown];
    p.career.back().club = "Beta, Alfa";  // moved this season: allowed on the last day
    const Text<40> name = p.name;
    std::vector<int64_t> moneyBefore;
    for (int c = 1; c <= 4; ++c) moneyBefore.push_back(club(w, c).money);
    ScopedScriptedPort port;
    port.answers = {"Ano", "OK"};
    const CardOutcome out = releasePlayer(w, team, kShown);
    EXPECT_TRUE(out.changed);
    EXPECT_TRUE(out.playerLeft);
    EXPECT_EQ(squadSlotOfStoredName(team, name), 0);
    for (int s = 1; s <= 23; ++s) EXPECT_FALSE(team.players[size_t(s)].name.empty()) << s;
    EXPECT_EQ(team.players[kShown].position, "O");
    // The taker is drawn at random, so he is looked for in the world's clubs, where the move has
    // already been written.
    int taker = 0;
    for (int c = 2; c <= 4; ++c)
        if (squadSlotOfStoredName(club(w, c), name)) taker = c;
    ASSERT_GT(taker, 0);
    const Ttym& n = club(w, taker);
    EXPECT_EQ(boxTexts(port).back(), "Vašeho hráče angažoval tým " + n.name.str() + ".");
    ASSERT_EQ(w.dailyTransfers.size(), 1u);
    // A free transfer is recorded with fee -1, and no club's account may move.
    EXPECT_EQ(w.dailyTransfers[0].fee, -1);
    ASSERT_EQ(team.departures.size(), 1u);  // the copy carries the departure the report wrote
    ASSERT_EQ(w.departedPlayers.size(), 1u);
    EXPECT_EQ(w.departedPlayers[0].teamId, n.id);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(club(w, c).money, moneyBefore[size_t(c - 1)]);
    // The new club's eleven holds its best available player of each position.
    for (int s = 1; s <= 11; ++s)
        for (int t = 12; t <= 30; ++t) {
            const Thrac& a = n.players[size_t(s)];
            const Thrac& b = n.players[size_t(t)];
            // Only a substitute who could really play may show the eleven to be wrong, so empty
            // slots, other positions and unavailable men are passed over.
            if (b.name.empty() || b.position != a.position || b.unavailable) continue;
            EXPECT_LE(2 * formToModifier(b.form) + b.fs + b.ts, 2 * formToModifier(a.form) + a.fs + a.ts)
                << s << " " << t;
        }
}

TEST(CardRelease, TheRandomSearchPicksAClubNearHisLevel) {
    World& w = buildMarketWorld();
    // Averages of the clubs' elevens: 2 -> 32, 3 -> 40, 4 -> 50.
    const int avg[] = {0, 0, 32, 40, 50};
    for (int c = 2; c <= 4; ++c)
        for (int s = 1; s <= 11; ++s)
            club(w, c).players[size_t(s)].fs = club(w, c).players[size_t(s)].ts = int8_t(avg[c]);
    Thrac p = club(w, 1).players[kShown];
    // He averages 35, so clubs 2 and 3 are 3 and 5 away and club 4 is 15 away. Thirty seeds must
    // never give the far one.
    p.fs = 40;
    p.ts = 30;  // A = 35
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        rng().setSeed(seed);
        const int32_t k = chooseReleaseClub(w, p);
        EXPECT_TRUE(k == 2 || k == 3) << seed << " " << k;
    }
}

TEST(CardSwap, TheSixthExchangeIsRefusedAndTheDialogOpensOtherwise) {
    World& w = buildMarketWorld();
    Ttym other = club(w, 2);
    ScopedScriptedPort port;
    proposeSwap(w, other, kShown, w.currentLeague);
    ASSERT_EQ(port.exchanges.size(), 1u);
    EXPECT_EQ(port.exchanges[0].teamKey, "beta");
    EXPECT_EQ(port.exchanges[0].wantedSlot, kShown);
    for (int i = 1; i <= 5; ++i)
        openSwap(club(w, 1), "gama", "abc1", "Můj ,Hráč" + std::to_string(i),
                 "Cizí ,Hráč" + std::to_string(i), 0, 0);
    // With five swaps open the refusal comes before the dialog, so the count of exchanges stays at
    // one.
    proposeSwap(w, other, kShown, w.currentLeague);
    EXPECT_EQ(port.exchanges.size(), 1u);
    EXPECT_EQ(boxTexts(port), std::vector<std::string>{"Můžete najednou vyměňovat jen pět hráčů."});
}

TEST(CardShortlist, UnwatchingMovesTheLastRowAndCancellingTalksUndoesOnlyTheFirst) {
    World& w = buildMarketWorld();
    const Ttym& other = club(w, 2);
    for (int s : {3, kShown, 4}) watchPlayer(w, other, s);
    EXPECT_TRUE(isWatched(w, other, other.players[kShown]));
    unwatchPlayer(w, other, kShown);
    ASSERT_EQ(w.shortlist.size(), 2u);
    // The shortlist counts from 0, unlike the slots: the row of player 4 now stands second, where
    // the removed one was.
    EXPECT_EQ(w.shortlist[1].playerName, other.players[4].name);
    EXPECT_FALSE(isWatched(w, other, other.players[kShown]));

    // An accepted listing goes back to the market at its price; of two purchase slots naming him
    // only the first goes.
    Ttym seller = club(w, 2);
    const std::string name = seller.players[kShown].name.str();
    openSale(seller, name, 777'000);
    placeBid(seller.sales[1], "alfa", "abc1");
    openPurchase(club(w, 1), "gama", "abc1", name, 100);
    openPurchase(club(w, 1), "beta", "abc1", name, 200);
    EXPECT_TRUE(inUserTalks(w, seller, kShown));
    ScopedScriptedPort port;
    port.answers = {"Ano"};
    cancelTalks(w, seller, kShown);
    EXPECT_EQ(seller.sales[1].state, 1);
    EXPECT_EQ(seller.sales[1].price, 777'000);
    EXPECT_TRUE(seller.sales[1].club.empty());
    // The slot is matched by the player's name and not by the club: the "gama" talk in slot 1
    // goes, and the "beta" one at 200 moves up into its place.
    EXPECT_EQ(club(w, 1).purchases[1].price, 200);
    EXPECT_EQ(club(w, 1).purchases[2].state, 0);
}

TEST(CardRules, RemovingAStarterNeverLeavesAHole) {
    World& w = buildMarketWorld();
    Ttym team = club(w, 1);
    // Slot 2 ("O"): the first "O" of 12..30 (13) moves up, the first "O" reserve (17) onto the bench.
    const Text<40> from13 = team.players[13].name, from17 = team.players[17].name,
                   last = team.players[24].name;
    ScopedScriptedPort port;
    // False means that a direct replacement was found and the line-up did not have to be rebuilt.
    EXPECT_FALSE(removeFromSquad(team, kShown));
    EXPECT_EQ(team.players[kShown].name, from13);
    EXPECT_EQ(team.players[13].name, from17);
    EXPECT_EQ(team.players[17].name, last);
    EXPECT_TRUE(team.players[24].name.empty());
    EXPECT_TRUE(port.boxes.empty());
    // The goalkeeper with no other goalkeeper left: the line-up is rebuilt and the user told.
    // (A goalkeeper moves up into the place of one removed: look again from the start.)
    for (int s = 2; s <= 30; ++s)
        if (team.players[size_t(s)].position == "B") {
            removeFromSquad(team, s);
            // The loop's increment turns this into 2, so the search begins again behind the
            // goalkeeper in slot 1.
            s = 1;
        }
    EXPECT_TRUE(removeFromSquad(team, 1));
    // The port has been there since the start, so a single box also shows that the earlier
    // removals were silent.
    EXPECT_EQ(port.boxes.size(), 1u);
    for (int s = 1; s <= 11; ++s) EXPECT_FALSE(team.players[size_t(s)].name.empty()) << s;
    EXPECT_TRUE(team.captain.empty());
}

}  // namespace kvr::test
