/*
 * Runs presses and season ends in batches and does the panel's smaller jobs: switching the coached
 * team, scanning career rows and reading memory figures. The two batch entry points only set a
 * limit and hand over to simulate, which wraps the headless run in runAllOrNothing. The season
 * transition and the team switch go through the same wrapper, each under its own PressKind. The
 * flags stopSimulationRequested and simulationMode live in the world and are cleared again when
 * the work is done.
 */
#include "mainscreen/developer_panel.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "competitions/cup.h"
#include "mainscreen/all_or_nothing.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/save_slots.h"
#include "season/job_change.h"
#include "season/league_round.h"
#include "season/season_end.h"
#include "world/debug_log.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/scenario.h"
#include "world/team_store.h"
#include "world/ui_port.h"

namespace kvr {

namespace {

// The whole batch is one press: an error in any of its presses undoes all of them.
HeadlessRunResult simulate(World& w, HeadlessRunOptions options, std::function<void()> betweenPresses) {
    // A batch can run through a season's end, so the routine for it has to be in place before the
    // first press.
    if (!endSeasonInstalled()) installSeasonEnd();
    options.simulation = true;
    options.betweenPresses = std::move(betweenPresses);
    // Reads the flag through the world on each call, so a stop requested while the batch runs is
    // seen.
    options.stopRequested = [&w] { return w.stopSimulationRequested; };
    return runAllOrNothing(w, PressKind::simulation, [&] {
        // A stop left over from earlier would otherwise end this batch at once; clearing it again
        // after the run keeps it from reaching the next one.
        w.stopSimulationRequested = false;
        HeadlessRunResult r = runHeadless(w, options);
        w.stopSimulationRequested = false;
        w.simulationMode = false;
        return r;
    });
}

// "VmRSS:   12345 kB" and the like from a /proc file; -1 when absent.
int64_t procKilobytes(const char* file, const std::string& field) {
    // A file that cannot be opened simply yields no lines and ends in the -1 below.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The colon is part of the match, so a field whose name merely begins the same way is
        // passed over.
        if (!line.starts_with(field + ":")) continue;
        std::istringstream s(line.substr(field.size() + 1));
        int64_t v = -1;
        // Extraction skips the padding before the number and stops at the unit after it.
        s >> v;
        return v;
    }
    return -1;
}

}  // namespace

HeadlessRunResult simulateSeasons(World& w, int32_t count, std::function<void()> betweenPresses) {
    HeadlessRunOptions o;
    // The last season is played but not ended: a count of 3 gives 2 season ends, and 1, 0 or a
    // negative count gives none.
    o.seasonEnds = std::max(count, 1) - 1;
    return simulate(w, o, std::move(betweenPresses));
}

HeadlessRunResult simulatePresses(World& w, int32_t n, std::function<void()> betweenPresses) {
    HeadlessRunOptions o;
    o.maxPresses = std::max(n, 0);
    return simulate(w, o, std::move(betweenPresses));
}

bool seasonTransitionAllowed(const World& w) {
    // The transition is the season's end that continue would run: none once the scenario has ended.
    if (continueHiddenByScenario(w)) return false;
    // The range checks come first because a negative dayIndex cast to size_t would index far
    // outside the calendar.
    return w.dayIndex >= 0 && size_t(w.dayIndex) < w.calendar.size() &&
           w.calendar[size_t(w.dayIndex)].code.str() == "k";
}

void runSeasonTransition(World& w) {
    if (!seasonTransitionAllowed(w)) return;
    // An error undoes the transition, the simulation mode included.
    runAllOrNothing(w, PressKind::seasonEnd, [&w] {
        w.seasonOver = false;
        w.simulationMode = true;
        endSeason(w, {autosaveAtSeasonEnd, autosaveAtSeasonStart});
        w.simulationMode = false;
    });
}

void addDeveloperMoney(Ttym& team) {
    team.money += 100'000'000;
}

std::vector<std::string> teamSwitchItems(const World& w) {
    std::vector<std::string> items;
    items.push_back(w.currentLeague.promotionTargets.empty() ? w.currentLeague.countryName.str()
                                                             : std::string());
    // Slots start at 1, so an item's number is also its club's slot; the bound keeps slot 25, used
    // for the national team, out of the list.
    for (int32_t s = 1; s <= w.currentLeague.clubCount && s < 25; ++s)
        items.push_back(w.leagueTeams[size_t(s)].name.str());
    return items;
}

void switchManagedTeam(World& w, int32_t item) {
    // Builds the list afresh so that the item is checked against the league as it is now.
    const std::vector<std::string> items = teamSwitchItems(w);
    if (item < 0 || size_t(item) >= items.size()) return;
    if (item == 0 && items[0].empty()) return;  // a lower league has no national team to take over
    // The season plays on as it was built; its record becomes the new team's.
    runAllOrNothing(w, PressKind::teamSwitch, [&w, item] {
        changeUserTeam(w, leagueIndexByCode(w.currentLeague), item == 0 ? 25 : item);
        uiPort().refreshMainGameScreen();
    });
}

std::vector<std::string> doubleTransferCheck(World& w) {
    std::vector<std::string> lines;
    debugLog({"Zacinam kontrolu dvojiho prestupu hracu"});
    // Only ids below clubTeamCount are scanned, so teams numbered from there on are left out.
    for (int32_t id = 1; id < w.clubTeamCount && size_t(id) < w.teamKeys.size(); ++id) {
        Ttym team;
        findTeam(w.teamKeys[size_t(id)].str(), team);
        for (int32_t s = 1; s <= kSquadSize; ++s) {
            const Thrac& p = team.players[size_t(s)];
            if (p.name.empty()) continue;
            for (size_t n = 0; n < p.career.size(); ++n) {
                const std::string club = p.career[n].club.str();
                const size_t comma = club.find(',');
                // Two commas mean three clubs: "A,B,C" is reported, while "A,B", a single move, is
                // not.
                if (comma == std::string::npos || club.find(',', comma + 1) == std::string::npos) continue;
                lines.push_back(
                    fmt::sprintf("%s %s %d %s", team.country.str(), p.name.str(), int(n + 1), club));
                debugLog({lines.back()});
            }
        }
    }
    debugLog({"Kontrola dokoncena"});
    return lines;
}

MemoryFigures memoryFigures(const std::string& meminfoFile, const std::string& statusFile) {
    MemoryFigures f;
    const char* meminfo = meminfoFile.c_str();
    int64_t total = procKilobytes(meminfo, "SwapTotal");
    int64_t free = procKilobytes(meminfo, "SwapFree");
    // Covers both a missing SwapTotal (-1) and one of 0.
    if (total <= 0) {
        // No swap at all: the memory programs can still get stands in for it.
        total = procKilobytes(meminfo, "MemTotal");
        free = procKilobytes(meminfo, "MemAvailable");
        // Older kernels do not report MemAvailable.
        if (free < 0) free = procKilobytes(meminfo, "MemFree");
    }
    // With 512 of 2048 free this gives 25; without usable figures the percentage stays 0.
    if (total > 0 && free >= 0)
        f.freePercent = int32_t(std::nearbyint(double(std::min(free, total)) * 100.0 / double(total)));
    // A missing VmRSS counts as 0 and shows "0.0 MB"; 12345 kB shows "12.1 MB".
    const int64_t rss = std::max<int64_t>(procKilobytes(statusFile.c_str(), "VmRSS"), 0);
    f.usedText = fmt::sprintf("%.1f MB", double(rss) / 1024.0);
    return f;
}

}  // namespace kvr
