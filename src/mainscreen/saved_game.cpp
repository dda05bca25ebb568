/*
 * Turns a world into the bytes of a saved game and back, in numbered sections. The writers and
 * readers go through the same sections in the same order with no field tags, so a change to one
 * side needs the matching change on the other and a test of the file's version. A load fills a
 * fresh world, fixes the references the file leaves out, checks the result and rebuilds what is
 * derived from it; the running world is replaced after all of that has succeeded. Failures on the
 * way become one Czech sentence naming the file, and the section where it applies, shown in a
 * message box.
 */
#include "mainscreen/saved_game.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/strings.h"
#include "core/system_errors.h"
#include "mainscreen/saved_competitions.h"
#include "mainscreen/saved_game_blocks.h"
#include "season/season_teams.h"
#include "world/formatting.h"
#include "world/history_crests.h"
#include "world/io/team_stream.h"
#include "world/io/world_loader.h"
#include "world/money.h"
#include "world/name_lists.h"
#include "world/picture_files.h"
#include "world/scenario_files.h"
#include "world/team_checks.h"
#include "world/team_store.h"
#include "world/ui_port.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace kvr {

using namespace saved;

namespace {

// Indexed by the section number passed to begin(), so the order here is the order in the file:
// entry 14 is "země", entry 22 "soutěže". The names reach the player through savedGamePartText.
constexpr const char* kSectionNames[kSavedGameSections + 1] = {
    "hlavička",      "týmy",     "scénář",     "texty hry",     "reprezentace", "šablona", "kalendář",
    "poslední týmy", "zprávy",   "kariéra",    "filtry",        "skauti",       "talenty", "konfederace",
    "země",          "přestupy", "ligy",       "aktuální liga", "týmy ligy",    "sestavy", "sloty",
    "finále a trh",  "soutěže",  "zlaté míče", "viditelnost",   "volby",
};

// Slots 1 to 24 travel in section 18 as whole teams. Slot 25 is not written; a national coach's
// slot is filled in again after section 20.
constexpr int kActiveSlots = 24;
constexpr int kNationalSlot = 25;
// A path in a box's text: short enough that the text keeps the box's letters.
constexpr size_t kBoxPathChars = 40;
constexpr int kMaxLeagueClubs = 24;
constexpr int kMarketEntries = 25;
constexpr int kLineupEntries = 16;

// Smallest sizes of list items in bytes (one per token at least).
constexpr size_t kTeamRecordBytes = 13;
// These minimums go to the count readers beside the number of items. An item that loses tokens
// needs its minimum lowered too, or the figure would claim more bytes than the item takes.
constexpr size_t kSeasonBytes = 75;
constexpr size_t kCountryBytes = 50;
constexpr size_t kRegionBytes = 5;
constexpr size_t kLeagueBytes = 17;
// A calendar day is written as seven tokens: code, cup index, caption, matchday, stage, round and
// watch.
constexpr size_t kDayBytes = 7;
constexpr size_t kShortlistBytes = 4;
constexpr size_t kScoutBytes = 8;
constexpr size_t kGoldenBallBytes = 4;

// The user's slot doubles as the kind of job: slot 25 means coaching a national team.
bool isNationalCoach(const World& w) {
    return w.userTeamSlot == kNationalSlot;
}

// Signed, so that ids from the file, which may be negative, compare with it without conversion.
int32_t directorySize(const World& w) {
    return int32_t(w.teamKeys.size());
}

// Id 0 passes as long as the directory is not empty; a caller for whom 0 means "no team" has to
// test that itself, as rebuildAfterLoad does.
bool inDirectory(const World& w, int32_t id) {
    return id >= 0 && id < directorySize(w);
}

// The one place a name from the file is let near a path.
void checkName(const std::string& name, const char* what) {
    // The check's own message is dropped for a Czech one that quotes the offending value and says,
    // through `what`, which field it came from.
    try {
        checkPathComponent(name, what);
    } catch (const Error&) {
        raise("%s %s nelze použít jako název souboru", what, quotedValue(name));
    }
}

// The coached national team's corner, free-kick and penalty slots, bytes 1, 2 and 3 of the packed
// word, each read as written: a slot of 0 is a role without a taker, whichever role it is.
int32_t nationalTakersFromFile(int8_t corner, int8_t freeKick, int8_t penalty) {
    // Going through uint8_t stops a negative byte from spreading its sign over the higher roles.
    // Corner 3, free kick 5 and penalty 7 give 0x07050300; byte 0 stays zero.
    return int32_t(uint32_t(uint8_t(corner)) << 8 | uint32_t(uint8_t(freeKick)) << 16 |
                   uint32_t(uint8_t(penalty)) << 24);
}

// ---- writing -------------------------------------------------------------------------------------

struct WriteState {
    World& w;
    TokenWriter& out;
    // Held by reference: the caller's function must outlive this state. It may be empty, which
    // report() tests.
    const std::function<void(int)>& progress;
    // Null when the caller does not want the section offsets.
    SavedGameLayout* layout;

