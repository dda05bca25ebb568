#pragma once
// The developer panel's work without its controls: batch simulation of presses and seasons, the
// season transition on demand, money, the managed team, the career-row check and the memory
// figures.
#include <functional>
#include <string>
#include <vector>

#include "season/headless_run.h"
#include "world/world_state.h"

namespace kvr {

// Presses continue in batch simulation through count - 1 season ends and stops on the last day of
// the last season; Esc (stopSimulationRequested) stops it after the running press. The batch, as
// the season transition, is all or nothing (UndonePress, mainscreen/all_or_nothing.h).
HeadlessRunResult simulateSeasons(World& w, int32_t count, std::function<void()> betweenPresses = {});
// At most n presses, never past the season's last day.
HeadlessRunResult simulatePresses(World& w, int32_t n, std::function<void()> betweenPresses = {});
// The season transition of the last day, in simulation mode; allowed only on that day ("k"), and
// not once the scenario has ended.
bool seasonTransitionAllowed(const World& w);
void runSeasonTransition(World& w);

// 100,000,000 into the account, nothing on the season lines.
void addDeveloperMoney(Ttym& team);

// Item 0: the league's country for a top league, else empty; items 1..: the league's clubs.
std::vector<std::string> teamSwitchItems(const World& w);
// The user coaches the item's team (item 0 of a top league: its country's national team). One press
// with the main screen's redraw after it: all of it, or nothing (UndonePress).
void switchManagedTeam(World& w, int32_t item);

// The players with three clubs in one season's career row, one line each (also to the debug log).
std::vector<std::string> doubleTransferCheck(World& w);

struct MemoryFigures {
    // The free share of the swap; on a machine without swap, of the memory still available.
    int32_t freePercent = 0;
    std::string usedText;  // the resident set, "0.0 MB"
};
// Read from the kernel's memory summary and the process's status (files in /proc's formats).
MemoryFigures memoryFigures(const std::string& meminfoFile = "/proc/meminfo",
                            const std::string& statusFile = "/proc/self/status");

}  // namespace kvr
