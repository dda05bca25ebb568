// Seeded random loans on a small league: players lent and borrowed from the card, sent back, and
// the loans counted down round by round until every one has ended. Both records of a loan agree
// while it runs, no player sits in two squads but a loan's pair, the match squads keep no hole,
// and every account moves exactly with its finance lines.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/random.h"
#include "market/market_fixture.h"
#include "season/loans.h"
#include "squad/loan_deals.h"
#include "world/lookups.h"
#include "world/scripted_ui_port.h"

namespace kvr::test {

namespace {

constexpr int kClubs = 4;

// Walks the finance lines by index, so it counts on the enumerators between the two named ones
// being consecutive. A new line outside that span would be missed and the balance check would
// fail.
int64_t bookedLines(const Ttym& t) {
    int64_t sum = 0;
    for (int i = financeSeasonCosts; i <= financeSponsorsTv; ++i) sum += t.finance[size_t(i)];
    return sum;
}

// A failed ASSERT leaves just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// the test as well. `where` tells the seed and action to replay.
void checkLeague(const World& w, const std::string& where) {
    std::map<std::string, int> seen;
    for (int c = 1; c <= kClubs; ++c) {
        const Ttym& t = w.leagueTeams[size_t(c)];
        for (int s = 1; s <= kLastSubstituteSlot; ++s)
            ASSERT_FALSE(t.players[size_t(s)].name.empty()) << where << " " << t.key.str() << " slot " << s;
        for (int s = 1; s <= kSquadSize; ++s) {
            const Thrac& p = t.players[size_t(s)];
            if (p.name.empty()) continue;
            ++seen[p.name.str()];
            // Follows the owner's record to the borrower and back: the slot must be a real club,
            // that club must hold the name, and its record must point to c again. The other branch
            // starts from the borrower, so a record left over on one side alone is caught too.
            if (isLoanedOutInLeague(p)) {
                const int b = leagueLoanSlot(p);
                ASSERT_TRUE(b >= 1 && b <= kClubs) << where;
                const int j = playerSlotByName(w.leagueTeams[size_t(b)], p.name.str());
                ASSERT_GT(j, 0) << where << " the borrower lacks " << p.name.str();
                const Thrac& copy = w.leagueTeams[size_t(b)].players[size_t(j)];
                ASSERT_TRUE(isLoanedInFromLeague(copy)) << where;
                ASSERT_EQ(leagueLoanSlot(copy), c) << where;
            } else if (isLoanedInFromLeague(p)) {
                const int o = leagueLoanSlot(p);
                ASSERT_TRUE(o >= 1 && o <= kClubs) << where;
                const int j = playerSlotByName(w.leagueTeams[size_t(o)], p.name.str());
                ASSERT_GT(j, 0) << where << " the owner lacks " << p.name.str();
                ASSERT_TRUE(isLoanedOutInLeague(w.leagueTeams[size_t(o)].players[size_t(j)])) << where;
            }
        }
    }
    // A lent player is counted once in each club, which makes two. Three records would mean a loan
    // was copied without being cleared.
    for (const auto& [name, count] : seen) ASSERT_LE(count, 2) << where << " " << name;
}

}  // namespace

TEST(LoanSoak, RandomLoansAllEndAndKeepTheLeagueSound) {
    int lent = 0, borrowed = 0, sentBack = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        World& w = buildMarketWorld(kClubs, 22 + int(seed % 5));
        setLeagueRounds(w, 30, 5);
        // The game's generator and the test's own are seeded apart from each other, so a seed
        // replays the same run and the test's choices use up none of the game's draws.
        rng().setSeed(seed);
        Random pick(seed * 7919u);
        ScopedScriptedPort port;
        port.chooser = [&](const ScriptedUiPort::ShownBox& b) {
            // Takes the second button one time in four, and draws a number only if the box has
            // one.
            return !b.button2.empty() && pick.next(4) == 0 ? b.button2 : b.button1;
        };
        port.loanOfferChooser = [&](const std::vector<LoanOffer>& offers) {
            return pick.next(5) == 0 ? -1 : pick.next(int32_t(offers.size()));
        };
        port.loanTermsChooser = [&](const std::vector<std::string>& lengths) {
            // Shares run from 50 to 100 in tens, so both refused and accepted terms occur.
            return LoanTerms{std::stoi(lengths[size_t(pick.next(int32_t(lengths.size())))]),
                             50 + 10 * pick.next(6)};
        };
        // Money minus booked lines must stay fixed. If a club pays a fee of 500, money and its
        // finance line both fall by 500 and the difference holds.
        std::map<int, int64_t> unbooked;
        for (int c = 1; c <= kClubs; ++c) unbooked[c] = club(w, c).money - bookedLines(club(w, c));
        for (int a = 0; a < 40; ++a) {
            const std::string where = "seed " + std::to_string(seed) + " action " + std::to_string(a);
            const int c = 1 + pick.next(kClubs);
            Ttym team = club(w, c);
            const int slot = 1 + pick.next(contiguousSquadSize(team));
            // In the user's club a borrowed player can only be sent back; others are offered for
            // loan. Players of other clubs are asked for. Refused deals add 0 to the counts.
            if (c == w.userTeamSlot) {
                if (isLoanedInFromLeague(team.players[size_t(slot)]))
                    sentBack += sendBack(w, team, slot).changed;
                else
                    lent += lendPlayer(w, team, slot).changed;
            } else {
                borrowed += borrowPlayer(w, team, slot, w.currentLeague, 1).changed;
            }
            // Has to come before the checks, or one side of the loan would be missing from the
            // league.
            club(w, c) = team;  // the screen writes its copy back
            ASSERT_NO_FATAL_FAILURE(checkLeague(w, where));
            if (pick.next(4) == 0) {
                endLoans(w);
                ASSERT_NO_FATAL_FAILURE(checkLeague(w, where + " after a round"));
            }
            for (int k = 1; k <= kClubs; ++k)
                ASSERT_EQ(club(w, k).money - bookedLines(club(w, k)), unbooked[k]) << where << " club " << k;
        }
        // With 5 of 30 rounds gone, a loan to the end lasts 25 matches, so 40 countdowns outlast
        // it.
        for (int round = 0; round < 40; ++round) endLoans(w);
        ASSERT_NO_FATAL_FAILURE(checkLeague(w, "seed " + std::to_string(seed) + " at the end"));
        for (int c = 1; c <= kClubs; ++c)
            for (int s = 1; s <= kSquadSize; ++s) {
                const Thrac& p = club(w, c).players[size_t(s)];
                EXPECT_FALSE(isLoanedOutInLeague(p) || isLoanedInFromLeague(p))
                    << "seed " << seed << " still on loan: " << p.name.str();
            }
    }
    // Keeps the test from passing on refusals alone.
    EXPECT_GT(lent, 10);
    EXPECT_GT(borrowed, 10);
    EXPECT_GT(sentBack, 0);
}

}  // namespace kvr::test
