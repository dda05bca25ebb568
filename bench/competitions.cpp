// The season's competitions played to their winners with the silent engine (the headless run of
// tests/support/competition_run.h), every league of the world also played as a league competition.
// The generator writes the default world into a temporary folder (or --world DIR is used).
//
//   bench_competitions [seeds] [--world DIR] [--checks]
//
// Prints the matches, the wall time, and in processor time of the one thread the time inside the
// engine and the bookkeeping per match (the time outside the engine): the competitions' own
// (recording results, with the draws, entries, statistics and payments that follow) and the
// stand-in's loading of the two teams of each fixture.
// --checks also runs the run's checks after every pass (saved forms), which the timing leaves out.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_world.h"
#include "core/error.h"
#include "support/competition_run.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    int seeds = 3;
    bool checks = false;
    fs::path folder, generated;
    int code = 0;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--world" && i + 1 < argc)
                folder = argv[++i];
            else if (a == "--checks")
                checks = true;
            else if (!a.empty() && a[0] != '-')
                seeds = std::max(1, std::atoi(a.c_str()));
            else
                throw kvr::Error("usage: bench_competitions [seeds] [--world DIR] [--checks]");
        }
        if (folder.empty()) {
            generated = fs::temp_directory_path() / ("kvr_bench_competitions_" + std::to_string(::getpid()));
            if (!kvr::bench::generateWorld(generated)) throw kvr::Error("the world generator failed");
            folder = generated;
        }
        int64_t matches = 0;
        double setUp = 0, play = 0, cpu = 0, engine = 0, teams = 0, record = 0, check = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            kvr::test::CompetitionRunOptions o;
            o.programFolder = folder;
            o.seed = uint32_t(seed);
            o.nationalCoach = seed % 2 == 0;
            o.userPick = seed;
            o.everyLeague = true;
            o.checkSavedForm = checks;
            kvr::test::CompetitionRun run(o);
            run.setUp();
            const kvr::test::CompetitionRunReport r = run.play();
            if (!r.problems.empty()) {
                for (const std::string& p : r.problems)
                    std::fprintf(stderr, "seed %d: %s\n", seed, p.c_str());
                throw kvr::Error("the run broke a check");
            }
            std::printf("seed %d (%s): %lld matches in %d passes, %zu competitions\n", seed,
                        run.userKey().c_str(), static_cast<long long>(r.matches), r.passes,
                        run.competitions().size());
            matches += r.matches;
            setUp += r.setUpSeconds;
            play += r.playSeconds;
            cpu += r.playCpuSeconds;
            engine += r.engineSeconds;
            teams += r.teamSeconds;
            record += r.recordSeconds;
            check += r.checkSeconds;
        }
        const double perMatch = 1e6 / double(matches);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("world: %s\n", folder.c_str());
        std::printf("matches: %lld over %d seeds; set-up %.3f s per seed\n", static_cast<long long>(matches),
                    seeds, setUp / seeds);
        std::printf("wall time of the passes: %.3f s (%.1f us per match)\n", play, play * perMatch);
        std::printf(
            "processor time of the passes: %.3f s (%.1f us per match); engine %.3f s (%.1f us per match)\n",
            cpu, cpu * perMatch, engine, engine * perMatch);
        std::printf("bookkeeping outside the engine: %.1f us per match\n", (cpu - engine) * perMatch);
        std::printf("  competitions (results, draws, entries, statistics, money): %.1f us per match\n",
                    record * perMatch);
        std::printf("  stand-in day (the fixture's teams, venue, settings): %.1f us per match\n",
                    teams * perMatch);
        if (checks) std::printf("checks after every pass: %.3f s\n", check);
        std::printf("goal: competition bookkeeping below 20 us per match, one core\n");
        std::printf("peak memory (ru_maxrss): %ld KiB\n", usage.ru_maxrss);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_competitions: %s\n", e.what());
        code = 1;
    }
    if (!generated.empty()) fs::remove_all(generated);
    return code;
}
