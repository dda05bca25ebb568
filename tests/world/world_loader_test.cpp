/*
 * Tests the loading of a world database from disk against an in-memory model of the same generated
 * world. The fixture holds the generated folder, its model and a scratch folder for the whole
 * suite, while the global world is reset around each test. Tests of good data load the shared
 * folder and compare countries, leagues, clubs and players with the model. Tests of bad data work
 * on a private copy, damage one thing in it, load it and compare the error message, which must be
 * a single Czech sentence naming the file. The last tests cover the file listing, the version file
 * and the unpacking of packages, including names and links that lead out of the destination.
 */
#include "world/io/world_loader.h"
#include "world/lookups.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "core/error.h"
#include "core/strings.h"
#include "sample_world.h"
#include "support/grouped_numbers.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "world/io/list_file.h"
#include "world/io/picture_package.h"
#include "world/io/team_file.h"
#include "world/io/token_stream.h"
#include "world/name_lists.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/world_state.h"
#include "world_writer.h"

namespace kvr::test {
namespace {

namespace fs = std::filesystem;
using worldgen::SampleClub;
using worldgen::SampleWorld;

// Text fields compare with model strings as plain strings.
template <class T>
const T& plain(const T& v) {
    // Returns the argument itself, so the reference lives as long as what was passed in. Types
    // without a better overload, such as numbers and enums, come through here.
    return v;
}
template <size_t N>
std::string plain(const Text<N>& t) {
    // Partial ordering prefers this overload to the general template for a Text of any capacity,
    // so two texts of different capacities, or a Text and a std::string, end up as the same type.
    return t.str();
}
inline std::string plain(const char* s) {
    // Without this overload two literals would go through the general template as character
    // arrays, and a literal could not be compared by value with a Text field.
    return s;
}
// Evaluates each argument once and compares the converted values. It continues after a mismatch,
// so checks that later lines depend on, such as sizes before indexing, use ASSERT_EQ instead.
#define EXPECT_SAME(a, b) EXPECT_EQ(plain(a), plain(b))

// Owned by the WorldLoad suite: created in SetUpTestSuite and deleted in TearDownTestSuite. It is
// null outside that span, so scratchRoot() must not be called from a static initialiser.
TempFolder* scratch = nullptr;

fs::path scratchRoot() {
    return scratch->path();
}

std::string fileBytes(const fs::path& p) {
    return readBytesFromFile(p);
}

// Shares one generated world among the tests, since base_ and model_ are set up once per suite.
// Tests must treat the folder at base_ as read-only and take copyOfWorld() for changes, or later
// tests would compare the model with altered files.
class WorldLoad : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        scratch = new TempFolder("loader");
        base_ = sampleWorld();
        // The model has to describe the same world as the files under base_; the comparisons in
        // the tests rest on the two agreeing item by item.
        model_ = new SampleWorld(worldgen::buildSampleWorld(1));
    }
    static void TearDownTestSuite() {
        delete scratch;
        scratch = nullptr;
        delete model_;
        model_ = nullptr;
    }
    // The loaded world is global. Resetting it on both sides keeps one test's clubs and ids out of
    // the next, even when a test stops early at an ASSERT.
    void SetUp() override { resetWorld(); }
    void TearDown() override { resetWorld(); }

    // A private copy of the generated world that a test may damage (its data files: loading reads no
    // pictures).
    fs::path copyOfWorld(const std::string& name) {
        const fs::path dir = scratchRoot() / name;
        // Clears what an earlier use of the same name left behind, so the copy holds no files from
        // a previous damaged world.
        fs::remove_all(dir);
        return copySampleWorld(dir);
    }

    // The generated world's version file gives the folder suffix "-kvr", hence the fixed name
    // here. Country folders lie directly below, with the league folders and league info files
    // inside them.
    static fs::path teams(const fs::path& root) { return root / "update" / "tymy-kvr"; }
    // Looks the country up by its exact upper-case code and returns a reference into model_, valid
    // until the suite is torn down. An unknown code throws, which fails the test at once instead
    // of comparing with a wrong country.
    static const worldgen::SampleCountry& country(const std::string& code) {
        for (const auto& c : model_->countries)
            if (c.code == code) return c;
        throw Error("no country " + code);
    }

    static fs::path base_;
    static SampleWorld* model_;
};

fs::path WorldLoad::base_;
SampleWorld* WorldLoad::model_ = nullptr;

// The clubs in team-id order: leagues in list order, files sorted by name, then the other clubs
// by country folder.
std::vector<std::pair<const SampleClub*, std::string>> clubsInIdOrder(const SampleWorld& m) {
    // Each club is paired with the code of its league, because the id order alone does not tell
    // where one league ends and the next begins. The pointers refer into the model passed in.
    std::vector<std::pair<const SampleClub*, std::string>> out;
    auto sorted = [](std::vector<const SampleClub*> v) {
        // The extension takes part in the comparison because the loader sorts file names, not bare
        // keys. The two orders can differ: "a" sorts before "a-b", but "a-b.tym" sorts before
        // "a.tym", since '-' is a smaller character than '.'.
        std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->key + ".tym" < b->key + ".tym"; });
        return v;
    };
    for (const auto& c : m.countries)
        for (const auto& l : c.leagues) {
            std::vector<const SampleClub*> v;
            for (const auto& k : l.clubs) v.push_back(&k);
            for (auto* k : sorted(v)) out.emplace_back(k, l.code);
        }
    // The map's own key order gives the order of the country folders. Codes are lowered first
    // because the folders carry lower-case names.
    std::map<std::string, std::vector<const SampleClub*>> byFolder;
    for (const auto& k : m.otherClubs) byFolder[toLower(k.country)].push_back(&k);
    // Clubs outside the leagues come after the league clubs and share the code "jine", which is
    // the last league in the loaded table.
    for (auto& [folder, v] : byFolder)
        for (auto* k : sorted(v)) out.emplace_back(k, "jine");
    return out;
}