    void begin(int section) const {
        // The bytes written so far are the offset where the section starts, so this has to run
        // before the section's first token.
        if (layout) (*layout)[size_t(section)] = out.bytes().size();
    }
    void report(int percent) const {
        if (progress) progress(percent);
    }
};

// Writes sections 0 and 1. The teams go out in two runs, first the team records and then the kept
// player fields in the same order, so a reader of an older file can stop after the first run.
void writeHeaderAndTeams(const WriteState& ws) {
    World& w = ws.w;
    TokenWriter& out = ws.out;
    ws.begin(0);
    // The mark readHeader looks for first; a file that starts with anything else is refused as no
    // saved game at all.
    writeTokenString(out, ".");
    // A filler the reader takes and discards; it has to stay so that the version remains the third
    // token.
    writeTokenInt(out, 0);
    writeTokenInt(out, kSavedGameVersion);
    ws.begin(1);
    // Just the length of the directory goes here. The reader starts with empty keys and sets those
    // of national, regional, extra and slot teams as sections 14 and 18 give their ids.
    writeCount(out, w.teamKeys.size());
    writeTokenInt(out, w.clubTeamCount);
    // Clubs of the current league are left out of this section; they sit in the active slots and
    // are written in section 18.
    const Text<5>& current = w.currentLeague.code;
    size_t count = 0;
    // The count precedes the records, so this sum must match the loop below exactly. A negative
    // club count adds nothing here and gives no turns there. With other leagues of 18 and 16
    // clubs, 34 records are announced.
    for (size_t l = 1; l < w.leagues.size(); ++l)
        if (w.leagues[l].code != current) count += size_t(std::max(0, w.leagues[l].clubCount));
    writeCount(out, count);
    size_t written = 0;
    Ttym team;
    std::vector<const Ttym*> kept;
    for (size_t l = 1; l < w.leagues.size(); ++l) {
        const Tliga& league = w.leagues[l];
        if (league.code == current) continue;
        for (int32_t r = 1; r <= league.clubCount; ++r) {
            // Skipping the row would leave fewer records than the count already written, and the
            // reader would take the next tokens for a team.
            if (size_t(r) >= league.clubs.size())
                raise("Liga %s nemá řádek %s.", shownValue(league.code.str()), formatInt64(r));
            findClubTeam(w, league.clubs[size_t(r)].key.str(), team);
            writeTeamRecord(out, team, false);
            // A club absent from the store is entered as null, which keeps `kept` in step with the
            // records; the second loop then refuses to write the file.
            const auto stored = w.teamStore.find(team.key.str());
            kept.push_back(stored != w.teamStore.end() && stored->second ? &stored->second->team() : nullptr);
            ++written;
            // Teams fill the first 40 percent: 200 written of 400 clubs reports 20. The 64-bit
            // product cannot overflow, and the test above avoids dividing by zero.
            if (w.clubTeamCount > 0) ws.report(int(int64_t(written) * 40 / w.clubTeamCount));
        }
    }
    // What a stored club keeps of its players beyond the team record, and play reads: the value and
    // level its trading prices, the form and condition its next match starts from. Without them a
    // loaded game would play on differently from the one that saved it.
    for (size_t i = 0; i < kept.size(); ++i) {
        // The number shown counts from 1 in the order the records were written, not by team id.
        if (!kept[i]) raise("Klub %s není mezi uloženými týmy.", formatInt64(int64_t(i) + 1));
        writeKeptPlayerFields(out, *kept[i]);
    }
}

// Writes sections 2 to 9, from the scenario to the career. Its seasons come last because their
// number follows from the season index written just before them.
void writeSections2to9(const WriteState& ws) {
    World& w = ws.w;
    TokenWriter& out = ws.out;
    ws.begin(2);
    writeTokenBool(out, w.scenarioMode);
    // The flag written above tells the reader whether a scenario follows; without scenario mode
    // the section is that one token.
    if (w.scenarioMode) writeScenario(out, w.scenario);
    ws.begin(3);

    writeTokenString(out, w.onceMarkers);
    writeTokenString(out, w.gameDataLabel.str());
    writeTokenString(out, w.gameCreatedAt.str());

    ws.begin(4);
    writeTokenByte(out, w.nationalLeagueActive ? 1 : 0);
    writeTokenByte(out, w.nationalAggression);
    writeTokenString(out, w.nationalStyle.str());
    // Takes bytes 1, 2 and 3 in the order corner, free kick, penalty: 0x07050300 is written as 3,
    // 5, 7. nationalTakersFromFile packs them together again; byte 0 is not kept.
    for (int shift : {8, 16, 24}) writeTokenByte(out, int8_t((uint32_t(w.nationalTakers) >> shift) & 0xFF));
    writeTokenString(out, w.nationalCaptain.str());

    ws.begin(5);
    writeCount(out, w.dayCodeTemplate.size());
    for (const auto& code : w.dayCodeTemplate) writeTokenString(out, code.str());

    ws.begin(6);
    writeTokenByte(out, w.programPage);
    writeTokenInt(out, w.dayIndex);
    writeCount(out, w.calendar.size());
    for (const TCalendarDay& d : w.calendar) {
        writeTokenString(out, d.code.str());
        writeTokenByte(out, d.cupIndex);
        writeTokenString(out, d.caption.str());
        writeTokenInt(out, d.matchday);
        writeTokenByte(out, d.stageIndex);
        writeTokenByte(out, d.roundIndex);
        writeTokenBool(out, d.watch);
    }
    ws.report(45);

    ws.begin(7);
    writeSmallCount(out, w.recentTeams.size(), "naposledy zobrazených týmů");
    for (const auto& key : w.recentTeams) writeTokenString(out, key.str());

    ws.begin(8);
    writeCount(out, w.inbox.size());
    // The messages use the raw string form, and the reader must use its counterpart,
    // readRawString, rather than the token string used around it.
    for (const std::string& message : w.inbox) writeRawString(out, message);

    ws.begin(9);
    writeTokenBool(out, w.seasonEndFlag);
    writeTokenString(out, colourText(w.savedColour));
    writeTokenInt(out, w.baseYear);
    writeTokenString(out, w.gameId);
    // Tested before the index is written, since the loop below uses it to reach into the seasons.
    if (w.seasonIndex < 0 || size_t(w.seasonIndex) >= w.seasons.size())
        raise("Sezóna %s nemá záznam (záznamů je %s).", formatInt64(w.seasonIndex),
              formatInt64(int64_t(w.seasons.size())));
    // This is an index and not a count: 3 means that four season records follow. Seasons beyond
    // the current one are not written.
    writeTokenInt(out, w.seasonIndex);
    for (int32_t s = 0; s <= w.seasonIndex; ++s) {
        const Tsezona& z = w.seasons[size_t(s)];
        const bool current = s == w.seasonIndex;
        // The running season gets the time since the mark added: 3600 stored seconds and a mark
        // set 600 seconds ago are written as 4200. The world's own figure stays as it is, so a
        // second save does not count that time twice.
        writeSeason(out, z, current, int64_t(z.playSeconds) + (current ? unixTimeNow() - w.playTimeMark : 0));
    }
    ws.report(50);
}

// Writes sections 10 to 15. Confederations must come before countries, because the reader enters
// each country in its confederation's list as it goes.
void writeSections10to15(const WriteState& ws) {
    World& w = ws.w;
    TokenWriter& out = ws.out;
    ws.begin(10);
    writeTokenString(out, w.careerStartedAt.str());
    writeTokenBool(out, w.userPlayerTargetPending);
    writeSearchFilter(out, w.searchFilter);
    // The reader expects this second filter in files of a version above 10001 only.
    writeSearchFilter(out, w.marketFilter);

    ws.begin(11);
    writeSmallCount(out, w.scouts.size(), "skautů");
    for (const TScoutRow& s : w.scouts) {
        writeTokenString(out, s.name);
        writeTokenByte(out, s.assignedByte);
        writeTokenInt(out, s.firstTarget);
        writeTokenInt(out, s.secondTarget);
        writeTokenByte(out, s.clearedByte);
        writeTokenInt(out, s.clearedInt);
        writeTokenBool(out, s.assigned);
        writeTokenInt(out, s.lastInt);
    }

    ws.begin(12);
    // Six bare numbers without names; the reader's list of pointers has to keep this same order.
    for (int32_t v : {w.talentsTopCount, w.talentsHighCount, w.talentsNormalCount, w.talentsTopNew,
                      w.talentsHighNew, w.talentsNormalNew})
        writeTokenInt(out, v);
    writeTokenByte(out, w.seasonResetByte);

    ws.begin(13);
    writeCount(out, w.regions.size());
    for (const Tregion& r : w.regions) {
        writeTokenByte(out, r.index);
        writeTokenString(out, r.code.str());
        writeTokenString(out, r.name.str());
        writeTokenString(out, r.headquarters.str());
        writeTokenString(out, r.founded.str());
    }

    ws.begin(14);
    writeCount(out, w.countries.size());
    for (size_t i = 0; i < w.countries.size(); ++i) {
        // Countries move the bar from 50 towards 70: the 51st of 100 reports 60. With no countries
        // the loop does not run, so nothing is divided by zero.
        ws.report(50 + int(i * 20 / w.countries.size()));
        writeCountry(out, w.countries[i]);
    }

    ws.begin(15);
    writeTokenBool(out, w.transfersLeagueOnly);
    writeTransfers(out, w.dailyTransfers);
    writeCount(out, w.shortlist.size());
    for (const TShortlistRow& r : w.shortlist) {
        writeTokenString(out, r.playerName.str());
        writeTokenInt(out, r.teamId);
        writeTokenString(out, r.position.str());
        writeTokenByte(out, r.age);
    }
}

void writeSections16to21(const WriteState& ws) {
    World& w = ws.w;
    TokenWriter& out = ws.out;
    // Must come first: with an empty list the size minus one below would wrap round to a huge
    // count.
    if (w.leagues.empty()) raise("Svět nemá žádnou ligu.");
    ws.begin(16);
    // Leagues are numbered from 1, so entry 0 is neither counted nor written; the reader puts an
    // empty one back.
    writeCount(out, w.leagues.size() - 1);
    for (size_t l = 1; l < w.leagues.size(); ++l) writeLeague(out, w.leagues[l], true);
    ws.begin(17);
    // False leaves the clubs out. After a load copyCurrentLeagueClubs takes them from the league
    // with the same code in section 16, so that league has to be there.
    writeLeague(out, w.currentLeague, false);
    ws.report(75);

    ws.begin(18);
    // Unused slots are written as well: the section has no count, and the reader expects 24 teams.
    for (int s = 1; s <= kActiveSlots; ++s) writeSlotTeam(out, w.leagueTeams[size_t(s)]);
    ws.report(85);

    ws.begin(19);
    // No count is written for the line-ups or their 16 entries. Both sides walk the world's own
    // container, so changing its length or kLineupEntries changes the file format.
    for (const SavedLineup& l : w.savedLineups) {
        writeTokenBool(out, l.active);
        for (const auto* s : {&l.captain, &l.cornerTaker, &l.freeKickTaker, &l.penaltyTaker})
            writeTokenString(out, s->str());
        writeTokenString(out, l.style.str());
        writeTokenByte(out, l.aggression);
        for (int e = 1; e <= kLineupEntries; ++e) {
            writeTokenString(out, l.entries[size_t(e)].position.str());
            writeTokenString(out, l.entries[size_t(e)].playerName.str());
        }
    }

    ws.begin(20);
    writeTokenInt(out, w.leagueCount);
    // The competition block in section 22 depends on this slot having been read, so it must stay
    // in an earlier section.
    writeTokenInt(out, w.userTeamSlot);
    writeCount(out, w.teamOrigins.size());
    for (int32_t v : w.teamOrigins) writeTokenInt(out, v);

    ws.begin(21);
    writeTokenString(out, w.cupFinalStadium.str());
    writeTokenInt(out, w.cupFinalCapacity);
    // Entries 1 to 25 go out whether filled or not, because the reader takes exactly that many;
    // entry 0 is not saved.
    for (int e = 1; e <= kMarketEntries; ++e) {
        const MarketEntry& m = w.marketList[size_t(e)];
        writeTokenString(out, m.player.str());
        writeTokenInt(out, m.row);
        writeTokenInt(out, m.league);
        writeTokenInt(out, m.price);
    }
    ws.report(87);
}

// Writes what follows the competitions. writeSavedGame places section 22 itself before calling
// this.
void writeSections23to25(const WriteState& ws) {
    World& w = ws.w;
    TokenWriter& out = ws.out;
    ws.begin(23);
    writeCount(out, w.goldenBalls.size());
    for (const TgoldenBall& g : w.goldenBalls) {
        writeTokenInt(out, g.teamId);
        writeTokenString(out, g.name);
        writeTokenString(out, g.reason);
        writeTokenString(out, g.nationality.str());
    }

    ws.begin(24);
    writeSmallCount(out, w.clubCupVisibility.size(), "viditelnosti soutěží");
    for (uint8_t v : w.clubCupVisibility) writeTokenByte(out, v);
    // The four single visibilities follow the counted list without a count of their own, in the
    // order in which the reader fills them.
    for (uint8_t v :
         {w.nationalTeamVisibility, w.tournamentVisibility, w.nationalCupVisibility, w.leagueVisibility})
        writeTokenByte(out, v);

    ws.begin(25);
    // The options are told apart by position alone. The spare ones hold their places, so dropping
    // one would shift those after it, the autosave options among them.
    for (bool b : {w.matchCommentary, w.spareOption1, w.spareOption2, w.spareOption3, w.spareOption4,
                   w.spareOption5, w.spareOption6, w.spareOption7, w.spareOption8, w.spareOption9,
                   w.autosaveSeasonStart, w.autosaveSeasonEnd, w.autosaveEachRound})
        writeTokenBool(out, b);
}

// ---- reading -------------------------------------------------------------------------------------

// The reader's place in the file: which section it is in and where that section began.
struct ReadState {
    TokenReader& in;
    World& t;
    int32_t version = 0;
    // Kept current by begin(); a failure is blamed on the section that stands here when the
    // exception is caught.
    int section = 0;
    bool marked = false;  // the file begins with a saved game's mark
    std::array<size_t, kSavedGameSections + 2> starts{};
    std::function<void(int)> progress;

