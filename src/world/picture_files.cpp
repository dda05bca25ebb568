/*
 * Finds crests, kits and flags on disk and keeps, per team or country, a reference to the file
 * instead of its bytes. A relative path is checked part by part, then tried in the running
 * scenario's folder and after that in the graphics folder, so a scenario can replace single
 * pictures. The fill functions store the outcome in w.pictures, and readPictureSource loads the
 * bytes later. While graphicsFolder is empty, the second place is skipped.
 */
#include "world/picture_files.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_set>

#include "core/error.h"
#include "world/io/token_stream.h"
#include "world/program_folders.h"
#include "world/scenario_files.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Splits a relative path on "/" and "\" into checked parts; nothing when a part is unsafe.
std::optional<std::filesystem::path> checkedRelative(std::string_view relative) {
    std::filesystem::path out;
    size_t start = 0;
    bool any = false;
    // The bound is <= so that text ending in a separator still yields a last, empty part, which is
    // refused. "a/b.png" gives two parts; "a//b", "/a" and "a/" give nothing.
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        if (!isSafePathName(part)) return std::nullopt;
        out /= std::string(part);
        any = true;
        start = end + 1;
    }
    if (!any) return std::nullopt;
    return out;
}

bool isRegularFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// One entry shared by every picture found nowhere.
const PictureRef& emptySource() {
    static const PictureRef empty = std::make_shared<const PictureSource>();
    return empty;
}

template <typename T>
void growTo(std::vector<T>& v, size_t size) {
    // Only grows: a smaller size leaves the entries in place, and new PictureRef entries start as
    // null.
    if (v.size() < size) v.resize(size);
}

}  // namespace

bool isSafePathName(std::string_view name) {
    // Tests one part, not a path. Separators are refused, as are "." and "..", which would stay in
    // or step out of the folder, and the colon, which can name a drive on Windows.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
    return true;
}

std::optional<std::string> picturePath(std::string_view folder, std::string_view subfolder,
                                       std::string_view name, std::string_view extension) {
    if (!isSafePathName(folder) || !isSafePathName(subfolder)) return std::nullopt;
    const std::string file = std::string(name) + "." + std::string(extension);
    // The empty name is tested by itself because the joined file would be ".png", which
    // isSafePathName accepts.
    if (name.empty() || !isSafePathName(file)) return std::nullopt;
    return std::string(folder) + "/" + std::string(subfolder) + "/" + file;
}

std::optional<std::string> picturePath(std::string_view folder, std::string_view name,
                                       std::string_view extension) {
    if (!isSafePathName(folder)) return std::nullopt;
    const std::string file = std::string(name) + "." + std::string(extension);
    if (name.empty() || !isSafePathName(file)) return std::nullopt;
    return std::string(folder) + "/" + file;
}

void initGraphicsFolder(World& w, const std::filesystem::path& programFolder) {
    w.graphicsFolder = (programFolder / "update" / "grafika").string() + "/";
}

namespace {

// The running scenario's copy of a picture: a regular file within a picture's size, inside the
// scenario root once links are resolved. Anything else is passed over for the graphics folder's.
std::optional<std::filesystem::path> scenarioCopy(const World& w, const std::filesystem::path& rel) {
    if (!w.scenarioMode || w.scenarioFolder.empty() || !isSafePathName(w.scenario.folder))
        return std::nullopt;
    const auto candidate = std::filesystem::path(w.scenarioFolder) / w.scenario.folder / rel;
    std::error_code ec;
    // The file type is tested before the size, so a folder or a missing file never reaches the
    // size query. If that query fails, ec is set and the copy is passed over.
    if (!isRegularFile(candidate) || std::filesystem::file_size(candidate, ec) > kScenarioPictureFileLimit ||
        ec || !resolvesInside(w.scenarioFolder, candidate))
        return std::nullopt;
    return candidate;
}

}  // namespace

