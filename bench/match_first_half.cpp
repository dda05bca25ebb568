// The engine's set-up and duels: the part of a silent match that is built so far. A match has a
// few dozen duels, so set-up plus 60 duels approximates its cost.
#include <chrono>
#include <cstdio>
#include <string>

#include "match/match_engine.h"
#include "match/match_rules.h"

namespace {

// Measures two costs separately: match set-up followed by up to 60 duels, and the duel pair count
// function alone. Two fixed teams are built once and copied into the engine before each set-up, so
// changes made to the engine's teams do not carry over. The random generator is seeded once and
// runs on through all matches. Both loops add their results to printed checksums, which keeps the
// work from being optimised away.
kvr::Ttym makeTeam(int id, const std::string& tag) {
    kvr::Ttym t;
    t.id = id;
    t.key = tag;
    t.name = "Team " + tag;
    t.shortName = tag;
    t.aggression = 50;
    // Indexed by slot, with 0 unused: 1 is the goalkeeper, 2-5 are O, 6-9 Z and 10-11 U, a 4-4-2,
    // and 12-16 are the bench.
    static const char* kLetters[] = {"",  "B", "O", "O", "O", "O", "Z", "Z", "Z",
                                     "Z", "U", "U", "B", "O", "Z", "U", "Z"};
    for (int s = 1; s <= 16; ++s) {
        kvr::Thrac& p = t.players[s];
        p.name = "Jan ," + tag + std::to_string(s);
        p.position = kLetters[s];
        // The two skills run in opposite directions, from 21 and 39 in slot 1 to 36 and 24 in slot
        // 16.
        p.fs = static_cast<int8_t>(20 + s);
        p.ts = static_cast<int8_t>(40 - s);
        p.form = 10;
        p.condition = 100;
        p.age = 25;
        p.value = 100000;
    }
    return t;
}

}  // namespace

int main() {
    kvr::Random rng(12345);
    kvr::MatchEngine engine(rng);
    const kvr::Ttym home = makeTeam(1, "H");
    const kvr::Ttym away = makeTeam(2, "A");
    engine.settings.inClubTable = {false, true, true};
    const int matches = 200'000;
    int64_t checksum = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int m = 0; m < matches; ++m) {
        engine.matchTeams[1] = home;
        engine.matchTeams[2] = away;
        engine.setupMatch();
        for (int k = 0; k < 60; ++k) {
            const int side = 1 + (k & 1);
            // Restored before every duel, so each one starts from the formation.
            engine.pitchGrid = engine.formationGrid;
            engine.ballColumn = 1 + rng.next(7);
            engine.ballRow = 3;
            // An empty cell has no player to duel, so the turn is skipped and a match may have
            // fewer than 60 duels.
            if (engine.pitchGrid[side][engine.ballColumn][3] == 0) continue;
            // 3 - side is the opponent: 2 for side 1, 1 for side 2.
            const int defender = engine.pickDefender(3 - side, engine.ballColumn, 3);
            checksum += engine.resolveDuel(side, defender, 0, 2);
        }
        checksum += engine.currentMatch.sides[1].ballsWon;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("set-up + 60 duels: %.0f matches per second (checksum %lld)\n", matches / s,
                static_cast<long long>(checksum));

    const int n = 20'000'000;
    double sum = 0;
    const auto t1 = std::chrono::steady_clock::now();
    // The argument sweeps from -90.00 to 109.99 in steps of 0.01, a thousand times over.
    for (int i = 0; i < n; ++i) sum += kvr::duelPairCount((i % 20000) * 0.01 - 90.0);
    const double s2 = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    std::printf("duel pair counts: %.1f million per second (checksum %.0f)\n", n / s2 / 1e6, sum);
    return 0;
}