TEST_F(WorldLoad, GeneratedWorldLoadsWholeAndOfficial) {
    // Collects each progress value the loader reports, so that both the order and the two end
    // points can be checked after the load.
    std::vector<int> progress;
    WorldLoadStage stage{};
    loadWorldDatabase(
        base_, [&](int p) { progress.push_back(p); }, &stage);
    const World& w = world();
    const SampleWorld& m = *model_;

    EXPECT_SAME(stage, WorldLoadStage::Done);
    EXPECT_SAME(w.dataLabel, m.label);
    EXPECT_SAME(w.gameDataLabel, m.label);
    EXPECT_SAME(w.baseYear, m.baseYear);
    EXPECT_SAME(w.teamFolderName, "tymy-kvr");
    EXPECT_SAME(w.scenarioFolderName, "scenare-kvr");
    EXPECT_SAME(w.scenarioFolder, (base_ / "update" / "scenare-kvr").string() + "/");
    EXPECT_TRUE(w.teamStoreLoaded);
    ASSERT_FALSE(progress.empty());
    // Progress may repeat a value but must not go back. Together with the next two checks it has
    // to start at 0 and finish at 100.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_SAME(progress.front(), 0);
    EXPECT_SAME(progress.back(), 100);

    // Countries, regions, coefficients.
    ASSERT_EQ(w.countries.size(), m.countries.size());
    // Guards the test itself: a generator that produced only a few countries would let the loops
    // below pass while checking little.
    EXPECT_GE(m.countries.size(), 30u);
    for (size_t i = 0; i < m.countries.size(); ++i) {
        const auto& c = w.countries[i];
        const auto& s = m.countries[i];
        EXPECT_SAME(c.index, int32_t(i));
        EXPECT_SAME(c.code, s.code);
        EXPECT_SAME(c.name, s.name);
        EXPECT_SAME(c.association, s.association);
        EXPECT_SAME(c.stadiumName, s.stadium);
        EXPECT_SAME(c.stadiumCapacity, s.stadiumCapacity);
        EXPECT_SAME(c.population, s.population);
        EXPECT_SAME(c.ratings.forwards, s.ratings[3]);
        // National teams share the teamNames map with the clubs, under the country's code in lower
        // case. That is why a club key equal to a country code is refused in the damaged-world
        // cases.
        EXPECT_SAME(w.teamNames.at(toLower(s.code)), s.name);
        ASSERT_EQ(c.coefficients.size(), 6u);
        EXPECT_SAME(c.coefficients[5], s.coefficients[5]);
        // The country stores its region as an index into w.regions, so the check goes through that
        // index instead of comparing numbers.
        EXPECT_SAME(w.regions[size_t(c.region)].code, s.region);
    }
    ASSERT_EQ(w.regions.size(), 6u);
    EXPECT_SAME(w.regions[0].code, "uefa");
    EXPECT_SAME(w.regions[0].countries.size(), m.regions[0].members.size());

    // Leagues.
    size_t leagueTotal = 0;
    for (const auto& c : m.countries) leagueTotal += c.leagues.size();
    // The count includes one league that no list file names: "jine", which gathers the clubs
    // outside leagues.
    ASSERT_EQ(w.leagueCount, int32_t(leagueTotal) + 1);
    // Leagues are numbered from 1 and slot 0 stays unused, so the vector is one longer than
    // leagueCount. With 50 listed leagues the count is 51, the vector has 52 entries and "jine"
    // sits at index 51.
    ASSERT_EQ(w.leagues.size(), leagueTotal + 2);
    const Tliga& other = w.leagues[size_t(w.leagueCount)];
    EXPECT_SAME(other.code, "jine");
    EXPECT_SAME(other.name, "Ostatní týmy");
    EXPECT_SAME(other.country, "...");
    EXPECT_SAME(other.clubCount, int32_t(m.otherClubs.size()));
    int32_t li = 0;
    // A rule longer than its count names its targets between its second and last characters.
    auto targets = [](const std::string& rule, const std::string& byDefault) {
        // Three forms of a rule: "2(cze2,cze3)" has 12 characters, so substr(2, 9) gives
        // "cze2,cze3"; a bare "1" falls back to the neighbouring division; a bare "0" moves nobody
        // and has no target.
        return rule.size() > 1 ? rule.substr(2, rule.size() - 3) : rule[0] > '0' ? byDefault : std::string();
    };
    for (const auto& c : m.countries)
        for (size_t ci = 0; ci < c.leagues.size(); ++ci) {
            const auto& l = c.leagues[ci];
            // Incremented before use, so the first league read is number 1. The nested loops must
            // follow the list order, because li is also compared with the index stored in the
            // country.
            const Tliga& g = w.leagues[size_t(++li)];
            SCOPED_TRACE(l.code);
            EXPECT_SAME(g.code, l.code);
            EXPECT_SAME(g.name, l.name);
            EXPECT_SAME(g.country, toLower(c.code));
            EXPECT_SAME(g.countryName, c.name);
            EXPECT_SAME(g.clubCount, int32_t(l.clubs.size()));
            // One more than the number of clubs, because rows are numbered from 1 like the leagues
            // and row 0 is a placeholder.
            EXPECT_SAME(g.clubs.size(), l.clubs.size() + 1);
            EXPECT_SAME(g.level, l.level);
            // The fraction is written as one digit, a slash and one digit, so characters 0 and 2
            // hold the numbers. Longer forms such as "10/1" are refused by the loader, as a
            // damaged-world case shows.
            EXPECT_SAME(g.moneyFraction.numerator, l.moneyFraction[0] - '0');
            EXPECT_SAME(g.moneyFraction.denominator, l.moneyFraction[2] - '0');
            // The cycles follow from the size of the league: 13 clubs or more play 2, 12 or fewer
            // play 4.
            EXPECT_SAME(g.cycles, l.clubs.size() > 12 ? 2 : 4);
            EXPECT_SAME(g.attendancePercent, 100);
            EXPECT_SAME(g.promoted, l.promotion[0] - '0');
            EXPECT_SAME(g.relegated, l.relegation[0] - '0');
            // Without named targets a league promotes to the division one above it and relegates
            // to the one below: division 2 of CZE gives "cze1" here and "cze3" in the next check.
            EXPECT_SAME(g.promotionTargets,
                        targets(l.promotion, toLower(c.code) + std::to_string(l.division - 1)));
            EXPECT_SAME(g.relegationTargets,
                        targets(l.relegation, toLower(c.code) + std::to_string(l.division + 1)));
            // A country lists its leagues by their global number, in the order in which the league
            // list names them.
            EXPECT_SAME(w.countries[size_t(w.countryCodeMap.get(c.code))].leagues.at(ci), li);
        }
    // The setting is looked for in the country's first league only, though it ends up in a field
    // of the country. The conditional expression gives an empty list for a country without
    // leagues, so element 0 is not touched there.
    for (const auto& c : m.countries)
        for (const std::string& setting :
             c.leagues.empty() ? std::vector<std::string>{} : c.leagues[0].settings)
            if (setting.starts_with("$max_dorost=")) {
                // The prefix "$max_dorost=" is 12 characters long, so the number starts at index
                // 12.
                EXPECT_SAME(w.countries[size_t(w.countryCodeMap.get(c.code))].maxYouth,
                            std::stoi(setting.substr(12)));
            }

    // Every club: id, key, store entry, names and indexes.
    const auto order = clubsInIdOrder(m);
    EXPECT_SAME(w.teamStore.size(), order.size());
    // Ids start at 1 and slot 0 of teamKeys is unused. This is an ASSERT because the loop below
    // indexes teamKeys by id.
    ASSERT_EQ(w.teamKeys.size(), order.size() + 1);
    std::map<std::string, int32_t> leagueOf;
    // Runs up to and including leagueCount so that "jine" is in the map as well; the clubs outside
    // leagues are looked up by that code.
    for (int32_t i = 1; i <= w.leagueCount; ++i) leagueOf[w.leagues[size_t(i)].code.str()] = i;
    // A counter for each league, zero when first touched. Raising it before use gives row 1 to the
    // first club, and consecutive rows show that the rows keep the id order.
    std::map<int32_t, int32_t> rowInLeague;
    for (size_t n = 0; n < order.size(); ++n) {
        const auto& [club, code] = order[n];
        // The position in the expected order fixes the id, so a club read out of turn shows up as
        // wrong ids for it and for those after it.
        const int32_t id = int32_t(n) + 1, league = leagueOf.at(code);
        const TLeagueClub& row = w.leagues[size_t(league)].clubs[size_t(++rowInLeague[league])];
        SCOPED_TRACE(club->key);
        EXPECT_SAME(row.teamId, id);
        EXPECT_SAME(row.key, club->key);
        EXPECT_SAME(row.name, club->name);
        EXPECT_SAME(row.country, club->country);
        EXPECT_SAME(w.teamKeys[size_t(id)], club->key);
        EXPECT_SAME(w.teamNames.at(club->key), club->name);
        EXPECT_SAME(w.teamLeagueIndex.at(club->key), league);
        // The team store is keyed by the club's key, while rows and teamKeys go by id; comparing
        // both sides shows that the two ways of reaching a club agree.
        const Ttym& t = w.teamStore.at(club->key)->team();
        EXPECT_SAME(t.id, id);
        EXPECT_SAME(t.altCountry, club->altCountry);
        // A club outside the leagues keeps the division from its own file. For a league club the
        // level comes from the league's code.
        EXPECT_SAME(t.level, code == "jine" ? club->division : divisionFromLeagueCode(code));
    }

    // Clubs of another country: the guest in a league and every club outside leagues.
    const std::string guest = country("ENG").leagues.front().clubs.back().key;
    const auto& sco = w.countries[size_t(w.countryCodeMap.get("SCO"))].otherClubKeys;
    EXPECT_TRUE(std::any_of(sco.begin(), sco.end(), [&](const auto& k) { return k.str() == guest; }));
    const auto& nor = w.countries[size_t(w.countryCodeMap.get("NOR"))].otherClubKeys;
    EXPECT_SAME(nor.size(), size_t(worldgen::kOtherClubsOfRankedCountries));
    // A country whose clubs all play in its own leagues must have an empty list, so league clubs
    // at home are not counted as other clubs.
    EXPECT_TRUE(w.countries[size_t(w.countryCodeMap.get("CZE"))].otherClubKeys.empty());
}

