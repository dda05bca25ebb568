/*
 * Checks how teams enter and leave the world's team store and how a team key is turned into a
 * complete team. Storing copies a team and resets its season fields; findTeam then returns a
 * league slot as it stands, prepares a copy of a stored club, or builds a side from a country's
 * descriptors, ratings or player pools. The tests share the global world, so each one starts from
 * resetWorld, directly or through the fixture. Expected numbers are worked out from the fixture's
 * strengths, levels and ids.
 */
#include "world/team_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/error.h"
#include "support/error_text.h"
#include "team_fixtures.h"
#include "world/development.h"
#include "world/strength.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

TEST(TeamStore, StoringResetsExactlyTheSeasonFields) {
    resetWorld();
    const Ttym team = filledTeam();
    storeTeam(team);
    const Ttym& stored = world().teamStore.at("filled")->team();

    // Names have the form diffTeams reports: a team array such as swaps or purchases appears once,
    // a player's field once for each slot. A new season field has to be added here, or the set
    // comparison fails.
    std::set<std::string> expected = {"position",     "spareInt1",     "spareBytes",   "predictedPosition",
                                      "spareByte",    "facilities",    "pitch",        "money",
                                      "stadiumFund",  "cupShare",      "ticketPrices", "spareWord",
                                      "spareWords",   "pointsPercent", "captain",      "finance",
                                      "aggression",   "style",         "cornerTaker",  "freeKickTaker",
                                      "penaltyTaker", "swaps",         "purchases",    "sales"};
    const char* playerFields[] = {
        "valueRounds",   "valueStep",       "contractYears", "salary",         "cupYellows",  "cupReds",
        "cupBan",        "leagueBan",       "injury",        "unavailable",    "playedToday", "spareFlag",
        "bookedInMatch", "sentOffInMatch",  "loanClubName",  "spareCount",     "loanClubKey", "loanMatches",
        "loanedTo",      "leagueMatches",   "leagueGoals",   "leagueGradeSum", "gradeSum",    "fouls",
        "shots",         "shotsOnTarget",   "ballsWon",      "ballsKept",      "duels",       "ballsHeld",
        "crosses",       "accurateCrosses", "squadMatches",  "goals",          "matches",     "leagueYellows",
        "leagueReds",    "yellows",         "reds",          "condition"};
    // Slots count from 1, which gives paths such as players[1].salary. Every slot is expected to
    // differ, so filledTeam must fill the whole squad with values other than the reset ones.
    for (int s = 1; s <= kSquadSize; ++s)
        for (const char* f : playerFields) expected.insert("players[" + std::to_string(s) + "]." + f);

    const std::vector<std::string> diff = diffTeams(team, stored);
    // Set equality fails both ways: for a season field that was kept and for a lasting field that
    // was lost.
    EXPECT_EQ(std::set<std::string>(diff.begin(), diff.end()), expected);
    // The diff shows that a field changed but not to what, so reset values are sampled here:
    // condition goes to 100 and not to zero, texts go to empty.
    for (int s = 1; s <= kSquadSize; ++s) EXPECT_EQ(stored.players[size_t(s)].condition, 100.0);
    EXPECT_EQ(stored.purchases[3].player, "");
    EXPECT_EQ(stored.swaps[0].club, "");
}

TEST(TeamStore, StoreReplaceRemoveAndClear) {
    resetWorld();
    Ttym a;
    a.key = "alfa";
    a.name = "Alfa";
    storeTeam(a);
    // storeTeam refuses a key that is already present, so a caller that means to replace a team
    // has to use putTeam, as below.
    EXPECT_EQ(errorText([&] { storeTeam(a); }), "Tym jiz ulozen je: alfa");
    a.name = "Alfa Nova";
    putTeam(a);
    EXPECT_EQ(world().teamStore.at("alfa")->team().name, "Alfa Nova");
    // Removing an absent key raises instead of doing nothing.
    EXPECT_EQ(errorText([] { unstoreTeam("beta"); }), "Tym neni ulozen: beta");
    unstoreTeam("alfa");
    EXPECT_TRUE(world().teamStore.empty());

    storeTeam(a);
    clearTeamStore();  // the team files have not filled the store yet
    EXPECT_EQ(world().teamStore.size(), 1u);
    // With the flag set the same call empties the store; before that it kept even a team added by
    // hand, hence the size of 1 above.
    world().teamStoreLoaded = true;
    clearTeamStore();
    EXPECT_TRUE(world().teamStore.empty());
}

