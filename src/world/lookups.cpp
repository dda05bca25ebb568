/*
 * Finds teams, leagues, countries and players in the world state, mostly by plain scans over
 * tables whose real entries start at 1. Functions that need the world but take none as a parameter
 * use the one from world(). A team id leads to a key in the team directory, and the key leads on
 * to the name, league or country, which is how teamSummary fills its record. Index lookups answer
 * a miss with a value the caller must check, while teamKeyOf, teamNameOf and countryByCode raise.
 * The only direct writes to the world are in rederiveClubsPlayingAbroad and addRecentTeam.
 */
#include "world/lookups.h"
#include "world/position_name.h"

#include <algorithm>

#include "core/error.h"
#include "core/strings.h"
#include "world/collation.h"
#include "world/formatting.h"
#include "world/squad_tactics.h"
#include "world/strength.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace kvr {
namespace {

constexpr int32_t kLastActiveSlot = 24;
constexpr int32_t kRecentTeamsMax = 25;

// Clubs of a league row range, never past the rows the table holds.
int32_t lastRow(const Tliga& league) {
    // Row 0 is not part of clubCount, so the highest usable row is the size minus one. An empty
    // table gives -1, and loops that start at 1 then do not run.
    return std::min<int32_t>(league.clubCount, static_cast<int32_t>(league.clubs.size()) - 1);
}

// Slots 1..clubCount of the current league, never past the active slots.
int32_t lastCurrentSlot() {
    // A negative club count becomes 0, which leaves loops from slot 1 with nothing to do.
    return std::clamp<int32_t>(world().currentLeague.clubCount, 0, kLastActiveSlot);
}

int32_t lastLeague(const World& w) {
    return std::min<int32_t>(w.leagueCount, static_cast<int32_t>(w.leagues.size()) - 1);
}
int32_t lastLeague() {
    return lastLeague(world());
}

// Index 0 is what the searches return for a miss, so it gives an empty league while the world has
// no leagues at all; otherwise an index outside the table raises. The reference points into the
// world and holds only until its league table is resized.
const Tliga& leagueAt(int32_t index) {
    static const Tliga emptyLeague;
    const World& w = world();
    if (index == 0 && w.leagues.empty()) return emptyLeague;
    if (index < 0 || index >= static_cast<int32_t>(w.leagues.size()))
        raise("Liga č. %d ve světě není.", index);
    return w.leagues[index];
}

// The reference points into the team directory, so it must not be kept across changes to that
// directory. Id 0 is accepted like the others.
const std::string& teamKeyOf(int32_t teamId) {
    const World& w = world();
    if (teamId < 0 || teamId >= static_cast<int32_t>(w.teamKeys.size()))
        raise("Tým s id %d ve světě není.", teamId);
    return w.teamKeys[teamId].str();
}

const std::string& teamNameOf(std::string_view key) {
    const auto& names = world().teamNames;
    const auto it = names.find(std::string(key));
    if (it == names.end()) raise("Key \"%s\" not found", std::string(key));
    return it->second;
}

// An unknown code already raises inside get; the range check below it covers an id that the map
// knows but the country table does not hold.
const Tcountry& countryByCode(std::string_view code) {
    const World& w = world();
    const int32_t id = w.countryCodeMap.get(std::string(code));
    if (id < 0 || id >= static_cast<int32_t>(w.countries.size())) raise("Země č. %d ve světě není.", id);
    return w.countries[id];
}

// The text after the first n characters ("cze1" from 3 -> "1").
std::string_view afterChars(std::string_view text, size_t n) {
    // Steps over whole UTF-8 characters, not bytes, so an accented letter counts once. A text
    // shorter than n characters gives an empty view, and the result points into the caller's text.
    size_t pos = 0;
    for (size_t i = 0; i < n && pos < text.size(); ++i) decodeUtf8(text, pos);
    return text.substr(pos);
}

// The characters of a league code after its country code: the division number.
std::string_view divisionDigits(std::string_view code) {
    return afterChars(code, 3);
}

// Sums as int, so four byte-sized ratings cannot overflow, and rounds down: 70, 71, 71 and 71 give
// 283 / 4 = 70.
uint8_t meanOfFour(int a, int b, int c, int d) {
    return static_cast<uint8_t>((a + b + c + d) / 4);
}

}  // namespace

// --- Active slots ---

