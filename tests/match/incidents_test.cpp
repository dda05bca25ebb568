/*
 * Covers two things around the duels: incidents, in which playIncident takes the fouled side and
 * cards a player of the other, and the settings that loadMatchSettings reads from the world. The
 * incident tests sweep seeds and check the match record, the players and the injury flags. The
 * settings tests build a small world by hand, give the engine's teams their keys and look at what
 * ends up in engine.settings. The last test joins the two by letting an engine play directly on
 * the world's own teams and match.
 */
#include <gtest/gtest.h>

#include <memory>

#include "match/match_engine.h"
#include "match_fixtures.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

using test::EngineFixture;

// Any of the three card kinds counts once, so a second yellow is one card here although it is both
// a yellow and a red for the player.
int cardEvents(const Tzps& m, int side) {
    int n = 0;
    for (const auto& e : m.teams[side].events)
        n += e.kind == eventYellowCard || e.kind == eventRedCard || e.kind == eventSecondYellow;
    return n;
}

TEST(Incidents, EveryIncidentBooksOrSendsOffTheFouler) {
    int reds = 0, injuries = 0;
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        EngineFixture f;
        f.engine.setupMatch();
        f.random.setSeed(seed);
        f.engine.minute = 20;
        f.engine.playIncident(1);
        const Tzps& m = f.engine.currentMatch;
        // Side 1 is fouled, so the single card, foul and duel all belong to side 2. Nobody has
        // been booked yet, which is why a second yellow is ruled out below.
        ASSERT_EQ(cardEvents(m, 2), 1);
        ASSERT_EQ(cardEvents(m, 1), 0);
        ASSERT_EQ(m.sides[2].defensiveFouls, 1);
        ASSERT_EQ(m.sides[2].defensiveDuels, 1);
        int fouls = 0;
        for (int s = 1; s <= 30; ++s) fouls += f.engine.matchTeams[2].players[s].fouls;
        ASSERT_EQ(fouls, 1);
        ASSERT_FALSE(m.teams[2].events[0].kind == eventSecondYellow);
        reds += m.teams[2].events[0].kind == eventRedCard;
        // The player who may get hurt is on the fouled side, not the one that gets the card.
        injuries += f.engine.injuryGiven[1];
    }
    EXPECT_GT(reds, 20);
    EXPECT_GT(injuries, 30);
}

TEST(Incidents, OnlyTheUnbookedPlayerCanBeBookedAndAllBookedMeansNoIncident) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        EngineFixture f;
        f.engine.setupMatch();
        // Slot 1 is left unbooked on purpose: slot 8 must still be the one chosen on every seed,
        // so the goalkeeper is not a candidate.
        for (int s = 2; s <= 11; ++s) f.engine.matchTeams[2].players[s].bookedInMatch = s != 8;
        f.random.setSeed(seed);
        f.engine.playIncident(1);
        const auto& events = f.engine.currentMatch.teams[2].events;
        ASSERT_EQ(events.size(), 1u);
        ASSERT_EQ(events[0].surname, "APlayer8");
    }
    EngineFixture f;
    f.engine.setupMatch();
    for (int s = 1; s <= 11; ++s) f.engine.matchTeams[2].players[s].bookedInMatch = true;
    f.engine.playIncident(1);
    EXPECT_TRUE(f.engine.currentMatch.teams[2].events.empty());
    // With nobody left to book the incident is dropped as a whole, so not even the foul is
    // counted.
    EXPECT_EQ(f.engine.currentMatch.sides[2].defensiveFouls, 0);
}

TEST(Incidents, NoInjuriesInPreSeasonOrInTheNationalLeague) {
    for (const char* type : {"p", "r"}) {
        for (uint32_t seed = 1; seed <= 1000; ++seed) {
            EngineFixture f;
            f.engine.settings.dayCode = type;
            f.engine.settings.nationalLeagueActive = true;
            f.engine.setupMatch();
            f.random.setSeed(seed);
            f.engine.playIncident(2);
            ASSERT_FALSE(f.engine.injuryGiven[2]);
        }
    }
}

TEST(Incidents, InjuredStarterIsReplacedAtTheEnd) {
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        EngineFixture f;
        f.engine.setupMatch();
        f.random.setSeed(seed);
        f.engine.playIncident(1);
        // Most of the test is a search for a seed that injures someone; the checks run once on the
        // first one found.
        if (!f.engine.injuryGiven[1]) continue;
        EXPECT_EQ(f.engine.substitutionCount[1], 1);
        // The injured player must have left slots 1 to 11, since the substitution puts a fit
        // player in the line-up.
        for (int s = 1; s <= 11; ++s) EXPECT_EQ(f.engine.matchTeams[1].players[s].injury, 0);
        return;
    }
    FAIL() << "no injury in 3000 incidents";
}

