/*
 * Exercises three pieces of season set-up: turning a template of day codes into the season's
 * calendar, choosing a country or club to host a tournament, and checking a template before use.
 * The calendar tests set up competitions in the global world, call build(), which stores the
 * template there and runs the builder, then read world().calendar back by count or as a string.
 * League size and cups must be in place before build(), since they decide how many codes become
 * days. Both fixtures reset the shared world on tear-down. The template check at the end works on
 * a plain schedule value instead.
 */
#include "season/season_calendar.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>

#include "competitions/competition_fixtures.h"
#include "competitions/national_cup.h"
#include "core/random.h"
#include "season/new_game.h"
#include "support/sample_world.h"
#include "world/league.h"
#include "world/team_store.h"

namespace kvr {
namespace {

// Repeats the list as a whole and not item by item: codes({"chl", "r"}, 5) gives chl r chl r and
// so on, ten codes in all.
std::vector<Text<3>> codes(std::initializer_list<const char*> list, int times = 1) {
    std::vector<Text<3>> out;
    for (int t = 0; t < times; ++t)
        for (const char* c : list) out.emplace_back(c);
    return out;
}

void append(std::vector<Text<3>>& to, const std::vector<Text<3>>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// A competition of single-round stages.
std::unique_ptr<TCup> cupOfRounds(const char* id, int rounds, bool national = false) {
    TCupInfo info;
    info.id = id;
    info.name = std::string("Soutěž ") + id;
    info.national = national;
    // One stage per round, so `rounds` is at once the number of stages and the number of match
    // days the cup needs.
    for (int s = 0; s < rounds; ++s)
        info.stages.push_back(testing::stage(fmt::format("s{}", s), fmt::format("Kolo {}", s + 1), 1, 0,
                                             {testing::quota("x", "y", 2)}));
    return TCup::Create(world(), info);
}

std::map<std::string, int> daysByCode() {
    std::map<std::string, int> days;
    // Codes without a day are absent from the map; reading them through operator[] gives 0, which
    // the tests use to check that a code added nothing.
    for (const TCalendarDay& d : world().calendar) ++days[d.code.str()];
    return days;
}

std::string codeSequence() {
    std::string s;
    // Joined by single spaces with none in front, so a calendar of three days reads "l r k".
    for (const TCalendarDay& d : world().calendar) s += (s.empty() ? "" : " ") + d.code.str();
    return s;
}

// A club coach in a league of `clubs` clubs of country "AAA" (region 0, among twelve national
// teams for the friendly league), with a national cup of 6 stages, an 11-round pre-season
// tournament and a club competition "chl" of 3 rounds.
class SeasonCalendar : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(12);
        world().baseYear = 2026;
        world().userTeamSlot = 1;
        league(16);
        world().nationalCup = cupOfRounds("n", 6);
        world().preseasonCup = cupOfRounds("p", 11);
        world().clubCups.push_back(cupOfRounds("chl", 3));
    }
    void TearDown() override { resetWorld(); }

