// The corner's draws: both groups are filled before either is placed.
#include <gtest/gtest.h>

#include "match_fixtures.h"

namespace kvr::test {
namespace {

// The rule read on its own: fill the five attackers (forwards first, then random outfield
// starters other than the taker), fill the five defenders likewise, then place the attackers and
// then the defenders, each slot in slot order on a free place drawn at random.
struct CornerReading {
    std::array<int, 5> attackers{}, defenders{};
};

CornerReading readCorner(Random r, const Ttym& attacking, const Ttym& defending, int taker) {
    auto fill = [&](const Ttym& t, bool attackers) {
        std::array<bool, 12> chosen{};
        int count = 0;
        for (int slot = 2; slot <= 11 && count < 5; ++slot) {
            const std::string letter = t.players[slot].position.str();
            if (attackers && slot == taker) continue;
            if (letter == (attackers ? "U" : "O")) chosen[slot] = true, ++count;
        }
        while (count < 5) {
            const int slot = r.next(10) + 2;
            if (chosen[slot] || (attackers && slot == taker)) continue;
            chosen[slot] = true;
            ++count;
        }
        return chosen;
    };
    auto place = [&](const std::array<bool, 12>& chosen) {
        std::array<int, 5> places{};
        for (int slot = 2; slot <= 11; ++slot) {
            if (!chosen[slot]) continue;
            int at;
            do at = r.next(5);
            while (places[at] != 0);
            places[at] = slot;
        }
        return places;
    };
    const auto a = fill(attacking, true);
    const auto d = fill(defending, false);
    CornerReading out;
    out.attackers = place(a);
    out.defenders = place(d);
    return out;
}

TEST(Corner, BothGroupsAreFilledBeforeEitherIsPlaced) {
    // A 4-4-2 has two forwards and four defenders: both groups need random fills.
    for (uint32_t seed : {1u, 7u, 12345u, 99991u, 2024u, 31337u}) {
        SCOPED_TRACE(seed);
        EngineFixture f;
        RecordingView view;
        f.engine.view = &view;
        f.engine.liveView = true;
        f.engine.matchTeams[1].cornerTaker = 7;
        f.random.setSeed(seed);
        const CornerReading rule = readCorner(f.random, f.engine.matchTeams[1], f.engine.matchTeams[2], 7);
        f.engine.playCorner(1, 0, true, 0, 0);
        ASSERT_FALSE(view.calls.empty());
        EXPECT_EQ(view.cornerAttackers, rule.attackers);
        EXPECT_EQ(view.cornerDefenders, rule.defenders);
    }
}

}  // namespace
}  // namespace kvr::test
