/*
 * Finds the picture of the kit a team or player wears and reads colours out of a sample of such a
 * picture. For the path, candidate names are listed from the most specific on, the first usable
 * one wins, and a default kit closes the list. For the colours, sampled pixels are either sorted
 * into letters, which serve to detect two teams dressed alike, or counted to find the most
 * frequent colour. The callers supply the functions that judge a picture, so no image is decoded
 * here.
 */
#include "match/kits.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/error.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/picture_files.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Colours are packed with red in the lowest byte, then green, then blue; hexToColour builds them
// the same way.
int red(uint32_t c) {
    return int(c & 0xFF);
}
int green(uint32_t c) {
    return int((c >> 8) & 0xFF);
}
int blue(uint32_t c) {
    return int((c >> 16) & 0xFF);
}

// Pixels of the kit's outline, the transparent corners and plain white glare are not the kit.
bool skipped(const KitSample& s, int i) {
    // Cells never set in the sample count as transparent. The limits are narrow: (1, 1, 1) is
    // skipped, while (2, 2, 2) is still kit.
    if (!s.present[size_t(i)]) return true;
    const uint32_t c = s.color[size_t(i)];
    const int r = red(c), g = green(c), b = blue(c);
    if (r == 49 && g == 49 && b == 49) return true;
    if (r < 2 && g < 2 && b < 2) return true;
    return r > 253 && g > 253 && b > 253;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::filesystem::path inGraphics(const World& w, std::string_view relative) {
    return std::filesystem::path(w.graphicsFolder) / std::string(relative);
}

// The first candidate that exists and can be shown (a running scenario's copy first), else the
// default kit.
std::filesystem::path firstKit(const World& w, const std::vector<std::string>& candidates, int32_t teamId,
                               const KitShows& shows) {
    // An empty shows function accepts any picture that is found.
    for (const std::string& relative : candidates)
        if (const auto found = findLoosePicture(w, relative); found && (!shows || shows(*found)))
            return *found;
    // The last digit of the id picks the default kit, and abs keeps it in 0..9 for negative ids:
    // -37 gives 7. This kit isn't put to shows, and its path is returned even if no file was
    // found, so callers always get a path.
    const std::string fallback = defaultKitPath(std::abs(teamId % 10), 60);
    if (const auto found = findLoosePicture(w, fallback)) return *found;
    return inGraphics(w, fallback);
}

bool isNationalKey(const World& w, std::string_view key) {
    const std::string k(key);
    // The key is checked before get and the index before the array access; a country without a
    // name doesn't count as national.
    if (k.empty() || !w.countryCodeMap.contains(k)) return false;
    const int32_t index = w.countryCodeMap.get(k);
    return index >= 0 && size_t(index) < w.countries.size() && !w.countries[size_t(index)].name.empty();
}

// A national team's kit by its key as written, then in lower case (the folder's spelling).
void addNationalCandidates(std::vector<std::string>& out, std::string_view key) {
    out.push_back("dresy60/repre/" + std::string(key) + ".png");
    const std::string lower = toLower(key);
    if (lower != key) out.push_back("dresy60/repre/" + lower + ".png");
}

// The order is the preference, as firstKit stops at the first hit. A national key yields only
// national pictures. The picture named after the team is added last, for keys with an underscore
// or when the caller wants it for every team.
std::vector<std::string> kitCandidates(const World& w, const Ttym& team, bool regionalForEveryTeam) {
    std::vector<std::string> out;
    const std::string& key = team.key.str();
    if (isNationalKey(w, key)) {
        addNationalCandidates(out, key);
        return out;
    }
    const std::string country = team.country.str();
    out.push_back("dresy60/" + country + "/" + key + ".png");
    if (regionalForEveryTeam || key.find('_') != std::string::npos)
        out.push_back("dresy60/" + country + "/" + pictureKeyRegio(team.name.str()) + ".png");
    return out;
}

}  // namespace

void KitSample::set(int x, int y, uint32_t bgr) {
    const int dx = x - kLeft, dy = y - kTop;
    // Points outside the sampled window are ignored, so a caller may pass every pixel of a
    // picture.
    if (dx < 0 || dx >= kWidth || dy < 0 || dy >= kHeight) return;
    // Cells are stored column by column, so the loops over the sample run down each column before
    // moving right.
    const size_t i = size_t(dx * kHeight + dy);
    color[i] = bgr;
    present[i] = true;
}

KitSample KitSample::uniform(uint32_t bgr) {
    KitSample s;
    s.color.fill(bgr);
    s.present.fill(true);
    return s;
}

