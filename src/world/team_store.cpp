/*
 * Turns a team key into a filled team record and keeps the world's stored clubs. findTeam chooses
 * by the form of the key between a generated team, a national team and a club, and writes the
 * result into the caller's record. Stored clubs lose their season state on the way in, so
 * findClubTeam derives loans, shirt numbers and player values again at each lookup. Generated
 * squads are worked out from hashes instead of being stored, so the same game, season and
 * descriptor give the same players.
 */
#include "world/team_store.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/arith.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/development.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/national_pools.h"
#include "world/position_name.h"
#include "world/strength.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr std::string_view kRegionalMark = "regio_";
constexpr std::string_view kExtraMark = "extra_";
// Both marks are six characters long, so one offset serves both: 3 for the country code + 6 = 9.
constexpr size_t kDescriptorNumberOffset = 9;  // the number after "xxxregio_" / "xxxextra_"
constexpr int kNationalSlots = 25;

[[noreturn]] void keyNotFound(std::string_view key) {
    raise("Key \"%s\" not found", std::string(key));
}

// The descriptor a regional or extra key names. A number past the country's list is an error of
// the key, never a read outside the list.
const TTeamDescriptor& descriptorOfKey(std::string_view key, bool regional, int32_t& countryIndex) {
    World& w = world();
    countryIndex = w.countryCodeMap.get(std::string(key.substr(0, 3)));
    if (countryIndex < 0 || size_t(countryIndex) >= w.countries.size()) keyNotFound(key);
    const Tcountry& c = w.countries[size_t(countryIndex)];
    const std::vector<TTeamDescriptor>& list = regional ? c.regionalTeams : c.extraTeams;
    // A key that ends right after its mark gives -1 and fails the same range test as a number that
    // is too high. With 4 teams in the list, 0 to 3 are accepted.
    const int32_t n =
        key.size() > kDescriptorNumberOffset ? strToInt(key.substr(kDescriptorNumberOffset)) : -1;
    if (n < 0 || size_t(n) >= list.size())
        raise("Tym %s neexistuje: zeme %s ma %d tymu tohoto druhu", std::string(key), c.code.str(),
              int(list.size()));
    return list[size_t(n)];
}

// Any other letter, or an empty one, gives null, and buildNationalTeam then leaves that slot
// empty.
TRepreHracArray* poolOfLetter(Trepre& squad, const std::string& letter) {
    if (letter == "B") return &squad.goalkeepers;
    if (letter == "O") return &squad.defenders;
    if (letter == "Z") return &squad.midfielders;
    if (letter == "U") return &squad.forwards;
    return nullptr;
}

// Uses countryIndex unchecked, so the caller must have tested its range, as findTeam does.
void buildNationalTeam(std::string_view key, int32_t countryIndex, Ttym& team) {
    World& w = world();
    Tcountry& c = w.countries[size_t(countryIndex)];
    if (hasFullNationalPools(c)) {
        team = emptyTeam;
        team.name = c.name.str();
        team.shortName = c.name.str();
        team.stadiumName = c.stadiumName;
        team.capacity = c.stadiumCapacity;
        team.country = c.code;
        team.key = key;
        team.level = 0;
        team.id = c.nationalTeamId;
        // Counts the candidates already dealt from each pool. Slots lettered O, B, O take defender
        // 0, goalkeeper 0 and defender 1.
        size_t used[4] = {0, 0, 0, 0};
        TRepreHracArray* pools[4] = {&c.squad.goalkeepers, &c.squad.defenders, &c.squad.midfielders,
                                     &c.squad.forwards};
        for (int slot = 1; slot <= kNationalSlots; ++slot) {
            TRepreHracArray* pool = poolOfLetter(c.squad, c.squad.slots[size_t(slot - 1)].str());
            if (!pool) continue;
            const size_t p = size_t(std::find(pools, pools + 4, pool) - pools);
            // More slots of a position than candidates leave the extra slots empty.
            if (used[p] >= pool->size()) continue;
            playerFromCandidate(team.players[size_t(slot)], (*pool)[used[p]++]);
        }
        assignShirtNumbers(team);
        return;
    }
    TTeamDescriptor d;
    d.id = c.nationalTeamId;
    d.name = c.name.str();
    d.level = 0;
    // A team with an age limit is rated two points lower in every line: a rating of 70 becomes 68.
    const int8_t lower = nationalAgeLimit() > 0 ? 2 : 0;
    d.strengths = {int8_t(c.ratings.goalkeeper - lower), int8_t(c.ratings.defenders - lower),
                   int8_t(c.ratings.midfielders - lower), int8_t(c.ratings.forwards - lower)};
    synthesizeTeam(key, countryIndex, d, team);
    // Has to follow synthesizeTeam, which clears the record and puts in a stock stadium name and a
    // computed capacity.
    team.stadiumName = c.stadiumName;
    team.capacity = c.stadiumCapacity;
}

