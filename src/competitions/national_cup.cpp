/*
 * Turns a league or the items of a cup file into a competition definition, and checks a cup
 * definition against its country. buildNationalCupInfo reads the file and hands the items to
 * nationalCupFromItems, which carries a team count from round to round: half go on, newcomers
 * join, and after the last item halving stages follow down to two teams. Some files that do not
 * add up still parse, so checkNationalCupInfo has to run on the finished definition; it needs the
 * country's leagues and teams in the world, and gathers its problems in one list instead of
 * raising.
 */
#include "competitions/national_cup.h"

#include <map>
#include <set>

#include "core/error.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/io/data_file_error.h"
#include "world/io/list_file.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/money.h"

namespace fs = std::filesystem;

namespace kvr {
namespace {

constexpr int32_t kTopLeaguePrize = 2000000;
constexpr int32_t kLowerLeaguePrize = 100000;

TStage knockOutStage(const std::string& id, const std::string& name, const std::string& shortName,
                     int32_t teams) {
    TStage s;
    s.id = id;
    s.name = name;
    s.shortName = shortName;
    s.rounds = 1;
    s.teamCount = teams;
    return s;
}

// The winners of the previous stage, when it had any.
void addWinnersRow(TStage& stage, const std::vector<TStage>& stages, int32_t winners) {
    if (winners <= 0 || stages.empty()) return;
    TQuota q;
    // "n" is the id nationalCupFromItems gives this cup, so source and kind together point at the
    // stage just before, which must already be in `stages`.
    q.source = "n";
    q.kind = stages.back().id.str();
    q.count = winners;
    stage.quotas.push_back(q);
}

// The entrants the domestic entry would hand each row, stages from the last one back: "top" rows
// the next of the league clubs, the country's clubs abroad and its regional teams (reserve teams
// left out), "rtymy" rows the next regional teams, a league's row its first clubs. A team two rows
// take enters twice: the stage it enters second never fills.
std::vector<std::string> rowsTakingOneTeamTwice(const World& w, const Tcountry& country,
                                                const TCupInfo& info) {
    const std::string c = country.code.str();
    std::vector<std::string> candidates;
    auto leagueOf = [&](const std::string& code) -> const Tliga* {
        for (int32_t l : country.leagues)
            if (l > 0 && size_t(l) < w.leagues.size() && w.leagues[size_t(l)].code.str() == code)
                return &w.leagues[size_t(l)];
        return nullptr;
    };
    // Entrants are compared as text, so a club must look the same coming from a "top" row and from
    // a league row: club 3 of a league coded X is "X#3" in both.
    auto leagueClub = [](const Tliga& league, int32_t row) {
        return league.code.str() + "#" + std::to_string(row);
    };
    for (int32_t l : country.leagues) {
        if (l <= 0 || size_t(l) >= w.leagues.size()) continue;
        const Tliga& league = w.leagues[size_t(l)];
        for (int32_t row = 1; row <= league.clubCount && size_t(row) < league.clubs.size(); ++row) {
            const TLeagueClub& club = league.clubs[size_t(row)];
            if (!hasReserveSuffix(club.key.str()) && !isReserveTeamName(club.name.str()))
                candidates.push_back(leagueClub(league, row));
        }
    }
    for (const auto& key : country.otherClubKeys)
        if (!hasReserveSuffix(key.str())) candidates.push_back("klub " + key.str());
    // The number is the position in regionalTeams with reserve teams counted, so that it agrees
    // with the numbers the "rtymy" rows take below.
    for (size_t i = 0; i < country.regionalTeams.size(); ++i)
        if (!isReserveTeamName(country.regionalTeams[i].name.str()))
            candidates.push_back("regio " + std::to_string(i));

    std::map<std::string, std::string> takenBy;  // entrant -> the row that took it
    std::set<std::pair<std::string, std::string>> reported;
    std::vector<std::string> problems;
    // Both counters run on through all stages: a later row of the same kind continues where the
    // one before stopped.
    size_t next = 0, regional = 0;
    // Remembers which row took an entrant first. Two rows sharing several teams are reported once:
    // if "top 4" takes a league's first four clubs and an earlier stage takes that league's first
    // 10, four clubs clash but one problem is added.
    auto take = [&](const std::string& entrant, const std::string& row) {
        const auto [it, fresh] = takenBy.emplace(entrant, row);
        if (fresh || it->second == row || !reported.emplace(it->second, row).second) return;
        problems.push_back(fmt::sprintf("%s pohár: %s a %s berou tytéž týmy", c, it->second, row));
    };
    for (size_t s = info.stages.size(); s-- > 0;) {
        const TStage& stage = info.stages[s];
        for (const TQuota& q : stage.quotas) {
            if (q.source != "zeme") continue;
            const std::string kind = q.kind.str();
            const std::string row =
                fmt::sprintf("řádek \"%s %s\" kola %s", kind, formatInt64(q.count), stage.id.str());
            if (kind == "top") {
                for (int32_t k = 0; k < q.count && next < candidates.size(); ++k)
                    take(candidates[next++], row);
            } else if (kind.find("rtymy") != std::string::npos) {
                // The numbers may run past the country's last team. They are only compared as text
                // here, and checkNationalCupInfo reports the shortage from its own totals.
                for (int32_t k = 0; k < q.count; ++k) take("regio " + std::to_string(regional++), row);
            } else if (const Tliga* league = leagueOf(kind)) {
                // A league row starts from the league's first club each time, unlike the other two
                // kinds. Asking for more clubs than the league has is reported elsewhere, hence
                // the cap.
                for (int32_t r = 1; r <= std::min(q.count, league->clubCount); ++r)
                    take(leagueClub(*league, r), row);
            }
        }
    }
    return problems;
}

}  // namespace

void buildLeagueCupInfo(const Tliga& league, TCupInfo& definition) {
    definition = TCupInfo{};
    definition.id = "l";
    definition.name = league.name.str();
    definition.organiser = league.country.str();
    definition.mainStage = 0;
    TStage s;
    s.name = "Liga";
    s.teamCount = league.clubCount;
    s.rounds = leagueRoundCount(league);
    s.groups = 1;
    TQuota q;
    q.source = "zeme";
    q.kind = league.code.str();
    q.count = league.clubCount;
    s.quotas.push_back(q);
    definition.stages.push_back(s);
}

// Reads each round as a number of newcomers, then pairs of kind and count until that many have
// entered, or "end". b holds the team count of the stage before and r the number of the next
// round. With 32 newcomers and then 16, the first round has 32 teams and the second 16 winners
// plus 16 newcomers, again 32; the halving then adds stages of 16, 8, 4 and 2.
void nationalCupFromItems(const World& w, const Tliga& league, const std::vector<std::string>& items,
                          const std::string& fileName, TCupInfo& definition) {
    definition = TCupInfo{};
    definition.id = "n";
    // The league's cup name goes before the file's first item. That item is passed over as a name
    // either way, since reading starts at item 1.
    definition.name =
        league.cupName.empty() ? (items.empty() ? std::string() : items[0]) : league.cupName.str();
    definition.organiser = league.country.str();
    auto number = [&](size_t i, const char* what) {
        try {
            return strToInt(trim(items[i]));
        } catch (const std::exception&) {
            raise("Položka %s %s (%s) není celé číslo (soubor %s)", formatInt64(int64_t(i + 1)),
                  quotedValue(items[i]), what, fileName);
        }
    };
    auto endsInRound = [&](int32_t round) {
        raise("Soubor %s končí uprostřed kola %s", fileName, formatInt64(round));
    };

    int32_t b = 0, r = 1;
    size_t i = 1;
    while (i < items.size()) {
        const std::string& item = items[i];
        // Skipped only between rounds: inside a round the same item would be read as a team kind
        // or a count.
        if (item.empty() || item[0] == '-') {
            ++i;
            continue;
        }
        if (item[0] == '$') {
            if (item == "$doma=vyssi") definition.homeRule = 1;
            if (item == "$doma=nizsi") definition.homeRule = 2;
            ++i;
            continue;
        }
        const int32_t n = number(i++, "počet týmů kola");
        // A zero before the first round would make a stage without teams. Later a zero is kept, as
        // a round can consist of winners alone.
        if (b == 0 && n == 0) continue;
        const int32_t winners = b / 2;
        b = winners;
        TStage s = knockOutStage("kolo" + std::to_string(r), fmt::sprintf("%d. %s", r, "kolo"),
                                 std::to_string(r) + ".", 0);
        addWinnersRow(s, definition.stages, winners);
        if (i < items.size() && items[i] == "end") {
            // A round without newcomers; the item after "end" is not used.
            if (i + 1 >= items.size()) endsInRound(r);
            // Passes "end" and the item behind it, so both have to be there. The number n adds no
            // teams in this case, and mainStage stays where it was.
            i += 2;
            s.teamCount = b;
        } else {
            s.teamCount = b + n;
            // Winners count as entered already, so the pairs need to bring only the newcomers. A
            // last pair may overshoot; rows and teamCount then differ, which checkNationalCupInfo
            // reports.
            int64_t entered = b;
            while (entered < int64_t(b) + n) {
                if (i >= items.size()) endsInRound(r);
                // In a first round announcing 16 teams with pairs for 10, teamCount stays 16 while
                // the rows give 10, and the check names both numbers.
                if (items[i] == "end") {  // the pairs end early: the stage cannot fill
                    ++i;
                    break;
                }
                if (i + 1 >= items.size()) endsInRound(r);
                TQuota q;
                q.source = "zeme";
                q.kind = items[i];
                q.count = number(i + 1, "počet klubů");
                i += 2;
                entered += q.count;
                s.quotas.push_back(q);
            }
            b = s.teamCount;
            // Moves on with each round read this way, so it ends at the last of them. The cap
            // keeps the index within int8_t.
            definition.mainStage = int8_t(std::min<size_t>(definition.stages.size(), 127));
        }
        definition.stages.push_back(s);
        ++r;
    }
    // Halves until two teams or fewer are left; a file whose own rounds already end there gets no
    // further stage.
    while (b > 2) {
        const int32_t t = b / 2;
        TStage s;
        switch (t) {
            case 2:
                s = knockOutStage("finale", "Finále", "F", t);
                break;
            case 4:
                s = knockOutStage("2finale", "Semifinále", "SF", t);
                break;
            case 8:
                s = knockOutStage("4finale", "Čtvrtfinále", "ČF", t);
                break;
            case 16:
                s = knockOutStage("8finale", "Osmifinále", "OF", t);
                break;
            case 32:
                s = knockOutStage("kolo" + std::to_string(r), "Šestnáctifinále", "ŠF", t);
                break;
            default:
                s = knockOutStage("kolo" + std::to_string(r), fmt::sprintf("%d. %s", r, "kolo"),
                                  std::to_string(r) + ".", t);
        }
        addWinnersRow(s, definition.stages, t);
        definition.stages.push_back(s);
        ++r;
        b = t;
    }

    // Prize money: the final's winner and finalists most, each earlier round half the next.
    auto& stages = definition.stages;
    const int32_t n = int32_t(stages.size());
    if (n == 0) return;
    const int32_t x =
        scaleByTopLeagueRatio(w, league, league.level == 1 ? kTopLeaguePrize : kLowerLeaguePrize);
    stages[size_t(n - 1)].money[0] = x;
    stages[size_t(n - 1)].money[1] = x;
    if (n >= 2) stages[size_t(n - 2)].money[0] = x;
    // Runs backwards because each amount comes from the stage after it. With x = 2000000 and seven
    // stages, stage 5 has 2000000, stage 4 1000000 and so on down to 125000 in stage 1; stage 0
    // gets nothing.
    for (int32_t k = n - 3; k >= 1; --k) stages[size_t(k)].money[0] = stages[size_t(k + 1)].money[0] / 2;
}

fs::path nationalCupFile(const World& w, const Tliga& league) {
    const std::string ccc = toLower(league.country.str());
    checkPathComponent(ccc, "kód země");
    return fs::path("update") / checkPathComponent(w.teamFolderName.str(), "složka týmů") / ccc /
           (ccc + "pohar.kvr");
}

void buildNationalCupInfo(const World& w, const fs::path& programFolder, const Tliga& league,
                          TCupInfo& definition) {
    const fs::path file = nationalCupFile(w, league);
    const fs::path path = programFolder / file;
    const std::string shown = file.generic_string();
    const std::vector<std::string> items =
        inDataFile(programFolder, path, [&] { return readStringListFile(path).items(); });
    nationalCupFromItems(w, league, items, shown, definition);
}

std::vector<std::string> checkNationalCupInfo(const World& w, const Tcountry& country, const TCupInfo& info) {
    std::vector<std::string> problems;
    const std::string c = country.code.str();
    const auto& stages = info.stages;
    const int32_t n = int32_t(stages.size());
    if (n < 6 || n > 9) problems.push_back(c + " nevychazi na 7 - 10 kol");
    // The last four stages are counted from the end. The test for a negative index comes first, so
    // a cup with fewer stages is reported without reading outside the list.
    struct Last {
        int32_t fromEnd, teams;
        const char* text;
    } const last[] = {{4, 16, " poharove osmifinale nevychazi na 16 tymu"},
                      {3, 8, " poharove ctvrtfinale nevychazi na 8 tymu"},
                      {2, 4, " poharove semifinale nevychazi na 4 tymy"},
                      {1, 2, " poharove finale nevychazi na 2 tymy"}};
    for (const Last& l : last)
        if (n - l.fromEnd < 0 || stages[size_t(n - l.fromEnd)].teamCount != l.teams)
            problems.push_back(c + l.text);

    int64_t clubs = 0, others = 0;
    for (int32_t l : country.leagues)
        if (l > 0 && size_t(l) < w.leagues.size()) clubs += w.leagues[size_t(l)].clubCount;
    others = int64_t(country.otherClubKeys.size());
    const int64_t regional = int64_t(country.regionalTeams.size());
    int64_t topRows = 0, regionalRows = 0;
    for (const TStage& s : stages) {
        const std::string id = s.id.str();
        if (s.teamCount % 2 != 0)
            problems.push_back(
                fmt::sprintf("%s pohár: kolo %s má lichý počet týmů (%s)", c, id, formatInt64(s.teamCount)));
        // Rows of every source count, the winners of the previous stage included, because together
        // they must fill the stage exactly.
        int64_t rows = 0;
        for (const TQuota& q : s.quotas) {
            rows += q.count;
            if (q.source != "zeme") continue;
            const std::string kind = q.kind.str();
            if (kind == "top") {
                topRows += q.count;
            } else if (kind.find("rtymy") != std::string::npos) {
                regionalRows += q.count;
            } else {
                // Any other kind is taken for a league code, so a misspelt "top" shows up as a
                // league the country does not have.
                const Tliga* league = nullptr;
                for (int32_t l : country.leagues)
                    if (l > 0 && size_t(l) < w.leagues.size() && w.leagues[size_t(l)].code.str() == kind)
                        league = &w.leagues[size_t(l)];
                if (!league)
                    problems.push_back(
                        fmt::sprintf("%s pohár: kolo %s bere kluby ligy %s, kterou země nemá", c, id, kind));
                else if (q.count > league->clubCount)
                    problems.push_back(fmt::sprintf("%s pohár: kolo %s chce klubů ligy %s: %s, ta jich má %s",
                                                    c, id, kind, formatInt64(q.count),
                                                    formatInt64(league->clubCount)));
            }
        }
        if (rows != s.teamCount)
            problems.push_back(fmt::sprintf("%s pohár: řádky kola %s dají týmů: %s, kolo jich má mít %s", c,
                                            id, formatInt64(rows), formatInt64(s.teamCount)));
    }
    for (const std::string& p : rowsTakingOneTeamTwice(w, country, info)) problems.push_back(p);
    if (regionalRows > regional)
        problems.push_back(fmt::sprintf("%s pohár: chce regionálních týmů: %s, země jich má %s", c,
                                        formatInt64(regionalRows), formatInt64(regional)));
    if (topRows > clubs + others + regional)
        problems.push_back(fmt::sprintf("%s pohár: chce nejlepších týmů: %s, země jich má %s", c,
                                        formatInt64(topRows), formatInt64(clubs + others + regional)));
    return problems;
}

}  // namespace kvr
