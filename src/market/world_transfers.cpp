/*
 * Runs one day of club-to-club transfer trading. One pass over the league tables builds a
 * catalogue that holds a buyer entry per club and four lists of offered players, indexed by
 * position. The buyers are then nudged at random and sorted, and they choose from the list of
 * their weakest line until a budget of attempts runs out. A deal that touches the user's league
 * becomes a purchase or a bid there, while two outside clubs are loaded into scratch records,
 * changed and stored back. Fees and nudges draw from the shared random generator, so moving a step
 * changes the results that follow.
 */
#include "market/world_transfers.h"

#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <unordered_map>

#include "core/random.h"
#include "core/strings.h"
#include "market/deal_helpers.h"
#include "market/market_rules.h"
#include "market/negotiation_slots.h"
#include "market/season_schedule.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/league_store_cache.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/squad_tactics.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

int32_t clubCount(const World& w) {
    // The bound covers league slots 1 to 24. Slot 0 is no league club: runWorldTransfers uses it
    // as a scratch record, so the loops over this count start at 1. A negative count gives 0 and
    // they do not run.
    return std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
}

int32_t regionOfCountry(const World& w, std::string_view code) {
    const int32_t ci = countryIndex(code);
    // -1 stands for a code without a country or an index past the table, so callers get a region
    // value in either case and need no check of their own.
    return ci >= 0 && size_t(ci) < w.countries.size() ? w.countries[size_t(ci)].region : -1;
}

// Regions by country code as the clubs store it, looked up once per code and day.
class RegionCache {
  public:
    explicit RegionCache(const World& w) : w_(w) {}
    int32_t operator()(const std::string& code) {
        const auto it = regions_.find(code);
        if (it != regions_.end()) return it->second;
        // An unknown code is stored with its -1 too, so it is not searched for again. The cache
        // keeps a reference to the world and must not outlive it; here it lives for one
        // buildCatalogue call.
        return regions_[code] = regionOfCountry(w_, code);
    }

  private:
    const World& w_;
    std::unordered_map<std::string, int32_t> regions_;
};

// The league level a club of league `leagueIndex` trades at.
int32_t tradeLevel(const World& w, int32_t leagueIndex, const Ttym& club) {
    // League index 0 is what Catalogue::leagueOfTeam holds for a club the walk did not place. Such
    // a club trades at its own level instead of one taken from a league table.
    if (leagueIndex < 1 || size_t(leagueIndex) >= w.leagues.size()) return formulaLevel(club.level);
    return clubMoneyLevel(w.leagues[size_t(leagueIndex)], club);
}

int32_t value(int32_t level, const Thrac& p) {
    return playerValue(formulaLevel(level), float(p.fs), float(p.ts));
}

// What the walk knows of every club: where it plays and its slot in the user's league.
struct Catalogue {
    std::vector<BuyerEntry> buyers;                        // entry t - 1 for team id t
    std::vector<int32_t> leagueOfTeam;                     // by team id
    std::unordered_map<std::string, int32_t> activeSlots;  // key -> league slot
    TTargetArray targets[4];

    int32_t activeSlot(const std::string& key) const {
        // Slots count from 1, so 0 can mean "not in the user's league". The look-up uses find
        // because operator[] would insert an entry for each outside club asked about.
        const auto it = activeSlots.find(key);
        return it == activeSlots.end() ? 0 : it->second;
    }
};

