// Thousands of seeded runs in a small league: random negotiations of every kind in random states,
// stepped day after day with a user who answers at random (sometimes with a caption no box
// offers) and offers random contracts. Every negotiation must end within five calls, leave no
// scratch data behind, keep its lists packed, move exactly the money of what it executes, and
// lose or duplicate no player except to a regional team.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "market/market_rules.h"
#include "market/negotiation_slots.h"
#include "market/purchase_step.h"
#include "market/sale_step.h"
#include "market/swap_step.h"
#include "market_fixture.h"
#include "world/scripted_ui_port.h"
#include "world/team_store.h"

namespace kvr {
namespace {

using test::buildMarketWorld;
using test::club;

constexpr int kRuns = 4000;
constexpr int kClubs = 4;

// Looks at identifying fields and slot states only, which is enough to notice a team or deal left
// behind in the scratch teams.
bool isBlank(const Ttym& t) {
    if (!t.key.empty() || !t.name.empty() || t.money != 0) return false;
    for (const Thrac& p : t.players)
        if (!p.name.empty()) return false;
    for (const PurchaseSlot& p : t.purchases)
        if (p.state != 0 || !p.player.empty()) return false;
    for (const SaleSlot& s : t.sales)
        if (s.state != 0 || !s.player.empty()) return false;
    for (const SwapSlot& s : t.swaps)
        if (s.state != 0) return false;
    return true;
}

// Stricter than isBlank: a leftover price, waiting count or contract figure in the scratch
// purchase slot also counts as a failure.
bool isEmptySlot(const PurchaseSlot& p) {
    return p.club.empty() && p.league.empty() && p.price == 0 && p.state == 0 && p.player.empty() &&
           p.waited == 0 && p.contractYears == 0 && p.contractSalary == 0;
}

// One seeded run: build a world, open random deals, step them until they end, compare the world
// before and after. The used names pile up over the object's life, so each run needs its own Soak.
class Soak {
  public:
    // The unsigned product wraps around, which puts neighbouring seeds far apart: seed 1 starts at
    // 2654435762, seed 2 at 1013904227.
    explicit Soak(uint32_t seed) : pick_(seed * 2654435761u + 1) {}

    void run(uint32_t seed) {
        World& w = buildMarketWorld(kClubs, 18 + int(seed % 10));
        // The shared generator gets the plain seed while the test's own choices come from pick_,
        // so a failing seed can be replayed.
        rng().setSeed(seed);
        w.simulationMode = pick_.next(10) == 0;
        w.showOffersForMyPlayers = pick_.next(2) == 0;
        // Between 0 and 29 million in whole millions, so clubs without any money take part as
        // well.
        for (int s = 1; s <= kClubs; ++s) club(w, s).money = int64_t(pick_.next(30)) * 1'000'000;
        regionalId_ = w.countries[0].regionalTeams[0].id;

        ScopedScriptedPort port;
        port.chooser = [this](const ScriptedUiPort::ShownBox& b) { return answer(b); };
        port.contractChooser = [this](const ContractRequest& r) {
            // Years run from 0 to 7 and the salary from 80 to 140 percent of the demand: for
            // 10,000 that is 8,000 to 14,000. The product is formed in 64 bits so that a large
            // salary cannot overflow before the division.
            return ContractAnswer{pick_.next(8),
                                  int32_t(int64_t(r.demandSalary) * (80 + pick_.next(61)) / 100)};
        };

        const std::multiset<std::string> namesBefore = names(w);
        const int deals = 1 + pick_.next(4);
        // An attempt may give up without a free slot or player, so a run can hold fewer deals than
        // drawn.
        for (int i = 0; i < deals; ++i) open(w);

        std::map<std::string, int> calls;
        // Eight days exceed the five calls allowed because a deal can lose a day: when a slot
        // empties, the next deal slides into a place this loop has already passed and waits until
        // tomorrow.
        for (int day = 0; day < 8 && anyOpen(w); ++day) {
            for (int team = 1; team <= kClubs; ++team) {
                for (int j = 1; j <= kPurchaseSlots; ++j) {
                    // States are read afresh before every step, since an earlier step may have
                    // closed or moved a deal. Sales count from state 2 because a bare listing has
                    // no talks to step.
                    if (club(w, team).sales[size_t(j)].state >= 2) step(w, calls, 'S', team, j);
                    if (club(w, team).purchases[size_t(j)].state > 0) step(w, calls, 'P', team, j);
                    if (j <= kSwapSlots && club(w, team).swaps[size_t(j)].state > 0)
                        step(w, calls, 'W', team, j);
                }
            }
        }
        ASSERT_FALSE(anyOpen(w)) << "seed " << seed;
        for (const auto& [deal, n] : calls) ASSERT_LE(n, 5) << deal << " seed " << seed;

        // Every name once; only a regional buyer takes one out of the world.
        std::multiset<std::string> expected = namesBefore;
        // Erasing through the iterator takes out a single copy, where erasing by value would drop
        // all equal names and hide a duplicate. It needs the sold player to be among the starting
        // names.
        for (const TTransferRecord& r : w.dailyTransfers)
            if (r.otherTeamId == regionalId_) expected.erase(expected.find(r.playerName.str()));
        ASSERT_EQ(names(w), expected) << "seed " << seed;
        // Equal sizes mean no name occurs twice. Together with the comparison above, this rules
        // out a player held by two teams.
        ASSERT_EQ(std::set<std::string>(expected.begin(), expected.end()).size(), expected.size());
    }

