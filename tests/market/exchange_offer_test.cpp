/*
 * Checks how the user offers one of his own players in exchange for another club's player.
 * Candidates are picked by position and marked offerable or not, the refusals give the reasons,
 * and offerExchange either shows those or asks for an amount and a confirmation before it fills a
 * swap slot. A scripted port supplies the answers and records the boxes.
 */
#include "market/exchange_offer.h"

#include <gtest/gtest.h>

#include "market/negotiation_slots.h"
#include "market_fixture.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {

TEST(ExchangeOffer, CandidatesPlayTheWantedPositionAndGreyRowsShowTheirReasons) {
    World& w = buildMarketWorld();
    Ttym& user = club(w, 1);
    const Thrac wanted = club(w, 2).players[2];          // "O"
    user.players[13].value = 49;                         // youth value: left out
    user.players[17].loanMatches = 3;                    // on loan from outside: left out
    openSale(user, user.players[21].name.str(), 1000);   // listed: grey
    user.players[24].career.back().club = "Alfa, Beta";  // moved this season: grey
    user.players[2].salary = 1108571;
    user.players[2].contractYears = 3;
    std::vector<int32_t> slots;
    std::vector<bool> offerable;
    for (const ExchangeCandidate& c : exchangeCandidates(w, wanted)) {
        slots.push_back(c.slot);
        offerable.push_back(c.offerable);
        EXPECT_EQ(c.cells.size(), 8u);
    }
    // In a squad of 24 the layout puts "O" in slots 2 to 5, 13, 17, 21 and 24; 13 and 17 were
    // ruled out above, while the grey 21 and 24 keep their rows.
    EXPECT_EQ(slots, (std::vector<int32_t>{2, 3, 4, 5, 21, 24}));
    EXPECT_EQ(exchangeCandidates(w, wanted).front().cells[7], "3r/1,108,571€/m");
    EXPECT_EQ(offerable, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(exchangeRefusals(w, 21),
              std::vector<std::string>{"Tento hráč je na trhu, nemůžete ho tedy vyměnit."});

    // Several reasons: every one gets its box, and nothing is filed.
    user.players[21].career.back().club = "Beta, Alfa";
    // The third reason sits in another club's slots: gama already has a swap open for this player,
    // though the user's own swap list is empty.
    openSwap(club(w, 3), "alfa", "abc1", "Jiný ,Hráč", user.players[21].name.str(), 0, 0);
    ScopedScriptedPort port;
    EXPECT_FALSE(offerExchange(w, club(w, 2), 2, w.currentLeague, 21));
    EXPECT_EQ(port.boxes.size(), 3u);
    EXPECT_TRUE(port.amountPresets.empty());
    EXPECT_EQ(user.swaps[1].state, 0);

    // A user without a player of that position sees no rows.
    for (int s = 1; s <= kSquadSize; ++s)
        if (user.players[size_t(s)].position == "O") user.players[size_t(s)].position = "Z";
    EXPECT_TRUE(exchangeCandidates(w, wanted).empty());
}

TEST(ExchangeOffer, AnOfferTakesTheLowestFreeSwapSlotAndMayPayNothing) {
    World& w = buildMarketWorld();
    Ttym& user = club(w, 1);
    openSwap(user, "gama", "abc1", "Můj ,A", "Cizí ,A", 0, 0);
    openSwap(user, "gama", "abc1", "Můj ,B", "Cizí ,B", 0, 0);
    const Ttym other = club(w, 2);
    struct Case {
        int32_t amount;
        const char* answer;
        bool filed;
    } cases[] = {{-1, "Ano", false}, {500, "Ne", false}, {0, "Ano", true}};
    // The cases share one world, so their order matters: -1 at the amount box and "Ne" at the
    // confirmation must leave slot 3 free for the last case. Had either filed a swap, the final
    // offer would land in slot 4.
    for (const Case& c : cases) {
        ScopedScriptedPort port;
        port.amountAnswers = {c.amount};
        port.answers = {"OK", c.answer};
        EXPECT_EQ(offerExchange(w, other, 2, w.currentLeague, 3), c.filed) << c.amount;
        EXPECT_EQ(port.amountPresets, std::vector<int32_t>{0});
    }
    const SwapSlot& s = user.swaps[3];
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(s.ownPlayer, user.players[3].name);
    EXPECT_EQ(s.partnerPlayer, other.players[2].name);
    EXPECT_EQ(s.club, "beta");
    EXPECT_EQ(s.league, "abc1");
    EXPECT_EQ(s.ownerPays, 0);
    EXPECT_EQ(s.partnerPays, 0);
    EXPECT_EQ(user.swaps[4].state, 0);
}

}  // namespace kvr::test
