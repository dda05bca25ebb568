#pragma once
// Writes the sample world as the world database: every file the world loaders read, in their
// formats, written with the game's own token-stream, list-file and team-file writers.
#include <filesystem>
#include <string>
#include <vector>

#include "sample_world.h"
#include "world/io/team_file.h"
#include "world/records.h"

namespace kvr::worldgen {

// The folder suffix of the version file: teams under "update/tymy-kvr", scenarios "update/scenare-kvr".
inline constexpr const char* kSampleFolderSuffix = "kvr";
inline constexpr int kVersionFileFormat = 4;

std::string sampleTeamFolderName();  // "tymy-" + suffix

// A club as the team record its file holds (what the reader gives back, before shirt numbers are
// assigned).
Ttym sampleTeam(const SampleClub& club, int baseYear);
TeamFileVersion sampleFileVersion(const SampleClub& club);
TeamFileExtras sampleFileExtras(const SampleClub& club);

// Writes countries, regions, coefficients, the league list with every league's info and team
// files, the other clubs, "tym_stat.kvr", levels, regional teams, derbies, the competitions and the
// national cups, the calendar template and golden balls, extra clubs, name lists and "data/hist.kvr".
// The team folder and the name-list and national folders are written afresh.
void writeWorldDatabase(const SampleWorld& world, const std::filesystem::path& programFolder);

// Writes "update/version.kvr" with the digest of the data now under the program folder, so that the
// data load as official. Call it after every other file under "update" has been written.
void writeVersionFile(const SampleWorld& world, const std::filesystem::path& programFolder);

}  // namespace kvr::worldgen
