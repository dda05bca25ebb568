#pragma once
// The developer's pictures of the match screens for the README, taken from the running program
// over the sample world: a round's results and an animated attack with a caption on the live
// match screen, both at the fastest pace with fixed seeds.
#include <filesystem>
#include <string>

namespace kvr {

// Writes "round_results.jpg" and "live_match.jpg" into the folder; answers an error text, empty
// when both were written. Needs the frame shown and the world loaded.
std::string takeMatchScreenshots(const std::filesystem::path& folder);

}  // namespace kvr
