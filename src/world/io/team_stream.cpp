/*
 * Turns team records, career rows and matches into token streams and back. Apart from the team
 * options the tokens carry no field names, so each write function has a read twin that must take
 * the same fields in the same order and with the same token kinds. Team data goes straight into
 * the TokenWriter, while a match is first built in a string, which is cached in the match and
 * copied into match lists. Counts read from a stream pass checkedCount before they size a vector
 * or drive a loop. Reading a team ends by entering its key in a world's team directory.
 */
#include "world/io/team_stream.h"

#include <fmt/printf.h>

#include "core/error.h"
#include "world/formatting.h"
#include "world/team_checks.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Writer and reader share this key. The reader drops options whose key it does not know, so a
// renamed key would silently lose the colour of teams already saved.
constexpr char kShirtBackColorKey[] = "shirtBackColor";
// Neither of these two row numbers is written to the stream, and blank rows are written too.
// Changing one shifts everything after it, so match texts already saved would no longer read
// correctly.
constexpr int kMatchLineupRows = 16;
constexpr int kMatchScorers = 10;

// Smallest number of bytes a token of each kind can take: a STRING or INTEGER token is at least its
// length character, a SMALL or BOOL exactly one character.
constexpr size_t kMinCareerRowBytes = 6;  // STRING, 3 SMALL, 2 INTEGER
constexpr size_t kMinOptionBytes = 2;     // 2 STRING
constexpr size_t kMinEventBytes = 3;      // 2 SMALL, STRING
constexpr size_t kMinMatchTextBytes = 8;  // unplayed: INTEGER, SMALL, 2 x (INTEGER, 2 STRING)

// readTokenByte yields -100..127, so the cast to int8_t loses nothing.
int8_t readShort(TokenReader& in) {
    return static_cast<int8_t>(readTokenByte(in));
}

// A Byte statistic written without the clamp: values 156..255 come back as -100..-1 and are
// restored here (128..155 land on the codes the reader takes as 0).
uint8_t readByteStat(TokenReader& in) {
    const int32_t v = readTokenByte(in);
    // For example, 200 is written as character 44 (300 modulo 256), is read as 44 - 100 = -56, and
    // -56 + 256 gives 200 again. Values 0..127 pass unchanged.
    return static_cast<uint8_t>(v < 0 ? v + 256 : v);
}

// Both forms share the tokens up to the option count and differ after it. Nothing in the stream
// tells which form follows, so the reader must be given the same shortForm.
void writePlayer(TokenWriter& out, const Thrac& p, bool shortForm) {
    writeTokenString(out, p.name.str());
    writeTokenString(out, p.position.str());
    writeTokenString(out, p.nation.str());
    writeTokenByte(out, p.age);
    writeTokenByte(out, p.fs);
    writeTokenByte(out, p.ts);
    writeTokenByte(out, p.shirtNumber);
    writeTokenBool(out, p.keepNumber);
    writeTokenByte(out, p.talent);
    writeTokenByte(out, p.talentScouting);
    // The zero still has to be written, because skipOptions expects a count here.
    writeTokenInt(out, 0);  // no player options
    if (shortForm) {
        writeTokenInt(out, p.value);
        return;
    }
    writeTokenByte(out, p.continentalYellows);
    writeTokenByte(out, p.continentalReds);
    writeTokenByte(out, p.continentalBan);
    // The row count is one SMALL token: a longer career would be written as 0 rows followed by
    // rows the reader takes for the next fields.
    if (p.career.size() > 127)
        raise("Hráč %s má příliš mnoho sezón v kariéře (%s).", p.name.str(),
              formatInt64(int(p.career.size())));
    writeTokenByte(out, int32_t(p.career.size()));
    for (const TCareerRow& row : p.career) writeCareerRow(out, row);
    // Three planned gains and then three planned drops are written with no count, unused ones
    // included; indexes start at 1.
    for (int i = 1; i <= 3; ++i) {
        writeTokenByte(out, p.plannedGains[i].round);
        writeTokenBool(out, p.plannedGains[i].isFs);
    }
    for (int i = 1; i <= 3; ++i) {
        writeTokenByte(out, p.plannedDrops[i].round);
        writeTokenBool(out, p.plannedDrops[i].isFs);
    }
}