// A small world: country "ABC" with a league "abc1" of two clubs, one of them the user's in
// slot 1, a stored club "kladno", two regional descriptors and one extra descriptor.
class FindTeamTest : public ::testing::Test {
  protected:
    // Each lookup path gets a subject: slots 1 and 2 for active teams, kladno and tulak for stored
    // ones, country ABC for regional, extra and national sides. Tests that need player pools or
    // name lists add them themselves.
    void SetUp() override {
        resetWorld();
        World& w = world();
        w.gameId = "game-1";
        w.baseYear = 2024;  // (2024 + 0 + 1) mod 4 = 1: national teams play as under-21 sides
        Tcountry c;
        c.index = 0;
        c.code = "ABC";
        c.name = "Abecedie";
        c.stadiumName = "Národní stadion";
        c.stadiumCapacity = 35000;
        c.nationalTeamId = 9;
        c.ratings = {30, 28, 27, 25};
        // A position in these lists is the number at the end of the key, so abcregio_1 is Dolní
        // Ves with id 6. Strengths 22 and 3 lie on either side of the capacity minimum tested
        // below.
        c.regionalTeams = {descriptor(5, "Horní Ves", 22), descriptor(6, "Dolní Ves", 3)};
        c.extraTeams = {descriptor(7, "Extra Klub", 35)};
        w.countries.push_back(c);
        w.countryCodeMap.add("ABC");

        // The blank league fills position 0, so the numbers in teamLeagueIndex work as positions
        // in leagues: 1 is abc1 and 2 is jine.
        Tliga none;
        Tliga league;
        league.code = "abc1";
        league.level = 1;
        league.clubCount = 2;
        Tliga other;
        other.code = "jine";
        w.leagues = {none, league, other};
        w.currentLeague = league;
        w.teamLeagueIndex = {{"user", 1}, {"soused", 1}, {"kladno", 1}, {"tulak", 2}};
        // The position in teamKeys is the team id: 3 is kladno, 5 and 6 are the regional sides, 7
        // the extra one and 9 the national team. It must agree with the ids given to descriptors
        // and teams.
        w.teamKeys = {"",           "user",       "soused",     "kladno", "tulak",
                      "abcregio_0", "abcregio_1", "abcextra_0", "",       "abc"};
        w.clubTeamCount = 5;

        Ttym& user = w.leagueTeams[1];
        user.id = 1;
        user.key = "user";
        user.shortName = "Uživatel";
        // The same name stands in kladno's squad with 28 and 29. The higher strengths here let a
        // test tell which of the two copies findTeam used.
        user.players[1] = player("Jan ,Host", "Z", 33, 34);
        user.players[1].loanClubKey = "kladno";
        user.players[1].loanMatches = 6;
        w.userTeamSlot = 1;
        Ttym& neighbour = w.leagueTeams[2];
        neighbour.id = 2;
        neighbour.key = "soused";
        neighbour.players[1] = player("Petr ,Soused", "B", 20, 20);
        neighbour.players[1].value = 12345;  // kept as it is: no recomputation for active slots

        Ttym kladno;
        kladno.id = 3;
        kladno.key = "kladno";
        kladno.shortName = "Kladno";
        kladno.players[1] = player("Ota ,Brankář", "B", 25, 26);
        kladno.players[2] = player("Jan ,Host", "Z", 28, 29);
        kladno.players[3] = player("Eda ,Obránce", "O", 24, 22);
        // Storing resets the loan and injury fields, so what a lookup later shows about the loan
        // has to come from the user's slot.
        storeTeam(kladno);
        Ttym tulak;
        tulak.id = 4;
        tulak.key = "tulak";
        // League jine is given no level above, so a value computed with 2 must come from this
        // field.
        tulak.level = 2;
        tulak.players[1] = player("Ivo ,Tulák", "U", 21, 23);
        storeTeam(tulak);
    }

