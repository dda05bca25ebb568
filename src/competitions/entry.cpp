// Entering teams into a competition's stages by its quota rows: holders, hosts, national teams,
// domestic clubs, a country's continental qualifiers and teams leaving a stage.
#include <algorithm>

#include "competitions/cup.h"
#include "competitions/registry.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

// Narrows a value to the one byte that TTeamAndPath keeps for path, place and group. A value such
// as 200 raises here instead of wrapping to -56.
int8_t shortint(int32_t value, const char* what) {
    if (value < -128 || value > 127) raise("Range check error: %s %d", what, value);
    return int8_t(value);
}

// An unknown code raises, so callers use the result without a check. The reference points into
// w.countries and holds only while that vector is not resized.
const Tcountry& countryOfCode(const World& w, const std::string& code) {
    const int32_t c = countryIndex(code);
    if (c < 0 || size_t(c) >= w.countries.size()) raise("Item not in ID map: %s", code);
    return w.countries[size_t(c)];
}

// Takes the first candidate off the list; an empty list is a data fault the user is told about.
int32_t takeFirst(TIntegerArray& candidates, const std::string& cupName, const std::string& country) {
    // The exception leaves the caller in the middle of its quota rows, and teams entered before it
    // stay in their stages.
    if (candidates.empty()) {
        const std::string text = "Nedostatek tymu pro nasazeni: " + cupName + ", " + country;
        showMessageBox("Chyba", text, "OK");
        throw Error(text);
    }
    const int32_t first = candidates.front();
    candidates.erase(candidates.begin());
    return first;
}

// Moves the first occurrence of the team from the candidates to the end of the entered list.
void moveToEntered(TLeagueResult& pool, int32_t teamId) {
    // A team that is not among the candidates changes nothing, so it is not added to the entered
    // list either.
    const auto it = std::find(pool.candidates.begin(), pool.candidates.end(), teamId);
    if (it == pool.candidates.end()) return;
    pool.candidates.erase(it);
    pool.entered.push_back(teamId);
}

}  // namespace

// The entry methods here and advanceTeam put teams into a stage through this method. It returns
// true once the team is stored and false when the stage is full or already holds the team; a bad
// stage number or an oversized value raises before anything is changed.
bool TCup::addTeam(World& w, int32_t stage, int32_t teamId, int32_t path, int32_t place, int32_t group) {
    if (stage < 0 || size_t(stage) >= info.stages.size() || size_t(stage) >= data.stages.size())
        raise("Soutěž %s nemá fázi číslo %s", info.id.str(), formatInt64(stage));
    TTeamAndPath entry{teamId, shortint(path, "path"), shortint(place, "place"), shortint(group, "group")};
    // Place and group only have a meaning together, so without a group both are stored as 0. The
    // path is kept in either case.
    if (group <= 0) entry.place = entry.group = 0;
    TStageData& state = data.stages[size_t(stage)];
    const TStage& def = info.stages[size_t(stage)];
    // A full stage or a second entry of one team would leave the stage undrawable or overfull.
    if (int64_t(state.teams.size()) >= def.teamCount) {
        debugLog({"Plna faze:", info.id.str(), def.id.str(), std::to_string(teamId)});
        return false;
    }
    // Only this stage is searched, so the same team may still stand in another stage of the
    // competition.
    for (const TTeamAndPath& t : state.teams)
        if (t.teamId == teamId) {
            debugLog({"Tym uz ve fazi:", info.id.str(), def.id.str(), std::to_string(teamId)});
            return false;
        }
    state.teams.push_back(entry);

    // The team is stored by now, so each exit from here on returns true. What follows is
    // bookkeeping for the user's own team only.
    if (teamId <= 0 || teamId != userTeamId(w)) return true;
    if (messagesOn && messageCallback) {
        // The ids "n" and "l" silence only the second message; a national competition still
        // announces entry into its stage 0 whatever its id is.
        if (info.national && stage == 0)
            messageCallback(fmt::sprintf("Vaše země se kvalifikovala do soutěže %s", info.name.str()));
        else if (info.id != "n" && info.id != "l")
            messageCallback(fmt::sprintf("Váš tým se kvalifikoval v soutěži %s do fáze %s", info.name.str(),
                                         def.name.str()));
    }
    userTakesPart = true;
    const int32_t index = seasonCupEntryIndex(w, info.id.str(), w.seasonIndex);
    // Without an entry for this competition in the current season there is no target or reached
    // stage to record.
    if (index < 0) return true;
    TSeasonCupEntry& seasonEntry = w.seasons[size_t(w.seasonIndex)].cups[size_t(index)];
    const std::string& id = info.id.str();
    // The target is set once, at the first entry that finds targetSet still false. "p" gets none,
    // and a national competition gets one only when it is a qualification or "r".
    if (!seasonEntry.targetSet && id != "p" && (!info.national || isQualificationId(id) || id == "r"))
        setTarget(w, seasonEntry, stage);
    // Holds the stage entered last, not the highest one, so the order in which the user's team is
    // entered matters.
    if (!isQualificationId(id)) seasonEntry.reached = int8_t(stage);
    return true;
}

