// A careful manager's money in every first division of the sample world: for each, the mid-table club
// (by strength) plays its first season as the user's club in batch simulation, buying and selling
// nothing. Prints one row per league: the account at the start and on the season's last day, the
// wages paid and the income by line (the board's sponsors and television, tickets, prizes), and
// the change in percent of the start; then the worst change and the time the seasons took.
//
//   bench_club_money [--world DIR] [--seed N] [league codes...]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_world.h"
#include "core/random.h"
#include "support/club_season_money.h"
#include "world/formatting.h"
#include "world/io/world_loader.h"

namespace fs = std::filesystem;

namespace {

std::string millions(int64_t amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(amount) / 1e6);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path folder;
    std::vector<std::string> leagues;
    uint32_t seed = 20260601u;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--world" && i + 1 < argc)
            folder = argv[++i];
        else if (a == "--seed" && i + 1 < argc)
            seed = uint32_t(std::stoul(argv[++i]));
        else
            leagues.push_back(a);
    }
    kvr::setRandomizeSource([] { return 20260601u; });
    kvr::setUnixTimeSource([] { return int64_t(1767225600); });
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_club_money_" + std::to_string(::getpid()));
    int code = 0;
    try {
        if (folder.empty()) {
            folder = root / "default";
            if (!kvr::bench::generateWorld(folder, 1)) throw kvr::Error("the generator failed");
        }
        if (leagues.empty()) {
            kvr::resetWorld();
            kvr::loadWorldDatabase(folder);
            leagues = kvr::test::firstDivisions(kvr::world());
        }
        std::printf("money in millions of euros; the club is the league's middle one by strength\n");
        std::printf("%-6s %-28s %5s %5s %4s %8s %8s %8s %8s %8s %8s %8s %7s\n", "league", "club", "rank",
                    "final", "days", "start", "end", "wages", "spons+TV", "tickets", "prizes", "other",
                    "change");
        double worst = 1e9;
        std::string worstLeague;
        const auto begin = std::chrono::steady_clock::now();
        for (const std::string& league : leagues) {
            const kvr::test::ClubSeasonMoney m = kvr::test::measureClubSeason(folder, league, seed);
            const double change = m.start > 0 ? 100.0 * double(m.end - m.start) / double(m.start) : 0.0;
            if (change < worst) {
                worst = change;
                worstLeague = league;
            }
            std::printf("%-6s %-28.28s %2d/%-2d %5d %4d %8s %8s %8s %8s %8s %8s %8s %6.1f%%\n",
                        m.league.c_str(), m.club.c_str(), m.rank, m.clubs, m.finalPlace, m.days,
                        millions(m.start).c_str(), millions(m.end).c_str(), millions(m.wages).c_str(),
                        millions(m.sponsorsTv).c_str(), millions(m.tickets).c_str(),
                        millions(m.prizes).c_str(), millions(m.otherLines).c_str(), change);
            std::fflush(stdout);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::printf("worst change %.1f%% (%s); %zu seasons in %.1f s\n", worst, worstLeague.c_str(),
                    leagues.size(), seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_club_money: %s\n", e.what());
        code = 1;
    }
    fs::remove_all(root);
    return code;
}