    // The four strengths go to goalkeeper, defenders, midfielders and forwards: 22 becomes 22, 22,
    // 23 and 24, which the slot-by-slot check of the regional team counts on.
    static TTeamDescriptor descriptor(int32_t id, const char* name, int8_t strength) {
        TTeamDescriptor d;
        d.id = id;
        d.name = name;
        d.level = 3;
        d.strengths = {strength, strength, int8_t(strength + 1), int8_t(strength + 2)};
        return d;
    }
    static Thrac player(const char* name, const char* position, int fs, int ts) {
        Thrac p;
        p.name = name;
        p.position = position;
        p.nation = "ABC";
        p.fs = int8_t(fs);
        p.ts = int8_t(ts);
        p.age = 25;
        return p;
    }
    // The number of goalkeepers is the one variable count: 5 makes the pools full in the tests
    // below, 4 does not.
    static void fillPools(Tcountry& c, int goalkeepers) {
        const std::pair<TRepreHracArray*, std::pair<const char*, int>> pools[] = {
            {&c.squad.goalkeepers, {"B", goalkeepers}},
            {&c.squad.defenders, {"O", 12}},
            {&c.squad.midfielders, {"Z", 13}},
            {&c.squad.forwards, {"U", 8}}};
        for (const auto& [pool, spec] : pools) {
            pool->clear();
            for (int i = 0; i < spec.second; ++i) {
                TRepreHrac r;
                // The position letter keeps names distinct across pools and the number gives the
                // order within a pool, so a test can tell which candidate a slot received.
                r.name = std::string(spec.first) + " ,Kandidát" + std::to_string(i);
                r.position = spec.first;
                r.nation = 0;
                r.fs = 30;
                r.ts = 30;
                r.age = 24;
                r.clubTeamId = 3;
                pool->push_back(r);
            }
        }
    }
};

// Name lists of the test nation "abc" for synthesized players.
void installAbcNameLists() {
    // The lists are kept under the lower-case nation code, the one passed to synthesizePlayer
    // below. Seven first names and eleven surnames give 77 pairs, which makes a chance match
    // between two whole squads unlikely.
    auto lists = std::make_unique<TJmena>();
    lists->nationCode = "abc";
    for (const char* n : {"Adam", "Bohuš", "Cyril", "David", "Emil", "Filip", "Gustav"})
        lists->firstNames.emplace_back(n);
    for (const char* n : {"Antoš", "Bárta", "Cibulka", "Doležal", "Eliáš", "Fiala", "Gregor", "Hora", "Ivan",
                          "Jireš", "Kolář"})
        lists->surnames.emplace_back(n);
    world().nameLists["abc"] = std::move(lists);
}

TEST_F(FindTeamTest, ActiveSlotTeamIsReturnedUnchanged) {
    Ttym t;
    findTeam("soused", t);
    // An empty diff also means that no shirt numbers were dealt out and that the marker value
    // 12345 came through.
    EXPECT_EQ(diffTeams(t, world().leagueTeams[2]), std::vector<std::string>{});
}

TEST_F(FindTeamTest, StoredClubGetsLoansValuesAndNumbers) {
    Ttym t;
    // findTeam works on a copy of the stored club: it finds the loaned player in the user's squad,
    // takes over his current strengths and sets values and shirt numbers.
    findTeam("kladno", t);
    const Thrac& loaned = t.players[2];
    EXPECT_EQ(loaned.fs, 33);
    EXPECT_EQ(loaned.ts, 34);
    EXPECT_EQ(loaned.loanMatches, 6);
    // The six loan matches left are also entered as unavailability and as injury, so either field
    // alone marks him as absent.
    EXPECT_EQ(loaned.unavailable, 6);
    EXPECT_EQ(loaned.injury, 6);
    EXPECT_EQ(loaned.loanedTo, "Uživatel");
    EXPECT_EQ(loaned.shirtNumber, 0);  // away on loan: no number in his own squad
    // Numbers follow the slots here; slot 2 leaves a gap instead of moving the next player up.
    EXPECT_EQ(t.players[1].shirtNumber, 1);
    EXPECT_EQ(t.players[3].shirtNumber, 3);
    // The 1 is the level of league abc1. For slot 2 the strengths are the loan ones, 33 and 34, so
    // the value must be computed after they are taken over.
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(t.players[size_t(s)].value,
                  playerValue(1, float(t.players[size_t(s)].fs), float(t.players[size_t(s)].ts)));
    // The store keeps its own copy untouched.
    EXPECT_EQ(world().teamStore.at("kladno")->team().players[2].fs, 28);
}

TEST_F(FindTeamTest, ClubOfTheOtherTeamsTakesItsOwnLevel) {
    Ttym t;
    findTeam("tulak", t);
    EXPECT_EQ(t.players[1].value, playerValue(2, 21.f, 23.f));
}