// Every club whose key can end an entry of blockedTransferPlayers.
std::unordered_set<std::string> clubsWithBlockedPlayers(const World& w) {
    // This must cover the sources blockedTransferPlayers draws on. A club listed without need only
    // costs look-ups per player, but an outside club left out would offer a blocked player,
    // because buildCatalogue then uses its unfiltered offer list.
    std::unordered_set<std::string> clubs;
    for (int32_t s = 1; s <= clubCount(w); ++s) {
        const Ttym& t = w.leagueTeams[size_t(s)];
        clubs.insert(t.key.str());
        for (const PurchaseSlot& p : t.purchases) clubs.insert(p.club.str());
        for (const SwapSlot& p : t.swaps) clubs.insert(p.club.str());
    }
    for (const MarketEntry& e : w.marketList)
        if (e.league >= 1 && size_t(e.league) < w.leagues.size() && e.row >= 1 &&
            size_t(e.row) < w.leagues[size_t(e.league)].clubs.size())
            clubs.insert(w.leagues[size_t(e.league)].clubs[size_t(e.row)].key.str());
    for (int32_t s = 1; s <= clubCount(w); ++s)
        for (const Thrac& p : w.leagueTeams[size_t(s)].players) clubs.insert(p.loanClubKey.str());
    return clubs;
}

void buildCatalogue(World& w, Catalogue& c) {
    const std::unordered_set<std::string> blocked = blockedTransferPlayers(w);
    // Most clubs have nobody blocked: they offer without a look-up per player.
    const std::unordered_set<std::string> blockedClubs = clubsWithBlockedPlayers(w);
    const std::unordered_set<std::string> nobody;
    const size_t ids = w.teamOrigins.size();
    // Team ids start at 1 and the origins table has an unused entry 0, so a table of 5 gives
    // buyers[0..3] for ids 1 to 4. The test for an empty table keeps ids - 1 from wrapping round
    // to a huge size.
    c.buyers.assign(ids > 0 ? ids - 1 : 0, BuyerEntry{});
    c.leagueOfTeam.assign(ids, 0);
    for (int32_t s = 1; s <= clubCount(w); ++s)
        if (!w.leagueTeams[size_t(s)].key.empty()) c.activeSlots[w.leagueTeams[size_t(s)].key.str()] = s;
    const int32_t userRegion = regionOfCountry(w, w.currentLeague.country.str());
    RegionCache regionOf(w);
    // The squad-order check only writes to the developer log.
    const bool logging = w.developerMode && w.consoleLog;
    int8_t slots[kSquadSize];
    for (int32_t l = 1; l <= w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
        Tliga& league = w.leagues[size_t(l)];
        for (int32_t r = 1; r <= league.clubCount && size_t(r) < league.clubs.size(); ++r) {
            TLeagueClub& row = league.clubs[size_t(r)];
            const int32_t t = row.teamId;
            // An id without an origin has no buyer entry to fill and no base for a sort value, so
            // the row is left out both as buyer and as seller.
            if (t < 1 || size_t(t) >= ids) continue;
            int32_t sortValue = 0;
            int32_t region = 0;
            int32_t level = 0;
            const Thrac* offered = nullptr;
            if (const int32_t slot = c.activeSlot(row.key.str()); slot > 0) {
                const Ttym& club = w.leagueTeams[size_t(slot)];
                // Lower values buy first. A strength of 500 against an origin of 520 gives 1080,
                // and 540 against 520 gives 1120, so the club that has fallen behind goes earlier.
                // The 9999 moves the user's club towards the end.
                sortValue =
                    slot == w.userTeamSlot ? 9999 : teamStrength(club) - w.teamOrigins[size_t(t)] + 1100;
                // The inner call fills slots and returns how many it wrote. Arguments are
                // evaluated before the outer function is entered, so the buffer is ready when
                // drawTransferTarget reads it.
                offered = drawTransferTarget(club, slots, transferCandidates(club, blocked, slots));
                region = userRegion;
                level = w.currentLeague.level;
            } else {
                // Read in place, and what the walk reads of a club is kept with it until its squad
                // changes: most of the world's clubs do not change between two league days.
                const auto* stored = storedLeagueEntry(w, l, size_t(r), row.key.str());
                // Skipping here leaves the buyer entry with present still false, and
                // runWorldTransfers erases such entries before sorting.
                if (!stored) {
                    debugLog({"Trading club not stored:", row.key.str()});
                    continue;
                }
                const Ttym& club = stored->second->team();
                if (logging && !squadOrderValid(club))
                    debugLog({"Chyba v pozicich tymu:",
                              fmt::sprintf("ID: %d, Stat: %s, Soubor: %s, Tym: %s", club.id,
                                           club.country.str(), club.key.str(), club.name.str())});
                TTymObject::TradeView& view = stored->second->tradeView();
                if (!view.known) {
                    // The kept offer list is built with nobody blocked, because negotiations
                    // change from day to day while this view lasts until the squad changes.
                    // Blocked players are dealt with further down.
                    view.offerCount = transferCandidates(club, nobody, view.offerSlots);
                    view.region = regionOf(club.country.str());
                    view.known = true;
                }
                // Strength has its own flag because it can be known or missing independently of
                // the offer list and the region.
                if (!view.strengthKnown) {
                    view.strength = teamStrength(club, view.strengthFloors);
                    view.strengthKnown = true;
                }
                // The walk also refreshes the strength shown in the league table row, so
                // buildCatalogue changes the world and not just the catalogue.
                row.strength = view.strength;
                sortValue = row.strength - w.teamOrigins[size_t(t)] + 1100;
                // A club with a possibly blocked player is filtered afresh into the local buffer.
                // Writing into view.offerSlots instead would leave today's blocks in the kept
                // view.
                if (blockedClubs.count(club.key.str()))
                    offered = drawTransferTarget(club, slots, transferCandidates(club, blocked, slots));
                else
                    offered = drawTransferTarget(club, view.offerSlots, view.offerCount);
                region = view.region;
                level = tradeLevel(w, l, club);
            }
            // The entry is written before the test for an offer, so a club with nobody to sell can
            // still buy.
            c.buyers[size_t(t - 1)] = {t, sortValue, true};
            c.leagueOfTeam[size_t(t)] = l;
            if (!offered) continue;
            // The asking price is the player's value at the seller's level plus 12 percent: a
            // value of 1,000,000 is offered at 1,120,000.
            const int32_t price = roundToInt((long double)value(level, *offered) * 1.12L);
            c.targets[playerPositionIndex(*offered)].push_back(
                {int32_t(offered->fs) + offered->ts, t, offered->name, region, price, level});
        }
    }
}

