/*
 * Turns a SampleWorld held in memory into the folders and data files of the game.
 * writeWorldDatabase drives the work: it clears the folders that belong to the world, then calls
 * one writer per group of files, and these flatten the structs into plain lists of texts or token
 * streams. Clubs take a longer path, through sampleTeam, sampleFileVersion and sampleFileExtras,
 * which build the records that writeTeamFile stores. writeVersionFile is a separate last step,
 * because its digest is taken from the program folder and not from the world in memory.
 */
#include "world_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "core/error.h"
#include "core/strings.h"
#include "sample_cups.h"
#include "sample_season.h"
#include "world/io/list_file.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"

namespace fs = std::filesystem;

namespace kvr::worldgen {
namespace {

// A kit colour as the game reads it: six hexadecimal digits RRGGBB, no "#".
std::string hexColour(uint32_t rgb) {
    // Six digits and the terminating zero need seven bytes. The mask drops the top byte, so a
    // value such as 0xFF0000FF still gives six digits, "0000FF".
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", unsigned(rgb & 0xFFFFFF));
    return buf;
}

// Creates the missing parent folders first, so callers can name a file in a folder that does not
// exist yet, such as the one of a new country.
void writeList(const fs::path& path, const std::vector<std::string>& items) {
    fs::create_directories(path.parent_path());
    ArrayList list;
    for (const auto& item : items) list.add(item);
    writeStringListFile(list, path);
}

void writeTokens(const fs::path& path, const TokenWriter& out) {
    fs::create_directories(path.parent_path());
    out.saveToFile(path);
}

fs::path update(const fs::path& programFolder) {
    return programFolder / "update";
}

// The country list is flat: eleven texts per country in a fixed order, with no count and no
// separator. A text added or left out here shifts every country after it.
void writeCountries(const SampleWorld& w, const fs::path& repre) {
    std::vector<std::string> items;
    for (const auto& c : w.countries) {
        for (const std::string& s :
             {c.code, c.name, c.association, c.stadium, std::to_string(c.stadiumCapacity), c.city,
              std::to_string(c.population), std::to_string(c.ratings[0]), std::to_string(c.ratings[1]),
              std::to_string(c.ratings[2]), std::to_string(c.ratings[3])})
            items.push_back(s);
    }
    writeList(repre / "zeme.kvr", items);

    // A region file has four heading texts and then member codes up to its end, so new heading
    // texts cannot simply be appended. The codes collected here are also the file names without
    // ".kvr", which is how fifa.kvr leads to the region files.
    std::vector<std::string> regionFiles;
    for (const auto& r : w.regions) {
        regionFiles.push_back(r.code);
        std::vector<std::string> region = {r.code, r.name, r.founded, r.headquarters};
        region.insert(region.end(), r.members.begin(), r.members.end());
        writeList(repre / (r.code + ".kvr"), region);
    }
    writeList(repre / "fifa.kvr", regionFiles);
}

void writeCoefficients(const SampleWorld& w, const fs::path& data) {
    // The heading row has the same width as the country rows, seven texts: a label and six years,
    // oldest first. With base year 2026 the years run from 2021 to 2026.
    std::vector<std::string> items = {"zeme"};
    for (int year = 5; year >= 0; --year) items.push_back(std::to_string(w.baseYear - year));
    for (const auto& c : w.countries) {
        items.push_back(c.code);
        // Each row gets exactly six values whatever the country holds: missing ones become "0" and
        // any beyond the sixth are dropped. Otherwise the rows would no longer line up with the
        // years.
        for (size_t k = 0; k < 6; ++k) items.push_back(k < c.coefficients.size() ? c.coefficients[k] : "0");
    }
    writeList(data / "coeff.kvr", items);
}

// The team record, the version and the extras are built from the same club, and both builders ask
// sampleFileVersion themselves, so the three arguments agree on what the file format can carry.
void writeClub(const SampleClub& club, const fs::path& folder, int baseYear) {
    fs::create_directories(folder);
    writeTeamFile(folder / (club.key + ".tym"), sampleTeam(club, baseYear), sampleFileVersion(club), baseYear,
                  sampleFileExtras(club));
}

void writeLeagues(const SampleWorld& w, const fs::path& teams, const fs::path& data) {
    std::vector<std::string> codes, pairs;
    // Collects key and second country as two neighbouring texts, only for clubs that have a second
    // country. It is shared by the league loop and the loop over other clubs, so the list can be
    // written only after both.
    auto pairOf = [&](const SampleClub& club) {
        if (!club.altCountry.empty()) {
            pairs.push_back(club.key);
            pairs.push_back(club.altCountry);
        }
    };
    for (const auto& c : w.countries) {
        const std::string ccc = toLower(c.code);
        for (const auto& l : c.leagues) {
            codes.push_back(l.code);
            // Five fixed texts come first, and the settings follow because their number varies
            // from league to league.
            std::vector<std::string> info = {l.name, l.promotion, l.relegation, std::to_string(l.level),
                                             l.moneyFraction};
            info.insert(info.end(), l.settings.begin(), l.settings.end());
            writeList(teams / ccc / (l.code + "info.kvr"), info);
            for (const auto& club : l.clubs) {
                writeClub(club, teams / ccc / l.code, w.baseYear);
                pairOf(club);
            }
        }
    }
    // Clubs outside leagues, one subfolder per country.
    for (const auto& club : w.otherClubs) {
        writeClub(club, teams / "jine" / toLower(club.country), w.baseYear);
        pairOf(club);
    }
    // The codes keep the order of countries and, within one, the order of its leagues vector.
    writeList(data / "ligy.kvr", codes);
    writeList(data / "tym_stat.kvr", pairs);
}

void writeCountryLists(const SampleWorld& w, const fs::path& teams) {
    for (const auto& c : w.countries) {
        // Countries without leagues get none of these lists.
        if (c.leagues.empty()) continue;
        const std::string ccc = toLower(c.code);
        std::vector<std::string> regional;
        // Six texts per team: name, level and the four strengths, from goalkeepers to forwards.
        for (const auto& d : c.regionalTeams) {
            regional.push_back(d.name);
            regional.push_back(std::to_string(d.level));
            for (int s : d.strengths) regional.push_back(std::to_string(s));
        }
        writeList(teams / ccc / (ccc + "rtymy.kvr"), regional);
        writeList(teams / ccc / (ccc + "derby.kvr"), c.derbies);
        // This list is left out when empty, while the two above are written for each country with
        // leagues even if they have no entries.
        if (!c.levels.empty()) {
            std::vector<std::string> levels;
            for (const auto& [key, league] : c.levels) {
                levels.push_back(key);
                levels.push_back(league);
            }
            writeList(teams / ccc / (ccc + "levely.kvr"), levels);
        }
    }
}

void writeExtraTeams(const std::vector<SampleTeamDescriptor>& teams, const fs::path& path) {
    TokenWriter out;
    writeTokenString(out, ".");
    // The number counts values, not teams, and leaves out the "." and itself. Each team gives six:
    // country, name and four strengths, so three teams give 18. The level of the descriptor is not
    // written, and a new field in the loop would need a new factor here.
    writeTokenInt(out, int32_t(teams.size() * 6));
    for (const auto& d : teams) {
        writeTokenString(out, d.country);
        writeTokenString(out, d.name);
        for (int s : d.strengths) writeTokenInt(out, s);
    }
    writeTokens(path, out);
}

void writeNameList(const fs::path& path, const std::vector<std::string>& first,
                   const std::vector<std::string>& last) {
    TokenWriter out;
    writeTokenString(out, ".");
    // Counts the names alone, without the four marker texts around the two groups: 3 first names
    // and 5 surnames give 8.
    writeTokenInt(out, int32_t(first.size() + last.size()));
    writeTokenString(out, "jmena");
    for (const auto& n : first) writeTokenString(out, n);
    writeTokenString(out, "end");
    writeTokenString(out, "prijmeni");
    for (const auto& n : last) writeTokenString(out, n);
    writeTokenString(out, "end");
    writeTokens(path, out);
}

void writeNameLists(const SampleWorld& w, const fs::path& folder) {
    // Sets drop names that several countries share and put the rest in sorted order, so the mixed
    // list does not depend on the order of countries.
    std::set<std::string> otherFirst, otherLast;
    for (const auto& c : w.countries) {
        writeNameList(folder / (toLower(c.code) + "jmena.kvr"), c.firstNames, c.surnames);
        // "jine": the names of every nation, for nations without lists of their own.
        for (size_t i = 0; i < c.firstNames.size(); i += 3) otherFirst.insert(c.firstNames[i]);
        // Takes a sample, not the whole list: every seventh surname, and every third first name
        // above. Both start at index 0, so a country with any names adds at least one of each; 10
        // surnames give those at 0 and 7.
        for (size_t i = 0; i < c.surnames.size(); i += 7) otherLast.insert(c.surnames[i]);
    }
    writeNameList(folder / "jinejmena.kvr", {otherFirst.begin(), otherFirst.end()},
                  {otherLast.begin(), otherLast.end()});
}

// A small picture of a pitch for the history page, as an uncompressed 24-bit BMP (the writer has
// no picture library; the viewer reads BMP as it reads PNG).
std::string pitchPicture(int w, int h) {
    // BMP rows are padded to a multiple of four bytes. A width of 240 gives 720 bytes and needs no
    // padding, while a width of 5 gives 15 and is rounded up to 16.
    const int stride = (w * 3 + 3) / 4 * 4;
    const uint32_t dataSize = uint32_t(stride * h), fileSize = 54 + dataSize;
    // Starting from zeros settles the row padding and the header fields not set below, among them
    // the compression field, where 0 means uncompressed.
    std::string bmp(fileSize, '\0');
    // Writes the lowest byte first, as BMP requires, whatever the byte order of the machine.
    auto put = [&bmp](size_t at, uint32_t v, int bytes) {
        for (int b = 0; b < bytes; ++b) bmp[at + size_t(b)] = char((v >> (8 * b)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, fileSize, 4);
    // Pixels start at byte 54, after a 14-byte file header and a 40-byte info header. The same 54
    // is used in the file size and in the pixel offset below.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(w), 4);
    // A positive height means that the rows are stored from the bottom up, which the pixel offset
    // below has to match.
    put(22, uint32_t(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, dataSize, 4);
    const double cx = w / 2.0, cy = h / 2.0, radius = h / 5.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Mown stripes, the touch lines, the halfway line, the centre circle and a ball.
            const bool stripe = (x / 16) % 2 == 0;
            uint8_t r = 30, g = stripe ? 128 : 112, b = 40;
            const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
            const bool line = x == 6 || x == w - 7 || y == 6 || y == h - 7 ||
                              (x == int(cx) && y > 6 && y < h - 7) || std::abs(d - radius) < 0.8;
            if (line) r = g = b = 235;
            // The ball is drawn after the lines so that it covers them, and its dark centre after
            // the ball. At 240 by 150 its middle is at (168, 93), with a radius of 6 pixels.
            const double bx = x - w * 0.7, by = y - h * 0.62;
            if (bx * bx + by * by < 36) r = g = b = 250;
            if (bx * bx + by * by < 6) r = g = b = 20;
            // Flips the row: at a height of 150, y = 0 is stored as row 149, the last in the file.
            // The three bytes then go in as blue, green, red.
            const size_t at = 54 + size_t(h - 1 - y) * size_t(stride) + size_t(x) * 3;
            bmp[at] = char(b);
            bmp[at + 1] = char(g);
            bmp[at + 2] = char(r);
        }
    return bmp;
}

void writeHistoryPackage(const SampleWorld& w, const fs::path& data) {
    // The text is converted to windows-1250 to match the charset the page declares. Title and body
    // go in as raw HTML without escaping, and that includes the world label.
    auto page = [&](const std::string& title, const std::string& body) {
        return utf8ToCp1250("<html><head><meta charset=\"windows-1250\"><title>" + title +
                            "</title></head><body><h1>" + title + "</h1>" + body + "</body></html>\n");
    };
    // The entry names are also the targets of the links and the image in the pages, so renaming
    // one means changing both places. The picture is binary and must not pass through page().
    const std::vector<PackageEntry> entries = {
        {"historie.html",
         page("Historie tvorby hry",
              "<p>Kelvora vznikla jako fotbalový manažer s vymyšleným světem " + w.label +
                  ". První verze uměla jen jednu ligu a zápasy se počítaly v tabulce na papíře.</p>"
                  "<p><img src=\"hriste.bmp\" width=\"240\" height=\"150\" alt=\"Hřiště\"></p>"
                  "<p>Postupně přibyly poháry, reprezentace, přestupy a živý přenos zápasu. Každá sezóna "
                  "přinesla nové soupisky, které tým sestavuje z vlastních podkladů.</p>"
                  "<p><a href=\"historie2.html\">Pokračování: jak vznikal zápasový engine</a></p>"
                  "<pre>verze 0.1  jedna liga\nverze 0.5  poháry a reprezentace</pre>")},
        {"historie2.html",
         page("Zápasový engine",
              "<p>Zápas se hraje minutu po minutě. Každý útok rozhodují souboje obrany a útoku, "
              "forma hráčů a taktika trenéra.</p>"
              "<p>Animace hřiště ukazuje jen to, co engine spočítal: zápas sledovaný naživo skončí "
              "stejně jako zápas odehraný potichu.</p>")},
        {"recenze.html",
         page("Dobové a novodobé články",
              "<h2>Hráčský zpravodaj</h2><p>Manažer, u kterého se zapomíná na čas. Hodnocení 8/10.</p>"
              "<h2>Sportovní listy</h2><p>Tabulky, přestupy a poháry: vše, co má fotbalová sezóna "
              "mít.</p>")},
        {"hriste.bmp", pitchPicture(240, 150)},
    };
    fs::create_directories(data);
    writeBytesToFile(data / "hist.kvr", encodePackage(entries));
}

// The game's own makers, role and name in pairs.
void writeCredits(const fs::path& data) {
    // A role is repeated for each person who has it, so the flattened list stays strictly in
    // pairs.
    static constexpr const char* kCredits[][2] = {
        {"Vedení projektu", "Radomír Kvapil"},
        {"Návrh hry", "Ivana Dlouhá"},
        {"Zápasový engine", "Marek Šindelář"},
        {"Zápasový engine", "Pavla Horáková"},
        {"Uživatelské rozhraní", "Jakub Vrána"},
        {"Uživatelské rozhraní", "Tereza Nováčková"},
        {"Grafika", "Ludmila Rybková"},
        {"Grafika", "Ondřej Staněk"},
        {"Animace hřiště", "Filip Zahradník"},
        {"Přestupy a ekonomika", "Hana Kubelková"},
        {"Soutěže a poháry", "Vojtěch Brabec"},
        {"Soupisky", "Zdeněk Machala"},
        {"Soupisky", "Klára Šimková"},
        {"Soupisky", "Petr Holoubek"},
        {"Databáze hráčů", "Alena Veselková"},
        {"Testování", "Michal Koudela"},
        {"Testování", "Barbora Šťastná"},
        {"Testování", "Daniel Pokorný"},
        {"Hudba a zvuky", "Jiří Cibulka"},
        {"Texty a překlady", "Markéta Lorencová"},
        {"Webové stránky", "Tomáš Žilka"},
        {"Komunita", "Eva Matoušková"},
        {"Poděkování", "všem hráčům, kteří hlásili chyby"},
        {"Poděkování", "rodinám autorů za trpělivost"},
    };
    std::vector<std::string> items;
    for (const auto& row : kCredits) {
        items.emplace_back(row[0]);
        items.emplace_back(row[1]);
    }
    writeList(data / "credits.kvr", items);
}

}  // namespace

std::string sampleTeamFolderName() {
    return std::string("tymy-") + kSampleFolderSuffix;
}

Ttym sampleTeam(const SampleClub& club, int baseYear) {
    Ttym t;
    t.key = club.key;
    t.name = club.name;
    t.shortName = club.shortName;
    t.stadiumName = club.stadium;
    t.capacity = club.capacity;
    t.country = club.country;
    t.level = int8_t(club.division);
    const TeamFileVersion version = sampleFileVersion(club);
    // The second colour goes into the team record, while the first travels in the options built by
    // sampleFileExtras, under a different version check.
    if (version.carriesOptions()) t.shirtBackColor = hexColour(club.colour2);
    // Squad slots count from 1, so the first player goes to players[1] and index 0 is left alone.
    // Players past kSquadSize are dropped, and a shorter squad leaves the remaining slots as Ttym
    // creates them.
    int slot = 0;
    for (const auto& p : club.players) {
        if (++slot > kSquadSize) break;
        Thrac& h = t.players[size_t(slot)];
        h.name = p.name;
        h.position = std::string(1, p.position);
        h.nation = p.nation;
        // The age comes from the years alone: born in 2000 with base year 2026 gives 26.
        h.age = int8_t(baseYear - p.birthYear);
        h.fs = int8_t(p.fs);
        h.ts = int8_t(p.ts);
        if (version.carriesShirtNumbers()) h.shirtNumber = int8_t(p.shirtNumber);
        // Reads the number from the record, not from the sample player, so a number that the
        // version cannot carry does not mark the player as keeping it.
        h.keepNumber = h.shirtNumber > 0;
    }
    return t;
}

// "*" gives the numbered kind and "v2" gives format 2. Anything else, including "+", an empty text
// or a lone "v", falls back to plain.
TeamFileVersion sampleFileVersion(const SampleClub& club) {
    if (club.fileVersion == "*") return TeamFileVersion::numbered();
    if (club.fileVersion.size() > 1 && club.fileVersion[0] == 'v')
        return TeamFileVersion::format(strToInt(club.fileVersion.substr(1)));
    return TeamFileVersion::plain();
}

TeamFileExtras sampleFileExtras(const SampleClub& club) {
    TeamFileExtras e;
    e.note = "Kelvora";
    const TeamFileVersion version = sampleFileVersion(club);
    if (version.carriesExtraText()) {
        e.options.emplace_back("shirtColor", hexColour(club.colour1));
        // One element more than there are players, so that the index equals the squad slot;
        // element 0 stays empty.
        e.extraTexts.resize(club.players.size() + 1);
        for (size_t i = 0; i < club.players.size(); ++i)
            e.extraTexts[i + 1] = "ročník " + std::to_string(club.players[i].birthYear);
    }
    return e;
}

void writeWorldDatabase(const SampleWorld& w, const fs::path& programFolder) {
    const fs::path up = update(programFolder);
    const fs::path teams = up / sampleTeamFolderName();
    // Folders the world owns whole: nothing of an earlier, different world may stay behind.
    for (const fs::path& owned : {teams, up / "repre", up / "jmena"}) fs::remove_all(owned);
    // Unlike the three folders above, this one is not cleared: its files are replaced by name, and
    // files with other names stay.
    const fs::path data = up / "data";
    fs::create_directories(data);

    writeCountries(w, up / "repre");
    writeCoefficients(w, data);
    writeLeagues(w, teams, data);
    writeCountryLists(w, teams);
    writeCompetitions(w, programFolder, sampleTeamFolderName());
    writeSeasonFiles(w, programFolder);
    writeExtraTeams(w.uefaExtra, data / "uefa_extra.kvr");
    writeExtraTeams(w.conmebolExtra, data / "conmebol_extra.kvr");
    writeNameLists(w, up / "jmena");
    // The history package goes to the data folder directly under the program folder, not to the
    // one under "update" that the neighbouring calls use.
    writeHistoryPackage(w, programFolder / "data");
    writeCredits(data);
}

// Call it after writeWorldDatabase: the digest is computed from the program folder, so later
// changes to the data there would leave it out of date. It is taken before version.kvr itself is
// written.
void writeVersionFile(const SampleWorld& w, const fs::path& programFolder) {
    const std::string digest = officialDataDigest(programFolder, sampleTeamFolderName());
    TokenWriter out;
    writeTokenString(out, "KVR");
    writeTokenInt(out, kVersionFileFormat);
    writeTokenString(out, w.label);
    writeTokenInt(out, w.baseYear);
    writeTokenString(out, digest);
    writeTokenString(out, kSampleFolderSuffix);
    writeTokens(update(programFolder) / "version.kvr", out);
}

}  // namespace kvr::worldgen
