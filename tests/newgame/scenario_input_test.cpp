// Scenario folders are outside input: folders made by hand from a sample scenario, each value kind at
// and beyond its bound, special files and links. Every one is refused before the world changes, with
// one message naming the folder, the file and the item, or it starts a career that plays, saves and
// loads.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>

#include "mainscreen/saved_game.h"
#include "newgame/scenario_list.h"
#include "newgame/scenario_start.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "season/season_fixtures.h"
#include "support/error_text.h"
#include "support/grouped_numbers.h"
#include "support/temp_folder.h"
#include "world/formatting.h"
#include "world/io/list_file.h"
#include "world/io/team_file.h"
#include "world/io/token_stream.h"
#include "world/lookups.h"
#include "world/picture_files.h"
#include "world/program_folders.h"
#include "world/scenario.h"
#include "world/scenario_files.h"
#include "world/scripted_ui_port.h"
#include "world/team_checks.h"
#include "world/team_store.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBase = "zachrana";  // starts at once with its club
// How long each accepted scenario is played before it is saved; the test also requires that the
// run really got this far.
constexpr int32_t kDaysPlayed = 5;

// Writes the list as a whole; with no items it leaves a valid empty list, which the goal cases use
// to drop the goals the sample brings.
void writeList(const fs::path& path, const std::vector<std::string>& items) {
    ArrayList list;
    for (const std::string& i : items) list.add(i);
    writeStringListFile(list, path);
}

// A list file states its item count ahead of the items, so items cannot just be added to the end
// of the file. The list is read, extended and written anew, which keeps the count right.
void appendList(const fs::path& path, const std::vector<std::string>& more) {
    TokenReader in = TokenReader::fromFile(path);
    std::vector<std::string> items = readStringList(in).items();
    items.insert(items.end(), more.begin(), more.end());
    writeList(path, items);
}

// What a case is given: the copied scenario's folder, the root beside it, a folder outside the root,
// and the running world (the sample world, no game yet).
struct Folder {
    fs::path dir;
    fs::path root;
    fs::path outside;
    World& w;
    std::string club;   // the club the scenario starts with
    // A pointer, because the cases receive the folder as const and still have to hand back the
    // path they expect in the message.
    std::string* note;  // what a case notes for its message ("{note}")
};

// The club's stored team, changed and written as the scenario's team file of that club.
void writeClub(const Folder& f, const std::function<void(Ttym&)>& change) {
    // Works on a copy, so the change goes into the scenario's file and not into the team the world
    // has stored. The file name must be the club's key, as that is how the messages refer to it.
    Ttym team = f.w.teamStore.at(f.club)->team();
    change(team);
    fs::create_directories(f.dir / "tymy");
    writeBytesToFile(f.dir / "tymy" / (f.club + ".tym"),
                     encodeTeamFile(team, TeamFileVersion::numbered(), f.w.baseYear));
}

// Adds one change of three items. The copied scenario already has six, which is why the messages
// speak of change 7.
void change(const Folder& f, const std::string& kind, const std::string& key, const std::string& value) {
    appendList(f.dir / "zmeny.kvr", {kind, key, value});
}

// Adds one goal of three items. The copied scenario already has eight, which is why the messages
// speak of goal 9.
void goal(const Folder& f, const std::string& kind, const std::string& parameter,
          const std::string& deadline) {
    appendList(f.dir / "cile.kvr", {kind, parameter, deadline});
}

void config(const Folder& f, const std::string& key, const std::string& value) {
    appendList(f.dir / "config.kvr", {key, value});
}

// A scenario's own copy of a world list (a name list, the levels, the regional teams) from its items,
// or from tokens as they stand.
void ownList(const Folder& f, const fs::path& relative, const std::vector<std::string>& items) {
    // The copied scenario need not have the subfolder, so it is made first. The item count is
    // written to match, so a case built this way fails on its items and not on the form of the
    // file.
    fs::create_directories((f.dir / relative).parent_path());
    writeList(f.dir / relative, items);
}

// Nothing is counted or completed here, unlike in ownList: a wrong count, a missing item or a
// missing end mark gets into the file exactly as given.
void ownTokens(const Folder& f, const fs::path& relative, const std::vector<std::string>& tokens) {
    fs::create_directories((f.dir / relative).parent_path());
    std::string bytes;
    for (const std::string& t : tokens) bytes += encodeToken(t);
    writeBytesToFile(f.dir / relative, bytes);
}

// A name list: header, first names, "end", one token, surnames, "end".
std::vector<std::string> nameTokens(const std::vector<std::string>& first,
                                    const std::vector<std::string>& last, bool secondEnd = true) {
    // Without the second "end" the surnames run to the end of the file, which looks just like a
    // list that was cut off.
    std::vector<std::string> t = {".", "0", "."};
    t.insert(t.end(), first.begin(), first.end());
    t.insert(t.end(), {"end", "."});
    t.insert(t.end(), last.begin(), last.end());
    if (secondEnd) t.push_back("end");
    return t;
}

// The scenario's own Czech names.
void ownNameList(const Folder& f) {
    ownTokens(f, "jmena/czejmena.kvr", nameTokens({"Radovan", "Ctibor"}, {"Hrbek", "Zálesák"}));
}

// Regional teams: six items per team.
std::vector<std::string> regionalItems(int teams, const std::string& level = "3",
                                       const std::string& gk = "12") {
    // The defaults lie within the bounds, so a case that replaces the level or the first strength
    // is refused for that value alone. Twelve teams make 72 items.
    std::vector<std::string> items;
    for (int i = 0; i < teams; ++i)
        items.insert(items.end(), {"Výběr kraje " + std::to_string(i + 1), level, gk, "14", "15", "13"});
    return items;
}

