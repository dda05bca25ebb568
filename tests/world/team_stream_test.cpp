/*
 * Round trips and damage checks for the token form of team records and match lists. Data is
 * written to a TokenWriter, its bytes are read back through a TokenReader and the result is
 * compared field by field; atEnd shows that the reader took all the writer produced. Reading a
 * team also enters its key in the world's team directory, so the team tests need a directory of
 * known size. Streams built by hand fix the token order and supply counts that do not match the
 * data.
 */
#include "world/io/team_stream.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "team_fixtures.h"
#include "world/world_state.h"

namespace kvr::test {
namespace {

// What the stream carries of a team; every other field stays as in the empty team.
Ttym carriedFields(const Ttym& t, bool shortForm) {
    // Builds the expected result of a round trip. Starting from the empty team means that a field
    // not copied here must come back with its default.
    Ttym e = emptyTeam;
    e.id = t.id;
    e.name = t.name;
    e.shortName = t.shortName;
    e.key = t.key;
    e.stadiumName = t.stadiumName;
    e.capacity = t.capacity;
    e.country = t.country;
    e.altCountry = t.altCountry;
    e.level = t.level;
    e.shirtBackColor = t.shirtBackColor;
    e.origin = t.origin;
    // Slots up to the last occupied one are carried, free ones between them included.
    for (int s = 1; s <= lastPlayerSlot(t); ++s) {
        const Thrac& p = t.players[size_t(s)];
        Thrac& q = e.players[size_t(s)];
        q.name = p.name;
        q.position = p.position;
        q.nation = p.nation;
        q.age = p.age;
        q.fs = p.fs;
        q.ts = p.ts;
        q.shirtNumber = p.shirtNumber;
        q.keepNumber = p.keepNumber;
        q.talent = p.talent;
        q.talentScouting = p.talentScouting;
        // The short form ends a player with his value. The full form leaves the value out and goes
        // on with continental cards, career and planned changes.
        if (shortForm) {
            q.value = p.value;
            continue;
        }
        q.continentalYellows = p.continentalYellows;
        q.continentalReds = p.continentalReds;
        q.continentalBan = p.continentalBan;
        q.career = p.career;
        // Entries 1 to 3 are carried; entry 0 keeps its default.
        for (int i = 1; i <= 3; ++i) {
            q.plannedGains[size_t(i)] = p.plannedGains[size_t(i)];
            q.plannedDrops[size_t(i)] = p.plannedDrops[size_t(i)];
        }
    }
    return e;
}

class TeamStreamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetWorld();
        // Reading a record writes its key at the team id, and an id beyond the directory raises.
        // Fifty entries allow 0 to 49, so 42 fits and 77 does not.
        world().teamKeys.resize(50);
    }
};

TEST_F(TeamStreamTest, BothFormsKeepExactlyTheirFields) {
    Ttym team = filledTeam();
    team.id = 42;
    team.players[7] = Thrac{};  // a free slot below the last occupied one
    // Five career rows in the last slot check that the row count is applied to the right player
    // and that reading ends correctly after the rows.
    team.players[30].career.resize(5, team.players[1].career[0]);
    for (bool shortForm : {false, true}) {
        SCOPED_TRACE(shortForm ? "short form" : "full form");
        TokenWriter out;
        writeTeamRecord(out, team, shortForm);
        TokenReader in(out.bytes());
        Ttym back = filledTeam();  // the reader starts from the empty team
        readTeamRecord(in, shortForm, back);
        // A token written but not read would leave the compared fields equal; the end check is
        // what reveals it.
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(diffTeams(carriedFields(team, shortForm), back), std::vector<std::string>{});
        // Reading has an effect besides filling the team: entry 42 of the directory now holds the
        // key.
        EXPECT_EQ(world().teamKeys[42], "filled");
    }
}

TEST_F(TeamStreamTest, EmptySquadWritesNoPlayers) {
    Ttym team;
    team.id = 3;
    team.key = "prazdny";
    TokenWriter out;
    // The player count is written even when it is zero, because the reader expects it after the
    // origin.
    writeTeamRecord(out, team, false);
    TokenReader in(out.bytes());
    Ttym back;
    readTeamRecord(in, false, back);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(lastPlayerSlot(back), 0);
    EXPECT_EQ(back.key, "prazdny");
}

