/*
 * Puts scenario goals into words and checks them against the running career. A goal is a kind, a
 * parameter and a deadline, where a positive deadline means by the end of that season and a
 * negative one means in exactly that season. checkScenarioGoals sends each open goal through
 * goalMet, which passes the "soutez-" kinds on to competitionGoalMet; goals found met stay marked
 * in the world's scenario. The wording works before a career too, from the definitions in the
 * program folder, whereas the checks need a user team.
 */
#include "newgame/scenario_goals.h"

#include <fmt/printf.h>

#include "competitions/definitions.h"
#include "competitions/national_cup.h"
#include "competitions/registry.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/debug_log.h"
#include "world/formatting.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/scenario.h"
#include "world/ui_port.h"

namespace kvr {

namespace fs = std::filesystem;

namespace {

// Turns the converter's Error into false, so a malformed parameter makes a goal unmet instead of
// breaking off the check. `v` is then left unchanged.
bool parseNumber(const std::string& text, int64_t& v) {
    try {
        v = strToInt64(trim(text));
        return true;
    } catch (const Error&) {
        return false;
    }
}

// Any three characters followed by "pohar". The comparison is case-sensitive, so the code must
// already be in lower case.
bool isNationalCupCode(const std::string& code) {
    return code.size() == 8 && code.substr(3) == "pohar";
}

// The definition a "soutez-" goal names, before a game or in one; false when none is found.
bool goalCompetition(const World& w, const fs::path& programFolder, const TScenario& s,
                     const std::string& code, TCupInfo& info) {
    // Without a career there are no running cups to ask, so the definition is built from the
    // folder.
    if (w.userTeamSlot <= 0) {
        if (isNationalCupCode(code)) {
            // The cup is built from the league whose code is the same three characters plus "1":
            // "abcpohar" leads to "abc1".
            const std::string leagueCode = code.substr(0, 3) + "1";
            const int32_t l = leagueIndexByCode(leagueCode);
            if (l <= 0 || size_t(l) >= w.leagues.size()) return false;
            buildNationalCupInfo(w, programFolder, w.leagues[size_t(l)], info);
            // Set after the build, so that the scenario's name for the cup is the one that stays.
            info.name = scenarioNationalCupName(w, s, leagueCode);
            return true;
        }
        // Club cups are searched first, so they win should an id occur in both sets. The id is
        // passed on in its original case; only the comparison is in lower case.
        for (const std::string& id : cupDefinitionIds(programFolder, kClubCupSet))
            if (toLower(id) == code) {
                loadClubCupDefinition(w, programFolder, id, info);
                return true;
            }
        for (const std::string& id : cupDefinitionIds(programFolder, kNationalCupSet))
            if (toLower(id) == code) {
                loadNationalCupDefinition(w, programFolder, id, info);
                return true;
            }
        return false;
    }
    // In a career the competition's own object supplies the definition; a cup that is not there
    // makes the goal text fall back to its raw form.
    const TCup* cup = isNationalCupCode(code) ? w.nationalCup.get() : cupByCode(w, code);
    if (!cup) return false;
    info = cup->info;
    return true;
}

// An empty result means the goal cannot be put into words, and goalText then shows its raw fields.
// The sentence comes without its deadline, which goalText puts in front.
std::string plainGoalText(const World& w, const fs::path& programFolder, const TScenario& s,
                          const TScenarioGoal& g) {
    const std::string& p = g.parameter;
    if (g.kind == "penize") return fmt::sprintf("Navýšit konto klubu na %s€", formatThousands(trim(p)));
    if (g.kind == "travnik")
        return fmt::sprintf("Zvýšit kvalitu trávníku na úroveň %s", playerDisplayName(p));
    if (g.kind == "vybaveni")
        return fmt::sprintf("Zvýšit kvalitu vybavení stadionu na úroveň %s", playerDisplayName(p));
    if (g.kind == "kapacita") return fmt::sprintf("Postavit stadion s kapacitou alespoň %s míst", p);
    if (g.kind == "hrac") return fmt::sprintf("Přivést hráče jménem %s", playerDisplayName(p));
    if (g.kind == "tym") {
        // A national team's key is its country's code: it is no club.
        if (const int32_t c = countryIndex(p); c >= 0 && size_t(c) < w.countries.size())
            return fmt::sprintf("Být trenérem reprezentace země %s", w.countries[size_t(c)].name.str());
        const auto it = w.teamNames.find(toLower(p));
        if (it == w.teamNames.end()) return {};
        return fmt::sprintf("Být trenérem klubu %s", it->second);
    }
    if (g.kind == "zeme") {
        const int32_t c = countryIndex(p);
        if (c < 0 || size_t(c) >= w.countries.size()) return {};
        return fmt::sprintf("Být trenérem libovolného klubu v zemi %s", w.countries[size_t(c)].name.str());
    }
    if (!g.kind.starts_with("soutez-")) return {};
    // Skips the seven characters of "soutez-".
    const std::string code = toLower(g.kind.substr(7));
    const bool winner = toLower(p) == "vitez";
    if (leagueIndexByCode(code) > 0) {
        const std::string name = scenarioLeagueName(w, s, code);
        if (winner) return fmt::sprintf("Vyhrát soutěž %s", name);
        int64_t place = 0;
        // A leading minus asks for exactly that place: "-3" means third, while "3" means third or
        // better.
        const bool exact = p.starts_with("-");
        if (!parseNumber(exact ? p.substr(1) : p, place)) return {};
        // With a deadline the sentence continues after "Do konce 3. sezóny", which needs the
        // pronoun in front of the verb.
        if (g.deadline != 0)
            return exact ? fmt::sprintf("se umístit v soutěži %s na %d. místě", name, place)
                         : fmt::sprintf("se umístit v soutěži %s na %d. nebo lepším místě", name, place);
        return exact ? fmt::sprintf("Umístit se v soutěži %s na %d. místě", name, place)
                     : fmt::sprintf("Umístit se v soutěži %s na %d. nebo lepším místě", name, place);
    }
    TCupInfo info;
    if (!goalCompetition(w, programFolder, s, code, info)) return {};
    if (winner) return fmt::sprintf("Vyhrát soutěž %s", info.name.str());
    for (const TStage& st : info.stages)
        if (st.id.str() == toLower(p))
            return fmt::sprintf("Dojít v soutěži %s alespoň do fáze %s", info.name.str(), st.name.str());
    return {};
}

const Ttym* userTeam(const World& w) {
    if (w.userTeamSlot <= 0 || w.userTeamSlot > 25) return nullptr;
    return &w.leagueTeams[size_t(w.userTeamSlot)];
}

bool nationalCoach(const World& w) {
    return w.userTeamSlot == 25;
}

// The user's progress in a season entry: stage reached past the stage count, or a stage up to it
// with that id.
bool stageGoalMet(const TCup& cup, const TSeasonCupEntry& e, const std::string& p) {
    // `reached` is an index into the stages. With four stages, 2 means that stages 0 to 2 count,
    // while 4 lies past the last one and meets any stage goal, even one whose id is not in the
    // list.
    if (e.reached >= int32_t(cup.info.stages.size())) return true;
    for (int32_t i = 0; i <= e.reached && size_t(i) < cup.info.stages.size(); ++i)
        if (cup.info.stages[size_t(i)].id.str() == toLower(p)) return true;
    return false;
}

// The id must be above 0, so that a team without an id is not taken for the winner of a cup whose
// winner is still 0.
bool isWinner(const World& w, const TCup* cup) {
    const Ttym* t = userTeam(w);
    return cup && t && t->id > 0 && cup->data.winner == t->id;
}

// Any of the forms a stored name is written in: "Jan ,Novák*12", cut at its "*", and shown.
bool playerNameMatches(const std::string& stored, const std::string& name) {
    if (stored.empty()) return false;
    // Without a "*", find returns npos and the whole name is kept.
    const std::string cut = stored.substr(0, stored.find('*'));
    return stored == name || cut == name || playerDisplayName(stored) == name ||
           playerDisplayName(cut) == name;
}

bool goalMet(World& w, const TScenarioGoal& g) {
    const Ttym* t = userTeam(w);
    if (!t) return false;
    int64_t n = 0;
    if (g.kind == "travnik") return parseNumber(g.parameter, n) && t->pitch >= n;
    if (g.kind == "vybaveni") return parseNumber(g.parameter, n) && t->facilities >= n;
    if (g.kind == "kapacita") return parseNumber(g.parameter, n) && t->capacity >= n;
    if (g.kind == "penize") return parseNumber(g.parameter, n) && t->money >= n;
    if (g.kind == "tym") return toLower(g.parameter) == toLower(t->key.str());
    if (g.kind == "zeme") return toLower(g.parameter) == toLower(w.currentLeague.country.str());
    if (g.kind == "hrac") {
        for (int32_t s = 1; s <= kSquadSize; ++s) {
            const Thrac& p = t->players[size_t(s)];
            // The first player with a matching name decides; those after him are not looked at. He
            // counts only with a value above 50 and no loan matches.
            if (playerNameMatches(p.name, g.parameter)) return p.value > 50 && p.loanMatches == 0;
        }
        return false;
    }
    if (g.kind.starts_with("soutez-")) return competitionGoalMet(w, g.parameter, toLower(g.kind.substr(7)));
    return false;
}

void box(const std::string& text) {
    showMessageBox("Scénář", text, "OK");
}

}  // namespace

std::string goalText(const World& w, const fs::path& programFolder, const TScenario& s, size_t goal) {
    if (goal >= s.goals.size()) return {};
    const TScenarioGoal& g = s.goals[goal];
    std::string text;
    try {
        text = plainGoalText(w, programFolder, s, g);
    } catch (const std::exception& e) {
        debugLog({std::string("Cil scenare: ") + e.what()});
        text.clear();
    }
    // Covers both an unknown kind and an exception, so a broken scenario still shows something for
    // each goal.
    if (text.empty()) return fmt::sprintf("%s, %s, %d", g.kind, g.parameter, g.deadline);
    if (g.deadline > 0) return fmt::sprintf("Do konce %d. sezóny", g.deadline) + " " + lowerFirst(text);
    // The minus only marks the exact season: -3 reads "V 3. sezóně".
    if (g.deadline < 0) return fmt::sprintf("V %d. sezóně", -g.deadline) + " " + lowerFirst(text);
    return text;
}

// `p` is the goal's parameter and `c` the competition's code, which must come in lower case
// because it is compared with lowered codes.
bool competitionGoalMet(const World& w, const std::string& p, const std::string& c) {
    const Ttym* t = userTeam(w);
    if (!t) return false;
    const bool winner = toLower(p) == "vitez";
    if (c == toLower(w.currentLeague.code.str())) {
        // The table position counts only once the league's first stage is completed; until then
        // even a team in first place has not met the goal.
        if (nationalCoach(w) || !w.leagueCup || w.leagueCup->data.stages.empty() ||
            !w.leagueCup->data.stages[0].completed)
            return false;
        if (winner) return t->position == 1;
        int64_t n = 0;
        if (p.starts_with("-")) return parseNumber(p.substr(1), n) && t->position == n;
        return parseNumber(p, n) && t->position <= n;
    }
    const bool national = c == toLower(w.currentLeague.country.str()) + "pohar";
    if (national && nationalCoach(w)) return false;
    // The season's entries hold the national cup under "n", not under its country code.
    const std::string id = national ? std::string("n") : c;
    const int32_t e = seasonCupEntryIndex(w, id, w.seasonIndex);
    if (e < 0) return false;
    const TSeasonCupEntry& entry = w.seasons[size_t(w.seasonIndex)].cups[size_t(e)];
    const TCup* cup = cupByCode(w, id);
    if (!cup) return false;
    // Without a target or a reached stage there is no progress to compare. What still counts is
    // winning a cup that consists of one stage with two teams, since its only match decides it;
    // the national cup is excluded.
    if (!entry.targetSet || entry.reached < 0) {
        if (national) return false;
        return winner && cup->info.stages.size() == 1 && cup->info.stages[0].teamCount == 2 &&
               isWinner(w, cup);
    }
    if (winner) return isWinner(w, cup);
    return stageGoalMet(*cup, entry, p);
}

void checkScenarioGoals(World& w) {
    // Leaving when all goals are done keeps the closing message from appearing again on later
    // calls.
    if (!w.scenarioMode || allGoalsDone(w.scenario)) return;
    TScenario& s = w.scenario;
    const fs::path programFolder = programFolders().programFolder;
    // Deadlines count seasons from 1, seasonIndex from 0.
    const int32_t season = w.seasonIndex + 1;
    for (size_t i = 0; i < s.goals.size(); ++i) {
        TScenarioGoal& g = s.goals[i];
        // A goal for an exact season is tested in that season only: -3 is skipped unless
        // seasonIndex is 2.
        if (g.done || (g.deadline < 0 && -g.deadline != season)) continue;
        if (!goalMet(w, g)) continue;
        g.done = true;
        box(fmt::sprintf("Cíl scénáře splněn: %s", goalText(w, programFolder, s, i)));
    }
    if (allGoalsDone(s)) {
        // The folder identifies the scenario, and this test keeps it from being listed twice.
        if (!isScenarioFinished(w, s.folder)) {
            // Added in memory before writing, so a failed write costs only the file's update: the
            // error is reported and the congratulation still follows.
            w.finishedScenarios.push_back(s.folder);
            try {
                writeFinishedScenarios(fs::path(w.userFolder.str()), w.finishedScenarios);
            } catch (const std::exception& e) {
                box(fmt::sprintf("Seznam dokončených scénářů se nepodařilo uložit: %s", e.what()));
            }
        }
        if (s.continueAfter)
            box(fmt::sprintf(
                "Gratulujeme! Scénář %s byl úspěšně dokončen. Nyní můžete dále pokračovat v kariéře.",
                s.title));
        else
            box(fmt::sprintf(
                "Gratulujeme! Scénář %s byl úspěšně dokončen. Tímto úspěchem končí i vaše kariéra.",
                s.title));
        return;
    }
    // Reached only while some goal is still open, so a finished scenario is never reported as
    // failed.
    if (anyGoalFailed(w, s))
        box(fmt::sprintf(
            "Bohužel se scénář %s nepodařilo splnit včas a vaše kariéra tím končí. Snad se zadaří "
            "lépe příště!",
            s.title));
}

}  // namespace kvr