// A PNG header that declares a picture of w x h pixels (its data cut off: only its size is read).
std::string pngDeclaring(uint32_t w, uint32_t h) {
    // PNG stores its numbers with the highest byte first, whatever the order of the machine.
    auto be = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    // The five bytes after the size are bit depth 8, colour type 2 (RGB) and the standard
    // compression, filter and interlace methods.
    const std::string ihdr = "IHDR" + be(w) + be(h) + std::string{8, 2, 0, 0, 0};
    // The chunk's CRC-32 covers its type and data but not its length. It starts with all bits set
    // and is inverted when written, as PNG requires.
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : ihdr) {
        crc ^= uint8_t(c);
        // 0 - (crc & 1) has all bits set when the lowest bit is 1 and none otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The 13 is the length of the chunk's data: two sizes of four bytes and the five bytes behind
    // them. The zeros only give the file some body after the header.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + ihdr + be(~crc) + std::string(120'000, '\0');
}

void bigFile(const fs::path& path, uintmax_t size) {
    // resize_file needs an existing file. Opening for append creates a missing one and leaves the
    // content of a present one alone, so a valid file can be grown past its limit.
    std::ofstream(path, std::ios::binary | std::ios::app).flush();
    fs::resize_file(path, size);  // sparse: no disk is spent
}

// A picture of `size` bytes that declares 4096 x 4096 pixels (sparse past its header).
void largePicture(const fs::path& path, uintmax_t size) {
    fs::create_directories(path.parent_path());
    // 33 bytes are the whole header: signature 8, length 4, type and data 17, CRC 4. The resize
    // then fills the rest up to `size` with zeros.
    writeBytesToFile(path, pngDeclaring(4096, 4096).substr(0, 33));
    fs::resize_file(path, size);
}

// Where every club's picture of a folder ("znaky22", "dresy18") lies, in the order the start's check
// walks them.
std::vector<fs::path> everyClubsPicture(const World& w, const char* folder) {
    std::vector<fs::path> out;
    // Both loops start at 1, because entry 0 of the leagues and of a league's clubs is no real
    // one.
    for (size_t l = 1; l < w.leagues.size(); ++l)
        for (size_t r = 1; r < w.leagues[l].clubs.size(); ++r) {
            const TLeagueClub& c = w.leagues[l].clubs[r];
            out.push_back(fs::path(folder) / c.country.str() / (c.key.str() + ".png"));
        }
    // The refusal names the file at which the sum goes over the bound, so a case can predict that
    // file only when it knows the order of the walk.
    std::sort(out.begin(), out.end());
    return out;
}

// The pictures the sample scenario brings (its picture and its icon), which count with the others.
uintmax_t ownPictureBytes(const Folder& f) {
    return fs::file_size(f.dir / "motiv.jpg") + fs::file_size(f.dir / "icon.png");
}

// Seven crests at the file limit and one that takes all pictures to the bound, plus `over` bytes.
void picturesToTheBound(const Folder& f, uintmax_t over) {
    // The eighth crest gives up the bytes of the scenario's own pictures, so everything together
    // is 7 x limit + (limit - own) + own = 8 x limit, plus `over`. With 0 that is exactly the
    // bound; with 1 the eighth crest, the last one walked, is the file refused.
    const std::vector<fs::path> crests = everyClubsPicture(f.w, "znaky22");
    for (size_t i = 0; i < 7; ++i) largePicture(f.dir / crests[i], kScenarioPictureFileLimit);
    largePicture(f.dir / crests[7], kScenarioPictureFileLimit - ownPictureBytes(f) + over);
    *f.note = crests[7].generic_string();
}

// What the picture arrays may hold of a started or loaded game: where each picture lies, not its
// bytes.
constexpr size_t kHeldPictureBytes = size_t(1) << 20;

// One folder and what must come of it. `make` runs before the start check, `started` on the new
// game and `afterSave` between saving and loading. A case with a message ends at the refusal, so
// the later members have no effect there.
struct Case {
    // Also the name of the case's own root folder, so it must be unique: a second case of the same
    // name would copy into the folder left by the first.
    const char* name;
    std::function<void(const Folder&)> make;
    // The player's whole refusal ("{club}" stands for the key of the scenario's club, "{team}" for its
    // name, "{p2}" for the shown name of its player in slot 2); empty: the scenario starts, plays,
    // saves and loads.
    std::string message;
    // Differs from the sample's name only where the folder name itself is under test.
    std::string folder = kBase;
    // Done to the folder once the game is saved; the load's whole refusal then ("" when it loads).
    std::function<void(const Folder&)> afterSave = {};
    std::string loadMessage = "";
    // What the started game must show of the folder.
    std::function<void(const World&)> started = {};
};

std::string filledIn(std::string text, const Folder& f) {
    Ttym club;
    findTeam(f.club, club);
    const std::pair<std::string, std::string> marks[] = {
        {"{club}", f.club},
        {"{team}", club.name.str()},
        {"{note}", *f.note},
        {"{p2}", playerDisplayName(club.players[2].name.str())},
        {"{p3}", playerDisplayName(club.players[3].name.str())}};
    // The search goes on behind the inserted value, so a value that contained its own mark could
    // not keep the loop running for ever.
    for (const auto& [mark, value] : marks)
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    return text;
}