// The clubs of the league's slots (the borrowers of every loan from a stored club).
int32_t leagueSlotCount(const World& w) {
    // The clamp keeps the loops on slots 1 to 24, away from the national team in slot 25 and the
    // scratch slot 0.
    return std::clamp<int32_t>(w.currentLeague.clubCount, 0, 24);
}

}  // namespace

// Works from the borrowers to the lender and pairs the two copies of a player by name alone.
void applyLeagueLoans(const World& w, Ttym& team) {
    const int32_t last = leagueSlotCount(w);
    for (int32_t b = 1; b <= last; ++b) {
        const Ttym& borrower = w.leagueTeams[size_t(b)];
        for (int s = 1; s <= kSquadSize; ++s) {
            const Thrac& loaned = borrower.players[size_t(s)];
            // The empty test comes first because a blank loan key would otherwise match a team
            // whose own key is blank.
            if (loaned.loanClubKey.empty() || loaned.name.empty() || loaned.loanClubKey != team.key) continue;
            for (int t = 1; t <= kSquadSize; ++t) {
                Thrac& own = team.players[size_t(t)];
                if (own.name != loaned.name) continue;
                own.fs = loaned.fs;
                own.ts = loaned.ts;
                own.loanMatches = loaned.loanMatches;
                // Both counters are overwritten, whatever they held: with 5 loan matches left,
                // each becomes 5.
                own.unavailable = loaned.loanMatches;
                own.injury = loaned.loanMatches;
                own.loanedTo = borrower.shortName;
                break;
            }
        }
    }
}

const std::vector<TTymObject::PlannedSlot>& TTymObject::plannedSlots() {
    // The cached list holds until editTeam() clears the flag. Callers get a reference to the
    // member itself, so a later rebuild changes the list they hold.
    if (plannedKnown_) return planned_;
    // Gathered by slot, then counted into place by round (a round is a byte): the order by round and
    // slot without a comparison sort, since every stored club needs this after each of its matches.
    std::array<PlannedSlot, kSquadSize * 6> found;
    size_t n = 0;
    // Rounds -128 to 127 map to 0 to 255, and counts go one place higher, hence 257 entries. Round
    // 5 is counted in start[134].
    std::array<uint16_t, 257> start{};
    for (int s = 1; s <= kSquadSize; ++s) {
        const Thrac& p = team_.players[size_t(s)];
        if (p.name.empty()) break;
        const size_t first = n;
        // Both lists are read from entry 1 and end at the first round of 0.
        for (const auto* changes : {&p.plannedDrops, &p.plannedGains})
            for (int e = 1; e <= 3 && (*changes)[size_t(e)].round != 0; ++e) {
                const int32_t round = (*changes)[size_t(e)].round;
                // Only this player's own entries are searched, from `first` on. A drop and a gain
                // of slot 7 in round 5 give a single entry.
                if (std::none_of(found.begin() + std::ptrdiff_t(first), found.begin() + std::ptrdiff_t(n),
                                 [round](const PlannedSlot& x) { return x.round == round; })) {
                    found[n++] = {round, s};
                    ++start[size_t(round + 128 + 1)];
                }
            }
    }
    // Turns the counts into first positions. Rounds 5, 5 and 9 give start[133] = 0 and start[137]
    // = 2, so the fives go to places 0 and 1 and the nine to place 2.
    for (size_t b = 1; b < start.size(); ++b) start[b] = uint16_t(start[b] + start[b - 1]);
    planned_.resize(n);
    // Entries were gathered in slot order and are placed in that order, which keeps slots
    // ascending within a round.
    for (size_t i = 0; i < n; ++i) planned_[start[size_t(found[i].round + 128)]++] = found[i];
    plannedKnown_ = true;
    return planned_;
}

