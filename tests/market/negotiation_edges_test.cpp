// The edge cases of the negotiation steps: asking prices and counter-offers, the final checks at
// their boundaries, the squad repair after a sale, and talks about players or clubs that are gone.
#include <fmt/printf.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/random.h"
#include "market/deal_helpers.h"
#include "market/market_rules.h"
#include "market/negotiation_slots.h"
#include "market/purchase_step.h"
#include "market/sale_step.h"
#include "market/swap_step.h"
#include "market_fixture.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"

namespace kvr {
namespace {

using test::buildMarketWorld;
using test::club;

// Puts a purchase straight into the wanted state, without running the steps that lead to it. The
// slot is reset first, so nothing such as an earlier wait carries over. The returned reference
// names the slot, not the deal: once a step packs the list, it may show another purchase.
PurchaseSlot& openPurchase(World& w, int buyer, int slot, const std::string& seller,
                           const std::string& league, const Text<40>& player, int32_t price, int8_t state) {
    PurchaseSlot& p = club(w, buyer).purchases[size_t(slot)];
    p = PurchaseSlot{};
    p.club = seller;
    p.league = league;
    p.player = player;
    p.price = price;
    p.state = state;
    // State 3 is the final step, which comes after the contract talks, so the terms agreed there
    // have to be filled in by hand.
    if (state == 3) {
        p.contractYears = 3;
        p.contractSalary = 50'000;
    }
    return p;
}

// Keeps the order in which the boxes were shown, so back() is the closing message of a step.
std::vector<std::string> texts(const ScriptedUiPort& port) {
    std::vector<std::string> out;
    for (const auto& b : port.boxes) out.push_back(b.text);
    return out;
}

// The unit follows the digits of the player's value, not those of the asking price: 950,000 has
// six digits, so the unit is 10,000 although 1,230,000 has seven. The asking price is cut down to
// a whole unit and one unit is added: 1,530,000 becomes 1,500,000, then 1,600,000.
TEST(CounterOffer, OneUnitAboveTheAskingPrice) {
    struct Case {
        int32_t value, asking, counter;
    };
    const Case cases[] = {
        {1'234'567, 1'530'000, 1'600'000},  // unit 100,000
        {1'234'567, 1'500'000, 1'600'000},  // a multiple still goes one unit up
        {950'000, 1'230'000, 1'240'000},    // six digits: unit 10,000
        {2'345'678, 2'345'678, 2'400'000},  // the swap's asking price
        {2'300'000, 2'300'000, 2'400'000},
        {7, 12, 13},  // one digit: unit 1
        {55, 60, 61},
    };
    for (const Case& c : cases) EXPECT_EQ(counterOfferAbove(c.value, c.asking), c.counter) << c.value;
}

TEST(PurchaseStep, SellersAnswerInTheScratchSlotAndToComputerBuyers) {
    World& w = buildMarketWorld();
    // In the scratch slot a club of the league takes any bid.
    openPurchase(w, 2, 0, "gama", "abc1", club(w, 3).players[5].name, 1, 1);
    stepPurchaseNegotiation(w, 2, 0);
    EXPECT_EQ(club(w, 2).purchases[0].state, 2);
    EXPECT_EQ(club(w, 2).purchases[0].price, 1);

    // A computer buyer that can pay raises its offer to the asking price; one that cannot gives up.
    club(w, 3).players[6].value = 2'000'000;
    openPurchase(w, 2, 1, "gama", "abc1", club(w, 3).players[6].name, 1'000'000, 1);
    stepPurchaseNegotiation(w, 2, 1);
    EXPECT_EQ(club(w, 2).purchases[1].state, 2);
    EXPECT_EQ(club(w, 2).purchases[1].price, 2'100'000);
    // Exactly the asking price that club 2 has just met, with nothing beyond it, and the club
    // still gives up.
    club(w, 4).money = 2'100'000;
    openPurchase(w, 4, 1, "gama", "abc1", club(w, 3).players[6].name, 1'000'000, 1);
    // A second purchase behind the failing one makes the packing visible: it has to move up to
    // slot 1 and leave slot 2 empty.
    openPurchase(w, 4, 2, "gama", "abc1", club(w, 3).players[7].name, 1'000'000, 1);
    stepPurchaseNegotiation(w, 4, 1);
    EXPECT_EQ(club(w, 4).purchases[1].player, club(w, 3).players[7].name);  // packed
    EXPECT_EQ(club(w, 4).purchases[2].state, 0);
}

TEST(PurchaseStep, ALowerLeagueClubAsksAtLeast65PercentOfTheBuyersLevel) {
    World& w = buildMarketWorld();
    ScopedScriptedPort port;
    port.answers = {"Zrušit"};
    // Clubs outside the league are read through findTeam, which fills a local team, so the player
    // is copied out before that team goes out of scope.
    const Thrac seller = [&] {
        Ttym t;
        findTeam("dolni", t);
        return t.players[8];
    }();
    openPurchase(w, 1, 1, "dolni", "abc2", seller.name, 1000, 1);
    stepPurchaseNegotiation(w, 1, 1);
    const long double factor = 1.05L;  // age 27, no key player
    // The player is valued as if he played at level 1, the buyer's level, and 65 percent of that
    // price is the least the club accepts.
    const int32_t floor = roundToInt(factor * 0.65L * playerValue(1, seller.fs, seller.ts));
    const int32_t atLevel2 = playerValue(2, seller.fs, seller.ts);
    // Guards the test itself: if the price at the club's own level 2 were the higher one, the
    // floor would not decide anything and the texts below would prove nothing about it.
    ASSERT_GT(floor, roundToInt(factor * atLevel2));
    // The asking price is the floor, but the unit still comes from the value at the club's own
    // level.
    const int32_t counter = counterOfferAbove(atLevel2, floor);
    ASSERT_GE(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text, "Tým FK Dolni odmítl Vaši nabídku 1,000€ za hráče jménem " +
                                      playerSummaryText(seller) + ". Tým si hráče cení alespoň na " +
                                      formatThousands(std::to_string(counter)) + "€.");
    EXPECT_EQ(port.boxes.back().text, playerDisplayName(seller.name.str()) + " zůstává v týmu FK Dolni.");
    EXPECT_EQ(club(w, 1).purchases[1].state, 0);

    // In the scratch slot the floor still holds: a computer buyer pays at least that.
    openPurchase(w, 2, 0, "dolni", "abc2", seller.name, 1, 1);
    stepPurchaseNegotiation(w, 2, 0);
    EXPECT_EQ(club(w, 2).purchases[0].state, 2);
    EXPECT_GE(club(w, 2).purchases[0].price, floor);
}

TEST(PurchaseStep, ReasonOfAYoungPlayersPrice) {
    World& w = buildMarketWorld();
    ScopedScriptedPort port;
    // Taking the counter-offer does not close the deal. The new price goes into the slot and the
    // state stays 1, so the seller judges the raised bid in a later step.
    port.answers = {"Nabídnout"};
    Thrac& p = club(w, 2).players[19];
    p.age = 19;
    p.value = 950'000;
    openPurchase(w, 1, 1, "beta", "abc1", p.name, 100'000, 1);
    stepPurchaseNegotiation(w, 1, 1);
    // 950,000 x 2.1 x 1.05 = 2,094,750: a unit of 10,000 above.
    EXPECT_EQ(port.boxes.at(0).text, "Tým FK Beta odmítl Vaši nabídku 100,000€ za hráče jménem " +
                                         playerSummaryText(p) +
                                         ". Hráč je mladý a tým si jej cení alespoň na 2,100,000€.");
    EXPECT_EQ(club(w, 1).purchases[1].price, 2'100'000);
    EXPECT_EQ(club(w, 1).purchases[1].state, 1);
}

// The hint of a refused price is a sentence of its own after the refusal's full stop, whichever
// reason decided the price, in a purchase and in a swap alike.
TEST(RefusedPrice, EachReasonReadsAsASentenceOfItsOwn) {
    struct Case {
        const char* name;
        int8_t age, skill;
        std::string hint;  // "%s" is the selling club's short name
    };
    const Case cases[] = {
        {"young", 19, 20, " Hráč je mladý a tým si jej cení alespoň na "},
        {"key player", 27, 45, " Hráč je v týmu oporou a %s si jej cení alespoň na "},
        {"neither", 27, 20, " Tým si hráče cení alespoň na "},
    };
    // The hint followed by a grouped amount and the one full stop that ends the box.
    auto expectRefusal = [](const std::string& text, const std::string& refusal, const std::string& hint) {
        // An ASSERT inside the lambda leaves only the lambda, which is enough here: it keeps
        // substr below from cutting at a position that does not fit the text.
        ASSERT_TRUE(text.starts_with(refusal + hint)) << text;
        // regex_match has to use up the whole rest of the text, so a second full stop or any words
        // after the amount fail.
        EXPECT_TRUE(std::regex_match(text.substr(refusal.size() + hint.size()),
                                     std::regex("[1-9][0-9]{0,2}(,[0-9]{3})*€\\.")))
            << text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            World& w = buildMarketWorld();
            ScopedScriptedPort port;
            port.answers = {"Zrušit"};
            Thrac& p = club(w, 2).players[19];
            p.age = c.age;
            p.fs = p.ts = c.skill;
            // The lowest factor of the three cases, 1.05, already asks 1,050,000, far above the
            // bid of 100,000, so each case is refused on price.
            p.value = 1'000'000;
            openPurchase(w, 1, 1, "beta", "abc1", p.name, 100'000, 1);
            stepPurchaseNegotiation(w, 1, 1);
            ASSERT_GE(port.boxes.size(), 1u);
            expectRefusal(
                port.boxes[0].text,
                "Tým FK Beta odmítl Vaši nabídku 100,000€ za hráče jménem " + playerSummaryText(p) + ".",
                fmt::sprintf(c.hint, "Beta"));
        }
        {
            World& w = buildMarketWorld();
            ScopedScriptedPort port;
            Thrac& wanted = club(w, 3).players[19];
            wanted.age = c.age;
            wanted.fs = wanted.ts = c.skill;
            // Even with the lowest factor, 1.05, the partner asks 2,100,000, while the user offers
            // 1,000,000 in value plus 10,000 in cash.
            wanted.value = 2'000'000;
            Thrac& offered = club(w, 1).players[5];
            offered.value = 1'000'000;
            // fileUserSwap returns its refusal as a text, so an empty string means that the swap
            // was filed, here in slot 1.
            ASSERT_EQ(fileUserSwap(w, "gama", "abc1", offered.name.str(), wanted.name.str(), 10'000), "");
            stepSwapNegotiation(w, 1, 1);
            // A swap refused on price offers no way to raise the bid: the refusal is followed only
            // by the notice that the swap is off.
            ASSERT_EQ(port.boxes.size(), 2u);
            expectRefusal(port.boxes[0].text,
                          "Tým FK Gama odmítl Vaši nabídku " + playerDisplayName(offered.name.str()) +
                              " + 10,000€ za hráče jménem " + playerDisplayName(wanted.name.str()) + ".",
                          fmt::sprintf(c.hint, "Gama"));
        }
    }
}

// The user buys gama's defender of slot 3 in the final step; each case damages one condition.
struct CheckCase {
    const char* name;
    void (*change)(World&);
    std::vector<std::string> checkBoxes;  // the failed checks' questions, in order
};

// Gives players of gama, the selling club, the small positive value that marks a youth player.
// They stay in the squad, but the final checks no longer count them, so a case can thin out the
// squad without emptying slots.
void youth(World& w, std::initializer_list<int> slots) {
    for (int s : slots) club(w, 3).players[size_t(s)].value = 40;
}

TEST(FinalChecks, EachCheckAtItsBoundary) {
    constexpr int32_t kPrice = 3'000'000;
    const std::string money = "Nemáte dost peněz, chcete jeden týden počkat?";
    const std::string room = "Nemáte volné místo mezi náhradníky. Chcete týden počkat?";
    const std::string few =
        "Tým má příliš málo hráčů a žádný hráč momentálně nemůže odejít. Chcete týden počkat?";
    const std::string cover =
        "Tým si nemůže dovolit Vám hráče prodat, nemá dostatek náhradníků na tomto postu. Chcete týden "
        "počkat?";
    const std::string bench =
        "Tento tým nemůže hráče pustit, protože by neměl dostatek hráčů na lavičce. Chcete jeden týden "
        "počkat?";
    const CheckCase cases[] = {
        {"money exactly the price", [](World& w) { club(w, 1).money = kPrice; }, {}},
        {"one euro short", [](World& w) { club(w, 1).money = kPrice - 1; }, {money}},
        {"squad slot 30 taken", [](World& w) { club(w, 1).players[30] = club(w, 1).players[24]; }, {room}},
        {"17 regular players",
         [](World& w) {
             // Seven of gama's 24 players become youth, which leaves 24 - 7 = 17 regular players,
             // the fewest with which the sale still passes.
             youth(w, {1, 12, 20, 16, 18, 19, 22});
         },
         {}},
        {"16 regular players",
         [](World& w) {
             youth(w, {1, 12, 20, 16, 18, 19, 22, 23});
         },
         {few}},
        {"three reserve defenders", [](World& w) { youth(w, {24}); }, {}},
        {"two reserve defenders",
         [](World& w) {
             // Slot 24 alone leaves three reserve defenders, which is enough in the case above.
             // Slot 21 takes away one more, and two are too few.
             youth(w, {21, 24});
         },
         {cover}},
        {"a youth defender in the eleven",
         [](World& w) {
             // Three reserve defenders are left, as in the case that passes, but the youth player
             // among the defenders of the eleven needs cover himself, so the sale fails.
             youth(w, {2, 24});
         },
         {cover}},
        {"a loaned defender in the eleven",
         [](World& w) {
             youth(w, {24});
             // A loan counts against the cover in the same way as youth does, although the
             // player's value is untouched.
             club(w, 3).players[4].loanMatches = 3;
         },
         {cover}},
        {"15 outfield players",
         [](World& w) {
             youth(w, {14, 15, 16, 18, 19, 22});
         },
         {}},
        {"14 outfield players",
         [](World& w) {
             // One outfield player fewer than in the case that passes. The squad still has 24 - 7
             // = 17 regular players, so the check on their number stays quiet and only the bench
             // question appears.
             youth(w, {14, 15, 16, 18, 19, 22, 23});
         },
         {bench}},
        {"everything at once",
         [](World& w) {
             club(w, 1).money = 0;
             club(w, 1).players[30] = club(w, 1).players[24];
             // Twelve regular players are left, so the outfield is below 15 as well. The bench
             // question is still not expected: the list ends with the one about cover.
             youth(w, {1, 12, 20, 14, 15, 16, 18, 19, 21, 22, 23, 24});
         },
         {money, room, few, cover}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        World& w = buildMarketWorld();
        c.change(w);
        // A copy, because the sale moves gama's players between slots and a reference to slot 3
        // would then show somebody else.
        const Thrac player = club(w, 3).players[3];
        openPurchase(w, 1, 1, "gama", "abc1", player.name, kPrice, 3);
        ScopedScriptedPort port;
        // The questions of the checks are the boxes whose first button is "Zrušit". Refusing one
        // does not stop the checks after it, which is why the last case can expect four questions
        // from a single step.
        port.chooser = [](const ScriptedUiPort::ShownBox& b) {
            return b.button1 == "Zrušit" ? "Zrušit" : "Ano";
        };
        stepPurchaseNegotiation(w, 1, 1);
        std::vector<std::string> shown;
        for (const auto& b : port.boxes)
            if (b.button1 == "Zrušit") {
                shown.push_back(b.text);
                EXPECT_EQ(b.button2, "Počkat");
            }
        EXPECT_EQ(shown, c.checkBoxes);
        const bool executed = c.checkBoxes.empty();
        // The slot is emptied by a sale and by a cancellation alike, so only the buyer's squad and
        // the last box tell the two apart.
        EXPECT_EQ(club(w, 1).purchases[1].state, 0);
        EXPECT_EQ(playerSlotByName(club(w, 1), player.name.str()) > 0, executed);
        EXPECT_EQ(texts(port).back(),
                  executed ? playerDisplayName(player.name.str()) +
                                 " z týmu FK Gama byl koupen klubem FK Alfa za 3,000,000 €."
                           : playerDisplayName(player.name.str()) + " zůstává v týmu FK Gama.");
    }
}

TEST(FinalChecks, WaitingAWeekOnceThenTheCancellingTexts) {
    World& w = buildMarketWorld();
    // The money stays at 10 through both steps, so the same check fails again after the wait.
    club(w, 1).money = 10;
    openPurchase(w, 1, 1, "gama", "abc1", club(w, 3).players[3].name, 3'000'000, 3);
    ScopedScriptedPort port;
    port.answers = {"OK", "Ano", "Počkat", "OK", "Ano", "OK", "OK"};
    stepPurchaseNegotiation(w, 1, 1);
    EXPECT_EQ(club(w, 1).purchases[1].state, 3);
    // A wait leaves the purchase in state 3, so the next step runs the final checks again. The
    // count kept in waited is what takes the wait away from the second question.
    EXPECT_EQ(club(w, 1).purchases[1].waited, 1);
    stepPurchaseNegotiation(w, 1, 1);
    EXPECT_EQ(club(w, 1).purchases[1].state, 0);
    const std::vector<std::string> buttons = {port.boxes[1].button2, port.boxes[4].button2};
    EXPECT_EQ(buttons, (std::vector<std::string>{"Počkat", "Ne"}));  // the second question offers no wait
    EXPECT_EQ(port.boxes[5].text, "Nemáte dostatek peněz. Přestup je zrušen.");
    EXPECT_EQ(port.boxes[5].button1, "OK");
}

TEST(Execution, RepairsTheSellersSquadAndRoundsPricesBetweenComputerClubs) {
    World& w = buildMarketWorld();
    Ttym& gama = club(w, 3);
    gama.players[21].fs = gama.players[21].ts = 45;  // a reserve defender better than the bench
    // Reads the squad at the moment of the call: the names taken before the sale are the
    // expectation, those taken after it the result.
    const auto name = [&](int s) { return gama.players[size_t(s)].name.str(); };
    // Expected after the sale in slots 2, 13, 17 and 21: the strong reserve of slot 21 takes the
    // sold player's place, the man of 17 goes to 21, the last man of 24 fills 17, and 13 stays
    // where he was. Slot 24 is then empty, so the squad has no gap.
    const std::vector<std::string> expected = {name(21), name(13), name(24), name(17)};
    openPurchase(w, 2, 1, "gama", "abc1", gama.players[2].name, 1'234'567, 3);
    stepPurchaseNegotiation(w, 2, 1);
    EXPECT_EQ((std::vector<std::string>{name(2), name(13), name(17), name(21)}), expected);
    EXPECT_TRUE(gama.players[24].name.empty());
    // The agreed 1,234,567 is settled as 1,230,000. Both accounts and the reported fee have to use
    // the same rounded sum, or money would appear or vanish.
    EXPECT_EQ(gama.money, test::kStartMoney + 1'230'000);
    EXPECT_EQ(club(w, 2).money, test::kStartMoney - 1'230'000);
    EXPECT_EQ(w.dailyTransfers.at(0).fee, 1'230'000);
}

TEST(Execution, AClubWithoutShortNameGetsOneFromItsName) {
    struct Case {
        const char* name;
        const char* shortName;
    };
    // The last word is the short name, unless it is as short as "Ba", when the word before it is
    // kept too. A single long word is cut after 20 letters, with an accented letter counting as
    // one.
    const Case cases[] = {{"FK Dolní Lhota", "Lhota"},
                          {"Sokol Na Výsluní", "Výsluní"},
                          {"AC Vy Ba", "Vy Ba"},
                          {"Xyz", "Xyz"},
                          {"Tělovýchovnájednotaabcdefgh", "Tělovýchovnájednotaa"}};
    for (const Case& c : cases) EXPECT_EQ(shortNameFromName(c.name), c.shortName) << c.name;
}

// Talks about players or clubs that can no longer be found end without money, copies or reports.
TEST(VanishedParties, NegotiationsEndQuietly) {
    World& w = buildMarketWorld();
    ScopedScriptedPort port;
    // Each state is tried twice: with a known club that lacks the player, and with a club that
    // cannot be found at all.
    for (int8_t state : {1, 2, 3}) {
        openPurchase(w, 1, 1, "gama", "abc1", "Nikdo ,Takový", 1'000'000, state);
        stepPurchaseNegotiation(w, 1, 1);
        EXPECT_EQ(club(w, 1).purchases[1].state, 0) << int(state);
        openPurchase(w, 1, 1, "neznamy", "abc2", "Nikdo ,Takový", 1'000'000, state);
        stepPurchaseNegotiation(w, 1, 1);
        EXPECT_EQ(club(w, 1).purchases[1].state, 0) << int(state);
    }
    // A sale whose bid carries "*" is removed; a listing keeps its player.
    club(w, 3).sales[1] = {"horni", "abc2*", 500'000, 4, "Nikdo ,Takový", 0, 3, 1000};
    // This listing has no bidder. Its price of 400,000 identifies it when it moves up into slot 1
    // after the bid before it is removed.
    club(w, 3).sales[2] = {"", "", 400'000, 1, club(w, 3).players[22].name, 0, 0, 0};
    stepSaleSlot(w, 3, 1);
    EXPECT_EQ(club(w, 3).sales[1].price, 400'000);
    // A regional bidder missing from the country's list at the final step.
    club(w, 3).sales[1] = {"Výběr Nikde", "rtymy", 300'000, 4, club(w, 3).players[22].name, 0, 3, 1000};
    stepSaleSlot(w, 3, 1);
    // Unlike the "*" bid above, this sale belongs to a real listing: only the bidder is dropped,
    // and the player is open to bids again in state 1.
    EXPECT_EQ(club(w, 3).sales[1].state, 1);
    EXPECT_TRUE(club(w, 3).sales[1].club.empty());
    // Swaps whose players left.
    club(w, 2).swaps[1] = {"gama", "abc1", 0, 0, 1, "Nikdo ,Takový", club(w, 3).players[5].name,
                           0,      0,      0, 0, 0};
    stepSwapNegotiation(w, 2, 1);
    EXPECT_EQ(club(w, 2).swaps[1].state, 0);
    // The same loss at the final step, this time on the partner's side and with the contract terms
    // already agreed.
    club(w, 2).swaps[1] = {"gama",          "abc1", 0, 0, 3, club(w, 2).players[5].name,
                           "Nikdo ,Takový", 0,      3, 1, 3, 1};
    stepSwapNegotiation(w, 2, 1);
    EXPECT_EQ(club(w, 2).swaps[1].state, 0);

    // One port and one world serve all the talks above, so a box, a report or a payment from any
    // of them would show up here.
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_TRUE(w.dailyTransfers.empty());
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(club(w, s).money, test::kStartMoney);
}

TEST(UserAnswers, AnAnswerNotOfferedCountsAsTheNegativeOne) {
    struct Case {
        int32_t waited;
        const char* answer;
    };
    // Three ways to miss the offered buttons: a word that is on none of them, a wait asked for
    // after it has been used up, and an empty answer.
    for (const Case& c : {Case{0, "Možná"}, Case{1, "Počkat"}, Case{0, ""}}) {
        World& w = buildMarketWorld();
        ScopedScriptedPort port;
        port.answers = {c.answer};
        PurchaseSlot& p = openPurchase(w, 2, 1, "alfa", "abc1", club(w, 1).players[20].name, 500'000, 1);
        p.waited = c.waited;
        stepPurchaseNegotiation(w, 2, 1);
        EXPECT_EQ(club(w, 2).purchases[1].state, 0) << c.answer;
        EXPECT_EQ(texts(port).back(),
                  playerDisplayName(club(w, 1).players[20].name.str()) + " zůstává ve Vašem týmu.");
    }
}

TEST(UserAnswers, BatchSimulationRefusesOffersForTheUsersPlayersSilently) {
    World& w = buildMarketWorld();
    w.simulationMode = true;
    ScopedScriptedPort port;
    openPurchase(w, 2, 1, "alfa", "abc1", club(w, 1).players[20].name, 500'000, 1);
    stepPurchaseNegotiation(w, 2, 1);
    EXPECT_EQ(club(w, 2).purchases[1].state, 0);
    club(w, 2).swaps[1] = {"alfa", "abc1", 0, 0, 1, club(w, 2).players[5].name, club(w, 1).players[5].name,
                           0,      0,      0, 0, 0};
    stepSwapNegotiation(w, 2, 1);
    EXPECT_EQ(club(w, 2).swaps[1].state, 0);
    EXPECT_TRUE(port.boxes.empty());

    // simulationMode is still on, so this setting alone brings back the question and the closing
    // message for the same offer.
    w.showOffersForMyPlayers = true;
    openPurchase(w, 2, 1, "alfa", "abc1", club(w, 1).players[20].name, 500'000, 1);
    stepPurchaseNegotiation(w, 2, 1);
    EXPECT_EQ(port.boxes.size(), 2u);
}

TEST(SaleStep, ALeagueClubsBidForAListedPlayerWaitsOnce) {
    World& w = buildMarketWorld();
    ASSERT_EQ(fileUserListing(w, club(w, 1).players[20].name.str(), 700'000), "");
    SaleSlot& s = club(w, 1).sales[1];
    // The bid is written into the listing by hand: state 2 with a club and a league is a bid that
    // waits for the user's answer.
    s.club = "beta";
    s.league = "abc1";
    s.state = 2;
    ScopedScriptedPort port;
    port.answers = {"Počkat", "Počkat"};
    stepSaleSlot(w, 1, 1);
    EXPECT_EQ(s.state, 2);
    EXPECT_EQ(s.waited, 1);
    stepSaleSlot(w, 1, 1);
    ASSERT_EQ(port.boxes.size(), 3u);
    EXPECT_EQ(port.boxes[0].title, "Nabídka na hráče z trhu");
    EXPECT_EQ(port.boxes[0].button2, "Počkat");
    EXPECT_EQ(port.boxes[1].button2, "Ne");  // no second wait; "Počkat" now means no
    // A refusal removes the bidder but not the listing, which goes back to state 1 for the next
    // bid.
    EXPECT_EQ(s.state, 1);
    EXPECT_TRUE(s.club.empty());
    EXPECT_EQ(club(w, 2).purchases[0].state, 0);
}

// A bid from outside for a player the user never listed carries "*" also from a league of a
// five-character code (a split bottom division). Refused, its slot goes and the player stays
// unlisted, so a league club's later offer for him is a plain offer, as is one made while another
// outside bid is pending.
TEST(SaleStep, ARefusedOutsideBidLeavesThePlayerUnlisted) {
    World& w = buildMarketWorld();
    const Text<40> name = club(w, 1).players[22].name;
    auto outsideBid = [&] {
        SaleSlot& s = club(w, 1).sales[1];
        s.player = name;
        s.price = 800'000;
        placeBid(s, "horni", "abc21*");
    };
    auto titles = [](const ScriptedUiPort& port) {
        std::vector<std::string> out;
        for (const auto& b : port.boxes) out.push_back(b.title);
        return out;
    };
    // The title tells the two kinds of offer apart: a listed player's would end in "z trhu". Each
    // refused offer shows two boxes, the question and the closing message.
    const std::vector<std::string> plain(2, "Nabídka na hráče");
    ScopedScriptedPort port;
    port.answers = {"Ne", "Ne", "Ne"};
    outsideBid();
    stepSaleSlot(w, 1, 1);
    EXPECT_EQ(titles(port), plain);
    EXPECT_EQ(club(w, 1).sales[1].state, 0);
    EXPECT_TRUE(club(w, 1).sales[1].player.empty());

    port.boxes.clear();
    openPurchase(w, 2, 1, "alfa", "abc1", name, 500'000, 1);
    stepPurchaseNegotiation(w, 2, 1);
    EXPECT_EQ(titles(port), plain);

    port.boxes.clear();
    // The outside bid fills a sale slot with the player's name, yet the league club's offer must
    // not take him for a listed player.
    outsideBid();
    openPurchase(w, 2, 1, "alfa", "abc1", name, 500'000, 1);
    stepPurchaseNegotiation(w, 2, 1);
    EXPECT_EQ(titles(port), plain);
}

TEST(SaleStep, TheUsersBidIsTakenAtTheListingPrice) {
    World& w = buildMarketWorld();
    club(w, 4).sales[1] = {"", "", 650'000, 1, club(w, 4).players[22].name, 0, 0, 0};
    // From here three steps complete the sale: the price is accepted (state 3), the contract is
    // agreed (state 4), and the transfer is carried out and the slot emptied.
    ASSERT_TRUE(bidOnListing(w, 4, 1));
    ScopedScriptedPort port;
    stepSaleSlot(w, 4, 1);
    EXPECT_EQ(club(w, 4).sales[1].state, 3);
    stepSaleSlot(w, 4, 1);
    EXPECT_EQ(club(w, 4).sales[1].state, 4);
    EXPECT_EQ(port.contractRequests.size(), 1u);
    stepSaleSlot(w, 4, 1);
    EXPECT_EQ(club(w, 4).sales[1].state, 0);
    EXPECT_EQ(club(w, 1).money, test::kStartMoney - 650'000);
    EXPECT_EQ(club(w, 4).money, test::kStartMoney + 650'000);
    // The sale slot is already empty, so the name is read from slot 25, the first free place
    // behind the user's 24 players.
    EXPECT_EQ(texts(port).back(), playerDisplayName(club(w, 1).players[25].name.str()) +
                                      " z týmu FK Delta byl koupen klubem FK Alfa za 650,000 €.");
}

TEST(SwapStep, ThePartnersValueRule) {
    struct Case {
        const char* name;
        int offeredAge;
        int32_t offeredValue, ownerPays, partnerPays;
        bool accepted;
    };
    // The wanted player is 40: factor 0.75, so 1,000,000 asks exactly 750,000.
    const Case cases[] = {
        {"equal", 28, 700'000, 50'000, 0, true},
        {"one euro short", 28, 700'000, 49'999, 0, false},
        {"partner pays too", 28, 900'000, 0, 150'000, true},
        {"partner pays one more", 28, 900'000, 0, 150'001, false},
        {"offered player of 32", 32, 90'000'000, 0, 0, false},
    };
    for (const Case& c : cases) {
        World& w = buildMarketWorld();
        Thrac& wanted = club(w, 3).players[19];
        wanted.age = 40;
        wanted.value = 1'000'000;
        Thrac& offered = club(w, 2).players[5];
        offered.age = int8_t(c.offeredAge);
        offered.value = c.offeredValue;
        club(w, 2).swaps[1] = {"gama", "abc1", c.ownerPays, c.partnerPays, 1, offered.name, wanted.name, 0, 0,
                               0,      0};
        stepSwapNegotiation(w, 2, 1);
        EXPECT_EQ(club(w, 2).swaps[1].state, c.accepted ? 2 : 0) << c.name;
    }
}

TEST(SwapStep, RefusalsToldToTheUserAsOwner) {
    World& w = buildMarketWorld();
    ScopedScriptedPort port;
    Thrac& wanted = club(w, 3).players[19];
    wanted.fs = wanted.ts = 45;  // a key player of gama
    wanted.value = 2'000'000;
    wanted.age = 27;
    Thrac& offered = club(w, 1).players[5];
    offered.value = 1'000'000;
    ASSERT_EQ(fileUserSwap(w, "gama", "abc1", offered.name.str(), wanted.name.str(), 10'000), "");
    stepSwapNegotiation(w, 1, 1);
    // 2,000,000 x 1.3 x 1.05 = 2,730,000, a unit of 100,000 above.
    EXPECT_EQ(texts(port), (std::vector<std::string>{
                               "Tým FK Gama odmítl Vaši nabídku " + playerDisplayName(offered.name.str()) +
                                   " + 10,000€ za hráče jménem " + playerDisplayName(wanted.name.str()) +
                                   ". Hráč je v týmu oporou a Gama si jej cení alespoň na 2,800,000€.",
                               "Výměna se neuskuteční."}));

    port.boxes.clear();
    Thrac& weak = club(w, 1).players[20];  // a reserve, far below gama's eleven
    // The first swap has left slot 1 free again. No sum makes up for a player the partner has no
    // use for, so the refusal names no price.
    ASSERT_EQ(fileUserSwap(w, "gama", "abc1", weak.name.str(), wanted.name.str(), 90'000'000), "");
    stepSwapNegotiation(w, 1, 1);
    EXPECT_EQ(texts(port), (std::vector<std::string>{"Tým FK Gama nemá zájem o Vašeho hráče jménem " +
                                                         playerDisplayName(weak.name.str()) + ".",
                                                     "Výměna se neuskuteční."}));
    EXPECT_EQ(club(w, 1).swaps[1].state, 0);
}

TEST(SwapStep, AWaitInTheFirstQuestionLeavesTheLastOneItsWait) {
    World& w = buildMarketWorld();
    club(w, 2).swaps[1] = {"alfa", "abc1", 0, 0, 1, club(w, 2).players[10].name, club(w, 1).players[18].name,
                           0,      0,      0, 0, 0};
    ScopedScriptedPort port;
    port.chooser = [](const ScriptedUiPort::ShownBox& b) { return b.button2 == "Počkat" ? "Počkat" : "Ano"; };
    port.answers = {"Počkat", "Ano"};
    std::vector<std::string> questions;
    // The limit of five calls turns a swap that never finishes into a failed expectation instead
    // of an endless loop.
    for (int call = 0; call < 5 && club(w, 2).swaps[1].state != 0; ++call) stepSwapNegotiation(w, 2, 1);
    for (const auto& b : port.boxes)
        if (!b.button3.empty() || b.button2 == "Ne") questions.push_back(b.button2);
    // The first question may be put off once and then offers only "Ne". The last question starts
    // with a wait of its own, so the earlier one must not be counted against it.
    EXPECT_EQ(questions, (std::vector<std::string>{"Počkat", "Ne", "Počkat", "Ne"}));
    EXPECT_EQ(club(w, 2).swaps[1].state, 0);
    // A swap is reported as two transfers, one for each player.
    EXPECT_EQ(w.dailyTransfers.size(), 2u);
}

TEST(SwapStep, AnOutsidePartnerOfALowerLeagueAsksAtLeast65Percent) {
    World& w = buildMarketWorld();
    Ttym dolni;
    findTeam("dolni", dolni);
    const Thrac& wanted = dolni.players[3];
    const int32_t atUserLevel = playerValue(1, wanted.fs, wanted.ts);
    const long double asked = atUserLevel * 1.05L * 0.65L;
    Thrac& offered = club(w, 2).players[13];
    // One euro on either side of the rounded price. The price itself is left out, since rounding
    // may have put it just above or just below the exact sum.
    for (int32_t delta : {-1, 1}) {
        offered.value = roundToInt(asked) + delta;
        club(w, 2).swaps[1] = {"dolni", "abc2", 0, 0, 1, offered.name, wanted.name, 0, 0, 0, 0, 0};
        stepSwapNegotiation(w, 2, 1);
        EXPECT_EQ(club(w, 2).swaps[1].state, delta > 0 ? 2 : 0) << delta;
        // An accepted swap stays in the slot in state 2, so it is cleared by hand.
        club(w, 2).swaps[1] = SwapSlot{};
    }
}

}  // namespace
}  // namespace kvr