void skipOptions(TokenReader& in) {
    // The limit is the whole int32_t range, so what really bounds the count is the data left: with
    // 10 bytes remaining at most 5 options are accepted.
    const int32_t n = checkedCount(in, readTokenInt(in), INT32_MAX, kMinOptionBytes, "option count");
    for (int32_t i = 0; i < n; ++i) {
        // Key and value are both read and dropped, which leaves the stream at the player's next
        // field.
        readTokenString(in);
        readTokenString(in);
    }
}

void readPlayer(TokenReader& in, Thrac& p, bool shortForm) {
    p.name = readTokenString(in);
    p.position = readTokenString(in);
    p.nation = readTokenString(in);
    p.age = readShort(in);
    p.fs = readShort(in);
    p.ts = readShort(in);
    p.shirtNumber = readShort(in);
    p.keepNumber = readTokenBool(in);
    p.talent = readShort(in);
    p.talentScouting = readShort(in);
    skipOptions(in);
    if (shortForm) {
        p.value = readTokenInt(in);
        return;
    }
    p.continentalYellows = readShort(in);
    p.continentalReds = readShort(in);
    p.continentalBan = readShort(in);
    // A token byte cannot exceed 127, so the range check here catches negative counts. The size
    // check then asks for 6 bytes a row, 120 for 20 seasons, before the vector is resized.
    const int32_t n = checkedCount(in, readTokenByte(in), 127, kMinCareerRowBytes, "career row count");
    p.career.resize(size_t(n));
    for (TCareerRow& row : p.career) readCareerRow(in, row);
    for (int i = 1; i <= 3; ++i) {
        p.plannedGains[i].round = readShort(in);
        p.plannedGains[i].isFs = readTokenBool(in);
    }
    for (int i = 1; i <= 3; ++i) {
        p.plannedDrops[i].round = readShort(in);
        p.plannedDrops[i].isFs = readTokenBool(in);
    }
}

// Goes through appendTokenByte, which wraps instead of clamping. writeTokenByte would turn
// statistics above 127 into 0, and readByteStat could not restore them.
void appendSide(std::string& buf, const TMatchSideStats& s) {
    // Balls won before defensive fouls: the order the stream has always had.
    for (uint8_t v : {s.attacks, s.shots, s.shotsOnTarget, s.passes, s.crosses, s.breakthroughs,
                      s.defensiveDuels, s.ballsWon, s.defensiveFouls, s.attackingFouls})
        appendTokenByte(buf, v);
    for (int r = 1; r <= kMatchLineupRows; ++r) {
        appendTokenString(buf, s.lineup[r].name.str());
        appendTokenString(buf, s.lineup[r].position.str());
        appendTokenByte(buf, s.lineup[r].grade);
    }
}

void readSide(TokenReader& in, TMatchSideStats& s) {
    s.attacks = readByteStat(in);
    s.shots = readByteStat(in);
    s.shotsOnTarget = readByteStat(in);
    s.passes = readByteStat(in);
    s.crosses = readByteStat(in);
    s.breakthroughs = readByteStat(in);
    s.defensiveDuels = readByteStat(in);
    s.ballsWon = readByteStat(in);
    s.defensiveFouls = readByteStat(in);
    s.attackingFouls = readByteStat(in);
    for (int r = 1; r <= kMatchLineupRows; ++r) {
        s.lineup[r].name = readTokenString(in);
        s.lineup[r].position = readTokenString(in);
        s.lineup[r].grade = readShort(in);
    }
}

void appendTeamBlock(std::string& buf, const TMatchTeam& t) {
    appendTokenInt(buf, t.teamId);
    appendTokenString(buf, t.name.str());
    appendTokenString(buf, t.country.str());
    appendTokenByte(buf, t.spare);
    appendTokenByte(buf, t.goals);
    appendTokenByte(buf, t.firstLegGoals);
    appendTokenBool(buf, t.marked);
    // All ten scorer slots are written; an empty name still takes its length character, which
    // keeps the slots aligned for the reader.
    for (int i = 1; i <= kMatchScorers; ++i) {
        appendTokenString(buf, t.scorers[i].str());
        appendTokenByte(buf, t.scorerMinutes[i]);
    }
    // One SMALL token carries the count; more events would be read back as a different count.
    if (t.events.size() > 127)
        raise("Zápas týmu %s má příliš mnoho událostí (%s).", t.name.str(),
              formatInt64(int(t.events.size())));
    appendTokenByte(buf, int32_t(t.events.size()));
    for (const TMatchEvent& e : t.events) {
        appendTokenByte(buf, e.minute);
        appendTokenByte(buf, e.kind);
        appendTokenString(buf, e.surname.str());
    }
}

