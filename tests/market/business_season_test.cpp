// A headless season of business days on the sample world with a scripted user who answers at
// random, offers contracts around the demand and makes his own deals every round. After every day
// the money, the squads, the store, the slots and the market list must hold together; at the end
// everything is closed and every kind of deal has happened somewhere across the seeds.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/random.h"
#include "market/business_day.h"
#include "market/market_list.h"
#include "market/market_rules.h"
#include "market/negotiation_slots.h"
#include "market/season_schedule.h"
#include "market/world_transfers.h"
#include "market_fixture.h"
#include "support/least_new_game.h"
#include "support/sample_world.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/scripted_ui_port.h"
#include "world/strength.h"
#include "world/team.h"

namespace kvr {
namespace {

using test::playLeagueRound;

// Seeds run from 1 to this number for each configuration, and the transfer kinds are summed over
// them, since a single season need not show every kind.
constexpr int kSeeds = 20;

// The user's league, or the country whose national team he coaches.
struct Config {
    // A league code for a club configuration; with `national` set it is handed over unchanged as
    // the key of the team to start with.
    const char* league;
    bool national;
};
// GoogleTest finds this function by the argument's type and uses it to print the parameter in
// messages, in place of raw bytes.
void PrintTo(const Config& c, std::ostream* os) {
    *os << (c.national ? "national team of " : "a club of ") << c.league;
}

// Kinds of executed transfers, counted over all seeds of a configuration.
enum Kind { withinLeague, intoLeague, outOfLeague, toRegional, betweenOutsideClubs, swapDeal, kindCount };
// Indexed by Kind, so the order here must follow the enum; a new kind needs its name at the same
// place.
constexpr const char* kKindNames[] = {"within the league",  "into the league",       "out of the league",
                                      "to a regional team", "between outside clubs", "swap"};

// A club's state before the business day: the account with the stadium fund counted in, and a copy
// of its finance lines. check() compares the changes of the two.
struct Money {
    int64_t account = 0;
    std::array<int64_t, 8> lines{};
};

// Plays one season for one seed. run() builds the world and walks the calendar; on a league day
// the round, the table and the user's deals come first, then the accounts are noted, the business
// day runs and check() compares. The name counts, team ids and points are carried from day to day,
// so an object serves a single run.
class Season {
  public:
    // The user's choices and the table draw from a generator of their own, seeded from the same
    // number, so a failing seed can be played again.
    Season(const Config& config, uint32_t seed)
        : config_(config), seed_(seed), pick_(seed * 2246822519u + 7) {}