int32_t activeSlotOfTeam(std::string_view teamKey) {
    // Searches the fixed range of slots whatever the current league's size, unlike
    // isCurrentLeagueTeam, which stops at its club count.
    const World& w = world();
    int32_t found = 0;
    for (int32_t s = 0; s <= kLastActiveSlot; ++s) {
        if (w.leagueTeams[s].key == teamKey) found = s;
    }
    return found;
}

int32_t activeSlotByTeamName(std::string_view text) {
    const World& w = world();
    int32_t found = 0;
    for (int32_t s = 0; s <= kLastActiveSlot; ++s) {
        if (w.leagueTeams[s].name == text || w.leagueTeams[s].shortName == text) found = s;
    }
    return found;
}

int32_t activeSlotOfLeagueRow(int32_t leagueIndex, int32_t row) {
    const Tliga& league = leagueAt(leagueIndex);
    if (row < 0 || row >= static_cast<int32_t>(league.clubs.size()))
        raise("Liga nemá %d. řádek tabulky.", row);
    const std::string& name = league.clubs[row].name;
    const World& w = world();
    int32_t found = 0;
    // The bound comes from the league asked about, not from the current one: 16 clubs search slots
    // 1..16, and 30 clubs stop at slot 24.
    const int32_t last = std::clamp<int32_t>(league.clubCount, 0, kLastActiveSlot);
    for (int32_t s = 1; s <= last; ++s) {
        if (w.leagueTeams[s].name.str() == name) found = s;
    }
    return found;
}

bool isCurrentLeagueTeam(int32_t teamId) {
    const World& w = world();
    for (int32_t s = 1; s <= lastCurrentSlot(); ++s) {
        if (w.leagueTeams[s].id == teamId) return true;
    }
    return false;
}

int32_t playerSlotByName(const Ttym& team, std::string_view name) {
    for (int32_t s = 1; s <= kSquadSize; ++s) {
        // Both forms of the name are tried because callers may hold either the stored text or the
        // one shown on screen.
        const std::string& stored = team.players[s].name;
        if (stored == name || playerDisplayName(stored) == name) return s;
    }
    return 0;
}

// --- Leagues ---

int32_t leagueIndexByCode(std::string_view code) {
    return leagueIndexByCode(world(), code);
}

int32_t leagueIndexByCode(const World& w, std::string_view code) {
    const std::string lower = toLower(code);
    int32_t found = 0;
    for (int32_t i = 1; i <= lastLeague(w); ++i) {
        if (toLower(w.leagues[i].code.str()) == lower) found = i;
    }
    return found;
}

int32_t leagueIndexByCode(const Tliga& league) {
    return leagueIndexByCode(league.code.str());
}

const Tliga& leagueOfTeam(std::string_view teamKey) {
    // The index is searched with a lower-case key, so whoever fills teamLeagueIndex must store its
    // keys in lower case. leagueIndexOfTeamKey below scans the tables with exact case instead, and
    // returns 0 where this raises.
    const std::string key = toLower(teamKey);
    const auto& index = world().teamLeagueIndex;
    const auto it = index.find(key);
    if (it == index.end()) raise("Key \"%s\" not found", key);
    return leagueAt(it->second);
}

int32_t leagueIndexOfTeamKey(std::string_view teamKey) {
    const World& w = world();
    // The scan does not stop at a hit, so a key listed in several leagues gives the one with the
    // highest index.
    int32_t found = 0;
    for (int32_t i = 1; i <= lastLeague(); ++i) {
        const Tliga& league = w.leagues[i];
        for (int32_t r = 1; r <= lastRow(league); ++r) {
            if (league.clubs[r].key == teamKey) found = i;
        }
    }
    return found;
}

int32_t clubMoneyLevel(const Tliga& league, const Ttym& club) {
    return league.code == "jine" ? formulaLevel(club.level) : league.level;
}

int32_t teamLeagueLevel(const Ttym& team) {
    return clubMoneyLevel(leagueOfTeam(team.key.str()), team);
}

namespace {
// The first exact match wins here, whereas leagueIndexByCode ignores letter case and takes the
// last. The pointer leads into the world's league table and is null when no code matches.
const Tliga* firstLeagueWithCode(std::string_view code) {
    const World& w = world();
    for (int32_t i = 1; i <= lastLeague(); ++i) {
        if (w.leagues[i].code == code) return &w.leagues[i];
    }
    return nullptr;
}
}  // namespace