TEST_F(WorldLoad, TeamsCarryTheirPlayersFieldByField) {
    loadWorldDatabase(base_);
    const World& w = world();
    // One club of each file variant.
    std::map<std::string, const SampleClub*> byVersion;
    for (const auto& c : model_->countries)
        for (const auto& l : c.leagues)
            for (const auto& k : l.clubs) byVersion.emplace(k.fileVersion, &k);
    for (const auto& k : model_->otherClubs) byVersion.emplace(k.fileVersion, &k);
    // Makes sure the generated world really contains four formats; otherwise a format could drop
    // out of the generator and go untested.
    ASSERT_EQ(byVersion.size(), 4u);
    for (const auto& [version, club] : byVersion) {
        SCOPED_TRACE(version + " " + club->key);
        const Ttym& t = w.teamStore.at(club->key)->team();
        // The expected team is built from the model without going through a file, so a mistake
        // shared by the writer and the reader of a format would still show here.
        const Ttym expected = worldgen::sampleTeam(*club, model_->baseYear);
        EXPECT_SAME(t.key, club->key);
        EXPECT_SAME(t.name, expected.name);
        EXPECT_SAME(t.shortName, expected.shortName);
        EXPECT_SAME(t.stadiumName, expected.stadiumName);
        EXPECT_SAME(t.capacity, expected.capacity);
        EXPECT_SAME(t.country, expected.country);
        EXPECT_SAME(t.shirtBackColor, expected.shirtBackColor);
        // Only the formats whose version begins with 'v' carry this colour; after loading the
        // others it must be empty and not some default.
        EXPECT_SAME(!t.shirtBackColor.empty(), version[0] == 'v');
        ASSERT_GE(club->players.size(), 21u);
        // Loaded players are numbered from 1 and the model's from 0, hence slot - 1 on the model's
        // side.
        for (size_t slot = 1; slot <= club->players.size(); ++slot) {
            const Thrac& p = t.players[slot];
            const auto& s = club->players[slot - 1];
            EXPECT_SAME(p.name, s.name);
            EXPECT_SAME(p.position, std::string(1, s.position));
            EXPECT_SAME(p.nation, s.nation);
            // The model knows the year of birth and the loaded player an age, counted against the
            // year of the data and not today's date. A player born in 2000 in a world of 2026 is
            // 26.
            EXPECT_SAME(p.age, model_->baseYear - s.birthYear);
            EXPECT_SAME(p.fs, s.fs);
            EXPECT_SAME(p.ts, s.ts);
            // The "+" format stores no shirt numbers, and a number of 0 in the model means none
            // was given. In both cases the player must not be marked as keeping a number.
            const bool numbered = version != "+" && s.shirtNumber > 0;
            EXPECT_SAME(p.keepNumber, numbered);
            // For an unnumbered player the shirt number itself is left unchecked; only keepNumber
            // is settled by the load.
            if (numbered) {
                EXPECT_SAME(p.shirtNumber, s.shirtNumber);
            }
            // Loading gives each player a single career entry, for the present club under its
            // short name.
            ASSERT_EQ(p.career.size(), 1u);
            EXPECT_SAME(p.career[0].club, club->shortName);
        }
        EXPECT_TRUE(t.players[club->players.size() + 1].name.empty() || club->players.size() == 30);
    }
}

TEST_F(WorldLoad, NewGameListsLoadPerCountry) {
    loadWorldDatabase(base_);
    World& w = world();
    // Taken before the extra lists are loaded. Ids given out later are appended, so they must be
    // at or above this size.
    const size_t clubs = w.teamKeys.size();
    for (size_t ci = 0; ci < w.countries.size(); ++ci) {
        // The three lists are loaded only for countries with leagues. The index ci may be used on
        // both sides because the loaded countries keep the order of the model.
        if (model_->countries[ci].leagues.empty()) continue;
        loadCountryLevels(base_, int32_t(ci));
        loadRegionalTeams(base_, int32_t(ci));
        loadDerbies(base_, int32_t(ci));
    }
    loadExtraTeams(base_);

    const Tcountry& cze = w.countries[size_t(w.countryCodeMap.get("CZE"))];
    const auto& model = country("CZE");
    ASSERT_EQ(cze.regionalTeams.size(), model.regionalTeams.size());
    for (size_t n = 0; n < cze.regionalTeams.size(); ++n) {
        const auto& d = cze.regionalTeams[n];
        EXPECT_SAME(d.name, model.regionalTeams[n].name);
        EXPECT_SAME(d.level, model.regionalTeams[n].level);
        EXPECT_SAME(d.strengths[2], model.regionalTeams[n].strengths[2]);
        // Generated teams get keys made of the country code, "regio_" and a number from 0 within
        // the country. The loader reserves such keys and refuses a team file that has one.
        EXPECT_SAME(w.teamKeys[size_t(d.id)], "czeregio_" + std::to_string(n));
        EXPECT_SAME(w.teamNames.at("czeregio_" + std::to_string(n)), d.name.str());
        EXPECT_GE(size_t(d.id), clubs);
    }
    ASSERT_EQ(cze.derbies.size(), model.derbies.size());
    // Derby entries are lowered on loading so that they match the lower-case form of the keys.
    EXPECT_SAME(cze.derbies[0], toLower(model.derbies[0]));
    ASSERT_EQ(cze.levels.size(), model.levels.size());
    EXPECT_SAME(cze.levels[0].teamKey, model.levels[0].first);
    EXPECT_SAME(cze.levels[0].leagueCode, "cze2");
    EXPECT_TRUE(w.countries[size_t(w.countryCodeMap.get("ESP"))].levels.empty());  // no levels file

    size_t extras = 0;
    // The extra teams of the two files are spread over their countries, so only the sum over all
    // countries can be compared with the two lists.
    for (const auto& c : w.countries) extras += c.extraTeams.size();
    EXPECT_SAME(extras, model_->uefaExtra.size() + model_->conmebolExtra.size());
    const auto& first = model_->uefaExtra.front();
    const Tcountry& home = w.countries[size_t(w.countryCodeMap.get(first.country))];
    ASSERT_FALSE(home.extraTeams.empty());
    EXPECT_SAME(home.extraTeams[0].name, first.name);
    EXPECT_SAME(home.extraTeams[0].level, 0);
    // Extra teams are numbered from 0 per country as well, under the marker "extra_", and their
    // ids also lead into teamKeys.
    EXPECT_SAME(w.teamKeys[size_t(home.extraTeams[0].id)], toLower(first.country) + "extra_0");
}

TEST_F(WorldLoad, SameOptionsGiveTheSameBytes) {
    const fs::path again = scratchRoot() / "again";
    // Generates a second world with the same options as the shared one; no random or
    // time-dependent value may reach the files, or digests would differ from run to run.
    ASSERT_TRUE(generateWorld(again));
    std::vector<fs::path> a, b;
    for (const char* part : {"update", "data"}) {
        findFilesRecursive(a, base_ / part);
        findFilesRecursive(b, again / part);
    }
    ASSERT_EQ(a.size(), b.size());
    // Keeps the comparison from passing on two empty or nearly empty listings.
    EXPECT_GT(a.size(), 300u);
    for (size_t i = 0; i < a.size(); ++i) {
        // Pairs by position, which works because the listing has a fixed order. This stops at the
        // first difference in names, since one missing file would shift the pairs that follow.
        ASSERT_EQ(a[i].lexically_relative(base_), b[i].lexically_relative(again));
        EXPECT_SAME(fileBytes(a[i]), fileBytes(b[i])) << a[i];
    }
    fs::remove_all(again);
}

TEST_F(WorldLoad, OneChangedByteMakesTheDataUnofficial) {
    const fs::path dir = copyOfWorld("unofficial");
    const auto& club = country("CZE").leagues.front().clubs.front();
    const fs::path file = teams(dir) / "cze" / "cze1" / (club.key + ".tym");
    std::string bytes = fileBytes(file);
    // The first character of the club's name: the file still reads, only its digest changes.
    const size_t at = encodeTeamField(club.fileVersion).size() + encodeTeamField("Kelvora").size() + 1;
    // Flipping the lowest bit always gives a different byte and leaves the file's length as it
    // was.
    bytes[at] = char(bytes[at] ^ 1);
    writeBytesToFile(file, bytes);
    loadWorldDatabase(dir);
    // The load succeeds: altered data are allowed and are only marked in the label.
    EXPECT_SAME(world().dataLabel, model_->label + " (neoficiální)");
    EXPECT_SAME(world().gameDataLabel, world().dataLabel);
    // The digest of the whole data set is derived from the digests collected file by file during
    // the load, so one changed file changes it.
    EXPECT_SAME(world().dataDigest, world().dataFileDigests.md5Hex());
}

// --- Broken data: each case damages a copy of the world and must end the load with its message.

void writeItems(const std::vector<std::string>& items, const fs::path& path) {
    ArrayList list;
    for (const auto& item : items) list.add(item);
    writeStringListFile(list, path);
}

// Reads the list, lets the caller change the items in place and writes the file anew. The stored
// count follows the new number of items; a false count needs writeTokens.
void rewriteList(const fs::path& path, const std::function<void(std::vector<std::string>&)>& change) {
    std::vector<std::string> items = readStringListFile(path).items();
    change(items);
    writeItems(items, path);
}

// The version file with its year or folder suffix replaced.
void rewriteVersion(const fs::path& root, std::optional<int32_t> year, std::optional<std::string> suffix) {
    const fs::path path = root / "update" / "version.kvr";
    TokenReader in = TokenReader::fromFile(path);
    TokenWriter out;
    writeTokenString(out, readTokenString(in));
    writeTokenInt(out, readTokenInt(in));
    writeTokenString(out, readTokenString(in));
    // The old value is read even when it will be replaced, because skipping it would shift the
    // tokens that follow.
    const int32_t ownYear = readTokenInt(in);
    writeTokenInt(out, year.value_or(ownYear));
    writeTokenString(out, readTokenString(in));
    const std::string ownSuffix = readTokenString(in);
    writeTokenString(out, suffix.value_or(ownSuffix));
    out.saveToFile(path);
}

// Writes raw tokens without adding a header or a count, so a case can state a count that does not
// match what follows.
void writeTokens(const fs::path& path, const std::vector<std::string>& texts) {
    TokenWriter out;
    for (const auto& t : texts) writeTokenString(out, t);
    out.saveToFile(path);
}

// The message without the names and values it quotes: the program's own words.
std::string ownWords(const std::string& message) {
    std::string out;
    char quote = 0;
    for (char c : message) {
        if (quote) {
            // Only the character that opened the part closes it, so a double quote inside an
            // apostrophe pair is dropped with the rest. A part that is never closed swallows the
            // remainder of the message.
            if (c == quote) quote = 0;
            continue;
        }
        // An apostrophe opens a quoted value only where a word could begin.
        if (c == '"' || (c == '\'' && (out.empty() || out.back() == ' ' || out.back() == '('))) {
            quote = c;
            continue;
        }
        out += c;
    }
    return out;
}

// What every message about a damaged world says, whatever the damage: one Czech sentence with its
// accents that begins with the file (or folder) as it lies in the program folder.
void expectPlayerSentence(const std::string& m, const std::string& shownFile) {
    EXPECT_TRUE(m.starts_with("Soubor \"" + shownFile + "\"") ||
                m.starts_with("Složka \"" + shownFile + "\""))
        << m;
    // The checks from here on look at the program's words only, because quoted file names and
    // values may break any of these rules.
    const std::string own = ownWords(m);
    EXPECT_TRUE(own.ends_with(".")) << m;
    EXPECT_EQ(own.find_first_of("\n!?"), std::string::npos) << m;
    // A full stop and a space followed by a capital starts a second sentence. The bytes C3, C4 and
    // C5 open the accented Czech letters in UTF-8, which isupper does not know; lower-case
    // accented letters begin with them too and count as a new sentence as well.
    for (size_t dot = own.find(". "); dot != std::string::npos; dot = own.find(". ", dot + 1))
        EXPECT_FALSE(std::isupper(static_cast<unsigned char>(own[dot + 2])) ||
                     own.compare(dot + 2, 1, "\xC3") == 0 || own.compare(dot + 2, 1, "\xC4") == 0 ||
                     own.compare(dot + 2, 1, "\xC5") == 0)
            << "a second sentence: " << m;
    // One accented letter is enough; it shows that the message was not written in plain letters
    // throughout.
    bool accented = false;
    for (const char* letter : {"á", "č", "ď", "é", "ě", "í", "ň", "ó", "ř", "š", "ť", "ú", "ů", "ý", "ž"})
        accented = accented || own.find(letter) != std::string::npos;
    EXPECT_TRUE(accented) << m;
    // English words of the platform's messages, and Czech words written without their accents.
    static const std::set<std::string> foreign = {
        "is",       "not",      "valid",   "integer",    "range",         "error",    "index",
        "overflow", "item",     "map",     "found",      "count",         "out",      "of",
        "level",    "strength", "rating",  "neni",       "chybi",         "tymu",     "tym",
        "zeme",     "nazev",    "polozek", "polozka",    "nasobkem",      "ulozen",   "chybne",
        "prazdne",  "spatny",   "nejvyse", "duplikatni", "identifikator", "neplatny", "kod"};
    std::string word;
    // Goes one step past the end and treats that as a space, so a word at the very end is looked
    // up like the others.
    for (size_t i = 0; i <= own.size(); ++i) {
        const char c = i < own.size() ? own[i] : ' ';
        if (std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
            // Lowered because the word list is in lower case; "Index" and "index" must both be
            // caught.
            word += char(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        // A word with a Czech letter in it is Czech: only whole plain words are looked up.
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Runs to the end of the word, over plain letters and multi-byte ones alike. For
            // "není" the letters "nen" are already collected when the accented byte comes; without
            // the skip and the clear below, fragments of Czech words would be looked up.
            while (i < own.size() && (static_cast<unsigned char>(own[i]) >= 0x80 ||
                                      std::isalpha(static_cast<unsigned char>(own[i]))))
                ++i;
            word.clear();
            continue;
        }
        // Spaces and punctuation in a row lead here with an empty word, which is not in the set
        // and passes.
        EXPECT_EQ(foreign.count(word), 0u) << "'" << word << "' in: " << m;
        word.clear();
    }
}

// Each case damages a copy of the generated world the way an installation gets damaged, loads it
// as the game does, and compares the whole sentence the player reads.
TEST_F(WorldLoad, DamagedWorldIsToldInOneCzechSentenceNamingFileAndItem) {
    const auto& cze = country("CZE");
    const std::string key = cze.leagues[0].clubs[0].key;
    // Taken from the built team and not from the sample club, because the messages quote the name
    // as a Ttym holds it.
    const std::string name = worldgen::sampleTeam(cze.leagues[0].clubs[0], model_->baseYear).name.str();
    const auto cze1 = [](const fs::path& r) { return teams(r) / "cze" / "cze1"; };
    const std::string cze1Shown = "update/tymy-kvr/cze/cze1/";
    // List messages count items from 0, so this total is also the number of an item appended to
    // the league list.
    size_t leagueTotal = 0;
    for (const auto& c : model_->countries) leagueTotal += c.leagues.size();
    const std::string firstCode = toLower(model_->countries[0].code);
    // Builds a damage function that rewrites the first Czech club with one change. The change is
    // captured by value because the returned function is called long after the argument is gone;
    // the other captures refer to locals of the test.
    auto club = [&](const std::function<void(Ttym&)>& change) {
        return [&, change](const fs::path& r) {
            Ttym t = worldgen::sampleTeam(cze.leagues[0].clubs[0], model_->baseYear);
            change(t);
            writeTeamFile(cze1(r) / (key + ".tym"), t, TeamFileVersion::plain(), model_->baseYear);
        };
    };
    // The new-game lists and the packages are read after the start-up.
    auto afterStartUp = [](const std::function<void(const fs::path&)>& load) {
        return [load](const fs::path& r) {
            loadWorldDatabase(r);
            load(r);
        };
    };
    // One row of the table: what to damage, which file the message must name and how it must go
    // on. The file is given relative to the program folder, as the player sees it. The stage is
    // where the start-up must have stopped.
    const struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        std::string file, sentence;
        WorldLoadStage stage = WorldLoadStage::Leagues;
        // True when the loader must also show a message box before it fails.
        bool box = false;
        std::function<void(const fs::path&)> load = {};  // the start-up when empty
    } cases[] = {
        // Missing, empty, cut short, a folder in place of a file.
        {"missing file", [](const fs::path& r) { fs::remove(r / "update" / "data" / "ligy.kvr"); },
         "update/data/ligy.kvr", "nelze otevřít: soubor nebo složka neexistuje."},
        {"missing league info", [&](const fs::path& r) { fs::remove(teams(r) / "cze" / "cze2info.kvr"); },
         "update/tymy-kvr/cze/cze2info.kvr", "nelze otevřít: soubor nebo složka neexistuje."},
        {"empty file", [](const fs::path& r) { writeBytesToFile(r / "update" / "repre" / "zeme.kvr", ""); },
         "update/repre/zeme.kvr", "je prázdný.", WorldLoadStage::Countries},
        {"list cut short",
         [](const fs::path& r) {
             // The header announces 3 items and two follow, so the message has to give both
             // numbers.
             writeTokens(r / "update" / "data" / "coeff.kvr", {".", "3", "a", "b"});
         },
         "update/data/coeff.kvr", " je zkrácený, končí po 2 z 3 položek.", WorldLoadStage::Countries},
        {"folder in place of a file",
         [](const fs::path& r) {
             // The file has to go first, as a folder cannot be created under a name already taken.
             fs::remove(r / "update" / "repre" / "fifa.kvr");
             fs::create_directory(r / "update" / "repre" / "fifa.kvr");
         },
         "update/repre/fifa.kvr", "nelze otevřít: na místě souboru je složka.", WorldLoadStage::Countries},
        {"region file with too few items",
         [](const fs::path& r) {
             // The list of regions decides which region file is opened, so the name is read from
             // there.
             const std::string region = readStringListFile(r / "update" / "repre" / "fifa.kvr").get(0);
             // Three items are numbered 0 to 2, so the first missing one is item 3.
             writeItems({"uefa", "Evropa", "1954"}, r / "update" / "repre" / (region + ".kvr"));
         },
         "update/repre/uefa.kvr", ", položka 3 (sídlo): chybí, soubor má jen 3 položky.",
         WorldLoadStage::Countries},
        {"team file cut short",
         [&](const fs::path& r) {
             // Encoded in the plain format with an empty note, so that the cut below can be worked
             // out from the sizes of those two fields.
             const std::string b =
                 encodeTeamFile(worldgen::sampleTeam(cze.leagues[0].clubs[0], model_->baseYear),
                                TeamFileVersion::plain(), model_->baseYear);
             // The version and the note whole, the name's length without the name.
             writeBytesToFile(cze1(r) / (key + ".tym"),
                              b.substr(0, encodeTeamField("+").size() + encodeTeamField("").size() + 1));
         },
         cze1Shown + key + ".tym", ", název: soubor je zkrácený."},
        // Bad numbers.
        {"number that is no number",
         [](const fs::path& r) {
             // Each country takes 11 items numbered from 0, so index 4 is the stadium capacity of
             // the first country.
             rewriteList(r / "update" / "repre" / "zeme.kvr", [](auto& v) { v[4] = "tisíc"; });
         },
         "update/repre/zeme.kvr", ", položka 4 (kapacita stadionu): 'tisíc' není celé číslo.",
         WorldLoadStage::Countries},
        {"number out of its range",
         [](const fs::path& r) {
             // Index 7 is the goalkeepers' strength of the first country; 300 is a proper number,
             // so this case reaches the range check that the one before cannot.
             rewriteList(r / "update" / "repre" / "zeme.kvr", [](auto& v) { v[7] = "300"; });
         },
         "update/repre/zeme.kvr", ", položka 7 (síla brankářů): hodnota 300 není v rozmezí 0 až 50.",
         WorldLoadStage::Countries},
        // What a saved game holds a country to.
        {"national stadium beyond a ground's seats",
         [](const fs::path& r) {
             rewriteList(r / "update" / "repre" / "zeme.kvr", [](auto& v) { v[4] = "2000000"; });
         },
         "update/repre/zeme.kvr",
         ", položka 4 (kapacita stadionu): hodnota 2,000,000 není v rozmezí 0 až 1,000,000.",
         WorldLoadStage::Countries},
        {"coefficient out of its range",
         [](const fs::path& r) {
             rewriteList(r / "update" / "data" / "coeff.kvr", [](auto& v) { v[9] = "-5"; });
         },
         "update/data/coeff.kvr", ", položka 9 (koeficient): '-5' je mimo 0..1,000.",
         WorldLoadStage::Countries},
        {"coefficient left out after the first season",
         [](const fs::path& r) {
             rewriteList(r / "update" / "data" / "coeff.kvr", [](auto& v) { v[10] = "x"; });
         },
         "update/data/coeff.kvr", ", položka 10 (koeficient): 'x' není číslo.", WorldLoadStage::Countries},
        {"year of the data", [](const fs::path& r) { rewriteVersion(r, 3000, std::nullopt); },
         "update/version.kvr", ", rok dat: hodnota 3000 není v rozmezí 1900 až 2500.",
         WorldLoadStage::VersionFile},
        {"count not a multiple of a country's items",
         [](const fs::path& r) {
             // Removing one item leaves 11 × countries − 1 items: with 30 countries that would be
             // 329, which 11 does not divide.
             rewriteList(r / "update" / "repre" / "zeme.kvr", [](auto& v) { v.pop_back(); });
         },
         "update/repre/zeme.kvr",
         fmt::sprintf(": počet položek %d není násobkem 11.", int64_t(11 * model_->countries.size() - 1)),
         WorldLoadStage::Countries},
        {"money fraction x/0",
         [&](const fs::path& r) {
             // Two single digits have the right form; it is the zero below the line that must be
             // refused. This case and the next also expect the message box.
             rewriteList(teams(r) / "cze" / "cze1info.kvr", [](auto& v) { v[4] = "1/0"; });
         },
         "update/tymy-kvr/cze/cze1info.kvr",
         ", položka 4 (zlomek peněz): zlomek '1/0' nemá tvar x/y s číslicemi x a y, y větší než 0.",
         WorldLoadStage::Leagues, true},
        {"money fraction 10/1",
         [&](const fs::path& r) {
             rewriteList(teams(r) / "cze" / "cze1info.kvr", [](auto& v) { v[4] = "10/1"; });
         },
         "update/tymy-kvr/cze/cze1info.kvr",
         ", položka 4 (zlomek peněz): zlomek '10/1' nemá tvar x/y s číslicemi x a y, y větší než 0.",
         WorldLoadStage::Leagues, true},
        // The money formulas know levels 1..3 only; a saved game holds a league to them too.
        {"league level 0",
         [&](const fs::path& r) {
             // Item 3 of a league info file is the level. This case tries the value just below the
             // range 1 to 3 and the next one the value just above it.
             rewriteList(teams(r) / "cze" / "cze1info.kvr", [](auto& v) { v[3] = "0"; });
         },
         "update/tymy-kvr/cze/cze1info.kvr", ", položka 3 (úroveň ligy): hodnota 0 není v rozmezí 1 až 3."},
        {"league level 4",
         [&](const fs::path& r) {
             rewriteList(teams(r) / "cze" / "cze2info.kvr", [](auto& v) { v[3] = "4"; });
         },
         "update/tymy-kvr/cze/cze2info.kvr", ", položka 3 (úroveň ligy): hodnota 4 není v rozmezí 1 až 3."},
        {"empty promotion rule",
         [&](const fs::path& r) {
             rewriteList(teams(r) / "cze" / "cze2info.kvr", [](auto& v) { v[1] = ""; });
         },
         "update/tymy-kvr/cze/cze2info.kvr", ", položka 1 (pravidlo postupu): pravidlo je prázdné."},
        {"rule without its count",
         [&](const fs::path& r) {
             // The target is in order, but the count before the bracket is a letter; the message
             // quotes that count and not the whole rule.
             rewriteList(teams(r) / "cze" / "cze2info.kvr", [](auto& v) { v[2] = "x(cze31)"; });
         },
         "update/tymy-kvr/cze/cze2info.kvr", ", položka 2 (pravidlo sestupu): 'x' není celé číslo."},
        // Bad codes and names that would leave their folder.
        {"league code leaving its folder",
         [](const fs::path& r) {
             // Appended at the end, so the leagues before it stay valid and the item number in the
             // message equals leagueTotal.
             rewriteList(r / "update" / "data" / "ligy.kvr", [](auto& v) { v.push_back("../cze1"); });
         },
         "update/data/ligy.kvr",
         fmt::sprintf(
             ", položka %d (kód ligy): kód ligy '../cze1' nelze použít jako název souboru nebo složky.",
             int64_t(leagueTotal))},
        {"absolute league code",
         [](const fs::path& r) {
             rewriteList(r / "update" / "data" / "ligy.kvr", [](auto& v) { v.push_back("/etc"); });
         },
         "update/data/ligy.kvr",
         fmt::sprintf(", položka %d (kód ligy): kód ligy '/etc' nelze použít jako název souboru nebo složky.",
                      int64_t(leagueTotal))},
        {"folder suffix leaving its folder",
         [](const fs::path& r) { rewriteVersion(r, std::nullopt, "../../x"); }, "update/version.kvr",
         ", přípona složek: přípona '../../x' nelze použít jako název souboru nebo složky.",
         WorldLoadStage::VersionFile},
        {"region name leaving its folder",
         [](const fs::path& r) {
             // The name would lead to a list file that really exists, so a loader that only tried
             // to open it would succeed; the name has to be refused for its form.
             rewriteList(r / "update" / "repre" / "fifa.kvr", [](auto& v) { v.push_back("../data/ligy"); });
         },
         "update/repre/fifa.kvr",
         fmt::sprintf(
             ", položka %d (název oblasti): název oblasti '../data/ligy' nelze použít jako název souboru "
             "nebo složky.",
             int64_t(model_->regions.size())),
         WorldLoadStage::Countries},
        {"key of a generated team",
         [&](const fs::path& r) { fs::copy_file(cze1(r) / (key + ".tym"), cze1(r) / "czeregio_0.tym"); },
         cze1Shown + "czeregio_0.tym", ": identifikátor týmu 'czeregio_0' je vyhrazen pro generované týmy."},
        {"key equal to a country code",
         [&](const fs::path& r) { fs::copy_file(cze1(r) / (key + ".tym"), cze1(r) / "svk.tym"); },
         cze1Shown + "svk.tym", ": identifikátor týmu 'svk' se kryje s kódem státu."},
        // Duplicate keys.
        {"duplicate team key",
         [&](const fs::path& r) {
             // The key comes from the file name, so the same name in another league folder is a
             // second club with the same key. The message names the later file and the league that
             // had the key first.
             fs::copy_file(cze1(r) / (key + ".tym"), teams(r) / "cze" / "cze2" / (key + ".tym"));
         },
         "update/tymy-kvr/cze/cze2/" + key + ".tym",
         ": identifikátor týmu '" + key + "' je duplicitní, má ho už tým ligy cze1."},
        {"duplicate team key in a subfolder",
         [&](const fs::path& r) {
             // Team files in subfolders of a league folder belong to the league too, so the
             // duplicate is found across folders of one league.
             fs::create_directories(cze1(r) / "b");
             fs::copy_file(cze1(r) / (key + ".tym"), cze1(r) / "b" / (key + ".tym"));
         },
         cze1Shown + "b/" + key + ".tym",
         ": identifikátor týmu '" + key + "' je duplicitní, má ho už tým ligy cze1."},
        {"duplicate country code",
         [](const fs::path& r) {
             rewriteList(r / "update" / "repre" / "zeme.kvr", [](auto& v) {
                 // A separate copy is needed, because a vector must not insert a range taken from
                 // itself.
                 std::vector<std::string> first(v.begin(), v.begin() + 11);
                 // Only the case of the code differs, which shows that codes are compared without
                 // regard to case. A full set of 11 items is appended, so the count stays a
                 // multiple of 11 and the duplicate check is reached.
                 first[0] = toLower(first[0]);
                 v.insert(v.end(), first.begin(), first.end());
             });
         },
         "update/repre/zeme.kvr",
         fmt::sprintf(", položka %d (kód země): kód '%s' je v souboru podruhé.",
                      int64_t(11 * model_->countries.size()), firstCode),
         WorldLoadStage::Countries},
        // A missing country.
        {"league of an unknown country",
         [&](const fs::path& r) {
             rewriteList(r / "update" / "data" / "ligy.kvr", [](auto& v) { v.push_back("xyz1"); });
             fs::create_directories(teams(r) / "xyz");
             // The league gets a complete info file, so that the unknown country is the first
             // thing wrong with it.
             writeItems({"Liga", "0", "0", "1", "1/1"}, teams(r) / "xyz" / "xyz1info.kvr");
         },
         "update/tymy-kvr/xyz/xyz1info.kvr", ": země 'xyz' ligy xyz1 není v souboru \"zeme.kvr\"."},
        {"club of an unknown country",
         [&](const fs::path& r) {
             Ttym t = worldgen::sampleTeam(cze.leagues[0].clubs[0], model_->baseYear);
             t.country = "QQQ";
             writeTeamFile(teams(r) / "jine" / "zzzcizinec.tym", t, TeamFileVersion::plain(), 2026);
         },
         "update/tymy-kvr/jine/zzzcizinec.tym", ": země 'QQQ' týmu zzzcizinec chybí v souboru \"zeme.kvr\"."},
        {"extra club of an unknown country",
         [](const fs::path& r) {
             // The count 6 covers one club: country, name and four numbers. Clubs in this message
             // are counted from 1, unlike the items of the list files.
             writeTokens(r / "update" / "data" / "uefa_extra.kvr",
                         {".", "6", "QQQ", "Cizinci", "9", "9", "9", "9"});
         },
         "update/data/uefa_extra.kvr",
         ", tým 1: kód země 'QQQ' není mezi zeměmi.",
         {},
         false,
         afterStartUp([](const fs::path& r) { loadExtraTeams(r); })},
        // A bad team file.
        {"unknown team file format",
         [&](const fs::path& r) {
             std::string b = fileBytes(cze1(r) / (key + ".tym"));
             const std::string version = encodeTeamField(cze.leagues[0].clubs[0].fileVersion);
             // Replaces the version field and keeps the rest, cutting by the size of the old field
             // because the formats have version texts of different lengths.
             writeBytesToFile(cze1(r) / (key + ".tym"), encodeTeamField("x") + b.substr(version.size()));
         },
         cze1Shown + key + ".tym", ", verze formátu: 'x' není +, * ani v s číslem -128 až 127."},
        {"club over a team's bounds", club([](Ttym& t) { t.capacity = 2'000'000; }), cze1Shown + key + ".tym",
         ": tým " + name + " má kapacitu 2,000,000 mimo 0..1,000,000."},
        {"player born after the world's year", club([](Ttym& t) { t.players[1].age = -3; }),
         cze1Shown + key + ".tym", ", hráč 1 (věk): hodnota -3 není v rozmezí 0 až 100."},
        {"player born more than a century before it", club([](Ttym& t) { t.players[2].age = 101; }),
         cze1Shown + key + ".tym", ", hráč 2 (věk): hodnota 101 není v rozmezí 0 až 100."},
        {"player's name that no save can hold", club([](Ttym& t) { t.players[1].name = "Jan ,\tNovák"; }),
         cze1Shown + key + ".tym",
         ": tým " + name + " má v poli jméno hráče ('Jan ,?Novák') znak U+0009, který nelze uložit."},
        // The leagues as a whole.
        {"promotion targets in a circle",
         [&](const fs::path& r) {
             // Both rules are changed so that each league promotes into the other: cze2 to cze31
             // and back.
             rewriteList(teams(r) / "cze" / "cze2info.kvr", [](auto& v) { v[1] = "1(cze31)"; });
             rewriteList(teams(r) / "cze" / "cze31info.kvr", [](auto& v) { v[1] = "1(cze2)"; });
         },
         "update/tymy-kvr/cze/cze2info.kvr",
         ", položka 1 (pravidlo postupu): postupové cíle lig tvoří kruh cze2 -> cze31 -> cze2."},
        {"league of more than 24 clubs",
         [&](const fs::path& r) {
             // The league has 16 clubs, and 9 copies under new names make 25, one more than
             // allowed. The copies differ in key, so the duplicate check does not come first.
             for (int i = 0; i < 9; ++i)
                 fs::copy_file(cze1(r) / (key + ".tym"), cze1(r) / ("navic" + std::to_string(i) + ".tym"));
         },
         "update/tymy-kvr/cze/cze1", " má 25 souborů týmů ligy cze1, nejvýše 24."},
        {"league of one club",
         [&](const fs::path& r) {
             std::vector<fs::path> files;
             for (const auto& e : fs::directory_iterator(teams(r) / "cze" / "cze31"))
                 files.push_back(e.path());
             // The order of a directory iterator is unspecified; sorting makes the file that stays
             // the same on each run.
             std::sort(files.begin(), files.end());
             for (size_t i = 1; i < files.size(); ++i) fs::remove(files[i]);
         },
         "update/tymy-kvr/cze/cze31",
         " má 1 soubor týmu ligy cze31, liga jich potřebuje aspoň 2, nebo žádný."},
        {"youth ceiling that a saved game cannot keep",
         [&](const fs::path& r) {
             rewriteList(teams(r) / "cze" / "cze1info.kvr", [](auto& v) {
                 // Cuts the list to the five fixed items, so that the setting becomes item 5
                 // whatever settings the generated file had.
                 v.resize(5);
                 v.push_back("$max_dorost=-120");
             });
         },
         "update/tymy-kvr/cze/cze1info.kvr",
         ", položka 5 ($max_dorost): hodnota -120 není v rozmezí -100 až 127."},
        {"league that promotes all its clubs",
         [&](const fs::path& r) {
             // Nine promoted clubs are more than this league may send up, since at least one club
             // must remain. The limits in the message are computed from the model's number of
             // clubs.
             rewriteList(teams(r) / "cze" / "cze31info.kvr", [](auto& v) { v[1] = "9(cze2)"; });
         },
         "update/tymy-kvr/cze/cze31info.kvr",
         ", položka 1 (pravidlo postupu): liga " + cze.leagues[2].name + " má " +
             std::to_string(cze.leagues[2].clubs.size()) +
             " týmů, 9 postupujících a 0 sestupujících; "
             "postupujících i sestupujících smí být 0 až " +
             std::to_string(cze.leagues[2].clubs.size() - 1) + "."},
        {"promotion targets in a circle through a rule that sends nobody up",
         [&](const fs::path& r) {
             // The count is 0, so no club would move, yet the named target still closes the circle
             // with cze2, which promotes into cze1.
             rewriteList(teams(r) / "cze" / "cze1info.kvr", [](auto& v) { v[1] = "0(cze2)"; });
         },
         "update/tymy-kvr/cze/cze1info.kvr",
         ", položka 1 (pravidlo postupu): postupové cíle lig tvoří kruh cze1 -> cze2 -> cze1."},
        // What the season's end reads of a league, held as a saved game's leagues are.
        {"promotion target without a division",
         [&](const fs::path& r) {
             rewriteList(teams(r) / "cze" / "cze2info.kvr", [](auto& v) { v[1] = "1(xx)"; });
         },
         "update/tymy-kvr/cze/cze2info.kvr",
         ": liga " + cze.leagues[1].name + " má cíl postupu 'xx' bez čísla divize."},
        {"league code without a division",
         [&](const fs::path& r) {
             rewriteList(r / "update" / "data" / "ligy.kvr", [](auto& v) { v.push_back("czex"); });
             // The other items are valid, so the missing division in the code "czex" is the fault
             // that gets reported. No team folder is made for the league.
             writeItems({"Liga", "0", "0", "3", "1/1"}, teams(r) / "cze" / "czexinfo.kvr");
         },
         "update/tymy-kvr/cze/czexinfo.kvr",
         ": liga Liga má kód 'czex', který nemá za kódem země číslo divize."},
        // The new game's lists, the name lists and the packages.
        {"regional team of a strength out of its range",
         [&](const fs::path& r) {
             rewriteList(teams(r) / "cze" / "czertymy.kvr", [](auto& v) { v[2] = "99"; });
         },
         "update/tymy-kvr/cze/czertymy.kvr",
         ", položka 2: síla musí být číslo 4 až 49.",
         {},
         false,
         afterStartUp([](const fs::path& r) { loadRegionalTeams(r, world().countryCodeMap.get("CZE")); })},
        {"unreadable name list",
         [](const fs::path& r) {
             fs::remove(r / "update" / "jmena" / "czejmena.kvr");
             // Opening a named pipe for reading waits for a writer, so a loader that opened it
             // without looking at its type first would hang here instead of failing.
             ASSERT_EQ(::mkfifo((r / "update" / "jmena" / "czejmena.kvr").c_str(), 0600), 0);
         },
         "update/jmena/czejmena.kvr",
         " nelze otevřít: nejde o obyčejný soubor.",
         {},
         false,
         [](const fs::path& r) { loadNameLists(r / "update" / "jmena", ""); }},
        {"name list without its end",
         [](const fs::path& r) {
             // The first names are closed by "end" and the surnames are not, so the message must
             // name the second list.
             writeTokens(r / "update" / "jmena" / "czejmena.kvr",
                         {".", "0", ".", "Jan", "end", ".", "Novák"});
         },
         "update/jmena/czejmena.kvr",
         ", příjmení: soubor je zkrácený, seznam nekončí značkou \"end\".",
         {},
         false,
         [](const fs::path& r) { loadNameLists(r / "update" / "jmena", ""); }},
        {"picture package cut short",
         [](const fs::path& r) {
             fs::create_directories(r / "data");
             writePicturePackage(r / "data" / "grafika.kvr", {{"logo.png", "png"}});
             const std::string b = fileBytes(r / "data" / "grafika.kvr");
             // Ten bytes end inside the name of the first entry, which is what the message
             // reports. Entries of a package are counted from 1.
             writeBytesToFile(r / "data" / "grafika.kvr", b.substr(0, 10));
         },
         "data/grafika.kvr",
         ", položka 1: balík končí uprostřed názvu.",
         {},
         false,
         [](const fs::path& r) {
             readPicturePackage(r / "data" / "grafika.kvr", [](PicturePackageEntry&&) {});
         }},
        {"history package with a name leaving its folder",
         [](const fs::path& r) {
             fs::create_directories(r / "data");
             // The first entry is harmless and the second uses a backslash, so the check must know
             // that separator as well and must name the right entry.
             writeBytesToFile(r / "data" / "hist.kvr",
                              encodePackage({{"a.html", "a"}, {"..\\utek.html", "b"}}));
         },
         "data/hist.kvr",
         ", položka 2: název '..\\utek.html' míří mimo cílovou složku.",
         {},
         false,
         [](const fs::path& r) { unpackPackage(r / "data" / "hist.kvr", r / "rozbaleno"); }},
    };
    // The program folder is global and is pointed at a new copy for each case; it is put back
    // after the loop so that later tests see the original.
    const ProgramFolders savedFolders = programFolders();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A load that fails can leave part of the world filled in, which must not reach the next
        // case.
        resetWorld();
        const fs::path dir = copyOfWorld("case" + std::to_string(++n));
        // Messages show paths relative to this folder, so it has to be set before the load. The
        // stored form ends with a slash.
        programFolders().programFolder = dir.string() + "/";
        c.damage(dir);
        // Lives for one case, so the boxes counted below belong to that case alone.
        ScopedScriptedPort port;
        WorldLoadStage stage{};
        std::string message;
        try {
            if (c.load) {
                c.load(dir);
            } else {
                // The stage is written through the pointer as the load proceeds, so it can still
                // be read after the exception.
                loadWorldDatabase(dir, {}, &stage);
            }
            // Does not leave the loop body: the message stays empty, the comparison below fails
            // too, and the remaining cases still run.
            ADD_FAILURE() << "loaded without an error";
        } catch (const Error& e) {
            message = e.what();
        }
        // A name without an extension is a folder.
        const std::string begin =
            (fs::path(c.file).extension().empty() ? "Složka \"" : "Soubor \"") + c.file + "\"";
        // A sentence that starts with a comma, a colon or a space follows the closing quote
        // directly; otherwise one space is put between. So both "je prázdný." and ", položka 4
        // ..." can be written naturally in the table.
        const bool joined =
            c.sentence.starts_with(",") || c.sentence.starts_with(":") || c.sentence.starts_with(" ");
        EXPECT_EQ(message, begin + (joined ? "" : " ") + c.sentence);
        expectPlayerSentence(message, c.file);
        expectNumbersGrouped(message);
        // The stage belongs to the start-up; cases with a load of their own do not fill it in.
        if (!c.load) {
            EXPECT_SAME(stage, c.stage);
        }
        // The box of the money fraction says what the data's authors know it by.
        EXPECT_SAME(port.boxes.size(), c.box ? 1u : 0u);
        if (c.box && !port.boxes.empty()) {
            EXPECT_SAME(port.boxes[0].text, "Spatny zlomek, x musi byt pod 10, format x/x");
        }
        fs::remove_all(dir);
    }
    programFolders() = savedFolders;
}

TEST_F(WorldLoad, LeagueWithoutTeamFilesHasNoClubs) {
    const fs::path dir = copyOfWorld("empty_league");
    // The league stays in the list and keeps its info file; only the folder with its clubs goes.
    // Unlike a folder with one file, this is accepted.
    fs::remove_all(teams(dir) / "cze" / "cze31");
    loadWorldDatabase(dir);
    const World& w = world();
    // The third league of the country, found through the country's own list because the global
    // number depends on the countries before it.
    const Tliga& cze3 = w.leagues[size_t(w.countries[size_t(w.countryCodeMap.get("CZE"))].leagues.at(2))];
    EXPECT_SAME(cze3.code, "cze31");
    EXPECT_SAME(cze3.clubCount, 0);
    // Only the unused row 0 remains, which agrees with the club count of 0.
    EXPECT_SAME(cze3.clubs.size(), 1u);
    EXPECT_SAME(w.dataLabel, model_->label + " (neoficiální)");
}

TEST_F(WorldLoad, FileListingSkipsHiddenFoldersAndEndsOnLinkLoops) {
    const fs::path dir = scratchRoot() / "listing";
    fs::create_directories(dir / "b" / "c");
    fs::create_directories(dir / ".skryta");
    for (const fs::path& f : {dir / "z.tym", dir / "a.tym", dir / "b" / "c" / "d.tym",
                              dir / ".skryta" / "e.tym", dir / "b" / "poznamka.txt"})
        writeBytesToFile(f, "x");
    // The link leads back to the folder being listed, so a listing that followed it would find the
    // same files again and again.
    fs::create_directory_symlink(dir, dir / "b" / "zpet");
    std::vector<fs::path> files;
    findFilesRecursive(files, dir, ".tym");
    // The files of a folder come first, sorted by name, and those of its subfolders follow. The
    // hidden folder's file and the one with another extension are left out.
    const std::vector<fs::path> expected = {dir / "a.tym", dir / "z.tym", dir / "b" / "c" / "d.tym"};
    EXPECT_EQ(files, expected);
    EXPECT_EQ(listSubfolders(dir), std::vector<std::string>{"b"});
    fs::remove_all(dir);
}

TEST_F(WorldLoad, RulesWithTargetsAndOldVersionFormats) {
    const fs::path dir = copyOfWorld("rules");
    rewriteList(teams(dir) / "cze" / "cze1info.kvr", [](auto& v) {
        // Item 2 is the relegation rule: the leading 2 is the number of clubs and the bracket
        // holds two targets, which stay one text with a comma.
        v[2] = "2(cze2,cze3)";
        v.push_back("$max_dorost=11");
    });
    loadWorldDatabase(dir);
    const Tliga& cze1 = world().leagues[size_t(world().countries[0].leagues.at(0))];
    EXPECT_SAME(cze1.relegated, 2);
    EXPECT_SAME(cze1.relegationTargets, "cze2,cze3");
    EXPECT_SAME(world().countries[0].maxYouth, 11);

    // Format 3 keeps the plain folder names whatever the suffix says.
    const fs::path path = dir / "update" / "version.kvr";
    TokenReader in = TokenReader::fromFile(path);
    TokenWriter out;
    writeTokenString(out, readTokenString(in));
    // The old format number is read and dropped so that the next read starts at the right token; 3
    // takes its place.
    readTokenInt(in);
    writeTokenInt(out, 3);
    // Four tokens remain: text, year, text and suffix. The year passes through as text, and index
    // 3 is the suffix.
    for (int i = 0; i < 4; ++i) {
        const std::string s = readTokenString(in);
        // A suffix with such a path is refused in the current format, as a damaged-world case
        // shows. Here it must be neither used nor checked.
        writeTokenString(out, i == 3 ? "../ignored" : s);
    }
    out.saveToFile(path);
    // Clears the folder names set by the full load above, so the names checked below come from
    // this reading of the version file.
    resetWorld();
    readVersionFile(dir);
    EXPECT_SAME(world().teamFolderName, "tymy");
    EXPECT_SAME(world().scenarioFolderName, "scenare");
}

