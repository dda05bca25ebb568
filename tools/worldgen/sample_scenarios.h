#pragma once
// The sample world's scenarios under "update/scenare-kvr": five folders of our own stories that
// together use every change, goal and start kind the game knows.
#include <filesystem>

#include "sample_world.h"

namespace kvr::worldgen {

// Writes the scenario folder afresh (the generator owns it whole).
void writeSampleScenarios(const SampleWorld& world, const std::filesystem::path& programFolder);

}  // namespace kvr::worldgen
