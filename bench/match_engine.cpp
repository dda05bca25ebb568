// Whole silent matches, single-threaded, between teams built the way the sample world builds its
// squads (a formation of 3-5 defenders, 3-5 midfielders and 1-4 forwards, a bench of B O Z Z U and
// reserves; skills around a mean set by the league level and division). Each match starts the
// way the day's match routine starts one: both teams copied in and the record cleared.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "match/match_engine.h"

namespace {

class Squads {
  public:
    explicit Squads(uint32_t seed) : r_(seed) {}

    kvr::Ttym team(int id, int level, int division) {
        kvr::Ttym t;
        t.id = id;
        t.key = "club" + std::to_string(id);
        t.name = "FK Mesto " + std::to_string(id);
        t.shortName = "Mesto " + std::to_string(id);
        t.style = "n";
        t.aggression = 50;
        static const int formations[][3] = {{4, 4, 2}, {4, 3, 3}, {3, 5, 2}, {5, 3, 2}, {4, 5, 1}, {3, 4, 3}};
        const auto& f = formations[r_.next(6)];
        const int mean = 36 - level * 5 - (division - 1) * 3;
        int slot = 0;
        auto add = [&](const char* pos, int m) {
            if (slot >= 30) return;
            kvr::Thrac& p = t.players[++slot];
            static const char* first[] = {"Jan", "Petr", "Marek", "Tomas", "Ondrej", "Vaclav", "Lukas"};
            static const char* last[] = {"Novotny", "Dvorak", "Svoboda", "Cerny", "Prochazka",
                                         "Kucera",  "Vesely", "Horak",   "Nemec", "Pokorny"};
            p.name = std::string(first[r_.next(7)]) + " ," + last[r_.next(10)] + std::to_string(slot);
            p.position = pos;
            p.fs = static_cast<int8_t>(std::clamp(m + r_.next(17) - 8, 1, 50));
            p.ts = static_cast<int8_t>(std::clamp(m + r_.next(17) - 8, 1, 50));
            p.age = static_cast<int8_t>(17 + r_.next(18));
            p.form = static_cast<int8_t>(r_.next(21));
            p.condition = 80 + r_.next(21);
            p.value = 100000;
            p.nation = "CZE";
        };
        add("B", mean + 2);
        for (int i = 0; i < f[0]; ++i) add("O", mean + 2);
        for (int i = 0; i < f[1]; ++i) add("Z", mean + 2);
        for (int i = 0; i < f[2]; ++i) add("U", mean + 2);
        for (const char* pos : {"B", "O", "Z", "Z", "U"}) add(pos, mean);
        const int size = 21 + r_.next(10);
        add("B", mean - 3);
        static const char* reserves[] = {"O", "O", "Z", "Z", "U", "O", "Z", "U"};
        while (slot < size) add(reserves[r_.next(8)], mean - 3);
        return t;
    }

  private:
    kvr::Random r_;
};

}  // namespace

int main(int argc, char** argv) {
    const int matches = argc > 1 ? std::atoi(argv[1]) : 200'000;
    Squads squads(2024);
    std::vector<kvr::Ttym> teams;
    for (int level = 1; level <= 3; ++level)
        for (int division = 1; division <= 2; ++division)
            for (int i = 0; i < 8; ++i)
                teams.push_back(squads.team(static_cast<int>(teams.size()) + 1, level, division));
    const int n = static_cast<int>(teams.size());

    kvr::Random rng(12345);
    kvr::MatchEngine engine(rng);
    engine.settings.inClubTable = {false, true, true};
    const kvr::Tzps emptyMatch;
    int64_t goals = 0, shots = 0, events = 0, extraTime = 0;
    rusage start{};
    getrusage(RUSAGE_SELF, &start);
    const double cpu0 = start.ru_utime.tv_sec + start.ru_utime.tv_usec / 1e6 + start.ru_stime.tv_sec +
                        start.ru_stime.tv_usec / 1e6;
    const auto t0 = std::chrono::steady_clock::now();
    for (int m = 0; m < matches; ++m) {
        const int home = m % n;
        const int away = (home + 1 + (m / n) % (n - 1)) % n;
        engine.matchTeams[1] = teams[home];
        engine.matchTeams[2] = teams[away];
        engine.currentMatch = emptyMatch;
        engine.currentMatch.teams[1].teamId = teams[home].id;
        engine.currentMatch.teams[2].teamId = teams[away].id;
        engine.tieCode = m % 10 == 0 ? "r" : "";
        engine.homeAdvantage = m % 10 != 0;
        engine.playMatchSilently();
        for (int side = 1; side <= 2; ++side) {
            goals += engine.currentMatch.teams[side].goals;
            shots += engine.currentMatch.sides[side].shots;
            events += static_cast<int64_t>(engine.currentMatch.teams[side].events.size());
        }
        extraTime += engine.minute > 90;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // CPU time as well: on a busy machine the wall clock also counts the time others ran.
    const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                       usage.ru_stime.tv_usec / 1e6 - cpu0;
    std::printf("silent matches: %d in %.2f s = %.0f matches per second (one core); %.0f per CPU second\n",
                matches, s, matches / s, matches / cpu);
    std::printf("per match: %.2f goals, %.1f shots, %.1f events; %.1f%% went beyond 90 minutes\n",
                static_cast<double>(goals) / matches, static_cast<double>(shots) / matches,
                static_cast<double>(events) / matches, 100.0 * static_cast<double>(extraTime) / matches);
    std::printf("peak memory (ru_maxrss): %ld KiB\n", usage.ru_maxrss);
    return 0;
}
