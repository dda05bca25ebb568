#include "world/lineup.h"
#include "world/lookups.h"
#include "world/name_lists.h"

#include <array>
#include <vector>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "world/strength.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace kvr {

namespace {

constexpr const char* kLetters[4] = {"B", "O", "Z", "U"};

// Players of one line, weakest first; the best is the last. An equal sum goes behind, so among
// equals the player from the higher slot is taken first.
struct LineList {
    std::vector<Thrac> players;
    void insert(const Thrac& p) {
        const int sum = playerSkillSum(p);
        auto at = players.begin();
        while (at != players.end() && playerSkillSum(*at) <= sum) ++at;
        players.insert(at, p);
    }
    bool empty() const { return players.empty(); }
    Thrac takeBest() {
        Thrac p = std::move(players.back());
        players.pop_back();
        return p;
    }
};

// The level fillers are valued at: that of the club's players (clubMoneyLevel); a team outside
// every league's table (a coached national team) takes its own level as the formulas take it.
int32_t fillerLevel(const Ttym& team) {
    const World& w = world();
    const int32_t index = leagueIndexOfTeamKey(team.key.str());
    if (index > 0 && index < int32_t(w.leagues.size()))
        return formulaLevel(clubMoneyLevel(w.leagues[index], team));
    return formulaLevel(team.level);
}

int8_t fillerSkill(int32_t base, int32_t offset, int32_t minimum) {
    int32_t skill = base - offset + rng().next(5);
    if (skill < minimum) skill = minimum + rng().next(3);
    return int8_t(skill);
}

Thrac makeFiller(const Ttym& team, int line, int32_t level) {
    Thrac p;
    // Keep the "*0" mark even when the drawn name fills the whole field.
    p.name = utf8Left(randomPlayerName(team.country.str()), decltype(p.name)::capacity - 2) + "*0";
    p.position = kLetters[line];
    p.nation = team.country;
    p.level = int8_t(level);
    p.age = int8_t(17 + rng().next(3));
    int32_t sum = 0;
    for (int slot = 1; slot <= kLastStarterSlot; ++slot) sum += playerSkillSum(team.players[slot]);
    const int32_t base = sum >= 0 ? sum / 22 : -((-sum + 21) / 22);
    const int32_t minimum = minimumSkillOfLevel(level);
    p.fs = fillerSkill(base, 8, minimum);
    p.ts = fillerSkill(base, 7, minimum);
    p.value = playerValue(level, p.fs, p.ts);
    return p;
}

struct Formation {
    int defenders, midfielders, forwards;
};

// The formation from the number of defenders, midfielders and forwards in the squad.
Formation chooseFormation(int d, int m, int f) {
    if (f == 2) return m >= 7 ? Formation{4, 5, 1} : Formation{5, 4, 1};
    if (m <= 5) return {5, 3, 2};
    if (d >= 5) return {4, 4, 2};
    if (m == 6) return {3, 4, 3};
    return {3, 5, 2};
}

std::array<int, 4> lineCounts(const Ttym& team) {
    std::array<int, 4> counts{};
    for (int slot = 1; slot <= kSquadSize; ++slot)
        if (!team.players[slot].name.empty()) ++counts[size_t(playerPositionIndex(team.players[slot]))];
    return counts;
}

}  // namespace

std::array<int, 4> lineupPlaces(const Ttym& team) {
    const std::array<int, 4> n = lineCounts(team);
    const Formation f = chooseFormation(n[1], n[2], n[3]);
    // The bench: a goalkeeper, a defender, two midfielders and a forward.
    return {2, f.defenders + 1, f.midfielders + 2, f.forwards + 1};
}

