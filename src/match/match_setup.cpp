// Match set-up, the formation grid and the small squad routines shared by the engine.
#include <algorithm>
#include <cstdio>

#include "core/arith.h"
#include "core/cp1250.h"
#include "match/match_engine.h"
#include "match/pitch_search.h"
#include "world/squad_tactics.h"
#include "world/strength.h"

namespace kvr {

namespace {

// Lines of the outfield: 1 defenders (row 5), 2 midfielders (row 3), 3 forwards (row 1). A player
// of slots 2..11 with another letter (a goalkeeper moved into the outfield) plays in defence.
int lineOf(const Thrac& p) {
    const std::string& pos = p.position.str();
    if (pos.size() != 1) return 1;
    return pos[0] == 'Z' ? 2 : pos[0] == 'U' ? 3 : 1;
}

constexpr int kRowOfLine[4] = {0, 5, 3, 1};

// Columns for rank r (1-based) in a line of n players; 0 = off the grid.
int columnFor(int n, int r) {
    static constexpr int8_t kColumns[6][6] = {
        {0, 0, 0, 0, 0, 0}, {0, 4, 0, 0, 0, 0}, {0, 3, 5, 0, 0, 0},
        {0, 3, 4, 5, 0, 0}, {0, 1, 3, 5, 7, 0}, {0, 1, 3, 4, 5, 7},
    };
    if (n < 1 || n > 5 || r < 1 || r > n) return 0;
    return kColumns[n][r];
}

// Takes characters from the end of the team name toward its start; stops at a blank once the
// short name has more than three characters.
std::string shortNameFromName(const std::string& name) {
    std::vector<std::string> chars;
    size_t i = 0;
    while (i < name.size()) {
        const size_t start = i;
        decodeUtf8(name, i);
        chars.emplace_back(name.substr(start, i - start));
    }
    std::string shortName;
    size_t count = 0;
    for (size_t k = chars.size(); k-- > 0;) {
        if (chars[k] == " " && count > 3) break;
        shortName.insert(0, chars[k]);
        count = std::min<size_t>(count + 1, 20);
        shortName = utf8Left(shortName, 20);
    }
    return shortName;
}

int resultClassFor(int d, bool homeAdvantage) {
    if (homeAdvantage) {
        if (d <= -7) return -3;
        if (d <= -4) return -2;
        if (d <= -1) return -1;
        if (d <= 2) return 0;
    } else {
        if (d <= -10) return -3;
        if (d <= -6) return -2;
        if (d <= -3) return -1;
        if (d <= 2) return 0;
    }
    if (d <= 5) return 1;
    if (d <= 9) return 2;
    return 3;
}

// Home percentage by the strength difference (outside -50..50 the end rows apply).
int homeAggressionFor(int d) {
    if (d <= -8) return 10;
    if (d <= -6) return 20;
    if (d <= -4) return 30;
    if (d <= -2) return 40;
    if (d <= 1) return 50;
    if (d <= 3) return 60;
    if (d <= 5) return 70;
    if (d <= 7) return 80;
    return 90;
}

}  // namespace

Grid formationGridOf(const Ttym& team) {
    Grid grid{};
    // Each starter is looked at once.
    int size[4] = {0, 0, 0, 0};
    int lineOfSlot[12] = {};  // 0 = not on the pitch
    for (int s = 2; s <= 11; ++s) {
        const Thrac& p = team.players[s];
        if (!p.name.empty() && MatchEngine::isAvailable(p)) ++size[lineOfSlot[s] = lineOf(p)];
    }
    int rank[4] = {0, 0, 0, 0};
    for (int s = 2; s <= 11; ++s) {
        const int line = lineOfSlot[s];
        if (line == 0) continue;
        const int column = columnFor(size[line], ++rank[line]);
        if (column > 0) grid[column][kRowOfLine[line]] = static_cast<int8_t>(s);
    }
    return grid;
}

std::string_view eventIconName(int kind) {
    static constexpr std::string_view kIcons[5] = {"mic", "zkarta", "ckarta", "zckarta", "zraneni"};
    return kind >= 0 && kind < 5 ? kIcons[kind] : std::string_view{};
}

std::string_view playerSurnameView(std::string_view name) {
    const size_t comma = name.find(',');
    std::string_view rest = comma == std::string_view::npos ? name : name.substr(comma + 1);
    const size_t star = rest.find('*');
    return star == std::string_view::npos ? rest : rest.substr(0, star);
}

void MatchEngine::logDeveloper(std::string_view line) const {
    if (!settings.developerMode) return;
    if (developerLog)
        developerLog(line);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void MatchEngine::synthesizeTeam(int side) {
    Ttym& team = matchTeams[side];
    const bool nameShortNow = matchType != "r" && matchType != "m";
    for (int s = 1; s <= 30; ++s) {
        Thrac& p = team.players[s];
        if (p.name.empty()) continue;
        if (team.shortName.empty() && nameShortNow) team.shortName = shortNameFromName(team.name.str());
        if (settings.nationalTeam[side] && rng.next(2) == 0) {
            const bool fs = rng.next(2) == 0;
            const int delta = rng.next(2) == 0 ? 1 : -1;
            int8_t& skill = fs ? p.fs : p.ts;
            skill = static_cast<int8_t>(skill + delta);
        }
    }
    if (team.shortName.empty()) team.shortName = team.name.str();
}

void MatchEngine::setupMatch() {
    // 1. Match type from the day being played.
    if (settings.cupIndex > 0)
        matchType = "c";
    else if (settings.tournamentDay)
        matchType = "m";
    else
        matchType = std::string_view(settings.dayCode.str()).substr(0, 1);

    // 2.-3. Substitution limit; synthesized teams get a short name and, for national teams,
    // small random skill changes.
    maxSubstitutions = 5;
    for (int side = 1; side <= 2; ++side)
        if (matchTeams[side].players[1].value == 0 && !settings.inClubTable[side]) synthesizeTeam(side);

    // 4.-5. In-match flags; the computer sides choose their style.
    for (int side = 1; side <= 2; ++side) {
        for (int s = 1; s <= 30; ++s) {
            matchTeams[side].players[s].bookedInMatch = false;
            matchTeams[side].players[s].sentOffInMatch = false;
        }
        if (!isUserTeamId(matchTeams[side].id)) {
            matchTeams[side].style = chooseAutoStyle(matchTeams[side]);
        }
    }

    // 6.-7. Reset the per-match state.
    for (int side = 0; side <= 2; ++side) {
        for (auto& row : substitutionRows[side]) {
            row.spare.clear();
            row.onName.clear();
            row.offName.clear();
        }
        currentMatch.teams[side].events.clear();
        TMatchSideStats& st = currentMatch.sides[side];
        st.attacks = st.shots = st.shotsOnTarget = st.passes = st.crosses = st.breakthroughs = 0;
        st.defensiveDuels = st.defensiveFouls = st.ballsWon = st.attackingFouls = 0;
        attackMinutes[side].fill(0);
        incidentMinutes[side].fill(0);
        shootoutOrder[side].fill(0);
    }
    minute = 0;
    resultClass = 0;
    firstKickingSide = secondKickingSide = 0;
    shootoutGoals.fill(0);
    substitutionCount.fill(0);
    matchOver = false;
    goalScored = false;
    redCardGiven.fill(false);
    injuryGiven.fill(false);
    setPieceFlag = false;
    afterSetPiece = false;
    sideStrength.fill(0);
    attackCount.fill(0);
    pausedInTick = false;
    ballColumn = ballRow = depthBand = 0;
    candidates.fill(CandidateCell{});
    candidateCount = 0;

    // 8. Side strength from the starting eleven.
    for (int side = 1; side <= 2; ++side) {
        int32_t sum = 0;
        for (int s = 1; s <= 11; ++s) sum += player(side, s).fs + player(side, s).ts;
        sideStrength[side] = sum / 22;  // skills are never negative in play; floor = trunc here
        if (sum < 0 && sum % 22 != 0) sideStrength[side] -= 1;
    }

    // 9.-11. Attack and incident schedule of normal time.
    scheduleAttacks();

    // 12. Zone table: neighbouring zones share their border column or row.
    static constexpr int kColumnBands[4][2] = {{0, 0}, {0, 3}, {3, 5}, {5, 8}};
    for (int z = 1; z <= 3; ++z)
        for (int w = 1; w <= 3; ++w)
            zoneBounds[z][w] = ZoneBounds{kColumnBands[z][0], kColumnBands[z][1], 2 * (w - 1), 2 * w};

    // 13. Formations and takers.
    layoutFormation();
    pitchGrid = formationGrid;
    setPieceTakers();

    // 14.-16. Result class and the computer sides' attacking percentages.
    const int d = roundEven((teamStrength(matchTeams[1]) - teamStrength(matchTeams[2])) / 22.0);
    resultClass = resultClassFor(d, homeAdvantage);
    const int homePct = homeAggressionFor(d);
    const bool homeIsComputer = !isUserTeamId(matchTeams[1].id);
    const bool awayIsComputer = !isUserTeamId(matchTeams[2].id);
    if (homeIsComputer) matchTeams[1].aggression = static_cast<int8_t>(homePct);
    if (awayIsComputer) matchTeams[2].aggression = static_cast<int8_t>(100 - homePct);
    if (homeAdvantage) {
        const int dd = d >= 0 ? d : -d + 1;
        if (homeIsComputer && dd % 2 == 1)
            matchTeams[1].aggression = static_cast<int8_t>(matchTeams[1].aggression + 10);
        if (awayIsComputer && matchTeams[2].aggression > 10)
            matchTeams[2].aggression = static_cast<int8_t>(matchTeams[2].aggression - 10);
    }
}

void MatchEngine::scheduleAttacks() {
    // Attack counts from the strength difference.
    int32_t& a1 = attackCount[1];
    int32_t& a2 = attackCount[2];
    a1 = (sideStrength[1] - sideStrength[2] + 32) / 4;
    a2 = (sideStrength[2] - sideStrength[1] + 32) / 4;
    a1 -= 2;
    a2 -= homeAdvantage ? 3 : 2;
    if (homeAdvantage) {
        if (a1 > a2) a1 += 1;
    } else if (a1 - a2 == 1) {
        a1 += 1;
    } else if (a2 - a1 == 1) {
        a2 += 1;
    }
    if (rng.next(5) == 0) attackCount[1 + rng.next(2)] += 1;
    // Skills within 0..50 give at most 20 attacks a side; out-of-range skills must not schedule
    // more than the schedule holds or than the minutes can keep apart.
    for (int side = 1; side <= 2; ++side) attackCount[side] = std::clamp(attackCount[side], 0, 20);

    // Attack minutes: never equal or adjacent, across both sides.
    std::array<bool, 92> taken{};
    int freeMinutes = 90;
    auto take = [&](int m) {
        if (!taken[m]) {
            taken[m] = true;
            if (m >= 1 && m <= 90) --freeMinutes;
        }
    };
    for (int side = 1; side <= 2; ++side) {
        for (int i = 1; i <= attackCount[side]; ++i) {
            if (freeMinutes <= 0) {
                attackCount[side] = i - 1;
                break;
            }
            int m;
            do m = rng.next(90) + 1;
            while (taken[m]);
            attackMinutes[side][i] = m;
            take(m - 1);
            take(m);
            take(m + 1);
        }
    }
    // Incident minutes: 0..2 a side, never on an attack minute or its neighbours.
    for (int side = 1; side <= 2; ++side) {
        const int n = rng.next(3);
        for (int i = 1; i <= n && freeMinutes > 0; ++i) {
            int m;
            do m = rng.next(90) + 1;
            while (taken[m]);
            incidentMinutes[side][i] = m;
            take(m);
        }
    }
}

void MatchEngine::layoutFormation() {
    // Runs after every attack and change of the line-up.
    for (int side = 1; side <= 2; ++side) formationGrid[side] = formationGridOf(matchTeams[side]);
    formationStale_.fill(false);
}

void MatchEngine::markPitchChanged(int side) {
    formationStale_[side] = true;
    summary_[side].stale = true;
}

void MatchEngine::refreshFormation() {
    if (!silentLoop_) {
        layoutFormation();
        return;
    }
    for (int side = 1; side <= 2; ++side)
        if (formationStale_[side]) {
            formationGrid[side] = formationGridOf(matchTeams[side]);
            formationStale_[side] = false;
        }
}

void MatchEngine::orderStartersByLine(Ttym& team) {
    // A stable insertion sort by line over slots 2..11; swaps move the records without copying.
    for (int s = 3; s <= 11; ++s) {
        const int line = lineOf(team.players[s]);
        int k = s;
        while (k > 2 && lineOf(team.players[k - 1]) > line) {
            std::swap(team.players[k - 1], team.players[k]);
            --k;
        }
    }
}

bool MatchEngine::hasUnavailableStarter(int side) const {
    for (int s = 1; s <= 11; ++s) {
        const Thrac& p = player(side, s);
        if (p.injury > 0 || p.sentOffInMatch) return true;
    }
    return false;
}

bool MatchEngine::canLoseStarter(int side, int slot) const {
    int n[4] = {0, 0, 0, 0};
    for (int s = 2; s <= 11; ++s) {
        const Thrac& p = player(side, s);
        if (!p.name.empty() && isAvailable(p)) ++n[lineOf(p)];
    }
    const std::string& pos = player(side, slot).position.str();
    const int nO = n[1], nZ = n[2], nU = n[3];
    if (pos == "O" && nO <= 2) return false;
    if (pos == "Z" && nZ <= 2) return false;
    if (pos == "U" && nU <= 1) return false;
    if (pos == "Z" && nU == 1 && nZ <= 3) return false;
    if (pos == "U" && nU <= 2 && nZ <= 2) return false;
    return true;
}

}  // namespace kvr