// Where a value has a bound, one case sits on it and another just past it, as with the capacities
// 1,000,000 and 1,000,001. Other numbers are picked for how they would go wrong: 4294967296 is
// 2^32, which cut to 32 bits would be an allowed 0, and 2147483648 is one more than an int32 can
// hold. The messages are compared whole, so a change in wording must be made here too.
std::vector<Case> cases() {
    const std::string bottom = std::to_string(INT32_MIN);
    return {
        // A team file of the scenario: the values the load holds a team to.
        {"capacityAtItsBound",
         [](const Folder& f) { writeClub(f, [](Ttym& t) { t.capacity = kTeamCapacityLimit; }); }, ""},
        {"capacityAbove",
         [](const Folder& f) { writeClub(f, [](Ttym& t) { t.capacity = kTeamCapacityLimit + 1; }); },
         "Scénář zachrana, soubor tymy/{club}.tym: Tým {team} má kapacitu 1,000,001 mimo 0..1,000,000"},
        {"capacityNegative", [](const Folder& f) { writeClub(f, [](Ttym& t) { t.capacity = -1; }); },
         "Scénář zachrana, soubor tymy/{club}.tym: Tým {team} má kapacitu -1 mimo 0..1,000,000"},
        {"skillsAtTheirBounds",
         [](const Folder& f) { writeClub(f, [](Ttym& t) { t.players[1].fs = 50, t.players[1].ts = 0; }); },
         ""},
        {"skillAbove", [](const Folder& f) { writeClub(f, [](Ttym& t) { t.players[2].ts = 51; }); },
         "Scénář zachrana, soubor tymy/{club}.tym: Hráč {p2} týmu {team} má dovednost 51 mimo 0..50"},
        {"skillNegative", [](const Folder& f) { writeClub(f, [](Ttym& t) { t.players[2].fs = -1; }); },
         "Scénář zachrana, soubor tymy/{club}.tym: Hráč {p2} týmu {team} má dovednost -1 mimo 0..50"},
        {"unknownCountry", [](const Folder& f) { writeClub(f, [](Ttym& t) { t.country = "XYZ"; }); },
         "Scénář zachrana, soubor tymy/{club}.tym: Tým {team} má zemi 'XYZ', která není mezi zeměmi"},
        {"unknownNationality",
         [](const Folder& f) { writeClub(f, [](Ttym& t) { t.players[3].nation = "QQQ"; }); },
         "Scénář zachrana, soubor tymy/{club}.tym: Hráč {p3} týmu {team} má národnost 'QQQ', která není mezi "
         "zeměmi"},
        {"unknownPosition",
         [](const Folder& f) { writeClub(f, [](Ttym& t) { t.players[3].position = "X"; }); },
         "Scénář zachrana, soubor tymy/{club}.tym: Hráč {p3} týmu {team} má pozici 'X' mimo B, O, Z, U"},
        {"controlCharacterInTheTeamsName",
         [](const Folder& f) { writeClub(f, [](Ttym& t) { t.name = "Nový\x07klub"; }); },
         "Scénář zachrana, soubor tymy/{club}.tym: Tým '{club}' má v poli název ('Nový?klub') znak U+0007, "
         "který nelze uložit"},
        {"controlCharacterInAPlayersName",
         [](const Folder& f) {
             // The message quotes the field as it is stored, with its space and comma, shows the
             // escape character as "?" and gives its code beside it.
             writeClub(f, [](Ttym& t) {
                 t.players[4].name =
                     "Jan ,Nov\x1b"
                     "ák";
             });
         },
         "Scénář zachrana, soubor tymy/{club}.tym: Tým {team} má v poli jméno hráče ('Jan ,Nov?ák') znak "
         "U+001B, který nelze uložit"},
        {"accentedNames",
         [](const Folder& f) {
             // Letters of several bytes in UTF-8 must pass the check that refuses control
             // characters.
             writeClub(f, [](Ttym& t) { t.name = "Žluťoučký kůň", t.players[4].name = "Ťěžký ,Ďáblík"; });
         },
         ""},
        // A damaged birth year of 150 characters, a carriage return and a NUL among them: quoted cut
        // short, with no control character (the NUL once ended the message in the middle).
        {"damagedBirthYear",
         [](const Folder& f) {
             // The team holds an age, a number, so a birth year that is no number can only be put
             // into the encoded bytes. The file stores the base year minus the age.
             const Ttym team = f.w.teamStore.at(f.club)->team();
             std::string bytes = encodeTeamFile(team, TeamFileVersion::numbered(), f.w.baseYear);
             const std::string born = encodeTeamField(std::to_string(f.w.baseYear - team.players[1].age));
             // The search starts at the player's name, because the same year may stand earlier in
             // the file.
             const size_t at = bytes.find(born, bytes.find(encodeTeamField(team.players[1].name.str())));
             // Three characters to begin with, then letters chosen by the length so far: at 3
             // comes "d", at 4 "e", and a NUL at 60. The message shows 23 of them, the carriage
             // return as "?", so the NUL lies beyond the cut.
             std::string damaged = "19\r";
             while (damaged.size() < 150)
                 damaged += damaged.size() == 60 ? '\0' : char('a' + damaged.size() % 26);
             // The damaged value is encoded as a proper field, so the file can still be read up to
             // it and the refusal is about the value and not the file's structure.
             bytes.replace(at, born.size(), encodeTeamField(damaged));
             fs::create_directories(f.dir / "tymy");
             writeBytesToFile(f.dir / "tymy" / (f.club + ".tym"), bytes);
         },
         "Scénář zachrana, soubor tymy/{club}.tym, hráč 1 (rok narození): '19?defghijklmnopqrstuvw…' není "
         "celé "
         "číslo"},
        {"brokenTeamFile",
         [](const Folder& f) {
             // A few bytes of plain text end before the format version is complete, so that is the
             // item the message names.
             fs::create_directories(f.dir / "tymy");
             std::ofstream(f.dir / "tymy" / (f.club + ".tym")) << "nesmysl";
         },
         "Scénář zachrana, soubor tymy/{club}.tym, verze formátu: soubor je zkrácený"},
        // Changes, as the set-up uses them.
        {"changesAtTheirBounds",
         [](const Folder& f) {
             // Upper bounds for the capacity, the population, the strength and the pitch, lower
             // bounds for the money and the facilities. None of them may be refused, and the game
             // must also run, save and load with them.
             change(f, "narkapacita", "cze", std::to_string(kTeamCapacityLimit));
             change(f, "obyvatel", "cze", std::to_string(INT32_MAX));
             change(f, "penize", f.club, std::to_string(INT32_MIN));
             change(f, "target", f.club, "50");
             change(f, "travnik", f.club, "10");
             change(f, "vybaveni", f.club, "1");
         },
         ""},
        {"nationalCapacityAbove", [](const Folder& f) { change(f, "narkapacita", "cze", "1000001"); },
         "Scénář zachrana, soubor zmeny.kvr, změna 7 ('narkapacita' 'cze' '1000001'): kapacita musí být "
         "číslo 0 až "
         "1,000,000"},
        {"nationalCapacityPast32Bits", [](const Folder& f) { change(f, "narkapacita", "cze", "4294967296"); },
         "Scénář zachrana, soubor zmeny.kvr, změna 7 ('narkapacita' 'cze' '4294967296'): kapacita musí být "
         "číslo 0 "
         "až 1,000,000"},
        {"moneyPast32Bits", [](const Folder& f) { change(f, "penize", f.club, "2147483648"); },
         "Scénář zachrana, soubor zmeny.kvr, změna 7 ('penize' '{club}' '2147483648'): částka musí být číslo "
         "-2,147,483,648 až 2,147,483,647"},
        {"strengthWhoseTimes22Overflows", [](const Folder& f) { change(f, "target", f.club, "1e300"); },
         "Scénář zachrana, soubor zmeny.kvr, změna 7 ('target' '{club}' '1e300'): síla musí být číslo 0 až "
         "50"},
        // A number no double holds is out of range, not "no number"; one too close to zero is zero.
        {"strengthPastADouble", [](const Folder& f) { change(f, "target", f.club, "1e400"); },
         "Scénář zachrana, soubor zmeny.kvr, změna 7 ('target' '{club}' '1e400'): síla musí být číslo 0 až "
         "50"},
        {"strengthBelowADouble", [](const Folder& f) { change(f, "target", f.club, "1e-400"); }, ""},
        {"strengthAbove", [](const Folder& f) { change(f, "target", f.club, "50.5"); },
         "Scénář zachrana, soubor zmeny.kvr, změna 7 ('target' '{club}' '50.5'): síla musí být číslo 0 až "
         "50"},
        {"pitchAbove", [](const Folder& f) { change(f, "travnik", f.club, "11"); },
         "Scénář zachrana, soubor zmeny.kvr, změna 7 ('travnik' '{club}' '11'): úroveň musí být číslo 1 až "
         "10"},
        {"facilitiesZero", [](const Folder& f) { change(f, "vybaveni", f.club, "0"); },
         "Scénář zachrana, soubor zmeny.kvr, změna 7 ('vybaveni' '{club}' '0'): úroveň musí být číslo 1 až "
         "10"},
        // Goals and settings.
        {"goalsAtTheirBounds",
         [](const Folder& f) {
             // The sample's own goals are removed first, so the count comes out exact: the loop
             // adds two fewer than the maximum and the two goals after it fill the list. Deadlines
             // stand at both ends of their range, 127 and -100.
             writeList(f.dir / "cile.kvr", {});
             for (size_t i = 0; i + 2 < kMaxScenarioGoals; ++i) goal(f, "penize", "999999999999", "127");
             // A place in a competition is written with a minus sign, so "-1" asks for first
             // place.
             goal(f, "soutez-cze1", "-1", "-100");
             goal(f, "kapacita", std::to_string(kTeamCapacityLimit), "0");
             config(f, "misto", std::to_string(kMaxGoalPlace));
         },
         ""},
        {"tooManyGoals",
         [](const Folder& f) {
             writeList(f.dir / "cile.kvr", {});
             // Running up to and including the maximum gives one goal too many, 51 against 50.
             for (size_t i = 0; i <= kMaxScenarioGoals; ++i) goal(f, "penize", "1", "0");
         },
         "Scénář zachrana, soubor cile.kvr: má 51 cílů, nejvýše 50"},
        {"tooManyChanges",
         [](const Folder& f) {
             // The 1,001 changes are collected and written once; adding them one by one would read
             // and rewrite the growing file each time.
             std::vector<std::string> items;
             for (size_t i = 0; i <= kMaxScenarioChanges; ++i)
                 items.insert(items.end(), {"mesto", "cze", "M"});
             writeList(f.dir / "zmeny.kvr", items);
         },
         "Scénář zachrana, soubor zmeny.kvr: má 1,001 změn, nejvýše 1,000"},
        {"deadlineAbove", [](const Folder& f) { goal(f, "penize", "1", "128"); },
         "Scénář zachrana, soubor cile.kvr, cíl 9 ('penize' '1' 128): termín musí být číslo -100 až 127"},
        {"deadlineOf32BitMinimum", [bottom](const Folder& f) { goal(f, "penize", "1", bottom); },
         "Scénář zachrana, soubor cile.kvr, cíl 9 ('penize' '1' -2,147,483,648): termín musí být číslo -100 "
         "až "
         "127"},
        {"placeWhoseNegationOverflows",
         [](const Folder& f) { goal(f, "soutez-cze1", "--9223372036854775808", "0"); },
         "Scénář zachrana, soubor cile.kvr, cíl 9 ('soutez-cze1' '--9223372036854775808' 0): umístění musí "
         "být "
         "číslo 1 až 24"},
        {"placeBeyondTheLeague",
         [](const Folder& f) {
             // The first place the league does not have. The expected text has "-17" and 16
             // written out, so it relies on this league having 16 clubs in the sample world.
             const int32_t clubs = f.w.leagues[size_t(leagueIndexByCode("cze1"))].clubCount;
             goal(f, "soutez-cze1", fmt::format("-{}", clubs + 1), "1");
         },
         "Scénář zachrana, soubor cile.kvr, cíl 9 ('soutez-cze1' '-17' 1): umístění musí být číslo 1 až 16"},
        {"pitchGoalAbove", [](const Folder& f) { goal(f, "travnik", "11", "0"); },
         "Scénář zachrana, soubor cile.kvr, cíl 9 ('travnik' '11' 0): úroveň musí být číslo 1 až 10"},
        {"capacityGoalAbove", [](const Folder& f) { goal(f, "kapacita", "1000001", "0"); },
         "Scénář zachrana, soubor cile.kvr, cíl 9 ('kapacita' '1000001' 0): kapacita musí být číslo 0 až "
         "1,000,000"},
        {"placeSettingAbove", [](const Folder& f) { config(f, "misto", "25"); },
         "Scénář zachrana, soubor config.kvr, misto: místo musí být číslo 0 až 24"},
        // Special files, sizes and links.
        {"fifoNamedLikeATeamFile",
         [](const Folder& f) {
             fs::create_directories(f.dir / "tymy");
             // Opening a FIFO for reading waits until someone writes to it, so the check has to
             // refuse it by its kind; reading it would hang the test. The ASSERT leaves only this
             // lambda.
             ASSERT_EQ(mkfifo((f.dir / "tymy" / "roura.tym").c_str(), 0600), 0);
         },
         "Scénář zachrana, soubor tymy/roura.tym: nejde o obyčejný soubor"},
        {"linkToADevice",
         [](const Folder& f) {
             fs::create_directories(f.dir / "tymy");
             // Reading this device never comes to an end. The link is refused for where it leads,
             // before anything is read.
             fs::create_symlink("/dev/zero", f.dir / "tymy" / "nula.tym");
         },
         "Scénář zachrana, soubor tymy/nula.tym: odkaz vede mimo složku scénářů"},
        {"linkOutOfTheRoot",
         [](const Folder& f) {
             fs::create_directories(f.dir / "tymy");
             // A link to a folder this time; the folder outside holds a team file, so there would
             // be something to find behind it.
             fs::create_symlink(f.outside, f.dir / "tymy" / "venku");
         },
         "Scénář zachrana, soubor tymy/venku: odkaz vede mimo složku scénářů"},
        {"linkInsideTheRoot",
         [](const Folder& f) {
             // The bound is the root that holds the scenarios, not the scenario's own folder, so a
             // link to a neighbouring folder is allowed.
             fs::create_directories(f.root / "spolecne");
             writeBytesToFile(f.root / "spolecne" / "tym.kvr", "x");
             fs::create_symlink(f.root / "spolecne", f.dir / "spolecne");
         },
         ""},
        {"oversizedInfo", [](const Folder& f) { bigFile(f.dir / "info.kvr", kScenarioListFileLimit + 1); },
         "Scénář zachrana, soubor info.kvr: soubor je příliš velký"},
        {"oversizedTeamFile",
         [](const Folder& f) {
             // A valid team file is written first, so its size is what is wrong with it.
             writeClub(f, [](Ttym&) {});
             bigFile(f.dir / "tymy" / (f.club + ".tym"), kScenarioTeamFileLimit + 1);
         },
         "Scénář zachrana, soubor tymy/{club}.tym: soubor je příliš velký"},
        {"oversizedPicture",
         [](const Folder& f) { bigFile(f.dir / "motiv.jpg", kScenarioPictureFileLimit + 1); },
         "Scénář zachrana, soubor motiv.jpg: soubor je příliš velký"},
        {"folderLinkedFromOutside",
         [](const Folder& f) {
             // The folder is moved out and linked back under its old name: the content is
             // complete, but the scenario itself lies outside the root.
             fs::rename(f.dir, f.outside / kBase);
             fs::create_directory_symlink(f.outside / kBase, f.dir);
         },
         "Scénář zachrana: složka vede mimo složku scénářů"},
        {"folderNameWithAControlCharacter", [](const Folder&) {},
         "Neplatný název složky scénáře: 'zách?rana'", "zách\x01rana"},
        {"folderNameASaveCannotHold", [](const Folder&) {}, "Neplatný název složky scénáře: 'zachrana?'",
         "zachrana\u263A"},
        // The lists the set-up takes from the scenario in place of the world's own.
        {.name = "ownNameList",
         .make = [](const Folder& f) { ownNameList(f); },
         .message = "",
         .started = [](const World& w) { EXPECT_EQ(w.nameLists.at("cze")->firstNames.at(1), "Ctibor"); }},
        // The saved game is whole; the scenario's file it needs is not.
        {.name = "nameListDamagedAfterTheSave",
         .make = [](const Folder& f) { ownNameList(f); },
         .message = "",
         .afterSave =
             [](const Folder& f) {
                 // Loading reads the scenario's name list again. The file is cut only after the
                 // save, so the refusal must blame the scenario's file and say that the saved game
                 // is in order.
                 ownTokens(f, "jmena/czejmena.kvr", nameTokens({"Radovan"}, {"Hrbek"}, false));
             },
         .loadMessage =
             "Uloženou hru \"scenar.svc\" nelze nahrát, protože scénář zachrana má poškozený soubor "
             "jmena/czejmena.kvr (příjmení: soubor je zkrácený, seznam nekončí značkou \"end\"); uložená hra "
             "sama je v "
             "pořádku; hra pokračuje beze změny."},
        {"nameListWithoutItsEnd",
         [](const Folder& f) {
             ownTokens(f, "jmena/czejmena.kvr", nameTokens({"Radovan"}, {"Hrbek"}, false));
         },
         "Scénář zachrana, soubor jmena/czejmena.kvr, příjmení: soubor je zkrácený, seznam nekončí značkou "
         "\"end\""},
        {"nameListWithoutAUsableName",
         [](const Folder& f) {
             // One name has digits and the other a leading space, so no first name is left to use.
             // The surname is good, which makes the first names the part refused.
             ownTokens(f, "jmena/czejmena.kvr", nameTokens({"R2D2", " Jan"}, {"Hrbek"}));
         },
         "Scénář zachrana, soubor jmena/czejmena.kvr, křestní jména: chybí použitelné jméno"},
        {"nameListCutShort", [](const Folder& f) { ownTokens(f, "jmena/czejmena.kvr", {"."}); },
         "Scénář zachrana, soubor jmena/czejmena.kvr, hlavička: soubor je zkrácený"},
        {.name = "ownRegionalTeams",
         .make = [](const Folder& f) { ownList(f, "teams/cze/czertymy.kvr", regionalItems(12)); },
         .message = "",
         .started =
             [](const World& w) {
                 // The new game must hold the scenario's twelve teams in the file's order: the
                 // last, index 11, was written as number 12.
                 const Tcountry& cze = w.countries.at(size_t(countryIndex("CZE")));
                 ASSERT_EQ(cze.regionalTeams.size(), 12u);
                 EXPECT_EQ(cze.regionalTeams[11].name, "Výběr kraje 12");
             }},
        {"regionalLevelAWord",
         [](const Folder& f) { ownList(f, "teams/cze/czertymy.kvr", regionalItems(12, "silný")); },
         "Scénář zachrana, soubor teams/cze/czertymy.kvr, položka 1: úroveň musí být číslo 0 až 99"},
        {"regionalStrengthAbove",
         [](const Folder& f) { ownList(f, "teams/cze/czertymy.kvr", regionalItems(12, "3", "50")); },
         "Scénář zachrana, soubor teams/cze/czertymy.kvr, položka 2: síla musí být číslo 4 až 49"},
        {"regionalItemsNoWholeTeams",
         [](const Folder& f) {
             // Twelve teams make 72 items; without the last one, 71 can no longer be split into
             // sixes.
             std::vector<std::string> items = regionalItems(12);
             items.pop_back();
             ownList(f, "teams/cze/czertymy.kvr", items);
         },
         "Scénář zachrana, soubor teams/cze/czertymy.kvr: počet položek 71 není násobkem 6"},
        {"regionalTeamsTooFewForTheCup",
         [](const Folder& f) { ownList(f, "teams/cze/czertymy.kvr", regionalItems(1)); },
         "Scénář zachrana, soubor teams/cze/czertymy.kvr: národní pohár země Česko potřebuje 4 regionální "
         "týmy, soubor jich má 1"},
        {.name = "ownLevels",
         .make =
             [](const Folder& f) {
                 // Pairs of a team key and a league code. The second key belongs to no known team,
                 // which is no reason to refuse: both pairs must arrive, the second with "cze3".
                 ownList(f, "levely/czelevely.kvr", {f.club, "cze2", "neznamy", "cze3"});
             },
         .message = "",
         .started =
             [](const World& w) {
                 const Tcountry& cze = w.countries.at(size_t(countryIndex("CZE")));
                 ASSERT_EQ(cze.levels.size(), 2u);
                 EXPECT_EQ(cze.levels[1].leagueCode, "cze3");
             }},
        {"levelsOddCount",
         [](const Folder& f) {
             // Three items leave the last key without its league code.
             ownList(f, "levely/czelevely.kvr", {f.club, "cze2", "neznamy"});
         },
         "Scénář zachrana, soubor levely/czelevely.kvr: počet položek 3 není násobkem 2"},
        // A list file's count and a file that leads out of the folder.
        {"changeCountAWord",
         [](const Folder& f) {
             // The second token is the item count, which has to be a number; the items behind it
             // are in order.
             ownTokens(f, "zmeny.kvr", {".", "tři", "mesto", "cze", "Brno"});
         },
         "Scénář zachrana, soubor zmeny.kvr, počet položek: 'tři' není celé číslo"},
        {"goalsCutShort",
         [](const Folder& f) {
             // The count promises six items and the file ends after three, which the message
             // reports as 3 of 6.
             ownTokens(f, "cile.kvr", {".", "6", "penize", "1", "0"});
         },
         "Scénář zachrana, soubor cile.kvr: soubor je zkrácený, končí po 3 z 6 položek"},
        {"infoLinkedOutOfTheRoot",
         [](const Folder& f) {
             // The file can be read through the link and its content is good; where it lies is the
             // reason for the refusal.
             fs::rename(f.dir / "info.kvr", f.outside / "info.kvr");
             fs::create_symlink(f.outside / "info.kvr", f.dir / "info.kvr");
         },
         "Scénář zachrana, soubor info.kvr: odkaz vede mimo složku scénářů"},
        {"pictureDeclaringAHugeSize",
         [](const Folder& f) { writeBytesToFile(f.dir / "motiv.jpg", pngDeclaring(5600, 5600)); }, ""},
        // What a scenario's pictures may cost together.
        {.name = "picturesUpToTheirBound",
         .make = [](const Folder& f) { picturesToTheBound(f, 0); },
         .message = "",
         .started =
             [](const World& w) {
                 const auto& crests = w.pictures.crests22;
                 // Entries may be null, so each is tested before its origin is asked. The eight
                 // are the crests the case wrote; the scenario's own picture and icon are not
                 // among them.
                 EXPECT_EQ(std::count_if(crests.begin(), crests.end(),
                                         [](const PictureRef& e) { return e && e->fromScenario; }),
                           8);
             }},
        {"picturesOneByteOverTheirBound", [](const Folder& f) { picturesToTheBound(f, 1); },
         "Scénář zachrana, soubor {note}: obrázky scénáře mají dohromady víc než 64 MB"},
        {"everyClubsCrestAndKitAtTheFileLimit",
         [](const Folder& f) {
             // "dresy18" sorts before "znaky22", so the sum starts with the kits. Eight files at
             // the limit reach the bound exactly and the ninth, index 8, goes over it.
             const std::vector<fs::path> kits = everyClubsPicture(f.w, "dresy18");
             for (const char* folder : {"znaky22", "dresy18"})
                 for (const fs::path& p : everyClubsPicture(f.w, folder))
                     largePicture(f.dir / p, kScenarioPictureFileLimit);
             *f.note = kits[8].generic_string();  // the kits come first
         },
         "Scénář zachrana, soubor {note}: obrázky scénáře mají dohromady víc než 64 MB"},
        {"linksToOneLargePicture",
         [](const Folder& f) {
             // Inside the root, so each link is followed and counts as the file it leads to.
             largePicture(f.root / "spolecne" / "velky.png", kScenarioPictureFileLimit);
             // One large file on disk, but each link adds its full size. The scenario's own icon
             // and picture are walked before the crests, so the eighth crest already goes over the
             // bound, one earlier than among the kits above.
             std::vector<fs::path> crests = everyClubsPicture(f.w, "znaky22");
             crests.resize(102);
             for (const fs::path& p : crests) {
                 fs::create_directories((f.dir / p).parent_path());
                 fs::create_symlink(f.root / "spolecne" / "velky.png", f.dir / p);
             }
             *f.note = crests[7].generic_string();
         },
         "Scénář zachrana, soubor {note}: obrázky scénáře mají dohromady víc než 64 MB"},
        {"pictureFolderReachedTwoWays",
         [](const Folder& f) {
             // Five pictures seen through two folders count twice. The five under "dresy18" come
             // first, then the scenario's icon and picture, then a.png and b.png; c.png is the
             // eighth at the limit and breaks the bound.
             for (const char* name : {"a", "b", "c", "d", "e"})
                 largePicture(f.dir / "znaky22" / "CZE" / (std::string(name) + ".png"),
                              kScenarioPictureFileLimit);
             fs::create_directories(f.dir / "dresy18");
             fs::create_directory_symlink(f.dir / "znaky22" / "CZE", f.dir / "dresy18" / "CZE");
         },
         "Scénář zachrana, soubor znaky22/CZE/c.png: obrázky scénáře mají dohromady víc než 64 MB"},
        {"folderLinkedIntoItself",
         [](const Folder& f) {
             // The link leads back to the folder that holds it, so a walk that followed it each
             // time would never end. It stays inside the root, so the scenario must start.
             fs::create_directories(f.dir / "tymy");
             fs::create_directory_symlink(f.dir, f.dir / "tymy" / "zpet");
         },
         ""},
        {"largeCompetitionIcons",
         [](const Folder& f) {
             // The icons take the file names the sample world uses, so they replace real ones.
             // Each declares 4096 x 4096 pixels, yet the started game must stay within the limit
             // on held picture bytes.
             fs::create_directories(f.dir / "cup20");
             for (const auto& icon :
                  fs::directory_iterator(test::sampleWorld() / "update" / "grafika" / "cup20"))
                 writeBytesToFile(f.dir / "cup20" / icon.path().filename(), pngDeclaring(4096, 4096));
         },
         ""},
        // A text editor's byte order mark before the lists, the scenario's own name list too.
        {.name = "byteOrderMarkBeforeTheLists",
         .make =
             [](const Folder& f) {
                 // The name list is written first, because the loop rewrites it together with the
                 // lists the sample already has. The mark goes before the first token of each
                 // file, where a reader would otherwise take it for content.
                 ownNameList(f);
                 for (const char* file :
                      {"info.kvr", "zmeny.kvr", "config.kvr", "cile.kvr", "jmena/czejmena.kvr"})
                     writeBytesToFile(f.dir / file, "\xEF\xBB\xBF" + readBytesFromFile(f.dir / file));
             },
         .message = "",
         .started = [](const World& w) { EXPECT_EQ(w.nameLists.at("cze")->firstNames.at(1), "Ctibor"); }},
        // Lists saved with CRLF line ends: the CR before every LF is read past.
        {.name = "crlfLineEndsInTheLists",
         .make =
             [](const Folder& f) {
                 // A name of ten characters: its length is the byte of a line feed.
                 ownTokens(f, "jmena/czejmena.kvr",
                           nameTokens({"Radovan", "Ctibor", "Bohuslavek"}, {"Hrbek", "Zálesák"}));
                 bool changed = false;
                 for (const char* file :
                      {"info.kvr", "zmeny.kvr", "config.kvr", "cile.kvr", "jmena/czejmena.kvr"}) {
                     const std::string bytes = readBytesFromFile(f.dir / file);
                     std::string crlf;
                     for (const char c : bytes) {
                         // A CR goes before each LF byte, whatever that byte means. "Bohuslavek"
                         // has ten characters, so even its length byte, 10, gets one, and the
                         // reader must still find the whole name.
                         if (c == '\n') crlf += '\r';
                         crlf += c;
                     }
                     changed = changed || crlf != bytes;
                     writeBytesToFile(f.dir / file, crlf);
                 }
                 // Without a line feed in at least one list the files would be unchanged and the
                 // case would show nothing.
                 EXPECT_TRUE(changed) << "no list holds a line feed";
             },
         .message = "",
         .started = [](const World& w) { EXPECT_EQ(w.nameLists.at("cze")->firstNames.at(2), "Bohuslavek"); }},
        {"tooManyTeamFiles",
         [](const Folder& f) {
             // 1,001 empty files. None of them is a readable team file, but the refusal must name
             // their number and not the first damaged one.
             fs::create_directories(f.dir / "tymy");
             for (size_t i = 0; i <= kMaxScenarioTeamFiles; ++i)
                 std::ofstream(f.dir / "tymy" / fmt::format("t{}.tym", i));
         },
         "Scénář zachrana, složka tymy: má 1,001 souborů týmů, nejvýše 1,000"},
    };
}

