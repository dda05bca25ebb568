/*
 * Chooses a play style, set-piece takers and a captain from the eleven, and answers counting
 * questions about the whole squad. The choosers scan the starter slots, skip players who are
 * injured or sent off, and compare ratings computed elsewhere; a slot number is the usual result.
 * The squad checks instead look at position letter, value and loan state. The team is only read,
 * so a caller has to store whatever is chosen.
 */
#include "world/squad_tactics.h"
#include "world/player_ratings.h"

#include <fmt/format.h>

#include "core/arith.h"
#include "world/world_state.h"

namespace kvr {

namespace {

bool isPosition(const Thrac& p, const char* letter) {
    return p.position == letter;
}

// Fit for a set piece: a named player, not injured, not sent off.
bool fitForRole(const Thrac& p) {
    // Stricter than availableStarter: the name must be present and the injury exactly 0, so a
    // negative injury value rules a player out here but not there.
    return !p.name.empty() && p.injury == 0 && !p.sentOffInMatch;
}
// The style and the captain accept any injury of 0 or less.
bool availableStarter(const Thrac& p) {
    return p.injury <= 0 && !p.sentOffInMatch;
}

}  // namespace

// Compares two skill mixes of the defenders and midfielders and the average rating of each line,
// turns the differences into points for three styles, and returns the letter with the most points.
std::string chooseAutoStyle(const Ttym& team) {
    double sumT = 0, sumP = 0;
    int outfield = 0;
    double lineSum[3] = {0, 0, 0};  // defenders, midfielders, forwards
    int lineCount[3] = {0, 0, 0};
    for (int slot = 2; slot <= kLastStarterSlot; ++slot) {
        const Thrac& p = team.players[slot];
        if (!availableStarter(p)) continue;
        int line = -1;
        if (isPosition(p, "O"))
            line = 0;
        else if (isPosition(p, "Z"))
            line = 1;
        else if (isPosition(p, "U"))
            line = 2;
        if (line < 0) continue;
        // Forwards stay out of the two skill mixes and count only through their line average.
        if (line < 2) {
            sumT += ratingMix10to90(p);
            sumP += ratingMix90to10(p);
            ++outfield;
        }
        lineSum[line] += overallRating(p);
        ++lineCount[line];
    }
    // An empty group rates 0 rather than dividing by nothing.
    const double t = outfield ? sumT / outfield : 0;
    const double pass = outfield ? sumP / outfield : 0;
    // The average is halved, so a margin of 1 between lines below means 2 points of average
    // overallRating.
    auto mean = [&](int line) { return lineCount[line] ? lineSum[line] / (2 * lineCount[line]) : 0.0; };
    const double d = mean(0), m = mean(1), f = mean(2);

    // Each style can earn up to two points. With t 20, pass 22 and all three lines at 25,
    // breakthroughs and passing get one each and crosses none.
    int crosses = 0, breakthroughs = 0, passing = 0;
    if (f >= m + 1) ++crosses;
    if (t > pass + 1) ++crosses;
    if (d >= f + 1) ++breakthroughs;
    if (pass > t + 1) ++breakthroughs;
    if (pass > t) ++passing;
    if (m >= d + 1) ++passing;

    // Only a three-way tie is normal. A tie of two at the top falls to the earlier test below, so
    // the 0, 1, 1 of that example gives "b".
    if (crosses == breakthroughs && breakthroughs == passing) return "n";
    const int top = std::max({crosses, breakthroughs, passing});
    if (crosses == top) return "l";
    if (breakthroughs == top) return "b";
    return "p";
}

void stylePercentages(std::string_view style, std::array<int32_t, 3>& percentages) {
    std::array<int, 3> parts;
    if (style == "n")
        parts = {7, 7, 6};
    else if (style == "p")
        parts = {11, 5, 4};
    else if (style == "l")
        parts = {5, 11, 4};
    else if (style == "b")
        parts = {5, 4, 11};
    else
        return;
    // Each set of parts adds up to 20, so a part is worth 5 percent and the three results total
    // 100: 11, 5, 4 becomes 55, 25, 20.
    for (int i = 0; i < 3; ++i) percentages[i] = roundEven(100.0 * parts[i] / 20);
}

namespace {

// A set-piece choice over slots 3..11 starting from slot 2: a candidate replaces an unfit choice,
// or a fit one with a strictly better measure.
template <typename Candidate, typename Measure>
int32_t pickTaker(const Ttym& team, Candidate candidate, Measure measure) {
    // Slot 2 is taken without testing it against the candidate rule, and it remains the answer
    // when no later slot qualifies.
    int32_t choice = 2;
    for (int slot = 3; slot <= kLastStarterSlot; ++slot) {
        const Thrac& p = team.players[slot];
        if (!fitForRole(p) || !candidate(p)) continue;
        const Thrac& current = team.players[choice];
        // An equal measure does not replace the choice, so the lower slot wins a tie.
        if (current.injury > 0 || current.sentOffInMatch || measure(p) > measure(current)) choice = slot;
    }
    return choice;
}

}  // namespace

int32_t pickCornerTaker(const Ttym& team) {
    return pickTaker(
        team, [](const Thrac& p) { return isPosition(p, "O") || isPosition(p, "Z"); }, ratingMix10to90);
}

int32_t pickFreeKickTaker(const Ttym& team) {
    return pickTaker(
        team, [](const Thrac& p) { return !isPosition(p, "B"); },
        [](const Thrac& p) { return ratingMix10to90(p) + ratingMix30to70(p); });
}

int32_t pickPenaltyTaker(const Ttym& team) {
    int32_t choice = 0;
    for (int slot = 1; slot <= kLastStarterSlot; ++slot) {
        const Thrac& p = team.players[slot];
        if (!fitForRole(p) || !(isPosition(p, "Z") || isPosition(p, "U"))) continue;
        // The test for 0 comes first, so the record at index 0 is never rated as if it were a
        // chosen player.
        if (choice == 0 || ratingMix30to70(p) > ratingMix30to70(team.players[choice])) choice = slot;
    }
    return choice;
}

int32_t pickCaptainSlot(const Ttym& team) {
    int32_t choice = 0;
    int32_t best = 0;  // a score must be above 0
    for (int slot = 1; slot <= kLastStarterSlot; ++slot) {
        const Thrac& p = team.players[slot];
        if (!availableStarter(p)) continue;
        // Age counts half, rounded down: skills 20 and 22 at age 31 score 57 and beat 21 and 21 at
        // age 28, which score 56. Goalkeepers compete too, and the lower slot wins a tie.
        const int32_t score = int32_t(p.fs) + p.ts + p.age / 2;
        if (score > best) {
            best = score;
            choice = slot;
        }
    }
    return choice;
}

void pickCaptainName(const Ttym& team, std::string& name) {
    const int32_t slot = pickCaptainSlot(team);
    if (slot > 0) name = team.players[slot].name.str();
}

// Decides by the depth behind the eleven in the player's own line, whether he starts or not.
// Raises for a slot outside 0 to kSquadSize.
bool canPlayerLeave(int32_t slot, const Ttym& team) {
    if (slot < 0 || slot > kSquadSize) raise("Místo %d v kádru neexistuje.", slot);
    // Goalkeepers are 0 here, so defenders are 1, unlike the line numbers in chooseAutoStyle.
    auto lineOf = [](const Thrac& p) {
        if (isPosition(p, "B")) return 0;
        if (isPosition(p, "O")) return 1;
        if (isPosition(p, "Z")) return 2;
        if (isPosition(p, "U")) return 3;
        return -1;
    };
    int count[4] = {0, 0, 0, 0};
    for (int s = kFirstSubstituteSlot; s <= kSquadSize; ++s) {
        const Thrac& p = team.players[s];
        const int line = lineOf(p);
        if (line >= 0 && p.loanMatches <= 0 && p.value > 50) ++count[line];
    }
    // Youth players and borrowed players in the eleven will need a senior behind them.
    for (int s = 1; s <= kLastStarterSlot; ++s) {
        const Thrac& p = team.players[s];
        const int line = lineOf(p);
        if (line >= 0 && p.loanMatches <= 0 && p.value <= 50) --count[line];
    }
    // The player himself is still in the count if he is a senior outside the eleven. Four senior
    // defenders there and one starting defender worth 50 or less give 3, enough to let one go; a
    // second such starter gives 2 and refuses. A player with no known letter may always leave.
    const int line = lineOf(team.players[slot]);
    if (line == 0) return count[0] >= 2;
    if (line > 0) return count[line] >= 3;
    return true;
}

// Requires loanMatches to be exactly 0, while canPlayerLeave also accepts negative values, so the
// two can count the same squad differently.
int32_t countOutfieldPlayers(const Ttym& team) {
    int32_t n = 0;
    for (int s = 1; s <= kSquadSize; ++s) {
        const Thrac& p = team.players[s];
        if (!p.name.empty() && !isPosition(p, "B") && p.loanMatches == 0 && p.value > 50) ++n;
    }
    return n;
}

int32_t countRegularPlayers(const Ttym& team) {
    int32_t n = 0;
    for (int s = 1; s <= kSquadSize; ++s) {
        const Thrac& p = team.players[s];
        if (!p.name.empty() && p.value > 50 && p.loanMatches == 0) ++n;
    }
    return n;
}

bool isNationalCoach() {
    return world().userTeamSlot == 25;
}

bool isPhysicalSkillHidden(const Thrac&) {
    return false;
}
bool isTechnicalSkillHidden(const Thrac&) {
    return false;
}
bool isExcludedFromAiPurchase(const Thrac&, const Ttym&) {
    return false;
}

std::vector<std::string> pageLabels(int32_t rowCount, int32_t rowsPerPage) {
    std::vector<std::string> labels;
    // No rows means no pages (and a page size below 1 cannot page anything).
    if (rowCount <= 0 || rowsPerPage <= 0) return labels;
    // Rounds up without an extra page for a full last one: at 10 per page, 20 rows give 2 pages
    // and 21 give 3, labelled "1 - 10", "11 - 20" and "21".
    const int32_t pages = (rowCount - 1) / rowsPerPage + 1;
    for (int32_t i = 0; i < pages; ++i) {
        const int32_t first = i * rowsPerPage + 1;
        const int32_t last = std::min(rowCount, (i + 1) * rowsPerPage);
        labels.push_back(first == last ? fmt::format("{}", first) : fmt::format("{} - {}", first, last));
    }
    return labels;
}

}  // namespace kvr