    // Call it before the first read of a section, or damage in its first token would be reported
    // under the section before.
    void begin(int s) {
        section = s;
        starts[size_t(s)] = in.position();
    }
    void report(int percent) const {
        if (progress) progress(percent);
    }
};

// ---- the refusal of a load ---------------------------------------------------------------------------

// The file as the refusal names it, once; short enough that the box keeps its normal letters.
std::string shownFile(const std::string& source) {
    return shortPathForMessage(source, kBoxPathChars);
}

// A refusal is one sentence: the file and what is wrong with it. What became of the game ends it,
// added where the load knows whether a game runs (refusalEnding).
class LoadRefusal : public Error {
  public:
    using Error::Error;
};

std::string refusalBody(const std::string& subject, const std::string& source, const std::string& rest) {
    return fmt::sprintf("%s \"%s\" %s", subject, shownFile(source), rest);
}

[[noreturn]] void refuse(const std::string& subject, const std::string& source, const std::string& rest) {
    throw LoadRefusal(refusalBody(subject, source, rest));
}

// On the title screen no game runs and nothing was loaded; in a game the game goes on as it was.
std::string refusalEnding(const World& running) {
    // The leading semicolon joins this to the refusal, which therefore must not end in a full stop
    // of its own.
    return running.gameInProgress ? "; hra pokračuje beze změny." : "; nic nebylo nahráno.";
}

// A whole refusal of a saved game that could not be read.
std::string refusalText(const std::string& source, const std::string& rest, const World& running) {
    // Serves failures that happen before there is a reader, such as a file that cannot be opened.
    // Later ones get the same ending in readSavedGameWorld.
    return refusalBody("Uloženou hru", source, rest) + refusalEnding(running);
}

// A message of its own made into a part of the sentence: no full stop, and a leading capital lowered
// unless the word is all capitals.
std::string asClause(std::string text) {
    text = trim(text);
    while (!text.empty() && text.back() == '.') text.pop_back();
    // Characters are taken as UTF-8, so an accented capital counts as one. "Klub X není mezi
    // uloženými týmy." becomes "klub X není mezi uloženými týmy", while "KVR" keeps its capitals
    // because its second letter is a capital too.
    const std::string first = utf8Left(text, 1), second = utf8Left(text.substr(first.size()), 1);
    if (!first.empty() && toLower(second) == second) text = toLower(first) + text.substr(first.size());
    return text;
}

// The header's own refusal: no saved game of ours (without a reason), or why it cannot be loaded.
class HeaderRefusal : public Error {
  public:
    // An empty reason is itself a message: it stands for "not a saved game of ours", and
    // refuseRead words it differently.
    explicit HeaderRefusal(const std::string& reason = {}) : Error(reason) {}
    bool noSavedGame() const { return std::string_view(what()).empty(); }
};

// A file of the world itself (the program's name lists) that the load needs and cannot read: the
// saved game is not what is wrong. Its text is a clause saying which file and why.
class WorldFileRefusal : public Error {
  public:
    using Error::Error;
};

[[noreturn]] void refuseAsNoSave(const std::string& source) {
    refuse("Soubor", source, "nelze nahrát, protože to není uložená hra KVR");
}

// The byte where the reader stopped, when it is known; the detail, when there is one.
[[noreturn]] void refuseDamaged(const std::string& source, int section, std::optional<size_t> offset,
                                const std::string& detail) {
    // Builds, for example, "nelze nahrát, protože je poškozená v části 14 (země) u bajtu 5120: "
    // followed by the detail. The offset is left out by checks that run after the reader has
    // finished.
    std::string rest = "nelze nahrát, protože je poškozená v " + savedGamePartText(section);
    if (offset) rest += " u bajtu " + formatInt64(int64_t(*offset));
    if (!detail.empty()) rest += ": " + detail;
    refuse("Uloženou hru", source, rest);
}

// Whatever stopped the reader, worded for the player: data that end early as a file cut short once
// its mark was read, the token reader's damage by its place alone (its detail names fields for
// whoever looks into the file), the platform's conversion errors in Czech, and the reader's own
// messages as they are.
[[noreturn]] void refuseRead(const TokenReader& in, int section, bool marked, const std::exception& error) {
    // The cases run from the special to the general, since several of the types derive from Error
    // and would match the last branch too. Every call to a refuse function throws, so no branch
    // falls into the next.
    const std::string& source = in.sourceName();
    if (const auto* header = dynamic_cast<const HeaderRefusal*>(&error)) {
        if (header->noSavedGame()) refuseAsNoSave(source);
        refuse("Uloženou hru", source, std::string("nelze nahrát, protože ") + error.what());
    }
    if (const auto* damage = dynamic_cast<const StreamDamage*>(&error)) {
        // Tested before the mark: an empty file could not give one and would otherwise be called
        // no saved game.
        if (damage->cutShort && in.size() == 0)
            refuse("Uloženou hru", source, "nelze nahrát, protože je prázdná");
        // Needs the mark, because a short file of some other kind also ends early; without it the
        // next test refuses the file as no saved game.
        if (damage->cutShort && marked)
            refuse("Uloženou hru", source,
                   fmt::sprintf("nelze nahrát, protože je zkrácená: má jen %s a končí v %s",
                                bytesText(int64_t(in.size())), savedGamePartText(section)));
        if (section == 0) refuseAsNoSave(source);
        // Uses the place the damage itself carries rather than the reader's present position. The
        // detail stays empty on purpose, since its field names are not for the player.
        refuseDamaged(source, section, damage->offset, "");
    }
    if (dynamic_cast<const WorldFileRefusal*>(&error))
        refuse("Uloženou hru", source,
               std::string("nelze nahrát, protože ") + error.what() + "; uložená hra sama je v pořádku");
    if (const auto* scenarioFile = dynamic_cast<const ScenarioFileError*>(&error))
        refuse(
            "Uloženou hru", source,
            fmt::sprintf("nelze nahrát, protože scénář %s má poškozený soubor %s (%s); uložená hra sama je "
                         "v pořádku",
                         scenarioFile->folder, scenarioFile->file,
                         scenarioFile->part.empty() ? scenarioFile->problem
                                                    : scenarioFile->part + ": " + scenarioFile->problem));
    // Whatever else fails while the header is read means the file was not recognised, so a damage
    // report would mislead.
    if (section == 0) refuseAsNoSave(source);
    std::string detail;
    if (dynamic_cast<const std::bad_alloc*>(&error))
        detail = systemErrorPhrase(ENOMEM);
    else if (dynamic_cast<const Error*>(&error)) {
        // An empty result means the text was not one of the platform's conversion errors; the
        // message is then our own and just needs shaping into a clause. Exceptions of other types
        // leave the detail empty, so no foreign text reaches the player.
        detail = conversionErrorInCzech(error.what());
        if (detail.empty()) detail = asClause(error.what());
    }
    refuseDamaged(source, section, in.position(), detail);
}

// `shown` names the team as a refusal does (world/team_checks.h).
void setKey(World& t, int32_t id, const std::string& key, const std::string& shown, const char* what) {
    // The id comes from the file, so the range test must precede the indexing below. A key already
    // set for that id is overwritten.
    if (!inDirectory(t, id))
        raise("%s %s má id %s mimo adresář týmů 0..%s", what, shown, formatInt64(id),
              formatInt64(int64_t(directorySize(t)) - 1));
    t.teamKeys[size_t(id)] = key;
}

// Accepts a file by its mark and then by its version, both limits included. The version is kept in
// the state because later sections branch on it.
void readHeader(ReadState& st) {
    TokenReader& in = st.in;
    st.begin(0);
    const std::string mark = readTokenString(in);
    if (mark != ".") throw HeaderRefusal();
    // Set as soon as the mark is known, so a file that ends right after it is reported as cut
    // short.
    st.marked = true;
    readTokenInt(in);
    st.version = readTokenInt(in);
    if (st.version < kOldestSavedGameVersion) throw HeaderRefusal(kOldSaveMessage);
    if (st.version > kSavedGameVersion)
        throw HeaderRefusal(fmt::sprintf("byla uložena v novější verzi KVR (%d)", st.version));
}

// Reads the club records into the store and then, for versions that have them, the kept player
// fields. The keys are remembered because the second run carries no names and relies on the order
// of the first.
void readTeams(ReadState& st) {
    TokenReader& in = st.in;
    World& t = st.t;
    st.begin(1);
    t.teamKeys.assign(size_t(readCount(in, 1, "team directory length")), Text<20>{});
    t.clubTeamCount = readIntIn(in, 0, directorySize(t), "clubTeamCount");
    // Every stored team has its own key in the directory.
    const int32_t n = checkedCount(in, readTokenInt(in), directorySize(t), kTeamRecordBytes, "team count");
    Ttym team;
    std::vector<std::string> keys;
    for (int32_t i = 0; i < n; ++i) {
        readTeamRecord(in, false, team, t);
        checkName(team.key.str(), "Klíč týmu");
        // Two records under one key would leave the second run of fields with two entries for the
        // same stored team, so the file is refused and the message describes both teams.
        if (const auto held = t.teamStore.find(team.key.str()); held != t.teamStore.end())
            throw Error(sameKeyText(team, held->second->team()));
        storeTeam(t, team);
        keys.push_back(team.key.str());
        // The cap is needed because the number of records is limited by the directory and not by
        // clubTeamCount: 300 records against a count of 200 would report 60.
        if (t.clubTeamCount > 0) st.report(std::min(40, int((int64_t(i) + 1) * 40 / t.clubTeamCount)));
    }
    // Files before it kept none of it: their stored players start from the store's own reset.
    if (st.version > 10002)
        for (const std::string& key : keys) readKeptPlayerFields(in, t.teamStore.at(key)->editTeam());
    t.teamStoreLoaded = true;
}

void readSections2to9(ReadState& st) {
    TokenReader& in = st.in;
    World& t = st.t;

    st.begin(2);
    t.scenarioMode = readTokenBool(in);
    if (t.scenarioMode) {
        readScenario(in, t.scenario);
        // The names are checked before loadNameLists runs below, because loading the lists can
        // reach into the scenario's files.
        checkName(t.scenario.folder, "Složka scénáře");
        if (!t.scenario.teamKey.empty()) checkName(t.scenario.teamKey.str(), "Tým scénáře");
        if (!t.scenario.countryCode.empty()) checkName(t.scenario.countryCode.str(), "Země scénáře");
    }
    try {
        // Comes after the scenario, whose files can take part in it; a failure here lies in the
        // installed files and not in the save.
        loadNameLists(t);
    } catch (const ScenarioFileError&) {
        // Passed on untouched and caught first: the handlers below would reduce it to a clause,
        // and refuseRead needs its folder, file and part.
        throw;
    } catch (const FileError& e) {
        throw WorldFileRefusal(asClause(fileErrorText(e.step, e.path, e.code, kBoxPathChars)));
    } catch (const Error& e) {
        throw WorldFileRefusal(asClause(e.what()));
    }

    st.begin(3);
    t.onceMarkers = readTokenString(in);
    t.gameDataLabel = readTokenString(in);
    t.gameCreatedAt = readTokenString(in);
    // The clock starts again at the load, so the time between saving and loading is not added to
    // the season's play time.
    t.playTimeMark = unixTimeNow();

    st.begin(4);
    // Just the value 1 switches the league on. Section 22 relies on this being set by then.
    t.nationalLeagueActive = readTokenByte(in) == 1;
    t.nationalAggression = readSmallByte(in, "nationalAggression");
    t.nationalStyle = readTokenString(in);
    // Read in three statements because C++ does not fix the order in which the arguments of a call
    // are evaluated; reading inside the call below could swap the roles.
    const int8_t corner = readShort(in);
    const int8_t freeKick = readShort(in);
    const int8_t penalty = readShort(in);
    t.nationalTakers = nationalTakersFromFile(corner, freeKick, penalty);
    t.nationalCaptain = readTokenString(in);

    st.begin(5);
    t.dayCodeTemplate.assign(size_t(readCount(in, 1, "day code count")), Text<3>{});
    for (auto& code : t.dayCodeTemplate) code = readTokenString(in);

    st.begin(6);
    t.programPage = readTokenByte(in);
    t.dayIndex = readTokenInt(in);
    t.calendar.assign(size_t(readCount(in, kDayBytes, "calendar length")), TCalendarDay{});
    for (TCalendarDay& d : t.calendar) {
        d.code = readTokenString(in);
        d.cupIndex = readShort(in);
        d.caption = readTokenString(in);
        d.matchday = readTokenInt(in);
        d.stageIndex = readShort(in);
        d.roundIndex = readShort(in);
        d.watch = readTokenBool(in);
    }
    st.report(45);

    st.begin(7);
    t.recentTeams.assign(size_t(readSmallCount(in, 1, "recent team count")), Text<20>{});
    for (auto& key : t.recentTeams) key = readTokenString(in);

    st.begin(8);
    t.inbox.assign(size_t(readCount(in, 1, "message count")), std::string());
    for (std::string& message : t.inbox) message = readRawString(in);

    st.begin(9);
    t.seasonEndFlag = readTokenBool(in);
    t.savedColour = colourFromText(readTokenString(in));
    t.baseYear = readIntIn(in, kEarliestBaseYear, kLatestBaseYear, "baseYear");
    t.gameId = readTokenString(in);
    // The file holds the index of the current season. The limit of INT32_MAX - 1 leaves room for
    // the one added on the next line.
    t.seasonIndex = checkedCount(in, readTokenInt(in), INT32_MAX - 1, kSeasonBytes, "season index");
    t.seasons.assign(size_t(t.seasonIndex) + 1, Tsezona{});
    // The last record is read as the current season, just as the writer marked it.
    for (int32_t s = 0; s <= t.seasonIndex; ++s) readSeason(in, t.seasons[size_t(s)], s == t.seasonIndex);
    st.report(50);
}

void readSections10to15(ReadState& st) {
    TokenReader& in = st.in;
    World& t = st.t;

    st.begin(10);
    t.careerStartedAt = readTokenString(in);
    t.userPlayerTargetPending = readTokenBool(in);
    readSearchFilter(in, t.searchFilter);
    // An older file has no such filter; the one carryProgramFields copied from the running world
    // then stays.
    if (st.version > 10001) readSearchFilter(in, t.marketFilter);

    st.begin(11);
    t.scouts.assign(size_t(readSmallCount(in, kScoutBytes, "scout count")), TScoutRow{});
    for (TScoutRow& s : t.scouts) {
        s.name = readTokenString(in);
        s.assignedByte = readShort(in);
        s.firstTarget = readTokenInt(in);
        s.secondTarget = readTokenInt(in);
        s.clearedByte = readShort(in);
        s.clearedInt = readTokenInt(in);
        s.assigned = readTokenBool(in);
        s.lastInt = readTokenInt(in);
    }

    st.begin(12);
    for (int32_t* v : {&t.talentsTopCount, &t.talentsHighCount, &t.talentsNormalCount, &t.talentsTopNew,
                       &t.talentsHighNew, &t.talentsNormalNew})
        *v = readTokenInt(in);
    t.seasonResetByte = readSmallByte(in, "seasonResetByte");

    st.begin(13);
    t.regions.assign(size_t(readCount(in, kRegionBytes, "region count")), Tregion{});
    for (Tregion& r : t.regions) {
        r.index = readShort(in);
        r.code = readTokenString(in);
        r.name = readTokenString(in);
        r.headquarters = readTokenString(in);
        r.founded = readTokenString(in);
    }

    st.begin(14);
    t.countries.assign(size_t(readCount(in, kCountryBytes, "country count")), Tcountry{});
    for (size_t i = 0; i < t.countries.size(); ++i) {
        st.report(50 + int(i * 20 / t.countries.size()));
        Tcountry& c = t.countries[i];
        readCountry(in, st.version, c);
        const std::string code = c.code.str();
        checkName(code, "Kód země");
        // A country's own index must equal its place in the list, because the index is what the
        // confederation's list receives below.
        if (c.index != int32_t(i))
            raise("Země %s má pořadové číslo %s, ale stojí na místě %s", nameOrKey(c.name.str(), code),
                  formatInt64(c.index), formatInt64(int64_t(i)));
        // Checked before the index is used a few lines down; the confederations were read in
        // section 13.
        if (c.region < 0 || size_t(c.region) >= t.regions.size())
            raise("Země %s patří do konfederace %s mimo seznam", nameOrKey(c.name.str(), code),
                  formatInt64(c.region));
        // The file does not store which countries a confederation has. The lists start empty and
        // fill up here, in country order.
        t.regions[size_t(c.region)].countries.push_back(c.index);
        // Codes must be added in list order: section 20 uses the number the map returns as an
        // index into the countries.
        t.countryCodeMap.add(code);
        const std::string lower = toLower(code);
        setKey(t, c.nationalTeamId, lower, nameOrKey(c.name.str(), code), "Reprezentace");
        t.teamNames[lower] = c.name.str();
        for (const auto* list : {&c.regionalTeams, &c.extraTeams}) {
            const char* mark = list == &c.regionalTeams ? "regio_" : "extra_";
            for (size_t n = 0; n < list->size(); ++n) {
                // Regional and extra teams have no key in the file. It is made from the country
                // code and their position: for code "CZE" the first regional team gets
                // "czeregio_0" and the third extra team "czeextra_2". Reordering a list therefore
                // changes its keys.
                const std::string key = lower + mark + std::to_string(n);
                setKey(t, (*list)[n].id, key, nameOrKey((*list)[n].name.str(), key), "Tým");
                t.teamNames[key] = (*list)[n].name.str();
            }
        }
    }

    st.begin(15);
    t.transfersLeagueOnly = readTokenBool(in);
    readTransfers(in, t.dailyTransfers);
    t.shortlist.assign(size_t(readCount(in, kShortlistBytes, "shortlist count")), TShortlistRow{});
    for (TShortlistRow& r : t.shortlist) {
        r.playerName = readTokenString(in);
        r.teamId = readTokenInt(in);
        r.position = readTokenString(in);
        r.age = readTokenByte(in);
    }
}

void readSections16to21(ReadState& st) {
    TokenReader& in = st.in;
    World& t = st.t;

    st.begin(16);
    const int32_t leagues = readCount(in, kLeagueBytes, "league count");
    // One more than the file's count, so that leagues keep their numbers from 1 and entry 0 stays
    // empty.
    t.leagues.assign(size_t(leagues) + 1, Tliga{});
    for (int32_t l = 1; l <= leagues; ++l) {
        Tliga& league = t.leagues[size_t(l)];
        readLeague(in, league, true);
        // As the world's loader holds its league codes: they name folders and keys.
        checkName(toLower(league.code.str()), "Kód ligy");
        for (int32_t r = 1; r <= league.clubCount; ++r) {
            const TLeagueClub& club = league.clubs[size_t(r)];
            checkName(club.key.str(), "Klíč týmu");
            checkName(club.country.str(), "Kód země");
            // Names and league numbers are filed under the lower-case key. A club listed in two
            // leagues ends up with the later one.
            const std::string key = toLower(club.key.str());
            t.teamNames[key] = club.name.str();
            t.teamLeagueIndex[key] = l;
        }
    }

    st.begin(17);
    readLeague(in, t.currentLeague, false);
    st.report(75);

    st.begin(18);
    for (int s = 1; s <= kActiveSlots; ++s) {
        Ttym& team = t.leagueTeams[size_t(s)];
        readSlotTeam(in, team);
        // An unused slot may have no key, but its id still has to lie inside the directory for the
        // call below.
        if (!team.key.empty()) checkName(team.key.str(), "Klíč týmu");
        setKey(t, team.id, team.key.str(), teamRecordName(team), "Tým");
    }
    st.report(85);

    st.begin(19);
    for (SavedLineup& l : t.savedLineups) {
        l.active = readTokenBool(in);
        for (auto* s : {&l.captain, &l.cornerTaker, &l.freeKickTaker, &l.penaltyTaker})
            *s = readTokenString(in);
        l.style = readTokenString(in);
        l.aggression = readSmallByte(in, "aggression");
        for (int e = 1; e <= kLineupEntries; ++e) {
            l.entries[size_t(e)].position = readTokenString(in);
            l.entries[size_t(e)].playerName = readTokenString(in);
        }
    }

    st.begin(20);
    t.leagueCount = readTokenInt(in);
    t.userTeamSlot = readTokenInt(in);
    t.teamOrigins.assign(size_t(readCount(in, 1, "origin count")), 0);
    for (int32_t& v : t.teamOrigins) v = readTokenInt(in);
    // A country code that names no country is damage of section 17; the checks after the read say so.
    if (const std::string code = t.currentLeague.country.str();
        isNationalCoach(t) && t.countryCodeMap.contains(code)) {
        const Tcountry& c = t.countries[size_t(t.countryCodeMap.get(code))];
        Ttym& national = t.leagueTeams[kNationalSlot];
        national.id = c.nationalTeamId;
        national.key = toLower(c.code.str());
        national.country = c.code;
    }

    st.begin(21);
    t.cupFinalStadium = readTokenString(in);
    t.cupFinalCapacity = readTokenInt(in);
    for (int e = 1; e <= kMarketEntries; ++e) {
        MarketEntry& m = t.marketList[size_t(e)];
        m.player = readTokenString(in);
        m.row = readTokenInt(in);
        m.league = readTokenInt(in);
        m.price = readTokenInt(in);
    }
    st.report(87);
}

void readSections22to25(ReadState& st) {
    TokenReader& in = st.in;
    World& t = st.t;

    st.begin(22);
    // Reads into a world that already has the user's slot from section 20 and the friendly
    // league's flag from section 4; the block needs both.
    readCompetitionBlock(in, st.version, t);
    st.report(90);

    st.begin(23);
    t.goldenBalls.assign(size_t(readCount(in, kGoldenBallBytes, "golden ball count")), TgoldenBall{});
    for (TgoldenBall& g : t.goldenBalls) {
        g.teamId = readTokenInt(in);
        g.name = readTokenString(in);
        g.reason = readTokenString(in);
        g.nationality = readTokenString(in);
    }

    st.begin(24);
    t.clubCupVisibility.assign(size_t(readSmallCount(in, 1, "visibility count")), 0);
    for (uint8_t& v : t.clubCupVisibility) v = readSmallByte(in, "visibility");
    for (uint8_t* v :
         {&t.nationalTeamVisibility, &t.tournamentVisibility, &t.nationalCupVisibility, &t.leagueVisibility})
        *v = readSmallByte(in, "visibility");

    st.begin(25);
    for (bool* b : {&t.matchCommentary, &t.spareOption1, &t.spareOption2, &t.spareOption3, &t.spareOption4,
                    &t.spareOption5, &t.spareOption6, &t.spareOption7, &t.spareOption8, &t.spareOption9,
                    &t.autosaveSeasonStart, &t.autosaveSeasonEnd, &t.autosaveEachRound})
        *b = readTokenBool(in);
    // Leftover bytes mean that reader and file disagree somewhere, even if each value read looked
    // plausible. Raised while the section is still 25, so the message points at the end of the
    // file.
    if (!in.atEnd()) raise("Za poslední volbou stojí ještě %s navíc", bytesText(int64_t(in.remaining())));
    st.section = kSavedGameSections + 1;
}

// Section 17 holds no clubs: the current league takes those of the league with its code.
void copyCurrentLeagueClubs(World& t) {
    // The first league with the same code wins. Without a match the clubs stay as they were, and
    // it is left to the checks after the read to judge the league.
    for (size_t l = 1; l < t.leagues.size(); ++l) {
        if (t.leagues[l].code != t.currentLeague.code) continue;
        t.currentLeague.clubs = t.leagues[l].clubs;
        return;
    }
}

}  // namespace

