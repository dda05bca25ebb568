#pragma once
// Loose picture files of the world (crests, flags, shirts, competition icons) under the graphics
// folder, with a running scenario's own copies tried first, and the per-team and per-country entries
// that lists and screens draw from. An entry says where its picture is; the file is read when a screen
// first shows it, so a folder of large pictures costs nothing until then.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvr {

struct World;

// Undecoded bytes of one picture file; null = not loaded.
using PictureBytes = std::shared_ptr<const std::string>;

// Where the picture of one entry is: the file the search found, or (no file) the package's "empty"
// icon for a picture found nowhere.
struct PictureSource {
    std::string file;           // the whole path; empty: the "empty" icon
    bool fromScenario = false;  // read again through the scenario's checks
    bool operator==(const PictureSource&) const = default;
};
// One entry of the arrays; null = not loaded.
using PictureRef = std::shared_ptr<const PictureSource>;

struct PictureArrays {
    // The package's "empty" icon, what an entry found nowhere shows (null until the package is read;
    // such an entry then draws nothing).
    PictureBytes emptyIcon;
    std::vector<PictureRef> crests22;  // by global team index
    std::vector<PictureRef> crests50;  // by global team index, filled on demand
    std::vector<PictureRef> kits18;    // by global team index
    std::vector<PictureRef> flags10;   // by country index
    std::vector<PictureRef> flags14;
    std::vector<PictureRef> flags24;
    // Raised whenever the arrays are refilled or cleared, so that pictures decoded from the old
    // entries (and loose files a scenario may now shadow) are dropped by the screens.
    uint64_t generation = 0;
};

// A file or folder name that may become one part of a path: not empty, no separator, no NUL, not
// "." or "..", no drive colon.
bool isSafePathName(std::string_view name);

// "folder/subfolder/name.ext" from parts that each pass isSafePathName; nothing when one does not.
std::optional<std::string> picturePath(std::string_view folder, std::string_view subfolder,
                                       std::string_view name, std::string_view extension);
std::optional<std::string> picturePath(std::string_view folder, std::string_view name,
                                       std::string_view extension);

// graphicsFolder := program folder + "update/grafika/".
void initGraphicsFolder(World& w, const std::filesystem::path& programFolder);

// The search of a loose file by its relative path ("znaky22/CZE/sparta.png"; "\" also separates):
// in scenario mode the scenario's folder first, then the graphics folder. Nothing when the file is
// found nowhere or the path has an unsafe part.
std::optional<std::filesystem::path> findLoosePicture(const World& w, std::string_view relative);
// The bytes of that file; nothing means "use the loader's fallback". Raises kvr::Error when the file
// exists but cannot be read or holds more than a picture may (kScenarioPictureFileLimit).
std::optional<std::string> readLoosePicture(const World& w, std::string_view relative);
// The entry of that file, else the "empty" icon's: the filling rule of the arrays. Nothing is read.
PictureRef loosePictureOrEmpty(const World& w, std::string_view relative);
// The bytes of an entry: its file read whole as the search found it (a scenario's copy through the
// scenario's checks, within a picture's limit), or the "empty" icon's bytes. Raises kvr::Error when
// the file cannot be read now.
std::string readPictureSource(const World& w, const PictureSource& source);
// What the arrays hold in memory: the entries, their paths and the "empty" icon's bytes.
size_t pictureArraysBytes(const PictureArrays& arrays);

// Flags of a country from "vlajky10", "vlajky14" and "vlajky24" (name = country code); the arrays grow
// to hold the index.
void fillCountryFlags(World& w, int32_t countryIndex);
// ... for every country.
void fillAllCountryFlags(World& w);
// Sizes crests22, crests50 and kits18 to the team directory and, for every club of every league,
// clears its crests50 entry and fills crests22 ("znaky22") and kits18 ("dresy18") with subfolder =
// the club's country code and name = the team key. Only where each file is is looked up. `leagueDone`
// hears each league index once its clubs are done.
void fillClubPictures(World& w, const std::function<void(int32_t leagueIndex)>& leagueDone = {});
// The 50-pixel crest of a team id ("znaky50", country code, key); false when it was found nowhere.
// A miss leaves the entry empty, so a later call tries the files again.
bool loadClubCrest50(World& w, int32_t teamId, std::string_view countryCode, std::string_view teamKey);
// The crests of former clubs and competition entrants: world/history_crests.h.
// Frees every entry and empties the arrays (the "empty" icon stays).
void clearPictureArrays(World& w);

}  // namespace kvr