// An unknown league and an unknown club both give an empty key, so the caller cannot tell them
// apart.
std::string leagueTeamKeyByName(std::string_view leagueCode, std::string_view clubName) {
    const Tliga* league = firstLeagueWithCode(leagueCode);
    std::string key;
    if (!league) return key;
    for (int32_t r = 1; r <= lastRow(*league); ++r) {
        if (league->clubs[r].name == clubName) key = league->clubs[r].key.str();
    }
    return key;
}

int32_t leagueRowByNameOrKey(const Tliga& league, std::string_view text) {
    // Only the code of the passed league is used; the rows searched are those of the world's own
    // league with that code. For a changed copy of a league the row refers to the world's table,
    // not to the copy.
    const Tliga* found = firstLeagueWithCode(league.code.str());
    if (!found) return 0;
    int32_t row = 0;
    for (int32_t r = 1; r <= lastRow(*found); ++r) {
        if (found->clubs[r].name == text || found->clubs[r].key == text) row = r;
    }
    return row;
}

int32_t leagueRowOfTeamId(const Tliga& league, int32_t teamId) {
    // Searches the rows of the passed record itself, so it also works on a league that is not
    // stored in the world.
    for (int32_t r = 1; r <= lastRow(league); ++r) {
        if (league.clubs[r].teamId == teamId) return r;
    }
    return 0;
}

int32_t leagueRowOfTeamKey(const Tliga& league, std::string_view teamKey) {
    for (int32_t r = 1; r <= lastRow(league); ++r) {
        if (league.clubs[r].key == teamKey) return r;
    }
    return 0;
}

int32_t leagueTier(const Tliga& league) {
    const std::optional<int32_t> tier = leagueTier(world(), league);
    if (!tier) raise("Postupy a sestupy ligy %s se točí v kruhu.", league.code.str());
    return *tier;
}

std::optional<int32_t> leagueTier(const World& w, const Tliga& league) {
    // Follow the promotion chain; a chain longer than the number of leagues must loop. A target that
    // names no league ends it.
    int32_t tier = 1;
    // For a second league whose target has no target of its own, one step is taken and the tier is
    // 2. The starting league need not be stored in w, since only its targets are followed there.
    const Tliga* current = &league;
    while (!current->promotionTargets.empty()) {
        // With 3 leagues the walk gives up when the tier reaches 5, more steps than a chain
        // without repeats can take.
        if (tier > w.leagueCount + 1) return std::nullopt;
        const int32_t next = leagueIndexByCode(w, current->promotionTargets.str());
        // The target still counts as one level above, even though no such league exists to go on
        // from.
        if (next < 1) return tier + 1;
        current = &w.leagues[size_t(next)];
        ++tier;
    }
    return tier;
}

int32_t leagueDivision(const Tliga& league) {
    return divisionFromLeagueCode(league.code.str());
}

int32_t divisionFromLeagueCode(std::string_view code) {
    // For "cze2" the text after the country code is "2", so the division is 2. The pseudo-league
    // "jine" leaves "e", which is no number and raises; use tryDivisionFromLeagueCode where such
    // codes can occur.
    return strToInt(divisionDigits(code));
}

std::optional<int32_t> tryDivisionFromLeagueCode(std::string_view code) {
    return tryStrToInt(divisionDigits(code));
}

int32_t leagueRegion(const Tliga& league) {
    return countryByCode(league.country.str()).region;
}

// --- Countries ---

int32_t countryIndex(std::string_view code) {
    return world().countryCodeMap.find(std::string(code));
}

std::vector<std::vector<std::string>> clubsPlayingAbroad(const World& w) {
    // One list per country, at the country's own index, which rederiveClubsPlayingAbroad relies on
    // when it walks both side by side.
    std::vector<std::vector<std::string>> abroad(w.countries.size());
    for (int32_t l = 1; l <= w.leagueCount && size_t(l) < w.leagues.size(); ++l) {
        const Tliga& league = w.leagues[size_t(l)];
        // The last league is taken as the one of the other clubs. Its clubs are listed whatever
        // country they have, so the league must stay at index leagueCount.
        const bool other = l == w.leagueCount;
        for (int32_t r = 1; r <= league.clubCount && size_t(r) < league.clubs.size(); ++r) {
            const TLeagueClub& club = league.clubs[size_t(r)];
            if (!other && toLower(club.country.str()) == toLower(league.country.str())) continue;
            // A club whose country the world does not know is left out instead of raising.
            const int32_t c = w.countryCodeMap.find(club.country.str());
            if (c >= 0 && size_t(c) < abroad.size()) abroad[size_t(c)].push_back(club.key.str());
        }
    }
    return abroad;
}

