#pragma once
// The seam between the title screen and the world-database loader. The title screen runs the
// loader behind the wait screen and hands it a progress callback; the loader reads the version
// file, the data digests, the countries, the leagues and their team files, and reports what the
// title screen shows. Any Error it raises ends the start-up with one message.
#include <functional>
#include <string>

namespace kvr {

struct WorldLoadResult {
    std::string dataLabel;  // label of the installed data, " (neoficiální)" appended when unofficial
    bool official = true;   // the data digest matches the version file
};

// Percent 0..100 of the whole loading (the countries up to 20, the leagues the rest).
using WorldLoadProgress = std::function<void(int percent)>;
using WorldLoader = std::function<WorldLoadResult(const WorldLoadProgress& progress)>;

// Installs the loader; nullptr restores the default, which loads nothing and reports 100 %.
void setWorldLoader(WorldLoader loader);
WorldLoadResult runWorldLoader(const WorldLoadProgress& progress);

}  // namespace kvr
