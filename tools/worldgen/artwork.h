#pragma once
// The game's artwork: the picture package "data/grafika.kvr" and the loose picture folders under
// "update/grafika/", all drawn by the generator itself.
#include <filesystem>
#include <string>
#include <vector>

#include "artwork_names.h"
#include "sample_world.h"

namespace kvr::worldgen {

// A finished picture file: a package entry name or a path relative to the graphics folder.
struct ArtworkFile {
    std::string name;
    std::string data;
};

// Every package picture, in table order.
std::vector<ArtworkFile> renderPackagePictures();
// Every loose picture of the world, paths relative to "update/grafika/" with "/" separators.
std::vector<ArtworkFile> renderLooseFiles(const SampleWorld& world);

// Writes the loose files and the package. Needs no running application: it starts an offscreen one when
// there is none. With the environment variable KVR_ARTWORK_SHEET set to a file name it also writes a
// contact sheet of the pictures there (PNG).
void writeArtwork(const std::filesystem::path& programFolder, const SampleWorld& world);

}  // namespace kvr::worldgen