std::string savedGamePartText(int section) {
    // Clamped because the section may also be the end marker, one past the last name.
    const int s = std::clamp(section, 0, kSavedGameSections);
    return fmt::sprintf("části %d (%s)", s, kSectionNames[s]);
}

// ---- the file --------------------------------------------------------------------------------------

void writeSavedGame(World& w, TokenWriter& out, const std::function<void(int)>& progress,
                    SavedGameLayout* layout) {
    // The one place that fixes the order of the sections for writing; readSavedGame mirrors it.
    // Nothing here touches the disk, as the bytes gather in `out`.
    const WriteState ws{w, out, progress, layout};
    writeHeaderAndTeams(ws);
    writeSections2to9(ws);
    writeSections10to15(ws);
    writeSections16to21(ws);
    // Marked here because the competition block is written by its own module, which knows nothing
    // of the layout.
    ws.begin(22);
    writeCompetitionBlock(w, out, progress);
    writeSections23to25(ws);
    // The end marker: its offset is the total size, so a section's length is the next entry minus
    // its own, for the last section too.
    ws.begin(kSavedGameSections + 1);
    ws.report(100);
}

// Reads into `target` section by section, then completes and checks it. On failure `target` is
// left half filled, so it must be a world the caller can throw away.
void readSavedGame(TokenReader& in, World& target, const std::function<void(int)>& progress) {
    ReadState st{in, target, 0, 0, false, {}, progress};
    try {
        readHeader(st);
        readTeams(st);
        readSections2to9(st);
        readSections10to15(st);
        readSections16to21(st);
        readSections22to25(st);
    } catch (const std::exception& e) {
        // Does not return: each path in it throws a LoadRefusal, so the code below runs after a
        // complete read only.
        refuseRead(in, st.section, st.marked, e);
    }
    // Done ahead of the checks, so that they see the current league with its clubs.
    copyCurrentLeagueClubs(target);
    if (const auto found = findSavedGameProblem(target, st.version)) {
        // A problem that is not damage gets its text as it stands, without a section. For damage
        // there is no byte to name, since the whole file has been read by now.
        if (!found->damaged) refuse("Uloženou hru", in.sourceName(), "nelze nahrát, protože " + found->text);
        // A text that begins with a name keeps its capital; others are turned into a clause to
        // follow the colon.
        refuseDamaged(in.sourceName(), found->section, std::nullopt,
                      found->named ? found->text : asClause(found->text));
    }
}