    // Replaces the active league's size and rebuilds the league cup from it, so a test can call it
    // again with another size. It must run before build().
    static void league(int32_t clubs) {
        Tliga& l = world().currentLeague;
        l.code = "aaa1";
        l.country = "AAA";
        l.clubCount = clubs;
        // Set before the cup info is derived from `l`, so that the cup is built from the new size
        // and its cycles together.
        l.cycles = leagueCycles(clubs);
        TCupInfo info;
        buildLeagueCupInfo(l, info);
        world().leagueCup = TCup::Create(world(), info);
    }
    // Takes the template by value and moves only its own copy into the world, so callers can pass
    // the same vector on every pass of a loop.
    static void build(std::vector<Text<3>> days) {
        world().dayCodeTemplate = std::move(days);
        buildSeasonCalendar(world());
    }
};

TEST_F(SeasonCalendar, EveryLeagueSizeOfTheSampleTemplateGetsItsRounds) {
    const std::vector<Text<3>> sample =
        readDayCodeTemplate(test::sampleWorld() / "update" / "data" / "program.kvr");
    // One template has to serve every size here, odd ones included, from 5 clubs to 24. The
    // expected number of days is taken from leagueRoundCount and not written out.
    for (int32_t clubs : {5, 6, 8, 10, 12, 13, 14, 16, 18, 20, 24}) {
        league(clubs);
        build(sample);
        EXPECT_EQ(daysByCode()["l"], leagueRoundCount(world().currentLeague)) << clubs << " clubs";
    }
}

TEST_F(SeasonCalendar, ExtraLeagueDaysOnlyForSeasonsOfTwentyEightRoundsAndMore) {
    // The expected days fit (rounds - 26) / 2, and none up to 26 rounds. Sixteen clubs play 30
    // rounds and get 2; twenty clubs meeting twice play 38 and get 6; twenty-four play 46 and get
    // 10.
    const std::pair<int32_t, int> clubsDays[] = {{6, 0},  {14, 0}, {13, 0}, {8, 1},
                                                 {16, 2}, {20, 6}, {24, 10}};
    for (const auto& [clubs, days] : clubsDays) {
        league(clubs);
        // A single "lx" in the template can yield several days, and they appear in the calendar
        // under the plain code "l", which is why "l" is counted.
        build(codes({"lx"}));
        EXPECT_EQ(daysByCode()["l"], days) << clubs << " clubs";
    }
}

TEST_F(SeasonCalendar, LeagueDaysBeforeTheSixthPreseasonDayAreBounded) {
    // Twenty league codes, then six of the pre-season, then five more league codes. The first
    // number of each sum below is what survives of the twenty, the second the five after the sixth
    // "p", which all count.
    std::vector<Text<3>> days = codes({"l"}, 20);
    append(days, codes({"p"}, 6));
    append(days, codes({"l"}, 5));
    const std::pair<int32_t, int> clubsDays[] = {{14, 15 + 5}, {20, 20 + 5}, {6, 12 + 5}};
    // A season built for a national coach has no pre-season tournament.
    for (bool national : {false, true}) {
        world().userTeamSlot = national ? 25 : 1;
        // The cup is not built again, so the national pass has to be the second one.
        if (national) world().preseasonCup.reset();
        for (const auto& [clubs, expected] : clubsDays) {
            league(clubs);
            build(days);
            EXPECT_EQ(daysByCode()["l"], expected) << clubs << " clubs, national " << national;
            // Without the tournament the "p" codes add no day, yet the league counts above stay
            // the same: the bound follows the codes in the template, not the pre-season days
            // played.
            EXPECT_EQ(daysByCode()["p"], national ? 0 : 6);
        }
    }
}

TEST_F(SeasonCalendar, ANationalCupPlaysOnTheLastOfTheNineCodes) {
    std::vector<Text<3>> days;
    // Nine "n l" pairs. A cup of 6 stages leaves out the first three "n", so the sequence opens
    // with three league days; 9 stages use every "n"; with 10 there are still only nine days.
    for (int i = 0; i < 9; ++i) append(days, codes({"n", "l"}));
    for (int stages : {6, 9, 10}) {
        world().nationalCup = cupOfRounds("n", stages);
        build(days);
        const std::string expected =
            stages == 6 ? "l l l n l n l n l n l n l n l" : "n l n l n l n l n l n l n l n l n l";
        // Only the beginning is compared, because the calendar goes on after the template's days,
        // at least with the closing "k".
        EXPECT_EQ(codeSequence().substr(0, expected.size()), expected) << stages;
        int round = 0;
        for (const TCalendarDay& d : world().calendar) {
            if (d.code != "n") continue;
            // Match days are numbered from 0 at the first cup day kept, so skipped codes leave no
            // gap.
            EXPECT_EQ(d.matchday, round++);
        }
        EXPECT_EQ(round, std::min(stages, 9));
    }
}

TEST_F(SeasonCalendar, CodesBeyondTheirCompetitionsRoundsAddNoDay) {
    // Each code is given more often than its competition has rounds: 13 "p" for 11 rounds, 5 "chl"
    // for 3, 40 "l" for the 30 rounds of 16 clubs, and 15 "r" in two groups. "xyz" belongs to no
    // competition.
    std::vector<Text<3>> days = codes({"p"}, 13);
    append(days, codes({"chl", "r"}, 5));
    append(days, codes({"l"}, 40));
    append(days, codes({"r"}, 10));
    append(days, codes({"xyz"}));
    build(days);
    std::map<std::string, int> count = daysByCode();
    EXPECT_EQ(count["p"], 11);
    EXPECT_EQ(count["chl"], 3);
    EXPECT_EQ(count["l"], 30);
    EXPECT_EQ(count["r"], kNationalTeamDays);
    EXPECT_EQ(count["xyz"], 0);
    const std::vector<TCalendarDay>& calendar = world().calendar;
    // Leaves out the last day, which is checked on its own below. Writing i + 1 < size() also
    // avoids the unsigned wrap of size() - 1 on an empty calendar.
    for (size_t i = 0; i + 1 < calendar.size(); ++i) {
        const TCalendarDay& d = calendar[i];
        EXPECT_FALSE(d.caption.empty()) << i;
        // "chl" is the only club cup, hence index 0; days of other competitions carry -1.
        EXPECT_EQ(d.cupIndex, d.code == "chl" ? 0 : -1) << i;
    }
    int r = 0;
    for (const TCalendarDay& d : calendar) {
        if (d.code != "r") continue;
        EXPECT_EQ(d.matchday, r);
        EXPECT_EQ(d.roundIndex, r++);
        EXPECT_EQ(d.caption, "Reprezentační utkání");
    }
    EXPECT_EQ(calendar.back().code, "k");
    EXPECT_EQ(calendar.back().caption, "Konec sezóny");
    EXPECT_EQ(world().dayIndex, 0);
}

TEST_F(SeasonCalendar, TheSeasonsTournamentAndTheFriendlyLeague) {
    World& w = world();
    // All four tournaments exist at once, so it is the base year alone that decides which of them
    // gets days.
    w.euroCup = cupOfRounds("euro", 5, true);
    w.jeuroCup = cupOfRounds("jeuro", 4, true);
    w.worldCup = cupOfRounds("wc", 6, true);
    w.caCup = cupOfRounds("ca", 3, true);
    struct Case {
        int32_t baseYear;
        const char* tournament;
        int rounds;
        bool activeInRegion0, activeElsewhere;
    } const cases[] = {
        {2027, "euro", 5, false, true},
        {2028, "jeuro", 4, false, true},
        {2029, "wc", 6, false, false},
        {2026, "ca", 3, true, true},
    };
    for (const Case& c : cases)
        for (int region : {0, 1}) {
            SCOPED_TRACE(std::string(c.tournament) + " region " + std::to_string(region));
            w.baseYear = c.baseYear;
            w.countries[0].region = int8_t(region);
            const TCup* before = w.nationalLeague.get();
            build(codes({"l", "r"}));
            // The tournament's days follow the template's, one per round, and "k" closes the
            // season: for 2026 the sequence is "l r ca ca ca k".
            EXPECT_EQ(
                codeSequence(), "l r" + [&] {
                    std::string s;
                    for (int i = 0; i < c.rounds; ++i) s += std::string(" ") + c.tournament;
                    return s;
                }() + " k");
            const bool active = region == 0 ? c.activeInRegion0 : c.activeElsewhere;
            EXPECT_EQ(w.nationalLeagueActive, active);
            // A friendly league of twelve is drawn only when it is played.
            if (active) {
                ASSERT_TRUE(w.nationalLeague);
                EXPECT_NE(w.nationalLeague.get(), before);
                EXPECT_TRUE(w.nationalLeague->isStageFull(0));
            } else {
                EXPECT_EQ(w.nationalLeague.get(), before);
            }
        }
}

TEST_F(SeasonCalendar, APlayedTournamentIsRenewedFourYearsOnWithItsQualification) {
    World& w = world();
    w.countries[1].leagues = {1};
    w.leagues.resize(2);
    w.leagues[1].level = 1;
    w.leagues[1].code = "aab1";
    TCupInfo euro;
    euro.id = "euro";
    euro.name = "Mistrovství kontinentu";
    euro.organiser = "uefa";
    euro.national = true;
    euro.stages = {testing::stage("finale", "Finále", 1, 0, {testing::quota("euro", "host", 2)})};
    TCupInfo qualification = euro;
    qualification.id = "qeuro";
    w.cupDefinitions = {euro, qualification};
    // With base year 2028 and season index 1 the current year is 2029, so the renewed tournament
    // falls in 2033 and its qualification a year earlier, in 2032.
    w.baseYear = 2028;
    w.seasonIndex = 1;
    w.euroCup = TCup::Create(w, euro);
    w.euroCup->data.winner = 3;          // national team of "AAC"
    w.jeuroCup = TCup::Create(w, euro);  // not played yet: stays
    // Kept to compare identity: a tournament without a winner must remain the same object, not an
    // equal new one.
    TCup* unplayed = w.jeuroCup.get();
    build(codes({"l"}));

    ASSERT_TRUE(w.euroCup);
    EXPECT_EQ(w.euroCup->info.year, 2033);
    // The winner, team 3, becomes the holder of the new edition, under its key in lower case.
    EXPECT_EQ(w.euroCup->info.holderKey, "aac");
    EXPECT_EQ(w.euroCup->info.hostCountry, "AAB");  // the one country with a top league of level 1
    ASSERT_TRUE(w.euroQualification);
    EXPECT_EQ(w.euroQualification->info.year, 2032);
    EXPECT_EQ(w.euroQualification->partnerCup, w.euroCup.get());
    EXPECT_EQ(w.jeuroCup.get(), unplayed);
    ASSERT_FALSE(w.inbox.empty());
    EXPECT_EQ(w.inbox.front(), "Příští turnaj Mistrovství kontinentu bude hostit Zeme AAB.");
}

// Regions "uefa" (AAA without a league, RUS and AAC with top leagues of level 1, AAD with one of
// level 2), an empty "conmebol" and "afc" (AAE with a top league of level 1 and two clubs).
class TournamentHost : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::setUpNationalTeamWorld(5);
        World& w = world();
        w.countries[1].code = "RUS";
        // The map was filled before country 1 was renamed, so it is rebuilt from the current
        // codes.
        w.countryCodeMap.clear();
        for (const Tcountry& c : w.countries) w.countryCodeMap.add(c.code.str());
        w.leagues.resize(5);
        auto topLeague = [&](int country, int index, int8_t level) {
            w.leagues[size_t(index)].level = level;
            w.countries[size_t(country)].leagues = {index};
        };
        topLeague(1, 1, 1);
        topLeague(2, 2, 1);
        topLeague(3, 3, 2);
        topLeague(4, 4, 1);
        Tliga& afc = w.leagues[4];
        afc.code = "aae1";
        afc.clubCount = 2;
        // Club rows count from 1, so two clubs need three entries and row 0 stays unused.
        afc.clubs.resize(3);
        for (int r = 1; r <= 2; ++r) {
            Ttym club;
            club.key = "aae_klub" + std::to_string(r);
            // The wide gap in capacity makes the preference for the larger stadium show clearly in
            // the counts.
            club.capacity = r == 1 ? 60000 : 1000;
            afc.clubs[size_t(r)].key = club.key;
            w.teamLeagueIndex[club.key.str()] = 4;
            storeTeam(club);
        }
        w.regions[0].countries = {0, 1, 2, 3};
        w.regions.resize(3);
        w.regions[1].code = "conmebol";
        w.regions[2].code = "afc";
        w.regions[2].countries = {4};
        // A fixed seed makes the draws repeatable, so comparisons of counts give the same result
        // on each run.
        rng().setSeed(99);
    }
    void TearDown() override { resetWorld(); }
};