// A sale slot of a club of the league names the buyer as bidder.
bool bidsInLeague(const World& w, const std::string& buyerKey) {
    for (int32_t s = 1; s <= clubCount(w); ++s)
        for (int i = 1; i <= kSaleSlots; ++i) {
            const SaleSlot& sale = w.leagueTeams[size_t(s)].sales[size_t(i)];
            // The player name decides whether a sale slot is in use, so a club key left in an
            // empty slot does not count as a bid.
            if (!sale.player.empty() && sale.club.str() == buyerKey) return true;
        }
    return false;
}

// The club as the team lookup would give it, read in place where the lookup changes nothing the
// walk reads: a league slot, or a stored club none of whose players is on loan at a club of the
// league (the lookup gives those the borrower's copy of their skills). Otherwise a copy in `copy`;
// nullptr when the key names no club.
const Ttym* readClub(const World& w, const Catalogue& c, const std::string& key, Ttym& copy) {
    // The result points into the world or into copy, so it holds only until that record is
    // rewritten. runWorldTransfers uses it within one buyer's turn and passes separate copies for
    // buyer and seller, since it reads both together.
    if (const int32_t slot = c.activeSlot(key); slot > 0) return &w.leagueTeams[size_t(slot)];
    const bool loaned = lendsToLeagueClub(w, key);
    const auto stored = w.teamStore.find(key);
    if (!loaned && stored != w.teamStore.end()) return &stored->second->team();
    return loadOutsideClub(key, copy) ? &copy : nullptr;
}

std::string leagueCodeOf(const World& w, int32_t leagueIndex) {
    if (leagueIndex < 1 || size_t(leagueIndex) >= w.leagues.size()) return {};
    return w.leagues[size_t(leagueIndex)].code.str();
}