void rederiveClubsPlayingAbroad(World& w) {
    // Worked out in full before any country is changed. Keys no longer abroad are then erased and
    // new ones appended: held A, B, C against a current C, D, A becomes A, C, D.
    const std::vector<std::vector<std::string>> abroad = clubsPlayingAbroad(w);
    for (size_t i = 0; i < w.countries.size(); ++i) {
        const std::vector<std::string>& now = abroad[i];
        auto& keys = w.countries[i].otherClubKeys;
        std::erase_if(
            keys, [&](const Text<20>& k) { return std::find(now.begin(), now.end(), k.str()) == now.end(); });
        for (const std::string& k : now)
            if (std::none_of(keys.begin(), keys.end(), [&](const Text<20>& held) { return held.str() == k; }))
                keys.push_back(k);
    }
}

std::string nationalityName(std::string_view code, bool raiseIfUnknown) {
    const World& w = world();
    const int32_t index = countryIndex(code);
    if (index >= 0 && index < static_cast<int32_t>(w.countries.size())) return w.countries[index].name.str();
    if (raiseIfUnknown) raise("Zeme %s neni v narodnich tymech", std::string(code));
    return {};
}

std::string nationalityNameOrRaise(std::string_view code) {
    return nationalityName(code, true);
}

std::string nationalStadiumInfo(std::string_view countryCode, std::string_view key) {
    const Tcountry& c = countryByCode(countryCode);
    return key == "n" ? c.stadiumName.str() : std::to_string(c.stadiumCapacity);
}

std::string shownCountry(const Ttym& team) {
    return team.altCountry.empty() ? team.country.str() : team.altCountry.str();
}

std::string secondCountryOfTeam(const World& w, int32_t teamId) {
    // Ids below clubTeamCount are the clubs, and 0 stands for no team, so regional, extra and
    // national teams end here with an empty answer.
    if (teamId < 1 || teamId >= w.clubTeamCount || size_t(teamId) >= w.teamKeys.size()) return {};
    const std::string& key = w.teamKeys[size_t(teamId)].str();
    // A stored record decides alone: when it has no second country the answer is empty, and the
    // active slots are not asked. They serve only clubs without a stored record.
    if (const auto it = w.teamStore.find(key); it != w.teamStore.end() && it->second)
        return it->second->team().altCountry.str();
    for (size_t s = 1; s < w.leagueTeams.size(); ++s)
        if (w.leagueTeams[s].id == teamId) return w.leagueTeams[s].altCountry.str();
    return {};
}

std::string shownCountry(const World& w, const TMatchTeam& side) {
    if (std::string second = secondCountryOfTeam(w, side.teamId); !second.empty()) return second;
    if (!side.country.empty()) return side.country.str();
    try {
        // teamSummary reads world() and not w, so this last resort fits only when w is that same
        // world.
        return teamSummary(side.teamId).country.str();
    } catch (const std::exception&) {
        return "";  // a team the world does not know has no flag
    }
}

// --- Teams by id ---

int32_t teamIndexByKey(std::string_view teamKey) {
    const auto& keys = world().teamKeys;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i] == teamKey) return static_cast<int32_t>(i);
    }
    return 0;
}

bool isNationalTeam(int32_t teamId) {
    const World& w = world();
    // Ids from clubTeamCount up also cover regional and extra teams, so the range alone proves
    // nothing. The key settles it below, because a national team's key is its country's code.
    if (teamId < w.clubTeamCount || teamId < 0 || teamId >= static_cast<int32_t>(w.teamKeys.size()))
        return false;
    return w.countryCodeMap.contains(w.teamKeys[teamId].str());
}

bool isNationalTeamId(const World& w, int32_t teamId) {
    // Goes by the ids the countries hold and not by keys. The test for a positive id keeps 0, the
    // mark of a country without a national team, from matching.
    return teamId > 0 && std::any_of(w.countries.begin(), w.countries.end(),
                                     [teamId](const Tcountry& c) { return c.nationalTeamId == teamId; });
}

