// Whole silent matches, single-threaded. By default between the clubs of the sample world: the
// generator writes the default world into a temporary folder (or a program folder given with
// --world is used), the world database is loaded, and the clubs of the team store play random
// pairs, strong against weak included. Each match starts the way the day's match routine starts
// one: both teams copied in, the settings taken from the world and the record cleared.
// --synthetic plays squads built here instead, without a world.
//
//   bench_match_engine [matches] [--world DIR] [--synthetic] [--seed N] [--digest]
//
// --digest prints a fingerprint of every outcome (draws, score, statistics, events, the players'
// condition and set-piece takers): a change to the engine that keeps the results keeps it.
//
// Besides the times it prints figures that hold on a busy machine, as they are measured in one run:
// the matches per CPU second, the draws a match makes and how many times the generator's own time
// for those draws a match costs.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench_world.h"
#include "core/error.h"
#include "match/match_engine.h"
#include "world/io/world_loader.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/strength.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

// Squads built the way the sample world builds them (a formation of 3-5 defenders, 3-5
// midfielders and 1-4 forwards, a bench of B O Z Z U and reserves; skills around a mean set by the
// league level and division).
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

std::vector<kvr::Ttym> syntheticTeams() {
    Squads squads(2024);
    std::vector<kvr::Ttym> teams;
    for (int level = 1; level <= 3; ++level)
        for (int division = 1; division <= 2; ++division)
            for (int i = 0; i < 8; ++i)
                teams.push_back(squads.team(static_cast<int>(teams.size()) + 1, level, division));
    return teams;
}

// A line-up the engine can play: a goalkeeper in goal, ten outfield starters and a full bench.
bool playableLineup(const kvr::Ttym& t) {
    if (t.players[1].name.empty() || t.players[1].position.str() != "B") return false;
    for (int s = 2; s <= 11; ++s) {
        const std::string& pos = t.players[s].position.str();
        if (t.players[s].name.empty() || (pos != "O" && pos != "Z" && pos != "U")) return false;
    }
    for (int s = 12; s <= 16; ++s)
        if (t.players[s].name.empty()) return false;
    return true;
}

// The clubs of the team store in key order (the store is a hash map), each in a line-up the engine
// can play; `repaired` counts those the automatic line-up had to arrange.
std::vector<kvr::Ttym> worldTeams(int& repaired) {
    std::vector<const kvr::TTymObject*> stored;
    for (const auto& [key, object] : kvr::world().teamStore) stored.push_back(object.get());
    std::sort(stored.begin(), stored.end(), [](const kvr::TTymObject* a, const kvr::TTymObject* b) {
        return a->team().key.str() < b->team().key.str();
    });
    std::vector<kvr::Ttym> teams;
    repaired = 0;
    for (const kvr::TTymObject* object : stored) {
        kvr::Ttym t = object->team();
        if (!playableLineup(t)) {
            kvr::autoLineup(t);
            ++repaired;
        }
        teams.push_back(t);
    }
    return teams;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::string loadAverage() {
    std::string s;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        char buf[128] = {};
        if (std::fgets(buf, sizeof buf, f)) s = buf;
        std::fclose(f);
    }
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// FNV-1a over the outcome of one match.
class Digest {
  public:
    template <typename T>
    void add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
    }
    void add(const std::string& s) {
        for (unsigned char b : s) h_ = (h_ ^ b) * 1099511628211ull;
        add(s.size());
    }
    void match(const kvr::MatchEngine& e) {
        add(e.rng.seed());
        add(e.minute);
        for (int side = 1; side <= 2; ++side) {
            const kvr::TMatchTeam& t = e.currentMatch.teams[side];
            const kvr::TMatchSideStats& st = e.currentMatch.sides[side];
            add(t.goals);
            for (int32_t v : {st.attacks, st.shots, st.shotsOnTarget, st.passes, st.crosses, st.breakthroughs,
                              st.defensiveDuels, st.defensiveFouls, st.ballsWon, st.attackingFouls})
                add(v);
            for (const kvr::TMatchEvent& ev : t.events) {
                add(ev.minute);
                add(ev.kind);
                add(ev.surname.str());
            }
            add(e.substitutionCount[side]);
            add(e.shootoutGoals[side]);
            const kvr::Ttym& team = e.matchTeams[side];
            add(team.cornerTaker);
            add(team.freeKickTaker);
            add(team.penaltyTaker);
            for (int s = 1; s <= 30; ++s) {
                add(team.players[s].name.str());
                add(team.players[s].condition);
                add(team.players[s].matchMinutes.str());
                add(team.players[s].injury);
            }
        }
    }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 14695981039346656037ull;
};

