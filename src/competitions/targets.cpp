// The board's targets in the competitions the user's team plays: a stage to reach, a place in the
// friendly league or a qualification outcome, by how many entered teams are stronger.
#include <algorithm>
#include <deque>
#include <set>

#include "competitions/cup.h"
#include "competitions/registry.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/lookups.h"
#include "world/strength.h"
#include "world/ui_port.h"

namespace kvr {
namespace {

// The confederation code of the user's country, lower case; empty when unknown.
std::string userRegionCode(const World& w) {
    const int32_t c = countryIndex(w.currentLeague.country.str());
    if (c < 0 || size_t(c) >= w.countries.size()) return std::string();
    const int32_t r = w.countries[size_t(c)].region;
    if (r < 0 || size_t(r) >= w.regions.size()) return std::string();
    return toLower(w.regions[size_t(r)].code.str());
}

// Returns 0 when the country is not found, the value retargetUserSeason rules out with user > 0
// before it compares teams.
int32_t userNationalTeamId(const World& w) {
    const int32_t c = countryIndex(w.currentLeague.country.str());
    return c >= 0 && size_t(c) < w.countries.size() ? w.countries[size_t(c)].nationalTeamId : 0;
}

// The comparison is strict, so a team of equal strength is not stronger. setTarget relies on this:
// it counts over every listed team without skipping the user's own.
bool isStronger(int32_t teamId, int32_t userStrength) {
    return teamStrengthById(teamId) > userStrength;
}

}  // namespace

// Adds the competition's entry to the season and, when the entrants are already known, sets its
// target at once. A qualification is entered only in a national season and only when its organiser
// is the user's confederation. Other competitions get an entry even if the user's team does not
// play, just without a target; refreshTarget can fill it in later.
void TCup::registerForSeason(World& w, Tsezona& season) {
    const std::string& id = info.id.str();
    if (isQualificationId(id) && (!season.national || toLower(info.organiser.str()) != userRegionCode(w)))
        return;
    season.cups.push_back(TSeasonCupEntry{});
    season.cups.back().cupId = id;
    // Only for national competitions is userTakesPart worked out anew here, from the teams of the
    // first stage; for the others the flag keeps the value it had before the call.
    if (info.national) {
        const int32_t team = userNationalTeamId(w);
        userTakesPart = false;
        if (season.national && !data.stages.empty())
            for (const TTeamAndPath& t : data.stages[0].teams)
                userTakesPart = userTakesPart || t.teamId == team;
    }
    // Marking the target as set without computing one makes refreshTarget pass this entry by.
    if (id == "p") {
        season.cups.back().targetSet = true;
        return;
    }
    if (id != "l" && userTakesPart && !data.stages.empty() && data.stages[0].teams.size() > 1)
        setTarget(w, season.cups.back(), 0);
}

// Sends "r" and the qualifications to their own rules and sets a stage target for the rest. In
// targetStage, 0 means no stage is demanded, 1 up to the last index names a stage, and the number
// of stages means winning. Each early return before targetSet leaves the entry open, so a later
// refreshTarget tries again.
void TCup::setTarget(World& w, TSeasonCupEntry& entry, int32_t /*stage*/) {
    const std::string& id = info.id.str();
    if (id == "r") return setLeagueTarget(w, entry);
    if (isQualificationId(id)) return setQualificationTarget(w, entry);
    if (id == "esu" || id == "rsu") return;
    const int32_t user = userTeamId(w);
    // The stages are walked in order, so the last one that lists the team remains.
    int32_t reached = -1;
    for (size_t s = 0; s < data.stages.size(); ++s)
        for (const TTeamAndPath& t : data.stages[s].teams)
            if (t.teamId == user) reached = int32_t(s);
    // No target until a stage holds the user's team.
    if (user <= 0 || reached < 0) return;
    entry.targetSet = true;
    entry.reached = int8_t(reached);
    const int32_t userStrength = teamStrengthById(user);
    int32_t stronger = 0;
    for (const TStageData& s : data.stages)
        for (const TTeamAndPath& t : s.teams) stronger += isStronger(t.teamId, userStrength) ? 1 : 0;

    const int32_t stages = int32_t(info.stages.size());
    int32_t target = 0;
    std::string text;
    if (stronger <= 1) {
        target = stages;
    } else {
        // Walks back from the last stage while d, the number of stronger teams tolerated, grows by
        // half the size of the stage before. With stages of 16, 8, 4 and 2 teams and 6 stronger
        // ones, 6 * 0.8 = 4.8 fails against 2 and 4 but passes against 8, so the target is stage
        // 1. Stage 0 is not tried: if nothing fits, the target stays 0.
        int32_t d = 2;
        for (int32_t s = stages - 1; s >= 1; --s) {
            // The strength test comes first because stageReachable can show a message box when it
            // fails.
            if (stronger * 0.8 < d && stageReachable(w, reached, s)) {
                // A stage already reached is no target, so the next one is taken; from the last
                // stage that gives the number of stages, which means winning.
                target = s <= reached ? reached + 1 : s;
                break;
            }
            const int32_t before = info.stages[size_t(s - 1)].teamCount;
            if (d != before) d += before / 2;
        }
    }
    // This case must come before the lookup of the stage's name, since the number of stages is one
    // past the last index.
    if (target >= stages) {
        target = stages;
        text = "Vítěz";
    } else if (target > 0) {
        text = info.stages[size_t(target)].name.str();
    } else {
        text = "Pokus o překvapení";
    }
    // The field holds eight bits, hence the cap at 127.
    entry.targetStage = int8_t(std::min(target, 127));
    if (!messagesOn || !messageCallback) return;
    if (id == "n")
        messageCallback(fmt::sprintf("Cíl v národním poháru: %s", text));
    else
        messageCallback(fmt::sprintf("Cíl v soutěži %s: %s", info.name.str(), text));
}

// Here targetStage is a place in the table, not a stage: one better than the count of stronger
// teams, itself one better than the expected finish, would give. With 16 teams and 5 stronger, 5 <
// 13 asks for 4th place; from 13 stronger teams on it is 0, with no place demanded.
void TCup::setLeagueTarget(World& w, TSeasonCupEntry& entry) {
    entry.targetSet = true;
    entry.reached = 0;
    const int32_t user = userTeamId(w);
    const int32_t userStrength = user > 0 ? teamStrengthById(user) : 0;
    int32_t stronger = 0, teams = 0;
    if (!data.stages.empty()) {
        teams = int32_t(data.stages[0].teams.size());
        for (const TTeamAndPath& t : data.stages[0].teams)
            stronger += t.teamId != user && isStronger(t.teamId, userStrength) ? 1 : 0;
    }
    std::string text;
    if (stronger <= 1) {
        entry.targetStage = 1;
        text = "Vítěz";
    } else if (stronger < teams - 3) {
        entry.targetStage = int8_t(std::min(stronger - 1, 127));
        text = fmt::sprintf("%d. %s", stronger - 1, "místo");
    } else {
        entry.targetStage = 0;
        text = "Pokus o překvapení";
    }
    if (messagesOn && messageCallback)
        messageCallback(fmt::sprintf("Cíl v soutěži %s: %s", info.name.str(), text));
}

// Here targetStage is a grade of demand from 1, the strictest, to 3, and indexes the texts below.
// It compares the stronger rivals with the places one group or tie offers.
void TCup::setQualificationTarget(World& w, TSeasonCupEntry& entry) {
    if (info.stages.empty() || data.stages.empty()) return;
    const int32_t user = userTeamId(w);
    // The teams the user's team competes with for the places: its group, or its tie when the first
    // stage is a knock-out round.
    std::vector<int32_t> rivals;
    int32_t groups = info.stages[0].groups;
    const TStageData& first = data.stages[0];
    if (groups > 0) {
        for (const TGrp& g : first.groups)
            if (std::any_of(g.rows.begin(), g.rows.end(),
                            [&](const TGroupRow& r) { return r.teamId == user; }))
                for (const TGroupRow& r : g.rows) rivals.push_back(r.teamId);
    } else {
        // Each tie of a knock-out round counts as a group of two. The minimum of 1 keeps the
        // division by groups below from dividing by zero.
        groups = std::max<int32_t>(info.stages[0].teamCount / 2, 1);
        if (!first.rounds.empty())
            for (const Tzps& m : first.rounds[0])
                if (m.teams[1].teamId == user || m.teams[2].teamId == user)
                    rivals = {m.teams[1].teamId, m.teams[2].teamId};
    }
    // No target for a qualification the user's team does not play; before the draw no rival is known.
    if (user <= 0 || std::none_of(first.teams.begin(), first.teams.end(),
                                  [&](const TTeamAndPath& t) { return t.teamId == user; }))
        return;
    entry.targetSet = true;
    entry.reached = 0;

    // A competition that is neither of the two European qualifications is taken as leading to the
    // world cup.
    const TCup* final = this == w.euroQualification.get()    ? w.euroCup.get()
                        : this == w.jeuroQualification.get() ? w.jeuroCup.get()
                                                             : w.worldCup.get();
    const std::string& id = info.id.str();
    const std::string& firstId = info.stages[0].id.str();
    // Reads from a stage's quotas how many teams come to it from the first stage of this
    // qualification; 0 when no row names it.
    auto firstCount = [&](const TStage& stage) {
        for (const TQuota& row : stage.quotas)
            if (row.source.str() == id && row.kind.str() == firstId) return row.count;
        return 0;
    };
    const int32_t places = final && !final->info.stages.empty() ? firstCount(final->info.stages[0]) : 0;
    const int32_t extra = info.stages.size() > 1 ? firstCount(info.stages[1]) : 0;
    // Places straight to the final tournament and places in the second stage count alike, and the
    // division rounds down. With 9 groups, 9 places and 8 extra, 17 / 9 = 1: no stronger rival
    // gives grade 1, one or two give 2, three or more give 3.
    const int32_t perGroup = (places + extra) / groups;
    const int32_t userStrength = teamStrengthById(user);
    int32_t stronger = 0;
    for (int32_t team : rivals) stronger += team != user && isStronger(team, userStrength) ? 1 : 0;

    static const char* const texts[] = {"", "Povinný postup", "Boj o postup", "Pokus o postup"};
    entry.targetStage = stronger < perGroup ? 1 : stronger < perGroup + 2 ? 2 : 3;
    if (messagesOn && messageCallback)
        messageCallback(fmt::sprintf("Cíl v soutěži %s: %s", info.name.str(), texts[entry.targetStage]));
}

// Searches backwards from the wanted stage through the quota rows that draw on this same
// competition, whose kind is the id of the feeding stage, until it meets the starting one. A stage
// is reachable from itself. The seen set queues each stage once, so quotas that form a loop still
// end the search.
bool TCup::stageReachable(const World& w, int32_t from, int32_t to) const {
    if (from < 0 || to < 0 || size_t(from) >= info.stages.size() || size_t(to) >= info.stages.size())
        return false;
    const std::string& fromId = info.stages[size_t(from)].id.str();
    std::deque<std::string> waiting{info.stages[size_t(to)].id.str()};
    std::set<std::string> seen{waiting.front()};
    while (!waiting.empty()) {
        const std::string id = waiting.front();
        waiting.pop_front();
        if (id == fromId) return true;
        const auto stage = std::find_if(info.stages.begin(), info.stages.end(),
                                        [&](const TStage& s) { return s.id.str() == id; });
        // A quota naming an unknown stage is reported and dropped, and the search goes on along
        // the other paths.
        if (stage == info.stages.end()) {
            showMessageBox("Chyba", "Chyba!! Nenalezena faze " + id + " v soutezi " + info.id.str(), "OK");
            continue;
        }
        // Rows of holders and hosts name no stage.
        for (const TQuota& row : stage->quotas)
            if (row.source == info.id && row.kind != "vitez" && row.kind != "host" &&
                seen.insert(row.kind.str()).second)
                waiting.push_back(row.kind.str());
    }
    if (w.developerMode && !w.simulationMode)
        showMessageBox("Chyba",
                       "Beta kontrola: Puvodni cil " + info.stages[size_t(to)].name.str() +
                           " nedosazitelny z nasazeni v " + info.stages[size_t(from)].name.str() +
                           ", soutez " + info.name.str(),
                       "OK");
    return false;
}

// Sets a target only where none is set yet, so repeated calls neither change a target nor announce
// it again.
void TCup::refreshTarget(World& w) {
    const int32_t index = seasonCupEntryIndex(w, info.id.str(), w.seasonIndex);
    if (index < 0 || !userTakesPart) return;
    TSeasonCupEntry& entry = w.seasons[size_t(w.seasonIndex)].cups[size_t(index)];
    if (!entry.targetSet) setTarget(w, entry, 0);
}

// Renews userTakesPart in the season's competitions first, even when there is no current season,
// and then writes the stage reached into the entries. Targets are left as they are.
void followUserTeam(World& w) {
    const int32_t user = userTeamId(w);
    const std::vector<TCup*> cups = seasonCompetitions(w);
    for (TCup* cup : cups) cup->userTakesPart = takesPart(*cup, user);
    if (w.seasonIndex < 0 || size_t(w.seasonIndex) >= w.seasons.size()) return;
    for (TSeasonCupEntry& entry : w.seasons[size_t(w.seasonIndex)].cups)
        for (const TCup* cup : cups)
            if (cup->info.id == entry.cupId) {
                entry.reached = int8_t(stageReached(*cup, user));
                break;
            }
}

// Rebuilds the current season's entries for the team the user has now: first the list and its
// order, then the targets, and last the participation and stages reached.
void retargetUserSeason(World& w) {
    if (w.seasonIndex < 0 || size_t(w.seasonIndex) >= w.seasons.size()) return;
    Tsezona& season = w.seasons[size_t(w.seasonIndex)];
    const int32_t user = userTeamId(w);
    const bool national = user > 0 && user == userNationalTeamId(w);
    const std::string region = userRegionCode(w);
    const std::vector<TCup*> cups = seasonCompetitions(w);
    auto cupOf = [&cups](const std::string& id) -> TCup* {
        const auto c =
            std::find_if(cups.begin(), cups.end(), [&id](const TCup* c) { return c->info.id.str() == id; });
        return c == cups.end() ? nullptr : *c;
    };
    // Returns a copy, so an entry that existed keeps its other fields while the list is rebuilt; a
    // competition without one gets a fresh entry.
    auto entryOf = [&season](const std::string& id) {
        for (const TSeasonCupEntry& e : season.cups)
            if (e.cupId.str() == id) return e;
        TSeasonCupEntry e;
        e.cupId = id;
        return e;
    };
    // Registration puts a tournament's qualifications before it, and only its confederation's
    // into a national coach's season.
    std::vector<TSeasonCupEntry> entries;
    for (const TSeasonCupEntry& e : season.cups) {
        // Every qualification is dropped at its old place; those that belong to the season come
        // back just before their tournament through entryOf.
        if (isQualificationId(e.cupId.str())) continue;
        const TCup* cup = cupOf(e.cupId.str());
        if (national && cup && cup->info.national && e.cupId != "r")
            for (const TCup* q : cups)
                if (q->partnerCup == cup && isQualificationId(q->info.id.str()) &&
                    toLower(q->info.organiser.str()) == region)
                    entries.push_back(entryOf(q->info.id.str()));
        entries.push_back(e);
    }
    for (TSeasonCupEntry& e : entries) {
        // The pre-season tournament's mark is registration's, whoever coaches.
        if (e.cupId == "p") continue;
        // Cleared before the checks below because setTarget may return without writing, which
        // would leave the former team's target standing.
        e.targetSet = false;
        e.targetStage = 0;
        TCup* cup = cupOf(e.cupId.str());
        // The flag is read as it stood before this call, since followUserTeam renews it only at
        // the end.
        if (!cup || !cup->userTakesPart || e.cupId == "l") continue;
        // A final tournament's board sets its target at the draw of its first stage.
        const bool tournament = cup->info.national && !isQualificationId(e.cupId.str()) && e.cupId != "r";
        if (tournament && (cup->data.stages.empty() || !cup->data.stages[0].drawn)) continue;
        cup->setTarget(w, e, 0);
    }
    // The new list must be in place first: followUserTeam writes the stages reached into the
    // season's own entries, not into this local list.
    season.cups = std::move(entries);
    followUserTeam(w);
}

}  // namespace kvr