bool isNationalTeamSeason(const World& w, const Tsezona& season) {
    return isNationalTeamId(w, season.teamId);
}

// Fills the summary in one of three ways: a club from its league row, a regional or extra team
// from its country's lists, and anything else as a national team from the country's ratings.
// Fields that a branch does not set keep their defaults; level, for one, is set for clubs only.
TteamSummary teamSummary(int32_t teamId) {
    const World& w = world();
    const std::string& key = teamKeyOf(teamId);
    TteamSummary s;
    if (teamId < w.clubTeamCount) {
        s.name = teamNameOf(key);
        const Tliga& league = leagueOfTeam(key);
        const int32_t row = leagueRowOfTeamId(league, teamId);
        if (row >= static_cast<int32_t>(league.clubs.size())) raise("Tým %s nemá řádek ve své lize.", key);
        const TLeagueClub& club = league.clubs[row];
        s.country = utf8Left(club.country.str(), 3);
        s.kind = league.code.str();
        s.tier = static_cast<uint8_t>(leagueTier(league));
        // The other clubs share no common league level, so each one's own is read from its stored
        // record, which must exist.
        if (league.code == "jine") {
            const auto it = w.teamStore.find(key);
            if (it == w.teamStore.end() || !it->second) raise("Key \"%s\" not found", key);
            s.level = static_cast<uint8_t>(it->second->team().level);
        } else {
            s.level = static_cast<uint8_t>(league.level);
        }
        // The division rounds down, so a strength of 1551 gives 70. The result fits the byte only
        // while the strength stays below 5632.
        s.averageSkill = static_cast<uint8_t>(club.strength / 22);
        return s;
    }
    const bool regional = key.find("regio_") != std::string::npos;
    if (regional || key.find("extra_") != std::string::npos) {
        // Such a key is three characters of country code, then "regio_" or "extra_", then the
        // index: "czeregio_4" gives country "CZE" and entry 4. Both words are six characters long,
        // so skipping nine suits either; a new kind of another length would need its own offset.
        const int32_t n = strToInt(afterChars(key, 9));
        const std::string code = toUpper(utf8Left(key, 3));
        const Tcountry& c = countryByCode(code);
        const auto& list = regional ? c.regionalTeams : c.extraTeams;
        // The number is used directly as an index, so 0 is a valid entry and the list's size is
        // already out of range.
        if (n < 0 || n >= static_cast<int32_t>(list.size()))
            raise("Tým %s chybí v seznamu týmů své země.", key);
        const TTeamDescriptor& d = list[n];
        s.country = code;
        s.kind = regional ? "regio" : "extra";
        if (regional) s.tier = static_cast<uint8_t>(d.level);
        s.name = teamNameOf(key);
        s.secondName = s.name.str();
        s.averageSkill = meanOfFour(d.strengths[0], d.strengths[1], d.strengths[2], d.strengths[3]);
        return s;
    }
    // Every key left over is read as a country code, and one that no country has raises here.
    const Tcountry& c = countryByCode(key);
    s.country = c.code.str();
    s.kind = "repre";
    s.name = c.name.str();
    s.secondName = c.name.str();
    s.averageSkill =
        meanOfFour(c.ratings.goalkeeper, c.ratings.defenders, c.ratings.midfielders, c.ratings.forwards);
    return s;
}

// --- Reserve teams ---

bool isReserveTeamOf(const Ttym& a, const Ttym& b) {
    // The direction matters: a team with key "abc-2" is the reserve of "abc", and swapping the
    // arguments gives false.
    return a.key.str() == b.key.str() + "-2";
}

bool hasReserveSuffix(std::string_view teamKey) {
    return teamKey.ends_with("-2");
}

bool isReserveTeamName(std::string_view name) {
    // In a name "-2" counts anywhere, while hasReserveSuffix accepts it only at the end of a key.
    // The space before "B" keeps names that merely end in that letter from matching.
    return name == "FC Rezerva" || name.ends_with(" B") || name.find("-2") != std::string_view::npos ||
           name.starts_with("Jong ");
}

bool isReserveTeamId(std::string_view teamKey) {
    // The suffix is tested first, so a key ending in "-2" needs no entry among the team names; the
    // name lookup, which can raise, runs only for other keys.
    return hasReserveSuffix(teamKey) || isReserveTeamName(teamNameOf(teamKey));
}

