// Seeded random card actions on random players of a small league, each answered at random from the
// buttons offered, written back as the team screen writes its copy, with business days between
// them. The squads keep no hole, names stay unique, slot lists packed, no player sits in two of the
// user's talks, and every account moves exactly with its finance lines.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/random.h"
#include "market/business_day.h"
#include "market/exchange_offer.h"
#include "market/market_fixture.h"
#include "squad/card_deals.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {

namespace {

constexpr int kClubs = 4;

// The loop relies on the finance constants from season costs to sponsors and TV being consecutive
// and all being money lines. A new line outside that range would break the balance check below.
int64_t bookedLines(const Ttym& t) {
    int64_t sum = 0;
    for (int i = financeSeasonCosts; i <= financeSponsorsTv; ++i) sum += t.finance[size_t(i)];
    return sum;
}

// The assertions return from this function only, so callers must wrap it in
// ASSERT_NO_FATAL_FAILURE to stop the test as well. The set of names is shared by all clubs and so
// also finds a player who stands in two squads.
void checkWorld(const World& w, const std::string& where) {
    std::set<std::string> names;
    for (int c = 1; c <= kClubs; ++c) {
        const Ttym& t = w.leagueTeams[size_t(c)];
        for (int s = 1; s <= kLastSubstituteSlot; ++s)
            ASSERT_FALSE(t.players[size_t(s)].name.empty()) << where << " " << t.key.str() << " slot " << s;
        // Beyond the substitutes a slot may be empty, so these are skipped and not treated as
        // holes.
        for (int s = 1; s <= kSquadSize; ++s) {
            if (t.players[size_t(s)].name.empty()) continue;
            ASSERT_TRUE(names.insert(t.players[size_t(s)].name.str()).second)
                << where << " twice: " << t.players[size_t(s)].name.str();
        }
        ASSERT_TRUE(slotsPacked(t.purchases, kPurchaseSlots)) << where;
        ASSERT_TRUE(slotsPacked(t.sales, kSaleSlots)) << where;
        ASSERT_TRUE(slotsPacked(t.swaps, kSwapSlots)) << where;
    }
    // One set serves purchases and both sides of each swap, so a player bought in one talk and
    // exchanged in another is caught too.
    std::set<std::string> talks;
    const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
    for (int i = 1; i <= kPurchaseSlots; ++i) {
        if (user.purchases[size_t(i)].state == 0) continue;
        ASSERT_TRUE(talks.insert(user.purchases[size_t(i)].player.str()).second) << where;
    }
    for (int i = 1; i <= kSwapSlots; ++i)
        if (user.swaps[size_t(i)].state > 0) {
            ASSERT_TRUE(talks.insert(user.swaps[size_t(i)].ownPlayer.str()).second) << where;
            ASSERT_TRUE(talks.insert(user.swaps[size_t(i)].partnerPlayer.str()).second) << where;
        }
}

}  // namespace

TEST(CardSoak, RandomCardActionsKeepTheLeagueSound) {
    constexpr int kRuns = 60;
    constexpr int kActions = 40;
    for (uint32_t seed = 1; seed <= kRuns; ++seed) {
        World& w = buildMarketWorld(kClubs, 20 + int(seed % 7));
        setLeagueRounds(w, 30, 3);
        setOrigins(w);
        setToday(w, seed % 3 == 0 ? "p" : "l");
        rng().setSeed(seed);
        // The test's own choices come from a separate generator, so they do not use up numbers of
        // the game's. Both depend on the seed, and a failure can be repeated from the seed in its
        // message.
        Random pick(seed * 7919u);
        ScopedScriptedPort port;
        port.chooser = [&](const ScriptedUiPort::ShownBox& b) {
            std::vector<std::string> offered{b.button1};
            if (!b.button2.empty()) offered.push_back(b.button2);
            if (!b.button3.empty()) offered.push_back(b.button3);
            return offered[size_t(pick.next(int32_t(offered.size())))];
        };
        port.amountChooser = [&](int32_t preset) {
            // One time in four the keypad is cancelled. Otherwise a preset of 1000 gives 500 to
            // 1500, so offers fall on both sides of his value.
            return pick.next(4) == 0 ? -1 : preset / 2 + pick.next(preset + 1);
        };
        port.contractChooser = [&](const ContractRequest& r) {
            // Zero to six years at 90 to 119 percent of the demand, which mixes acceptable terms
            // with ones he refuses.
            return ContractAnswer{pick.next(7),
                                  int32_t(int64_t(r.demandSalary) * (90 + pick.next(30)) / 100)};
        };
        // Stands in for the exchange dialog: it offers a random candidate, or does nothing when
        // there is none, as if the user had closed it.
        port.onExchange = [&](const Ttym& other, int32_t wanted, const Tliga& league) {
            const auto candidates = exchangeCandidates(w, other.players[size_t(wanted)]);
            if (!candidates.empty())
                offerExchange(w, other, wanted, league,
                              candidates[size_t(pick.next(int32_t(candidates.size())))].slot);
        };
        // The part of each account not explained by its finance lines. With 5,000,000 in money and
        // lines adding up to 200,000 it is 4,800,000; a booked payment changes both sides and
        // leaves it the same.
        std::map<int, int64_t> unbooked;
        for (int c = 1; c <= kClubs; ++c) unbooked[c] = club(w, c).money - bookedLines(club(w, c));

        for (int a = 0; a < kActions; ++a) {
            const int c = 1 + pick.next(kClubs);
            Ttym team = club(w, c);
            int slot = 0;
            // After ten empty slots the action is skipped, which keeps the loop finite.
            for (int tries = 0; tries < 10 && !slot; ++tries) {
                const int s = 1 + pick.next(kSquadSize);
                if (!team.players[size_t(s)].name.empty()) slot = s;
            }
            if (!slot) continue;
            const std::string where = "seed " + std::to_string(seed) + " action " + std::to_string(a);
            if (c == w.userTeamSlot) {
                switch (pick.next(4)) {
                    case 0:
                        listPlayer(w, team, slot);
                        break;
                    case 1:
                        withdrawPlayerListing(team, slot);
                        break;
                    case 2:
                        offerNewContract(w, team, slot);
                        break;
                    default:
                        releasePlayer(w, team, slot);
                        break;
                }
            } else {
                switch (pick.next(5)) {
                    case 0:
                        buyPlayer(w, team, slot, w.currentLeague);
                        break;
                    case 1:
                        proposeSwap(w, team, slot, w.currentLeague);
                        break;
                    case 2:
                        watchPlayer(w, team, slot);
                        break;
                    case 3:
                        unwatchPlayer(w, team, slot);
                        break;
                    default:
                        if (inUserTalks(w, team, slot)) cancelTalks(w, team, slot);
                        break;
                }
            }
            // This replaces the whole club, so anything an action wrote to this club in the world
            // is lost unless the copy has it too. The checks must therefore come after it.
            club(w, c) = team;  // the team screen writes its copy back
            ASSERT_NO_FATAL_FAILURE(checkWorld(w, where));
            if (pick.next(3) == 0) {
                runBusinessDay(w);
                ASSERT_NO_FATAL_FAILURE(checkWorld(w, where + " after the day"));
            }
            // Checked after the optional business day, for every club, since one deal can move
            // money at two of them.
            for (int k = 1; k <= kClubs; ++k)
                ASSERT_EQ(club(w, k).money - bookedLines(club(w, k)), unbooked[k]) << where << " club " << k;
        }
    }
}

}  // namespace kvr::test