// Both clubs outside the user's league: the player moves at once; no money moves.
void transferNow(World& w, Ttym& buyer, Ttym& seller, int32_t k, int32_t buyerLevel, int32_t sellerLevel) {
    // The search starts at the first substitute slot, so a newcomer does not land directly among
    // the starters. Without a free slot the function returns before either record is altered or
    // stored.
    const int32_t free = firstFreeSlot(buyer, kFirstSubstituteSlot, kSquadSize);
    if (free == 0) {
        debugLog({"Trading buyer has no free slot:", buyer.key.str()});
        return;
    }
    Thrac& moved = buyer.players[size_t(free)];
    // The player is copied and stays in the seller's slot k for now, because the fee, the report
    // and the position index below still read him there.
    moved = seller.players[size_t(k)];
    if (!moved.career.empty()) {
        TCareerRow& row = moved.career.back();
        // The last career row gains the new club after the old one: "North" becomes "North,
        // South". Only the buyer's copy of the player is changed.
        row.club = row.club + ", " + buyer.shortName.str();
    }
    const int32_t fee = worldTransferFee(w, seller, k, sellerLevel, buyerLevel);
    reportTransfer(w, moved, seller, buyer, fee);
    if (!w.simulationMode) uiPort().repaintWaitScreen();
    // The position index is worked out before the call is entered; inside, the slot is emptied
    // first and could no longer tell the position. The promotions follow, since they need a squad
    // without the hole.
    repairSquadAfterSale(seller, k, playerPositionIndex(seller.players[size_t(k)]));
    promoteBetterReserves(seller);
    promoteBetterReserves(buyer);
    // Both are scratch records of the walk, emptied after it: stored back by moving.
    putTeam(w, std::move(buyer));
    putTeam(w, std::move(seller));
}

}  // namespace

std::unordered_set<std::string> blockedTransferPlayers(const World& w) {
    std::unordered_map<std::string, std::string> index;
    buildNegotiationIndex(index, true);
    std::unordered_set<std::string> blocked;
    blocked.reserve(index.size() + 32);
    // The index keys need the same form as the texts added below, the player name followed
    // directly by the club key, because all of them are looked up in one set.
    for (auto& [key, other] : index) blocked.insert(key);
    // Entry 0 of the market list is not used, so the loop starts at 1. An entry whose league or
    // row lies outside the tables is passed over, as it has no club key to build the text from.
    for (size_t i = 1; i < w.marketList.size(); ++i) {
        const MarketEntry& e = w.marketList[i];
        if (e.player.empty() || e.league < 1 || size_t(e.league) >= w.leagues.size()) continue;
        const Tliga& league = w.leagues[size_t(e.league)];
        if (e.row >= 1 && size_t(e.row) < league.clubs.size())
            blocked.insert(e.player + league.clubs[size_t(e.row)].key.str());
    }
    // A player away on loan stays with his club until he is back, whichever club of the league
    // borrowed him (the user's, or the one he managed before the developer's switch).
    for (int32_t s = 1; s <= clubCount(w); ++s)
        for (const Thrac& p : w.leagueTeams[size_t(s)].players)
            if (!p.name.empty() && !p.loanClubKey.empty()) blocked.insert(p.name + p.loanClubKey.str());
    return blocked;
}

bool squadOrderValid(const Ttym& team) {
    // 0 B, 1 O, 2 Z, 3 U; -1 for anything else.
    auto line = [&](int s) {
        const std::string& l = team.players[size_t(s)].position.str();
        // An empty slot or a longer text gives -1, which fails the checks below, so a squad with a
        // hole among the starters or on the bench is not valid.
        if (l.size() != 1) return -1;
        switch (l[0]) {
            case 'B':
                return 0;
            case 'O':
                return 1;
            case 'Z':
                return 2;
            case 'U':
                return 3;
            default:
                return -1;
        }
    };
    if (line(1) != 0) return false;
    // Each slot is compared with the one before it. "O" then "Z" passes as 1 to 2, while "O" then
    // "U" fails as 1 to 3. The rule does not ask for each line to appear: defenders in all of
    // slots 2 to 11 would pass.
    for (int s = 2; s <= kLastStarterSlot; ++s) {
        const int before = line(s - 1);
        const int now = line(s);
        // A goalkeeper may only be followed by a defender; then each line by itself or the next.
        if (now < 0 || (before == 0 ? now != 1 : now != before && now != before + 1)) return false;
    }
    static constexpr int bench[] = {0, 1, 2, 2, 3};
    for (int s = kFirstSubstituteSlot; s <= kLastSubstituteSlot; ++s)
        if (line(s) != bench[s - kFirstSubstituteSlot]) return false;
    return true;
}