// Each matching "vitez" row tries to enter the team with that row's path. drawStage is called for
// each stage in turn, also where no row matched, and always after the rows of that stage.
void TCup::enterWinnerOf(World& w, const std::string& cupId, int32_t teamId) {
    for (size_t s = 0; s < info.stages.size(); ++s) {
        for (const TQuota& row : info.stages[s].quotas)
            if (row.kind == "vitez" && row.source.str() == cupId)
                addTeam(w, int32_t(s), teamId, row.path, 0, 0);
        drawStage(w, int32_t(s));
    }
}

// Uses the same row test as enterWinnerOf, so true means that enterWinnerOf would find at least
// one row for this cup. The two tests must change together.
bool TCup::takesWinnerOf(const std::string& cupId) const {
    for (const TStage& s : info.stages)
        for (const TQuota& row : s.quotas)
            if (row.kind == "vitez" && row.source.str() == cupId) return true;
    return false;
}

// Unlike enterWinnerOf, this only enters the team and draws no stage.
void TCup::enterHost(World& w, const std::string& source, int32_t teamId) {
    for (size_t s = 0; s < info.stages.size(); ++s)
        for (const TQuota& row : info.stages[s].quotas)
            if (row.kind == "host" && row.source.str() == source)
                addTeam(w, int32_t(s), teamId, row.path, 0, 0);
}

// Works from the last stage back to the first, so the best ranked countries get the latest stages.
// With two "top" rows in the last stage and three in the one before, order[0] and order[1] enter
// the last stage and order[2] to order[4] the earlier one.
void TCup::enterNationalTeams(World& w, const std::string& hostCountry, const TIntegerArray& ranking) {
    TIntegerArray order = ranking;
    const std::string host = toLower(hostCountry);
    // The host is taken out of the copied ranking so that no "top" row spends a place on it.
    // Indexes outside the country list are passed over here and raise only when a "top" row
    // reaches them.
    for (auto it = order.begin(); it != order.end(); ++it)
        if (*it >= 0 && size_t(*it) < w.countries.size() &&
            toLower(w.countries[size_t(*it)].code.str()) == host) {
            order.erase(it);
            break;
        }
    // These variables live across all stages: the ranking continues where the later stage stopped,
    // and a host row waits for a replacement row found in an earlier stage.
    size_t next = 0;
    bool hostMarked = false, haveReplacement = false;
    int32_t replacement = 0, replacementPath = 0;
    for (size_t s = info.stages.size(); s-- > 0;) {
        for (const TQuota& row : info.stages[s].quotas) {
            const std::string kind = row.kind.str();
            if (row.source == "repre" && kind == "top") {
                if (next >= order.size())
                    raise("Soutěž %s, fáze %s: víc řádků top, než je zemí v pořadí (%s)", info.id.str(),
                          info.stages[s].id.str(), formatInt64(int64_t(order.size())));
                // One "top" row takes exactly one country; row.count is not read here.
                const int32_t c = order[next++];
                if (c < 0 || size_t(c) >= w.countries.size()) raise("Index overflow index: %d", c);
                addTeam(w, int32_t(s), w.countries[size_t(c)].nationalTeamId, row.path, 0, 0);
            } else if (row.source == "repre") {
                // A row naming the host enters nobody and only asks for the replacement. An empty
                // host matches no row.
                if (!host.empty() && toLower(kind) == host)
                    hostMarked = true;
                else
                    addTeam(w, int32_t(s), countryOfCode(w, kind).nationalTeamId, row.path, 0, 0);
            } else if (row.source == "reprenahr") {
                // The kind of a "reprenahr" row is the country code of the replacement. When
                // several are read before one is used, the last one counts.
                replacement = countryOfCode(w, kind).nationalTeamId;
                replacementPath = row.path;
                haveReplacement = true;
            }
        }
        // Checked after all rows of the stage, so the order of the two rows within a stage does
        // not matter. If the host row stands in stage 2 and the replacement row in stage 0, the
        // replacement enters stage 0. Clearing both flags keeps it from being entered again in an
        // earlier stage.
        if (hostMarked && haveReplacement) {
            addTeam(w, int32_t(s), replacement, replacementPath, 0, 0);
            hostMarked = haveReplacement = false;
        }
        drawStage(w, int32_t(s));
    }
}

