/*
 * Works out squad figures from a team's slots: a strength sum, an automatic style letter and the
 * slot numbers of the set-piece takers. Teams are only read and nothing is kept between calls; the
 * injury draw alone changes its input, by advancing the generator. Starters sit in slots 1 to 11,
 * and the position letter decides which group or role a player counts for.
 */
#include "match/squad_links.h"

#include <array>

#include "match/match_rules.h"

namespace kvr {

namespace {

int groupOf(std::string_view letter) {
    if (letter == "B") return 0;
    if (letter == "O") return 1;
    if (letter == "Z") return 2;
    return 3;
}

bool fitForRole(const Thrac& p) {
    return p.injury == 0 && !p.sentOffInMatch;
}

}  // namespace

int32_t engineTeamStrength(const Ttym& team) {
    std::array<int, 4> places{1, 0, 0, 0};
    for (int s = 2; s <= 11; ++s) {
        const auto& pos = team.players[s].position.str();
        places[pos == "O" ? 1 : pos == "Z" ? 2 : 3] += 1;
    }
    // Each list in best holds five entries, so places must not exceed that. With six O starters
    // only the best five O sums count.
    for (auto& p : places)
        if (p > 5) p = 5;
    std::array<std::array<int, 5>, 4> best{};
    std::array<int, 4> count{};
    for (int s = 1; s <= 30; ++s) {
        const Thrac& p = team.players[s];
        // The first empty name ends the squad; a player behind a gap would not count.
        if (p.name.empty()) break;
        const int g = groupOf(p.position.str());
        const int sum = p.fs + p.ts;
        auto& list = best[g];
        int& n = count[g];
        // Has to come before the comparisons: with no places n stays 0 and list[n - 1] would read
        // in front of the array.
        if (places[g] == 0) continue;
        if (n < places[g]) {
            int i = n++;
            while (i > 0 && list[i - 1] < sum) {
                list[i] = list[i - 1];
                --i;
            }
            list[i] = sum;
        } else if (sum > list[n - 1]) {
            // The full list is in descending order, so its last entry drops out. {20, 18, 15} with
            // a sum of 19 becomes {20, 19, 18}.
            int i = n - 1;
            while (i > 0 && list[i - 1] < sum) {
                list[i] = list[i - 1];
                --i;
            }
            list[i] = sum;
        }
    }
    int32_t total = 0;
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < count[g]; ++i) total += best[g][i];
    return total;
}

char engineAutoStyle(const Ttym& team) {
    double sumT = 0, sumP = 0;
    int nDM = 0;
    std::array<double, 4> lineSum{};
    std::array<int, 4> lineN{};
    for (int s = 2; s <= 11; ++s) {
        const Thrac& p = team.players[s];
        if (p.injury > 0 || p.sentOffInMatch) continue;
        const auto& pos = p.position.str();
        int line = pos == "O" ? 1 : pos == "Z" ? 2 : pos == "U" ? 3 : 0;
        if (line == 1 || line == 2) {
            sumT += ratingMix10to90(p);
            sumP += ratingMix90to10(p);
            ++nDM;
        }
        if (line > 0) {
            lineSum[line] += overallRating(p);
            lineN[line] += 1;
        }
    }
    // An empty group makes no vote of its own: its mean is taken as 0 and its comparisons are
    // skipped, so a side without forwards (say) is judged on its other lines.
    const bool haveTP = nDM > 0;
    const double T = haveTP ? sumT / nDM : 0;
    const double P = haveTP ? sumP / nDM : 0;
    // Call it only for a line with players, as an empty one would give 0 / 0.
    auto mean = [&](int line) { return lineSum[line] / (2.0 * lineN[line]); };
    const bool hD = lineN[1] > 0, hM = lineN[2] > 0, hF = lineN[3] > 0;
    const double D = hD ? mean(1) : 0, M = hM ? mean(2) : 0, F = hF ? mean(3) : 0;
    int crosses = 0, breaks = 0, passing = 0;
    if (hF && hM && F >= M + 1) ++crosses;
    if (haveTP && T > P + 1) ++crosses;
    if (hD && hF && D >= F + 1) ++breaks;
    if (haveTP && P > T + 1) ++breaks;
    if (haveTP && P > T) ++passing;
    if (hM && hD && M >= D + 1) ++passing;
    // Ties at the top go to l, then b. P two points above T gives breaks and passing a vote each,
    // so without other votes the answer is b; half a point above gives passing alone a vote, hence
    // p.
    if (crosses == breaks && breaks == passing) return 'n';
    const int top = std::max(crosses, std::max(breaks, passing));
    if (crosses == top) return 'l';
    if (breaks == top) return 'b';
    return 'p';
}

// Starts from slot 2 whatever its letter. An injured or sent-off holder yields to the next fit O
// or Z player; otherwise only a strictly higher rating takes over, so ties stay with the earlier
// slot.
int engineCornerTaker(const Ttym& team) {
    int choice = 2;
    for (int s = 3; s <= 11; ++s) {
        const Thrac& p = team.players[s];
        const auto& pos = p.position.str();
        if (!fitForRole(p) || (pos != "O" && pos != "Z")) continue;
        const Thrac& c = team.players[choice];
        if (c.injury > 0 || c.sentOffInMatch || ratingMix10to90(p) > ratingMix10to90(c)) choice = s;
    }
    return choice;
}

int engineFreeKickTaker(const Ttym& team) {
    int choice = 2;
    auto measure = [](const Thrac& p) { return ratingMix10to90(p) + ratingMix30to70(p); };
    for (int s = 3; s <= 11; ++s) {
        const Thrac& p = team.players[s];
        if (!fitForRole(p) || p.position == "B") continue;
        const Thrac& c = team.players[choice];
        if (c.injury > 0 || c.sentOffInMatch || measure(p) > measure(c)) choice = s;
    }
    return choice;
}

int enginePenaltyTaker(const Ttym& team) {
    int choice = 0;
    for (int s = 1; s <= 11; ++s) {
        const Thrac& p = team.players[s];
        const auto& pos = p.position.str();
        if (!fitForRole(p) || (pos != "Z" && pos != "U")) continue;
        if (choice == 0 || ratingMix30to70(p) > ratingMix30to70(team.players[choice])) choice = s;
    }
    return choice;
}

double engineConditionLossByAge(int age) {
    static constexpr double kTable[] = {0.54, 0.47, 0.43, 0.40, 0.38, 0.35, 0.33, 0.32, 0.31,
                                        0.30, 0.31, 0.32, 0.33, 0.34, 0.35, 0.37, 0.39, 0.41,
                                        0.43, 0.45, 0.47, 0.49, 0.51, 0.54, 0.56};
    if (age <= 15) return 0.70;
    // The 25 entries cover ages 16 to 40: age 25 reads index 9, the lowest loss of 0.30. Past the
    // table, age 45 gives 0.56 + 0.02 * 5 = 0.66.
    if (age <= 40) return kTable[age - 16];
    return 0.56 + 0.02 * (age - 40);
}

int engineRandomInjuryWeeks(Random& rng, bool longInjuries) {
    // Only results 48..83 take a second draw. longInjuries just changes what 90..95 mean, so it
    // never alters how far the generator moves.
    const int r = rng.next(96);
    if (r < 48) return 1;
    if (r < 84) return 2 + rng.next(3);
    if (r < 90) return 5;
    if (!longInjuries) return 6;
    if (r < 93) return 6;
    if (r < 95) return 9;
    return 13;
}

}  // namespace kvr