void sortBuyers(std::vector<BuyerEntry>& buyers) {
    // Ties compare the decimal texts of the ids, written once per entry.
    struct Keyed {
        BuyerEntry entry;
        // The longest 32-bit number, -2147483648, takes 11 characters, and the twelfth byte holds
        // the terminator.
        char id[12];
    };
    std::vector<Keyed> keyed(buyers.size());
    for (size_t i = 0; i < buyers.size(); ++i) {
        keyed[i].entry = buyers[i];
        *std::to_chars(keyed[i].id, keyed[i].id + 11, buyers[i].teamId).ptr = '\0';
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.entry.sortValue != b.entry.sortValue) return a.entry.sortValue < b.entry.sortValue;
        // As text, id 10 comes before id 9. Ids are unique in the list that runWorldTransfers
        // passes, so no two entries compare equal and the order is repeatable although std::sort
        // is not stable.
        return std::strcmp(a.id, b.id) < 0;
    });
    for (size_t i = 0; i < buyers.size(); ++i) buyers[i] = keyed[i].entry;
}

int32_t worldTransferFee(World& w, const Ttym& seller, int32_t k, int32_t sellerLevel, int32_t buyerLevel) {
    const Thrac& p = seller.players[size_t(k)];
    const long double factor = transferPriceFactor(w, seller, k);
    int32_t fee = roundToInt((long double)value(sellerLevel, p) * factor);
    // A club of level 1 buying from a lower level pays at least 66 percent of the player's level 1
    // value. With a level 1 value of 1,000,000, a fee of 400,000 is raised to 660,000.
    if (buyerLevel == 1 && sellerLevel > 1) {
        const long double floor = 0.66L * value(1, p);
        if (fee < floor) fee = roundToInt(floor);
    }
    // The draw gives -100 to 100, which is up to 10 percent either way: a spread of 50 multiplies
    // the fee by 1.05. It is applied after the minimum, so the final fee can end somewhat below
    // that.
    const int32_t spread = rng().next(201) - 100;
    fee = roundToInt((long double)fee * (1 + (long double)spread / 1000));
    return roundToThreeDigits(fee);
}

int32_t outsideBidPrice(World& w, const Ttym& seller, int32_t k, int32_t buyerLevel) {
    const Thrac& p = seller.players[size_t(k)];
    const int32_t lc = w.currentLeague.level;
    const long double f = transferPriceFactor(w, seller, k);
    const double a = (double(p.fs) + p.ts) / 2;
    long double price = 0;
    // The level of the user's league and the buyer's level choose the formula. A top league or
    // equal levels use the plain value times the factor. Where the player is valued one level up,
    // an average skill below 35 switches to a multiple of his own level's value instead, such as
    // 3.0 times the level 2 value rather than 0.66 times the level 1 value.
    if (lc == 1 || lc == buyerLevel)
        price = value(lc, p) * f;
    else if (lc == 2 && buyerLevel == 1)
        price = a < 35 ? 3.0L * value(2, p) : 0.66L * value(1, p);
    else if (lc == 2)
        price = value(2, p) * f;
    else
        price = a < 35 ? 1.3L * value(3, p) : 0.91L * value(2, p);
    int32_t bid = roundToInt(price);
    // The bid does not fall below the player's own stored value times the factor, whichever
    // formula was used. The rounding to three digits comes last.
    bid = std::max(bid, roundToInt(f * p.value));
    return roundToThreeDigits(bid);
}