  private:
    // --- The user ---
    std::string answer(const ScriptedUiPort::ShownBox& b) {
        // One answer in twenty is a caption no box has, and one in twenty is "Počkat" whether or
        // not it is offered. The rest pick evenly among the captions shown; button1 is taken
        // unchecked, so the list is never empty.
        const int roll = pick_.next(20);
        if (roll == 0) return "???";
        if (roll == 1) return "Počkat";
        std::vector<std::string> offered = {b.button1};
        for (const std::string* more : {&b.button2, &b.button3})
            if (!more->empty()) offered.push_back(*more);
        return offered[size_t(pick_.next(int32_t(offered.size())))];
    }

    // --- Opening negotiations ---
    int freePlayer(World& w, int team) {
        // Gives up after twenty random tries and returns 0, which no real slot uses. The used_
        // check keeps a player out of a second deal in the same run, even after the first has
        // ended.
        const Ttym& t = club(w, team);
        for (int tries = 0; tries < 20; ++tries) {
            const int s = 1 + pick_.next(kSquadSize);
            if (!t.players[size_t(s)].name.empty() && isPlayerFreeForDeal(w, team, s) &&
                !used_.count(t.players[size_t(s)].name.str()))
                return s;
        }
        return 0;
    }

    // Draws once from slots 1 to 16 of a team loaded from the store. An already used player gives
    // an empty name, which callers take as a reason to give up.
    std::string outsidePlayer(const std::string& key) {
        Ttym t;
        findTeam(key, t);
        const std::string name = t.players[size_t(1 + pick_.next(16))].name.str();
        return used_.count(name) ? "" : name;
    }

    std::string outsideKey() {
        static const char* const keys[] = {"dolni", "horni", test::kOtherKey};
        return keys[pick_.next(3)];
    }

    std::string leagueOf(World& w, const std::string& key) {
        // at() throws for an unknown key, so a wrong fixture key stops the test instead of adding
        // a league entry.
        const int32_t index = w.teamLeagueIndex.at(key);
        return w.leagues[size_t(index)].code.str();
    }