void readTeamBlock(TokenReader& in, TMatchTeam& t) {
    t.teamId = readTokenInt(in);
    t.name = readTokenString(in);
    t.country = readTokenString(in);
    t.spare = readShort(in);
    t.goals = readShort(in);
    t.firstLegGoals = readShort(in);
    t.marked = readTokenBool(in);
    for (int i = 1; i <= kMatchScorers; ++i) {
        t.scorers[i] = readTokenString(in);
        t.scorerMinutes[i] = readShort(in);
    }
    // Each event needs at least 3 bytes, so a count of 10 is refused when fewer than 30 bytes
    // remain.
    const int32_t m = checkedCount(in, readTokenByte(in), 127, kMinEventBytes, "match event count");
    t.events.resize(size_t(m));
    for (TMatchEvent& e : t.events) {
        e.minute = readShort(in);
        e.kind = readShort(in);
        e.surname = readTokenString(in);
    }
}

}  // namespace

// A row is at least 6 bytes. If a token is removed here, kMinCareerRowBytes must shrink with it,
// or checkedCount could refuse valid short rows.
void writeCareerRow(TokenWriter& out, const TCareerRow& row) {
    writeTokenString(out, row.club.str());
    writeTokenByte(out, row.fs);
    writeTokenByte(out, row.ts);
    writeTokenByte(out, row.matches);
    writeTokenInt(out, row.goals);
    writeTokenInt(out, row.gradeSum);
}

void readCareerRow(TokenReader& in, TCareerRow& row) {
    row.club = readTokenString(in);
    row.fs = readShort(in);
    row.ts = readShort(in);
    row.matches = readShort(in);
    row.goals = readTokenInt(in);
    row.gradeSum = readTokenInt(in);
}

void writeTeamRecord(TokenWriter& out, const Ttym& team, bool shortForm) {
    writeTokenInt(out, team.id);
    writeTokenString(out, team.name.str());
    writeTokenString(out, team.shortName.str());
    writeTokenString(out, team.key.str());
    writeTokenString(out, team.stadiumName.str());
    writeTokenInt(out, team.capacity);
    writeTokenString(out, team.country.str());
    writeTokenString(out, team.altCountry.str());
    writeTokenByte(out, team.level);
    // One option follows: a count of 1, then its key and value.
    writeTokenInt(out, 1);
    writeTokenString(out, kShirtBackColorKey);
    writeTokenString(out, team.shirtBackColor.str());
    writeTokenInt(out, team.origin);
    // Slots 1..last are written without skipping, so each player returns to the same slot when
    // read.
    const int last = lastPlayerSlot(team);
    writeTokenByte(out, last);
    for (int slot = 1; slot <= last; ++slot) writePlayer(out, team.players[slot], shortForm);
}

void readTeamRecord(TokenReader& in, bool shortForm, Ttym& team) {
    readTeamRecord(in, shortForm, team, world());
}

