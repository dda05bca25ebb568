#pragma once
// Kits: which 60-pixel kit picture a team wears (with the alternative kits when two teams would
// look alike), the letters its colours classify to, and the colour of its number patch. The
// pictures themselves are read by the front end, which hands over the chest block of pixels.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "world/records.h"

namespace kvr {

struct World;

// The chest under the collar of a 60-pixel kit: x 30..39, y 35..54, read column by column
// (x outer, y inner). Colours are 0x00BBGGRR; a kit smaller than the block leaves pixels absent.
struct KitSample {
    static constexpr int kLeft = 30, kTop = 35, kWidth = 10, kHeight = 20;
    static constexpr int kCount = kWidth * kHeight;
    std::array<uint32_t, kCount> color{};
    std::array<bool, kCount> present{};

    void set(int x, int y, uint32_t bgr);  // x, y of the picture; outside the block nothing happens
    static KitSample uniform(uint32_t bgr);
};

// Letters of the colours that fill at least 20 of the 200 chest pixels, in the order b (black),
// w (white), r (red), a (light blue), g (green), u (blue), y (yellow); when none does, the letter of
// the largest count ("b" when nothing counts).
std::string classifyKitColours(const KitSample& sample);
// The colour seen most often on the chest (the first seen on a tie); the last pixel when every
// pixel is skipped, black when that one is absent too.
uint32_t dominantKitColour(const KitSample& sample);
// "RRGGBB" in hexadecimal as 0x00BBGGRR; nothing for any other text.
std::optional<uint32_t> hexToColour(std::string_view text);
// The number patch of a team's kit: its shirt colour when it has a readable one, else the chest's
// dominant colour.
uint32_t teamKitColour(const KitSample& sample, const Ttym& team);

// Kit paths are absolute. The letters of a picture are asked from the caller, which reads it.
using KitLetters = std::function<std::string(const std::filesystem::path& kit)>;
// Whether the caller can show a kit file (it decodes it); none: every file found is taken. A kit that
// cannot be shown is passed over as a missing one is, so the team wears the next one found.
using KitShows = std::function<bool(const std::filesystem::path& kit)>;

// The team's kit: a national team's ("dresy60/repre/<key>.png"), a club's ("dresy60/<country>/
// <key>.png", for a regional or extra team also its name's picture key), else the default kit by
// team id. When clashLetters is not empty and the kit classifies to exactly those letters, the
// alternative kit (when it can be shown): "fij" when the letters hold yellow, else "zim".
std::filesystem::path teamKitPath(const World& w, const Ttym& team, std::string_view clashLetters,
                                  const KitLetters& lettersOf, const KitShows& shows = {});
// The kit a player of the team wears outside the boards (message boxes, the player card); the
// regional picture key is tried for every team.
std::filesystem::path playerKitPath(const World& w, const Ttym& team, const KitShows& shows = {});
// The own kit of a club of the all-stars team, by the club's team id.
std::filesystem::path allStarsKitPath(const World& w, int32_t clubId, const KitShows& shows = {});
// One of the two alternative kits: their patch takes the kit's dominant colour.
bool isAlternativeKit(const std::filesystem::path& kit);

}  // namespace kvr