// ---- rebuilding --------------------------------------------------------------------------------------

void carryProgramFields(const World& from, World& to) {
    // These fields belong to the running program and not to the game. They are copied before the
    // file is read, because loading needs them and because a value found in the file then replaces
    // the copy.
    to.dataLabel = from.dataLabel;
    to.dataDigest = from.dataDigest;
    to.dataFileDigests = from.dataFileDigests;
    to.teamFolderName = from.teamFolderName;
    to.scenarioFolderName = from.scenarioFolderName;
    to.scenarioFolder = from.scenarioFolder;
    to.graphicsFolder = from.graphicsFolder;
    to.historyTempFolder = from.historyTempFolder;
    to.userFolder = from.userFolder;
    to.tempFolder = from.tempFolder;
    to.finishedScenarios = from.finishedScenarios;
    to.marketFilter = from.marketFilter;  // files before the market filter keep the running one
    to.pictures.emptyIcon = from.pictures.emptyIcon;
    // Screens drop what they decoded from an older generation: the new world starts past the old one.
    to.pictures.generation = from.pictures.generation + 1;
    to.developerMode = from.developerMode;
    to.consoleLog = from.consoleLog;
    to.simulationMode = from.simulationMode;
    to.silentMatch = from.silentMatch;
    to.quickMatches = from.quickMatches;
    to.showCupAttendance = from.showCupAttendance;
    to.opponentCannotScore = from.opponentCannotScore;
    to.userCannotScore = from.userCannotScore;
    to.messageBoxOpen = from.messageBoxOpen;
}

