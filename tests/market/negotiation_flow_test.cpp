// Whole negotiations played through the scripted port, one row each: the boxes the user sees, the
// slots, both accounts and their finance lines, both squads slot by slot, the day's transfer row,
// arrivals and departures, and the career row of each player who moved.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/random.h"
#include "market/negotiation_slots.h"
#include "market/purchase_step.h"
#include "market/sale_step.h"
#include "market/swap_step.h"
#include "market_fixture.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"
#include "world/team_store.h"

namespace kvr {
namespace {

using test::buildMarketWorld;
using test::club;

// Selects which of a club's slot arrays (purchases, sales or swaps) a row plays through. stateOf
// and stepOnce both switch on it and treat swap as the default case, so a new value needs a case
// in both.
enum class Step { purchase, sale, swap };

// A box as "title|text|buttons"; buttons "OK" unless named. In texts, {S:key:slot} is the summary
// and {D:key:slot} the display name of that player before the negotiation.
struct Box {
    // Title, text and buttons are compared exactly. Because buttons has a default, a row names
    // only the captions of boxes that offer a choice.
    std::string title, text, buttons = "OK";
};

// A transfer the row expects: the player ("key:slot" before the negotiation), the clubs and the fee.
struct Move {
    std::string player, from, to;
    // Stays 0 for both players of a swap, even when cash changes hands. That cash is checked
    // through the Account entries instead.
    int32_t fee = 0;
};

// Expected change of a league club's account and its arrivals (2) and departures (3) lines.
struct Account {
    std::string club;
    // The money field is a signed change from the starting balance, while the other two are the
    // finance lines as they should read at the end. Arrivals are negative because they cost money:
    // a club that buys for 2,200,000 has money -2,200,000, arrivals -2,200,000 and departures 0.
    int64_t money = 0, arrivals = 0, departures = 0;
};

struct FlowRow {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // letters, digits or underscores only.
    const char* name;
    // Runs before the first snapshot, so player values and ages set here are part of the "before"
    // state that the box texts are expanded from.
    std::function<void(World&)> open;
    Step step;
    // The club whose slot array holds the negotiation and the index in that array. This is not
    // always the user's club: when a computer club bids for one of alfa's players, the team is the
    // bidder.
    int team, slot;
    // Captions of the buttons pressed, in order. In these rows each box with more than one button
    // uses up one answer, and boxes with a single OK use none.
    std::vector<std::string> answers;
    std::vector<Box> boxes;
    // How many steps the negotiation takes until stateOf reports 0.
    int calls;
    // Listed in the order in which the day's transfers are recorded, since the two are compared
    // index by index.
    std::vector<Move> moves;
    // Clubs left out are still checked: they must end with the starting balance and with both
    // finance lines at zero.
    std::vector<Account> accounts;
    // Squad slots that change: team key -> (slot, "key:slot" of the player now there, "" empty).
    std::map<std::string, std::vector<std::pair<int, std::string>>> squads;
    std::function<void(World&)> after;  // the slots and lists once the negotiation has ended
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of a dump of its bytes. It has to stay in the same namespace as FlowRow for that.
void PrintTo(const FlowRow& row, std::ostream* os) {
    *os << row.name;
}

// Pins the market value, and the age if one is given, because the expected prices depend on the
// player. The default of -1 leaves the fixture's age alone.
void setPlayer(World& w, int team, int slot, int32_t value, int age = -1) {
    Thrac& p = club(w, team).players[size_t(slot)];
    p.value = value;
    if (age >= 0) p.age = int8_t(age);
}

// Every team the rows look at, as it stands: league slots by key, stored clubs through the lookup.
std::map<std::string, Ttym> snapshot(World& w) {
    // Holds full copies, so a snapshot taken before the negotiation doesn't change as the steps
    // move players. If a key is both a league slot and a stored club, the stored one wins because
    // it is written last.
    std::map<std::string, Ttym> teams;
    for (int s = 1; s <= w.currentLeague.clubCount; ++s) teams[club(w, s).key.str()] = club(w, s);
    for (const auto& [key, stored] : w.teamStore) teams[key] = stored->team();
    return teams;
}

// Splits a reference such as "beta:13" at the colon into team key and squad slot. An unknown team
// or slot makes at() throw, which fails the test rather than reading a wrong player. The result
// points into the given map, so that map must outlive it.
const Thrac& playerRef(const std::map<std::string, Ttym>& teams, const std::string& ref) {
    const size_t colon = ref.find(':');
    return teams.at(ref.substr(0, colon)).players.at(size_t(std::stoi(ref.substr(colon + 1))));
}

// Copies the text piece by piece, replacing each token with text built from the player it names.
// Text without tokens comes back unchanged.
std::string expand(const std::map<std::string, Ttym>& teams, const std::string& text) {
    // Keys match in lower-case letters only. A token with any other character in its key would
    // stay in the expected text as it is and make the box comparison fail. Being static, the
    // pattern is compiled once.
    static const std::regex token(R"(\{([SD]):([a-z]+:[0-9]+)\})");
    std::string out;
    auto it = std::sregex_iterator(text.begin(), text.end(), token);
    // Offset just behind the last replaced token; match positions count from the start of the
    // whole text, so the difference of the two is the length of the plain text in between.
    size_t last = 0;
    for (; it != std::sregex_iterator(); ++it) {
        out += text.substr(last, size_t(it->position()) - last);
        const Thrac& p = playerRef(teams, (*it)[2]);
        out += (*it)[1] == "S" ? playerSummaryText(p) : playerDisplayName(p.name.str());
        last = size_t(it->position() + it->length());
    }
    return out + text.substr(last);
}

// Joins the captions with slashes and skips empty ones, which gives the form used in Box: three
// captions become "Ano/Počkat/Ne", a single one stays "OK".
std::string buttonsOf(const ScriptedUiPort::ShownBox& b) {
    std::string s = b.button1;
    for (const std::string* more : {&b.button2, &b.button3})
        if (!more->empty()) s += "/" + *more;
    return s;
}

// Tells the loop whether the row's negotiation is still running; 0 means it has ended.
int8_t stateOf(World& w, const FlowRow& row) {
    const Ttym& t = club(w, row.team);
    switch (row.step) {
        case Step::purchase:
            return t.purchases[size_t(row.slot)].state;
        case Step::sale:
            // A sale slot in state 1 is a listing waiting for a bidder, not a negotiation, so it
            // reads as 0 here. Without this, a refused bid that leaves a listing in the slot would
            // keep the loop stepping.
            return t.sales[size_t(row.slot)].state >= 2 ? t.sales[size_t(row.slot)].state : 0;
        default:
            return t.swaps[size_t(row.slot)].state;
    }
}

void stepOnce(World& w, const FlowRow& row) {
    switch (row.step) {
        case Step::purchase:
            return stepPurchaseNegotiation(w, row.team, row.slot);
        case Step::sale:
            return stepSaleSlot(w, row.team, row.slot);
        default:
            return stepSwapNegotiation(w, row.team, row.slot);
    }
}

// Turns a club id into its key. Id 0, negative ids and ids past the end give an empty string, so a
// bad id in a transfer record shows up as a failed comparison instead of an out-of-range read.
std::string keyOfId(const World& w, int32_t id) {
    return id >= 1 && size_t(id) < w.teamKeys.size() ? w.teamKeys[size_t(id)].str() : "";
}

class NegotiationFlow : public ::testing::TestWithParam<FlowRow> {};

TEST_P(NegotiationFlow, RunsToItsEnd) {
    const FlowRow& row = GetParam();
    World& w = buildMarketWorld();
    // Reseeded for each row before anything is opened, so the random draws of a row don't depend
    // on which tests ran earlier. Moving this or adding draws in between can change the expected
    // outcomes.
    rng().setSeed(7);
    row.open(w);
    // Must follow open and precede the first step: all player references in the row are resolved
    // against this state, even after the players have changed clubs.
    const std::map<std::string, Ttym> before = snapshot(w);
    // Created after open, so the boxes it collects come from the negotiation steps alone.
    ScopedScriptedPort port;
    port.answers.assign(row.answers.begin(), row.answers.end());
    // The user offers the demanded salary plus 1,000 for three years.
    port.contractChooser = [](const ContractRequest& r) { return ContractAnswer{3, r.demandSalary + 1000}; };

    int calls = 0;
    // The limit of 10 turns a negotiation that never ends into a failed count below instead of a
    // hang. The longest row needs 4 calls.
    while (stateOf(w, row) != 0 && calls < 10) {
        stepOnce(w, row);
        ++calls;
        // League slot 0 is not a club, since clubs count from 1, and it must be empty again
        // whenever a step returns, as must the work team. Checking inside the loop also catches
        // leftovers that a later step would overwrite.
        EXPECT_TRUE(w.leagueTeams[0].key.empty() && w.leagueTeams[0].players[1].name.empty());
        EXPECT_TRUE(w.workTeam.key.empty());
    }
    // Also catches a negotiation that was never opened: the loop then doesn't run and calls stays
    // 0.
    EXPECT_EQ(calls, row.calls);
    EXPECT_TRUE(port.answers.empty()) << "answers left over";

    // Boxes.
    ASSERT_EQ(port.boxes.size(), row.boxes.size());
    for (size_t i = 0; i < row.boxes.size(); ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        EXPECT_EQ(port.boxes[i].title, row.boxes[i].title);
        // Expanded from the earlier snapshot because by now the player may sit in another squad
        // and the old slot may hold somebody else.
        EXPECT_EQ(port.boxes[i].text, expand(before, row.boxes[i].text));
        EXPECT_EQ(buttonsOf(port.boxes[i]), row.boxes[i].buttons);
    }

    // Accounts and finance lines of every league club.
    for (int s = 1; s <= w.currentLeague.clubCount; ++s) {
        const Ttym& t = club(w, s);
        // Starts with zero changes and is replaced as a whole if the row names this club, so clubs
        // that should not be touched are checked as strictly as the ones that trade.
        Account expected{t.key.str()};
        for (const Account& a : row.accounts)
            if (a.club == expected.club) expected = a;
        SCOPED_TRACE(expected.club);
        EXPECT_EQ(t.money, test::kStartMoney + expected.money);
        EXPECT_EQ(t.finance[financeArrivals], expected.arrivals);
        EXPECT_EQ(t.finance[financeDepartures], expected.departures);
    }

    // Squads slot by slot.
    const std::map<std::string, Ttym> after = snapshot(w);
    for (const auto& [key, team] : before) {
        SCOPED_TRACE(key);
        // The expected squad is the old squad with the row's changes laid over it. The changes
        // refer to the old slots, so a chain of players moving up can be listed in any order.
        std::vector<std::string> expected;
        for (const Thrac& p : team.players) expected.push_back(p.name.str());
        if (auto changes = row.squads.find(key); changes != row.squads.end())
            for (const auto& [slot, ref] : changes->second)
                expected[size_t(slot)] = ref.empty() ? "" : playerRef(before, ref).name.str();
        // Slot 0 is skipped because squad slots count from 1.
        for (size_t s = 1; s < expected.size(); ++s)
            EXPECT_EQ(after.at(key).players[s].name.str(), expected[s]) << "slot " << s;
    }

    // The day's transfers, arrivals, departures and the moved players.
    ASSERT_EQ(w.dailyTransfers.size(), row.moves.size());
    // Tallies of moves per club key, compared further down with the sizes of each league club's
    // own lists.
    std::map<std::string, size_t> arrivals, departures;
    for (size_t i = 0; i < row.moves.size(); ++i) {
        const Move& m = row.moves[i];
        const Thrac& p = playerRef(before, m.player);
        const TTransferRecord& r = w.dailyTransfers[i];
        EXPECT_EQ(r.playerName.str(), p.name.str());
        // In a transfer record the age field carries the id of the club the player left.
        EXPECT_EQ(keyOfId(w, r.age), m.from);
        EXPECT_EQ(keyOfId(w, r.otherTeamId), m.to);
        EXPECT_EQ(r.fee, m.fee);
        ++departures[m.from];
        ++arrivals[m.to];
        // A player who goes to the regional club is expected in no squad afterwards, so there is
        // nothing to look up. The row's own after check covers the disappearance.
        if (m.to == test::kRegionalKey) continue;
        const Ttym& to = after.at(m.to);
        // The lookup gives 0 when the name isn't found. The assertion stops the test there, since
        // slot 0 would otherwise be read as if it were the player.
        const int32_t slot = playerSlotByName(to, p.name.str());
        ASSERT_GT(slot, 0) << p.name.str();
        const Thrac& moved = to.players[size_t(slot)];
        // The last career row is expected to gain the new club's short name behind a comma: "X"
        // becomes "X, Y" after a move to Y. The expected text passes through Text<40> first, so
        // any limit of that type applies to it as well.
        EXPECT_EQ(moved.career.back().club.str(),
                  Text<40>(p.career.back().club + ", " + before.at(m.to).shortName.str()).str());
        // A stored club keeps no contracts.
        if (w.teamStore.count(m.to)) continue;
        // Only the presence of a contract is checked, not its exact length or salary.
        EXPECT_GT(moved.contractYears, 0);
        EXPECT_GT(moved.salary, 0);
    }
    for (int s = 1; s <= w.currentLeague.clubCount; ++s) {
        // Clubs without any move get a count of 0 from the map, so a stray entry in their lists
        // fails too.
        const Ttym& t = club(w, s);
        EXPECT_EQ(t.arrivals.size(), arrivals[t.key.str()]) << t.key.str();
        EXPECT_EQ(t.departures.size(), departures[t.key.str()]) << t.key.str();
    }
    // Rows without extra checks pass nullptr, and calling an empty std::function would throw.
    if (row.after) row.after(w);
}

const std::vector<FlowRow> kFlows = {
    {"UserBuysBelowTheAskingPrice",
     [](World& w) {
         // The bid of 1,500,000 is below the 2,200,000 the club asks, so the first answer raises
         // it to that price, which becomes the fee. This takes one call more than the next row.
         // Selling slot 2 starts a chain in beta: 13 fills 2, 17 fills 13, 24 fills 17, and slot
         // 24 ends up empty.
         setPlayer(w, 2, 2, 2'000'000, 28);
         // An empty result means the bid was filed. It lands in purchase slot 1 of the user's
         // club, which is the slot the row then steps.
         EXPECT_EQ(fileUserPurchase(w, "beta", "abc1", club(w, 2).players[2].name.str(), 1'500'000), "");
     },
     Step::purchase,
     1,
     1,
     {"Nabídnout", "Ano"},
     {{"Koupit hráče",
       "Tým FK Beta odmítl Vaši nabídku 1,500,000€ za hráče jménem {S:beta:2}. Tým si hráče cení alespoň na "
       "2,200,000€.",
       "Nabídnout/Zrušit"},
      {"Koupit hráče", "Tým FK Beta přijal Vaši nabídku 2,200,000€ za hráče jménem {S:beta:2}."},
      {"Koupit hráče", "{D:beta:2} se rozhodne, zda chce přestoupit do Vašeho týmu."},
      {"Přestup", "{S:beta:2} z týmu FK Beta souhlasí s přestupem do Vašeho klubu."},
      {"Přestup", "Teď musíte s hráčem dojednat smlouvu."},
      {"Přestup", "Nabídka smlouvy byla podána."},
      {"Koupit hráče", "{S:beta:2} z týmu FK Beta souhlasí s nabídnutou smlouvou."},
      {"Koupit hráče", "Chcete uskutečnit přestup? (Konto: 100,000,000€, zaplatíte: 2,200,000€)",
       "Ano/Počkat/Ne"},
      {"Transakce", "{D:beta:2} z týmu FK Beta byl koupen klubem FK Alfa za 2,200,000 €."}},
     4,
     {{"beta:2", "beta", "alfa", 2'200'000}},
     {{"alfa", -2'200'000, -2'200'000, 0}, {"beta", 2'200'000, 0, 2'200'000}},
     {{"alfa", {{25, "beta:2"}}}, {"beta", {{2, "beta:13"}, {13, "beta:17"}, {17, "beta:24"}, {24, ""}}}},
     [](World& w) { EXPECT_EQ(club(w, 1).purchases[1].state, 0); }},

    {"UserBuysAtTheAskingPrice",
     [](World& w) {
         setPlayer(w, 3, 14, 2'000'000, 28);
         // The bid meets the asking price, so there is no refusal box and the only question left
         // is the final confirmation.
         EXPECT_EQ(fileUserPurchase(w, "gama", "abc1", club(w, 3).players[14].name.str(), 2'100'000), "");
     },
     Step::purchase,
     1,
     1,
     {"Ano"},
     {{"Koupit hráče", "Tým FK Gama přijal Vaši nabídku 2,100,000€ za hráče jménem {S:gama:14}."},
      {"Koupit hráče", "{D:gama:14} se rozhodne, zda chce přestoupit do Vašeho týmu."},
      {"Přestup", "{S:gama:14} z týmu FK Gama souhlasí s přestupem do Vašeho klubu."},
      {"Přestup", "Teď musíte s hráčem dojednat smlouvu."},
      {"Přestup", "Nabídka smlouvy byla podána."},
      {"Koupit hráče", "{S:gama:14} z týmu FK Gama souhlasí s nabídnutou smlouvou."},
      {"Koupit hráče", "Chcete uskutečnit přestup? (Konto: 100,000,000€, zaplatíte: 2,100,000€)",
       "Ano/Počkat/Ne"},
      {"Transakce", "{D:gama:14} z týmu FK Gama byl koupen klubem FK Alfa za 2,100,000 €."}},
     3,
     {{"gama:14", "gama", "alfa", 2'100'000}},
     {{"alfa", -2'100'000, -2'100'000, 0}, {"gama", 2'100'000, 0, 2'100'000}},
     {{"alfa", {{25, "gama:14"}}}, {"gama", {{14, "gama:15"}, {15, "gama:18"}, {18, "gama:24"}, {24, ""}}}},
     nullptr},

    {"UserSellsAfterWaiting",
     [](World& w) {
         setPlayer(w, 1, 21, 1'500'000, 28);
         // The bidder is a computer club, so its slot is filled by hand rather than through the
         // function that files the user's own bids. The user first answers "Počkat", which brings
         // the same offer back on the next call without a wait button.
         PurchaseSlot& p = club(w, 2).purchases[1];
         p.club = "alfa";
         p.league = "abc1";
         // Not the price finally offered: the boxes show 1,570,000, which is the value of
         // 1,500,000 plus five percent (1,575,000) cut down to a multiple of 10,000.
         p.price = 1'000'000;
         p.player = club(w, 1).players[21].name;
         p.state = 1;
     },
     Step::purchase,
     2,
     1,
     {"Počkat", "Ano", "Ano"},
     {{"Nabídka na hráče", "Tým FK Beta nabízí 1,570,000€ za hráče jménem {S:alfa:21}. Chcete hráče prodat?",
       "Ano/Počkat/Ne"},
      {"Nabídka na hráče", "Tým FK Beta nabízí 1,570,000€ za hráče jménem {S:alfa:21}. Chcete hráče prodat?",
       "Ano/Ne"},
      {"Nabídka na hráče", "{D:alfa:21} se rozhodne, zda chce přestoupit do týmu FK Beta."},
      {"Přestup", "{S:alfa:21} souhlasí s přestupem do klubu FK Beta."},
      {"Přestup", "FK Beta teď nabídne hráči smlouvu."},
      {"Prodat hráče", "{S:alfa:21} souhlasí s nabídnutou smlouvou."},
      {"Prodat hráče", "Chcete opravdu hráče prodat? (Konto: 100,000,000€, obdržíte: 1,570,000€)",
       "Ano/Počkat/Ne"},
      {"Transakce", "{D:alfa:21} z týmu FK Alfa byl koupen klubem FK Beta za 1,570,000 €."}},
     4,
     {{"alfa:21", "alfa", "beta", 1'570'000}},
     {{"alfa", 1'570'000, 0, 1'570'000}, {"beta", -1'570'000, -1'570'000, 0}},
     {{"alfa", {{21, "alfa:24"}, {24, ""}}}, {"beta", {{25, "alfa:21"}}}},
     nullptr},

    {"TwoComputerClubs",
     [](World& w) {
         // An uneven value shows the rounding: plus five percent it is about 2,462,961, and the
         // expected fee is 2,460,000. Neither club is the user's, so the whole negotiation must
         // run without a single box.
         setPlayer(w, 3, 3, 2'345'678, 28);
         PurchaseSlot& p = club(w, 2).purchases[1];
         p.club = "gama";
         p.league = "abc1";
         p.price = 1'000'000;
         p.player = club(w, 3).players[3].name;
         p.state = 1;
     },
     Step::purchase,
     2,
     1,
     {},
     {},
     3,
     {{"gama:3", "gama", "beta", 2'460'000}},
     {{"beta", -2'460'000, -2'460'000, 0}, {"gama", 2'460'000, 0, 2'460'000}},
     {{"beta", {{25, "gama:3"}}}, {"gama", {{3, "gama:13"}, {13, "gama:17"}, {17, "gama:24"}, {24, ""}}}},
     nullptr},

    {"MarketListPurchase",
     [](World& w) {
         // Entries count from 1 here too. This one offers a player of a stored club, so only the
         // buyer's account is in the row; the account checks cover league clubs alone.
         MarketEntry& e = w.marketList[1];
         e.league = 2;
         e.row = 1;
         e.player = w.teamStore.at("dolni")->team().players[7].name;
         e.price = 900'000;
         // A second entry with just a name, there to show that filing the purchase removes the
         // first entry and moves the rest of the list up.
         w.marketList[2].player = "Jiný ,Hráč";
         EXPECT_EQ(fileUserMarketPurchase(w, 1), "");
         EXPECT_EQ(club(w, 1).purchases[1].league.str(), "abc2*");
         EXPECT_EQ(w.marketList[1].player.str(), "Jiný ,Hráč");
     },
     Step::purchase,
     1,
     1,
     {"Ano"},
     {{"Koupit hráče", "Tým FK Dolni přijal Vaši nabídku 900,000€ za hráče jménem {S:dolni:7}."},
      {"Koupit hráče", "{D:dolni:7} se rozhodne, zda chce přestoupit do Vašeho týmu."},
      {"Přestup", "{S:dolni:7} z týmu FK Dolni souhlasí s přestupem do Vašeho klubu."},
      {"Přestup", "Teď musíte s hráčem dojednat smlouvu."},
      {"Přestup", "Nabídka smlouvy byla podána."},
      {"Koupit hráče", "{S:dolni:7} z týmu FK Dolni souhlasí s nabídnutou smlouvou."},
      {"Koupit hráče", "Chcete uskutečnit přestup? (Konto: 100,000,000€, zaplatíte: 900,000€)",
       "Ano/Počkat/Ne"},
      {"Transakce", "{D:dolni:7} z týmu FK Dolni byl koupen klubem FK Alfa za 900,000 €."}},
     3,
     {{"dolni:7", "dolni", "alfa", 900'000}},
     {{"alfa", -900'000, -900'000, 0}},
     {{"alfa", {{25, "dolni:7"}}},
      {"dolni", {{7, "dolni:14"}, {14, "dolni:18"}, {18, "dolni:22"}, {22, ""}}}},
     [](World& w) { EXPECT_TRUE(w.negotiation.marketOfferAnswered); }},

    {"UnsolicitedOutsideBidRefused",
     [](World& w) {
         setPlayer(w, 1, 22, 1'000'000, 28);
         SaleSlot& s = club(w, 1).sales[1];
         s.club = "horni";
         s.league = "abc2*";
         s.price = 800'000;
         s.player = club(w, 1).players[22].name;
         // State 2 makes the sale slot a running negotiation with a bidder, which is what stateOf
         // needs to let the loop start.
         s.state = 2;
         // Slot 1 is taken by the bid, so this listing goes behind it. It is here to show what
         // happens to later slots when the bid is refused.
         EXPECT_EQ(fileUserListing(w, club(w, 1).players[23].name.str(), 500'000), "");
     },
     Step::sale,
     1,
     1,
     {"Ne"},
     {{"Nabídka na hráče", "Tým FK Horni nabízí 1,050,000€ za hráče jménem {S:alfa:22}. Chcete hráče prodat?",
       "Ano/Počkat/Ne"},
      {"Nabídka na hráče", "{D:alfa:22} zůstává ve Vašem týmu."}},
     1,
     {},
     {},
     {},
     [](World& w) {
         // The refused bid has left the array and the listing has moved from slot 2 to slot 1,
         // keeping state 1. Slot 1 is therefore occupied again although the negotiation in it is
         // over.
         const SaleSlot& s = club(w, 1).sales[1];
         EXPECT_EQ(s.player, club(w, 1).players[23].name);
         EXPECT_EQ(s.state, 1);
         EXPECT_EQ(club(w, 1).sales[2].state, 0);
         EXPECT_FALSE(w.negotiation.outsideBidActive);
     }},

    {"OutsideBidForAListedPlayerRefused",
     [](World& w) {
         // The player is listed first and the bidder is then written into the same slot, so this
         // bid answers a listing. The offer stays at the listed 800,000, unlike the unsolicited
         // bid in the row before, which rises from 800,000 to 1,050,000.
         EXPECT_EQ(fileUserListing(w, club(w, 1).players[22].name.str(), 800'000), "");
         SaleSlot& s = club(w, 1).sales[1];
         s.club = "horni";
         s.league = "abc2";
         s.state = 2;
     },
     Step::sale,
     1,
     1,
     {"Ne"},
     {{"Nabídka na hráče", "Tým FK Horni nabízí 800,000€ za hráče jménem {S:alfa:22}. Chcete hráče prodat?",
       "Ano/Počkat/Ne"},
      {"Nabídka na hráče", "{D:alfa:22} zůstává ve Vašem týmu."}},
     1,
     {},
     {},
     {},
     [](World& w) {
         // Refusing the bid keeps the listing: player and price stay, the bidder's club and league
         // are cleared, and the slot returns to state 1 to wait for another one.
         const SaleSlot& s = club(w, 1).sales[1];
         EXPECT_EQ(s.state, 1);
         EXPECT_EQ(s.price, 800'000);
         EXPECT_EQ(s.player, club(w, 1).players[22].name);
         EXPECT_TRUE(s.club.empty() && s.league.empty());
     }},

    {"RegionalBidderTakesThePlayerOutOfTheWorld",
     [](World& w) {
         SaleSlot& s = club(w, 3).sales[1];
         // The slot holds the regional club's name, whereas the expected move identifies the same
         // club by its key.
         s.club = test::kRegionalName;
         s.league = "rtymy";
         s.price = 300'000;
         s.player = club(w, 3).players[23].name;
         s.state = 2;
     },
     Step::sale,
     3,
     1,
     {},
     {},
     3,
     {{"gama:23", "gama", test::kRegionalKey, 300'000}},
     {{"gama", 300'000, 0, 300'000}},
     {{"gama", {{23, "gama:24"}, {24, ""}}}},
     [](World& w) {
         // Written out because slot 23 holds another player by now. It has to match the fixture's
         // name for gama:23; with a wrong name the searches below would find nothing and prove
         // nothing.
         const std::string name = "Karel ,Gama23";
         for (int s = 1; s <= w.currentLeague.clubCount; ++s)
             EXPECT_EQ(playerSlotByName(club(w, s), name), 0);
         for (const auto& [key, stored] : w.teamStore)
             EXPECT_EQ(playerSlotByName(stored->team(), name), 0) << key;
         EXPECT_EQ(club(w, 3).sales[1].state, 0);
     }},

    {"SwapWithTheUserAsOwner",
     [](World& w) {
         // A swap exchanges the two slots directly, alfa's 10 with beta's 18, so no other player
         // moves up as after a sale. The 500,000 that alfa adds appears in the accounts, while
         // both transfer records have a fee of 0.
         setPlayer(w, 1, 10, 2'000'000);
         setPlayer(w, 2, 18, 1'000'000, 28);
         EXPECT_EQ(fileUserSwap(w, "beta", "abc1", club(w, 1).players[10].name.str(),
                                club(w, 2).players[18].name.str(), 500'000),
                   "");
     },
     Step::swap,
     1,
     1,
     {"Ano"},
     {{"Výměna hráčů", "Tým FK Beta přijal Vaši nabídku {S:alfa:10} + 500,000€ za hráče jménem {S:beta:18}."},
      {"Výměna hráčů", "{D:beta:18} se rozhodne, zda chce přestoupit do Vašeho týmu."},
      {"Výměna hráčů", "{D:alfa:10} se rozhodne, zda chce přestoupit do týmu FK Beta."},
      {"Přestup", "{S:alfa:10} souhlasí s přestupem do klubu FK Beta."},
      {"Přestup", "FK Beta teď nabídne hráči smlouvu."},
      {"Přestup", "{S:beta:18} z týmu FK Beta souhlasí s přestupem do Vašeho klubu."},
      {"Přestup", "Teď musíte s hráčem dojednat smlouvu."},
      {"Přestup", "Nabídka smlouvy byla podána."},
      {"Výměna hráčů", "{S:alfa:10} z týmu FK Alfa souhlasí s nabídnutou smlouvou."},
      {"Výměna hráčů", "{S:beta:18} z týmu FK Beta souhlasí s nabídnutou smlouvou."},
      {"Výměna hráčů", "Vaše konto: 100,000,000€, doplatíte: 500,000€. Chcete uskutečnit výměnu?",
       "Ano/Počkat/Ne"},
      {"Transakce",
       "Hráč {D:alfa:10}(FK Alfa) + 500,000€ byl vyměněn za hráče jménem {D:beta:18}(FK Beta)."}},
     3,
     {{"alfa:10", "alfa", "beta", 0}, {"beta:18", "beta", "alfa", 0}},
     {{"alfa", -500'000, -500'000, 0}, {"beta", 500'000, 0, 500'000}},
     {{"alfa", {{10, "beta:18"}}}, {"beta", {{18, "alfa:10"}}}},
     [](World& w) { EXPECT_EQ(club(w, 1).swaps[1].state, 0); }},

    {"SwapWithTheUserAsPartner",
     [](World& w) {
         SwapSlot& s = club(w, 2).swaps[1];
         s.club = "alfa";
         s.league = "abc1";
         // Here the user's club is the partner and pays. The final box words this as an amount
         // received, hence the -200,000 in its text, and alfa's account drops by the same sum.
         s.partnerPays = 200'000;
         s.ownPlayer = club(w, 2).players[10].name;
         s.partnerPlayer = club(w, 1).players[18].name;
         s.state = 1;
     },
     Step::swap,
     2,
     1,
     {"Ano", "Ano"},
     {{"Výměna hráčů",
       "Tým FK Beta nabízí svého hráče jménem {S:beta:10} + 0€ za Vašeho hráče jménem {S:alfa:18} + "
       "200,000€. "
       "Chcete hráče vyměnit?",
       "Ano/Počkat/Ne"},
      {"Výměna hráčů", "{D:alfa:18} se rozhodne, zda chce přestoupit do týmu FK Beta."},
      {"Výměna hráčů", "{D:beta:10} se rozhodne, zda chce přestoupit do Vašeho týmu."},
      {"Přestup", "{S:beta:10} z týmu FK Beta souhlasí s přestupem do Vašeho klubu."},
      {"Přestup", "Teď musíte s hráčem dojednat smlouvu."},
      {"Přestup", "Nabídka smlouvy byla podána."},
      {"Přestup", "{S:alfa:18} souhlasí s přestupem do klubu FK Beta."},
      {"Přestup", "FK Beta teď nabídne hráči smlouvu."},
      {"Výměna hráčů", "{S:beta:10} z týmu FK Beta souhlasí s nabídnutou smlouvou."},
      {"Výměna hráčů", "{S:alfa:18} z týmu FK Alfa souhlasí s nabídnutou smlouvou."},
      {"Výměna hráčů", "Vaše konto: 100,000,000€, obdržíte: -200,000€. Chcete uskutečnit výměnu?",
       "Ano/Počkat/Ne"},
      {"Transakce", "Hráč {D:beta:10}(FK Beta) + 0€ byl vyměněn za hráče jménem {D:alfa:18}(FK Alfa)."}},
     3,
     {{"beta:10", "beta", "alfa", 0}, {"alfa:18", "alfa", "beta", 0}},
     {{"alfa", -200'000, -200'000, 0}, {"beta", 200'000, 0, 200'000}},
     {{"alfa", {{18, "beta:10"}}}, {"beta", {{10, "alfa:18"}}}},
     nullptr},

    {"SwapWithAnOutsidePartner",
     [](World& w) {
         setPlayer(w, 1, 16, 20'000'000);
         EXPECT_EQ(fileUserSwap(w, "dolni", "abc2", club(w, 1).players[16].name.str(),
                                w.teamStore.at("dolni")->team().players[10].name.str(), 100'000),
                   "");
     },
     Step::swap,
     1,
     1,
     {"Ano"},
     {{"Výměna hráčů",
       "Tým FK Dolni přijal Vaši nabídku {S:alfa:16} + 100,000€ za hráče jménem {S:dolni:10}."},
      {"Výměna hráčů", "{D:dolni:10} se rozhodne, zda chce přestoupit do Vašeho týmu."},
      {"Výměna hráčů", "{D:alfa:16} se rozhodne, zda chce přestoupit do týmu FK Dolni."},
      {"Přestup", "{S:alfa:16} souhlasí s přestupem do klubu FK Dolni."},
      {"Přestup", "FK Dolni teď nabídne hráči smlouvu."},
      {"Přestup", "{S:dolni:10} z týmu FK Dolni souhlasí s přestupem do Vašeho klubu."},
      {"Přestup", "Teď musíte s hráčem dojednat smlouvu."},
      {"Přestup", "Nabídka smlouvy byla podána."},
      {"Výměna hráčů", "{S:alfa:16} z týmu FK Alfa souhlasí s nabídnutou smlouvou."},
      {"Výměna hráčů", "{S:dolni:10} z týmu FK Dolni souhlasí s nabídnutou smlouvou."},
      {"Výměna hráčů", "Vaše konto: 100,000,000€, doplatíte: 100,000€. Chcete uskutečnit výměnu?",
       "Ano/Počkat/Ne"},
      {"Transakce",
       "Hráč {D:alfa:16}(FK Alfa) + 100,000€ byl vyměněn za hráče jménem {D:dolni:10}(FK Dolni)."}},
     3,
     {{"alfa:16", "alfa", "dolni", 0}, {"dolni:10", "dolni", "alfa", 0}},
     {{"alfa", -100'000, -100'000, 0}},
     {{"alfa", {{16, "dolni:10"}}}, {"dolni", {{10, "alfa:16"}}}},
     [](World& w) {
         // The player from the stored club takes over slot 16, the one his counterpart left.
         const Thrac& arrived = club(w, 1).players[16];
         EXPECT_EQ(arrived.level, 2);
         // The 100,000 that alfa pays is taken from its account but not credited to the stored
         // club.
         EXPECT_EQ(w.teamStore.at("dolni")->team().money, 0);
     }},
};

// ValuesIn copies the rows, and the lambda names each test after its row, so a single one can be
// run with a filter such as Market/NegotiationFlow.RunsToItsEnd/TwoComputerClubs.
INSTANTIATE_TEST_SUITE_P(Market, NegotiationFlow, ::testing::ValuesIn(kFlows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvr
