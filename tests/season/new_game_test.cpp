// A new game on the sample world: the world it leaves for every kind of team, the game id's part in
// the contracts, the data it refuses without changing anything, repeatability and scenarios.
#include "season/new_game.h"

#include <fmt/printf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "competitions/definitions.h"
#include "competitions/registry.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/system_errors.h"
#include "mainscreen/saved_game.h"
#include "sample_world.h"
#include "season/national_candidates.h"
#include "season/season_calendar.h"
#include "season/season_goals.h"
#include "season/unique_names.h"
#include "season_fixtures.h"
#include "support/error_text.h"
#include "support/temp_folder.h"
#include "world/development.h"
#include "world/io/list_file.h"
#include "world/io/token_stream.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/national_pools.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/scripted_ui_port.h"
#include "world/team_store.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

// Every kind of team a career starts with: the first and the last club of every real league, and
// the national team of every country with leagues.
std::vector<std::string> keysToCoach() {
    // Googletest asks for the parameters while it registers the tests, before any test body has
    // loaded a world, so the keys come from the generator's model and not from world().
    const worldgen::SampleWorld model = worldgen::buildSampleWorld(1);
    std::vector<std::string> keys;
    for (const auto& c : model.countries) {
        // A country without leagues has no clubs to pick from, and its national team is refused by
        // the set-up, so its code must not become a parameter.
        if (c.leagues.empty()) continue;
        for (const auto& league : c.leagues) {
            keys.push_back(league.clubs.front().key);
            // Each league needs at least two clubs here: with one, front and back would give the
            // same key twice, and googletest does not accept two parameters of the same name.
            keys.push_back(league.clubs.back().key);
        }
        keys.push_back(c.code);
    }
    return keys;
}

// The running number of a stored name: "name*123" gives 123, anything else -1.
int64_t nameNumber(const std::string& name) {
    // The digits must follow the asterisk directly and reach the end of the name, so "name*B12"
    // gives -1. The expression is static because it is used for every player and is costly to
    // build.
    static const std::regex suffix(R"(\*([0-9]+)$)");
    std::smatch m;
    return std::regex_search(name, m, suffix) ? std::stoll(m[1]) : -1;
}

// Cuts at the last asterisk. Without one, rfind gives npos and substr returns the whole name, so
// the call does no harm to an unnumbered name.
std::string withoutNumber(const std::string& name) {
    return name.substr(0, name.rfind('*'));
}

// Counts how many calendar days carry each code. The callers index the returned map with
// operator[], which adds a zero for a code that has no day, so they need a map that is not const.
std::map<std::string, int> daysByCode(const World& w) {
    std::map<std::string, int> days;
    for (const TCalendarDay& d : w.calendar) ++days[d.code.str()];
    return days;
}

// The parameter is the key handed to setUpWorld: a club's key or a country's code. Nothing is
// cleared afterwards, so the test body starts by loading a world of its own.
class NewGameOfEveryKind : public ::testing::TestWithParam<std::string> {};

TEST_P(NewGameOfEveryKind, LeavesASoundFirstDay) {
    const std::string key = GetParam();
    test::FixedClock clock;
    ScopedScriptedPort port;
    test::loadWorld();
    World& w = world();
    // Country codes and club keys arrive through the same parameter; only a country's code is
    // found in this map. The flag then selects the branch of each check that differs for a
    // national team.
    const bool national = w.countryCodeMap.contains(key);
    std::vector<int> progress;
    NewGameOptions options = test::newGameOptions();
    // The callback keeps a reference to the vector, which therefore has to live until setUpWorld
    // has returned.
    options.progress = [&](int p) { progress.push_back(p); };
    setUpWorld(w, key, options);

    // The user's team, the wait screen's bar and the main screen.
    const int32_t n = w.currentLeague.clubCount;
    // A national team sits in the fixed slot 25, while a club takes one of the league's slots 1 to
    // n. Even with a national team there is a current league, so n and the checks on slots 1 to n
    // below hold for both kinds.
    if (national) {
        EXPECT_EQ(w.userTeamSlot, 25);
        EXPECT_TRUE(sameText(w.leagueTeams[25].key.str(), key));
        EXPECT_EQ(w.leagueTeams[25].id, w.countries[size_t(countryIndex(key))].nationalTeamId);
    } else {
        // These two stop the test on failure, because the slot is used as an index right after
        // them.
        ASSERT_GE(w.userTeamSlot, 1);
        ASSERT_LE(w.userTeamSlot, n);
        EXPECT_EQ(w.leagueTeams[size_t(w.userTeamSlot)].key.str(), key);
    }
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    // Equal neighbours pass, so the bar may report the same value twice, but it must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(port.mainScreenShown, 1);
    EXPECT_TRUE(w.gameInProgress);
    EXPECT_FALSE(w.newGameSetupRunning);
    EXPECT_EQ(w.gameId, test::kGameId);
    EXPECT_EQ(w.dayIndex, 0);
    EXPECT_EQ(w.seasonIndex, 0);

    // Every club lives in exactly one place: its slot (the user's league) or the store.
    const int32_t u = leagueIndexByCode(w.currentLeague);
    // Leagues and their clubs are both counted from 1; the entry at index 0 is no league and no
    // club.
    for (int32_t a = 1; a <= w.leagueCount; ++a)
        for (int32_t r = 1; r <= w.leagues[size_t(a)].clubCount; ++r) {
            const std::string club = w.leagues[size_t(a)].clubs[size_t(r)].key.str();
            const bool inSlot = activeSlotOfTeam(club) > 0;
            EXPECT_EQ(inSlot, a == u) << club;
            // The sum catches both ways to go wrong: 0 means that the club was lost on the way, 2
            // that it exists as two copies which could drift apart during the season.
            EXPECT_EQ(int(inSlot) + int(w.teamStore.count(club)), 1) << club;
            // The tables mark every club of the user's country from the first day.
            const bool home = w.leagues[size_t(a)].country == w.currentLeague.country;
            // This set is searched by the club's name, while the slots and the store above are
            // searched by its key.
            EXPECT_EQ(w.homeCountryTeamFiles.count(w.leagues[size_t(a)].clubs[size_t(r)].name.str()),
                      home ? 1u : 0u)
                << club;
        }

    // Unique stored names, the other leagues numbered first.
    std::set<std::string> names;
    // The start values lie at opposite ends so that the first number seen replaces them. If the
    // other leagues end at 900 and the user's league begins at 901, the check after the loops
    // compares 900 < 901.
    int64_t lastOther = -1, firstUser = INT64_MAX;
    // One set of names serves both loops, so a name shared between a stored club and a club of the
    // user's league is found as well. A name without a number counts as -1 and fails the first
    // check.
    auto checkName = [&](const Thrac& p, bool user) {
        const int64_t number = nameNumber(p.name.str());
        EXPECT_GE(number, 0) << p.name.str();
        EXPECT_TRUE(names.insert(p.name.str()).second) << p.name.str();
        if (user)
            firstUser = std::min(firstUser, number);
        else
            lastOther = std::max(lastOther, number);
    };
    // The store holds the clubs outside the user's league. Squad places run from 1 to kSquadSize,
    // and a place with an empty name has no player to check.
    for (const auto& [k, stored] : w.teamStore)
        for (int s = 1; s <= kSquadSize; ++s)
            if (!stored->team().players[size_t(s)].name.empty())
                checkName(stored->team().players[size_t(s)], false);
    // The clubs of the user's league are not in the store, so their players are read from the
    // league's slots.
    for (int32_t i = 1; i <= n; ++i)
        for (int s = 1; s <= kSquadSize; ++s)
            if (!w.leagueTeams[size_t(i)].players[size_t(s)].name.empty())
                checkName(w.leagueTeams[size_t(i)].players[size_t(s)], true);
    // Strictly less: the ranges may not even touch, as the highest number outside the user's
    // league comes before the lowest one inside it.
    EXPECT_LT(lastOther, firstUser);

    // The calendar gives every competition its rounds, then the last day.
    ASSERT_FALSE(w.calendar.empty());
    // The last day has to be the closing "k" day, and the count below shows that there is no
    // second one earlier in the calendar.
    EXPECT_EQ(w.calendar.back().code, "k");
    std::map<std::string, int> days = daysByCode(w);
    EXPECT_EQ(days["k"], 1);
    EXPECT_EQ(days["l"], leagueRoundCount(w.currentLeague));
    EXPECT_EQ(days["n"], w.nationalCup->totalRounds());
    EXPECT_EQ(days["r"], 12);
    // The eleven "p" days belong to a club's preparation; with a national team there are none,
    // which agrees with the missing preseasonCup checked further down.
    EXPECT_EQ(days["p"], national ? 0 : 11);
    // A competition's id is also its day code, so the number of its days can be compared directly
    // with its number of rounds.
    for (const auto& cup : w.clubCups)
        EXPECT_EQ(days[cup->info.id.str()], cup->totalRounds()) << cup->info.id.str();
    ASSERT_TRUE(w.caCup);  // the season of 2026/27 ends with the tournament of slot 3
    EXPECT_EQ(days["ca"], w.caCup->totalRounds());
    // Without this the comparison above would also pass with no rounds and no days, 0 against 0.
    EXPECT_GT(days["ca"], 0);

    // The season's goal, news and money.
    const Tsezona& season = w.seasons.at(0);
    const auto goalNews = std::find_if(w.inbox.begin(), w.inbox.end(),
                                       [](const std::string& s) { return s.starts_with("Cíl v lize: "); });
    // A national team gets no goal message, no starting money and no preseason cup, so their
    // absence is checked and not just skipped.
    if (national) {
        EXPECT_EQ(goalNews, w.inbox.end());
        EXPECT_EQ(season.moneyStart, 0);
        EXPECT_FALSE(w.preseasonCup);
    } else {
        const Ttym& user = w.leagueTeams[size_t(w.userTeamSlot)];
        // The expected place and the goal's code are worked out again from the team's own
        // predictedPosition; season and team must have been filled from the same value.
        EXPECT_EQ(season.goal.expectedPosition, user.predictedPosition);
        EXPECT_EQ(season.goal.code, seasonGoalCode(w, user.predictedPosition, 1));
        // Stops the test when the message is missing, since the next line reads through the
        // iterator.
        ASSERT_NE(goalNews, w.inbox.end());
        EXPECT_EQ(*goalNews, "Cíl v lize: " + seasonGoalText(w, season.goal.code));
        EXPECT_EQ(season.moneyStart, startingBalance(user));
    }
    EXPECT_EQ(season.teamId, w.leagueTeams[size_t(w.userTeamSlot)].id);
    EXPECT_EQ(season.national, national);
    // The starting balance, and whatever the competitions' draws have booked since.
    for (int32_t i = 1; i <= n; ++i) {
        const Ttym& t = w.leagueTeams[size_t(i)];
        // Money already booked is taken off before comparing: with a start of 1,000,000 and a
        // booking of 50,000, money is 1,050,000, the finance lines add up to 50,000 and the
        // difference is the start again.
        int64_t booked = 0;
        for (int64_t line : t.finance) booked += line;
        EXPECT_EQ(t.money - booked, startingBalance(t)) << t.key.str();
    }

    // The season's competitions have their entrants and the season record its entries.
    const TStageData& table = w.leagueCup->data.stages.at(0);
    // The league table is stage 0 of leagueCup, so it must hold exactly the league's n clubs and
    // count as drawn from the first day.
    EXPECT_EQ(int32_t(table.teams.size()), n);
    EXPECT_TRUE(table.drawn);
    EXPECT_FALSE(w.nationalCup->data.stages.at(0).teams.empty());
    // The index is negative when the season's list has no such competition, so "at least 0" means
    // that it is listed.
    EXPECT_GE(seasonCupEntryIndex(w, "n", 0), 0);
    if (!national) {
        // Both the cup and its index are asserted, because the index goes into season.cups in the
        // last line of this block.
        ASSERT_TRUE(w.preseasonCup);
        const int32_t p = seasonCupEntryIndex(w, "p", 0);
        ASSERT_GE(p, 0);
        EXPECT_TRUE(season.cups[size_t(p)].targetSet);
    }
    int32_t entrants = 0;
    // Every stage is counted and not just the first, so that teams already placed in a later stage
    // on the first day are included.
    for (const auto& cup : w.clubCups)
        for (const TStageData& s : cup->data.stages) entrants += int32_t(s.teams.size());
    EXPECT_GT(entrants, 50);
    EXPECT_TRUE(w.caCup->isStageFull(0));
    // The first season ends with the tournament of 2027: it is on the season's list, the one of
    // 2028 is not yet.
    EXPECT_GE(seasonCupEntryIndex(w, "ca", 0), 0);
    EXPECT_LT(seasonCupEntryIndex(w, "euro", 0), 0);

    // Expected places: the strongest starting eleven first, equal ones in slot order.
    std::vector<int32_t> byPlace(size_t(n) + 1, 0);
    // Turns "slot has a place" into "place has a slot". Slots start at 1, so 0 marks a place not
    // yet taken; n places within 1 to n and no repeat mean that each place is given exactly once.
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t place = w.leagueTeams[size_t(i)].predictedPosition;
        ASSERT_GE(place, 1);
        ASSERT_LE(place, n);
        EXPECT_EQ(byPlace[size_t(place)], 0);
        byPlace[size_t(place)] = i;
    }
    // A team's strength is the sum of fs and ts over squad places 1 to 11; the players behind them
    // do not count.
    auto eleven = [&](int32_t slot) {
        int32_t sum = 0;
        for (int s = 1; s <= 11; ++s)
            sum += w.leagueTeams[size_t(slot)].players[size_t(s)].fs +
                   w.leagueTeams[size_t(slot)].players[size_t(s)].ts;
        return sum;
    };
    // Comparing neighbours is enough, as the order carries over from pair to pair. With slots 3
    // and 7 both at 640, slot 3 has to stand directly before slot 7.
    for (int32_t place = 1; place < n; ++place) {
        const int32_t a = byPlace[size_t(place)], b = byPlace[size_t(place + 1)];
        EXPECT_TRUE(eleven(a) > eleven(b) || (eleven(a) == eleven(b) && a < b)) << place;
    }

    // Full, sorted and capped national pools everywhere.
    for (const Tcountry& c : w.countries) {
        // Adds the country's code to each failure inside the loop, which would otherwise not tell
        // which country it came from.
        SCOPED_TRACE(c.code.str());
        std::string slots;
        for (const auto& s : c.squad.slots) slots += s.str();
        // The 25 slot codes are joined in order, so one comparison checks both how many there are
        // of each letter and where they stand. The first eleven read BOOOOZZZZUU.
        EXPECT_EQ(slots, "BOOOOZZZZUUBOZZUBOOOZZZUU");
        EXPECT_TRUE(hasFullNationalPools(c));
        for (const auto* pool :
             {&c.squad.goalkeepers, &c.squad.defenders, &c.squad.midfielders, &c.squad.forwards}) {
            // The list holds pointers to the country's own pools, so comparing addresses tells the
            // goalkeepers, with a limit of 10, from the other three with 30.
            EXPECT_LE(pool->size(), pool == &c.squad.goalkeepers ? 10u : 30u);
            // Sorted from the highest fs + ts down; players with equal sums may stand in either
            // order.
            EXPECT_TRUE(std::is_sorted(
                pool->begin(), pool->end(),
                [](const TRepreHrac& a, const TRepreHrac& b) { return a.fs + a.ts > b.fs + b.ts; }));
        }
    }

    // The golden balls before the career name clubs of the team directory.
    const std::vector<std::string> balls =
        readStringListFile(test::sampleWorld() / "update" / "data" / "zlatemice.kvr").items();
    // The file is one flat list with four items to a year. For year r, item 4r + 1 is the winner's
    // name and item 4r + 3 his club's key.
    ASSERT_EQ(w.goldenBalls.size(), balls.size() / 4);
    EXPECT_GT(w.goldenBalls.size(), 20u);
    for (size_t r = 0; r < w.goldenBalls.size(); ++r) {
        if (balls[4 * r + 3].empty()) {
            // A year without a winner: nobody, no club.
            EXPECT_EQ(w.goldenBalls[r].teamId, 0);
            EXPECT_TRUE(w.goldenBalls[r].name.empty());
            continue;
        }
        EXPECT_GT(w.goldenBalls[r].teamId, 0);
        // The record keeps the club as a number. Looking the number up in teamKeys must lead back
        // to the key written in the file.
        EXPECT_EQ(w.teamKeys.at(size_t(w.goldenBalls[r].teamId)).str(), balls[4 * r + 3]);
        EXPECT_EQ(w.goldenBalls[r].name, balls[4 * r + 1]);
    }
}

// One test per key, named after the key so that a failure shows the team at once. The names have
// to stay different after the replacement of the hyphen.
INSTANTIATE_TEST_SUITE_P(SampleWorld, NewGameOfEveryKind, ::testing::ValuesIn(keysToCoach()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // A reserve team's key ends with "-2": a name of letters, digits and "_".
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The world is a single global object, so it is reset after each test to leave nothing to the next
// one. The tests load it themselves, as several of them need a changed folder or more than one
// load.
class NewGame : public ::testing::Test {
  protected:
    void TearDown() override { resetWorld(); }
    test::FixedClock clock_;
};

// The first club of the first league.
std::string firstClubKey() {
    // Needs a loaded world with at least one league; at() throws otherwise. The key is returned as
    // a copy and stays valid when the world is loaded again.
    return world().leagues.at(1).clubs.at(1).key.str();
}

// Sets up the same club under two game ids and checks each player both ways: five years exactly
// when ageHashRound gives 0, and no five years otherwise.
TEST_F(NewGame, FiveYearContractsFollowTheInjectedGameId) {
    int fiveYears = 0;
    for (const char* id : {"424242", "777"}) {
        // A fresh load for each id, because a world that already holds a game refuses a second
        // set-up.
        test::loadWorld();
        NewGameOptions options = test::newGameOptions();
        options.makeGameId = [id] { return std::string(id); };
        setUpWorld(world(), firstClubKey(), options);
        const World& w = world();
        for (int32_t i = 1; i <= w.currentLeague.clubCount; ++i)
            for (int s = 1; s <= kSquadSize; ++s) {
                // Taken as a copy, since the name is changed two lines below and the world's own
                // player must keep his number.
                Thrac p = w.leagueTeams[size_t(i)].players[size_t(s)];
                if (p.name.empty()) continue;
                const bool five = p.contractYears == 5;
                // The expected value is worked out from the name without its number, so the suffix
                // has to go before ageHashRound is asked.
                p.name = withoutNumber(p.name.str());
                EXPECT_EQ(five, ageHashRound(p) == 0) << id << " " << p.name.str();
                fiveYears += five;
            }
    }
    // Makes sure that the check above has met both cases: if nobody had five years, it would prove
    // little.
    EXPECT_GT(fiveYears, 0);
}

TEST_F(NewGame, OneSeedGivesOneWorld) {
    auto fingerprint = [](uint32_t seed) {
        // The seed comes in through the clock, which has to stay alive until the fingerprint has
        // been taken.
        test::FixedClock clock(seed);
        test::loadWorld();
        setUpWorld(world(), firstClubKey(), test::newGameOptions());
        return test::worldFingerprint(world());
    };
    const std::string first = fingerprint(11);
    EXPECT_EQ(fingerprint(11), first);
    // A different seed must change the fingerprint; otherwise the equality above could come from a
    // fingerprint that ignores the draws.
    EXPECT_NE(fingerprint(12), first);
}

// A super cup is the holders' own match: each holder plays it, nobody stands in for him.
TEST_F(NewGame, EveryHolderPlaysHisSuperCup) {
    test::loadWorld();
    setUpWorld(world(), firstClubKey(), test::newGameOptions());
    const World& w = world();
    int superCups = 0;
    for (const auto& cup : w.clubCups) {
        if (!cup->isSuperCup()) continue;
        ++superCups;
        // Being a set, it drops repeats, so a team entered twice leaves the size below teamCount
        // and fails the check.
        std::set<int32_t> entered;
        for (const TTeamAndPath& t : cup->data.stages.at(0).teams) entered.insert(t.teamId);
        EXPECT_EQ(int32_t(entered.size()), cup->info.stages.at(0).teamCount) << cup->info.id.str();
        for (const TCupInfo& def : w.clubCupDefinitions) {
            // Only definitions that name a holder and whose winner goes to this super cup count.
            // The entrants are stored by id, so the holder's key is first resolved to a team.
            if (def.holderKey.empty() || !cup->takesWinnerOf(def.id.str())) continue;
            Ttym holder;
            findTeam(def.holderKey.str(), holder);
            EXPECT_TRUE(entered.count(holder.id)) << cup->info.id.str() << " lacks " << def.holderKey.str();
        }
    }
    // Without a single super cup the loop would check nothing and the test would still pass.
    EXPECT_GT(superCups, 0);
}

TEST_F(NewGame, ASecondSetUpIsRefused) {
    test::loadWorld();
    setUpWorld(world(), firstClubKey(), test::newGameOptions());
    const std::string before = test::worldFingerprint(world());
    // errorText turns the exception into its message and gives "(no error)" when nothing was
    // thrown, so a set-up that goes through also fails here.
    EXPECT_EQ(test::errorText([] { setUpWorld(world(), firstClubKey(), test::newGameOptions()); }),
              "Svet uz hru obsahuje, novou hru nelze zalozit");
    EXPECT_EQ(test::worldFingerprint(world()), before);
}

// The country whose leagues and regional teams hold the most clubs, and its national cup file.
struct CupCountry {
    std::string code;
    std::string topLeague;
    fs::path cupFile;
};

// Adds up the clubs of each country's leagues and keeps the largest sum; on a tie the earlier
// country stays. At least one country must have a league with clubs, as best is read without a
// check. The winner therefore has a first league to return.
CupCountry biggestCountry(const fs::path& folder) {
    const World& w = world();
    const Tcountry* best = nullptr;
    int32_t most = 0;
    for (const Tcountry& c : w.countries) {
        int32_t clubs = 0;
        for (int32_t l : c.leagues) clubs += w.leagues[size_t(l)].clubCount;
        if (clubs > most) most = clubs, best = &c;
    }
    // Folder and file names use the country's code in small letters, for the folder itself and
    // again before "pohar.kvr".
    const std::string ccc = toLower(best->code.str());
    return {best->code.str(), w.leagues[size_t(best->leagues[0])].code.str(),
            folder / "update" / w.teamFolderName.str() / ccc / (ccc + "pohar.kvr")};
}

// Replaces the whole file with the given items. Besides national cups it also writes the lists of
// competitions, extra teams and regions in the tests below.
void writeCupFile(const fs::path& path, const std::vector<std::string>& items) {
    ArrayList list;
    for (const auto& i : items) list.add(i);
    writeStringListFile(list, path);
}

// Writes the form of the calendar template: a leading ".", the number of codes, then the codes.
// The count has to match what follows, so a template is always written whole, never patched.
void writeDayCodes(const fs::path& path, const std::vector<Text<3>>& codes) {
    TokenWriter out;
    writeTokenString(out, ".");
    writeTokenInt(out, int32_t(codes.size()));
    for (const Text<3>& code : codes) writeTokenString(out, code.str());
    out.saveToFile(path);
}

// Each row damages the data or picks a bad key, expects one exact message and an unchanged
// fingerprint, then repairs the data. All rows share one folder and one world, so a row that left
// something behind would disturb the ones after it.
TEST_F(NewGame, RefusedDataLeaveTheWorldAsItWas) {
    // The rows rewrite data files, so they work on a copy and the shared sample world stays as it
    // is for the other tests.
    test::TempFolder folder("newgame");
    test::copySampleWorld(folder.path());
    test::loadWorld(folder.path());
    const World& w = world();
    std::string otherClub, countryWithoutLeagues;
    // The last league in the list holds the clubs that play in no league, so its first club exists
    // but cannot be coached.
    otherClub = w.leagues[size_t(w.leagueCount)].clubs.at(1).key.str();
    for (const Tcountry& c : w.countries)
        if (c.leagues.empty()) countryWithoutLeagues = c.code.str();
    const CupCountry cup = biggestCountry(folder.path());
    // The messages name the file relative to the world's folder. generic_string keeps the slashes
    // forward on every platform.
    const std::string cupFile =
        " (soubor " + cup.cupFile.lexically_relative(folder.path()).generic_string() + ")";
    const fs::path program = folder / "update" / "data" / "program.kvr";

    // A cup whose first round takes ranked clubs and regional teams: one more ranked club and one
    // regional team fewer, and the ranked clubs run out into the regional teams, which the
    // regional row takes as well.
    fs::path wideFile;
    std::vector<std::string> wideItems, savedItems;
    std::string wideMessage;
    for (const Tcountry& c : w.countries) {
        // Only the first country with a suitable cup is used; once wideFile is set, the rest are
        // passed over.
        if (c.leagues.empty() || !wideFile.empty()) continue;
        const std::string ccc = toLower(c.code.str());
        const fs::path file = folder / "update" / w.teamFolderName.str() / ccc / (ccc + "pohar.kvr");
        const std::vector<std::string> items = readStringListFile(file).items();
        // Item 0 is passed over, and so are empty items and those starting with "$". The first
        // item left opens round one, followed by pairs of a source and a count, as in "48", "top",
        // "48".
        size_t first = 1;
        while (first < items.size() && (items[first].empty() || items[first][0] == '$')) ++first;
        // The length is tested first, so the items up to first + 4 are read only when they exist.
        if (first + 4 >= items.size() || items[first + 1] != "top" || !items[first + 3].ends_with("rtymy"))
            continue;
        wideFile = file;
        savedItems = wideItems = items;
        // The two changes cancel out: "top 40" with 8 regional teams becomes "top 41" with 7,
        // still 48 in all. The round keeps its size, and only the overlap of the two rows is left
        // to be refused.
        const int32_t top = std::stoi(items[first + 2]) + 1, regional = std::stoi(items[first + 4]) - 1;
        wideItems[first + 2] = std::to_string(top);
        wideItems[first + 4] = std::to_string(regional);
        wideMessage = fmt::sprintf(
            "%s pohár: řádek \"top %d\" kola kolo1 a řádek \"%s %d\" kola kolo1 berou "
            "tytéž týmy (soubor %s)",
            c.code.str(), top, items[first + 3], regional,
            file.lexically_relative(folder.path()).generic_string());
    }
    // Without a suitable cup the row below would have no file to damage.
    ASSERT_FALSE(wideFile.empty());

    // The sample world's own template, the days of its club competitions shuffled among themselves.
    const std::vector<Text<3>> days = readDayCodeTemplate(program);
    std::vector<Text<3>> shuffled = days;
    std::vector<size_t> clubDays;
    // The club competitions are told apart by their three-character codes; the positions of all
    // other days are left out and stay untouched.
    for (size_t i = 0; i < days.size(); ++i)
        if (days[i].str().size() == 3) clubDays.push_back(i);
    // The fixed seed gives the same shuffle on each run. The expected message names days 12 and
    // 22, so another seed would need another message.
    Random order(7);
    // Swaps through the list of positions, from its end to its start, so that codes move only
    // between club days and each code keeps its number of days.
    for (size_t i = clubDays.size(); i > 1; --i)
        std::swap(shuffled[clubDays[i - 1]], shuffled[clubDays[size_t(order.next(int32_t(i)))]]);
    auto writeTemplate = [&](const std::vector<Text<3>>& codes) { writeDayCodes(program, codes); };

    // An empty damage or repair means that the row needs none, as with a bad key. The message is
    // compared as a whole, and what only labels failures.
    struct Row {
        const char* what;
        std::string key;
        std::function<void()> damage, repair;
        std::string message;
    };
    std::string savedCup;
    // Called by the rows themselves, just before they overwrite the cup. It reads the raw bytes,
    // so the repair puts back exactly the file that was there.
    auto saveCup = [&] {
        std::ifstream in(cup.cupFile, std::ios::binary);
        savedCup.assign(std::istreambuf_iterator<char>(in), {});
    };
    auto restoreCup = [&] { std::ofstream(cup.cupFile, std::ios::binary) << savedCup; };
    const std::string club = firstClubKey();
    // The first extra team with a strength its players' skills cannot reach.
    const fs::path extraFile = folder / "update" / "data" / "uefa_extra.kvr";
    const std::vector<std::string> extraItems = readStringListFile(extraFile).items();
    std::vector<std::string> strongExtra = extraItems;
    // Item 2 is the first team's strength; 127 is a valid number but lies outside the 4 to 49
    // named in the message.
    strongExtra.at(2) = "127";
    const fs::path clubCups = folder / "update" / kClubCupSet / "cups.kvr";
    const fs::path nationalCups = folder / "update" / kNationalCupSet / "cups.kvr";
    const std::vector<std::string> clubItems = readStringListFile(clubCups).items();
    const std::vector<std::string> nationalItems = readStringListFile(nationalCups).items();
    // A set's list of competitions without one the seasons look up by id.
    auto without = [](std::vector<std::string> items, const std::string& id) {
        // A competition takes six items, its id first. The whole group is removed to keep the
        // later ones aligned, and the loop ends there because the indexes no longer fit.
        for (size_t g = 0; g + 6 <= items.size(); g += 6)
            if (items[g] == id) {
                items.erase(items.begin() + long(g), items.begin() + long(g) + 6);
                break;
            }
        return items;
    };
    const std::vector<std::string> withoutEcl = without(clubItems, "ecl"),
                                   withoutCa = without(nationalItems, "ca");
    // Shows that the id was found and removed; otherwise the rows would run on undamaged lists.
    ASSERT_LT(withoutEcl.size(), clubItems.size());
    ASSERT_LT(withoutCa.size(), nationalItems.size());
    // Club competitions the season cannot fill: a holder that is no club, and the super cup listed
    // first, so that the Champions' losers flow back into a competition listed before.
    std::vector<std::string> holderCountry = clubItems, superCupFirst = clubItems;
    for (size_t g = 0; g + 6 <= clubItems.size(); g += 6) {
        // The fifth item of a group is the holder. A country's code there is a known key, yet not
        // that of a club.
        if (clubItems[g] == "chl") holderCountry[g + 4] = "ESP";
        if (clubItems[g] == "esu")
            std::swap_ranges(superCupFirst.begin() + long(g), superCupFirst.begin() + long(g) + 6,
                             superCupFirst.begin());
    }
    // The confederations are read with the world: a region file more, or a ranked country listed
    // by a second region, which takes it out of the first and its ranks.
    const fs::path repre = folder / "update" / "repre";
    const std::vector<std::string> regionList = readStringListFile(repre / "fifa.kvr").items();
    const fs::path secondRegion = repre / (regionList.at(1) + ".kvr");
    const std::vector<std::string> secondRegionItems = readStringListFile(secondRegion).items();
    // Wraps a change so that the world is loaded again after it. The change is captured by value,
    // as the returned function is called long after the argument is gone; the folder is only
    // referred to.
    auto reloaded = [&](const std::function<void()>& change) {
        return [&, change] {
            change();
            test::loadWorld(folder.path());
        };
    };
    const Row rows[] = {
        {"unknown key", "nikdo", {}, {}, "Key \"nikdo\" not found"},
        {"club set without a coefficient competition", club, [&] { writeCupFile(clubCups, withoutEcl); },
         [&] { writeCupFile(clubCups, clubItems); },
         "Soubor \"update/data/cups.kvr\": klubová sada nemá soutěž ecl."},
        {"national set without a tournament", club, [&] { writeCupFile(nationalCups, withoutCa); },
         [&] { writeCupFile(nationalCups, nationalItems); },
         "Soubor \"update/repre/cups.kvr\": národní sada nemá soutěž ca."},
        {"club of the other teams", otherClub, {}, {}, "Tym " + otherClub + " nehraje v zadne lize"},
        {"national team without leagues",
         countryWithoutLeagues,
         {},
         {},
         "Zeme " + countryWithoutLeagues + " nema zadnou ligu"},
        {"missing calendar template", club, [&] { fs::rename(program, program.string() + ".x"); },
         [&] { fs::rename(program.string() + ".x", program); },
         "Soubor \"update/data/program.kvr\" nelze otevřít: soubor nebo složka neexistuje."},
        // Rounds of 12 and 16 teams, then the quarter-final, semi-final and final.
        {"cup of five stages", club,
         [&] {
             // Here 12 clubs leave 6 winners, 10 more make 16, and then come 8, 4 and 2: five
             // rounds, where the message asks for 7 to 10.
             saveCup();
             writeCupFile(cup.cupFile, {"Pohár", "12", "top", "12", "10", "top", "10"});
         },
         restoreCup, cup.code + " nevychazi na 7 - 10 kol" + cupFile},
        // 48 teams halving down to 6 in the quarter-final: the last sixteen already hold 12.
        {"quarter-final of six teams", club,
         [&] {
             saveCup();
             writeCupFile(cup.cupFile, {"Pohár", "48", "top", "48"});
         },
         restoreCup, cup.code + " poharove osmifinale nevychazi na 16 tymu" + cupFile},
        {"ranked clubs reaching into the regional teams", club, [&] { writeCupFile(wideFile, wideItems); },
         [&] { writeCupFile(wideFile, savedItems); }, wideMessage},
        {"extra team out of its strengths", club, [&] { writeCupFile(extraFile, strongExtra); },
         [&] { writeCupFile(extraFile, extraItems); },
         "Soubor \"update/data/uefa_extra.kvr\", tým 1: síla musí být číslo 4 až 49."},
        {"calendar template with its day codes shuffled", club, [&] { writeTemplate(shuffled); },
         [&] { writeTemplate(days); },
         "Soubor \"update/data/program.kvr\": den 12 hraje fázi 2. předkolo soutěže Kontinentální pohár před "
         "koncem fáze 1. předkolo soutěže Liga hvězd (den 22), která do ní posílá týmy."},
        {"club competition's holder a country", club, [&] { writeCupFile(clubCups, holderCountry); },
         [&] { writeCupFile(clubCups, clubItems); },
         "Soubor \"update/data/cups.kvr\": soutěž Liga hvězd: obhájce Španělsko není klub, fáze Skupinová "
         "fáze se nenaplní."},
        {"super cup listed first", club, [&] { writeCupFile(clubCups, superCupFirst); },
         [&] { writeCupFile(clubCups, clubItems); },
         "Soubor \"update/data/cups.kvr\": soutěž Kontinentální pohár, fáze 2. předkolo: řádek 'chl/q1': "
         "soutěž Liga hvězd sem týmy neposílá."},
        {"confederation without a world-cup qualification", club, reloaded([&] {
             // The list and the new region's file are both written before the reload, since each
             // entry of the list names a file to be read.
             std::vector<std::string> more = regionList;
             more.push_back("xyz");
             writeCupFile(repre / "fifa.kvr", more);
             writeCupFile(repre / "xyz.kvr", {"xyz", "Nová konfederace", "2000", "Praha"});
         }),
         reloaded([&] {
             writeCupFile(repre / "fifa.kvr", regionList);
             fs::remove(repre / "xyz.kvr");
         }),
         "Soubor \"update/repre/cups.kvr\": konfederace Nová konfederace nemá kvalifikaci mistrovství "
         "světa."},
        {"ranked country listed by a second confederation", club, reloaded([&] {
             // With the country gone from its first region only ranks 1 to 18 are left, so the row
             // 'liga/19' asks for a rank that nobody holds.
             std::vector<std::string> more = secondRegionItems;
             more.push_back("NOR");
             writeCupFile(secondRegion, more);
         }),
         reloaded([&] { writeCupFile(secondRegion, secondRegionItems); }),
         "Soubor \"update/data/cups.kvr\": soutěž Liga hvězd, fáze 1. předkolo: řádek 'liga/19': pořadí "
         "'19' nemá žádná země (pořadí jsou 1..18)."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The damage comes before the fingerprint, because some rows load the world again and
        // would otherwise change it between the two fingerprints.
        if (row.damage) row.damage();
        const std::string before = test::worldFingerprint(world());
        EXPECT_EQ(test::errorText([&] { setUpWorld(world(), row.key, test::newGameOptions(folder.path())); }),
                  row.message);
        EXPECT_EQ(test::worldFingerprint(world()), before);
        // Runs even when the checks above have failed, as EXPECT does not leave the loop, so one
        // failing row does not spoil the next.
        if (row.repair) row.repair();
    }
    // After all the refusals the same world and folder still give a game, which shows that the
    // repairs are complete and nothing is left half set up.
    setUpWorld(world(), club, test::newGameOptions(folder.path()));
    EXPECT_TRUE(world().gameInProgress);
}

// National-team days past the twelfth add no day, as other codes past their competition's rounds
// do: the season keeps its twelve and the first day's save loads, its calendar checked to the end.
TEST_F(NewGame, NationalTeamDaysPastTheTwelfthAddNoDay) {
    test::TempFolder folder("newgame_days");
    test::copySampleWorld(folder.path());
    const fs::path program = folder / "update" / "data" / "program.kvr";
    std::vector<Text<3>> days = readDayCodeTemplate(program);
    const auto national = std::find_if(days.begin(), days.end(), [](const Text<3>& c) { return c == "r"; });
    ASSERT_NE(national, days.end());
    // Three more days are put before the first "r" day. The iterator is no longer valid after the
    // insertion and must not be used again.
    days.insert(national, 3, Text<3>("r"));
    writeDayCodes(program, days);
    test::loadWorld(folder.path());
    setUpWorld(world(), firstClubKey(), test::newGameOptions(folder.path()));
    EXPECT_EQ(daysByCode(world())["r"], kNationalTeamDays);
    TokenWriter out;
    writeSavedGame(world(), out);
    // Has to be set before the load and needs the closing slash.
    programFolders().programFolder = folder.path().string() + "/";  // the load reads the world's lists
    EXPECT_EQ(test::errorText([&] { readSavedGameWorld(out.bytes(), "den.svc", world()); }), "(no error)");
}

TEST_F(NewGame, ScenarioCrestsPlaceAndChanges) {
    test::loadWorld();
    World& w = world();
    initGraphicsFolder(w, test::sampleWorld());
    // A reference into the world, so whatever is needed after the set-up is copied from it first:
    // the set-up moves the user's club within this league.
    const Tliga& league = w.leagues.at(1);
    // The last club is chosen because the scenario asks for place 1; found there afterwards, it
    // must have been moved.
    const std::string user = league.clubs.at(league.clubCount).key.str();
    const TLeagueClub crestClub = league.clubs.at(1);
    const TLeagueClub plainClub = league.clubs.at(2);
    const std::string target = w.leagues.at(2).clubs.at(1).key.str();

    test::TempFolder scenarios("scenario");
    const fs::path crest =
        scenarios / "zkouska" / "znaky22" / crestClub.country.str() / (crestClub.key.str() + ".png");
    // Opening a file for writing does not create its folders, so they have to exist first.
    fs::create_directories(crest.parent_path());
    std::ofstream(crest, std::ios::binary) << "SCENARIO-CREST";
    w.scenarioMode = true;
    w.scenarioFolder = scenarios.folder();
    w.scenario.folder = "zkouska";
    w.scenario.userTeamPlace = 1;
    // Each change is a kind, a team's key and a value kept as text. The last one names a team that
    // does not exist; the set-up still goes through, so such a change does not stop it.
    w.scenario.changes = {{"penize", user, "123456"},
                          {"travnik", user, "9"},
                          {"vybaveni", user, "8"},
                          {"target", target, "40,5"},
                          {"penize", "nikdo", "1"}};
    setUpWorld(w, user, test::newGameOptions());

    ASSERT_NE(w.pictures.crests22.at(size_t(crestClub.teamId)), nullptr);
    EXPECT_EQ(readPictureSource(w, *w.pictures.crests22[size_t(crestClub.teamId)]), "SCENARIO-CREST");
    const PictureRef plain = w.pictures.crests22.at(size_t(plainClub.teamId));
    ASSERT_NE(plain, nullptr);
    // The scenario's crest is only 14 bytes long, so more than 100 bytes cannot be that file.
    EXPECT_GT(readPictureSource(w, *plain).size(), 100u);  // the graphics folder's own crest

    EXPECT_EQ(w.userTeamSlot, 1);
    EXPECT_EQ(w.currentLeague.clubs.at(1).key.str(), user);
    const Ttym& team = w.leagueTeams[1];
    // The scenario's amount replaces the balance itself, and the season's starting money must
    // follow it.
    EXPECT_EQ(team.money, 123456);
    EXPECT_EQ(w.seasons.at(0).moneyStart, 123456);
    EXPECT_EQ(team.pitch, 9);
    EXPECT_EQ(team.facilities, 8);
    // The value "40,5" is written with a decimal comma and must not be cut to 40, which would give
    // 880.
    EXPECT_EQ(w.teamOrigins.at(size_t(teamIndexByKey(target))), 891);  // 40.5 x 22
}

TEST_F(NewGame, ScenarioValuesThatAreNoNumbersAreRefusedFirst) {
    test::loadWorld();
    World& w = world();
    w.scenarioMode = true;
    w.scenario.folder = "zkouska";
    w.scenario.changes = {{"travnik", firstClubKey(), "hodne"}};
    // Taken after the scenario has been filled in, so that a difference can only come from the
    // set-up.
    const std::string before = test::worldFingerprint(w);
    EXPECT_EQ(test::errorText([&] { setUpWorld(w, firstClubKey(), test::newGameOptions()); }),
              "Scénář zkouska, soubor zmeny.kvr, změna 1 ('travnik' '" + firstClubKey() +
                  "' 'hodne'): úroveň musí být číslo -128 až 127");
    EXPECT_EQ(test::worldFingerprint(w), before);
}

// The limit is 40 characters with the suffix included. "*12345" takes 6, so the first 34
// characters of the name stay; a name with room to spare keeps all its letters.
TEST(NewGameTexts, ALongNameGivesUpItsOwnLettersForTheNumber) {
    const std::string forty = "Bartolomeo Alessandro ,Castelnuovo-Rossi";
    ASSERT_EQ(utf8Length(forty), 40u);
    EXPECT_EQ(withNameSuffix(forty, "*12345"), "Bartolomeo Alessandro ,Castelnuovo*12345");
    EXPECT_EQ(withNameSuffix("Jan ,Novák", "*7"), "Jan ,Novák*7");
    // This name has 40 characters but 52 bytes, as its accented letters take two each. The length
    // must be counted in characters, and the cut must not fall inside a letter.
    const std::string czech = "Ořechovský Přemysl Šťastný ,Žluťoučkýkůň";
    EXPECT_EQ(utf8Length(withNameSuffix(czech, "*B12")), 40u);
    EXPECT_TRUE(withNameSuffix(czech, "*B12").ends_with("*B12"));
}

// The text is in UTC: 1783000000 is 20636 whole days and 49600 seconds, which is 13:46:40. The
// shorter form drops the seconds and does not round up to 13:47.
TEST(NewGameTexts, DateAndTimeOfTheClock) {
    EXPECT_EQ(dateTimeText(1783000000), "02.07.2026 13:46:40");
    EXPECT_EQ(careerStartText(1783000000), "02.07.2026 13:46");
}

}  // namespace
}  // namespace kvr