void rebuildAfterLoad(World& w) {
    // Expects a world that passed the checks: the season and day indexes are used here without a
    // test of their own, and the calendar must not be empty.
    Tsezona& season = w.seasons[size_t(w.seasonIndex)];
    TLoadLogRow row;
    row.caption = w.calendar[size_t(w.dayIndex)].caption.str();
    // How far the season has got, in percent: day index 99 of 365 gives 100 * 100 / 365 = 27, and
    // the last day gives 100, which still fits into int8_t.
    row.value = int8_t((int64_t(w.dayIndex) + 1) * 100 / int64_t(w.calendar.size()));
    const int32_t opponent = userOpponentOnDay(w, w.dayIndex);
    // With no opponent that day, or with one whose name is unknown, the row keeps an empty text.
    if (opponent > 0 && inDirectory(w, opponent)) {
        const auto name = w.teamNames.find(w.teamKeys[size_t(opponent)].str());
        if (name != w.teamNames.end()) row.text = name->second;
    }
    // Each load adds a row; the oldest go first so the list stays writable.
    while (season.loadLog.size() >= kLoadLogRows) season.loadLog.erase(season.loadLog.begin());
    season.loadLog.push_back(row);

    setMatchIncomeRates(w);

    refillHomeCountryTeamFiles(w);

    fillClubPictures(w);
    fillAllCountryFlags(w);
    // Each of these competitions may be absent, hence the test before its crests are loaded.
    for (TCup* cup : {w.leagueCup.get(), w.preseasonCup.get(), w.nationalCup.get()})
        if (cup) loadCupCrests(w, *cup);
    for (const auto& cup : w.clubCups)
        if (cup) loadCupCrests(w, *cup);
    loadHistoryCrests(w);

    // Set at the end, when everything above has gone through; a failed load is thrown away before
    // it counts as a running game.
    w.gameInProgress = true;
    w.skipNextAutosave = true;
}