void findClubTeam(World& w, std::string_view key, Ttym& team) {
    const std::string k(key);
    auto stored = w.teamStore.find(k);
    if (stored == w.teamStore.end()) {
        const int32_t last = leagueSlotCount(w);
        for (int s = 1; s <= last; ++s) {
            if (w.leagueTeams[size_t(s)].key.str() == k) {
                // The club of an active slot is copied as it stands; only stored clubs need the
                // derived figures below.
                team = w.leagueTeams[size_t(s)];
                return;
            }
        }
        keyNotFound(key);
    }
    team = stored->second->team();
    // Comes before the pricing below, so that a lent player is valued by the skills his borrower's
    // copy gives.
    applyLeagueLoans(w, team);

    // The league index is looked up in lower case, while the store takes the key as given. Index 0
    // is refused because that league entry is unused.
    const auto index = w.teamLeagueIndex.find(toLower(k));
    if (index == w.teamLeagueIndex.end() || index->second < 1 || size_t(index->second) >= w.leagues.size())
        keyNotFound(toLower(k));
    const Tliga& league = w.leagues[size_t(index->second)];
    assignShirtNumbers(team);
    const int32_t level = clubMoneyLevel(league, team);
    for (int s = 1; s <= kSquadSize; ++s) {
        Thrac& p = team.players[size_t(s)];
        if (!p.name.empty()) p.value = playerValue(level, float(p.fs), float(p.ts));
    }
}

// Applies the same loan test as applyLeagueLoans, so the two must change together. It does not
// check that the lender's squad holds a player of that name.
bool lendsToLeagueClub(const World& w, std::string_view key) {
    const int32_t last = leagueSlotCount(w);
    for (int32_t b = 1; b <= last; ++b)
        for (const Thrac& p : w.leagueTeams[size_t(b)].players)
            if (!p.loanClubKey.empty() && !p.name.empty() && p.loanClubKey.str() == key) return true;
    return false;
}

namespace {

// The game id goes into every hash, so the same team and position can yield other players in
// another game.
uint32_t gameHash(const std::string& text) {
    return nameHash(world().gameId + text);
}

}  // namespace

void findTeam(std::string_view key, Ttym& team) {
    World& w = world();
    int32_t ci = -1;
    // The marks are tested first, then a key that is exactly a country code; whatever is left must
    // be a club.
    if (key.find(kRegionalMark) != std::string_view::npos) {
        const TTeamDescriptor d = descriptorOfKey(key, true, ci);
        synthesizeTeam(key, ci, d, team);
    } else if (key.find(kExtraMark) != std::string_view::npos) {
        const TTeamDescriptor d = descriptorOfKey(key, false, ci);
        synthesizeTeam(key, ci, d, team);
    } else if (w.countryCodeMap.contains(std::string(key))) {
        ci = w.countryCodeMap.get(std::string(key));
        // buildNationalTeam relies on this range check.
        if (ci < 0 || size_t(ci) >= w.countries.size()) keyNotFound(key);
        buildNationalTeam(key, ci, team);
    } else {
        findClubTeam(w, key, team);
    }
}