// Only points the program folder at the sample world and restores it afterwards; the tests load
// the world themselves, as one of them needs a fresh world for each case.
class ScenarioInput : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = programFolders();
        programFolders().programFolder = test::sampleWorld().string() + "/";
    }
    void TearDown() override {
        programFolders() = saved_;
        resetWorld();
    }

    ProgramFolders saved_;
    test::TempFolder temp{"scenario_input"};
};

// The case's folder, made from a copy of the sample scenario inside a root of its own.
Folder makeFolder(World& w, const test::TempFolder& temp, const Case& c, const std::string& club,
                  std::string* note) {
    // Each case has a root of its own, so what one case puts beside its scenario cannot affect
    // another.
    const fs::path root = temp / "scenare" / c.name;
    fs::create_directories(root);
    // The source is still the sample's scenario folder, so this copy must come before the world is
    // pointed at the new root below.
    fs::copy(fs::path(w.scenarioFolder) / kBase, root / c.folder, fs::copy_options::recursive);
    fs::create_directories(temp / "venku" / c.name);
    // A file in the folder outside, so a link that leads there has something behind it.
    writeBytesToFile(temp / "venku" / c.name / "x.tym", "x");
    w.scenarioFolder = root.string() + "/";
    const Folder f{root / c.folder, root, temp / "venku" / c.name, w, club, note};
    // Runs last, when the copy, the outside folder and the world's scenario folder are in place; a
    // case may even move the copied folder away.
    c.make(f);
    return f;
}