TEST_F(FindTeamTest, UnknownKeysRaise) {
    Ttym t;
    EXPECT_EQ(errorText([&] { findTeam("nikdo", t); }), "Key \"nikdo\" not found");
    EXPECT_THROW(findTeam("abcregio_2", t), Error);  // past the country's list
    EXPECT_THROW(findTeam("abcextra_1", t), Error);
    EXPECT_THROW(findTeam("abcregio_", t), Error);
    EXPECT_THROW(findTeam("xyzregio_0", t), Error);
}

TEST_F(FindTeamTest, RegionalTeamIsSynthesized) {
    Ttym t;
    findTeam("abcregio_0", t);
    EXPECT_EQ(t.key, "abcregio_0");
    EXPECT_EQ(t.name, "Horní Ves");
    EXPECT_EQ(t.shortName, "Horní Ves");
    EXPECT_EQ(t.stadiumName, "Stadion");
    EXPECT_EQ(t.country, "ABC");
    EXPECT_EQ(t.id, 5);
    EXPECT_EQ(t.level, 3);
    // 22 to the fifth power is 5153632, and a ten-thousandth of that rounds to 515, above the
    // minimum of 400.
    EXPECT_EQ(t.capacity, std::max(400, int(std::nearbyint(std::pow(22.0, 5) / 10000))));
    EXPECT_EQ(lastPlayerSlot(t), 16);
    // Eleven starters, then from slot 12 five substitutes: goalkeeper, defender, two midfielders
    // and a forward.
    const char* letters = "BOOOOZZZZUUBOZZU";
    for (int s = 1; s <= 16; ++s) {
        const Thrac& p = t.players[size_t(s)];
        EXPECT_EQ(p.position.str(), std::string(1, letters[s - 1])) << s;
        EXPECT_EQ(p.nation, "ABC");
        EXPECT_GE(p.age, 17);
        EXPECT_LE(p.age, 36);
        EXPECT_GT(p.shirtNumber, 0);
        // From the second player on, a star and a running number end the name, which keeps names
        // distinct within the squad.
        if (s >= 2) {
            const std::string mark = "*" + std::to_string(s - 1);
            EXPECT_EQ(p.name.str().substr(p.name.str().size() - mark.size()), mark) << s;
        }
        // Starters have 22, then 23 from slot 6 and 24 from slot 10. Substitutes are two points
        // weaker than starters in the same position: 20, then 21 from slot 14 and 22 in slot 16.
        // Each player may differ from that by one point.
        const int strength = s <= 11 ? 22 + (s >= 6) + (s >= 10) : 20 + (s >= 14) + (s == 16);
        EXPECT_GE(p.fs, strength - 1) << s;
        EXPECT_LE(p.fs, strength + 1) << s;
    }
    EXPECT_EQ(t.players[1].name, ",1. Brankář");  // no name lists for the nation
    EXPECT_EQ(t.players[2].name, ",1. Obránce*1");

    Ttym small;
    findTeam("abcregio_1", small);
    // 3 to the fifth power is 243, which rounds to 0 after the division, so the minimum applies.
    EXPECT_EQ(small.capacity, 400);
    Ttym extra;
    findTeam("abcextra_0", extra);
    EXPECT_EQ(extra.name, "Extra Klub");
    EXPECT_EQ(extra.capacity, int(std::nearbyint(std::pow(35.0, 5) / 10000)));
}

TEST_F(FindTeamTest, SynthesizedTeamsFollowTheGameId) {
    auto names = [](const Ttym& t) {
        std::vector<std::string> out;
        for (int s = 1; s <= 16; ++s)
            out.push_back(t.players[size_t(s)].name.str() + "/" + std::to_string(t.players[size_t(s)].age) +
                          "/" + std::to_string(t.players[size_t(s)].fs) + "/" +
                          std::to_string(t.players[size_t(s)].ts));
        return out;
    };
    // Without name lists the names would be the fixed fallback such as ",1. Brankář", and the
    // comparison would rest on ages and strengths.
    installAbcNameLists();

    Ttym first, again, other;
    findTeam("abcregio_0", first);
    findTeam("abcregio_0", again);
    EXPECT_EQ(names(first), names(again));
    world().gameId = "game-2";
    findTeam("abcregio_0", other);
    EXPECT_NE(names(first), names(other));
}