void readTeamRecord(TokenReader& in, bool shortForm, Ttym& team, World& directory) {
    // Starting from emptyTeam leaves blank the slots past the stored count and the fields the
    // chosen form does not carry.
    team = emptyTeam;
    team.id = readTokenInt(in);
    team.name = readTokenString(in);
    team.shortName = readTokenString(in);
    team.key = readTokenString(in);
    team.stadiumName = readTokenString(in);
    team.capacity = readTokenInt(in);
    team.country = readTokenString(in);
    team.altCountry = readTokenString(in);
    team.level = readShort(in);
    const int32_t options = checkedCount(in, readTokenInt(in), INT32_MAX, kMinOptionBytes, "option count");
    for (int32_t i = 0; i < options; ++i) {
        const std::string key = readTokenString(in);
        // The value is read before the key is tested, so an unknown option is still consumed
        // whole. If a key repeats, the last value stays.
        std::string value = readTokenString(in);
        if (key == kShirtBackColorKey) team.shirtBackColor = value;
    }
    team.origin = readTokenInt(in);
    // Every player record holds at least its eleven fixed tokens.
    const int32_t count = checkedCount(in, readTokenByte(in), kSquadSize, 11, "player count");
    for (int slot = 1; slot <= count; ++slot) readPlayer(in, team.players[slot], shortForm);

    std::vector<Text<20>>& keys = directory.teamKeys;
    // The sign is tested before the cast, which would turn a negative id into a huge index. By now
    // the team is already filled, so a failure leaves it changed but the directory untouched.
    if (team.id < 0 || size_t(team.id) >= keys.size())
        raise("Tým %s má id %s mimo adresář týmů 0..%s", teamRecordName(team), formatInt64(team.id),
              formatInt64(int64_t(keys.size()) - 1));
    keys[size_t(team.id)] = team.key;
}

std::string serializeMatch(const Tzps& m) {
    std::string buf;
    appendTokenInt(buf, m.attendance);
    appendTokenByte(buf, m.userMatch);
    // Attendance doubles as the marker of a played match: with 0, only the team ids, names and
    // countries follow, and goals, line-ups and events are not stored. readMatch branches on the
    // same value.
    if (m.attendance != 0) {
        appendTokenInt(buf, m.capacity);
        appendTokenString(buf, m.venueName.str());
        appendTokenInt(buf, m.venueTeam);
        appendTokenBool(buf, m.secondLeg);
        appendSide(buf, m.sides[1]);
        appendSide(buf, m.sides[2]);
        appendTeamBlock(buf, m.teams[1]);
        appendTeamBlock(buf, m.teams[2]);
    } else {
        for (int s = 1; s <= 2; ++s) {
            appendTokenInt(buf, m.teams[s].teamId);
            appendTokenString(buf, m.teams[s].name.str());
            appendTokenString(buf, m.teams[s].country.str());
        }
    }
    return buf;
}

void readMatch(TokenReader& in, Tzps& m) {
    m = emptyMatch;
    m.attendance = readTokenInt(in);
    m.userMatch = readShort(in);
    if (m.attendance != 0) {
        m.capacity = readTokenInt(in);
        m.venueName = readTokenString(in);
        m.venueTeam = readTokenInt(in);
        m.secondLeg = readTokenBool(in);
        readSide(in, m.sides[1]);
        readSide(in, m.sides[2]);
        readTeamBlock(in, m.teams[1]);
        readTeamBlock(in, m.teams[2]);
    } else {
        for (int s = 1; s <= 2; ++s) {
            m.teams[s].teamId = readTokenInt(in);
            m.teams[s].name = readTokenString(in);
            m.teams[s].country = readTokenString(in);
        }
    }
    // The text is rebuilt from the fields just read, not copied from the input. writeMatchList
    // reuses it as it stands, so code that later changes a field must clear or rebuild it.
    m.text = serializeMatch(m);
}

void writeMatchList(TokenWriter& out, std::vector<Tzps>& matches) {
    writeTokenInt(out, int32_t(matches.size()));
    for (Tzps& m : matches) {
        // A serialized match is never empty, so an empty text reliably means that nothing is
        // cached yet. Filling it in is why the list is not const.
        if (m.text.empty()) m.text = serializeMatch(m);
        writeRawText(out, m.text);
    }
}

void readMatchList(TokenReader& in, std::vector<Tzps>& matches) {
    // 1000 announced matches need at least 8000 bytes left, which is checked before the list is
    // allocated.
    const int32_t n = checkedCount(in, readTokenInt(in), INT32_MAX, kMinMatchTextBytes, "match count");
    // The old list is replaced before the first match is read, so an error midway leaves the
    // matches read so far followed by unfinished or empty ones.
    matches.assign(size_t(n), emptyMatch);
    for (Tzps& m : matches) readMatch(in, m);
}

}  // namespace kvr