void repairSquadAfterSale(Ttym& team, int32_t s, int32_t soldIndex) {
    if (s < 1 || s > kSquadSize) return;
    auto& players = team.players;
    players[size_t(s)] = Thrac{};
    // gap follows the hole as players move up. If a starter in slot 4 leaves, a bench player in 13
    // takes his place and a reserve in 20 fills the bench, then gap goes from 4 to 13 to 20. The
    // loss of a reserve skips these moves.
    int32_t gap = s;
    if (s <= kLastSubstituteSlot) {
        auto firstOfPosition = [&](int32_t from) {
            for (int32_t e = from; e <= kSquadSize; ++e)
                if (!players[size_t(e)].name.empty() && playerPositionIndex(players[size_t(e)]) == soldIndex)
                    return e;
            return 0;
        };
        if (const int32_t e = firstOfPosition(kFirstSubstituteSlot); e > 0) {
            players[size_t(s)] = players[size_t(e)];
            gap = e;
            // If the man who moved up was himself a reserve, this search finds his old slot again.
            // He is copied onto himself and gap stays there.
            if (const int32_t r = firstOfPosition(kFirstReserveSlot); r > 0) {
                players[size_t(gap)] = players[size_t(r)];
                gap = r;
            }
        }
    }
    // gap is left out of the search because it is either empty or still holds the copy of a player
    // who moved up. With 20 men and the gap at 18, the first empty slot is 21, so the man in 20
    // moves to 18 and slot 20 is cleared. A full squad gives kSquadSize as the last slot.
    int32_t firstEmpty = kSquadSize + 1;
    for (int32_t e = 1; e <= kSquadSize; ++e)
        if (e != gap && players[size_t(e)].name.empty()) {
            firstEmpty = e;
            break;
        }
    const int32_t last = firstEmpty - 1;
    if (last != gap) players[size_t(gap)] = players[size_t(last)];
    players[size_t(last)] = Thrac{};
}

