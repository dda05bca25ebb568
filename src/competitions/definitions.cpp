/*
 * Converts competition definitions between TCupInfo and flat list files in a set folder below
 * "update", and checks them. Loading finds the competition's record in cups.kvr, joins stage,
 * quota and coefficient records by stage id, then runs checkCupDefinition and throws on its first
 * problem. The checker only collects messages, so other callers can show the complete list.
 * Writing produces the same record layouts, which makes the item order in the loader and the
 * writer a shared contract. Both directions also share definitionFolder and readsCoefficients, so
 * they agree on where the files lie and when coeff.kvr belongs to a competition.
 */
#include "competitions/definitions.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "competitions/cup_state_check.h"
#include "competitions/fixtures.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/io/data_file_error.h"
#include "world/io/list_file.h"
#include "world/io/world_loader.h"

namespace fs = std::filesystem;

namespace kvr {
namespace {

// Items per record in the flat lists: record g starts at item g * width. The reading loops test (g
// + 1) * width <= size, so an incomplete last record is ignored; 13 items in cups.kvr give two
// competitions and one unused item.
constexpr size_t kCupItems = 6;
constexpr size_t kStageItems = 11;
constexpr size_t kQuotaItems = 6;
constexpr size_t kCoeffItems = 6;

// The lowest and highest value a small token of the saved game carries.
constexpr int32_t kSmallMin = -100;
constexpr int32_t kSmallMax = 127;

// The file's name as the user sees it: relative to the program folder when it lies below it.
std::string shownName(const fs::path& programFolder, const fs::path& file) {
    // Works on the path text alone, without touching the disk. The result is empty when no
    // relative path exists and starts with ".." when the file lies outside the program folder;
    // both cases fall back to the full path.
    const fs::path rel = file.lexically_relative(programFolder);
    if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    return file.generic_string();
}

// A list file's items together with the name to show in errors, so that intItem and smallItem can
// name the file without knowing its path.
struct ListItems {
    std::string shown;
    std::vector<std::string> items;
};

ListItems readList(const fs::path& programFolder, const fs::path& path) {
    ListItems f{shownName(programFolder, path), {}};
    f.items = inDataFile(programFolder, path, [&] { return readStringListFile(path).items(); });
    return f;
}

// The index must lie inside f.items; callers ensure this by looping over complete records or over
// the list itself. Any parsing exception is replaced by a message with the item's position,
// counted from 1, its text, its meaning and the file.
int32_t intItem(const ListItems& f, size_t index, const char* what) {
    const std::string& text = f.items[index];
    try {
        return strToInt(trim(text));
    } catch (const std::exception&) {
        raise("Položka %s %s (%s) není celé číslo (soubor %s)", formatInt64(int64_t(index + 1)),
              quotedValue(text), what, f.shown);
    }
}

// The range check comes before the cast: -100..127 fits in int8_t, so the returned value equals
// the one in the file.
int8_t smallItem(const ListItems& f, size_t index, const char* what) {
    const int32_t v = intItem(f, index, what);
    if (v < kSmallMin || v > kSmallMax)
        raise("Položka %s %s (%s) je mimo rozsah %s..%s (soubor %s)", formatInt64(int64_t(index + 1)),
              quotedValue(f.items[index]), what, formatInt64(kSmallMin), formatInt64(kSmallMax), f.shown);
    return int8_t(v);
}

fs::path setFolder(const fs::path& programFolder, const std::string& set) {
    return programFolder / "update" / checkPathComponent(set, "sada soutěží");
}

// Club competitions keep their files in a folder of their own; national ones lie in the set folder.
fs::path definitionFolder(const fs::path& folder, const std::string& id, bool national) {
    return national ? folder : folder / id;
}

// Depends on the number of stages, so the loader may ask only after its stage loop. The writer
// uses the same test, which keeps coeff.kvr present exactly when the loader will want it.
bool readsCoefficients(const TCupInfo& info) {
    return info.organiser == "uefa" && !info.national && info.stages.size() >= 2;
}

// Applies smallItem's range to a definition already in memory and collects the problem instead of
// throwing, so one pass can report several.
void checkSmall(std::vector<std::string>& problems, const std::string& where, const char* what, int32_t v) {
    if (v < kSmallMin || v > kSmallMax)
        problems.push_back(fmt::sprintf("%s: %s %s je mimo rozsah %s..%s", where, what, formatInt64(v),
                                        formatInt64(kSmallMin), formatInt64(kSmallMax)));
}

// Checks a stage without groups: one or two rounds, and an even number of teams in each path.
void checkKnockOut(std::vector<std::string>& problems, const std::string& where, const TStage& stage) {
    if (stage.rounds != 1 && stage.rounds != 2)
        problems.push_back(fmt::sprintf("%s: vyřazovací fáze musí mít 1 nebo 2 kola, má %s", where,
                                        roundsText(stage.rounds)));
    // Evenness is judged per path, not for the whole stage. Rows of 3 and 5 teams both on path 1
    // add up to 8 and pass; the same rows on paths 1 and 2 give two problems although the total is
    // still 8.
    std::map<int32_t, int64_t> perPath;
    // Rows with this source are left out here just as they are left out of teamCount in
    // loadCupDefinition, so both counts cover the same teams.
    for (const TQuota& q : stage.quotas)
        if (q.source != "reprenahr") perPath[q.path] += q.count;
    for (const auto& [path, teams] : perPath)
        if (teams % 2 != 0)
            problems.push_back(fmt::sprintf("%s: cesta %s má lichý počet týmů (%s), dvojice nelze vylosovat",
                                            where, formatInt64(path), formatInt64(teams)));
}

// Requires stage.groups above zero, because the even split below divides by it; checkCupDefinition
// sends zero and negative counts elsewhere. Works out the group sizes first, then tests whether
// each size can fill the stage's rounds.
void checkGroups(std::vector<std::string>& problems, const std::string& where, const TStage& stage) {
    const int32_t g = stage.groups;
    if (stage.rounds <= 2)
        problems.push_back(fmt::sprintf("%s: skupinová fáze musí mít víc než 2 kola, má %s", where,
                                        roundsText(stage.rounds)));
    // Teams entered with paths 1..G (none with path 0) keep those paths as their groups.
    bool anyZero = false;
    // Starts below every possible path, so the first quota row replaces it even when its path is
    // negative.
    int32_t maxPath = INT32_MIN;
    for (const TQuota& q : stage.quotas) {
        anyZero = anyZero || q.path == 0;
        maxPath = std::max<int32_t>(maxPath, q.path);
    }
    std::vector<int64_t> sizes;
    // With 4 groups, rows on paths 1, 2, 3 and 4 fix each group's size by their own sums. If one
    // row has path 0, or the highest path is 3, the paths are not taken as groups and the teams
    // are split evenly.
    if (!stage.quotas.empty() && !anyZero && maxPath == g) {
        sizes.assign(size_t(g), 0);
        for (const TQuota& q : stage.quotas) {
            // Zero and values above g are already excluded, so this catches negative paths.
            // Skipping the row keeps q.path - 1 a valid index into sizes.
            if (q.path < 1) {
                problems.push_back(fmt::sprintf("%s: cesta %s není číslo skupiny 1..%s", where,
                                                formatInt64(q.path), formatInt64(g)));
                continue;
            }
            if (q.source != "reprenahr") sizes[size_t(q.path - 1)] += q.count;
        }
    } else {
        // An even split yields at most two sizes: 14 teams in 4 groups make groups of 3 and 4,
        // while 16 teams make only groups of 4.
        const int64_t n = std::max(stage.teamCount, 0);
        sizes.push_back(n / g);
        if (n % g != 0) sizes.push_back(n / g + 1);
    }
    // Each distinct size is tested once, so eight equal groups that fail give one message instead
    // of eight.
    std::vector<int64_t> seen;
    for (int64_t size : sizes) {
        if (std::find(seen.begin(), seen.end(), size) != seen.end()) continue;
        seen.push_back(size);
        // Also catches zero and negative sums, and keeps such sizes away from the schedule
        // functions below.
        if (size < 2) {
            problems.push_back(fmt::sprintf("%s: skupina by měla jen %s, potřebuje aspoň 2", where,
                                            teamsText(int32_t(size))));
            continue;
        }
        // The sizes are 64-bit sums, so they are capped before being narrowed to the int32_t the
        // schedule functions receive.
        const int32_t teams = int32_t(std::min<int64_t>(size, INT32_MAX));
        // The cycle count is chosen from the group size and the wanted rounds; the resulting
        // length must then match the stage exactly, neither shorter nor longer.
        const int32_t length = scheduleLength(teams, groupScheduleCycles(teams, stage.rounds), stage.rounds);
        if (length != stage.rounds)
            problems.push_back(fmt::sprintf("%s: skupina o %s týmech odehraje %s, ale fáze má %s", where,
                                            formatInt64(teams), roundsText(length),
                                            roundsText(stage.rounds)));
    }
}

void checkCoefficient(std::vector<std::string>& problems, const std::string& where, const std::string& text) {
    if (std::string problem = coefficientTextProblem(where, text); !problem.empty())
        problems.push_back(std::move(problem));
}

}  // namespace

// Returns an empty string when the text is acceptable; callers test for that instead of catching
// an exception. The outOfRange case leaves the switch and builds its message after it, dividing
// the limit by 1000 for display.
std::string coefficientTextProblem(const std::string& where, const std::string& text) {
    switch (coefficientFault(text)) {
        case CoefficientFault::none:
            return {};
        case CoefficientFault::notANumber:
            return fmt::sprintf("%s: koeficient %s není číslo", where, quotedValue(text));
        case CoefficientFault::outOfRange:
            break;
    }
    return fmt::sprintf("%s: koeficient %s je mimo 0..%s", where, quotedValue(text),
                        formatInt64(kCoefficientLimit / 1000));
}

// Checks the full text before it is converted to Text<3>, and throws before the assignment, so a
// refused value leaves the field unchanged.
void assignStageCoefficient(const TCupInfo& info, const TStage& stage, Text<3>& field,
                            const std::string& text) {
    const std::string where = definitionPlace(info, stage);
    if (std::string problem = coefficientTextProblem(where, text); !problem.empty()) throw Error(problem);
    field = text;
}

// Names the first required id, in the order of the id table, that the set lacks; an empty string
// means the set is complete.
std::string missingSetCompetition(const std::vector<TCupInfo>& set, bool national) {
    auto holds = [&](const char* id) {
        return std::any_of(set.begin(), set.end(), [&](const TCupInfo& c) { return c.id == id; });
    };
    if (national) {
        for (const char* id : kNationalTournamentIds)
            if (!holds(id)) return std::string("Národní sada nemá soutěž ") + id;
    } else {
        for (const char* id : kCoefficientCupIds)
            if (!holds(id)) return std::string("Klubová sada nemá soutěž ") + id;
    }
    return {};
}

// Gives the year of a national competition as seen from a season, or 0 for an unknown id. The
// search starts at seasonYear + 1, so the current year never counts for a final tournament: from
// 2024, "euro" gives 2028 and "wc" gives 2026. The qualifiers take the year before, so "qeuro"
// gives 2027. The exact names "qeuro" and "qjeuro" must be tested before the general "q" prefix,
// which would otherwise give them the "wc" cycle.
int32_t cupDefinitionYear(std::string_view id, int32_t seasonYear) {
    auto next = [&](int32_t slot) {
        int32_t y = seasonYear + 1;
        while (((y % 4) + 4) % 4 != slot) ++y;
        return y;
    };
    if (id == "euro") return next(0);
    if (id == "jeuro") return next(1);
    if (id == "wc") return next(2);
    if (id == "ca") return next(3);
    if (id == "qeuro") return next(0) - 1;
    if (id == "qjeuro") return next(1) - 1;
    if (id.starts_with("q")) return next(2) - 1;
    return 0;
}

// Returns the first item of each complete record, in file order and with duplicates kept.
std::vector<std::string> cupDefinitionIds(const fs::path& programFolder, const std::string& set) {
    const ListItems cups = readList(programFolder, setFolder(programFolder, set) / "cups.kvr");
    std::vector<std::string> ids;
    for (size_t g = 0; (g + 1) * kCupItems <= cups.items.size(); ++g)
        ids.push_back(cups.items[g * kCupItems]);
    return ids;
}

// Fills info in place and throws on the first error. By then some fields may already hold new
// values and others old ones, so info must not be used after a failure.
void loadCupDefinition(const World& w, const fs::path& programFolder, const std::string& id,
                       const std::string& set, TCupInfo& info) {
    const fs::path folder = setFolder(programFolder, set);
    const bool national = set == kNationalCupSet;

    // 1. The competition row.
    const ListItems cups = readList(programFolder, folder / "cups.kvr");
    // Points into cups.items, so cups has to stay alive and unchanged while row is used. The loop
    // stops at the first match, which wins over later duplicates, and accepts only complete
    // records, so row[0] to row[5] exist.
    const std::string* row = nullptr;
    for (size_t g = 0; (g + 1) * kCupItems <= cups.items.size() && !row; ++g)
        if (Text<10>(cups.items[g * kCupItems]).str() == id) row = &cups.items[g * kCupItems];
    if (!row) raise("Soutěž %s v souboru %s není", id, cups.shown);
    // Must precede the paths built below, where the id serves as a file name prefix and, for club
    // competitions, also as a folder name.
    checkPathComponent(id, "id soutěže");
    info.id = row[0];
    assignElided(info.name, row[1]);
    info.organiser = row[2];
    // The file names the main stage by id while TCupInfo holds its index, so the id is kept until
    // the stage loop meets it.
    const std::string mainStageId = row[3];
    info.holderKey = row[4];
    info.hostCountry = row[5];
    info.national = national;
    info.year = national ? cupDefinitionYear(id, w.baseYear + w.seasonIndex) : 0;

    // 2. The files of this competition.
    const fs::path base = definitionFolder(folder, id, national);
    auto file = [&](const char* suffix) { return base / (id + suffix); };

    // 3 and 4. Stages with their quota rows.
    const ListItems stages = readList(programFolder, file("stages.kvr"));
    const ListItems quotas = readList(programFolder, file("quotas.kvr"));
    // The caller may pass an info that was filled before. mainStage stays -1 when the item is
    // empty or matches no stage, and checkCupDefinition accepts that value.
    info.stages.clear();
    info.mainStage = -1;
    for (size_t g = 0; (g + 1) * kStageItems <= stages.items.size(); ++g) {
        const size_t at = g * kStageItems;
        TStage s;
        s.id = stages.items[at];
        if (!mainStageId.empty() && s.id.str() == mainStageId) {
            // The size before push_back is this stage's index, which must fit in int8_t. Index 127
            // is the last one allowed; the message counts from 1, so index 128 is reported as
            // stage 129 with a limit of 128.
            if (info.stages.size() > size_t(kSmallMax))
                raise("Hlavní fáze %s je %s. fází soutěže, smí být nanejvýš %s. fází (soubor %s)",
                      mainStageId, formatInt64(int64_t(info.stages.size()) + 1), formatInt64(kSmallMax + 1),
                      stages.shown);
            info.mainStage = int8_t(info.stages.size());
        }
        s.name = stages.items[at + 1];
        s.shortName = stages.items[at + 2];
        s.rounds = intItem(stages, at + 3, "počet kol");
        s.groups = smallItem(stages, at + 4, "počet skupin");
        // Only the exact text "A" turns the rule on; the writer stores an empty item for off.
        s.sameCountryRule = stages.items[at + 5] == "A";
        for (size_t m = 0; m < 5; ++m) s.money[m] = intItem(stages, at + 6 + m, "peníze");
        int64_t teams = 0;
        // The whole quota list is scanned for each stage, so rows of different stages may be
        // mixed, and rows of one stage keep their file order. A row whose id matches no stage is
        // passed over without its numbers being parsed.
        for (size_t q = 0; (q + 1) * kQuotaItems <= quotas.items.size(); ++q) {
            const size_t qa = q * kQuotaItems;
            if (quotas.items[qa] != s.id.str()) continue;
            TQuota row;
            row.source = quotas.items[qa + 1];
            row.kind = quotas.items[qa + 2];
            row.count = intItem(quotas, qa + 3, "počet týmů");
            row.place = smallItem(quotas, qa + 4, "místo");
            row.path = smallItem(quotas, qa + 5, "cesta");
            if (row.source != "reprenahr") teams += row.count;
            s.quotas.push_back(row);
        }
        // The 64-bit sum lets large counts add up without overflow before this test. It sees only
        // the total: counts of -2 and 10 pass as 8, and the negative row is reported later by
        // checkCupDefinition.
        if (teams < 0 || teams > INT32_MAX)
            raise("Fáze %s soutěže %s má počet týmů %s mimo rozsah 0..%s (soubor %s)", s.id.str(), id,
                  formatInt64(teams), formatInt64(int64_t(INT32_MAX)), quotas.shown);
        s.teamCount = int32_t(teams);
        info.stages.push_back(std::move(s));
    }

    // 5. Coefficient points of the continental club competitions.
    if (readsCoefficients(info)) {
        // Records are matched by stage id, so their order is free and a stage without one keeps
        // its default coefficients. Only items 0 to 3 of the six are used.
        const ListItems coeff = readList(programFolder, file("coeff.kvr"));
        for (size_t g = 0; (g + 1) * kCoeffItems <= coeff.items.size(); ++g)
            for (TStage& s : info.stages)
                if (s.id.str() == coeff.items[g * kCoeffItems]) {
                    // The inner message names the competition and stage but not the file, so it is
                    // thrown again with the file added. Its text goes in as an argument, not as
                    // the format, so a percent sign in it stays literal.
                    try {
                        assignStageCoefficient(info, s, s.coeffBonus, coeff.items[g * kCoeffItems + 1]);
                        assignStageCoefficient(info, s, s.coeffWin, coeff.items[g * kCoeffItems + 2]);
                        assignStageCoefficient(info, s, s.coeffDraw, coeff.items[g * kCoeffItems + 3]);
                    } catch (const Error& e) {
                        raise("%s (soubor %s)", e.what(), coeff.shown);
                    }
                }
    }

    // 6 and 7. Optional per-place coefficients and money of group stages.
    std::error_code ec;
    // With the error code argument a missing file simply yields false instead of an exception,
    // which is what makes this file and groupmoney.kvr optional.
    info.hasGroupCoeff = !national && fs::is_regular_file(file("groupcoeff.kvr"), ec);
    info.groupCoeff.clear();
    if (info.hasGroupCoeff) info.groupCoeff = readList(programFolder, file("groupcoeff.kvr")).items;
    info.hasGroupMoney = !national && fs::is_regular_file(file("groupmoney.kvr"), ec);
    info.groupMoney.clear();
    if (info.hasGroupMoney) {
        const ListItems money = readList(programFolder, file("groupmoney.kvr"));
        for (size_t i = 0; i < money.items.size(); ++i)
            info.groupMoney.push_back(intItem(money, i, "peníze"));
    }

    // Has to come last, since it looks at stages, quotas and coefficients together. Only the first
    // problem reaches the user here.
    const std::vector<std::string> problems = checkCupDefinition(info);
    if (!problems.empty()) raise("%s (soubor %s)", problems.front(), stages.shown);
}

void loadClubCupDefinition(const World& w, const fs::path& programFolder, const std::string& id,
                           TCupInfo& info) {
    loadCupDefinition(w, programFolder, id, kClubCupSet, info);
}

void loadNationalCupDefinition(const World& w, const fs::path& programFolder, const std::string& id,
                               TCupInfo& info) {
    loadCupDefinition(w, programFolder, id, kNationalCupSet, info);
}

// Writes the competitions in the layout loadCupDefinition reads. The last component of folder
// decides between the national and club layouts, so it must not end with a separator, which would
// make filename() empty.
void writeCupDefinitions(const fs::path& folder, const std::vector<TCupInfo>& definitions) {
    const bool national = folder.filename() == kNationalCupSet;
    fs::create_directories(folder);
    ArrayList cups;
    for (const TCupInfo& info : definitions) {
        const std::string id = checkPathComponent(info.id.str(), "id soutěže");
        const fs::path base = definitionFolder(folder, id, national);
        auto file = [&](const char* suffix) { return base / (id + suffix); };
        // Nothing of an earlier definition may stay behind to be read with this one.
        if (national) {
            // National competitions share one folder, so only this competition's own optional
            // files are removed; removing a missing file is not an error. The stage and quota
            // files are overwritten below.
            for (const char* suffix : {"coeff.kvr", "groupcoeff.kvr", "groupmoney.kvr"})
                fs::remove(file(suffix));
        } else if (fs::is_directory(fs::symlink_status(base))) {
            // A club competition has this folder to itself, so it goes as a whole. The status is
            // taken without following links, so a link at this path does not count as a directory
            // and is not removed.
            fs::remove_all(base);
        }
        fs::create_directories(base);

        // An index outside the stages, including -1, is written as an empty item, which loads back
        // as -1.
        const bool hasMain = info.mainStage >= 0 && size_t(info.mainStage) < info.stages.size();
        // The order must match row[0] to row[5] in loadCupDefinition.
        for (const std::string& item : {id, info.name.str(), info.organiser.str(),
                                        hasMain ? info.stages[size_t(info.mainStage)].id.str() : "",
                                        info.holderKey.str(), info.hostCountry.str()})
            cups.add(item);

        ArrayList stages, quotas, coeff;
        for (const TStage& s : info.stages) {
            // These six items and the money values after them form one stage record; the loader
            // expects 6 + 5 = 11 items, and any other number would shift all later records.
            for (const std::string& item :
                 {s.id.str(), s.name.str(), s.shortName.str(), std::to_string(s.rounds),
                  std::to_string(s.groups), std::string(s.sameCountryRule ? "A" : "")})
                stages.add(item);
            for (int32_t m : s.money) stages.addInt(m);
            for (const TQuota& q : s.quotas)
                for (const std::string& item :
                     {s.id.str(), q.source.str(), q.kind.str(), std::to_string(q.count),
                      std::to_string(q.place), std::to_string(q.path)})
                    quotas.add(item);
            // The two empty items pad the record to the six that the loader steps by. The list is
            // filled for every competition but written only when readsCoefficients holds.
            for (const std::string& item : {s.id.str(), s.coeffBonus.str(), s.coeffWin.str(),
                                            s.coeffDraw.str(), std::string(), std::string()})
                coeff.add(item);
        }
        writeStringListFile(stages, file("stages.kvr"));
        writeStringListFile(quotas, file("quotas.kvr"));
        if (readsCoefficients(info)) writeStringListFile(coeff, file("coeff.kvr"));
        if (!national && info.hasGroupCoeff) {
            ArrayList items;
            for (const std::string& c : info.groupCoeff) items.add(c);
            writeStringListFile(items, file("groupcoeff.kvr"));
        }
        if (!national && info.hasGroupMoney) {
            ArrayList items;
            for (int32_t m : info.groupMoney) items.addInt(m);
            writeStringListFile(items, file("groupmoney.kvr"));
        }
    }
    // Written after all the competitions' own files, so an exception before this point leaves the
    // previous cups.kvr in place. The new list contains only the competitions passed in.
    writeStringListFile(cups, folder / "cups.kvr");
}

// Neither throws for a bad definition nor changes it; an empty result means no problem was found.
// Problems come in a fixed order, main stage first, then stage by stage, then group places, and
// this decides which one loadCupDefinition reports.
std::vector<std::string> checkCupDefinition(const TCupInfo& info) {
    std::vector<std::string> problems;
    const std::string cup = "Soutěž " + competitionName(info);
    // -1 stands for no main stage and is accepted. A competition without stages gets its own
    // wording, because the general one would print the range 0..-1.
    if (info.mainStage < -1 || (info.mainStage >= 0 && size_t(info.mainStage) >= info.stages.size())) {
        if (info.stages.empty())
            problems.push_back(fmt::sprintf("%s: hlavní fáze má číslo %s, ale soutěž nemá žádnou fázi", cup,
                                            formatInt64(info.mainStage)));
        else
            problems.push_back(fmt::sprintf("%s: hlavní fáze má číslo %s, ale fáze soutěže mají čísla 0..%s",
                                            cup, formatInt64(info.mainStage),
                                            formatInt64(int64_t(info.stages.size()) - 1)));
    }
    for (size_t s = 0; s < info.stages.size(); ++s) {
        const TStage& stage = info.stages[s];
        const std::string where = definitionPlace(info, stage);
        // Compares only with earlier stages and stops at the first match, so three stages with the
        // same id give two problems, one for the second and one for the third.
        for (size_t t = 0; t < s; ++t)
            if (info.stages[t].id == stage.id) {
                problems.push_back(
                    fmt::sprintf("%s: fáze %s je uvedena víckrát", cup, quotedValue(stage.id.str())));
                break;
            }
        if (stage.quotas.empty()) problems.push_back(where + ": do fáze nevstupuje žádný řádek kvót");
        checkSmall(problems, where, "počet skupin", stage.groups);
        for (const TQuota& q : stage.quotas) {
            checkSmall(problems, where, "místo", q.place);
            checkSmall(problems, where, "cesta", q.path);
            if (q.count < 0)
                problems.push_back(fmt::sprintf("%s: řádek %s má záporný počet týmů %s", where,
                                                quotedValue(q.source.str() + "/" + q.kind.str()),
                                                formatInt64(q.count)));
        }
        // The group count selects the rules: zero means knock-out, and only a positive count
        // reaches checkGroups, which divides by it.
        if (stage.groups < 0)
            problems.push_back(
                fmt::sprintf("%s: počet skupin %s je záporný", where, formatInt64(stage.groups)));
        else if (stage.groups == 0)
            checkKnockOut(problems, where, stage);
        else
            checkGroups(problems, where, stage);
        for (const Text<3>* text : {&stage.coeffBonus, &stage.coeffWin, &stage.coeffDraw})
            checkCoefficient(problems, where, text->str());
    }
    // The loader copies these texts from groupcoeff.kvr unparsed, so their content is first
    // checked here. Places are counted from 1 in the message.
    for (size_t k = 0; k < info.groupCoeff.size(); ++k)
        checkCoefficient(problems, fmt::sprintf("%s, %s. místo ve skupině", cup, formatInt64(int64_t(k) + 1)),
                         info.groupCoeff[k]);
    return problems;
}

}  // namespace kvr
