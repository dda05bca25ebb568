// The interaction screen's pitch: figure places, the pairings of the duels and their colours.
#include <gtest/gtest.h>

#include <set>

#include "match/interaction_rules.h"
#include "match/pitch_search.h"
#include "match_fixtures.h"

namespace kvr::test {
namespace {

// Row n of the table holds the heights for a line of n figures, spread evenly around 260. Four
// figures, for example, stand 143 apart from 45 to 474.
TEST(InteractionPitch, LinesSpreadOverTheHeight) {
    const int expected[7][6] = {{},
                                {260},
                                {160, 360},
                                {110, 260, 410},
                                {45, 188, 331, 474},
                                {20, 140, 260, 380, 500},
                                {6, 107, 208, 309, 410, 511}};
    for (int n = 1; n <= 6; ++n)
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(interactionLineOffset(k, n), expected[n][k]) << k << " of " << n;

    Ttym home = letteredTeam("BOOOOZZZZUU", 1);
    // Nine figures remain: three defenders, four midfielders and two forwards, with no goalkeeper.
    // A figure's y is its line offset less 15, so the first of three defenders is at 110 - 15 =
    // 95.
    home.players[3].sentOffInMatch = true;  // three defenders left
    const std::vector<InteractionFigure> h = interactionFigures(home, false);
    ASSERT_EQ(h.size(), 9u);
    EXPECT_EQ(h[0].slot, 2);
    EXPECT_EQ(h[0].at, (PitchPoint{80, 95}));
    EXPECT_EQ(h[2].at, (PitchPoint{80, 395}));
    EXPECT_EQ(h[3].at, (PitchPoint{345, 30}));
    EXPECT_EQ(h[7].at, (PitchPoint{610, 145}));
    // The away side is turned around in both directions: x becomes 810 - x, so 80 turns into 730,
    // and the offset is taken from 520 before the 15 comes off.
    const std::vector<InteractionFigure> a = interactionFigures(home, true);
    EXPECT_EQ(a[0].at, (PitchPoint{730, 520 - 110 - 15}));
    EXPECT_EQ(a[7].at, (PitchPoint{200, 520 - 160 - 15}));
}

TEST(InteractionPitch, PairingsAreTheEnginesAndColouredForTheUser) {
    Ttym home = letteredTeam("BOOOOZZZZUU", 1, 30, 30);
    Ttym away = letteredTeam("BOOOOZZZUUU", 2, 30, 30);
    home.players[10].fs = 45;  // a strong forward
    away.players[2].fs = 45;   // a strong defender
    // With -1 there is no user's side to judge by, so each pairing is grey.
    const std::vector<Pairing> grey = interactionPairings(home, away, -1);
    std::set<std::pair<int, int>> pairs;
    for (const Pairing& p : grey) {
        EXPECT_EQ(p.colour, PairingColour::grey);
        pairs.insert({p.homeSlot, p.awaySlot});
    }
    // Every pairing is one the engine could draw for that player's cell.
    const Grid hg = formationGridOf(home), ag = formationGridOf(away);
    std::set<std::pair<int, int>> engine;
    for (int c = 1; c <= 7; ++c)
        for (int r : {1, 3, 5}) {
            if (hg[size_t(c)][size_t(r)] == 0) continue;
            const Challengers ch = listChallengers(hg, ag, c, r);
            for (int k = 0; k < ch.count; ++k) engine.insert({hg[size_t(c)][size_t(r)], ch.slots[size_t(k)]});
        }
    // Equality works both ways: no pairing the engine could not draw, and none of its pairings
    // left out.
    EXPECT_EQ(pairs, engine);
    EXPECT_FALSE(pairs.empty());

    // Side 0 judges from the home side. A 45 against a 30 gives 40.5 - 27 = 13.5 and is green, the
    // reverse is red, and equal players are grey.
    for (const Pairing& p : interactionPairings(home, away, 0)) {
        const double diff =
            home.players[size_t(p.homeSlot)].fs * 0.9 - away.players[size_t(p.awaySlot)].fs * 0.9;
        const PairingColour want = diff >= 0.6    ? PairingColour::green
                                   : diff <= -0.6 ? PairingColour::red
                                                  : PairingColour::grey;
        EXPECT_EQ(p.colour, want) << p.homeSlot << "-" << p.awaySlot;
    }
    // On the away side the strong defender is green against everyone but the strong forward.
    for (const Pairing& p : interactionPairings(home, away, 1)) {
        if (p.awaySlot != 2) continue;
        EXPECT_EQ(p.colour,
                  home.players[size_t(p.homeSlot)].fs == 45 ? PairingColour::grey : PairingColour::green);
    }

    // The line starts 60 to the right of the home figure's x and ends at the away figure's own x.
    // On level figures both ends lie 30 below the figure's y. Otherwise the upper figure's end
    // lies 40 below and the lower one's 20, so 100 and 300 become 140 and 320.
    EXPECT_EQ(pairingLine({80, 100}, {730, 100}),
              (std::pair<PitchPoint, PitchPoint>{{140, 130}, {730, 130}}));
    EXPECT_EQ(pairingLine({80, 100}, {730, 300}),
              (std::pair<PitchPoint, PitchPoint>{{140, 140}, {730, 320}}));
    EXPECT_EQ(pairingLine({80, 300}, {730, 100}),
              (std::pair<PitchPoint, PitchPoint>{{140, 320}, {730, 140}}));
}

}  // namespace
}  // namespace kvr::test