// Takes each case through the same steps as a real start: read, check, apply, set up, play, save
// and load. A case with a message stops after the check, where the world must still have its old
// fingerprint; the others go on and are compared with the world they were saved from.
TEST_F(ScenarioInput, EachFolderIsRefusedBeforeTheWorldChangesOrPlaysSavesAndLoads) {
    test::FixedClock clock;
    ScopedScriptedPort port;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // An accepted case plays its world on, so each case starts from a newly loaded one.
        test::loadWorld();
        World& w = world();
        w.userFolder = (temp / "user").string() + "/";
        // The club is read from the untouched sample before makeFolder redirects the scenario
        // folder, so it is known even when the case's own folder cannot be read.
        const std::string club = readScenarioFolder(w.scenarioFolder, kBase).teamKey.str();
        std::string note;
        const Folder f = makeFolder(w, temp, c, club, &note);
        const std::string& folder = c.folder;
        // Taken after the folder is made, as that step itself sets the world's scenario folder.
        // The comparison then covers just the reading and the check.
        const std::string before = test::worldFingerprint(w);

        std::vector<Ttym> teams;
        TScenario s;
        // Reading and checking share one call because either may refuse: a bad folder name or link
        // can stop the reading, a bad value the check.
        const std::string error = test::errorText([&] {
            s = readScenarioFolder(w.scenarioFolder, folder);
            teams = checkScenarioStart(w, test::sampleWorld(), s);
        });
        if (!c.message.empty()) {
            EXPECT_EQ(error, filledIn(c.message, f));
            test::expectNumbersGrouped(error);
            // Compared after the refusal, so a check that had changed something on its way to the
            // error would show up here.
            EXPECT_FALSE(w.scenarioMode);
            EXPECT_EQ(test::worldFingerprint(w), before);
            continue;
        }
        // errorText gives this text when nothing was thrown. A failed ASSERT ends the whole test,
        // so the cases after it do not run.
        ASSERT_EQ(error, "(no error)");
        w.scenario = s;
        w.scenarioMode = true;
        // The teams read by the check are handed over, so the files are not read a second time;
        // `teams` must not be used after this.
        applyScenario(w, w.scenario, std::move(teams));
        ASSERT_EQ(test::errorText([&] { setUpWorld(w, s.teamKey.str(), test::newGameOptions()); }),
                  "(no error)");
        if (c.started) c.started(w);
        EXPECT_LT(pictureArraysBytes(w.pictures), kHeldPictureBytes);
        HeadlessRunOptions run;
        run.maxDays = kDaysPlayed;
        runHeadless(w, run);
        // A run that stopped early would save a game in which little had happened.
        ASSERT_GE(w.dayIndex, kDaysPlayed);
        TokenWriter out;
        ASSERT_EQ(test::errorText([&] { writeSavedGame(w, out); }), "(no error)");
        if (c.afterSave) c.afterSave(f);
        std::unique_ptr<World> loaded;
        // The saved game is read into a world of its own, with the running one passed along, so
        // `w` stays available for the comparisons below.
        const std::string loadError =
            test::errorText([&] { loaded = readSavedGameWorld(out.bytes(), "scenar.svc", w); });
        // Here the load is meant to fail, so no loaded world is there to compare.
        if (!c.loadMessage.empty()) {
            EXPECT_EQ(loadError, filledIn(c.loadMessage, f));
            test::expectNumbersGrouped(loadError);
            continue;
        }
        ASSERT_EQ(loadError, "(no error)");
        EXPECT_TRUE(loaded->scenarioMode);
        EXPECT_LT(pictureArraysBytes(loaded->pictures), kHeldPictureBytes);
        EXPECT_EQ(loaded->leagueTeams[size_t(loaded->userTeamSlot)].capacity,
                  w.leagueTeams[size_t(w.userTeamSlot)].capacity);
        // What the scenario's own lists brought comes back from the saved game.
        const Tcountry& cze = w.countries.at(size_t(countryIndex("CZE")));
        const Tcountry& czeLoaded = loaded->countries.at(size_t(countryIndex("CZE")));
        // The sizes must match before the loop, which uses one index for both lists.
        ASSERT_EQ(czeLoaded.regionalTeams.size(), cze.regionalTeams.size());
        for (size_t i = 0; i < cze.regionalTeams.size(); ++i) {
            EXPECT_EQ(czeLoaded.regionalTeams[i].name, cze.regionalTeams[i].name);
            EXPECT_EQ(czeLoaded.regionalTeams[i].level, cze.regionalTeams[i].level);
            EXPECT_EQ(czeLoaded.regionalTeams[i].strengths, cze.regionalTeams[i].strengths);
        }
        ASSERT_EQ(czeLoaded.levels.size(), cze.levels.size());
        for (size_t i = 0; i < cze.levels.size(); ++i) {
            EXPECT_EQ(czeLoaded.levels[i].teamKey, cze.levels[i].teamKey);
            EXPECT_EQ(czeLoaded.levels[i].leagueCode, cze.levels[i].leagueCode);
        }
        // The list itself is compared, whether the scenario brought its own or the world's was
        // used.
        EXPECT_EQ(loaded->nameLists.at("cze")->firstNames, w.nameLists.at("cze")->firstNames);
    }
}