TEST_F(FindTeamTest, SynthesizedPlayerAgesOneYearPerSeasonAndIsReplacedAfter36) {
    installAbcNameLists();

    // A descriptor whose goalkeeper hash gives a = 19.
    TTeamDescriptor d = descriptor(5, "", 20);
    // Rebuilds the hash input for goalkeeper 1, which must match what synthesizePlayer hashes, or
    // the ages below will not hold. About one name in twenty fits, so the search is short.
    for (int i = 0;; ++i) {
        d.name = "Tým " + std::to_string(i);
        if (nameHash(world().gameId + d.name.str() + "B1267") % 20 == 19) break;
    }
    Thrac s0, s1;
    // The two calls differ in the season alone, 0 and 1. The age is 17 plus (19 + season) mod 20:
    // 36 in the first, then 17 again for a new player with another name.
    synthesizePlayer(s0, "B", 1, 0, 0, d, "abc", 20);
    synthesizePlayer(s1, "B", 1, 0, 1, d, "abc", 20);
    EXPECT_EQ(s0.age, 36);
    EXPECT_EQ(s1.age, 17);
    EXPECT_NE(s0.name, s1.name);
    Thrac u21;
    // The 21 selects under-21 ages, 17 plus the hash value mod 5: 19 mod 5 is 4, so he is 21.
    synthesizePlayer(u21, "B", 1, 21, 0, d, "abc", 20);
    EXPECT_EQ(u21.age, (19 % 5) + 17);
}

TEST_F(FindTeamTest, NationalTeamWithoutFullPoolsIsSynthesized) {
    fillPools(world().countries[0], 4);  // four goalkeepers: not full
    Ttym t;
    // One goalkeeper too few is enough to leave all the pools aside: sixteen players are
    // synthesized from the country's ratings, while name, stadium and id come from the country
    // record.
    findTeam("abc", t);
    EXPECT_EQ(lastPlayerSlot(t), 16);
    EXPECT_EQ(t.id, 9);
    EXPECT_EQ(t.name, "Abecedie");
    EXPECT_EQ(t.stadiumName, "Národní stadion");
    EXPECT_EQ(t.capacity, 35000);
    EXPECT_EQ(t.level, 0);
    // Under-21 season: ratings lowered by 2 and ages within 17..21.
    for (int s = 1; s <= 16; ++s) EXPECT_LE(t.players[size_t(s)].age, 21);
    // The goalkeeper rating of 30 less 2 is 28, and the spread of one point allows 27 to 29.
    EXPECT_GE(t.players[1].fs, 27);
    EXPECT_LE(t.players[1].fs, 29);
}

TEST_F(FindTeamTest, NationalTeamFromFullPoolsFollowsTheSlotLetters) {
    Tcountry& c = world().countries[0];
    fillPools(c, 5);
    const std::string letters = "BOOOOZZZZUUBOZZUBBBBOZU?";  // 24 letters, the 25th slot left empty
    // Slot letters count from 0 and players from 1, so letter i decides player i + 1.
    for (size_t i = 0; i < letters.size(); ++i) c.squad.slots[i] = std::string(1, letters[i]);
    // Makes kladno an active team whose squad holds one pool candidate under the same name. The
    // form and condition set here have to reach the national side.
    world().leagueTeams[3].key = "kladno";
    world().leagueTeams[3].players[5].name = "Z ,Kandidát0";
    world().leagueTeams[3].players[5].form = 17;
    world().leagueTeams[3].players[5].condition = 80.5;
    world().clubTeamCount = 5;

    Ttym t;
    findTeam("ABC", t);
    EXPECT_EQ(t.key, "ABC");
    EXPECT_EQ(t.country, "ABC");
    EXPECT_EQ(t.stadiumName, "Národní stadion");
    int named = 0;
    for (int s = 1; s <= kSquadSize; ++s) named += !t.players[size_t(s)].name.empty();
    // Six goalkeeper letters but five goalkeepers, and one slot without a letter: 22 players.
    EXPECT_EQ(named, 22);
    EXPECT_EQ(t.players[1].name, "B ,Kandidát0");
    // Each letter takes the next candidate of its pool, so slot 12, the second B, gets candidate
    // 1. The sixth B, in slot 20, finds the five goalkeepers used up and stays empty.
    EXPECT_EQ(t.players[12].name, "B ,Kandidát1");
    EXPECT_TRUE(t.players[20].name.empty());
    EXPECT_EQ(t.players[6].name, "Z ,Kandidát0");
    EXPECT_EQ(t.players[6].form, 17);
    EXPECT_EQ(t.players[6].condition, 80.5);
    // Candidate 1 is in no active squad, so he gets form 11 instead of one copied from his club.
    EXPECT_EQ(t.players[7].form, 11);
    EXPECT_EQ(t.players[7].value, 3);  // the club's team id
}

}  // namespace
}  // namespace kvr::test