TEST_F(TournamentHost, ACountryWithATopLeagueOfTheFirstLevel) {
    // The draw is repeated because the choice is random. AAC must come out each time: AAA has no
    // league, AAD's is of level 2, and RUS is passed over despite its league of level 1. The
    // region is matched regardless of case.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(chooseTournamentHost(world(), "UEFA", true), "AAC");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(chooseTournamentHost(world(), "afc", true), "AAE");
}

TEST_F(TournamentHost, FifaAndRegionsWithoutMembersDrawFromEveryRegionThatHasSome) {
    std::map<std::string, int> hosts;
    for (int i = 0; i < 200; ++i) ++hosts[chooseTournamentHost(world(), "fifa", true)];
    for (int i = 0; i < 50; ++i) ++hosts[chooseTournamentHost(world(), "conmebol", true)];
    // Checked before the lookups below, since operator[] would itself insert a missing host and
    // raise the size.
    EXPECT_EQ(hosts.size(), 2u);
    EXPECT_GT(hosts["AAC"], 0);
    EXPECT_GT(hosts["AAE"], 0);
}

TEST_F(TournamentHost, SometimesAClubStadium) {
    std::map<std::string, int> hosts;
    // With false as the last argument a club's key may come back instead of a country code; the
    // calls with true expect countries only.
    for (int i = 0; i < 200; ++i) ++hosts[chooseTournamentHost(world(), "afc", false)];
    for (const auto& [host, n] : hosts) EXPECT_TRUE(host == "AAE" || host.starts_with("aae_klub")) << host;
    EXPECT_GT(hosts["AAE"], 0);
    EXPECT_GT(hosts["aae_klub1"], hosts["aae_klub2"]);
    // With no region left there is nothing to draw from, and the result is an empty string.
    world().regions.clear();
    EXPECT_EQ(chooseTournamentHost(world(), "fifa", true), "");
}