TEST(MatchSettings, LoadedFromTheWorld) {
    auto w = std::make_unique<World>();
    w->calendar.resize(3);
    // Day 2 is the current one, and its code "euro" must give a tournament day, which setupMatch
    // then turns into match type "m".
    w->calendar[2].code = "euro";
    w->dayIndex = 2;
    // The user's team is found through its slot: slot 4 of leagueTeams holds id 202, and that id
    // is what the settings keep.
    w->userTeamSlot = 4;
    w->leagueTeams[4].id = 202;
    w->seasons.resize(2);
    w->seasonIndex = 1;
    w->developerMode = true;
    w->clubTeamCount = 5;
    // The five club teams take indexes 0 to 4, so "cze" at index 5 lies past them. Side 2 has that
    // key and teamId 5 and must come out as a national team, although the country map holds the
    // code in capitals.
    w->teamKeys = {"a", "b", "c", "d", "e", "cze"};
    w->countryCodeMap.add("CZE");
    w->leagues.resize(2);
    w->leagues[1].clubs.resize(2);
    w->leagues[1].clubs[1].key = "h";
    EngineFixture f;
    f.engine.matchTeams[1].key = "h";
    f.engine.matchTeams[2].key = "cze";
    f.engine.currentMatch.teams[2].teamId = 5;
    loadMatchSettings(f.engine, *w);
    const MatchSettings& s = f.engine.settings;
    EXPECT_TRUE(s.tournamentDay);
    EXPECT_EQ(s.userTeamId, 202);
    // Compares addresses: the settings point into the world's vector, so resizing seasons would
    // leave them dangling.
    EXPECT_EQ(s.userSeason, &w->seasons[1]);
    EXPECT_TRUE(s.developerMode);
    EXPECT_TRUE(s.inClubTable[1]);
    EXPECT_FALSE(s.inClubTable[2]);
    EXPECT_FALSE(s.nationalTeam[1]);
    EXPECT_TRUE(s.nationalTeam[2]);
    f.engine.setupMatch();
    EXPECT_EQ(f.engine.matchType, "m");
}

// The club-table lookup ignores case, also of letters outside ASCII, and nothing else.
TEST(MatchSettings, ClubTableKeyMatchesIgnoringCase) {
    struct Case {
        const char* stored;
        const char* key;
        bool found;
    } cases[] = {
        {"slavia", "SLAVIA", true},
        {"slavia", "slavi", false},
        {"slavi", "slavia", false},
        {"a@b", "a`b", false},
        {"a[b", "a{b", false},
        {"Žilina", "žILINA", true},
        {"žilina", "zilina", false},
        {"plzeň", "plzeň2", false},
        {"ab", "ab\xc5\x88", false},
        {"\xc4\xb0stanbul", "istanbul", true},  // a capital dotted I lowercases to an ASCII i
    };
    for (const Case& c : cases) {
        auto w = std::make_unique<World>();
        w->leagues.resize(3);
        w->leagues[1].clubs.resize(3);
        w->leagues[1].clubs[1].key = "other";
        // The wanted club is the second of its league, so looking only at the first entry would
        // fail.
        w->leagues[1].clubs[2].key = c.stored;
        w->leagues[2].clubs.resize(2);
        w->leagues[2].clubs[1].key = "x";
        EngineFixture f;
        f.engine.matchTeams[1].key = c.key;
        loadMatchSettings(f.engine, *w);
        EXPECT_EQ(f.engine.settings.inClubTable[1], c.found) << c.stored << " / " << c.key;
    }
}

// The key-to-league index only points the way: the club tables decide, whether the index names the
// right league, a stale one, one that does not exist or nothing at all.
TEST(MatchSettings, ClubTableLookupTakesTheLeagueIndexAsAHint) {
    // The world has leagues 1 and 2, with Slavia in the first and x in the second. Index 2 for
    // Slavia is therefore stale, 9 does not exist, and "gone" is indexed but in no table, so it
    // must not be found.
    struct Case {
        const char* key;
        const char* indexed;
        int32_t league;
        bool found;
    } cases[] = {
        {"SLAVIA", "slavia", 1, true}, {"slavia", "slavia", 2, true}, {"slavia", "slavia", 9, true},
        {"slavia", "", 0, true},       {"gone", "gone", 1, false},    {"x", "x", 1, true},
    };
    for (const Case& c : cases) {
        auto w = std::make_unique<World>();
        w->leagues.resize(3);
        w->leagues[1].clubs.resize(3);
        w->leagues[1].clubs[1].key = "other";
        w->leagues[1].clubs[2].key = "Slavia";
        w->leagues[2].clubs.resize(2);
        w->leagues[2].clubs[1].key = "x";
        // An empty name means that the index gets no entry at all.
        if (*c.indexed) w->teamLeagueIndex[c.indexed] = c.league;
        EngineFixture f;
        f.engine.matchTeams[1].key = c.key;
        loadMatchSettings(f.engine, *w);
        EXPECT_EQ(f.engine.settings.inClubTable[1], c.found) << c.key << " indexed in " << c.league;
    }
}

TEST(MatchSettings, EngineCanPlayTheWorldsMatch) {
    auto w = std::make_unique<World>();
    Random random(1);
    MatchEngine engine(random, w->matchTeams, w->currentMatch);
    // The teams are filled in after the engine was built on them, so this works only because the
    // engine refers to the world's data and keeps no copy. The card must then show up in the world
    // itself.
    w->matchTeams[1] = test::makeTeam(1, "H");
    w->matchTeams[2] = test::makeTeam(2, "A");
    engine.settings.inClubTable = {false, true, true};
    engine.setupMatch();
    engine.recordYellowCard(1, 3);
    EXPECT_EQ(w->currentMatch.teams[1].events.size(), 1u);
    EXPECT_TRUE(w->matchTeams[1].players[3].bookedInMatch);
}

}  // namespace
}  // namespace kvr::test
