/*
 * Sets up players on the small market world, builds the card for them and compares what it would
 * show: buttons, status lines, price, contract, loan, history and shirt number. A test takes a
 * copy of a club, changes the player in it and passes the copy to playerCardModel together with
 * the world, which supplies the rounds left, the day and the other club's record of a loan. A view
 * mode tells whose club is shown. The loan test goes further: it makes real deals, writes the
 * changed copies back and then reads both clubs again, because the card depends on both records.
 */
#include "squad/player_card_model.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include <functional>

#include "market/market_fixture.h"
#include "squad/loan_deals.h"
#include "squad/team_screen_rules.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"
#include "world/squad_rules.h"
#include "world/strength.h"
#include "world/team_store.h"

namespace kvr::test {

namespace {

constexpr int kShown = 2;  // an "O" starter of every club of the market world

// The league at `left` rounds to go (a 30-round season).
void setRoundsLeft(World& w, int left) {
    // Turns rounds to go into rounds played: 27 left means 3 of 30 played.
    setLeagueRounds(w, 30, 30 - left);
}

// Joins caption and top edge, as in "prodat@442", so one comparison covers which buttons there
// are, their order and their place.
std::vector<std::string> buttonTexts(const PlayerCardModel& m) {
    std::vector<std::string> texts;
    for (const CardButton& b : m.buttons)
        texts.push_back(std::string(cardActionCaption(b.action)) + "@" + std::to_string(b.top));
    return texts;
}

std::vector<std::string> statusTexts(const PlayerCardModel& m) {
    std::vector<std::string> texts;
    for (const CardStatusLine& s : m.status) texts.push_back(s.icon + ":" + s.text);
    return texts;
}

// Puts the player in the first sales entry by name, with state 1 for a plain listing; state 2 is
// used below for running talks. The entry belongs to the team and not to the player, so resetting
// his record does not remove it.
void listOnMarket(Ttym& t, int slot, int32_t price) {
    t.sales[1].player = t.players[size_t(slot)].name;
    t.sales[1].price = price;
    t.sales[1].state = 1;
}

}  // namespace

// Buttons are stacked upwards from 490 in steps of 48: the last is at 490, and four of them start
// at 346. When one drops out, those above it move down, which is why "prodat" is at 394 with the
// loan button and at 442 without it. Loans go first as the rounds run out, then selling.
TEST(PlayerCardModel, ButtonsFollowThePlayerAndTheRoundsLeft) {
    struct Case {
        const char* name;
        int clubSlot;
        int viewMode;
        int roundsLeft;
        std::function<void(World&, Ttym&)> setup;
        std::vector<std::string> buttons;
        // Stands last with a default, so just the pre-match row has to name it. The same player
        // who has buttons elsewhere gets none there.
        bool preMatch = false;
    } cases[] = {
        {"own, last year, not listed",
         1,
         0,
         27,
         [](World&, Ttym& t) { t.players[kShown].contractYears = 1; },
         {"smlouva@346", "prodat@394", "hostovat@442", "UVOLNIT@490"}},
        {"own, 9 rounds left: no loan", 1, 0, 9, [](World&, Ttym&) {}, {"prodat@442", "UVOLNIT@490"}},
        {"own, 0 rounds left, last year",
         1,
         0,
         0,
         [](World&, Ttym& t) { t.players[kShown].contractYears = 1; },
         {"smlouva@442", "UVOLNIT@490"}},
        {"own, 0 rounds left, listed", 1, 0, 0, [](World&, Ttym& t) { listOnMarket(t, kShown, 5000); }, {}},
        {"own, listed",
         1,
         0,
         27,
         [](World&, Ttym& t) { listOnMarket(t, kShown, 5000); },
         {"vzít z trhu@490"}},
        {"own, value 50",
         1,
         0,
         27,
         [](World&, Ttym& t) { t.players[kShown].value = 50; },
         {"prodat@394", "hostovat@442", "UVOLNIT@490"}},
        {"own, value 49", 1, 0, 27, [](World&, Ttym& t) { t.players[kShown].value = 49; }, {}},
        {"pre-match", 1, 0, 27, [](World&, Ttym&) {}, {}, true},
        {"league club",
         2,
         1,
         27,
         [](World&, Ttym&) {},
         {"SLEDOVAT@346", "koupit@394", "vyměnit@442", "hostovat@490"}},
        {"league club, 5 rounds left",
         2,
         1,
         5,
         [](World&, Ttym&) {},
         {"SLEDOVAT@394", "koupit@442", "vyměnit@490"}},
        {"league club, the user bids for him",
         2,
         1,
         27,
         [](World& w, Ttym& t) {
             // The bid is recorded in the user's club in the world, not in the shown copy t. It
             // names both the player and his club, and it replaces buying, exchanging and
             // borrowing with a single button to withdraw.
             club(w, 1).purchases[1].player = t.players[kShown].name;
             club(w, 1).purchases[1].club = t.key;
             club(w, 1).purchases[1].state = 1;
         },
         {"SLEDOVAT@442", "odmítnout@490"}},
        {"league club, watched and listed",
         2,
         1,
         27,
         [](World& w, Ttym& t) {
             // The listing goes into the shown club's copy and the shortlist into the world. The
             // first leaves buying as the one kind of deal; the second turns the watch button
             // round.
             listOnMarket(t, kShown, 9000);
             const Thrac& p = t.players[kShown];
             w.shortlist.push_back({t.id, p.name, p.position, p.age});
         },
         {"NESLEDOVAT@442", "koupit@490"}},
        {"loaned in from his reserve team",
         2,
         1,
         27,
         [](World&, Ttym& t) {
             // The loan is told by its matches and by the key of the lending club. The suffix "-2"
             // marks the reserve team, so he can be sent back at any time.
             Thrac& p = t.players[kShown];
             p.loanClubName = "Beta B";
             p.loanClubKey = "beta-2";
             p.loanMatches = 5;
         },
         {"POSLAT ZPĚT@490"}},
        {"loaned in from another club",
         2,
         1,
         27,
         [](World&, Ttym& t) {
             // The same loan with a foreign key: without the tie to a reserve team there is no
             // button at all.
             Thrac& p = t.players[kShown];
             p.loanClubName = "Cizi";
             p.loanClubKey = "cizi";
             p.loanMatches = 5;
         },
         {}},
    };
    for (const Case& c : cases) {
        // A new world for each row, since some setups change the user's club or the shortlist and
        // would spill into the next row.
        World& w = buildMarketWorld();
        setRoundsLeft(w, c.roundsLeft);
        Ttym team = club(w, c.clubSlot);
        // Runs after the copy is taken and gets both, so a row can change the shown club, the
        // world or the two together.
        c.setup(w, team);
        const PlayerCardModel m = playerCardModel(w, team, kShown, c.viewMode, c.preMatch);
        EXPECT_EQ(m.roundsLeft, c.roundsLeft) << c.name;
        EXPECT_EQ(buttonTexts(m), c.buttons) << c.name;
    }
}

TEST(PlayerCardModel, StatusLinesKeepTheirOrderAndStopAtFive) {
    World& w = buildMarketWorld();
    setRoundsLeft(w, 2);  // the last rounds: his last contract year is shown
    setToday(w, "l");
    Ttym team = club(w, 1);
    Thrac& p = team.players[kShown];
    p.injury = 3;
    p.leagueBan = 1;
    p.cupBan = 2;
    p.contractYears = 1;
    // The contract line comes last although all four conditions were set together: the card has a
    // fixed order of its own.
    const std::vector<std::string> four = {"injury:Zraněn na 3 " + weeksNoun(3), "distanc:Distanc v lize (1)",
                                           "distanc:Distanc v nár. poháru (2)",
                                           "kontrakt:Poslední rok smlouvy"};
    EXPECT_EQ(statusTexts(playerCardModel(w, team, kShown, 0, false)), four);
    // Seven lines would now apply. The new ban and the card risk go ahead of the contract line,
    // which pushes the contract and the market listing past the limit of five.
    p.continentalBan = 1;
    p.leagueYellowTally = 3;
    listOnMarket(team, kShown, 1234567);
    EXPECT_EQ(statusTexts(playerCardModel(w, team, kShown, 0, false)),
              (std::vector<std::string>{"injury:Zraněn na 3 " + weeksNoun(3), "distanc:Distanc v lize (1)",
                                        "distanc:Distanc v nár. poháru (2)", "distanc:Distanc v pohárech (1)",
                                        "zluta:Riziko karetního trestu"}));
    // p refers to the record inside team, so this wipes his injury, bans and cards in one step.
    // The listing stays in team.sales, and its line can now be seen.
    p = club(w, 1).players[kShown];
    EXPECT_EQ(statusTexts(playerCardModel(w, team, kShown, 0, false)),
              std::vector<std::string>{"market:Na trhu za 1,234,567€"});
}

TEST(PlayerCardModel, CardRiskFollowsTheDay) {
    // Which tally matters depends on the day: the league's three on "l", the cup's two on "n", the
    // continental two on "p". The "k" row has all three tallies full and still shows no risk.
    struct Case {
        const char* day;
        int cupIndex;
        int leagueTally, cupYellows, continentalYellows;
        bool risk;
    } cases[] = {
        {"l", -1, 3, 0, 0, true},  {"l", -1, 2, 2, 2, false}, {"n", -1, 3, 2, 0, true},
        {"n", -1, 3, 1, 0, false}, {"p", 0, 0, 0, 2, true},   {"k", 0, 3, 2, 2, false},
    };
    for (const Case& c : cases) {
        World& w = buildMarketWorld();
        setRoundsLeft(w, 27);
        setToday(w, c.day);
        w.calendar[0].cupIndex = int8_t(c.cupIndex);
        Ttym team = club(w, 1);
        Thrac& p = team.players[kShown];
        p.leagueYellowTally = int8_t(c.leagueTally);
        p.cupYellows = int8_t(c.cupYellows);
        p.continentalYellows = int8_t(c.continentalYellows);
        const auto lines = statusTexts(playerCardModel(w, team, kShown, 0, false));
        // True only if the risk line stands alone. In the rows without risk the lists just have to
        // differ.
        EXPECT_EQ(lines == std::vector<std::string>{"zluta:Riziko karetního trestu"}, c.risk) << c.day;
    }
}

TEST(PlayerCardModel, ValueContractAndLoanTexts) {
    World& w = buildMarketWorld();
    setRoundsLeft(w, 27);
    Ttym team = club(w, 1);
    Thrac& p = team.players[kShown];
    // Small values are not prices but mark a youth player. At 49 the price is hidden and the icon
    // is dorost_end; at 48 and below the number itself is shown as matches to go.
    p.value = 49;
    PlayerCardModel m = playerCardModel(w, team, kShown, 0, false);
    EXPECT_FALSE(m.showPrice);
    EXPECT_EQ(statusTexts(m), std::vector<std::string>{"dorost_end:Dorostenec"});
    p.value = 48;
    m = playerCardModel(w, team, kShown, 0, false);
    EXPECT_EQ(m.price, "Dorostenec");
    EXPECT_EQ(m.contractText, "48 " + matchesNoun(48));
    EXPECT_EQ(statusTexts(m), std::vector<std::string>{"dorost:Dorostenec"});
    EXPECT_FALSE(m.showSalary);

    // Back to the clean record from the world, so the youth value does not leak into the checks of
    // a normal player.
    p = club(w, 1).players[kShown];
    p.value = 2'000'000;
    p.valueRounds = 1;
    p.contractYears = 5;
    m = playerCardModel(w, team, kShown, 0, false);
    const int32_t base = playerValue(1, p.fs, p.ts);
    // The percentage compares his price with the value worked out from his skills. If that were
    // 1,600,000, a price of 2,000,000 would read "(125%)".
    EXPECT_EQ(m.price, "2,000,000€" + fmt::format(" ({}%)", int(std::nearbyint(2e6 / base * 100))));
    EXPECT_EQ(m.contractText, "5 let");
    EXPECT_EQ(m.salaryText, formatInt64(p.salary) + "€/měsíc");

    // Loaned out to league slot 3, whose record of him counts the matches left.
    p = club(w, 1).players[kShown];
    // On the owner's side -3 names the borrower's slot, and his own contract stays at 2 years. The
    // matches left are found only in the borrower's copy, as -4, so the card must show 4 and not
    // 2.
    p.value = -3;
    p.contractYears = 2;
    Thrac copy = club(w, 1).players[kShown];
    copy.value = -1;
    copy.contractYears = -4;
    club(w, 3).players[30] = copy;
    m = playerCardModel(w, team, kShown, 0, false);
    EXPECT_EQ(m.loanMatches, 4);
    EXPECT_EQ(m.loanClub, club(w, 3).shortName.str());
    EXPECT_EQ(m.price, "Hostování");
    EXPECT_EQ(m.salaryCaption, "Tým:");
    EXPECT_EQ(statusTexts(m), std::vector<std::string>{"host_out:Na hostování v jiném týmu"});
    // Without the borrower's record: no loan facts, nothing invented.
    club(w, 3).players[30] = Thrac{};
    m = playerCardModel(w, team, kShown, 0, false);
    EXPECT_EQ(m.loanMatches, 0);
    EXPECT_NE(m.price, "Hostování");

    // Talks with a club the lookup cannot find show its key.
    p = club(w, 1).players[kShown];
    // State 2 means a transfer is being talked over. The key belongs to no known team, so it
    // appears in the brackets in place of a name.
    team.sales[1].player = p.name;
    team.sales[1].club = "nokey";
    team.sales[1].league = "xyz9";
    team.sales[1].state = 2;
    m = playerCardModel(w, team, kShown, 0, false);
    EXPECT_EQ(statusTexts(m), std::vector<std::string>{"transfer:Přestup (nokey)"});
    EXPECT_TRUE(buttonTexts(m).empty());  // talks running: nothing to sell or release
}

// A lent player looks one way on both clubs' cards and squad lists, whichever club lent him and to
// whom: the loan's matches and the other club on the card, no price in the list. A club of another
// league keeps his price in its record, so its card and list once showed the price and no borrower.
TEST(PlayerCardModel, ALentPlayerLooksTheSameWhoeverLentHim) {
    constexpr int kMatches = 10;
    // Each side of the loan as the team screen gets it after the deal: the club, the player's slot.
    struct Side {
        std::string key;
        int slot = 0;
    };
    struct Loan {
        Side lender, borrower;
    };
    // Looks the player up after the deal, as the loan picks his slot. A slot of 0 means he never
    // arrived, and the test stops on it before reading any card.
    auto onUsersSquad = [](World& w, const std::string& name) {
        return Side{club(w, 1).key.str(), playerSlotByName(club(w, 1), name)};
    };
    // The user borrows a reserve of the shown club (the card's copy goes back where the club lives).
    auto borrow = [&](World& w, Ttym lender, const Tliga& league) {
        const int slot = 17;
        Thrac& p = lender.players[slot];
        // A low skill and, further down, a full share get the lender to agree. His value is worked
        // out for the lender's own league level, not always for the first.
        p.fs = p.ts = 24;
        p.value = playerValue(league.level, p.fs, p.ts);
        ScopedScriptedPort port;
        port.answers = {"OK", "Ano", "OK"};
        port.loanTermsAnswers = {{kMatches, 100}};
        EXPECT_TRUE(borrowPlayer(w, lender, slot, league, league.level).changed);
        // A club of the league being played lives in leagueTeams, others in the store. An active
        // slot of 0 means the store, and writing to the wrong place would leave the old record to
        // be read.
        if (const int32_t active = activeSlotOfTeam(lender.key.str()))
            w.leagueTeams[size_t(active)] = lender;
        else
            putTeam(w, lender);
        return Loan{{lender.key.str(), slot}, onUsersSquad(w, lender.players[slot].name.str())};
    };
    const struct Case {
        const char* name;
        int lenderMode;  // the view the lender's screen and card open in
        std::function<Loan(World&)> lend;
    } cases[] = {
        {"the user lends to a club of his league", viewOwnClub,
         [](World& w) {
             Ttym user = club(w, 1);
             Thrac& p = user.players[17];
             p.fs = p.ts = 38;
             p.value = playerValue(1, p.fs, p.ts);
             ScopedScriptedPort port;
             // A ready offer goes past the search and the dialog, so this loan has the same length
             // as the borrowed ones and one expected text fits all three.
             const LoanOffer offer{club(w, 2).id, 100, kMatches, 0};
             EXPECT_TRUE(acceptLoanOffer(w, user, 17, offer).changed);
             // The user's club is still a copy at this point and must go back before his card is
             // read from the world.
             club(w, 1) = user;
             return Loan{{user.key.str(), 17},
                         {club(w, 2).key.str(), playerSlotByName(club(w, 2), p.name.str())}};
         }},
        {"a club of his league lends to the user", viewLeagueClub,
         [&](World& w) { return borrow(w, club(w, 2), w.leagues[1]); }},
        {"a club of another league lends to the user", viewOtherClub,
         [&](World& w) {
             // This club is outside the user's league, so it is fetched from the store by key
             // instead of through club().
             Ttym lender;
             findTeam(w.leagues[2].clubs[1].key.str(), lender);
             return borrow(w, lender, w.leagues[2]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World& w = buildMarketWorld();
        setLeagueRounds(w, 30, 0);
        const Loan loan = c.lend(w);
        ASSERT_GT(loan.lender.slot, 0);
        ASSERT_GT(loan.borrower.slot, 0);
        const std::string lenderName = teamShortName(loan.lender.key);
        const std::string borrowerName = teamShortName(loan.borrower.key);
        // Looks at the loan from both ends. The card names the opposite club, so the lender's side
        // expects the borrower's name and the borrower's side the lender's.
        for (const auto& [side, icon, other] : {std::tuple{loan.lender, "host_out", borrowerName},
                                                std::tuple{loan.borrower, "host_in", lenderName}}) {
            SCOPED_TRACE(icon);
            Ttym team;
            // Read again by key and not taken from the deal, so what is checked is what was
            // written back.
            findTeam(side.key, team);
            const int mode = teamViewMode(w, team, {});
            // The view is checked for the lender alone, because that is what differs between the
            // cases; the borrower's card must look right in whatever view it opens.
            if (side.key == loan.lender.key) EXPECT_EQ(mode, c.lenderMode);
            const PlayerCardModel card = playerCardModel(w, team, side.slot, mode, false);
            EXPECT_EQ(card.price, "Hostování");
            EXPECT_TRUE(card.showContract);
            EXPECT_EQ(card.contractText, fmt::format("{} {}", kMatches, matchesNoun(kMatches)));
            EXPECT_TRUE(card.showSalary);
            EXPECT_EQ(card.salaryCaption, "Tým:");
            EXPECT_EQ(card.salaryText, other);
            EXPECT_TRUE(std::any_of(card.status.begin(), card.status.end(),
                                    [&](const CardStatusLine& l) { return l.icon == icon; }));
            EXPECT_TRUE(card.buttons.empty());
            // The squad list's row: the price view's column and the detailed view's two.
            const Thrac& shown = shownPlayerRecord(w, team, side.slot);
            EXPECT_EQ(listPriceText(shown), "--    ");
            EXPECT_EQ(valueText(shown), "Hostuje");
            EXPECT_EQ(contractText(shown), fmt::format("{} záp.", kMatches));
        }
    }
}

TEST(PlayerCardModel, HistoryNewestFirstAndOtherClubsHideEmptySeasons) {
    World& w = buildMarketWorld();
    w.baseYear = 2020;
    // Base year 2020 and season index 2 make the current season 2022/2023. The career is stored
    // oldest first, so its last entry is the current season and comes out on top.
    w.seasonIndex = 2;
    setRoundsLeft(w, 27);
    Ttym team = club(w, 2);
    Thrac& p = team.players[kShown];
    p.career.clear();
    p.career.push_back({"Dolni", 30, 31, 20, 3, 140});
    p.career.push_back({"Beta", 35, 35, 0, 0, 0});
    p.fs = 38;
    p.ts = 36;
    // Mode 2 leaves a season without matches blank where mode 1 prints "0". It also leaves out the
    // statistics.
    for (int mode : {1, 2}) {
        const PlayerCardModel m = playerCardModel(w, team, kShown, mode, false);
        ASSERT_EQ(m.history.size(), 2u);
        EXPECT_EQ(m.history[0][0], "2022/2023");
        EXPECT_EQ(m.history[1][0], "2021/2022");
        EXPECT_EQ(m.history[1][1], "20");
        // The stored total is divided by the matches: 140 / 20 = 7.00.
        EXPECT_EQ(m.history[1][3], "7.00");
        EXPECT_EQ(m.history[0][1], mode == 2 ? "" : "0");
        EXPECT_EQ(m.history[0][4], "35/35");
        EXPECT_EQ(m.history[0][5], "Beta");
        // Measured from the oldest season on record, both skills added: (38 + 36) - (30 + 31) =
        // 13. From the 35/35 of the current season it would be 4.
        EXPECT_EQ(m.improve, "(+13)");
        EXPECT_EQ(m.showStats, mode == 1);
        EXPECT_EQ(m.stats.empty(), mode == 2);
    }
    // Position "B" makes him a goalkeeper, and the third column turns into an average per match: 3
    // / 20 = 0.15.
    p.position = "B";
    const PlayerCardModel keeper = playerCardModel(w, team, kShown, 1, false);
    EXPECT_EQ(keeper.history[1][2], "0.15");
    EXPECT_EQ(keeper.stats.back().first, "Průměr liga");
    // The search starts at 8 to step over the comma after "Abcie" and stop at the next one, which
    // keeps the first two parts of the description.
    EXPECT_EQ(keeper.description.substr(0, keeper.description.find(',', 8)), "Abcie, Brankář");
}

// The text is judged against the whole squad: slot 2 already wears 2, slot 7 holds 7, and nobody
// has 55. Numbers 0 and 100 lie just outside the allowed range, and text that is empty or not a
// number is invalid too.
TEST(PlayerCardModel, ShirtNumberStates) {
    World& w = buildMarketWorld();
    const Ttym& team = club(w, 1);  // slot s wears s
    struct Case {
        const char* text;
        ShirtNumberState state;
    } cases[] = {
        {"2", ShirtNumberState::unchanged}, {"7", ShirtNumberState::taken},
        {"55", ShirtNumberState::free},     {"0", ShirtNumberState::invalid},
        {"100", ShirtNumberState::invalid}, {"x", ShirtNumberState::invalid},
        {"", ShirtNumberState::invalid},
    };
    for (const Case& c : cases) EXPECT_EQ(shirtNumberState(team, kShown, c.text), c.state) << c.text;
}

}  // namespace kvr::test