// The list shows only what a tile needs and leaves out what it cannot show.
TEST_F(ScenarioInput, TheListLeavesOutFoldersItCannotShow) {
    test::loadWorld();
    World& w = world();
    const fs::path root = temp / "scenare";
    for (const char* name : {"dobry", "obrovsky", "odkaz"}) {
        fs::create_directories(root / name);
        // At first each folder gets a valid list with its own title, so a folder missing from the
        // tiles is missing for what is done to it below.
        writeList(root / name / "info.kvr", {std::string("Titul ") + name, "Autor", "příběh"});
    }
    // A file over its limit is never read, not even for its title.
    bigFile(root / "obrovsky" / "info.kvr", kScenarioListFileLimit + 1);
    // The valid folder gives way to a link of the same name that leads outside the root to a list
    // that can be read.
    fs::remove_all(root / "odkaz");
    fs::create_directories(temp / "jinde");
    writeList(temp / "jinde" / "info.kvr", {"Cizí"});
    fs::create_directory_symlink(temp / "jinde", root / "odkaz");
    // A FIFO directly among the scenario folders must be passed over without being opened, which
    // would wait for a writer.
    ASSERT_EQ(mkfifo((root / "roura").c_str(), 0600), 0);
    w.scenarioFolder = root.string() + "/";
    const std::vector<ScenarioTile> tiles = scenarioTiles(w);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].title, "Titul dobry");
    // Leaving a folder out of the list is silent, but asking for it by name must still give the
    // refusal. Only the part of the message that gives the reason is compared.
    EXPECT_NE(test::errorText([&] { readScenarioFolder(root, "odkaz"); }).find("vede mimo složku scénářů"),
              std::string::npos);
}

}  // namespace
}  // namespace kvr