// Builds a separate world from the bytes and returns it. The running world is just read from,
// which is what allows the refusal to say that the game goes on unchanged.
std::unique_ptr<World> readSavedGameWorld(std::string bytes, const std::string& sourceName,
                                          const World& running, const std::function<void(int)>& progress) {
    auto fresh = std::make_unique<World>();
    carryProgramFields(running, *fresh);
    TokenReader in(std::move(bytes), sourceName);
    try {
        readSavedGame(in, *fresh, progress);
        // A failure while rebuilding is worded here, inside the outer try, so that it becomes a
        // LoadRefusal and gets the same ending as the others.
        try {
            rebuildAfterLoad(*fresh);
        } catch (const std::exception& e) {
            refuse("Uloženou hru", sourceName, "nelze nahrát: " + asClause(e.what()));
        }
    } catch (const LoadRefusal& e) {
        // The ending is added at this level because this is where the running world is known. The
        // result is a plain Error, so it cannot be given a second ending.
        throw Error(e.what() + refusalEnding(running));
    }
    return fresh;
}

// ---- the running game --------------------------------------------------------------------------------

std::string saveErrorText(const std::string& reason, bool earlierFileKept) {
    // The reason must be a full sentence with its own full stop, since more sentences may follow
    // it.
    std::string text = std::string(kSaveErrorPrefix) + "Error, " + reason;
    if (earlierFileKept) text += " Dříve uložená hra v tomto souboru zůstala beze změny.";
    return text + " Hra pokračuje.";
}