// Whatever is not listed here goes into the store unchanged, such as names, skills, ages, values
// and planned skill changes. A new season field must be added by hand.
void resetTeamSeasonState(Ttym& t) {
    t.position = 0;
    t.spareInt1 = 0;
    t.spareBytes = {};
    t.predictedPosition = 0;
    t.spareByte = 0;
    t.facilities = 0;
    t.pitch = 0;
    t.money = 0;
    t.stadiumFund = 0;
    t.cupShare = 0;
    t.ticketPrices = {};
    t.spareWord = 0;
    t.spareWords = {};
    t.pointsPercent = 0;
    t.captain.clear();
    t.finance = {};
    t.aggression = 0;
    t.style.clear();
    t.cornerTaker = 0;
    t.freeKickTaker = 0;
    t.penaltyTaker = 0;
    t.swaps = emptyTeam.swaps;
    t.purchases = emptyTeam.purchases;
    t.sales = emptyTeam.sales;
    for (int s = 1; s <= kSquadSize; ++s) {
        Thrac& p = t.players[size_t(s)];
        p.valueRounds = 0;
        p.valueStep = 0;
        p.contractYears = 0;
        p.salary = 0;
        p.cupYellows = 0;
        p.cupReds = 0;
        p.cupBan = 0;
        p.leagueBan = 0;
        p.injury = 0;
        p.unavailable = 0;
        p.playedToday = 0;
        p.spareFlag = 0;
        p.bookedInMatch = false;
        p.sentOffInMatch = false;
        p.loanClubName.clear();
        p.spareCount = 0;
        p.loanClubKey.clear();
        p.loanMatches = 0;
        // The lender's mark goes too; applyLeagueLoans sets it again from the borrower's copy.
        p.loanedTo.clear();
        p.leagueMatches = 0;
        p.leagueGoals = 0;
        p.leagueGradeSum = 0;
        p.gradeSum = 0;
        p.fouls = 0;
        p.shots = 0;
        p.shotsOnTarget = 0;
        p.ballsWon = 0;
        p.ballsKept = 0;
        p.duels = 0;
        p.ballsHeld = 0;
        p.crosses = 0;
        p.accurateCrosses = 0;
        p.squadMatches = 0;
        p.goals = 0;
        p.matches = 0;
        p.leagueYellows = 0;
        p.leagueReds = 0;
        p.yellows = 0;
        p.reds = 0;
        p.condition = 100.0;
    }
}

namespace {

// What the trading's kept figures of a club read of its squad, apart from what a stored club has
// reset anyway (sale slots, loans): the same players in the same slots with the same skills.
bool sameTradeInputs(const Ttym& kept, const Ttym& team) {
    // Unused slots are compared as well, so a player added or gone counts as a change, and so do
    // two players who traded slots.
    for (int s = 1; s <= kSquadSize; ++s) {
        const Thrac& a = kept.players[size_t(s)];
        const Thrac& b = team.players[size_t(s)];
        if (a.fs != b.fs || a.ts != b.ts || a.value != b.value || a.name.str() != b.name.str() ||
            a.position.str() != b.position.str() || hasMovedThisSeason(a) != hasMovedThisSeason(b))
            return false;
    }
    return true;
}

}  // namespace

// Always builds a new object, so cached figures of an earlier record are lost. The map entry
// itself stays on a replacement, which is why teamStoreRemovals is not raised.
void putTeam(World& w, const Ttym& team) {
    auto copy = std::make_unique<TTymObject>(team);
    resetTeamSeasonState(copy->editTeam());
    w.teamStore[team.key.str()] = std::move(copy);
}

void putTeam(const Ttym& team) {
    putTeam(world(), team);
}

namespace {

// One body for copying and moving: std::forward moves from a temporary and copies from an lvalue.
// Without a stored object it falls back to putTeam, which copies in both cases.
template <typename Team>
void replaceStored(World& w, Team&& team) {
    const auto stored = w.teamStore.find(team.key.str());
    if (stored == w.teamStore.end() || !stored->second) {
        putTeam(w, std::as_const(team));
        return;
    }
    // A club back from a match usually has the squad it went with: the trading's figures of it stay.
    TTymObject& object = *stored->second;
    // The view must be copied and the squads compared before editTeam(), which clears the view's
    // flags, and before the assignment overwrites the old squad.
    const TTymObject::TradeView view = object.tradeView();
    const bool sameSquad = view.known && sameTradeInputs(object.team(), team);
    Ttym& kept = object.editTeam();
    kept = std::forward<Team>(team);
    resetTeamSeasonState(kept);
    // Brings back both flags as they were. The planned list stays dropped, since sameTradeInputs
    // does not compare planned rounds.
    if (sameSquad) object.tradeView() = view;
}

}  // namespace