struct Options {
    int matches = 200'000;
    bool synthetic = false;
    std::string worldFolder;
    uint32_t seed = 12345;
    bool digest = false;  // fingerprint every outcome, to compare builds of the engine
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--synthetic")
            o.synthetic = true;
        else if (a == "--world" && i + 1 < argc)
            o.worldFolder = argv[++i];
        else if (a == "--digest")
            o.digest = true;
        else if (a == "--seed" && i + 1 < argc)
            o.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (!a.empty() && a[0] != '-')
            o.matches = std::max(1, std::atoi(a.c_str()));
        else
            throw kvr::Error(
                "usage: bench_match_engine [matches] [--world DIR] [--synthetic] [--seed N] [--digest]");
    }
    return o;
}

void play(const Options& o, const std::vector<kvr::Ttym>& teams, bool fromWorld) {
    const int n = static_cast<int>(teams.size());
    if (n < 2) throw kvr::Error("fewer than two teams to play");
    std::vector<int32_t> strength(n);
    for (int i = 0; i < n; ++i) strength[i] = kvr::teamStrength(teams[i]);
    const auto [weakest, strongest] = std::minmax_element(strength.begin(), strength.end());

    kvr::Random rng(o.seed);
    kvr::Random pairs(o.seed ^ 0x5bd1e995u);
    kvr::MatchEngine engine(rng);
    const kvr::Tzps emptyMatch;
    int64_t goals = 0, shots = 0, events = 0, extraTime = 0, uneven = 0, unevenWonByStronger = 0;
    Digest digest;
    // The generator before and after the first matches: the draws between them are counted later.
    const int sampled = std::min(o.matches, 5000);
    std::vector<std::pair<uint32_t, uint32_t>> seeds;
    seeds.reserve(size_t(sampled));
    const double cpu0 = cpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    for (int m = 0; m < o.matches; ++m) {
        const int home = pairs.next(n);
        int away = pairs.next(n - 1);
        if (away >= home) ++away;
        engine.matchTeams[1] = teams[home];
        engine.matchTeams[2] = teams[away];
        engine.currentMatch = emptyMatch;
        engine.currentMatch.teams[1].teamId = teams[home].id;
        engine.currentMatch.teams[2].teamId = teams[away].id;
        if (fromWorld)
            kvr::loadMatchSettings(engine, kvr::world());
        else
            engine.settings.inClubTable = {false, true, true};
        // One match in ten a cup tie that needs a winner.
        engine.tieCode = m % 10 == 0 ? "r" : "";
        engine.homeAdvantage = m % 10 != 0;
        const uint32_t seedBefore = rng.seed();
        engine.playMatchSilently();
        if (m < sampled) seeds.emplace_back(seedBefore, rng.seed());
        const int g1 = engine.currentMatch.teams[1].goals, g2 = engine.currentMatch.teams[2].goals;
        for (int side = 1; side <= 2; ++side) {
            goals += engine.currentMatch.teams[side].goals;
            shots += engine.currentMatch.sides[side].shots;
            events += static_cast<int64_t>(engine.currentMatch.teams[side].events.size());
        }
        extraTime += engine.minute > 90;
        if (o.digest) digest.match(engine);
        // Sides a full skill point apart on average.
        const int32_t diff = strength[home] - strength[away];
        if (std::abs(diff) >= 22 && g1 != g2) {
            ++uneven;
            unevenWonByStronger += (diff > 0) == (g1 > g2);
        }
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // CPU time as well: on a busy machine the wall clock also counts the time others ran.
    const double cpu = cpuSeconds() - cpu0;

    // Draws per match: the generator's steps from each sampled match's seed to the next one's.
    int64_t draws = 0;
    for (const auto& [before, after] : seeds) {
        kvr::Random step(before);
        for (int64_t k = 0; step.seed() != after && k < 100'000'000; ++k, ++draws) step.next(1);
    }
    const double drawsPerMatch = seeds.empty() ? 0 : double(draws) / double(seeds.size());
    // The generator alone serving the sampled matches' draws, repeated until the thread's clock can
    // time it well.
    kvr::Random floorRng(o.seed);
    int64_t sink = 0;
    const int64_t repeats = draws > 0 ? std::max<int64_t>(1, 200'000'000 / draws) : 0;
    const double floorCpu0 = threadSeconds();
    for (int64_t r = 0; r < repeats; ++r)
        for (int64_t k = 0; k < draws; ++k) sink += floorRng.next(61);
    const double floorCpu = threadSeconds() - floorCpu0;
    static volatile int64_t kept;  // the draws' sum is kept, so the loop is not dropped
    kept = sink;
    (void)kept;
    const double matchUs = cpu * 1e6 / o.matches;
    const double drawsUs = repeats > 0 ? floorCpu * 1e6 / double(repeats) / double(seeds.size()) : 0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("teams: %d (%s), strength %d..%d\n", n, fromWorld ? "sample world clubs" : "synthetic squads",
                *weakest, *strongest);
    std::printf("silent matches: %d in %.2f s = %.0f matches per second (one core); %.0f per CPU second\n",
                o.matches, s, o.matches / s, o.matches / cpu);
    std::printf("per match: %.2f goals, %.1f shots, %.1f events; %.1f%% went beyond 90 minutes\n",
                static_cast<double>(goals) / o.matches, static_cast<double>(shots) / o.matches,
                static_cast<double>(events) / o.matches, 100.0 * static_cast<double>(extraTime) / o.matches);
    if (uneven > 0)
        std::printf("uneven pairs decided: %lld, the stronger side won %.1f%%\n",
                    static_cast<long long>(uneven),
                    100.0 * static_cast<double>(unevenWonByStronger) / static_cast<double>(uneven));
    std::printf(
        "draws per match: %.0f (first %d matches); their draws alone %.2f us, a match %.2f us of CPU: "
        "%.1f times its draws\n",
        drawsPerMatch, sampled, drawsUs, matchUs, drawsUs > 0 ? matchUs / drawsUs : 0.0);
    if (o.digest) std::printf("outcome digest: %016llx\n", static_cast<unsigned long long>(digest.value()));
    std::printf("peak memory (ru_maxrss): %ld KiB\n", usage.ru_maxrss);
    std::printf("load average: %s\n", loadAverage().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    fs::path generated;
    int code = 0;
    try {
        const Options o = parse(argc, argv);
        if (o.synthetic) {
            play(o, syntheticTeams(), false);
        } else {
            fs::path folder = o.worldFolder;
            if (folder.empty()) {
                generated = fs::temp_directory_path() / ("kvr_bench_match_" + std::to_string(::getpid()));
                if (!kvr::bench::generateWorld(generated)) throw kvr::Error("the world generator failed");
                folder = generated;
            }
            kvr::resetWorld();
            kvr::loadWorldDatabase(folder);
            int repaired = 0;
            const std::vector<kvr::Ttym> teams = worldTeams(repaired);
            std::printf("world: %s, %d leagues, %d clubs stored, %d line-ups arranged automatically\n",
                        folder.c_str(), int(kvr::world().leagueCount), int(teams.size()), repaired);
            play(o, teams, true);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_match_engine: %s\n", e.what());
        code = 1;
    }
    if (!generated.empty()) fs::remove_all(generated);
    return code;
}