bool isReserveTeam(int32_t teamId) {
    return isReserveTeamId(teamKeyOf(teamId));
}

// --- Players and positions ---

const char* positionName(std::string_view letter) {
    if (letter == "B") return "Brankář";
    if (letter == "O") return "Obránce";
    if (letter == "Z") return "Záložník";
    // Any other letter, an empty one included, counts as a forward, in line with index 3 from
    // positionIndex.
    return "Útočník";
}

std::string positionLetter(std::string_view text) {
    if (text.empty()) return {};
    // Only the first character is looked at, so a whole word such as "Brankář" gives "B". Unlike
    // positionIndex, an unknown start gives an empty text and not a forward.
    const char c = text.front();
    return c == 'B' || c == 'O' || c == 'U' || c == 'Z' ? std::string(1, c) : std::string();
}

int32_t positionIndex(std::string_view letter) {
    if (letter == "B") return 0;
    if (letter == "O") return 1;
    if (letter == "Z") return 2;
    return 3;
}

int32_t playerPositionIndex(const Thrac& player) {
    return positionIndex(player.position.str());
}

std::string positionLetterByIndex(int32_t index) {
    // Undoes positionIndex for the four known letters; an index out of range gives "U".
    switch (index) {
        case 0:
            return "B";
        case 1:
            return "O";
        case 2:
            return "Z";
        default:
            return "U";
    }
}

int32_t playerSkillSum(const Thrac& player) {
    return player.fs + player.ts;
}

bool hasMovedThisSeason(const Thrac& player) {
    // Only the last career entry is looked at, and a comma in its club text marks the move: "A"
    // gives false, "A, B" gives true. The empty test must stay first, as back() on an empty career
    // is undefined.
    return !player.career.empty() && player.career.back().club.str().find(',') != std::string::npos;
}

// --- Negotiations ---

namespace {

// Player name + club key. Strings are built without + and char-pointer assignment, which gcc 12
// warns about falsely here.
std::string joined(const std::string& a, const std::string& b) {
    std::string s;
    s.reserve(a.size() + b.size());
    return s.append(a).append(b);
}

}  // namespace

// Adds to the index without clearing it, so the caller passes an empty map for a fresh one. An
// entry written later replaces an earlier one with the same key.
void buildNegotiationIndex(std::unordered_map<std::string, std::string>& index, bool withSales) {
    const World& w = world();
    for (int32_t s = 1; s <= lastCurrentSlot(); ++s) {
        const Ttym& t = w.leagueTeams[s];
        const std::string& own = t.key.str();
        // Stops at the first empty slot, so the filled slots must stand together at the front; an
        // entry behind a gap would not be indexed. The same holds for the sales and swaps below.
        for (int i = 1; i <= kPurchaseSlots && !t.purchases[i].player.empty(); ++i) {
            index[joined(t.purchases[i].player.str(), t.purchases[i].club.str())] = own;
        }
        if (withSales) {
            for (int i = 1; i <= kSaleSlots && !t.sales[i].player.empty(); ++i) {
                // Shares its key with another team's purchase of the same player from this club,
                // so of the two the team in the higher slot leaves its value.
                index[joined(t.sales[i].player.str(), own)] = std::string(1, 'x');
            }
        }
        for (int i = 1; i <= kSwapSlots && !t.swaps[i].ownPlayer.empty(); ++i) {
            const SwapSlot& swap = t.swaps[i];
            // A swap is entered from both sides: when A gives P for Q of club B, "PA" leads to "B"
            // and "QB" leads to "A".
            index[joined(swap.ownPlayer.str(), own)] = swap.club.str();
            index[joined(swap.partnerPlayer.str(), swap.club.str())] = own;
        }
    }
}