TEST_F(WorldLoad, HistoryPackageUnpacksAndRefusesEscapingNames) {
    fs::create_directories(scratchRoot() / "hist");
    const fs::path out = scratchRoot() / "hist" / "pages";
    unpackPackage(base_ / "data" / "hist.kvr", out);
    // The mask keeps the permission bits only. The destination must be open to its owner and to
    // nobody else, whatever the umask.
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_regular_file(out / "historie.html"));
    EXPECT_TRUE(fs::is_regular_file(out / "recenze.html"));

    const fs::path sub = scratchRoot() / "hist" / "sub";
    const fs::path package = scratchRoot() / "hist" / "p.kvr";
    // A backslash in an entry's name is a folder separator, so the folder "obrazky" has to be
    // created on the way. The second entry has no content and must still give a file.
    writeBytesToFile(package, encodePackage({{"obrazky\\a.png", "png"}, {"b.txt", ""}}));
    unpackPackage(package, sub);
    EXPECT_SAME(fileBytes(sub / "obrazky" / "a.png"), "png");
    EXPECT_SAME(fileBytes(sub / "b.txt"), "");

    for (const char* bad :
         {"..\\utek.txt", "a/../../utek.txt", "/tmp/utek.txt", "C:\\utek.txt", "", "slozka\\"}) {
        SCOPED_TRACE(bad);
        // Each package holds just the one bad entry, so the exception can come from nothing else
        // in it. The names cover a parent folder at the start and in the middle, an absolute path,
        // a drive letter, an empty name and a name that ends as a folder.
        writeBytesToFile(package, encodePackage({{bad, "x"}}));
        EXPECT_THROW(unpackPackage(package, sub), Error);
    }
    // The places where the names with ".." would land, one level and two levels above the
    // destination, must stay empty.
    EXPECT_FALSE(fs::exists(scratchRoot() / "hist" / "utek.txt"));
    EXPECT_FALSE(fs::exists(scratchRoot() / "utek.txt"));

    const std::string whole = encodePackage({{"c.txt", "obsah"}});
    // The cuts fall at three depths: after 2 bytes, after 6, and just before the last byte, where
    // only the end of the content is missing.
    for (size_t cut : {size_t(2), size_t(6), whole.size() - 1}) {
        writeBytesToFile(package, whole.substr(0, cut));
        try {
            unpackPackage(package, scratchRoot() / "hist" / "cut");
            ADD_FAILURE() << "cut " << cut;
        } catch (const Error& e) {
            // The exact wording is left open; the message only has to name the package.
            EXPECT_NE(std::string(e.what()).find("p.kvr"), std::string::npos) << e.what();
        }
    }
}

// The destination is a fixed name in a folder anyone may write to: a link planted there (or in
// its place as the folder above) is never written through, and nothing outside changes.
TEST_F(WorldLoad, HistoryPackageNeverWritesThroughAPlantedLink) {
    const fs::path outside = scratchRoot() / "outside";
    fs::create_directories(outside);
    // Has the same name as an entry of the package, so writing through a link would replace its
    // content and show in the last check.
    writeBytesToFile(outside / "historie.html", "puvodni");
    const fs::path temp = scratchRoot() / "temp";
    fs::create_directories(temp);
    const fs::path package = scratchRoot() / "h.kvr";
    writeBytesToFile(package, encodePackage({{"historie.html", "nova"}, {"obrazky\\a.png", "png"}}));

    fs::create_directory_symlink(outside, temp / "hist");  // the destination itself
    EXPECT_THROW(unpackPackage(package, temp / "hist"), Error);
    // With a trailing slash the system resolves the link itself, so a check of the path as given
    // would see an ordinary folder. The destination must be refused in this form too.
    EXPECT_THROW(unpackPackage(package, temp / "hist" / ""), Error);
    fs::create_directory_symlink(outside, scratchRoot() / "odkaz");  // the folder above it
    // Here the destination does not exist yet and only the folder above it is a link; creating
    // "hist" would create it outside.
    EXPECT_THROW(unpackPackage(package, scratchRoot() / "odkaz" / "hist"), Error);

    std::vector<fs::path> files;
    findFilesRecursive(files, outside);
    // The listing shows that no file was added and the next line that the existing one was not
    // overwritten; either check alone would miss the other case.
    EXPECT_EQ(files, std::vector<fs::path>{outside / "historie.html"});
    EXPECT_SAME(fileBytes(outside / "historie.html"), "puvodni");

    // A fresh destination takes the package.
    unpackPackage(package, temp / "nova");
    // Shows that the refusals above come from the links and not from the package, which is the
    // same one.
    EXPECT_SAME(fileBytes(temp / "nova" / "historie.html"), "nova");
    EXPECT_SAME(fileBytes(temp / "nova" / "obrazky" / "a.png"), "png");
}

}  // namespace
}  // namespace kvr::test