// The caller's team may be left moved from and must be filled again before it is read.
void putTeam(World& w, Ttym&& team) {
    replaceStored(w, std::move(team));
}

void putTeamOver(World& w, const Ttym& team) {
    replaceStored(w, team);
}

void storeTeam(World& w, const Ttym& team) {
    // Checked before anything is written, so the stored record survives the error.
    if (w.teamStore.count(team.key.str())) raise("Tym jiz ulozen je: %s", team.key.str());
    putTeam(w, team);
}

void storeTeam(const Ttym& team) {
    storeTeam(world(), team);
}

void unstoreTeam(std::string_view key) {
    World& w = world();
    // Raised before the erase, so an unknown key also makes caches tied to this counter stale,
    // which costs them only a rebuild.
    ++w.teamStoreRemovals;
    if (w.teamStore.erase(std::string(key)) == 0) raise("Tym neni ulozen: %s", std::string(key));
}

void clearTeamStore() {
    World& w = world();
    // Before the store is marked loaded this does nothing. The flag itself is left as it is.
    if (w.teamStoreLoaded) {
        w.teamStore.clear();
        ++w.teamStoreRemovals;
    }
}

void synthesizeTeam(std::string_view key, int32_t countryIndex, const TTeamDescriptor& d, Ttym& team) {
    World& w = world();
    if (countryIndex < 0 || size_t(countryIndex) >= w.countries.size())
        raise("Index overflow index: %d, size: %d", countryIndex, int(w.countries.size()));
    const Tcountry& c = w.countries[size_t(countryIndex)];
    team = emptyTeam;
    team.name = d.name;
    team.shortName = d.name.str();
    team.stadiumName = "Stadion";
    const double g = d.strengths[0];
    // Grows with the fifth power of the first strength: 50 gives 312,500,000 / 10,000 = 31,250
    // places, while 20 gives 320 and is raised to 400.
    team.capacity = std::max(400, roundEven(std::pow(g, 5) / 10000.0));
    team.country = c.code;
    team.key = key;
    team.level = int8_t(d.level);
    team.id = d.id;

    // Only a key equal to the country's code, a national team, gets the age limit; regional and
    // extra teams get 0.
    const int32_t ageLimit = sameText(key, c.code.str()) ? nationalAgeLimit() : 0;
    struct Spec {
        const char* position;
        int32_t number;
        int strengthIndex;
        int32_t lower;
    };
    // Entry 0 is a filler, so entry numbers equal squad slots. The first eleven use the full
    // strength and the last five two points less: with a first strength of 60, slot 12 is built
    // from 58.
    static constexpr Spec kSlots[17] = {
        {"", 0, 0, 0},  {"B", 1, 0, 0}, {"O", 1, 1, 0}, {"O", 2, 1, 0}, {"O", 3, 1, 0}, {"O", 4, 1, 0},
        {"Z", 1, 2, 0}, {"Z", 2, 2, 0}, {"Z", 3, 2, 0}, {"Z", 4, 2, 0}, {"U", 1, 3, 0}, {"U", 2, 3, 0},
        {"B", 2, 0, 2}, {"O", 5, 1, 2}, {"Z", 5, 2, 2}, {"Z", 6, 2, 2}, {"U", 3, 3, 2}};
    for (int slot = 1; slot <= 16; ++slot) {
        const Spec& s = kSlots[slot];
        synthesizePlayer(team.players[size_t(slot)], s.position, s.number, ageLimit, w.seasonIndex, d,
                         c.code.str(), d.strengths[size_t(s.strengthIndex)] - s.lower);
    }
    // Generated names can repeat, and the number tells these players apart. Slot 1 keeps its plain
    // name, and slot 16 gets "*15".
    for (int slot = 2; slot <= 16; ++slot) {
        // Keep the "*n" mark whole: shorten the name, never the mark.
        Thrac& p = team.players[size_t(slot)];
        const std::string mark = fmt::sprintf("*%d", slot - 1);
        p.name = utf8Left(p.name.str(), decltype(p.name)::capacity - mark.size()) + mark;
    }
    assignShirtNumbers(team);
}