std::string classifyKitColours(const KitSample& sample) {
    // Counters in the order of the result: b, w, r, a, g, u, y.
    static constexpr char kLetters[] = {'b', 'w', 'r', 'a', 'g', 'u', 'y'};
    enum { black, white, redC, lightBlue, greenC, blueC, yellow };
    std::array<int, 7> count{};
    for (int i = 0; i < KitSample::kCount; ++i) {
        if (skipped(sample, i)) continue;
        const uint32_t c = sample.color[size_t(i)];
        const int r = red(c), g = green(c), b = blue(c);
        // The first matching test wins. (210, 210, 40) fails white for its low blue and becomes
        // yellow, since green is above 120; (200, 30, 30) becomes red. (110, 180, 230) passes all
        // the stronger tests by and ends as light blue. Mid tones matching nothing aren't counted.
        if (r < 50 && g < 50 && b < 50)
            ++count[black];
        else if (r > 200 && g > 200 && b > 200)
            ++count[white];
        else if (r > 120 && (g < 80 || b < 80))
            ++count[g > 120 ? yellow : redC];
        else if (g > 120 && (r < 80 || b < 80))
            ++count[greenC];
        else if (b > 120 && (g < 80 || r < 80))
            ++count[blueC];
        else if (b > 195 && r < 125 && g > 165)
            ++count[lightBlue];
    }
    // Each colour with at least 20 pixels gives a letter, always in the same order, so results can
    // be compared as strings: 30 white and 25 red pixels give "wr".
    std::string letters;
    for (size_t k = 0; k < count.size(); ++k)
        if (count[k] >= 20) letters += kLetters[k];
    if (!letters.empty()) return letters;
    // With no colour reaching 20, the largest count decides and a tie goes to the earlier letter.
    // The result is therefore never empty; without any counted pixel it is "b".
    size_t best = 0;
    for (size_t k = 1; k < count.size(); ++k)
        if (count[k] > count[best]) best = k;
    return std::string(1, kLetters[best]);
}

uint32_t dominantKitColour(const KitSample& sample) {
    std::vector<std::pair<uint32_t, int>> seen;  // in order of first appearance
    for (int i = 0; i < KitSample::kCount; ++i) {
        if (skipped(sample, i)) continue;
        const uint32_t c = sample.color[size_t(i)];
        // This drops dark pixels that skipped lets through, such as (3, 1, 1) with its sum of 5.
        if (red(c) + green(c) + blue(c) < 6) continue;
        auto it = std::find_if(seen.begin(), seen.end(), [c](const auto& e) { return e.first == c; });
        if (it == seen.end())
            seen.emplace_back(c, 1);
        else
            ++it->second;
    }
    if (seen.empty()) {
        // Every pixel was passed over, so the last cell's colour stands in, or 0 if that cell is
        // unset.
        const size_t last = KitSample::kCount - 1;
        return sample.present[last] ? sample.color[last] : 0;
    }
    auto best = seen.begin();
    // Only a larger count replaces the best, so on a tie the colour seen first stays.
    for (auto it = seen.begin(); it != seen.end(); ++it)
        if (it->second > best->second) best = it;
    return best->first;
}

// Takes exactly six hex digits in the order red, green, blue, without a prefix: "ff8000" gives
// 255, 128 and 0, packed as 0x0080ff.
std::optional<uint32_t> hexToColour(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    int v[6];
    for (size_t i = 0; i < 6; ++i)
        if ((v[i] = hexDigit(text[i])) < 0) return std::nullopt;
    const uint32_t r = uint32_t(v[0] * 16 + v[1]), g = uint32_t(v[2] * 16 + v[3]),
                   b = uint32_t(v[4] * 16 + v[5]);
    return r | g << 8 | b << 16;
}

uint32_t teamKitColour(const KitSample& sample, const Ttym& team) {
    // The team's own colour has priority; text that isn't a valid colour falls through to the
    // sample.
    if (!team.shirtBackColor.empty())
        if (const auto c = hexToColour(team.shirtBackColor.str())) return *c;
    return dominantKitColour(sample);
}

std::filesystem::path teamKitPath(const World& w, const Ttym& team, std::string_view clashLetters,
                                  const KitLetters& lettersOf, const KitShows& shows) {
    const std::filesystem::path own = firstKit(w, kitCandidates(w, team, false), team.id, shows);
    // A clash means identical letters, so "wr" against "w" is none. lettersOf is called only when
    // there are letters to compare.
    if (clashLetters.empty() || !lettersOf || lettersOf(own) != clashLetters) return own;
    const bool yellow = clashLetters.find('y') != std::string_view::npos;
    const std::filesystem::path alternative =
        inGraphics(w, yellow ? "dresy60/repre/fij.png" : "dresy60/repre/zim.png");
    // If the alternative can't be shown, the team keeps its own kit despite the clash.
    return !shows || shows(alternative) ? alternative : own;
}

std::filesystem::path playerKitPath(const World& w, const Ttym& team, const KitShows& shows) {
    return firstKit(w, kitCandidates(w, team, true), team.id, shows);
}

std::filesystem::path allStarsKitPath(const World& w, int32_t clubId, const KitShows& shows) {
    std::vector<std::string> candidates;
    try {
        const TteamSummary s = teamSummary(clubId);
        // An id outside the key table gives an empty key, which leaves only the picture named
        // after the club.
        const std::string key =
            clubId >= 0 && size_t(clubId) < w.teamKeys.size() ? w.teamKeys[size_t(clubId)].str() : "";
        const std::string country = s.country.str();
        if (!key.empty() && key.find('_') == std::string::npos)
            candidates.push_back("dresy60/" + country + "/" + key + ".png");
        if (!key.empty()) addNationalCandidates(candidates, key);
        candidates.push_back("dresy60/" + country + "/" + pictureKeyRegio(s.name.str()) + ".png");
    } catch (const Error&) {
        // A club the world does not know wears the default kit.
    }
    return firstKit(w, candidates, clubId, shows);
}

bool isAlternativeKit(const std::filesystem::path& kit) {
    const std::string name = kit.filename().string();
    // The folder is compared too, so a club picture of the same name in a country's folder isn't
    // taken for an alternative kit.
    return (name == "zim.png" || name == "fij.png") && kit.parent_path().filename() == "repre";
}

}  // namespace kvr