// A season of a 5-club league (4 rounds), a national cup of 6 stages, no pre-season tournament and
// two club competitions: "aaa" (Pohár A: a two-legged stage q, then g) and "bbb", without a name,
// whose only stage takes the losers of aaa's q.
SeasonSchedule smallSeason() {
    SeasonSchedule s;
    s.leagueRounds = s.leagueRoundLimit = 4;
    s.nationalCupStages = s.nationalCupRounds = 6;
    TCupInfo a;
    a.id = "aaa";
    a.name = "Pohár A";
    a.stages = {testing::stage("q", "Předkolo", 2, 0, {testing::quota("liga", "1", 4)}),
                testing::stage("g", "Finále", 1, 0, {testing::quota("aaa", "q", 2)})};
    TCupInfo b;
    // The name stays empty, so messages have to fall back on the quoted id, 'bbb', where the other
    // cup appears as Pohár A.
    b.id = "bbb";
    b.stages = {testing::stage("s", "Kolo", 2, 0, {testing::quota("aaa", "q", 2, 2)})};
    s.clubCups = {a, b};
    return s;
}

TEST(DayCodeTemplate, RefusedUnlessEveryCompetitionCanBePlayedInOrder) {
    struct Case {
        const char* what;
        std::vector<const char*> clubDays;
        int leagueDays = 4, nationalTeamDays = 12;
        std::string message;
    } const cases[] = {
        {"playable", {"aaa", "aaa", "bbb", "bbb", "aaa"}, 4, 12, ""},
        {"a code of no competition",
         {"aaa", "aaa", "xyz", "bbb", "bbb", "aaa"},
         4,
         12,
         "den 28 má kód 'xyz', který nepatří žádné soutěži sezóny"},
        // bbb's first leg before aaa's q has ended: bbb is not full on its first day.
        {"a stage before the stage that sends it teams",
         {"aaa", "bbb", "aaa", "bbb", "aaa"},
         4,
         12,
         "den 27 hraje fázi Kolo soutěže 'bbb' před koncem fáze Předkolo soutěže Pohár A (den 28), která do "
         "ní posílá týmy"},
        {"too few days of a club competition",
         {"aaa", "aaa", "bbb", "bbb"},
         4,
         12,
         "soutěž Pohár A dostane 2 hrací dny, hraje 3 kola"},
        {"too few league days",
         {"aaa", "aaa", "bbb", "bbb", "aaa"},
         3,
         12,
         "liga dostane 3 hrací dny, hraje 4 kola"},
        {"too few national-team days",
         {"aaa", "aaa", "bbb", "bbb", "aaa"},
         4,
         11,
         "reprezentace dostane 11 hracích dnů, hraje 12 kol"},
        // Past the twelfth they add no day, as surplus codes of the other competitions.
        {"more national-team days than twelve", {"aaa", "aaa", "bbb", "bbb", "aaa"}, 4, 13, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In most cases 12 "r", 4 "l" and 9 "n" come first, 25 days, so the club codes start at
        // day 26. An "xyz" in third place is therefore day 28, and a "bbb" in second place day 27.
        std::vector<Text<3>> days = codes({"r"}, c.nationalTeamDays);
        append(days, codes({"l"}, c.leagueDays));
        // Nine codes for a cup of 6 stages: the surplus is accepted, as the playable case shows.
        append(days, codes({"n"}, 9));
        for (const char* d : c.clubDays) days.emplace_back(d);
        // An empty message means that the template is accepted.
        EXPECT_EQ(checkDayCodeTemplate(days, smallSeason()), c.message);
    }
}

}  // namespace
}  // namespace kvr