TEST_F(TeamStreamTest, OtherOptionKeysAreIgnored) {
    TokenWriter out;
    // A record written by hand: id, name, short name, key, stadium, capacity, country, alternative
    // country, level, options, origin and player count. The order has to match readTeamRecord
    // exactly, as these tokens carry no field names.
    writeTokenInt(out, 1);
    for (const char* s : {"N", "N", "k", "S"}) writeTokenString(out, s);
    writeTokenInt(out, 0);
    writeTokenString(out, "cze");
    writeTokenString(out, "");
    writeTokenByte(out, 1);
    // The count is of key and value pairs, so 2 stands for four strings. An unknown key must still
    // have its value consumed, or the next key would be read from the wrong place.
    writeTokenInt(out, 2);
    for (const char* s : {"colour", "x", "shirtBackColor", "FF0000"}) writeTokenString(out, s);
    writeTokenInt(out, 22);
    writeTokenByte(out, 0);
    TokenReader in(out.bytes());
    Ttym back;
    readTeamRecord(in, true, back);
    EXPECT_EQ(back.shirtBackColor, "FF0000");
    EXPECT_EQ(back.origin, 22);
}

// A team stream whose counts are damaged: each case gives the reader's error, never a write past
// the squad or an allocation for items that cannot be in the data.
TEST_F(TeamStreamTest, DamagedStreamsRaise) {
    Ttym team = filledTeam();
    team.id = 5;
    TokenWriter good;
    writeTeamRecord(good, team, false);

    // Writes a well-formed record start up to the option count, so that a case can spoil a single
    // number.
    auto header = [](TokenWriter& out, int32_t id, int32_t options) {
        writeTokenInt(out, id);
        for (const char* s : {"N", "N", "k", "S"}) writeTokenString(out, s);
        writeTokenInt(out, 0);
        writeTokenString(out, "cze");
        writeTokenString(out, "");
        writeTokenByte(out, 1);
        writeTokenInt(out, options);
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    {
        TokenWriter w;
        header(w, 5, 0);
        writeTokenInt(w, 0);
        writeTokenByte(w, 31);  // more players than slots
        // Half of a good record follows, so the data does not simply end after the count; a reader
        // that accepted 31 would find bytes to fill players from.
        cases.push_back({"31 players", w.bytes() + good.bytes().substr(good.bytes().size() / 2)});
    }
    {
        TokenWriter w;
        header(w, 5, 0);
        writeTokenInt(w, 0);
        // A byte token can carry negative numbers, so the count has to be checked at both ends of
        // its range.
        writeTokenByte(w, -3);
        cases.push_back({"negative player count", w.bytes()});
    }
    {
        TokenWriter w;
        // Nothing follows the count, so the reader has to notice the shortage before it reserves
        // room for two billion options.
        header(w, 5, 2000000000);
        cases.push_back({"huge option count", w.bytes()});
    }
    {
        TokenWriter w;
        header(w, 5, 0);
        writeTokenInt(w, 0);
        // One player with all his tokens up to the career count, so that the 100 is read as that
        // count and not as an earlier field.
        writeTokenByte(w, 1);
        for (const char* s : {"A ,B", "O", "cze"}) writeTokenString(w, s);
        for (int i = 0; i < 4; ++i) writeTokenByte(w, 20);
        writeTokenBool(w, false);
        writeTokenByte(w, 0);
        writeTokenByte(w, 0);
        writeTokenInt(w, 0);
        for (int i = 0; i < 3; ++i) writeTokenByte(w, 0);
        writeTokenByte(w, 100);  // career rows the data cannot hold
        cases.push_back({"career rows past the end", w.bytes()});
    }
    {
        TokenWriter w;
        header(w, 77, 0);  // id outside the team directory
        writeTokenInt(w, 0);
        // The rest of this record is well formed, with an empty squad, so the id alone causes the
        // error.
        writeTokenByte(w, 0);
        cases.push_back({"id outside the directory", w.bytes()});
    }
    // Cuts after the first byte, which is the length character of the id, further on at 40 bytes,
    // and just before the last byte.
    for (size_t cut : {size_t(1), size_t(40), good.bytes().size() - 1})
        cases.push_back({"truncated", good.bytes().substr(0, cut)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TokenReader in(c.bytes);
        Ttym back;
        EXPECT_THROW(readTeamRecord(in, false, back), Error);
    }
}

TEST_F(TeamStreamTest, CareerTooLongForTheCountIsRefusedWhenWriting) {
    Ttym team;
    team.key = "k";
    team.players[1].name = "A ,B";
    // The row count is a single byte token whose largest value is 127. A count of 128 would be
    // written as 0 and the rows after it misread, so the writer has to raise.
    team.players[1].career.resize(128);
    TokenWriter out;
    EXPECT_THROW(writeTeamRecord(out, team, false), Error);
    // 127 rows are the limit and have to pass in both directions.
    team.players[1].career.resize(127);
    TokenWriter ok;
    writeTeamRecord(ok, team, false);
    TokenReader in(ok.bytes());
    Ttym back;
    readTeamRecord(in, false, back);
    EXPECT_EQ(back.players[1].career.size(), 127u);
}

// Sets the three fields that an unplayed match carries for a side.
TMatchTeam header(int32_t id, const char* name, const char* country) {
    TMatchTeam t;
    t.teamId = id;
    t.name = name;
    t.country = country;
    return t;
}

Tzps playedMatch() {
    Tzps m;
    // An attendance other than 0 is what marks the match as played; with 0 the writer leaves out
    // the venue, the side statistics and the events.
    m.attendance = 18500;
    m.userMatch = 1;
    m.capacity = 21000;
    m.venueName = "Městský stadion";
    m.venueTeam = 12;
    m.secondLeg = true;
    for (int side = 1; side <= 2; ++side) {
        TMatchSideStats& s = m.sides[size_t(side)];
        // Gives 21 attacks at home and 22 away. Values that depend on the side make a swap of the
        // two teams visible.
        s.attacks = uint8_t(20 + side);
        s.shots = 11;
        s.shotsOnTarget = 5;
        s.passes = 200;  // above the SMALL range, restored on reading
        s.crosses = 9;
        s.breakthroughs = 4;
        s.defensiveDuels = 30;
        s.defensiveFouls = 7;
        s.ballsWon = 13;
        s.attackingFouls = 2;
        for (int r = 1; r <= 16; ++r) {
            s.lineup[size_t(r)].name = "Hráč ,Číslo" + std::to_string(r);
            s.lineup[size_t(r)].position = r == 1 ? "B" : "Z";
            // Grades run from 1 to 9, then 0 for the tenth player and 1 to 6 for the rest.
            s.lineup[size_t(r)].grade = int8_t(r % 10);
        }
        TMatchTeam& t = m.teams[size_t(side)];
        t.teamId = 100 + side;
        t.name = side == 1 ? "Domácí" : "Hosté";
        t.country = "cze";
        t.spare = 3;
        t.goals = int8_t(side);
        t.firstLegGoals = 1;
        t.marked = side == 2;
        // Scorer entries 1 and 10 are filled and those between are left alone, so the position of
        // an entry has to survive and not just its name.
        t.scorers[1] = "Novák";
        t.scorerMinutes[1] = 12;
        t.scorers[10] = "Dvořák";
        t.scorerMinutes[10] = 125;
        // One event of each kind from eventGoal to eventInjury. The minute is ten times the kind
        // plus the side, so no two events of the match share a minute.
        for (int kind = eventGoal; kind <= eventInjury; ++kind)
            t.events.push_back({int8_t(10 * kind + side), int8_t(kind), "Hráč" + std::to_string(kind)});
    }
    return m;
}

void expectSameMatch(const Tzps& a, const Tzps& b) {
    EXPECT_EQ(a.attendance, b.attendance);
    EXPECT_EQ(a.userMatch, b.userMatch);
    EXPECT_EQ(a.capacity, b.capacity);
    EXPECT_EQ(a.venueName, b.venueName);
    EXPECT_EQ(a.venueTeam, b.venueTeam);
    EXPECT_EQ(a.secondLeg, b.secondLeg);
    for (int side = 1; side <= 2; ++side) {
        const TMatchSideStats &x = a.sides[size_t(side)], &y = b.sides[size_t(side)];
        // The counters are widened to int and compared as one list, so a failure prints them
        // together as plain numbers.
        EXPECT_EQ(std::vector<int>({x.attacks, x.shots, x.shotsOnTarget, x.passes, x.crosses, x.breakthroughs,
                                    x.defensiveDuels, x.defensiveFouls, x.ballsWon, x.attackingFouls}),
                  std::vector<int>({y.attacks, y.shots, y.shotsOnTarget, y.passes, y.crosses, y.breakthroughs,
                                    y.defensiveDuels, y.defensiveFouls, y.ballsWon, y.attackingFouls}));
        for (int r = 1; r <= 16; ++r) {
            EXPECT_EQ(x.lineup[size_t(r)].name, y.lineup[size_t(r)].name);
            EXPECT_EQ(x.lineup[size_t(r)].position, y.lineup[size_t(r)].position);
            EXPECT_EQ(x.lineup[size_t(r)].grade, y.lineup[size_t(r)].grade);
        }
        const TMatchTeam &s = a.teams[size_t(side)], &t = b.teams[size_t(side)];
        EXPECT_EQ(s.teamId, t.teamId);
        EXPECT_EQ(s.name, t.name);
        EXPECT_EQ(s.country, t.country);
        EXPECT_EQ(s.spare, t.spare);
        EXPECT_EQ(s.goals, t.goals);
        EXPECT_EQ(s.firstLegGoals, t.firstLegGoals);
        EXPECT_EQ(s.marked, t.marked);
        EXPECT_EQ(s.scorers, t.scorers);
        EXPECT_EQ(s.scorerMinutes, t.scorerMinutes);
        // Stops when the counts differ, as the loop below indexes both lists by the size of the
        // first. It leaves this function but not the test that called it.
        ASSERT_EQ(s.events.size(), t.events.size());
        for (size_t i = 0; i < s.events.size(); ++i) {
            EXPECT_EQ(s.events[i].minute, t.events[i].minute);
            EXPECT_EQ(s.events[i].kind, t.events[i].kind);
            EXPECT_EQ(s.events[i].surname, t.events[i].surname);
        }
    }
}

TEST(MatchText, ListWithPlayedAndUnplayedMatchesRoundTrips) {
    Tzps unplayed;
    unplayed.teams[1] = header(7, "Doma", "svk");
    unplayed.teams[2] = header(8, "Venku", "pol");
    std::vector<Tzps> matches = {playedMatch(), unplayed};
    TokenWriter out;
    writeMatchList(out, matches);
    EXPECT_EQ(matches[0].text, serializeMatch(matches[0]));  // cached by the writer

    TokenReader in(out.bytes());
    std::vector<Tzps> back;
    readMatchList(in, back);
    EXPECT_TRUE(in.atEnd());
    ASSERT_EQ(back.size(), 2u);
    expectSameMatch(matches[0], back[0]);
    expectSameMatch(matches[1], back[1]);
    // The reader records the text it consumed, which has to equal the text cached by the writer.
    EXPECT_EQ(back[0].text, matches[0].text);
    EXPECT_EQ(back[1].text, matches[1].text);
}

TEST(MatchText, UnplayedMatchHoldsOnlyTheHeaders) {
    Tzps a;
    a.userMatch = 1;
    a.teams[1] = header(7, "Doma", "svk");
    a.teams[2] = header(8, "Venku", "pol");
    Tzps b = playedMatch();
    // Clearing the attendance is enough to make the match count as unplayed: line-ups, counters
    // and venue are still in b but must not be written.
    b.attendance = 0;
    b.userMatch = 1;
    b.teams[1] = a.teams[1];
    b.teams[2] = a.teams[2];
    EXPECT_EQ(serializeMatch(a), serializeMatch(b));

    // The whole text of an unplayed match: attendance 0, the userMatch byte, then id, name and
    // country for each side.
    std::string expected;
    appendTokenInt(expected, 0);
    appendTokenByte(expected, 1);
    for (int s = 1; s <= 2; ++s) {
        appendTokenInt(expected, a.teams[size_t(s)].teamId);
        appendTokenString(expected, a.teams[size_t(s)].name.str());
        appendTokenString(expected, a.teams[size_t(s)].country.str());
    }
    EXPECT_EQ(serializeMatch(a), expected);
}

TEST(MatchText, ReadingReplacesWhatTheRecordHeld) {
    Tzps unplayed;
    unplayed.teams[1].teamId = 4;
    TokenReader in(serializeMatch(unplayed));
    // The target starts out full, so the reader itself has to reset whatever the short text does
    // not mention.
    Tzps m = playedMatch();
    readMatch(in, m);
    EXPECT_EQ(m.attendance, 0);
    EXPECT_TRUE(m.teams[1].events.empty());
    EXPECT_EQ(m.teams[1].teamId, 4);
}

TEST(MatchText, ListCounts) {
    {
        TokenWriter out;
        writeTokenInt(out, 0);
        TokenReader in(out.bytes());
        // Three old entries in the list check that a count of 0 empties it.
        std::vector<Tzps> back(3);
        readMatchList(in, back);
        EXPECT_TRUE(back.empty());
    }
    for (int32_t count : {-1, 2000000000, 2}) {  // 2: one match short
        SCOPED_TRACE(count);
        TokenWriter out;
        writeTokenInt(out, count);
        Tzps m;
        // The match is already encoded, so it is added raw; a string token would encode it a
        // second time.
        writeRawText(out, serializeMatch(m));
        TokenReader in(out.bytes());
        std::vector<Tzps> back;
        EXPECT_THROW(readMatchList(in, back), Error);
    }
    {
        // An event count past what the data holds.
        Tzps m = playedMatch();
        // Without away events the last byte of the text is that side's event count, stored as the
        // value plus 100. Overwriting it with 190 claims 90 events where no data follows.
        m.teams[2].events.clear();
        std::string cut = serializeMatch(m);
        cut.back() = char(100 + 90);  // the away side's event count
        TokenReader in(cut);
        Tzps back;
        EXPECT_THROW(readMatch(in, back), Error);
    }
}

}  // namespace
}  // namespace kvr::test