void autoLineup(Ttym& team) {
    std::array<LineList, 4> lines;
    int remaining = 0;  // real players not yet placed
    for (int slot = 1; slot <= kSquadSize; ++slot) {
        const Thrac& p = team.players[slot];
        if (p.name.empty()) continue;
        lines[playerPositionIndex(p)].insert(p);
        ++remaining;
    }
    const std::array<int, 4> counts = lineCounts(team);
    const auto [defenders, midfielders, forwards] = chooseFormation(counts[1], counts[2], counts[3]);

    int32_t level = -1;  // looked up when the first filler is needed
    int next = 1;
    // Places of the eleven always get a player; a bench place gets a filler only while the squad
    // still has room for every real player, so that fillers never push real players out.
    auto fill = [&](int line, bool bench) {
        if (!lines[line].empty()) {
            team.players[next++] = lines[line].takeBest();
            --remaining;
            return;
        }
        if (bench && next + remaining > kSquadSize) return;
        if (level < 0) level = fillerLevel(team);
        team.players[next] = makeFiller(team, line, level);
        ++next;
    };

    fill(0, false);
    for (int i = 0; i < defenders; ++i) fill(1, false);
    for (int i = 0; i < midfielders; ++i) fill(2, false);
    for (int i = 0; i < forwards; ++i) fill(3, false);
    for (int line : {0, 1, 2, 2, 3}) fill(line, true);
    // Reserves: the rest, line by line, best first. Only fillers of the eleven can leave too
    // little room; then the last reserves give way.
    for (auto& list : lines)
        while (!list.empty() && next <= kSquadSize) team.players[next++] = list.takeBest();
    for (; next <= kSquadSize; ++next) team.players[next] = Thrac{};
}

void repairLineup(int32_t slot, bool notify, const std::string& title) {
    World& w = world();
    if (slot < 0 || slot > 25) raise("Aktivní tým č. %d neexistuje.", slot);
    Ttym& team = w.leagueTeams[slot];
    autoLineup(team);
    team.captain = "";
    team.cornerTaker = 0;
    team.freeKickTaker = 0;
    team.penaltyTaker = 0;
    if (notify && slot == w.userTeamSlot)
        showMessageBox(title,
                       "Odchodem jednoho či více hráčů vznikl problém v rozestavení, to bylo automaticky "
                       "upraveno a proběhl reset týmových rolí.",
                       "OK");
}

void assignShirtNumbers(Ttym& team) {
    std::array<bool, 100> taken{};
    for (int slot = 1; slot <= kSquadSize; ++slot) {
        Thrac& p = team.players[slot];
        if (isAwayOnLoan(p)) p.shirtNumber = 0;
        if (p.shirtNumber > 0) {
            // Numbers above 99 cannot be worn; they are handed out again like duplicates.
            if (p.shirtNumber > 99 || taken[p.shirtNumber])
                p.shirtNumber = 0;
            else
                taken[p.shirtNumber] = true;
        }
    }
    static const std::vector<int> preferences[4] = {
        {1, 12, 22},
        {3, 4, 5, 2, 13, 17, 18, 20},
        {11, 6, 8, 7, 14, 15, 21},
        {10, 9, 16, 19},
    };
    std::array<size_t, 4> cursor{};
    int counter = 23;
    for (int slot = 1; slot <= kSquadSize; ++slot) {
        Thrac& p = team.players[slot];
        if (p.name.empty()) break;
        if (p.shirtNumber > 0 || isAwayOnLoan(p)) continue;
        const std::string& pos = p.position.str();
        int line = pos == "B" ? 0 : pos == "O" ? 1 : pos == "Z" ? 2 : pos == "U" ? 3 : -1;
        if (line < 0) continue;
        const auto& list = preferences[line];
        size_t& c = cursor[line];
        while (c < list.size() && taken[list[c]]) ++c;
        int number;
        if (c < list.size()) {
            number = list[c++];
        } else {
            while (counter <= 99 && taken[counter]) ++counter;
            if (counter > 99) continue;
            number = counter;
        }
        taken[number] = true;
        p.shirtNumber = int8_t(number);
    }
}

}  // namespace kvr