    // Writes slots directly instead of filing them, so deals can begin halfway through. Of six
    // equally likely kinds, 0 and 1 are purchases, 2 and 3 bids, 4 and 5 swaps. State is set after
    // the last early return, so an abandoned attempt leaves a slot that still counts as free.
    void open(World& w) {
        const int kind = pick_.next(6);
        const int buyer = 1 + pick_.next(kClubs);
        // Draws from the other three clubs by skipping the buyer: with buyer 2, a draw of 1 stays,
        // 2 becomes 3 and 3 becomes 4.
        int seller = 1 + pick_.next(kClubs - 1);
        if (seller >= buyer) ++seller;
        if (kind <= 1) {  // a purchase from a league club or from elsewhere
            const int free = firstFreePurchaseSlot(club(w, buyer));
            if (free == 0) return;
            PurchaseSlot& p = club(w, buyer).purchases[size_t(free)];
            if (kind == 0) {
                const int k = freePlayer(w, seller);
                if (k == 0) return;
                p.club = club(w, seller).key;
                p.league = "abc1";
                p.player = club(w, seller).players[size_t(k)].name;
                // From 50 to 149 percent of the player's value, so both poor and generous offers
                // occur.
                p.price =
                    int32_t(int64_t(club(w, seller).players[size_t(k)].value) * (50 + pick_.next(100)) / 100);
            } else {
                const std::string key = outsideKey();
                p.player = outsidePlayer(key);
                if (p.player.empty()) return;
                p.club = key;
                p.league = leagueOf(w, key) + (pick_.next(3) == 0 ? "*" : "");
                p.price = 100'000 + pick_.next(3'000'000);
            }
            p.state = int8_t(1 + pick_.next(3));
            // Contract terms belong to state 3. One deal in four gets there without them, so zero
            // years and salary are tried too.
            if (p.state == 3 && pick_.next(4) != 0) {
                p.contractYears = 1 + pick_.next(4);
                p.contractSalary = 1000 + pick_.next(100'000);
            }
            used_.insert(p.player.str());
        } else if (kind <= 3) {  // a bid for a player of a league club
            const int k = freePlayer(w, seller);
            const int free = firstFreeSaleSlot(club(w, seller));
            if (k == 0 || free == 0) return;
            SaleSlot& s = club(w, seller).sales[size_t(free)];
            s.player = club(w, seller).players[size_t(k)].name;
            s.price = 100'000 + pick_.next(5'000'000);
            switch (pick_.next(3)) {
                case 0:
                    s.club = club(w, buyer == seller ? 1 + seller % kClubs : buyer).key;
                    s.league = "abc1";
                    break;
                case 1:
                    s.club = outsideKey();
                    s.league = leagueOf(w, s.club.str()) + (pick_.next(2) == 0 ? "*" : "");
                    break;
                default:
                    s.club = test::kRegionalName;
                    s.league = "rtymy";
                    break;
            }
            // Starts at 2 because state 1 would be a listing without a bidder; for sales the
            // contract terms come with state 4.
            s.state = int8_t(2 + pick_.next(3));
            if (s.state == 4 && pick_.next(4) != 0) {
                s.contractYears = 1 + pick_.next(4);
                s.contractSalary = 1000 + pick_.next(100'000);
            }
            used_.insert(s.player.str());
        } else {  // a swap with a league club or a club elsewhere
            const int free = firstFreeSwapSlot(club(w, buyer));
            const int own = freePlayer(w, buyer);
            if (free == 0 || own == 0) return;
            SwapSlot& s = club(w, buyer).swaps[size_t(free)];
            if (kind == 4) {
                const int k = freePlayer(w, seller);
                if (k == 0) return;
                s.club = club(w, seller).key;
                s.league = "abc1";
                s.partnerPlayer = club(w, seller).players[size_t(k)].name;
            } else {
                const std::string key = outsideKey();
                s.partnerPlayer = outsidePlayer(key);
                if (s.partnerPlayer.empty()) return;
                s.club = key;
                s.league = leagueOf(w, key);
            }
            s.ownPlayer = club(w, buyer).players[size_t(own)].name;
            // Ranges from -1,000,000 to 1,999,999. A negative amount turns the payment around, and
            // both sides may owe something at once, so only the difference matters in the money
            // check.
            s.ownerPays = pick_.next(3'000'000) - 1'000'000;
            s.partnerPays = pick_.next(2) == 0 ? 0 : pick_.next(2'000'000);
            s.state = int8_t(1 + pick_.next(3));
            if (s.state == 3) {
                s.ownContractYears = pick_.next(4);
                s.ownContractSalary = 1000 + pick_.next(100'000);
                s.partnerContractYears = pick_.next(4);
                s.partnerContractSalary = 1000 + pick_.next(100'000);
            }
            used_.insert(s.ownPlayer.str());
            used_.insert(s.partnerPlayer.str());
        }
    }

    // --- Stepping and the checks after every call ---
    static bool anyOpen(World& w) {
        // A sale that fell back to state 1 counts as ended, so a listing left on the market does
        // not keep the run going.
        for (int team = 1; team <= kClubs; ++team)
            for (int j = 1; j <= kPurchaseSlots; ++j) {
                const Ttym& t = club(w, team);
                if (t.purchases[size_t(j)].state > 0 || t.sales[size_t(j)].state >= 2) return true;
                if (j <= kSwapSlots && t.swaps[size_t(j)].state > 0) return true;
            }
        return false;
    }

    // Makes exactly one call and compares money, finance lines and transfer rows with their values
    // before it, so a fault shows at the step that caused it.
    void step(World& w, std::map<std::string, int>& calls, char kind, int team, int slot) {
        Ttym& t = club(w, team);
        std::string deal = std::string(1, kind) + t.key.str() + "|";
        // Copied by value because the step may clear or shift the slot while its payments are
        // needed afterwards. The min keeps the index in range for purchase and sale slots beyond
        // the swap list, where the copy goes unused.
        const SwapSlot swap = t.swaps[size_t(std::min(slot, kSwapSlots))];
        if (kind == 'P') deal += t.purchases[size_t(slot)].player.str();
        if (kind == 'S') deal += t.sales[size_t(slot)].player.str();
        if (kind == 'W') deal += swap.ownPlayer.str();
        // Kind, club and player form the key, so the count follows a deal even when packing moves
        // it to another slot.
        ++calls[deal];
        std::vector<int64_t> money, lines;
        for (int s = 1; s <= kClubs; ++s) {
            money.push_back(club(w, s).money);
            lines.push_back(club(w, s).finance[financeArrivals] + club(w, s).finance[financeDepartures]);
        }
        const size_t rows = w.dailyTransfers.size();

        if (kind == 'P') stepPurchaseNegotiation(w, team, slot);
        if (kind == 'S') stepSaleSlot(w, team, slot);
        if (kind == 'W') stepSwapNegotiation(w, team, slot);

        SCOPED_TRACE(deal);
        ASSERT_TRUE(isBlank(w.leagueTeams[0]));
        ASSERT_TRUE(isBlank(w.workTeam));
        std::vector<int64_t> expected = money;
        // An id outside the league matches no club here, so the outside half of a deal is simply
        // not tracked.
        auto pay = [&](int32_t id, int64_t amount) {
            for (int s = 1; s <= kClubs; ++s)
                if (club(w, s).id == id) expected[size_t(s - 1)] += amount;
        };
        if (w.dailyTransfers.size() == rows + 1) {
            const TTransferRecord& r = w.dailyTransfers.back();
            // In a transfer row, age is matched against club ids: that club gains the fee and the
            // other one loses it. A fee of 500,000 expects +500,000 and -500,000.
            pay(r.age, r.fee);
            pay(r.otherTeamId, -int64_t(r.fee));
        } else if (w.dailyTransfers.size() == rows + 2) {
            // Two rows mean a swap, and the first names both clubs. With ownerPays 300,000 and
            // partnerPays 100,000, the owner is expected to end 200,000 down and the partner
            // 200,000 up.
            const TTransferRecord& r = w.dailyTransfers[rows];
            ASSERT_EQ(kind, 'W');
            pay(r.age, int64_t(swap.partnerPays) - swap.ownerPays);
            pay(r.otherTeamId, int64_t(swap.ownerPays) - swap.partnerPays);
        } else {
            // Without a new row nothing was executed, so the expected balances stay as they were.
            ASSERT_EQ(w.dailyTransfers.size(), rows);
        }
        for (int s = 1; s <= kClubs; ++s) {
            const Ttym& c = club(w, s);
            ASSERT_EQ(c.money, expected[size_t(s - 1)]) << c.key.str();
            // The change in cash must also appear in the arrival and departure lines, so money
            // moved without being booked fails here.
            ASSERT_EQ(c.money - money[size_t(s - 1)],
                      c.finance[financeArrivals] + c.finance[financeDepartures] - lines[size_t(s - 1)]);
            ASSERT_TRUE(isEmptySlot(c.purchases[0])) << c.key.str();
            ASSERT_TRUE(test::slotsPacked(c.purchases, kPurchaseSlots) &&
                        test::slotsPacked(c.sales, kSaleSlots) && test::slotsPacked(c.swaps, kSwapSlots))
                << c.key.str();
        }
    }

    // Starts at club 1 to leave out the scratch team, then adds the stored teams. The uniqueness
    // check in run relies on no team being in both places.
    static std::multiset<std::string> names(const World& w) {
        std::multiset<std::string> all;
        for (int s = 1; s <= kClubs; ++s)
            for (const Thrac& p : w.leagueTeams[size_t(s)].players)
                if (!p.name.empty()) all.insert(p.name.str());
        for (const auto& [key, stored] : w.teamStore)
            for (const Thrac& p : stored->team().players)
                if (!p.name.empty()) all.insert(p.name.str());
        return all;
    }

    Random pick_;
    std::set<std::string> used_;
    // Set in run once the world exists; it tells sales that remove a player from the world from
    // those that only move him.
    int32_t regionalId_ = 0;
};

TEST(NegotiationSoak, EveryNegotiationEndsCleanly) {
    for (uint32_t seed = 1; seed <= kRuns; ++seed) {
        Soak soak(seed);
        soak.run(seed);
        // A fatal assertion returns only from the function it stands in, so the loop has to ask
        // for failures itself to stop at the first bad seed.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace kvr