bool saveGame(World& w, const fs::path& path) {
    // Drawing the wait screen could lead to a second call before the first one is done; that call
    // gives up quietly, with no message box.
    if (w.savingInProgress) return false;
    w.savingInProgress = true;
    UiPort& port = uiPort();
    // Remembers whether a wait screen was already showing; both ways out hand this back to
    // endWaitScreen.
    const bool wasUp = port.beginWaitScreen(1);
    try {
        if (!w.userFolder.empty()) {
            const fs::path folder = fs::path(w.userFolder.str()) / "savegames";
            std::error_code ec;
            // An existing folder is no error for this call, so it can run before each save.
            fs::create_directories(folder, ec);
            if (ec) raiseFileError(FileStep::CreateFolder, folder.string(), ec.value());
        }
        // The whole game is built in memory first. If writing a section fails, the file at `path`
        // has not been touched yet.
        TokenWriter out;
        out.buffer().reserve(1 << 20);
        writeSavedGame(w, out, [&](int percent) { port.setWaitProgress(percent); });
        out.saveToFile(path);
    } catch (const std::exception& e) {
        // The flag is cleared and the wait screen ended before the message box opens; otherwise a
        // later save would be refused, and the box would have to share the screen with the wait
        // display.
        w.savingInProgress = false;
        port.endWaitScreen(wasUp);
        std::string reason = e.what();
        if (dynamic_cast<const std::bad_alloc*>(&e)) reason = systemErrorPhrase(ENOMEM) + ".";
        // The file named short enough that the box keeps its letters and room under the text.
        if (const auto* file = dynamic_cast<const FileError*>(&e))
            reason = fileErrorText(file->step, file->path, file->code, kBoxPathChars);
        std::error_code ec;
        // The form with an error code does not throw, which matters inside a handler; if the test
        // itself fails, the sentence about the earlier file is left out.
        const bool kept = fs::is_regular_file(path, ec);
        showMessageBox(kSaveErrorTitle, saveErrorText(reason, kept), "OK");
        return false;
    }
    w.savingInProgress = false;
    port.endWaitScreen(wasUp);
    return true;
}

bool saveGame(const std::string& path) {
    return saveGame(world(), fs::path(path));
}

// For a caller whose save failed outside saveGame, with the system's error code in hand; the
// player gets the same wording as for a failed write.
void showSaveNotPlaced(const std::string& path, int code) {
    std::error_code ec;
    const bool kept = fs::is_regular_file(path, ec);
    showMessageBox(kSaveErrorTitle,
                   saveErrorText(fileErrorText(FileStep::Write, path, code, kBoxPathChars), kept), "OK");
}

// Returns true once the loaded world is in place. On failure the player has already seen the
// reason and the caller need not report it again.
bool loadSavedGame(const std::string& path) {
    UiPort& port = uiPort();
    port.beginWaitScreen(2);
    port.setWaitProgress(0);
    std::unique_ptr<World> fresh;
    try {
        std::string bytes;
        try {
            // Has a try of its own because errors from reading the file lack the refusal's wording
            // and ending, while those from readSavedGameWorld arrive complete.
            bytes = readBytesFromFile(path);
        } catch (const FileError& e) {
            throw Error(refusalText(path,
                                    (e.step == FileStep::Open ? "nelze otevřít: " : "nelze přečíst: ") +
                                        systemErrorPhrase(e.code),
                                    world()));
        } catch (const std::exception& e) {
            throw Error(refusalText(path, "nelze nahrát: " + asClause(e.what()), world()));
        }
        fresh = readSavedGameWorld(std::move(bytes), path, world(),
                                   [&](int percent) { port.setWaitProgress(percent); });
    } catch (const std::exception& e) {
        // The wait screen goes first, so that the message box is not shown beneath or beside it.
        port.endWaitScreen(false);
        showMessageBox(kLoadErrorTitle, e.what(), "OK");
        return false;
    }
    // The point of no return: until here the running game is whole. References to the old world
    // must not be used after this line.
    replaceWorld(std::move(fresh));
    port.setWaitProgress(100);
    // Follows the replacement, so that the main screen is drawn from the loaded world, and comes
    // before the wait screen is taken away.
    port.showMainGameScreen();
    port.endWaitScreen(false);
    return true;
}

}  // namespace kvr
