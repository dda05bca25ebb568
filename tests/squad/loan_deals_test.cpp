// Loans from the card on the small market world: lending, borrowing, the reserve team's free loan
// and sending back.
#include "squad/loan_deals.h"

#include <gtest/gtest.h>

#include "market/market_fixture.h"
#include "market/market_rules.h"
#include "season/season_fixtures.h"
#include "world/formatting.h"
#include "world/frame_state.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"
#include "world/team_store.h"

namespace kvr::test {

namespace {

// Both skills get the same number, so the average is exactly `half`. The value is then worked out
// again, because rules such as the youth refusal read it and a leftover figure would no longer fit
// the skills.
void setSkills(Thrac& p, int half) {
    p.fs = p.ts = int8_t(half);
    p.value = playerValue(1, p.fs, p.ts);
}

}  // namespace

TEST(LoanOut, TheSixthLoanAndAnInjuredPlayer) {
    World& w = buildMarketWorld();
    Ttym t = club(w, 1);
    // A negative value marks a player lent inside the league, the number being the borrower's
    // slot: -2 stands for club 2. Slots 20 to 24 make five such loans, so lending slot 17 would be
    // the sixth.
    for (int s = 20; s <= 24; ++s) t.players[size_t(s)].value = -2;
    auto refusals = loanOutRefusals(w, t, 17);
    ASSERT_FALSE(refusals.empty());
    EXPECT_EQ(refusals[0], "Nemůžete poslat na hostování více jak pět hráčů.");
    // Loans to clubs outside the league do not count.
    t.players[24].value = 5000;
    // A loan outside the league keeps a positive value and is known by the club named in loanedTo.
    // The count therefore drops from five to four and slot 17 may go.
    t.players[24].loanedTo = "Jinde";
    EXPECT_TRUE(loanOutRefusals(w, t, 17).empty());
    t.players[17].injury = 3;
    EXPECT_EQ(loanOutRefusals(w, t, 17),
              std::vector<std::string>{
                  "Tento hráč je v současné době zraněn, žádný tým nyní nebude mít zájem o jeho hostování."});
    // Another refusal keeps the injury quiet.
    t.players[17].value = 40;
    // The injury of 3 matches is still set here, while the value of 40 makes him a youth player.
    // The list must hold the youth refusal and no text about the injury.
    const auto youth = loanOutRefusals(w, t, 17);
    EXPECT_NE(std::find(youth.begin(), youth.end(), "Nemůžete poslat na hostování dorostence."), youth.end());
    EXPECT_EQ(std::find_if(youth.begin(), youth.end(),
                           [](const std::string& r) { return r.find("zraněn") != std::string::npos; }),
              youth.end());
}

TEST(LoanOut, SharesRolesAndLengths) {
    World& w = buildMarketWorld();
    // With 12 of 48 rounds played, the next one is round 13. A loan to mid-season lasts 24 - 12 =
    // 12 matches.
    setLeagueRounds(w, 48, 12);  // 24 to the half: 12 rounds left to it
    Ttym t = club(w, 1);
    struct Case {
        int half, base, share;
    } cases[] = {{40, 100, 100}, {35, 50, 50}, {34, 40, 50}};
    // The base share falls with his skill, but the offer need not repeat it: at 34 the base is 40
    // while the club still offers 50. The other two rows pass the base through unchanged.
    for (const Case& c : cases) {
        setSkills(t.players[17], c.half);
        EXPECT_EQ(baseLoanShare(t, 17), c.base) << c.half;
        // The list {2} stands in for the result of the search, so club 2 makes the first offer
        // whether or not it would have been interested.
        EXPECT_EQ(loanOutOffers(w, t, 17, {2})[0].share, c.share) << c.half;
    }
    setSkills(t.players[17], 45);  // clearly better than their defenders: to mid-season
    EXPECT_EQ(loanOutOffers(w, t, 17, {2})[0].length, 12);
    setSkills(t.players[17], 38);  // he would sit on their bench: to the end
    // Both ends count: rounds 13 to 48 are 36 matches, hence the + 1.
    EXPECT_EQ(loanOutOffers(w, t, 17, {2})[0].length, 48 - 13 + 1);
}

TEST(LoanOut, JitteredFees) {
    // The first argument is a roll that moves the price one percent a step around 10: 0 gives 90%,
    // 10 gives 100% and 20 gives 110%. A roll of 21 starts the scale again at 90%, so a raw random
    // number can be passed in.
    EXPECT_EQ(jitterPrice(0, 100000), 90000);
    EXPECT_EQ(jitterPrice(10, 100000), 100000);
    EXPECT_EQ(jitterPrice(20, 100000), 110000);
    EXPECT_EQ(jitterPrice(21, 100000), 90000);
    // The middle roll must hand back the exact price. Dividing by 100 before multiplying would
    // turn 9999 into 9900.
    EXPECT_EQ(jitterPrice(10, 9999), 9999);
}

TEST(LoanOut, FullOrLoanedUpClubsAreNeverInterested) {
    World& w = buildMarketWorld();
    Ttym t = club(w, 1);
    setSkills(t.players[17], 38);
    // This is the list before the two clubs are changed. It proves that clubs 2 and 3 drop out
    // below because of their squads and not because of the player.
    EXPECT_EQ(interestedClubs(w, t, 17), (std::vector<int32_t>{2, 3, 4}));
    fillSquad(club(w, 2), 1, 36, 27);
    // Three records borrowed from club 4: the value -4 names the owner's slot and the contract -5
    // means five matches left. Club 3 then has its fill of loans, while club 2 is out through its
    // refilled squad.
    for (int s = 22; s <= 24; ++s) {
        club(w, 3).players[size_t(s)].value = -4;
        club(w, 3).players[size_t(s)].contractYears = -5;
    }
    EXPECT_EQ(interestedClubs(w, t, 17), (std::vector<int32_t>{4}));
}

TEST(LoanOut, AcceptingMovesThePlayerAndTheMoneyOnce) {
    World& w = buildMarketWorld();
    setLeagueRounds(w, 30, 0);
    ScopedScriptedPort port;
    Ttym t = club(w, 1);
    setSkills(t.players[17], 38);
    t.players[17].salary = 10000;
    // The scripted answer is an index into the offers shown, so 0 takes the first; -1 would take
    // none.
    port.loanOfferAnswers = {0};
    // Both balances are read before the deal, since lendPlayer changes the user's copy t and the
    // borrower's record in the world.
    const int64_t money = t.money, theirs = club(w, 2).money;
    const CardOutcome out = lendPlayer(w, t, 17);
    ASSERT_TRUE(out.changed);
    ASSERT_EQ(port.loanOffersShown.size(), 1u);
    const LoanOffer offer = port.loanOffersShown[0][0];
    const Thrac& mine = t.players[17];
    // The deal picks the slot in the borrower's squad, so he has to be found by name. The lookup
    // gives 0 when there is no such player.
    const int32_t j = playerSlotByName(club(w, 2), mine.name.str());
    ASSERT_GT(j, 0);
    const Thrac& theirsCopy = club(w, 2).players[size_t(j)];
    // The two records point at each other: the owner's holds -2 for the borrower, the borrower's
    // -1 for the owner. The length sits in the injury field on the owner's side and as a negative
    // contract on the borrower's.
    EXPECT_EQ(mine.value, -2);
    EXPECT_EQ(mine.injury, offer.length);
    EXPECT_EQ(theirsCopy.value, -1);
    EXPECT_EQ(theirsCopy.contractYears, -offer.length);
    // The two clubs split the salary between them, and rounding must neither lose nor add anything
    // to the 10000.
    EXPECT_EQ(mine.salary + theirsCopy.salary, 10000);
    EXPECT_EQ(t.money, money + offer.fee);
    EXPECT_EQ(club(w, 2).money, theirs - offer.fee);
    EXPECT_EQ(club(w, 1).money, money);  // the card's copy carries it back
}

// An error report names the step of the loan it came from: the checks, the search, whether any club
// wants him, the gap to the user's eleven (doubled), the base share, the offers and the dialog.
TEST(LoanOut, TheActivityCodesFollowItsSteps) {
    World& w = buildMarketWorld();
    setLeagueRounds(w, 30, 0);
    ScopedScriptedPort port;
    // The trace writes into this object's own vector, so the destructor has to unhook it.
    // Otherwise the next code reported after the loop body would go to a vector that is gone.
    struct Trail {
        std::vector<std::string> codes;
        Trail() { traceActivityCodes(&codes); }
        ~Trail() { traceActivityCodes(nullptr); }
    };
    Ttym t = club(w, 1);
    int32_t eleven = 0;
    // Two skills for each of eleven players make 22 numbers, which is why the sum is divided by 22
    // below to get the average.
    for (int s = 1; s <= 11; ++s) eleven += t.players[size_t(s)].fs + t.players[size_t(s)].ts;
    struct Case {
        int half;  // his skill average
        bool wanted;
    } cases[] = {{38, true}, {20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.half);
        setSkills(t.players[17], c.half);
        // Turning the offers down still takes the trail to its last code, as S_HOST4 comes with
        // the dialog and not with the acceptance.
        port.loanOfferAnswers = {-1};
        Trail trail;
        lendPlayer(w, t, 17);
        // At 20 no club wants him, so the steps end after the search and S_HOST2a never appears.
        if (!c.wanted) {
            EXPECT_EQ(trail.codes, (std::vector<std::string>{"S_HOST1", "S_HOST2"}));
            continue;
        }
        // The division drops the fraction before the doubling, and the expected text must do the
        // same. With an average of 36 and a player of 38 the gap is 72 - 76 = -4, giving "S_H-4".
        const std::string gap = "S_H" + std::to_string(2 * (eleven / 22) - 2 * c.half);
        EXPECT_EQ(trail.codes, (std::vector<std::string>{"S_HOST1", "S_HOST2", "S_HOST2a", gap, "S_H2d",
                                                         "S_HOST3", "S_HOST4"}));
    }
    // One dialog for two cases: the unwanted player never gets that far.
    EXPECT_EQ(port.loanOffersShown.size(), 1u);
}

TEST(LoanIn, LengthChoicesAndAskedShares) {
    // The second argument is the next round. From round 5 to 24 there are 20 matches, so steps of
    // five fit exactly; from 17 to 30 there are 14, so the last choice is cut to 14. Ten is the
    // shortest loan here.
    EXPECT_EQ(loanLengthChoices(24, 5), (std::vector<int32_t>{10, 15, 20}));
    EXPECT_EQ(loanLengthChoices(30, 17), (std::vector<int32_t>{10, 14}));
    EXPECT_EQ(loanLengthChoices(30, 21), (std::vector<int32_t>{10}));
    EXPECT_EQ(askedShare(0), 100);
    EXPECT_EQ(askedShare(4), 90);
    // Arguments off either end of the scale, -1 and 11, fall to 40 instead of running outside it.
    EXPECT_EQ(askedShare(-1), 40);
    EXPECT_EQ(askedShare(11), 40);
}

TEST(LoanIn, TheLendersRules) {
    World& w = buildMarketWorld();
    Ttym lender = club(w, 2);  // strength 40.27
    // The starter in slot 5 is refused even at 30. For the others the limit depends on the slot:
    // slot 13 may go at 38 but not at 39, slot 20 at 39 but not at 40.
    struct Case {
        int slot, half;
        bool agreed;
    } cases[] = {{5, 30, false}, {13, 38, true}, {13, 39, false}, {20, 39, true}, {20, 40, false}};
    for (const Case& c : cases) {
        setSkills(lender.players[size_t(c.slot)], c.half);
        // The decision holds a value only when the lender says no, so an empty one means
        // agreement.
        EXPECT_EQ(!lenderDecision(w, lender, c.slot, 1).has_value(), c.agreed) << c.slot << "/" << c.half;
    }
    // A full squad is refused whatever else holds.
    for (int s = 25; s <= 30; ++s) club(w, 1).players[size_t(s)] = club(w, 1).players[size_t(s - 6)];
    // The copied players need names of their own, because squads are searched by name and a double
    // would hide behind the first match.
    for (int s = 25; s <= 30; ++s) club(w, 1).players[size_t(s)].name = "Navíc ,Hráč" + std::to_string(s);
    const auto refusals = loanInRefusals(w, lender, 13, false);
    EXPECT_NE(std::find(refusals.begin(), refusals.end(), "Nemáte v sestavě dost místa."), refusals.end());
}

TEST(LoanIn, ALeagueLoanAndTheReserveTeamsFreeLoanSentBack) {
    World& w = buildMarketWorld();
    setLeagueRounds(w, 30, 0);
    ScopedScriptedPort port;
    Ttym lender = club(w, 2);
    setSkills(lender.players[13], 36);
    lender.players[13].salary = 20000;
    // The terms are used up one pair for each dialog: the first is turned down, the second
    // accepted. The reserve loan further on opens no dialog and needs no third pair.
    port.loanTermsAnswers = {{10, 50}, {10, 100}};
    port.answers = {"OK", "OK", "OK", "Ano"};
    EXPECT_FALSE(borrowPlayer(w, lender, 13, w.leagues[1], 1).changed);  // 50% is below the 60% asked
    EXPECT_EQ(port.boxes.back().text, "Tým nesouhlasí s Vaší nabídkou. Hostování se neuskuteční.");
    // Read after the refused offer, so the difference below belongs to the agreed loan alone.
    const int64_t before = club(w, 1).money;
    ASSERT_TRUE(borrowPlayer(w, lender, 13, w.leagues[1], 1).changed);
    EXPECT_EQ(port.loanLengthsShown[0], (std::vector<std::string>{"10", "15", "20", "25", "30"}));
    const int32_t j = playerSlotByName(club(w, 1), lender.players[13].name.str());
    ASSERT_EQ(j, 25);
    EXPECT_EQ(club(w, 1).players[25].value, -2);
    EXPECT_EQ(club(w, 1).players[25].contractYears, -10);
    EXPECT_EQ(club(w, 1).players[25].salary, 20000);
    // The user's club sits in slot 1, hence -1. At a 100% share the whole salary of 20000 moves to
    // the borrower and the lender is left with 0.
    EXPECT_EQ(lender.players[13].value, -1);
    EXPECT_EQ(lender.players[13].salary, 0);
    // The lender's copy already holds the fee while club 2 in the world still shows the old
    // balance. Their difference must equal what the user paid.
    EXPECT_EQ(before - club(w, 1).money, lender.money - club(w, 2).money);

    // The user's reserve team in the league below lends for nothing, without the terms dialog.
    Ttym reserve = makeClub("alfa-2", int32_t(w.teamKeys.size()), 2, 30, 22);
    w.teamKeys.push_back("alfa-2");
    w.teamNames["alfa-2"] = reserve.name.str();
    w.teamLeagueIndex["alfa-2"] = 2;
    putTeam(reserve);
    port.boxes.clear();
    const size_t dialogs = port.loanLengthsShown.size();
    Ttym shown;
    findTeam("alfa-2", shown);
    ASSERT_TRUE(borrowPlayer(w, shown, 15, w.leagues[2], 2).changed);
    EXPECT_EQ(port.loanLengthsShown.size(), dialogs);
    EXPECT_EQ(
        port.boxes.back().text,
        "Tým posílá hráče do Vašeho týmu na hostování zadarmo v rámci spolupráce mezi A a B týmem. Příspěvek "
        "na plat je 50% a hostování je možno kdykoliv ukončit.");
    Ttym user = club(w, 1);
    const int32_t k = playerSlotByName(user, shown.players[15].name.str());
    ASSERT_EQ(k, 26);
    EXPECT_EQ(user.players[26].loanClubKey.str(), "alfa-2");
    EXPECT_EQ(user.players[26].spareCount, 2);
    // Both slots hold borrowed players, but just the one from the club's own B team counts as a
    // reserve loan that can be ended at will.
    EXPECT_TRUE(isReserveLoanPlayer(w, user, 26));
    EXPECT_FALSE(isReserveLoanPlayer(w, user, 25));
    const CardOutcome back = sendBack(w, user, 26);
    EXPECT_TRUE(back.playerLeft);
    EXPECT_EQ(playerSlotByName(user, shown.players[15].name.str()), 0);
    EXPECT_EQ(port.boxes.back().text, "Hráč " + playerDisplayName(shown.players[15].name.str()) +
                                          " ukončil hostování ve Vašem klubu a vrátil se do týmu Alfa-2.");
    Ttym stored;
    findTeam("alfa-2", stored);
    EXPECT_GT(playerSlotByName(stored, shown.players[15].name.str()), 0);
}

// The sample world's reserve teams play in the division below their clubs: a club's coach borrows
// from his B team for nothing, without terms, and sends the player back when he likes.
TEST(LoanIn, TheSampleWorldsReserveTeamLendsForNothingAndTakesThePlayerBack) {
    FixedClock clock;
    ScopedScriptedPort port;
    loadWorld();
    World& w = world();
    std::string reserveKey;
    // Both loop conditions test the key, so the search stops at the first reserve team. Leagues
    // and clubs count from 1.
    for (int32_t l = 1; l < w.leagueCount && reserveKey.empty(); ++l)
        for (int32_t r = 1; r <= w.leagues[size_t(l)].clubCount && reserveKey.empty(); ++r)
            if (hasReserveSuffix(w.leagues[size_t(l)].clubs[size_t(r)].key.str()))
                reserveKey = w.leagues[size_t(l)].clubs[size_t(r)].key.str();
    ASSERT_FALSE(reserveKey.empty()) << "the sample world has no reserve team";
    // Cuts the two-character suffix to get the parent club: "alfa-2" would give "alfa". The user
    // must coach that club, or the loan would not be a reserve loan.
    const std::string clubKey = reserveKey.substr(0, reserveKey.size() - 2);
    setUpWorld(w, clubKey, newGameOptions());
    const int32_t reserveLeague = leagueIndexOfTeamKey(reserveKey);
    ASSERT_GT(reserveLeague, 0);
    ASSERT_NE(w.leagues[size_t(reserveLeague)].code, w.currentLeague.code);
    const Tliga league = w.leagues[size_t(reserveLeague)];

    // The card of a reserve-team player the user's club may take.
    Ttym reserve;
    findTeam(reserveKey, reserve);
    Ttym user = w.leagueTeams[size_t(w.userTeamSlot)];
    ASSERT_TRUE(isReserveLoan(w, reserve));
    int32_t slot = 0;
    // Starts past the eleven and takes the first player without a refusal, since the sample squads
    // are data and no fixed slot is sure to qualify.
    for (int32_t s = 12; s <= kSquadSize && slot == 0; ++s)
        if (!reserve.players[size_t(s)].name.empty() && loanInRefusals(w, reserve, s, true).empty()) slot = s;
    ASSERT_GT(slot, 0);
    const std::string name = reserve.players[size_t(slot)].name.str();
    const int64_t money = user.money;
    const size_t dialogs = port.loanLengthsShown.size();
    ASSERT_TRUE(borrowPlayer(w, reserve, slot, league, league.level).changed);
    putTeam(reserve);  // the card's copy goes back when it closes
    EXPECT_EQ(port.loanLengthsShown.size(), dialogs);
    EXPECT_EQ(
        port.boxes.back().text,
        "Tým posílá hráče do Vašeho týmu na hostování zadarmo v rámci spolupráce mezi A a B týmem. Příspěvek "
        "na plat je 50% a hostování je možno kdykoliv ukončit.");
    // The deal wrote the player into the world's team, so the earlier copy has to be read again
    // before he can be found in it.
    user = w.leagueTeams[size_t(w.userTeamSlot)];
    EXPECT_EQ(user.money, money);
    const int32_t k = playerSlotByName(user, name);
    ASSERT_GT(k, 0);
    EXPECT_EQ(user.players[size_t(k)].loanClubKey.str(), reserveKey);
    EXPECT_TRUE(isReserveLoanPlayer(w, user, k));

    // "POSLAT ZPĚT" on his card: he leaves the user's squad and is the B team's again.
    EXPECT_TRUE(sendBack(w, user, k).playerLeft);
    w.leagueTeams[size_t(w.userTeamSlot)] = user;  // the team screen's copy goes back when it closes
    EXPECT_EQ(playerSlotByName(user, name), 0);
    EXPECT_EQ(port.boxes.back().text, "Hráč " + playerDisplayName(name) +
                                          " ukončil hostování ve Vašem klubu a vrátil se do týmu " +
                                          reserve.shortName.str() + ".");
    Ttym stored;
    // Sending back settles the B team in the store, and the local reserve copy still shows him as
    // lent.
    findTeam(reserveKey, stored);
    const int32_t back = playerSlotByName(stored, name);
    ASSERT_GT(back, 0);
    // His club's player again: no loan left on him.
    EXPECT_EQ(stored.players[size_t(back)].loanMatches, 0);
    EXPECT_TRUE(stored.players[size_t(back)].loanedTo.empty());
    EXPECT_TRUE(stored.players[size_t(back)].loanClubKey.empty());
    EXPECT_TRUE(loanInRefusals(w, stored, back, true).empty());
}

}  // namespace kvr::test