// Looks first for another team buying the player from this one, then through the swaps of all
// current teams, so a purchase takes precedence over a swap. Unlike buildNegotiationIndex it
// visits every slot and does not stop at an empty one.
std::string findNegotiatingTeam(std::string_view playerName, const Ttym& team) {
    const World& w = world();
    const int32_t last = lastCurrentSlot();
    for (int32_t s = 1; s <= last; ++s) {
        const Ttym& other = w.leagueTeams[s];
        if (other.key.str() == team.key.str()) continue;
        for (int i = 1; i <= kPurchaseSlots; ++i) {
            // The name alone is not enough for a purchase: the selling club must be this team, as
            // another club may have a player of the same name.
            const PurchaseSlot& p = other.purchases[i];
            if (p.club.str() == team.key.str() && p.player == playerName) return other.key.str();
        }
    }
    for (int32_t s = 1; s <= last; ++s) {
        // The passed record stands in for the stored one with the same key, so swaps in a working
        // copy count before it is written back.
        const Ttym& t = w.leagueTeams[s].key.str() == team.key.str() ? team : w.leagueTeams[s];
        for (int i = 1; i <= kSwapSlots; ++i) {
            if (t.swaps[i].ownPlayer == playerName) return t.swaps[i].club.str();
            if (t.swaps[i].partnerPlayer == playerName) return t.key.str();
        }
    }
    return {};
}

// --- Other ---

UserTeamIds userTeamIds(const World& w) {
    UserTeamIds ids;
    // Slot 0 counts as no team, so own stays -1 for it and for a slot outside the table.
    if (w.userTeamSlot >= 1 && size_t(w.userTeamSlot) < w.leagueTeams.size())
        ids.own = w.leagueTeams[size_t(w.userTeamSlot)].id;
    const int32_t c = w.countryCodeMap.find(w.currentLeague.country.str());
    // The national teams follow the clubs in the directory: 0 means none was set up.
    if (c >= 0 && size_t(c) < w.countries.size() && w.countries[size_t(c)].nationalTeamId > 0)
        ids.country = w.countries[size_t(c)].nationalTeamId;
    return ids;
}

void addRecentTeam(std::string_view teamKey) {
    auto& recent = world().recentTeams;
    // Copied before anything moves, because the passed view may point to an entry of this very
    // list.
    const Text<20> key(teamKey);
    auto it = std::find(recent.begin(), recent.end(), key);
    if (it == recent.end()) {
        // A new key gets a blank entry at the end until the list holds 25; from then on the last
        // entry is overwritten. The iterator is taken afterwards because growing the list can
        // invalidate the old one.
        if (static_cast<int32_t>(recent.size()) < kRecentTeamsMax) recent.emplace_back();
        it = recent.end() - 1;  // the last entry drops off
    }
    // Shifts the entries before the found one back by one place and frees the front: with A, B, C,
    // adding C gives C, A, B. Entries behind it stay where they are.
    std::move_backward(recent.begin(), it, it + 1);
    recent.front() = key;
}

// --- Teams by key ---

std::string teamShortName(std::string_view teamKey) {
    Ttym team;
    findTeam(teamKey, team);
    return team.shortName.str();
}

bool hasTooFewPlayers(const Ttym& team) {
    return countRegularPlayers(team) <= 16;
}

// --- Coefficient rankings ---

namespace {

std::vector<int32_t> rankCountries(size_t firstSeason, size_t lastSeason, bool skipUnranked) {
    const World& w = world();
    std::vector<TsortItem> pairs;
    if (w.regions.empty()) return {};
    for (const int32_t index : w.regions[0].countries) {
        const Tcountry& country = w.countries.at(size_t(index));
        const auto& texts = country.coefficients;
        // A country without any coefficient text is left out together with those marked "x".
        if (skipUnranked && (texts.empty() || texts[0] == "x")) continue;
        int32_t sum = 0;
        // Seasons beyond the stored texts add nothing, so a country with a short history is ranked
        // by what it has.
        for (size_t season = firstSeason; season <= lastSeason && season < texts.size(); ++season)
            sum += parseThousandths(texts[season].str());
        // The sort compares texts, so the sum is padded with zeros to make text order follow
        // number order; unpadded, "12000" would come before "9500".
        pairs.push_back({index, zeroPadInt(sum)});
    }
    sortPairsCollated(pairs);
    std::vector<int32_t> ranking;
    // The sort is ascending, so reading it from the end puts the highest sum first.
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) ranking.push_back(it->key);
    return ranking;
}

}  // namespace

std::vector<int32_t> rankCountriesByCoefficient() {
    return rankCountries(0, 4, true);
}
std::vector<int32_t> rankCountriesByNextCoefficient() {
    // The window moves on by one season, leaving out text 0. That is also the text that carries
    // the "x" mark, and countries with it are kept here.
    return rankCountries(1, 5, false);
}

}  // namespace kvr
