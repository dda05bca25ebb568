/*
 * Turns the large records of a running game (teams, seasons, countries, leagues, scenarios, the
 * search filter) into tokens and back. Each record has a writer and a reader that must walk the
 * same fields in the same order, because no token says which field it belongs to: a field added,
 * dropped or moved on one side shifts everything after it. Lists carry a count in front, while
 * fixed slots have none and rely on both sides using the same number. The small checked readers at
 * the top guard counts and narrow values before they are stored. Readers fill their target
 * directly, so a refusal halfway leaves it partly filled and the caller has to discard it.
 */
#include "mainscreen/saved_game_blocks.h"

#include <charconv>
#include <cmath>

#include "core/error.h"
#include "core/strings.h"
#include "mainscreen/saved_competitions.h"
#include "world/formatting.h"
#include "world/io/team_stream.h"
#include "world/team_checks.h"

namespace kvr::saved {

namespace {

// Writer and reader of a slot team share this key. A changed spelling would make the reader pass
// over the colour in files already saved, since it skips keys it does not know.
constexpr char kShirtBackColorKey[] = "shirtBackColor";

// Smallest size of one item of each list, in bytes: every token takes at least one.
constexpr size_t kTransferBytes = 4;
// These sizes follow the number of tokens an item's writer emits, and have to move with it. A
// table row, for example, is team, points, goals, wins, draws and losses: six tokens, so six
// bytes. A figure set too high would turn away a list of very short items that is in order.
constexpr size_t kCareerRowBytes = 6;
constexpr size_t kSeasonCupBytes = 5;
constexpr size_t kLoadLogBytes = 3;
constexpr size_t kTableRowBytes = 6;
constexpr size_t kAwardRowBytes = 3;
// Counted from writeSnapshotPlayer: three texts, three bytes, the goals, six bytes, the value, the
// spare flag, two grade sums, the shirt number, three totals and two cards make 23 tokens.
// readPlayerCount uses this lower figure for both kinds of player, so it also holds for the longer
// one.
constexpr size_t kPlayerBytes = 23;  // a snapshot player; a full player has more
constexpr size_t kDescriptorBytes = 7;
constexpr size_t kCandidateBytes = 11;
// The team id and the count of its points; the points themselves may be none, so they add nothing
// to the minimum.
constexpr size_t kCoefficientBytes = 2;
constexpr size_t kClubBytes = 6;
constexpr size_t kPairBytes = 2;

void writeText(TokenWriter& out, const std::string& text) {
    writeTokenString(out, text);
}

}  // namespace

// ---- checked tokens ----------------------------------------------------------------------------

int32_t readCount(TokenReader& in, size_t minItemBytes, const char* what) {
    // The count goes through checkedCount, with the smallest item size, before the caller sizes a
    // vector from it. The upper limit adds nothing for an int token, so the item size is what
    // matters here.
    return checkedCount(in, readTokenInt(in), INT32_MAX, minItemBytes, what);
}

// Counterpart of writeSmallCount: the count is a byte token rather than an int token, so the two
// kinds of count must not be mixed between a writer and its reader.
int32_t readSmallCount(TokenReader& in, size_t minItemBytes, const char* what) {
    return checkedCount(in, readTokenByte(in), 127, minItemBytes, what);
}

void writeCount(TokenWriter& out, size_t count) {
    // Checked before the cast, because a larger size would not survive the conversion to int32_t
    // and the reader would then expect a different number of items than follow.
    if (count > size_t(INT32_MAX))
        raise("Seznam je příliš dlouhý (%s položek).", formatInt64(int64_t(count)));
    writeTokenInt(out, int32_t(count));
}

// Refuses to save rather than write a count the reader would reject: 127 items pass, 128 raise an
// error. Here `what` is a Czech phrase that completes the sentence, while the readers pass an
// English name for the report of a damaged file.
void writeSmallCount(TokenWriter& out, size_t count, const char* what) {
    if (count > 127)
        raise("Seznam %s má %s položek, uložit lze nejvýše 127.", what, formatInt64(int64_t(count)));
    writeTokenByte(out, int32_t(count));
}

// Narrows without a check of its own, so it belongs only to fields written as byte tokens. Values
// written as int tokens go through readIntIn or its wrappers instead.
int8_t readShort(TokenReader& in) {
    return int8_t(readTokenByte(in));
}

// For fields kept in a uint8_t. Without the check a token of -1 would be stored as 255 and pass
// for a large ordinary number.
uint8_t readSmallByte(TokenReader& in, const char* what) {
    // The position is taken before reading, so that the refusal points at the start of the bad
    // token and not at the one after it.
    const size_t at = in.position();
    const int32_t v = readTokenByte(in);
    if (v < 0) in.corrupt(at, fmt::sprintf("%s %d out of 0..127", what, v).c_str());
    return uint8_t(v);
}

// Both bounds are inclusive. The test is made on the full 32-bit value, which lets the callers
// narrow the result without losing anything.
int32_t readIntIn(TokenReader& in, int32_t low, int32_t high, const char* what) {
    const size_t at = in.position();
    const int32_t v = readTokenInt(in);
    if (v < low || v > high)
        in.corrupt(at, fmt::sprintf("Range check error: %s %d out of %d..%d", what, v, low, high).c_str());
    return v;
}

// The writers put these 16-bit values out as int tokens, so a file can hold a larger number. 70000
// is refused here; a bare cast would have turned it into 4464.
uint16_t readWord(TokenReader& in, const char* what) {
    return uint16_t(readIntIn(in, 0, 65535, what));
}

// Serves a field that is small in memory but travels as an int token. 200 is refused instead of
// becoming -56.
int8_t readShortInt(TokenReader& in, const char* what) {
    return int8_t(readIntIn(in, -128, 127, what));
}

void writeReal(TokenWriter& out, double value) {
    // to_chars would happily produce "inf" or "nan", so such a value is stopped while saving, when
    // the old file can still be kept, and not discovered at the next load.
    if (!std::isfinite(value)) raise("Hodnotu %f nelze uložit.", value);
    char digits[40];
    // Without a precision to_chars gives the shortest text that reads back as exactly the same
    // double, with a point whatever the locale: 87.5 becomes "87.5". Such a text needs at most 24
    // characters, so the 40 in the buffer are enough and the result code needs no test.
    const auto res = std::to_chars(digits, digits + sizeof digits, value);
    writeTokenString(out, std::string_view(digits, size_t(res.ptr - digits)));
}

namespace {

// Any number reads; the checks of the loaded game hold it to 0..100 and name the player. One that no
// double holds cannot reach them, so it is refused here in their words, where the player and his
// team have a name to give.
double readCondition(TokenReader& in, const Ttym& team, const Thrac& p) {
    const std::string text = readTokenString(in);
    double value = 0;
    // The name and the key are needed only for the better message, so callers must have read both
    // before the condition. When either is empty, or the text is wrong in some other way,
    // parseFloatText below gets the text and decides.
    if (readDecimalText(text, value) == DecimalText::tooLarge && !p.name.empty() && !team.key.empty())
        throw Error(conditionPastDoubleText(team, p, text));
    return parseFloatText(text);
}

}  // namespace

// Stores four changing fields for each player of a team whose other data is not written here.
// There is no count and no name in front of a player: the values are matched to players purely by
// slot.
void writeKeptPlayerFields(TokenWriter& out, const Ttym& team) {
    const int last = lastPlayerSlot(team);
    for (int s = 1; s <= last; ++s) {
        const Thrac& p = team.players[size_t(s)];
        writeTokenInt(out, p.value);
        writeTokenByte(out, p.level);
        writeTokenByte(out, p.form);
        writeReal(out, p.condition);
    }
}

// The team must already hold its squad, with the same last slot as when it was saved, because the
// number of players comes from the team and not from the file. With a last slot of 22 instead of
// 23, four tokens would stay unread and be taken for whatever follows.
void readKeptPlayerFields(TokenReader& in, Ttym& team) {
    const int last = lastPlayerSlot(team);
    for (int s = 1; s <= last; ++s) {
        Thrac& p = team.players[size_t(s)];
        p.value = readTokenInt(in);
        p.level = readShort(in);
        p.form = readShort(in);
        p.condition = readCondition(in, team, p);
    }
}

void writeTransfers(TokenWriter& out, const std::vector<TTransferRecord>& rows) {
    writeCount(out, rows.size());
    for (const TTransferRecord& r : rows) {
        writeText(out, r.playerName);
        writeTokenInt(out, r.age);
        writeTokenInt(out, r.otherTeamId);
        writeTokenInt(out, r.fee);
    }
}

void readTransfers(TokenReader& in, std::vector<TTransferRecord>& rows) {
    // assign replaces the whole list, so rows the vector held before cannot remain behind a
    // shorter list from the file.
    rows.assign(size_t(readCount(in, kTransferBytes, "transfer count")), TTransferRecord{});
    for (TTransferRecord& r : rows) {
        r.playerName = readTokenString(in);
        r.age = readTokenInt(in);
        r.otherTeamId = readTokenInt(in);
        r.fee = readTokenInt(in);
    }
}

// ---- players -----------------------------------------------------------------------------------

namespace {

// Entries 1 to 3 are stored as three pairs without a count; entry 0 of the array is left out. Six
// tokens are written even when nothing is planned, and the reader depends on that.
void writePlannedChanges(TokenWriter& out, const std::array<TPlannedChange, 4>& changes) {
    for (int i = 1; i <= 3; ++i) {
        writeTokenByte(out, changes[size_t(i)].round);
        writeTokenByte(out, changes[size_t(i)].isFs ? 1 : 0);
    }
}

void readPlannedChanges(TokenReader& in, std::array<TPlannedChange, 4>& changes) {
    for (int i = 1; i <= 3; ++i) {
        changes[size_t(i)].round = readShort(in);
        // The flag travels as a byte, not as a bool token. Only 1 means true; 0 and any other
        // value read as false.
        changes[size_t(i)].isFs = readTokenByte(in) == 1;
    }
}

// The order and the token kind of each field are the file format. Fields are grouped in loops only
// where neighbours share a kind, so regrouping them for tidiness would change the order and make
// existing saves unreadable.
void writeFullPlayer(TokenWriter& out, const Thrac& p) {
    writeText(out, p.name);
    writeText(out, p.position);
    writeText(out, p.nation);
    writeText(out, p.seasonNote);
    for (int8_t v : {p.fs, p.ts, p.unavailable, p.leagueMatches}) writeTokenByte(out, v);
    writeTokenInt(out, p.leagueGoals);
    for (int8_t v : {p.age, p.leagueYellows, p.leagueReds, p.leagueYellowTally, p.leagueRedTally,
                     p.continentalYellows, p.continentalReds, p.cupYellows, p.cupReds, p.injury, p.leagueBan,
                     p.cupBan, p.continentalBan, p.talent, p.talentScouting, p.level, p.valueRounds})
        writeTokenByte(out, v);
    for (int32_t v : {p.valueStep, p.value, p.playedToday, p.contractYears, p.salary}) writeTokenInt(out, v);
    writeTokenByte(out, p.spareFlag);
    writeTokenByte(out, p.form);
    // Written as an int token because the sum may pass 127; readWord holds it to 0..65535 on the
    // way back. The same goes for gradeSum.
    writeTokenInt(out, p.leagueGradeSum);
    writeTokenInt(out, p.gradeSum);
    writeText(out, p.loanClubName);
    writeTokenInt(out, p.spareCount);
    writeText(out, p.loanClubKey);
    writeTokenByte(out, p.loanMatches);
    writeReal(out, p.condition);
    writeTokenByte(out, p.shirtNumber);
    writeTokenBool(out, p.keepNumber);
    writeTokenByte(out, p.spareMark);
    for (int32_t v : {p.fouls, p.shots, p.shotsOnTarget, p.ballsWon, p.ballsKept, p.duels, p.ballsHeld,
                      p.crosses, p.accurateCrosses, p.matches, p.squadMatches, p.goals})
        writeTokenInt(out, v);
    writeTokenByte(out, p.yellows);
    writeTokenByte(out, p.reds);
    // The only part of a full player whose length varies. The count has to stand before the rows,
    // since nothing marks where the career ends and the planned changes begin.
    writeCount(out, p.career.size());
    for (const TCareerRow& row : p.career) writeCareerRow(out, row);
    writePlannedChanges(out, p.plannedGains);
    writePlannedChanges(out, p.plannedDrops);
}

// Mirrors writeFullPlayer token by token. The name comes first and the team's key has been read
// before any player, which is what lets readCondition name both when it refuses a condition.
void readFullPlayer(TokenReader& in, const Ttym& team, Thrac& p) {
    p.name = readTokenString(in);
    p.position = readTokenString(in);
    p.nation = readTokenString(in);
    p.seasonNote = readTokenString(in);
    // The pointer lists must keep the order of the value lists in writeFullPlayer. Two swapped
    // entries of the same type would still compile and load, with the numbers silently exchanged
    // between the fields.
    for (int8_t* v : {&p.fs, &p.ts, &p.unavailable, &p.leagueMatches}) *v = readShort(in);
    p.leagueGoals = readTokenInt(in);
    for (int8_t* v :
         {&p.age, &p.leagueYellows, &p.leagueReds, &p.leagueYellowTally, &p.leagueRedTally,
          &p.continentalYellows, &p.continentalReds, &p.cupYellows, &p.cupReds, &p.injury, &p.leagueBan,
          &p.cupBan, &p.continentalBan, &p.talent, &p.talentScouting, &p.level, &p.valueRounds})
        *v = readShort(in);
    for (int32_t* v : {&p.valueStep, &p.value, &p.playedToday, &p.contractYears, &p.salary})
        *v = readTokenInt(in);
    p.spareFlag = readShort(in);
    p.form = readShort(in);
    p.leagueGradeSum = readWord(in, "leagueGradeSum");
    p.gradeSum = readWord(in, "gradeSum");
    p.loanClubName = readTokenString(in);
    p.spareCount = readTokenInt(in);
    p.loanClubKey = readTokenString(in);
    p.loanMatches = readShort(in);
    p.condition = readCondition(in, team, p);
    p.shirtNumber = readShort(in);
    p.keepNumber = readTokenBool(in);
    p.spareMark = readShort(in);
    for (int32_t* v : {&p.fouls, &p.shots, &p.shotsOnTarget, &p.ballsWon, &p.ballsKept, &p.duels,
                       &p.ballsHeld, &p.crosses, &p.accurateCrosses, &p.matches, &p.squadMatches, &p.goals})
        *v = readTokenInt(in);
    p.yellows = readShort(in);
    p.reds = readShort(in);
    p.career.assign(size_t(readCount(in, kCareerRowBytes, "career row count")), TCareerRow{});
    for (TCareerRow& row : p.career) readCareerRow(in, row);
    readPlannedChanges(in, p.plannedGains);
    readPlannedChanges(in, p.plannedDrops);
}

// The shorter form used for a season's squad. It leaves out what only matters for a player in
// play, such as condition, form, contract, injury, bans and career rows, so a snapshot cannot be
// turned back into a full player.
void writeSnapshotPlayer(TokenWriter& out, const Thrac& p) {
    writeText(out, p.name);
    writeText(out, p.position);
    writeText(out, p.nation);
    for (int8_t v : {p.fs, p.ts, p.leagueMatches}) writeTokenByte(out, v);
    writeTokenInt(out, p.leagueGoals);
    for (int8_t v : {p.age, p.leagueYellows, p.leagueReds, p.continentalYellows, p.continentalReds, p.level})
        writeTokenByte(out, v);
    writeTokenInt(out, p.value);
    writeTokenByte(out, p.spareFlag);
    writeTokenInt(out, p.leagueGradeSum);
    writeTokenInt(out, p.gradeSum);
    writeTokenByte(out, p.shirtNumber);
    for (int32_t v : {p.matches, p.squadMatches, p.goals}) writeTokenInt(out, v);
    writeTokenByte(out, p.yellows);
    writeTokenByte(out, p.reds);
}

// Sets only the fields that a snapshot carries; the rest keep what the target held. readSeason
// passes players of a newly made record, so those fields have their defaults there.
void readSnapshotPlayer(TokenReader& in, Thrac& p) {
    p.name = readTokenString(in);
    p.position = readTokenString(in);
    p.nation = readTokenString(in);
    for (int8_t* v : {&p.fs, &p.ts, &p.leagueMatches}) *v = readShort(in);
    p.leagueGoals = readTokenInt(in);
    for (int8_t* v :
         {&p.age, &p.leagueYellows, &p.leagueReds, &p.continentalYellows, &p.continentalReds, &p.level})
        *v = readShort(in);
    p.value = readTokenInt(in);
    p.spareFlag = readShort(in);
    p.leagueGradeSum = readWord(in, "leagueGradeSum");
    p.gradeSum = readWord(in, "gradeSum");
    p.shirtNumber = readShort(in);
    for (int32_t* v : {&p.matches, &p.squadMatches, &p.goals}) *v = readTokenInt(in);
    p.yellows = readShort(in);
    p.reds = readShort(in);
}

// Limits the count to kSquadSize before the callers use it as an array index. The number is the
// last slot written, not the number of players: slots 1 to n all follow in the file, so a player
// comes back in the slot he had.
int32_t readPlayerCount(TokenReader& in) {
    return checkedCount(in, readTokenByte(in), kSquadSize, kPlayerBytes, "player count");
}

// ---- team negotiations -------------------------------------------------------------------------

void writeSwap(TokenWriter& out, const SwapSlot& s) {
    // All fields are written whatever the state of the slot, an unused one included. That is why
    // the swaps of a team need neither a count nor a marker for the empty ones.
    writeText(out, s.club);
    writeText(out, s.league);
    writeTokenByte(out, s.state);
    writeText(out, s.ownPlayer);
    writeText(out, s.partnerPlayer);
    for (int32_t v : {s.ownerPays, s.partnerPays, s.waited, s.ownContractYears, s.ownContractSalary,
                      s.partnerContractYears, s.partnerContractSalary})
        writeTokenInt(out, v);
}

void readSwap(TokenReader& in, SwapSlot& s) {
    s.club = readTokenString(in);
    s.league = readTokenString(in);
    s.state = readShort(in);
    s.ownPlayer = readTokenString(in);
    s.partnerPlayer = readTokenString(in);
    for (int32_t* v : {&s.ownerPays, &s.partnerPays, &s.waited, &s.ownContractYears, &s.ownContractSalary,
                       &s.partnerContractYears, &s.partnerContractSalary})
        *v = readTokenInt(in);
}

// Purchases and sales share this form. Which of the two a deal is follows only from its place in
// the team, where the two lists alternate.
void writeDeal(TokenWriter& out, const PurchaseSlot& s) {
    writeText(out, s.club);
    writeText(out, s.league);
    writeText(out, s.player);
    writeTokenByte(out, s.state);
    for (int32_t v : {s.price, s.waited, s.contractYears, s.contractSalary}) writeTokenInt(out, v);
}

void readDeal(TokenReader& in, PurchaseSlot& s) {
    s.club = readTokenString(in);
    s.league = readTokenString(in);
    s.player = readTokenString(in);
    s.state = readShort(in);
    for (int32_t* v : {&s.price, &s.waited, &s.contractYears, &s.contractSalary}) *v = readTokenInt(in);
}

}  // namespace

// ---- slot team ---------------------------------------------------------------------------------

void writeSlotTeam(TokenWriter& out, const Ttym& t) {
    writeTokenInt(out, t.id);
    for (const std::string* s : {&t.name.str(), &t.shortName.str(), &t.key.str(), &t.stadiumName.str(),
                                 &t.country.str(), &t.altCountry.str()})
        writeText(out, *s);
    writeTokenByte(out, t.level);
    writeTokenByte(out, t.position);
    writeTokenInt(out, t.spareInt1);
    for (int8_t v : t.spareBytes) writeTokenByte(out, v);
    writeTokenByte(out, t.predictedPosition);
    writeTokenByte(out, t.spareByte);
    writeTokenByte(out, t.facilities);
    writeTokenByte(out, t.pitch);
    writeTokenInt64(out, t.money);
    writeTokenInt(out, t.stadiumFund);
    writeTokenInt64(out, t.cupShare);  // 64 bits like the account: the decimal text carries either
    writeTokenInt(out, t.capacity);
    // The array goes out without a count, so its length is part of the format, as it is for
    // spareBytes, spareWords and finance. Making one of them longer would shift the rest of the
    // team in older files.
    for (uint16_t v : t.ticketPrices) writeTokenInt(out, v);
    writeTokenInt(out, t.spareWord);
    for (uint16_t v : t.spareWords) writeTokenInt(out, v);
    writeTokenByte(out, t.pointsPercent);
    writeText(out, t.captain);
    for (int64_t v : t.finance) writeTokenInt64(out, v);
    // The number of key and value pairs that follow, here a single one. Another option needs this
    // count raised along with its pair, or the reader would take the new key for the team's
    // origin.
    writeTokenInt(out, 1);
    writeText(out, kShirtBackColorKey);
    writeText(out, t.shirtBackColor);
    writeTokenInt(out, t.origin);
    writeTokenByte(out, t.aggression);
    writeText(out, t.style);
    writeTokenByte(out, t.cornerTaker);
    writeTokenByte(out, t.freeKickTaker);
    writeTokenByte(out, t.penaltyTaker);
    writeTransfers(out, t.arrivals);
    writeTransfers(out, t.departures);
    for (int j = 1; j <= kSwapSlots; ++j) writeSwap(out, t.swaps[size_t(j)]);
    // Each turn writes purchase j and then sale j, so the order is purchase 1, sale 1, purchase 2
    // and so on. Two separate loops would give a different file.
    for (int j = 1; j <= kPurchaseSlots; ++j) {
        writeDeal(out, t.purchases[size_t(j)]);
        writeDeal(out, t.sales[size_t(j)]);
    }
    const int last = lastPlayerSlot(t);
    writeTokenByte(out, last);
    for (int s = 1; s <= last; ++s) writeFullPlayer(out, t.players[size_t(s)]);
}

void readSlotTeam(TokenReader& in, Ttym& t) {
    // Starting from the empty team clears what the slot held before. The file fills only slots 1
    // to n, and without this the old players would remain in the slots above.
    t = emptyTeam;
    t.id = readTokenInt(in);
    t.name = readTokenString(in);
    t.shortName = readTokenString(in);
    t.key = readTokenString(in);
    t.stadiumName = readTokenString(in);
    t.country = readTokenString(in);
    t.altCountry = readTokenString(in);
    t.level = readShort(in);
    t.position = readShort(in);
    t.spareInt1 = readTokenInt(in);
    for (int8_t& v : t.spareBytes) v = readShort(in);
    t.predictedPosition = readShort(in);
    t.spareByte = readShort(in);
    t.facilities = readShort(in);
    t.pitch = readShort(in);
    t.money = readTokenInt64(in);
    t.stadiumFund = readTokenInt(in);
    t.cupShare = readTokenInt64(in);
    t.capacity = readTokenInt(in);
    for (uint16_t& v : t.ticketPrices) v = readWord(in, "ticket price");
    t.spareWord = readWord(in, "extraWord1");
    for (uint16_t& v : t.spareWords) v = readWord(in, "extraWord");
    t.pointsPercent = readTokenByte(in);
    t.captain = readTokenString(in);
    for (int64_t& v : t.finance) v = readTokenInt64(in);
    const int32_t options = readCount(in, kPairBytes, "option count");
    // Options are found by key, so their order does not matter and an unknown one is read and
    // dropped. Both texts must be consumed even then, to keep the stream in step. If the key
    // appears twice the last value wins, and with no such key the colour of the empty team stays.
    for (int32_t i = 0; i < options; ++i) {
        const std::string key = readTokenString(in);
        const std::string value = readTokenString(in);
        if (key == kShirtBackColorKey) t.shirtBackColor = value;
    }
    t.origin = readTokenInt(in);
    t.aggression = readShort(in);
    t.style = readTokenString(in);
    t.cornerTaker = readShort(in);
    t.freeKickTaker = readShort(in);
    t.penaltyTaker = readShort(in);
    readTransfers(in, t.arrivals);
    readTransfers(in, t.departures);
    for (int j = 1; j <= kSwapSlots; ++j) readSwap(in, t.swaps[size_t(j)]);
    for (int j = 1; j <= kPurchaseSlots; ++j) {
        readDeal(in, t.purchases[size_t(j)]);
        readDeal(in, t.sales[size_t(j)]);
    }
    const int32_t n = readPlayerCount(in);
    // Players come last, after the team's key, because a refused condition is reported with the
    // team it belongs to.
    for (int s = 1; s <= n; ++s) readFullPlayer(in, t, t.players[size_t(s)]);
}

// ---- season record -----------------------------------------------------------------------------

void writeSeason(TokenWriter& out, const Tsezona& z, bool current, int64_t playSeconds) {
    // For the running season the time comes from the caller and z.playSeconds is ignored; for a
    // finished one it is the other way round. The reader must be given the same `current`, since
    // the file does not record which form was used.
    if (current)
        writeTokenInt64(out, playSeconds);
    else
        writeTokenInt(out, z.playSeconds);
    writeTokenInt(out, z.teamId);
    writeTokenBool(out, z.national);
    writeTokenInt(out, z.league);
    writeTokenByte(out, z.pointsPercent);
    writeTokenByte(out, z.rating);
    writeTokenInt64(out, z.moneyStart);
    writeTokenInt64(out, z.moneyEnd);
    writeSmallCount(out, z.cups.size(), "soutěží sezóny");
    for (const TSeasonCupEntry& c : z.cups) {
        writeText(out, c.cupId);
        writeTokenInt(out, c.winner);
        writeTokenBool(out, c.targetSet);
        writeTokenByte(out, c.targetStage);
        writeTokenByte(out, c.reached);
    }
    writeTokenByte(out, z.goal.code);
    writeTokenByte(out, z.goal.expectedPosition);
    for (int32_t v : {z.firstHalfGoals,    z.secondHalfGoals,    z.homeGoals,      z.awayGoals,
                      z.cornersInaccurate, z.cornersKeeperOut,   z.cornersCleared, z.cornerHeadersSaved,
                      z.cornerGoals,       z.closeShotsOnTarget, z.closeShots,     z.longShotsOnTarget,
                      z.longShots,         z.shotGoals,          z.shotsOnTarget,  z.accurateCrosses,
                      z.crosses,           z.defensiveDuelsWon,  z.defensiveDuels, z.attackingDuelsWon,
                      z.attackingDuels})
        writeTokenInt(out, v);
    writeSmallCount(out, z.loadLog.size(), "nahrání sezóny");
    for (const TLoadLogRow& r : z.loadLog) {
        writeTokenByte(out, r.value);
        writeText(out, r.caption);
        writeText(out, r.text);
    }
    writeSmallCount(out, z.leagueTable.size(), "řádků tabulky");
    for (const TSeasonTableRow& r : z.leagueTable) {
        writeTokenInt(out, r.teamId);
        writeTokenInt(out, r.points);
        writeText(out, r.goals);
        writeTokenByte(out, r.wins);
        writeTokenByte(out, r.draws);
        writeTokenByte(out, r.losses);
    }
    writeSmallCount(out, z.positionHistory.size(), "pořadí sezóny");
    for (uint8_t v : z.positionHistory) writeTokenByte(out, v);
    writeText(out, z.strengthStart);
    writeText(out, z.strengthEnd);
    // Best players and match records go out without a count, so the reader expects exactly as many
    // as a new Tsezona holds. The award lists are likewise fixed in number, but each has its own
    // count because its rows vary.
    for (const TSeasonBestPlayer& b : z.bestPlayers) {
        writeText(out, b.name);
        writeTokenInt(out, b.value1);
        writeTokenInt(out, b.value2);
    }
    for (const TSeasonMatchRecord& m : z.matchRecords) {
        writeTokenInt(out, m.teamId);
        writeTokenInt(out, m.value1);
        writeTokenInt(out, m.value2);
    }
    for (const std::vector<TAwardRow>& list : z.awardLists) {
        writeSmallCount(out, list.size(), "nejlepších hráčů sezóny");
        for (const TAwardRow& r : list) {
            writeText(out, r.name);
            writeTokenInt(out, r.value);
            writeText(out, r.text);
        }
    }
    writeTransfers(out, z.arrivals);
    writeTransfers(out, z.departures);
    // Of the season's team only the squad is saved. The other fields of z.team are not in the file
    // and come back with their defaults.
    const int last = lastPlayerSlot(z.team);
    writeTokenByte(out, last);
    for (int s = 1; s <= last; ++s) writeSnapshotPlayer(out, z.team.players[size_t(s)]);
}

// Builds the record anew, so nothing of a previous season survives. Apart from the first token the
// running season and a finished one are read alike.
void readSeason(TokenReader& in, Tsezona& z, bool current) {
    z = Tsezona{};
    if (current) {
        // The current season's play time travels as 64 bits; the record holds 32.
        z.playSeconds = int32_t(std::clamp<int64_t>(readTokenInt64(in), 0, INT32_MAX));
    } else {
        // A finished season has an int token here, which already fits the field, so the value is
        // taken as it stands and not clamped.
        z.playSeconds = readTokenInt(in);
    }
    z.teamId = readTokenInt(in);
    z.national = readTokenBool(in);
    z.league = readTokenInt(in);
    z.pointsPercent = readShort(in);
    z.rating = readShort(in);
    z.moneyStart = readTokenInt64(in);
    z.moneyEnd = readTokenInt64(in);
    z.cups.assign(size_t(readSmallCount(in, kSeasonCupBytes, "season competition count")), TSeasonCupEntry{});
    for (TSeasonCupEntry& c : z.cups) {
        c.cupId = readTokenString(in);
        c.winner = readTokenInt(in);
        c.targetSet = readTokenBool(in);
        c.targetStage = readShort(in);
        c.reached = readShort(in);
    }
    z.goal.code = readShort(in);
    z.goal.expectedPosition = readShort(in);
    for (int32_t* v : {&z.firstHalfGoals,    &z.secondHalfGoals,    &z.homeGoals,      &z.awayGoals,
                       &z.cornersInaccurate, &z.cornersKeeperOut,   &z.cornersCleared, &z.cornerHeadersSaved,
                       &z.cornerGoals,       &z.closeShotsOnTarget, &z.closeShots,     &z.longShotsOnTarget,
                       &z.longShots,         &z.shotGoals,          &z.shotsOnTarget,  &z.accurateCrosses,
                       &z.crosses,           &z.defensiveDuelsWon,  &z.defensiveDuels, &z.attackingDuelsWon,
                       &z.attackingDuels})
        *v = readTokenInt(in);
    z.loadLog.assign(size_t(readSmallCount(in, kLoadLogBytes, "load log count")), TLoadLogRow{});
    for (TLoadLogRow& r : z.loadLog) {
        r.value = readShort(in);
        r.caption = readTokenString(in);
        r.text = readTokenString(in);
    }
    z.leagueTable.assign(size_t(readSmallCount(in, kTableRowBytes, "table row count")), TSeasonTableRow{});
    for (TSeasonTableRow& r : z.leagueTable) {
        r.teamId = readTokenInt(in);
        r.points = readTokenInt(in);
        r.goals = readTokenString(in);
        r.wins = readShort(in);
        r.draws = readShort(in);
        r.losses = readShort(in);
    }
    z.positionHistory.assign(size_t(readSmallCount(in, 1, "position count")), 0);
    // Positions are unsigned in memory, so a negative byte is refused as damage instead of turning
    // into a place such as 255.
    for (uint8_t& v : z.positionHistory) v = readSmallByte(in, "position");
    z.strengthStart = readTokenString(in);
    z.strengthEnd = readTokenString(in);
    for (TSeasonBestPlayer& b : z.bestPlayers) {
        b.name = readTokenString(in);
        b.value1 = readTokenInt(in);
        b.value2 = readTokenInt(in);
    }
    for (TSeasonMatchRecord& m : z.matchRecords) {
        m.teamId = readTokenInt(in);
        m.value1 = readTokenInt(in);
        m.value2 = readTokenInt(in);
    }
    for (std::vector<TAwardRow>& list : z.awardLists) {
        list.assign(size_t(readSmallCount(in, kAwardRowBytes, "award row count")), TAwardRow{});
        for (TAwardRow& r : list) {
            r.name = readTokenString(in);
            r.value = readTokenInt(in);
            r.text = readTokenString(in);
        }
    }
    readTransfers(in, z.arrivals);
    readTransfers(in, z.departures);
    const int32_t n = readPlayerCount(in);
    for (int s = 1; s <= n; ++s) readSnapshotPlayer(in, z.team.players[size_t(s)]);
}

// ---- country -----------------------------------------------------------------------------------

namespace {

void writeDescriptors(TokenWriter& out, const std::vector<TTeamDescriptor>& list) {
    writeCount(out, list.size());
    for (const TTeamDescriptor& d : list) {
        writeTokenInt(out, d.id);
        writeText(out, d.name);
        writeTokenByte(out, d.level);
        // The strengths have no count in front; their number is fixed by the descriptor, and the
        // reader fills as many.
        for (int8_t s : d.strengths) writeTokenByte(out, s);
    }
}

void readDescriptors(TokenReader& in, std::vector<TTeamDescriptor>& list) {
    list.assign(size_t(readCount(in, kDescriptorBytes, "team descriptor count")), TTeamDescriptor{});
    for (TTeamDescriptor& d : list) {
        d.id = readTokenInt(in);
        d.name = readTokenString(in);
        d.level = readTokenByte(in);
        for (int8_t& s : d.strengths) s = readShort(in);
    }
}

void writeCandidates(TokenWriter& out, const TRepreHracArray& list) {
    writeCount(out, list.size());
    for (const TRepreHrac& c : list) {
        writeText(out, c.name);
        writeText(out, c.position);
        writeTokenInt(out, c.nation);
        writeTokenByte(out, c.fs);
        writeTokenByte(out, c.ts);
        writeTokenByte(out, c.age);
        writeTokenInt(out, c.clubTeamId);
        writeTokenByte(out, c.injury);
        writeTokenByte(out, c.unavailable);
        // The shirt number is an int token, unlike the one of a club player, which is a byte
        // token. The reader therefore uses readShortInt, which checks the range before narrowing.
        writeTokenInt(out, c.shirtNumber);
    }
}

void readCandidates(TokenReader& in, TRepreHracArray& list) {
    list.assign(size_t(readCount(in, kCandidateBytes, "candidate count")), TRepreHrac{});
    for (TRepreHrac& c : list) {
        c.name = readTokenString(in);
        c.position = readTokenString(in);
        c.nation = readTokenInt(in);
        c.fs = readShort(in);
        c.ts = readShort(in);
        c.age = readShort(in);
        c.clubTeamId = readTokenInt(in);
        c.injury = readShort(in);
        c.unavailable = readShort(in);
        c.shirtNumber = readShortInt(in, "shirt number");
    }
}

}  // namespace

void writeCountry(TokenWriter& out, const Tcountry& c) {
    writeTokenInt(out, c.index);
    writeTokenByte(out, c.region);
    for (const std::string* s : {&c.code.str(), &c.name.str(), &c.association.str(), &c.stadiumName.str()})
        writeText(out, *s);
    writeTokenInt(out, c.stadiumCapacity);
    writeText(out, c.city);
    writeTokenInt(out, c.population);
    writeTokenInt(out, c.nationalTeamId);
    for (int8_t r : {c.ratings.goalkeeper, c.ratings.defenders, c.ratings.midfielders, c.ratings.forwards})
        writeTokenByte(out, r);
    writeTokenByte(out, c.maxYouth);
    writeCount(out, c.leagues.size());
    for (int32_t l : c.leagues) writeTokenInt(out, l);
    writeCount(out, c.otherClubKeys.size());
    for (const auto& k : c.otherClubKeys) writeText(out, k);
    writeDescriptors(out, c.regionalTeams);
    writeDescriptors(out, c.extraTeams);
    writeCount(out, c.derbies.size());
    for (const auto& d : c.derbies) writeText(out, d);
    for (const auto& s : c.squad.slots) writeText(out, s);
    // The four pools follow each other without a label, so a candidate's pool is known only from
    // this order. Each has its own count, and an empty pool still writes a 0.
    for (const TRepreHracArray* pool :
         {&c.squad.goalkeepers, &c.squad.defenders, &c.squad.midfielders, &c.squad.forwards})
        writeCandidates(out, *pool);
    // Six texts are written for region 0 and none at all for other regions. A shorter list is
    // filled up with empty texts, so four coefficients still give six tokens, and entries past the
    // sixth are not saved.
    if (c.region == 0) {
        for (size_t i = 0; i < 6; ++i)
            writeText(out, i < c.coefficients.size() ? c.coefficients[i].str() : "");
    }
    writeTokenByte(out, c.coefficientRank);
    writeCount(out, c.levels.size());
    for (const TTeamLevel& l : c.levels) {
        writeText(out, l.teamKey);
        writeText(out, l.leagueCode);
    }
    // The cup is present only when the country has leagues. No flag is written for it: the reader
    // decides by the league list it has already read, so the leagues must stay ahead of the cup.
    if (!c.leagues.empty()) writeSavedCupInfo(out, c.nationalCup);
    writeCount(out, c.clubCoefficients.size());
    for (const TteamCoeff& k : c.clubCoefficients) {
        writeTokenInt(out, k.teamId);
        writeSmallCount(out, k.points.size(), "sezón koeficientu");
        for (int32_t p : k.points) writeTokenInt(out, p);
    }
}

// The version is handed down because parts of the format, such as the cup block, depend on it. The
// region and the leagues steer what is read later, so both must be filled in before those points
// are reached.
void readCountry(TokenReader& in, int32_t version, Tcountry& c) {
    c = Tcountry{};
    c.index = readTokenInt(in);
    c.region = readShort(in);
    c.code = readTokenString(in);
    c.name = readTokenString(in);
    c.association = readTokenString(in);
    c.stadiumName = readTokenString(in);
    c.stadiumCapacity = readTokenInt(in);
    c.city = readTokenString(in);
    c.population = readTokenInt(in);
    c.nationalTeamId = readTokenInt(in);
    for (int8_t* r :
         {&c.ratings.goalkeeper, &c.ratings.defenders, &c.ratings.midfielders, &c.ratings.forwards})
        *r = readShort(in);
    c.maxYouth = readShort(in);
    c.leagues.assign(size_t(readCount(in, 1, "league count")), 0);
    for (int32_t& l : c.leagues) l = readTokenInt(in);
    c.otherClubKeys.assign(size_t(readCount(in, 1, "club key count")), Text<20>{});
    for (auto& k : c.otherClubKeys) k = readTokenString(in);
    readDescriptors(in, c.regionalTeams);
    readDescriptors(in, c.extraTeams);
    c.derbies.assign(size_t(readCount(in, 1, "text count")), Text<255>{});
    for (auto& d : c.derbies) d = readTokenString(in);
    for (auto& s : c.squad.slots) s = readTokenString(in);
    for (TRepreHracArray* pool :
         {&c.squad.goalkeepers, &c.squad.defenders, &c.squad.midfielders, &c.squad.forwards})
        readCandidates(in, *pool);
    // The list gets six entries in every region, empty ones where the file has none, so code that
    // indexes it need not ask for the region first.
    c.coefficients.assign(6, Text<6>{});
    if (c.region == 0)
        for (auto& t : c.coefficients) t = readTokenString(in);
    if (version > 10000) c.coefficientRank = readShort(in);
    c.levels.assign(size_t(readCount(in, kPairBytes, "option count")), TTeamLevel{});
    for (TTeamLevel& l : c.levels) {
        l.teamKey = readTokenString(in);
        l.leagueCode = readTokenString(in);
    }
    if (!c.leagues.empty()) readSavedCupInfo(in, version, c.nationalCup);
    c.clubCoefficients.assign(size_t(readCount(in, kCoefficientBytes, "club coefficient count")),
                              TteamCoeff{});
    for (TteamCoeff& k : c.clubCoefficients) {
        k.teamId = readTokenInt(in);
        // The number of seasons is stored for each club separately, so clubs in one list may have
        // histories of different length, including none.
        k.points.assign(size_t(readSmallCount(in, 1, "coefficient season count")), 0);
        for (int32_t& p : k.points) p = readTokenInt(in);
    }
}

// ---- league ------------------------------------------------------------------------------------

void writeLeague(TokenWriter& out, const Tliga& l, bool withClubs) {
    for (const std::string* s :
         {&l.code.str(), &l.name.str(), &l.country.str(), &l.countryName.str(), &l.cupName.str(),
          &l.promotionTargets.str(), &l.relegationTargets.str(), &l.spareText1.str(), &l.spareText2.str()})
        writeText(out, *s);
    writeTokenInt(out, l.clubCount);
    writeTokenByte(out, l.promoted);
    writeTokenByte(out, l.relegated);
    writeTokenByte(out, l.moneyFraction.numerator);
    writeTokenByte(out, l.moneyFraction.denominator);
    writeTokenByte(out, l.level);
    writeTokenByte(out, l.cycles);
    writeTokenInt(out, l.attendancePercent);
    if (!withClubs) return;
    // Clubs are numbered from 1, and exactly clubCount rows are written whatever the size of the
    // vector. With clubCount 16 and a vector of 15 entries (0 to 14), rows 15 and 16 go out blank,
    // and the number of rows still agrees with the count the reader goes by.
    for (int32_t r = 1; r <= l.clubCount; ++r) {
        const TLeagueClub club = size_t(r) < l.clubs.size() ? l.clubs[size_t(r)] : TLeagueClub{};
        writeText(out, club.name);
        writeText(out, club.key);
        writeTokenByte(out, club.level);
        writeTokenInt(out, club.strength);
        writeTokenInt(out, club.teamId);
        writeText(out, club.country);
    }
}

void readLeague(TokenReader& in, Tliga& l, bool withClubs) {
    l = Tliga{};
    l.code = readTokenString(in);
    l.name = readTokenString(in);
    l.country = readTokenString(in);
    l.countryName = readTokenString(in);
    l.cupName = readTokenString(in);
    l.promotionTargets = readTokenString(in);
    l.relegationTargets = readTokenString(in);
    l.spareText1 = readTokenString(in);
    l.spareText2 = readTokenString(in);
    const size_t at = in.position();
    l.clubCount = readTokenInt(in);
    // Tested ahead of the early return, so a negative count is also refused in a league stored
    // without its clubs, where nothing further would look at it.
    if (l.clubCount < 0) in.corrupt(at, "negative club count");
    l.promoted = readShort(in);
    l.relegated = readShort(in);
    l.moneyFraction.numerator = readShort(in);
    l.moneyFraction.denominator = readShort(in);
    l.level = readShort(in);
    l.cycles = readShort(in);
    l.attendancePercent = readTokenInt(in);
    if (!withClubs) return;
    // Done only when club rows follow. Without them the count describes clubs that are not in this
    // block, and measuring it against the rest of the file would be wrong.
    checkedCount(in, l.clubCount, INT32_MAX, kClubBytes, "club count");
    // One entry more than there are clubs, because entry 0 is a blank that keeps the numbering
    // from 1: 16 clubs give 17 entries, the last of them clubs[16].
    l.clubs.assign(size_t(l.clubCount) + 1, TLeagueClub{});
    for (int32_t r = 1; r <= l.clubCount; ++r) {
        TLeagueClub& club = l.clubs[size_t(r)];
        club.name = readTokenString(in);
        club.key = readTokenString(in);
        club.level = readShort(in);
        club.strength = readTokenInt(in);
        club.teamId = readTokenInt(in);
        club.country = readTokenString(in);
    }
}

// ---- scenario ----------------------------------------------------------------------------------

void writeScenario(TokenWriter& out, const TScenario& s) {
    writeText(out, s.folder);
    writeText(out, s.title);
    writeText(out, s.author);
    writeCount(out, s.story.size());
    for (const std::string& line : s.story) writeText(out, line);
    writeTokenBool(out, s.continueAfter);
    writeTokenBool(out, s.jobChanges);
    writeTokenBool(out, s.abroad);
    writeText(out, s.teamKey);
    writeText(out, s.countryCode);
    writeTokenByte(out, s.userTeamPlace);
    // Changes and goals are kept as texts of kind and parameters; their meaning is not checked
    // here. A goal also stores whether it is done, so the saved scenario carries progress as well
    // as its definition.
    writeCount(out, s.changes.size());
    for (const TScenarioChange& c : s.changes) {
        writeText(out, c.kind);
        writeText(out, c.key);
        writeText(out, c.value);
    }
    writeCount(out, s.goals.size());
    for (const TScenarioGoal& g : s.goals) {
        writeText(out, g.kind);
        writeText(out, g.parameter);
        writeTokenByte(out, g.deadline);
        writeTokenBool(out, g.done);
    }
}

void readScenario(TokenReader& in, TScenario& s) {
    s = TScenario{};
    s.folder = readTokenString(in);
    s.title = readTokenString(in);
    s.author = readTokenString(in);
    s.story.assign(size_t(readCount(in, 1, "story line count")), std::string());
    for (std::string& line : s.story) line = readTokenString(in);
    s.continueAfter = readTokenBool(in);
    s.jobChanges = readTokenBool(in);
    s.abroad = readTokenBool(in);
    s.teamKey = readTokenString(in);
    s.countryCode = readTokenString(in);
    s.userTeamPlace = readTokenByte(in);
    // The 3 is the smallest size of a change, one byte for each of its three texts. The 4 for
    // goals below is two texts, the deadline and the done flag.
    s.changes.assign(size_t(readCount(in, 3, "change count")), TScenarioChange{});
    for (TScenarioChange& c : s.changes) {
        c.kind = readTokenString(in);
        c.key = readTokenString(in);
        c.value = readTokenString(in);
    }
    s.goals.assign(size_t(readCount(in, 4, "goal count")), TScenarioGoal{});
    for (TScenarioGoal& g : s.goals) {
        g.kind = readTokenString(in);
        g.parameter = readTokenString(in);
        g.deadline = readTokenByte(in);
        g.done = readTokenBool(in);
    }
}

// ---- search filter -----------------------------------------------------------------------------

void writeSearchFilter(TokenWriter& out, const TsearchForm& f) {
    for (const std::string* s : {&f.fsFrom, &f.fsTo, &f.tsFrom, &f.tsTo, &f.ageFrom, &f.ageTo, &f.priceUpTo,
                                 &f.nameText, &f.nationality})
        writeText(out, *s);
    writeTokenByte(out, f.regionItem);
    for (bool b : f.positions) writeTokenBool(out, b);
    for (bool b : f.lists) writeTokenBool(out, b);
    for (bool b : f.reserved) writeTokenBool(out, b);
}

// The form is not reset first: fields outside this list keep what they held. The three groups of
// flags have no counts, so their lengths are part of the format.
void readSearchFilter(TokenReader& in, TsearchForm& f) {
    for (std::string* s : {&f.fsFrom, &f.fsTo, &f.tsFrom, &f.tsTo, &f.ageFrom, &f.ageTo, &f.priceUpTo,
                           &f.nameText, &f.nationality})
        *s = readTokenString(in);
    f.regionItem = readSmallByte(in, "filter item");
    for (bool& b : f.positions) b = readTokenBool(in);
    for (bool& b : f.lists) b = readTokenBool(in);
    for (bool& b : f.reserved) b = readTokenBool(in);
}

// ---- colour ------------------------------------------------------------------------------------

namespace {

// Red sits in the lowest byte, the reverse of the usual web order: clRed is 0x0000FF and clBlue is
// 0xFF0000.
struct NamedColour {
    const char* name;
    uint32_t value;  // 0x00BBGGRR
};
// Each value appears once, so a colour has a single name and colourText does not depend on the
// order of the table.
constexpr NamedColour kColours[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
};

}  // namespace

// A colour from the table is written by name, any other as a dollar sign and eight hex digits:
// 0x0000FF gives "clRed", 0x123456 gives "$00123456". colourFromText reads both forms back to the
// same number.
std::string colourText(uint32_t colour) {
    for (const NamedColour& c : kColours)
        if (c.value == colour) return c.name;
    return fmt::sprintf("$%08X", colour);
}

uint32_t colourFromText(const std::string& text) {
    for (const NamedColour& c : kColours)
        if (sameText(text, c.name)) return c.value;
    // One to eight digits may follow the dollar sign, which is as much as 32 bits can hold.
    // Leading zeros may be left out, so "$FF" is the same colour as "clRed". A lone "$" falls
    // through to the error.
    if (text.size() > 1 && text.size() <= 9 && text[0] == '$') {
        uint32_t v = 0;
        const auto res = std::from_chars(text.data() + 1, text.data() + text.size(), v, 16);
        // from_chars stops at the first character that is not a hex digit and still reports
        // success, so the end is compared too. Otherwise "$12G4" would be accepted as 0x12.
        if (res.ec == std::errc() && res.ptr == text.data() + text.size()) return v;
    }
    // An empty text ends here as well, so a caller for whom a missing colour is normal has to test
    // for that before calling.
    raise("%s není platná barva.", quotedValue(text));
}

}  // namespace kvr::saved