std::optional<std::filesystem::path> findLoosePicture(const World& w, std::string_view relative) {
    const auto rel = checkedRelative(relative);
    if (!rel) return std::nullopt;
    if (auto copy = scenarioCopy(w, *rel)) return copy;
    if (!w.graphicsFolder.empty()) {
        const auto candidate = std::filesystem::path(w.graphicsFolder) / *rel;
        if (isRegularFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> readLoosePicture(const World& w, std::string_view relative) {
    const auto rel = checkedRelative(relative);
    if (!rel) return std::nullopt;
    if (const auto copy = scenarioCopy(w, *rel)) return readScenarioFile(w.scenarioFolder, *copy);
    const auto file = findLoosePicture(w, relative);
    if (!file) return std::nullopt;
    return readBytesFromFile(*file, kScenarioPictureFileLimit);
}

PictureRef loosePictureOrEmpty(const World& w, std::string_view relative) {
    const auto rel = checkedRelative(relative);
    if (!rel) return emptySource();
    // The flag keeps where the file came from, so that readPictureSource can pick the matching
    // reader later; the path alone would not tell it.
    if (const auto copy = scenarioCopy(w, *rel))
        return std::make_shared<const PictureSource>(PictureSource{copy->string(), true});
    if (const auto file = findLoosePicture(w, relative))
        return std::make_shared<const PictureSource>(PictureSource{file->string(), false});
    return emptySource();
}

std::string readPictureSource(const World& w, const PictureSource& source) {
    // An empty path marks a picture found nowhere, and the common empty icon stands in for it.
    // With no icon set, the result is an empty string.
    if (source.file.empty()) return w.pictures.emptyIcon ? *w.pictures.emptyIcon : std::string();
    // The scenario's file is held to its checks again: it may have changed since the start.
    if (source.fromScenario) return readScenarioFile(w.scenarioFolder, source.file);
    return readBytesFromFile(source.file, kScenarioPictureFileLimit);
}

size_t pictureArraysBytes(const PictureArrays& arrays) {
    size_t bytes = arrays.emptyIcon ? arrays.emptyIcon->capacity() : 0;
    // Entries may share one PictureSource, as those from emptySource do, so each object is counted
    // once by its address. If 200 slots point at the shared one, its size is added once, but all
    // 200 slots count through the capacity.
    std::unordered_set<const PictureSource*> counted;
    for (const auto* v : {&arrays.crests22, &arrays.crests50, &arrays.kits18, &arrays.flags10,
                          &arrays.flags14, &arrays.flags24}) {
        bytes += v->capacity() * sizeof(PictureRef);
        for (const PictureRef& entry : *v)
            if (entry && counted.insert(entry.get()).second)
                bytes += sizeof(PictureSource) + entry->file.capacity();
    }
    return bytes;
}

void fillCountryFlags(World& w, int32_t countryIndex) {
    if (countryIndex < 0 || static_cast<size_t>(countryIndex) >= w.countries.size()) return;
    const std::string& code = w.countries[countryIndex].code.str();
    struct Target {
        const char* folder;
        std::vector<PictureRef>& array;
    };
    const Target targets[] = {
        {"vlajky14", w.pictures.flags14}, {"vlajky10", w.pictures.flags10}, {"vlajky24", w.pictures.flags24}};
    for (const auto& t : targets) {
        growTo(t.array, w.countries.size());
        const auto rel = picturePath(t.folder, code, "png");
        // An unusable country code gets the empty entry just as a missing file does, so this slot
        // is not null after a fill.
        t.array[countryIndex] = rel ? loosePictureOrEmpty(w, *rel) : emptySource();
    }
    ++w.pictures.generation;
}

void fillAllCountryFlags(World& w) {
    for (size_t i = 0; i < w.countries.size(); ++i) fillCountryFlags(w, static_cast<int32_t>(i));
    ++w.pictures.generation;  // also with no country: a scenario's own files may now come first
}

void fillClubPictures(World& w, const std::function<void(int32_t leagueIndex)>& leagueDone) {
    auto& p = w.pictures;
    const size_t size = w.teamKeys.size();
    // assign wipes the old entries as well as resizing, so a team found in no league's club list
    // is left null. crests50 is only emptied here; loadClubCrest50 fills it one club at a time.
    p.crests22.assign(size, nullptr);
    p.crests50.assign(size, nullptr);
    p.kits18.assign(size, nullptr);
    ++p.generation;
    for (size_t l = 1; l < w.leagues.size(); ++l) {
        const Tliga& league = w.leagues[l];
        for (size_t r = 1; r < league.clubs.size(); ++r) {
            const TLeagueClub& club = league.clubs[r];
            if (club.teamId < 0 || static_cast<size_t>(club.teamId) >= size) continue;
            const auto crest = picturePath("znaky22", club.country.str(), club.key.str(), "png");
            const auto kit = picturePath("dresy18", club.country.str(), club.key.str(), "png");
            p.crests22[club.teamId] = crest ? loosePictureOrEmpty(w, *crest) : emptySource();
            p.kits18[club.teamId] = kit ? loosePictureOrEmpty(w, *kit) : emptySource();
        }
        if (leagueDone) leagueDone(static_cast<int32_t>(l));
    }
}

bool loadClubCrest50(World& w, int32_t teamId, std::string_view countryCode, std::string_view teamKey) {
    if (teamId < 0) return false;
    auto& crests = w.pictures.crests50;
    // The array is indexed by team id, so id 7 needs at least 8 entries.
    growTo(crests, static_cast<size_t>(teamId) + 1);
    const auto rel = picturePath("znaky50", countryCode, teamKey, "png");
    PictureRef entry = rel ? loosePictureOrEmpty(w, *rel) : nullptr;
    // Here a missing picture becomes null instead of the shared empty entry, and a crest loaded
    // earlier is cleared too, so a filled slot holds a real file path.
    if (!entry || entry->file.empty()) {
        crests[teamId] = nullptr;
        return false;
    }
    crests[teamId] = std::move(entry);
    return true;
}

void clearPictureArrays(World& w) {
    auto& p = w.pictures;
    // clear drops the references but keeps each array's capacity, which pictureArraysBytes still
    // counts.
    for (auto* v : {&p.crests22, &p.crests50, &p.kits18, &p.flags10, &p.flags14, &p.flags24}) v->clear();
    ++p.generation;
}

}  // namespace kvr