// With an empty ranking the first "top" row raises, so this suits competitions whose national
// teams are all named by code.
void TCup::enterNamedNationalTeams(World& w, const std::string& hostCountry) {
    enterNationalTeams(w, hostCountry, {});
}

// Builds one list of the country's teams in order of preference: league clubs by league and table
// row, then the other clubs, then the regional teams, with reserve teams left out. Only "top" rows
// take from that list; rows for regional teams and for a named league read their own sources.
void TCup::enterDomesticTeams(World& w, const Tcountry& country) {
    TIntegerArray candidates;
    for (int32_t l : country.leagues) {
        if (l <= 0 || size_t(l) >= w.leagues.size()) continue;
        const Tliga& league = w.leagues[size_t(l)];
        // Clubs are numbered from 1, and the second condition stops the loop when clubCount
        // exceeds the stored rows.
        for (int32_t row = 1; row <= league.clubCount && size_t(row) < league.clubs.size(); ++row)
            if (!isReserveTeam(league.clubs[size_t(row)].teamId))
                candidates.push_back(league.clubs[size_t(row)].teamId);
    }
    for (const auto& key : country.otherClubKeys)
        if (!hasReserveSuffix(key.str())) candidates.push_back(teamIndexByKey(key.str()));
    for (const TTeamDescriptor& d : country.regionalTeams)
        if (!isReserveTeam(d.id)) candidates.push_back(d.id);

    const std::string code = country.code.str();
    // Counts regional teams over all stages. After rows of 3 and 2 teams the next one is index 5,
    // and a country with only four regional teams raises at index 4, reported as number 5.
    size_t regional = 0;
    // Last stage first, so the front of the candidate list goes to the latest stage with a "top"
    // row.
    for (size_t s = info.stages.size(); s-- > 0;) {
        const TStage& stage = info.stages[s];
        for (const TQuota& row : stage.quotas) {
            if (row.source != "zeme") continue;
            const std::string kind = row.kind.str();
            if (kind == "top") {
                for (int32_t k = 0; k < row.count; ++k)
                    addTeam(w, int32_t(s), takeFirst(candidates, info.name.str(), code), 0, 0, 0);
            } else if (kind.find("rtymy") != std::string::npos) {
                for (int32_t k = 0; k < row.count; ++k, ++regional) {
                    if (regional >= country.regionalTeams.size())
                        raise("Soutěž %s, fáze %s: země %s nemá %s. regionální tým", info.name.str(),
                              stage.id.str(), code, formatInt64(int64_t(regional + 1)));
                    addTeam(w, int32_t(s), country.regionalTeams[regional].id, 0, 0, 0);
                }
            } else {
                // Any other kind is compared with the codes of the country's leagues, case
                // included. If no league has that code, the row enters nobody and raises nothing.
                for (int32_t l : country.leagues) {
                    if (l <= 0 || size_t(l) >= w.leagues.size() || w.leagues[size_t(l)].code.str() != kind)
                        continue;
                    const Tliga& league = w.leagues[size_t(l)];
                    // Since clubs start at index 1, a row for 16 clubs needs at least 17 stored
                    // elements. The check runs before the first club is entered, and std::max
                    // keeps a negative count from becoming a huge size_t.
                    if (row.count > league.clubCount || size_t(std::max(row.count, 0)) >= league.clubs.size())
                        raise("Soutěž %s, fáze %s: liga %s má klubů: %s, řádek jich chce %s", info.name.str(),
                              stage.id.str(), kind, formatInt64(league.clubCount), formatInt64(row.count));
                    for (int32_t r = 1; r <= row.count; ++r)
                        addTeam(w, int32_t(s), league.clubs[size_t(r)].teamId, 0, 0, 0);
                }
            }
        }
        drawStage(w, int32_t(s));
    }
}

