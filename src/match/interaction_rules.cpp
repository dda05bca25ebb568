/*
 * Turns two teams into the figures, pairings and connecting lines of one pitch picture. Figures
 * are spread by counting each line of a team first and then giving every player his place in it.
 * Pairings come from the two formation grids, where the challengers of each home starter are
 * looked up and coloured by rating. Nothing is stored between calls.
 */
#include "match/interaction_rules.h"

#include "match/pitch_search.h"
#include "world/player_ratings.h"

namespace kvr {

namespace {

bool available(const Thrac& p) {
    return !p.name.empty() && !p.sentOffInMatch && p.injury < 1;
}

// 1 defenders, 2 midfielders, 3 forwards.
int lineOf(const Thrac& p) {
    return p.position == "Z" ? 2 : p.position == "U" ? 3 : 1;
}

}  // namespace

int interactionLineOffset(int k, int n) {
    static constexpr int kMargin[7] = {0, 300, 200, 150, 85, 60, 46};
    if (n < 1 || n > 6) return 0;
    const int m = kMargin[n];
    // A single player has no gap to divide, so his step is 0 and he lands at 260. Four players
    // have m = 85 and step 430 / 3 = 143, giving 45, 188, 331 and 474.
    const int step = n == 1 ? 0 : (600 - 2 * m) / (n - 1);
    return m + k * step - 40;
}

std::vector<InteractionFigure> interactionFigures(const Ttym& team, bool away) {
    int size[4] = {};
    for (int s = 2; s <= 11; ++s)
        if (available(team.players[size_t(s)])) ++size[lineOf(team.players[size_t(s)])];
    static constexpr int kLineX[4] = {0, 80, 345, 610};
    int rank[4] = {};
    std::vector<InteractionFigure> figures;
    for (int s = 2; s <= 11; ++s) {
        const Thrac& p = team.players[size_t(s)];
        if (!available(p)) continue;
        const int line = lineOf(p);
        const int offset = interactionLineOffset(rank[line]++, size[line]);
        const int x = kLineX[line];
        // The away team is turned by half a circle: offset 45 in defence is (80, 30) at home and
        // (730, 460) away.
        figures.push_back({s, away ? PitchPoint{810 - x, 520 - offset - 15} : PitchPoint{x, offset - 15}});
    }
    return figures;
}

std::vector<Pairing> interactionPairings(const Ttym& home, const Ttym& away, int userSide) {
    const Grid homeGrid = formationGridOf(home), awayGrid = formationGridOf(away);
    std::vector<Pairing> pairings;
    for (int s = 2; s <= 11; ++s) {
        for (int c = 1; c <= 7; ++c)
            for (int r : {1, 3, 5}) {
                // Only columns 1 to 7 and rows 1, 3 and 5 are searched, so a starter standing
                // elsewhere gets no pairing.
                if (homeGrid[size_t(c)][size_t(r)] != s) continue;
                const Challengers ch = listChallengers(homeGrid, awayGrid, c, r);
                for (int k = 0; k < ch.count; ++k) {
                    Pairing p{s, ch.slots[size_t(k)], PairingColour::grey};
                    if (userSide == 0 || userSide == 1) {
                        const Thrac& h = home.players[size_t(s)];
                        const Thrac& a = away.players[size_t(p.awaySlot)];
                        const double mine = ratingMix90to10(userSide == 0 ? h : a);
                        const double theirs = ratingMix90to10(userSide == 0 ? a : h);
                        if (mine >= theirs + 0.6)
                            p.colour = PairingColour::green;
                        else if (mine <= theirs - 0.6)
                            p.colour = PairingColour::red;
                    }
                    pairings.push_back(p);
                }
            }
    }
    return pairings;
}

std::pair<PitchPoint, PitchPoint> pairingLine(PitchPoint homeFigure, PitchPoint awayFigure) {
    PitchPoint a{homeFigure.x + 60, homeFigure.y + 30}, b{awayFigure.x, awayFigure.y + 30};
    // Figures at heights 100 and 200 give ends at 130 and 230, drawn in to 140 and 220.
    if (b.y < a.y - 25) {
        a.y -= 10;
        b.y += 10;
    } else if (b.y > a.y + 25) {
        a.y += 10;
        b.y -= 10;
    }
    return {a, b};
}

}  // namespace kvr
