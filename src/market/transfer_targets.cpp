/*
 * Decides which player a club offers and which offered player a buyer goes for. On the offering
 * side transferCandidates gathers the squad slots that may go and drawTransferTarget picks one at
 * random. On the buying side weakestLine names the line to strengthen, and chooseTarget searches a
 * list by skill, filters its rows and draws one. That list must have gone through sortTargets
 * first, because the search and the walk around its hit rely on falling skill.
 */
#include "market/transfer_targets.h"

#include <algorithm>
#include <limits>

#include "core/random.h"
#include "core/strings.h"
#include "world/lookups.h"

namespace kvr {

namespace {

// 0 goalkeepers (any letter but O, Z, U), 1 defenders, 2 midfielders, 3 forwards.
int32_t reserveGroup(const Thrac& p) {
    if (p.position == "O") return 1;
    if (p.position == "Z") return 2;
    if (p.position == "U") return 3;
    return 0;
}

std::string regionCode(const World& w, int32_t region) {
    if (region < 0 || size_t(region) >= w.regions.size()) return {};
    return toLower(w.regions[size_t(region)].code.str());
}

}  // namespace

int32_t transferCandidates(const Ttym& club, const std::unordered_set<std::string>& negotiations,
                           int8_t (&slots)[kSquadSize]) {
    // The squad is taken to be filled without gaps from slot 1, so a name in slot 21 means at
    // least 21 players; the loops below likewise stop at the first empty name.
    if (club.players[21].name.empty() || !club.sales[kSaleSlots].player.empty()) return 0;
    int32_t reserves[4] = {0, 0, 0, 0};
    for (int s = kFirstReserveSlot; s <= kSquadSize && !club.players[size_t(s)].name.empty(); ++s)
        ++reserves[reserveGroup(club.players[size_t(s)])];
    // Enough reserves open a whole line, starters included, since the loop below runs from slot 1.
    // With 1 goalkeeper, 2 defenders, 1 midfielder and 3 forwards in reserve, only the midfielders
    // are held back.
    const bool offered[4] = {reserves[0] >= 1, reserves[1] >= 2, reserves[2] >= 2, reserves[3] >= 2};
    int32_t count = 0;
    std::string key;
    for (int s = 1; s <= kSquadSize && !club.players[size_t(s)].name.empty(); ++s) {
        const Thrac& p = club.players[size_t(s)];
        // A value of 0 passes while 1 to 50 is refused.
        if (!offered[reserveGroup(p)] || (p.value != 0 && p.value <= 50) || p.loanMatches != 0) continue;
        if (hasMovedThisSeason(p)) continue;
        if (!negotiations.empty()) {
            key.assign(p.name.str()).append(club.key.str());
            if (negotiations.count(key)) continue;
        }
        slots[count++] = int8_t(s);
    }
    return count;
}

// The result points into `club`, so it must be used or copied before that squad changes. With
// nothing to choose from, no random number is used up.
const Thrac* drawTransferTarget(const Ttym& club, const int8_t* slots, int32_t count) {
    if (count == 0) return nullptr;
    return &club.players[size_t(slots[rng().next(count)])];
}

void pickTransferTarget(const Ttym& club, const std::unordered_set<std::string>& negotiations, Thrac& out) {
    // Every club of the world offers one player each league day: no allocation in the common case.
    int8_t slots[kSquadSize];
    const Thrac* picked = drawTransferTarget(club, slots, transferCandidates(club, negotiations, slots));
    out = picked ? *picked : Thrac{};
}

void sortTargets(TTargetArray& list) {
    // The stable sort keeps rows of equal skill in the order they were filed.
    std::stable_sort(list.begin(), list.end(),
                     [](const TTargetRow& a, const TTargetRow& b) { return a.skill > b.skill; });
}

// Binary search on falling skill: too weak a row sends it towards the front, too strong a one
// towards the back. For skills 150, 140, 130, 120 and the window 128..131 it tests 140, then 130,
// and returns index 2. With several rows in the window the hit may be any of them.
int32_t findTargetInRange(const TTargetArray& list, int32_t low, int32_t high) {
    int32_t lo = 0;
    int32_t hi = int32_t(list.size()) - 1;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        const int32_t skill = list[size_t(mid)].skill;
        if (skill >= low && skill <= high) return mid;
        if (skill < low)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

bool regionsCompatible(int32_t level, std::string_view buyerRegion, std::string_view targetRegion,
                       std::string_view buyerCountry) {
    const std::string buyer = toLower(buyerRegion);
    const std::string target = toLower(targetRegion);
    if (buyer == target) return true;
    if (level != 1) return false;
    // Only level 1 buyers shop outside their own region, and only these three kinds; the last pair
    // works in one direction.
    return buyer == "uefa" || toLower(buyerCountry) == "ksa" || (buyer == "concacaf" && target == "conmebol");
}

namespace {

// The checks of a candidate row after its club and region.
bool affordableAndAllowed(const World& w, const TTargetRow& row, int64_t money, int32_t level) {
    // A club without an account (a stored club) buys only from its own level or below.
    if (!(row.price < money || (money == 0 && level <= row.level))) return false;
    // In batch simulation the user's players are wanted only while the developer switch is on.
    if (w.simulationMode && !w.showOffersForMyPlayers && w.userTeamSlot >= 1 && w.userTeamSlot <= 25 &&
        row.teamId == w.leagueTeams[size_t(w.userTeamSlot)].id)
        return false;
    return true;
}

}  // namespace

bool isTargetCandidate(const World& w, const TTargetRow& row, int32_t buyerTeamId, int32_t buyerRegion,
                       int64_t money, int32_t level, std::string_view buyerCountry) {
    if (row.teamId <= 0 || row.teamId == buyerTeamId) return false;
    if (!regionsCompatible(level, regionCode(w, buyerRegion), regionCode(w, row.region), buyerCountry))
        return false;
    return affordableAndAllowed(w, row, money, level);
}

int32_t chooseTarget(World& w, const TTargetArray& list, int32_t buyerTeamId, int32_t buyerRegion,
                     int32_t level, int32_t strengthCap, int64_t money, std::string_view buyerCountry) {
    // Integer division gives a window of four skill values: a cap of 1500 yields 136..139.
    const int32_t low = strengthCap / 11;
    const int32_t high = low + 3;
    const int32_t m = findTargetInRange(list, low, high);
    if (m < 0) return -1;
    const int32_t userId =
        w.userTeamSlot >= 1 && w.userTeamSlot <= 25 ? w.leagueTeams[size_t(w.userTeamSlot)].id : -1;
    // Whether the buyer may buy from a region depends on the region alone here: worked out once per
    // region met, as the world's lists are long and their codes are compared as lower-case texts.
    const std::string buyerCode = regionCode(w, buyerRegion);
    std::vector<int8_t> compatible(w.regions.size() + 1, -1);  // by region + 1; -1 unknown
    auto regionAllowed = [&](int32_t region) {
        const bool known = region >= -1 && size_t(region + 1) < compatible.size();
        if (known && compatible[size_t(region + 1)] >= 0) return compatible[size_t(region + 1)] == 1;
        const bool ok = regionsCompatible(level, buyerCode, regionCode(w, region), buyerCountry);
        if (known) compatible[size_t(region + 1)] = ok ? 1 : 0;
        return ok;
    };
    std::vector<int32_t> collected;
    int32_t taken = -1;
    auto consider = [&](int32_t i) {
        const TTargetRow& row = list[size_t(i)];
        if (row.teamId <= 0 || row.teamId == buyerTeamId || !regionAllowed(row.region) ||
            !affordableAndAllowed(w, row, money, level))
            return false;
        // The flag is spent only on a row that has passed the checks above, so a user's player who
        // is too dear leaves it set. Without a user club userId is -1, which no row reaching this
        // point can carry.
        if (w.userPlayerTargetPending && row.teamId == userId) {
            w.userPlayerTargetPending = false;
            taken = i;
            return true;
        }
        collected.push_back(i);
        return false;
    };
    const int32_t n = int32_t(list.size());
    // The hit m may lie in the middle of the window, so this walk covers it and the weaker rows
    // and the next one the stronger rows; together they visit each row of the window once.
    for (int32_t i = m; i < n && list[size_t(i)].skill >= low; ++i)
        if (consider(i)) return taken;
    for (int32_t i = m - 1; i >= 0 && list[size_t(i)].skill <= high; --i)
        if (consider(i)) return taken;
    if (collected.empty()) return -1;
    return collected[size_t(rng().next(int32_t(collected.size())))];
}

int32_t weakestLine(const Ttym& club) {
    constexpr double kNobody = std::numeric_limits<double>::infinity();
    // Slot 1 counts as the goalkeeper whatever his position, with one point in his favour: 70 and
    // 72 score 72, so a defence averaging 72 ties and, being later, is chosen.
    double score[4] = {(double(club.players[1].fs) + club.players[1].ts) / 2 + 1.0, 0, 0, 0};
    int32_t goalkeepers = 0;
    for (int s = 1; s <= kSquadSize; ++s)
        if (club.players[size_t(s)].position == "B") ++goalkeepers;
    if (goalkeepers > 2) score[0] = 100;
    double sum[4] = {0, 0, 0, 0};
    int32_t count[4] = {0, 0, 0, 0};
    for (int s = 2; s <= kLastStarterSlot; ++s) {
        const Thrac& p = club.players[size_t(s)];
        const int32_t line = p.position == "O" ? 1 : p.position == "Z" ? 2 : p.position == "U" ? 3 : 0;
        if (line == 0) continue;
        sum[line] += (double(p.fs) + p.ts) / 2;
        ++count[line];
    }
    // Infinity keeps an empty line out, because the comparison below starts from the goalkeeper's
    // finite score.
    for (int line = 1; line <= 3; ++line) score[line] = count[line] > 0 ? sum[line] / count[line] : kNobody;
    int32_t weakest = 0;
    for (int line = 1; line <= 3; ++line)
        if (score[line] <= score[weakest]) weakest = line;
    return weakest;
}

}  // namespace kvr