void runWorldTransfers(World& w) {
    // At least one round is assumed, since the number of attempts below is divided by it.
    const int32_t rounds = std::max(1, leagueRoundsInSeason(w));
    if (!isNationalCoach()) {
        // With 30 rounds the chance is 1 in 15. The draw is made before asking whether questions
        // are silenced, so that setting does not shift the random numbers that follow.
        const bool drawn = rng().next(std::max(1, rounds / 2)) == 0;
        if (drawn && !userQuestionsSilenced(w)) w.userPlayerTargetPending = true;
    }
    // Entry 0 is unused, so fewer than two origins means no clubs, and the nudges below would have
    // no buyer to draw.
    if (w.teamOrigins.size() < 2) return;

    Catalogue c;
    buildCatalogue(w, c);
    // With 4000 origins and 30 rounds this is 120000 / 1200 = 100 attempts. The division rounds
    // down, so a small world may get none on a day.
    int64_t attempts = int64_t(w.teamOrigins.size()) * 30 / (int64_t(rounds) * 40);
    // As many nudges as attempts are handed out, each making one random club a little more eager.
    // A club can be hit more than once.
    for (int64_t i = 0; i < attempts; ++i) --c.buyers[size_t(rng().next(int32_t(c.buyers.size())))].sortValue;
    // After this, an entry's place in the list no longer follows from its team id, so the id has
    // to be read from the entry.
    std::erase_if(c.buyers, [](const BuyerEntry& b) { return !b.present; });
    sortBuyers(c.buyers);
    for (TTargetArray& list : c.targets) sortTargets(list);

    Ttym buyerCopy;
    Ttym sellerCopy;
    for (size_t i = 0; i < c.buyers.size() && attempts > 0; ++i) {
        const int32_t t = c.buyers[i].teamId;
        if (size_t(t) >= w.teamKeys.size()) continue;
        const std::string buyerKey = w.teamKeys[size_t(t)].str();
        const Ttym* buyer = readClub(w, c, buyerKey, buyerCopy);
        if (!buyer) continue;
        // A buyer is passed over while it bids for a player of the league, when squad slot 28 is
        // taken, or when its last purchase slot is in use. None of these costs an attempt.
        if (bidsInLeague(w, buyerKey) || !buyer->players[28].name.empty() ||
            !buyer->purchases[kPurchaseSlots].player.empty())
            continue;
        // The attempt is spent before a target is sought, so a buyer that finds nobody still uses
        // up part of the day's budget.
        --attempts;
        const int32_t buyerLeague = c.leagueOfTeam[size_t(t)];
        const int32_t buyerLevel = tradeLevel(w, buyerLeague, *buyer);
        // The cap is the club's strength plus 44, but not more than its origin: strength 500 gives
        // 530 with an origin of 530, and 544 with an origin of 600.
        const int32_t cap = std::min(teamStrength(*buyer) + 44, w.teamOrigins[size_t(t)]);
        TTargetArray& list = c.targets[weakestLine(*buyer)];
        const int32_t chosen = chooseTarget(w, list, t, regionOfCountry(w, buyer->country.str()), buyerLevel,
                                            cap, buyer->money, toLower(buyer->country.str()));
        if (chosen < 0) continue;
        TTargetRow& row = list[size_t(chosen)];
        const int32_t sellerId = row.teamId;
        // The row stops naming a seller once it is chosen, even if the deal falls through below.
        // The id was copied just before, and the player and price in the row are still used.
        row.teamId = 0;
        if (size_t(sellerId) >= w.teamKeys.size()) continue;
        const std::string sellerKey = w.teamKeys[size_t(sellerId)].str();
        const Ttym* seller = readClub(w, c, sellerKey, sellerCopy);
        if (!seller) continue;
        // The player is found by name, because the row does not record his squad slot and earlier
        // deals of the day may have rearranged the squad.
        const int32_t k = squadSlotOfStoredName(*seller, row.player);
        if (k == 0) {
            debugLog({"chyba:", "kupovany hrac neni v tymu", row.player.str(), sellerKey});
            continue;
        }
        const int32_t sellerLeague = c.leagueOfTeam[size_t(sellerId)];
        const int32_t buyerSlot = c.activeSlot(buyerKey);
        const int32_t sellerSlot = c.activeSlot(sellerKey);
        // The buyer's side is tested first, so a deal between two clubs of the league becomes a
        // purchase of the buyer and not a bid at the seller. State 1 marks the user's club as
        // seller, state 2 anyone else.
        if (buyerSlot > 0) {
            const int8_t state = sellerSlot > 0 && sellerSlot == w.userTeamSlot ? 1 : 2;
            openPurchase(w.leagueTeams[size_t(buyerSlot)], sellerKey, leagueCodeOf(w, sellerLeague),
                         row.player.str(), row.price, state);
        } else if (sellerSlot > 0) {
            Ttym& club = w.leagueTeams[size_t(sellerSlot)];
            const int32_t free = firstFreeSaleSlot(club);
            if (free == 0) continue;
            SaleSlot& bid = club.sales[size_t(free)];
            // The slot is reset before it is filled, so nothing from an earlier negotiation
            // remains in fields not set here.
            bid = SaleSlot{};
            bid.player = row.player;
            bid.price = outsideBidPrice(w, club, k, buyerLevel);
            placeBid(bid, buyerKey, leagueCodeOf(w, buyerLeague) + "*");
        } else {
            // Both clubs change: they are loaded as the team lookup gives them, then stored back.
            Ttym& b = w.leagueTeams[0];
            Ttym& s = w.workTeam;
            if (!loadOutsideClub(buyerKey, b) || !loadOutsideClub(sellerKey, s)) continue;
            // The slot is searched again in s, since k belongs to the record readClub gave and not
            // to this freshly loaded one.
            transferNow(w, b, s, squadSlotOfStoredName(s, row.player), buyerLevel,
                        tradeLevel(w, sellerLeague, s));
        }
    }
}

}  // namespace kvr