// The pool is changed as teams are used: they leave the candidates, are noted in entered, and
// cupWinner drops to 0 once the winner is placed. The next competition given the same pool
// therefore starts from what is left.
void TCup::enterCountryQualifiers(World& w, TLeagueResult& pool) {
    const std::string country = toLower(pool.country.str());
    auto namesPool = [&](const TQuota& row) {
        if (row.source != "pohar" && row.source != "liga") return false;
        if (toLower(row.kind.str()) == country) return true;
        // A row may name the pool by coefficient rank instead of by country code. Results of 0 or
        // less never match, even when pool.rank has the same value.
        const int32_t rank = coefficientRankOfKind(row.kind.str());
        return rank > 0 && rank == pool.rank;
    };
    // The pool shared by the season's competitions loses whoever this one has entered already (its
    // holder), also where no row of it names the pool: the next competition would take him again.
    for (const TStageData& s : data.stages)
        for (const TTeamAndPath& t : s.teams) {
            if (t.teamId == pool.cupWinner) pool.cupWinner = 0;
            moveToEntered(pool, t.teamId);
        }
    bool concerned = false;
    for (const TStage& s : info.stages)
        for (const TQuota& row : s.quotas) concerned = concerned || namesPool(row);
    // Returning here skips the draw, but the pool has already lost this competition's teams.
    if (!concerned) return;

    const std::string code = pool.country.str();
    // Goes from the last stage to the first, so the best candidates reach the latest stages. With
    // candidates A, B, C, a "liga" row for one team in the last stage takes A and a row for two in
    // the stage before takes B and C.
    for (size_t s = info.stages.size(); s-- > 0;) {
        for (const TQuota& row : info.stages[s].quotas) {
            if (!namesPool(row)) continue;
            if (row.source == "pohar") {
                // A "pohar" row places one team and ignores row.count. Once the cup winner is used
                // or unknown, the place passes to the first candidate.
                if (pool.cupWinner > 0) {
                    addTeam(w, int32_t(s), pool.cupWinner, row.path, 0, 0);
                    // Must run before cupWinner is cleared, because it still needs the id;
                    // otherwise the winner could be taken again as a league candidate.
                    moveToEntered(pool, pool.cupWinner);
                    pool.cupWinner = 0;
                } else {
                    const int32_t team = takeFirst(pool.candidates, info.name.str(), code);
                    addTeam(w, int32_t(s), team, row.path, 0, 0);
                    pool.entered.push_back(team);
                }
                continue;
            }
            for (int32_t k = 0; k < row.count; ++k) {
                const int32_t team = takeFirst(pool.candidates, info.name.str(), code);
                addTeam(w, int32_t(s), team, row.path, 0, 0);
                pool.entered.push_back(team);
                // A winner who gets in through a league place frees the cup place. With winner 7
                // and candidates 7 and 9, a "liga" row takes 7 and a later "pohar" row takes 9.
                if (team == pool.cupWinner) pool.cupWinner = 0;
            }
        }
        drawStage(w, int32_t(s));
    }
}

// In rows fed by another stage, source holds the competition id and kind the stage id; both must
// match exactly, case included.
bool rowNamesStage(const TQuota& row, std::string_view cupId, std::string_view stageId) {
    return row.source == cupId && row.kind == stageId;
}

// Looks for the quota row fed by the given stage and place, starting just after lastFullStage(),
// and enters the team in the first one that accepts it. False means that no row took the team.
bool TCup::advanceTeam(World& w, const std::string& cupId, const std::string& stageId, int32_t place,
                       int32_t teamId, int32_t group) {
    int32_t passed = 0;
    for (size_t s = size_t(lastFullStage() + 1); s < info.stages.size(); ++s)
        for (const TQuota& row : info.stages[s].quotas) {
            if (!rowNamesStage(row, cupId, stageId) || row.place != place) continue;
            // Spreads groups over several matching rows that carry a path. With rows of count 1,
            // group 3 skips the first (1+0 < 3) and the second (1+1 < 3) and enters by the third
            // (1+2 = 3). The skipped count runs on across stages.
            if (group > 1 && row.path != 0 && row.count + passed < group) {
                ++passed;
                continue;
            }
            // A full stage refuses the team; the next matching row may still take it.
            if (!addTeam(w, int32_t(s), teamId, row.path, row.place, group)) continue;
            drawStage(w, int32_t(s));
            return true;
        }
    return false;
}

}  // namespace kvr