    // Failures are fatal assertions, which leave only the function they stand in; the caller has
    // to ask HasFatalFailure() before it goes on.
    void run(std::array<int, kindCount>& kinds) {
        resetWorld();
        // The world is global, so it is reset and loaded anew for each seed; otherwise the
        // transfers of one season would leak into the next.
        loadWorldDatabase(test::sampleWorld());
        std::string key = config_.league;
        if (!config_.national) {
            const Tliga& l = world().leagues.at(size_t(leagueIndexByCode(config_.league)));
            // Clubs are numbered from 1, and the remainder keeps the index within the league: with
            // 16 clubs, seed 20 gives 1 + 4, club 5.
            key = l.clubs.at(size_t(1 + seed_ % uint32_t(l.clubCount))).key.str();
        }
        World& w = test::startLeastNewGame(test::sampleWorld(), key, seed_);
        w.simulationMode = pick_.next(4) == 0;
        w.showOffersForMyPlayers = pick_.next(2) == 0;
        ScopedScriptedPort port;
        port.chooser = [this](const ScriptedUiPort::ShownBox& b) { return answer(b); };
        port.contractChooser = [this](const ContractRequest& r) {
            // The years are the demand less one, equal or plus one, but at least 1. The salary is
            // 92 to 108 percent of the demand, so 10,000 becomes 9,200 to 10,800; the product is
            // formed in 64 bits before the division.
            return ContractAnswer{std::max(1, r.demandYears + pick_.next(3) - 1),
                                  int32_t(int64_t(r.demandSalary) * (92 + pick_.next(17)) / 100)};
        };
        // The names are counted once, before the first day. From then on check() changes the
        // counts only for players who go to regional teams.
        names_ = storedNames(w);
        for (int32_t i = 1; i <= n(w); ++i) ids_[w.leagueTeams[size_t(i)].id] = i;
        for (const TTeamDescriptor& d :
             w.countries[size_t(countryIndex(w.currentLeague.country.str()))].regionalTeams)
            regionalIds_.insert(d.id);

        const int32_t rounds = test::seasonRounds(w.currentLeague);
        // Days without a league round run a business day too, since negotiations go on between
        // rounds.
        for (int day = 0; day < int(w.calendar.size()); ++day) {
            w.dayIndex = day;
            const bool league = w.calendar[size_t(day)].code == "l";
            if (league) {
                playLeagueRound(w, w.calendar[size_t(day)].roundIndex);
                seedTable(w);
                // userDeals() uses this slot as an index among the league's clubs, so a user with
                // a higher slot files no deals of his own.
                if (w.userTeamSlot <= 24) userDeals(w);
            }
            // Taken after the user's deals, so the comparison covers just what the business day
            // and, on the last round, the closing of the market do.
            const std::vector<Money> before = accounts(w);
            const BusinessDayReport report = runBusinessDay(w);
            ASSERT_EQ(report.boundsReached, 0) << where(day);
            // Round indexes start at 0, so in a season of 30 rounds this is index 29. The closing
            // comes before check(), which then compares its transfers with the same accounts.
            if (league && w.calendar[size_t(day)].roundIndex == rounds - 1) {
                ASSERT_EQ(closeMarketForSeason(w), 0) << where(day);
            }
            check(w, before, day, kinds);
            // A failed assertion in check() returns only from check(), so the season has to be
            // stopped here.
            if (testing::Test::HasFatalFailure()) return;
        }
        // With all rounds played the current round is one past the last, and whatever days
        // followed the closing must have left each slot empty.
        ASSERT_EQ(leagueRoundNow(w), rounds + 1);
        for (int32_t i = 1; i <= n(w); ++i) {
            const Ttym& t = w.leagueTeams[size_t(i)];
            for (int s = 1; s <= kSaleSlots; ++s) {
                ASSERT_EQ(t.purchases[size_t(s)].state, 0) << where(-1) << " club " << i;
                ASSERT_EQ(t.sales[size_t(s)].state, 0) << where(-1) << " club " << i;
            }
            for (int s = 1; s <= kSwapSlots; ++s) ASSERT_EQ(t.swaps[size_t(s)].state, 0) << where(-1);
        }
        ASSERT_EQ(marketListCount(w), 0) << where(-1);
    }

  private:
    static int32_t n(const World& w) { return w.currentLeague.clubCount; }

    // The checks after the season pass -1, as they belong to no day.
    std::string where(int day) const {
        return std::string(config_.league) + " seed " + std::to_string(seed_) + " day " + std::to_string(day);
    }

    // --- The user ---
    std::string answer(const ScriptedUiPort::ShownBox& b) {
        std::vector<std::string> offered = {b.button1};
        // The second and third button join the choice only if they carry text, so an answer is one
        // the box offers.
        for (const std::string* more : {&b.button2, &b.button3})
            if (!more->empty()) offered.push_back(*more);
        return offered[size_t(pick_.next(int32_t(offered.size())))];
    }

    // A player of league slot `team` the player card would let into a deal; 0 when none was found.
    int32_t freePlayer(const World& w, int32_t team) {
        const Ttym& t = w.leagueTeams[size_t(team)];
        // Ten random slots are tried and then the search gives up, so 0 can come back even where a
        // suitable player exists. The callers take 0 as no deal this round.
        for (int tries = 0; tries < 10; ++tries) {
            const int32_t s = 1 + pick_.next(kSquadSize);
            const Thrac& p = t.players[size_t(s)];
            // Blocked players are stored under the name joined with the club's key, so the lookup
            // has to build the same string.
            if (!p.name.empty() && p.value > 50 && !hasMovedThisSeason(p) &&
                isPlayerFreeForDeal(w, team, s) && !blockedTransferPlayers(w).count(p.name + t.key.str()))
                return s;
        }
        return 0;
    }

