#pragma once
// The competitions of the sample world: the club set, the national-team set and every league
// country's national cup file, built from the world so that every stage can fill.
#include <filesystem>
#include <string>
#include <vector>

#include "sample_world.h"
#include "world/records.h"

namespace kvr::worldgen {

// The definitions as the files hold them (team counts computed, no year, no host venues), in the
// order of kClubCompetitionIds and kNationalCompetitionIds.
std::vector<TCupInfo> sampleClubCups(const SampleWorld& world);
std::vector<TCupInfo> sampleNationalCups(const SampleWorld& world);

// The items of a country's national cup file "<ccc>pohar.kvr" (name, home rule, rounds); empty for
// a country without leagues. Raises kvr::Error when no six to nine rounds fit its clubs.
std::vector<std::string> sampleNationalCupItems(const SampleWorld& world, const SampleCountry& country);

// Writes both definition sets and the national cup files (team folder `teamFolder`).
void writeCompetitions(const SampleWorld& world, const std::filesystem::path& programFolder,
                       const std::string& teamFolder);

}  // namespace kvr::worldgen