// h1 ignores the season and fixes where the slot stands in a 20-season cycle; h2 changes when that
// cycle starts again and brings a new player. With a = 15, season 4 gives age 36, and season 5
// gives age 17 with a new h2.
void synthesizePlayer(Thrac& p, std::string_view position, int32_t k, int32_t ageLimit, int32_t season,
                      const TTeamDescriptor& d, std::string_view nationCode, int32_t s) {
    const World& w = world();
    const std::string base = d.name.str() + std::string(position) + std::to_string(k);
    const uint32_t h1 = gameHash(base + "267");
    const int32_t a = int32_t(h1 % 20);
    const int32_t cycle = a + season;
    const uint32_t h2 = gameHash(base + std::to_string(cycle / 20) + "367");
    // A limit must be above 16, as the divisor is limit - 16. A limit of 21 gives ages 17 to 21:
    // cycle 18 becomes 18 % 5 + 17 = 20.
    p.age = int8_t(ageLimit > 0 ? cycle % (ageLimit - 16) + 17 : cycle % 20 + 17);

    auto lists = w.nameLists.find(toLower(nationCode));
    // Both lists need an entry, because the hash is reduced modulo their sizes.
    if (lists != w.nameLists.end() && !lists->second->firstNames.empty() &&
        !lists->second->surnames.empty()) {
        const TJmena& j = *lists->second;
        p.name = fmt::sprintf("%s ,%s", j.firstNames[h2 % j.firstNames.size()].str(),
                              j.surnames[h2 % j.surnames.size()].str());
    } else {
        p.name = fmt::sprintf(",%d. %s", k, positionName(position));
    }
    // Each skill varies by one point around s: 60 gives 59 to 61. The second goalkeeper's `ts` is
    // one lower still.
    p.fs = int8_t(s + int32_t(h1 % 3) - 1);
    p.ts = int8_t(s + int32_t(h2 % 3) - 1 - (position == "B" && k == 2 ? 1 : 0));
    p.nation = nationCode;
    p.position = position;
}

void playerFromCandidate(Thrac& p, const TRepreHrac& c) {
    const World& w = world();
    p.name = c.name;
    p.position = c.position;
    if (c.nation >= 0 && size_t(c.nation) < w.countries.size()) p.nation = w.countries[size_t(c.nation)].code;
    // For a national player this field carries his club's team id, not a price.
    p.value = c.clubTeamId;
    p.age = c.age;
    p.fs = c.fs;
    p.ts = c.ts;
    p.unavailable = c.unavailable;
    p.shirtNumber = c.shirtNumber;
    p.injury = c.injury;
    // Defaults, replaced below only when his club is in a league slot and lists him by name.
    p.form = 11;
    p.condition = 100.0;
    if (c.clubTeamId < 0 || size_t(c.clubTeamId) >= w.teamKeys.size()) return;
    const Text<20>& clubKey = w.teamKeys[size_t(c.clubTeamId)];
    if (clubKey.empty()) return;
    for (int slot = 24; slot >= 0; --slot) {
        const Ttym& club = w.leagueTeams[size_t(slot)];
        if (club.key != clubKey) continue;
        for (int s = 1; s <= kSquadSize; ++s) {
            if (club.players[size_t(s)].name == c.name) {
                p.form = club.players[size_t(s)].form;
                p.condition = club.players[size_t(s)].condition;
                return;
            }
        }
        // The club was found without him, so the defaults stay and no other slot is tried.
        return;
    }
}

}  // namespace kvr