    // Tries one deal of a random kind. The other club is drawn from the whole league and may be
    // the user's own; the kinds that need another club of the league then do nothing.
    void userDeals(World& w) {
        const int32_t user = w.userTeamSlot;
        const Ttym& me = w.leagueTeams[size_t(user)];
        const int32_t other = 1 + pick_.next(n(w));
        switch (pick_.next(6)) {
            case 0: {  // an offer for a player of another club of the league
                const int32_t s = other == user ? 0 : freePlayer(w, other);
                if (s == 0) break;
                const Thrac& p = w.leagueTeams[size_t(other)].players[size_t(s)];
                // Offers run from 80 to 139 percent of the value, so a player worth 1,000,000
                // draws 800,000 to 1,390,000, on both sides of his price.
                fileUserPurchase(w, w.leagueTeams[size_t(other)].key.str(), w.currentLeague.code.str(),
                                 p.name.str(), int32_t(int64_t(p.value) * (80 + pick_.next(60)) / 100));
                break;
            }
            case 1: {  // an offer for a player of a club elsewhere
                // Draws an index from 1 to leagueCount - 1; the league at leagueCount itself is
                // left out.
                const Tliga& l = w.leagues[size_t(1 + pick_.next(w.leagueCount - 1))];
                // An empty league must be skipped before a club is drawn from it, and the user's
                // own league is covered by the case above.
                if (l.code == w.currentLeague.code || l.clubCount == 0) break;
                const std::string key = l.clubs[size_t(1 + pick_.next(l.clubCount))].key.str();
                // A local team that findTeam() fills; `p` below refers into it, so it must outlive
                // the filing.
                Ttym t;
                findTeam(key, t);
                const Thrac& p = t.players[size_t(1 + pick_.next(16))];
                if (blockedTransferPlayers(w).count(p.name + key) || hasMovedThisSeason(p)) break;
                // A player already on the market list is not bid for directly. The return ends the
                // whole deal, where a break would only leave this loop.
                for (const MarketEntry& e : w.marketList)
                    if (e.player == p.name) return;
                fileUserPurchase(w, key, l.code.str(), p.name.str(),
                                 int32_t(int64_t(p.value) * (90 + pick_.next(80)) / 100));
                break;
            }
            case 2:  // a market-list player
                if (const int32_t count = marketListCount(w); count > 0)
                    fileUserMarketPurchase(w, 1 + pick_.next(count));
                break;
            case 3: {  // a listing
                const int32_t s = freePlayer(w, user);
                if (s == 0) break;
                const Thrac& p = me.players[size_t(s)];
                fileUserListing(w, p.name.str(), playerTransferPrice(p, w.currentLeague.level));
                break;
            }
            case 4: {  // a swap with another club of the league
                const int32_t own = freePlayer(w, user);
                const int32_t theirs = other == user ? 0 : freePlayer(w, other);
                if (own == 0 || theirs == 0) break;
                // The extra payment is 0, 100,000 or 200,000.
                fileUserSwap(w, w.leagueTeams[size_t(other)].key.str(), w.currentLeague.code.str(),
                             me.players[size_t(own)].name.str(),
                             w.leagueTeams[size_t(other)].players[size_t(theirs)].name.str(),
                             pick_.next(3) * 100'000);
                break;
            }
            default:  // a bid on a listing of another club
                // Stops at the first slot where the bid is taken; if the drawn club is the user's
                // own, no slot is tried.
                for (int32_t j = 1; j <= kSaleSlots; ++j)
                    if (other != user && bidOnListing(w, other, j)) break;
                break;
        }
    }

    // Positions after the round: a random table that favours strong clubs.
    void seedTable(World& w) {
        std::vector<std::pair<int32_t, int32_t>> table;
        for (int32_t i = 1; i <= n(w); ++i) {
            // A club of strength 1,000 draws from 13 values and gains 0 to 12 points, one of 500
            // gains 0 to 7. The 3 leaves even the weakest something to draw.
            points_[i] += pick_.next(teamStrength(w.leagueTeams[size_t(i)]) / 100 + 3);
            table.push_back({points_[i], i});
        }
        // Stable, so clubs level on points stay in slot order.
        std::stable_sort(table.begin(), table.end(), [](auto a, auto b) { return a.first > b.first; });
        for (size_t place = 0; place < table.size(); ++place)
            w.leagueTeams[size_t(table[place].second)].position = int8_t(place + 1);
    }

    // --- The checks ---
    static std::vector<Money> accounts(const World& w) {
        // One element more than there are clubs, so that the league slot is the index; element 0
        // stays unused.
        std::vector<Money> m(size_t(n(w)) + 1);
        for (int32_t i = 1; i <= n(w); ++i)
            m[size_t(i)] = {moneyWithStadiumFund(w.leagueTeams[size_t(i)]), w.leagueTeams[size_t(i)].finance};
        return m;
    }

    // Counts how often each name occurs in the league's squads and in the team store. Counts are
    // kept, not a plain set, because two players may share a name and a lost one would go
    // unnoticed.
    static std::unordered_map<std::string, int> storedNames(const World& w) {
        std::unordered_map<std::string, int> names;
        names.reserve(16384);
        for (int32_t i = 1; i <= n(w); ++i)
            for (const Thrac& p : w.leagueTeams[size_t(i)].players)
                if (!p.name.empty()) ++names[p.name.str()];
        for (const auto& [key, stored] : w.teamStore)
            for (const Thrac& p : stored->team().players)
                if (!p.name.empty()) ++names[p.name.str()];
        return names;
    }

    // The last filled slot equals the number of players only without gaps: players in slots 1, 2
    // and 4 give 4 against 3.
    static bool packedSquad(const Ttym& t) { return lastPlayerSlot(t) == playerCount(t); }

    // Tests what must hold after each day: money first, then the day's transfer records, the
    // names, the slots, the store and the market list. It also counts the transfers by kind and
    // updates the expected names, so it must run exactly once a day.
    void check(World& w, const std::vector<Money>& before, int day, std::array<int, kindCount>& kinds) {
        // Every club's account, its stadium fund counted in, moved by exactly its finance lines.
        int64_t transferLines = 0;
        for (int32_t i = 1; i <= n(w); ++i) {
            const Ttym& t = w.leagueTeams[size_t(i)];
            const Money& b = before[size_t(i)];
            int64_t lines = 0;
            for (int line :
                 {financeArrivals, financeDepartures, financeSalaries, financeSponsorsTv, financeStadium})
                lines += t.finance[size_t(line)] - b.lines[size_t(line)];
            ASSERT_EQ(moneyWithStadiumFund(t) - b.account, lines) << where(day) << " club " << i;
            // Sums arrivals and departures over the league's clubs, for the comparison with the
            // recorded fees below.
            transferLines += t.finance[financeArrivals] - b.lines[financeArrivals] +
                             t.finance[financeDepartures] - b.lines[financeDepartures];
        }
        // Fees between two league clubs cancel out; only money across the league's border remains.
        int64_t border = 0;
        for (const TTransferRecord& r : w.dailyTransfers) {
            // The record's `age` is looked up as a team id here: it is the club the player leaves,
            // and otherTeamId is the one he joins.
            const bool from = ids_.count(r.age) > 0;
            const bool to = ids_.count(r.otherTeamId) > 0;
            // The order of the tests decides the kind. A record without a fee counts as a swap
            // whoever the clubs are, and a sale by a league club to a regional team counts as
            // regional, not as out of the league.
            if (r.fee == 0)
                ++kinds[swapDeal];
            else if (from && to)
                ++kinds[withinLeague];
            else if (to)
                ++kinds[intoLeague];
            else if (regionalIds_.count(r.otherTeamId))
                ++kinds[toRegional];
            else if (from)
                ++kinds[outOfLeague];
            else
                ++kinds[betweenOutsideClubs];
            // A sale abroad for 500 adds 500 and a purchase from outside for 300 takes 300 off, so
            // the lines of all clubs together must show 200. A fee between two league clubs adds
            // nothing.
            if (r.fee > 0 && from != to) border += from ? r.fee : -int64_t(r.fee);
            // A player sold to a regional team is in none of the squads that are counted, so his
            // name must go from the expected ones.
            if (regionalIds_.count(r.otherTeamId)) {
                auto it = names_.find(r.playerName.str());
                ASSERT_NE(it, names_.end()) << where(day) << " " << r.playerName.str();
                // An entry that falls to 0 has to be erased, because storedNames() holds no zero
                // counts and the maps are compared whole.
                if (--it->second == 0) names_.erase(it);
            }
        }
        ASSERT_EQ(transferLines, border) << where(day);

        // Finds a player lost or doubled by a transfer, as either changes the count of his name.
        ASSERT_EQ(storedNames(w), names_) << where(day);
        for (int32_t i = 1; i <= n(w); ++i) {
            const Ttym& t = w.leagueTeams[size_t(i)];
            ASSERT_TRUE(packedSquad(t)) << where(day) << " club " << i;
            ASSERT_TRUE(test::slotsPacked(t.purchases, kPurchaseSlots)) << where(day);
            ASSERT_TRUE(test::slotsPacked(t.swaps, kSwapSlots)) << where(day);
            ASSERT_TRUE(test::slotsPacked(t.sales, kSaleSlots)) << where(day);
            // Slot 0 is not part of the numbered slots, so a deal left there points to a wrong
            // index.
            ASSERT_EQ(t.purchases[0].state, 0) << where(day);
            ASSERT_TRUE(t.purchases[0].player.empty() && t.sales[0].player.empty()) << where(day);
            ASSERT_EQ(t.swaps[0].state, 0) << where(day);
        }
        // Team 0 and the work team must be blank after the day, with no club or player left behind
        // in them.
        ASSERT_TRUE(w.leagueTeams[0].key.empty() && w.leagueTeams[0].players[1].name.empty()) << where(day);
        ASSERT_TRUE(w.workTeam.key.empty() && w.workTeam.players[1].name.empty()) << where(day);
        for (const auto& [key, stored] : w.teamStore) {
            // Clubs in the store hold no money, so a fee booked on one of them would show here.
            ASSERT_EQ(stored->team().money, 0) << where(day) << " " << key;
            ASSERT_TRUE(packedSquad(stored->team())) << where(day) << " " << key;
            ASSERT_TRUE(squadOrderValid(stored->team())) << where(day) << " " << key;
        }

        // The list: packed, different players of clubs of the user's confederation outside his league.
        const int32_t listed = marketListCount(w);
        std::set<std::string> players;
        const int32_t region = w.countries[size_t(countryIndex(w.currentLeague.country.str()))].region;
        for (int32_t e = 1; e <= 25; ++e) {
            const MarketEntry& m = w.marketList[size_t(e)];
            // With 3 entries listed, 1 to 3 must have a player and 4 to 25 none, which rules out
            // gaps.
            ASSERT_EQ(m.player.empty(), e > listed) << where(day);
            if (e > listed) continue;
            // The insert reports false for a name already seen, so a player listed twice fails.
            ASSERT_TRUE(players.insert(m.player.str()).second) << where(day) << " " << m.player.str();
            const Tliga& league = w.leagues.at(size_t(m.league));
            ASSERT_NE(league.code, w.currentLeague.code) << where(day);
            const std::string key = league.clubs.at(size_t(m.row)).key.str();
            ASSERT_EQ(activeSlotOfTeam(key), 0) << where(day);
            // at() throws if the club is not in the store, which fails the test as well.
            const Ttym& club = w.teamStore.at(key)->team();
            ASSERT_EQ(w.countries[size_t(countryIndex(club.country.str()))].region, region)
                << where(day) << key;
        }
    }

    // A reference, so the configuration has to outlive the season; the test passes its own
    // parameter, which does.
    const Config& config_;
    uint32_t seed_;
    Random pick_;
    // The expected number of players under each name, compared with a fresh count every day.
    std::unordered_map<std::string, int> names_;
    std::map<int32_t, int32_t> ids_;  // team id -> league slot
    std::set<int32_t> regionalIds_;
    // Points by league slot, gathered over the season; a club's first access starts it at 0.
    std::map<int32_t, int32_t> points_;
};

class BusinessSeason : public testing::TestWithParam<Config> {};

TEST_P(BusinessSeason, HoldsTogetherEveryDayAndClosesEverything) {
    std::array<int, kindCount> kinds{};
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        // A new Season for each seed starts with empty maps and points, while `kinds` is shared
        // and adds up.
        Season(GetParam(), seed).run(kinds);
        if (testing::Test::HasFatalFailure()) return;
    }
    // Regional teams bid only in a country whose league has no league below.
    const bool regional = world().currentLeague.relegationTargets.empty();
    for (int k = 0; k < kindCount; ++k) {
        if (k != toRegional || regional) {
            EXPECT_GT(kinds[size_t(k)], 0) << kKindNames[k];
        }
    }
}

// Under a national coach only the computer clubs swap, by the plans of the rich and the poor; clubs
// start a season neither, so the country is one whose clubs come to that in twenty seasons.
INSTANTIATE_TEST_SUITE_P(SampleWorld, BusinessSeason,
                         testing::Values(Config{"eng1", false}, Config{"cze1", false}, Config{"svk1", false},
                                         Config{"ger", true}),
                         [](const testing::TestParamInfo<Config>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ: "club_eng1", "national_ger".
                             return std::string(info.param.national ? "national_" : "club_") +
                                    info.param.league;
                         });

}  // namespace
}  // namespace kvr
