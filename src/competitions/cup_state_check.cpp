/*
 * Looks for contradictions in the state of competitions and returns the first one as a Czech
 * sentence, or an empty text when it finds none. StageCheck compares one stage with its
 * definition: own() judges what has been entered, drawn and played, and fill() whether an undrawn
 * stage can still be filled and paired. The public functions run these over a competition, follow
 * teams through the stages of several competitions, and compare a running competition with the
 * definition it was made from. The naming helpers supply the subjects of the sentences. The world
 * and the competitions are only read.
 */
#include "competitions/cup_state_check.h"

#include <fmt/printf.h>

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "competitions/cup.h"
#include "competitions/draw.h"
#include "competitions/fixtures.h"
#include "core/strings.h"
#include "world/formatting.h"

namespace kvr {
namespace {

std::string matchText(const Tzps& m) {
    return shownValue(m.teams[1].name.str(), kShownNameChars) + " - " +
           shownValue(m.teams[2].name.str(), kShownNameChars);
}

// An empty round counts as played here, so callers that need a real round test for emptiness
// first.
bool allPlayed(const TMatchArray& round) {
    return std::all_of(round.begin(), round.end(), [](const Tzps& m) { return isPlayed(m); });
}

// The checks of one stage, in the order its coming days would meet them.
class StageCheck {
  public:
    // The object keeps references into the world and the competition, so both must outlive it. The
    // stage index must be valid in both stage lists. Leaving out the sources is enough for own(),
    // but fill() needs them for an undrawn stage with quota rows.
    StageCheck(const World& w, const TCup& cup, size_t s, const std::vector<const TCup*>* sources = nullptr)
        : w_(w),
          cup_(cup),
          s_(s),
          def_(cup.info.stages[s]),
          state_(cup.data.stages[s]),
          at_(stagePlace(cup.info, s)),
          stage_(stageSubject(cup.info, s)),
          sources_(sources) {}

    // What the stage asks of itself: its entries, its draw, its rounds and tables.
    std::string own() {
        // This has to run first, because it fills entered_, which the checks of ties and groups
        // use to recognise the stage's teams. It can run only once per object: a second pass would
        // report the first team as entered twice.
        if (auto found = teamsProblem(); !found.empty()) return found;
        // Comparing with the stage just before is enough, since that one is compared with its own
        // predecessor when its turn comes.
        if (state_.completed && s_ > 0 && !cup_.data.stages[s_ - 1].completed)
            return fmt::sprintf("%s je ukončená, ale fáze %s před ní ještě ne", stage_,
                                stageName(cup_.info, s_ - 1));
        const bool full = cup_.isStageFull(int32_t(s_));
        // Before the draw a stage may hold entries but no rounds, no groups and no completed flag.
        if (!state_.drawn) {
            if (!state_.rounds.empty() || !state_.groups.empty())
                return stage_ + " není vylosovaná, ale má rozlosované zápasy";
            if (state_.completed) return stage_ + " je ukončená, ale nebyla vylosována";
            // The draw runs when the last team enters: a full stage left undrawn is never drawn.
            if (full && def_.teamCount > 0) return stage_ + " je plná, ale nebyla vylosována";
            return {};
        }
        // From here on the stage is drawn, and a draw needs the full number of teams.
        if (!full)
            return fmt::sprintf("%s je vylosovaná, ale má zapsáno jen %s z %s", stage_,
                                teamsText(int64_t(state_.teams.size())), formatInt64(def_.teamCount));
        if (int64_t(state_.rounds.size()) != def_.rounds)
            return fmt::sprintf("%s má rozlosováno %s, ale hraje jich %s", stage_,
                                countText(int64_t(state_.rounds.size()), "kolo", "kola", "kol"),
                                formatInt64(def_.rounds));
        // A group count of 0 marks a knock-out stage, whose ties are checked; any other count
        // leads to the checks of groups and tables.
        if (auto found = def_.groups == 0 ? tiesProblem() : groupsProblem(); !found.empty()) return found;
        // The emptiness test is needed because allPlayed is true for a round without fixtures,
        // which would pass for a played last round.
        const bool lastPlayed =
            !state_.rounds.empty() && !state_.rounds.back().empty() && allPlayed(state_.rounds.back());
        // Together with the next test this ties the flag to the fixtures: a drawn stage is
        // completed exactly when its whole last round has been played.
        if (state_.completed && !lastPlayed)
            return stage_ + " je ukončená, ale její poslední kolo se neodehrálo";
        if (!state_.completed && lastPlayed) return stage_ + " má odehrané poslední kolo, ale není ukončená";
        return {};
    }

    // A stage still to be drawn against the stages that feed it.
    std::string fill() { return state_.drawn ? std::string() : fillProblem(); }

  private:
    // Each team once, by a path one of the stage's rows gives (a stage without rows takes path 0).
    std::string teamsProblem() {
        // Paths are compared as plain numbers, and several rows may give the same one. Without
        // rows only path 0 is allowed, so an entry with path 1 is reported.
        std::unordered_set<int32_t> paths;
        for (const TQuota& q : def_.quotas) paths.insert(q.path);
        if (def_.quotas.empty()) paths.insert(0);
        for (size_t i = 0; i < state_.teams.size(); ++i) {
            const TTeamAndPath& t = state_.teams[i];
            // The map stores the team's position in state_.teams. The insertion fails when the id
            // is already there, which is how a double entry shows.
            if (!entered_.emplace(t.teamId, i).second)
                return fmt::sprintf("%s: tým %s je ve fázi zapsán dvakrát", at_, teamText(w_, t.teamId));
            if (!paths.count(t.path))
                return fmt::sprintf("%s: tým %s vstoupil cestou %s, kterou nedává žádný řádek kvót", at_,
                                    teamText(w_, t.teamId), formatInt64(t.path));
        }
        return {};
    }

    // A stage not yet drawn fills with the teams its rows bring from stages still to end; those of
    // a knock-out stage must pair within their paths.
    std::string fillProblem() {
        // Starts from the teams already entered and adds those still to come. With 3 teams on path
        // 1 and a row bringing 5 more by it, the path ends at 8 and can be paired; with 4 more it
        // would hold 7 and be reported.
        std::map<int32_t, int32_t> perPath = teamsPerPath(state_.teams);
        int64_t coming = 0;
        for (const TQuota& q : def_.quotas)
            if (comesLater(q)) {
                perPath[q.path] += q.count;
                coming += q.count;
            }
        // For a stage of 16 with 10 entries, the open rows must bring exactly 6. With 5 it would
        // never fill and with 7 it would overflow, so both are reported.
        if (int64_t(state_.teams.size()) + coming != def_.teamCount)
            return fmt::sprintf("%s má zapsáno %s a řádky kvót do ní přivedou ještě %s, ale pojme jich %s",
                                stage_, teamsText(int64_t(state_.teams.size())), formatInt64(coming),
                                formatInt64(def_.teamCount));
        // Pairing within paths concerns knock-out ties only, so group stages skip it.
        if (def_.groups == 0)
            if (const auto odd = unpairedPath(perPath))
                return fmt::sprintf("%s: cestou %s do ní vstoupí lichý počet týmů (%s), los je nespáruje",
                                    at_, formatInt64(odd->first), formatInt64(odd->second));
        return {};
    }

    // The row's teams leave a stage that has not ended yet: they are still to come.
    bool comesLater(const TQuota& row) const {
        for (const TCup* source : *sources_) {
            // The list of sources may hold null for a competition that is not there.
            if (!source || source->info.id != row.source) continue;
            for (size_t t = 0; t < source->info.stages.size() && t < source->data.stages.size(); ++t)
                if (rowNamesStage(row, source->info.id.str(), source->info.stages[t].id.str()))
                    return !source->data.stages[t].completed;
        }
        // A row that names no stage in the sources brings nobody more. This covers rows filled
        // from elsewhere, whose teams must be entered already.
        return false;
    }

    // Gives null for a team that is not entered. Results for the same id are the same pointer,
    // which tiesProblem uses to spot a team drawn against itself.
    const TTeamAndPath* entry(int32_t teamId) const {
        const auto it = entered_.find(teamId);
        return it == entered_.end() ? nullptr : &state_.teams[it->second];
    }

    // The first round pairs every team once as the draw pairs them; a second round holds the
    // return match of each pair.
    std::string tiesProblem() const {
        std::unordered_set<int32_t> paired;
        for (const Tzps& m : state_.rounds[0]) {
            const TTeamAndPath* home = entry(m.teams[1].teamId);
            const TTeamAndPath* away = entry(m.teams[2].teamId);
            // The test of home keeps two unknown teams, both null, from being taken for one team
            // playing itself. It comes before the pairing test, which would otherwise report such
            // a match as several matches of one team.
            if (home && home == away)
                return fmt::sprintf("%s: tým %s hraje v 1. kole sám proti sobě", at_,
                                    teamText(w_, home->teamId));
            if (!home || !away)
                return fmt::sprintf("%s: zápas %s hraje tým, který do fáze nevstoupil", at_, matchText(m));
            for (const TTeamAndPath* t : {home, away})
                if (!paired.insert(t->teamId).second)
                    return fmt::sprintf("%s: tým %s má v 1. kole víc zápasů", at_, teamText(w_, t->teamId));
            // The check asks the draw's own pairing rule instead of repeating it, so a change to
            // that rule applies here as well.
            if (!mayPairInDraw(*home, *away, false, false))
                return fmt::sprintf("%s: zápas %s los nedává, týmy vstoupily cestami %s a %s", at_,
                                    matchText(m), formatInt64(home->path), formatInt64(away->path));
        }
        // The loop above showed that no team plays twice, and this one shows that none is left
        // out, so each entered team has exactly one opponent.
        for (const TTeamAndPath& t : state_.teams)
            if (!paired.count(t.teamId))
                return fmt::sprintf("%s: tým %s nemá v 1. kole soupeře", at_, teamText(w_, t.teamId));
        // Ties of a single leg end here.
        if (state_.rounds.size() < 2) return {};
        std::unordered_set<int32_t> returned;
        for (const Tzps& m : state_.rounds[1]) {
            // For a first match A - B the return must be B - A; the same order again finds no
            // first leg.
            if (!firstLegOf(state_, m))
                return fmt::sprintf("%s: odveta %s nemá první zápas s prohozenými týmy", at_, matchText(m));
            // The home team is enough to identify the tie, because each team has just one
            // first-round match.
            if (!returned.insert(m.teams[1].teamId).second)
                return fmt::sprintf("%s: odveta %s je rozlosována dvakrát", at_, matchText(m));
        }
        // Repeated returns are already ruled out, so a different number means that some tie lacks
        // its return: 8 first matches need 8 returns.
        if (returned.size() != state_.rounds[0].size())
            return fmt::sprintf("%s: odvet je %s, prvních zápasů %s", at_,
                                formatInt64(int64_t(returned.size())),
                                formatInt64(int64_t(state_.rounds[0].size())));
        return {};
    }

    // Every team in one group; every match between two teams of one group, each team once a round.
    std::string groupsProblem() const {
        if (int64_t(state_.groups.size()) != def_.groups)
            return fmt::sprintf("%s má vylosováno %s, ale hraje jich %s", stage_,
                                countText(int64_t(state_.groups.size()), "skupinu", "skupiny", "skupin"),
                                formatInt64(def_.groups));
        // Remembers the group of each team by its index, for the checks of matches below.
        std::unordered_map<int32_t, size_t> groupOf;
        for (size_t g = 0; g < state_.groups.size(); ++g)
            for (const TGroupRow& row : state_.groups[g].rows) {
                if (!entry(row.teamId))
                    return fmt::sprintf("%s: ve skupině je tým %s, který do fáze nevstoupil", at_,
                                        teamText(w_, row.teamId));
                if (!groupOf.emplace(row.teamId, g).second)
                    return fmt::sprintf("%s: tým %s je ve skupinách dvakrát", at_, teamText(w_, row.teamId));
            }
        // With the two checks above, this makes the groups an exact division of the entered teams.
        for (const TTeamAndPath& t : state_.teams)
            if (!groupOf.count(t.teamId))
                return fmt::sprintf("%s: tým %s není v žádné skupině", at_, teamText(w_, t.teamId));
        // The draw gives each group its schedule: n div 2 matches a round while it lasts.
        std::vector<int32_t> scheduled(state_.groups.size());
        // Groups can differ in size, so each has its own schedule length, and a group may run out
        // of matches while another still plays.
        for (size_t g = 0; g < state_.groups.size(); ++g) {
            const int32_t n = int32_t(state_.groups[g].rows.size());
            scheduled[g] = scheduleLength(n, groupScheduleCycles(n, def_.rounds), def_.rounds);
        }
        for (size_t r = 0; r < state_.rounds.size(); ++r) {
            // Both collections start anew in each round, since a team may play once per round, not
            // once per stage.
            std::unordered_set<int32_t> playing;
            std::vector<int32_t> matches(state_.groups.size(), 0);
            for (const Tzps& m : state_.rounds[r]) {
                const auto home = groupOf.find(m.teams[1].teamId), away = groupOf.find(m.teams[2].teamId);
                // The lookups must be tested for a missing team before their groups are compared.
                // The last condition catches a team set against itself, which would pass the
                // comparison of groups.
                if (home == groupOf.end() || away == groupOf.end() || home->second != away->second ||
                    home->first == away->first)
                    return fmt::sprintf("%s: zápas %s %s. kola nehrají dva týmy jedné skupiny", at_,
                                        matchText(m), formatInt64(int64_t(r) + 1));
                for (int32_t team : {home->first, away->first})
                    if (!playing.insert(team).second)
                        return fmt::sprintf("%s: tým %s má v %s. kole víc zápasů", at_, teamText(w_, team),
                                            formatInt64(int64_t(r) + 1));
                // Counted only after the match has passed, when both teams are known to share this
                // group.
                ++matches[home->second];
            }
            for (size_t g = 0; g < state_.groups.size(); ++g) {
                // Four teams give 4 / 2 = 2 matches a round. Five also give 2, and one team rests.
                // From the round with index scheduled[g] onwards the group is due none, so a match
                // there is reported too.
                const int32_t due = int32_t(r) < scheduled[g] ? int32_t(state_.groups[g].rows.size()) / 2 : 0;
                if (matches[g] != due)
                    return fmt::sprintf("%s: %s. kolo %smá %s, los jich dává %s", at_,
                                        formatInt64(int64_t(r) + 1),
                                        state_.groups.size() > 1
                                            ? "skupiny " + shownValue(state_.groups[g].letter.str()) + " "
                                            : std::string(),
                                        countText(matches[g], "zápas", "zápasy", "zápasů"), formatInt64(due));
            }
        }
        // The tables come last because the sums are made by team id and make sense only once the
        // groups and their fixtures agree.
        return tableProblem();
    }

    // Each row of the tables is what the stage's played matches give it.
    std::string tableProblem() const {
        // Builds a second table from the fixtures alone, to compare with the stored one. Unplayed
        // fixtures are skipped, so a stage under way can be checked between rounds and within one.
        std::unordered_map<int32_t, TGroupRow> counted;
        for (const TMatchArray& round : state_.rounds)
            for (const Tzps& m : round) {
                if (!isPlayed(m)) continue;
                const TMatchTeam &home = m.teams[1], &away = m.teams[2];
                // Each match is booked twice with the goals swapped: a 2:1 gives the home team 2
                // scored and 1 conceded, the away team 1 and 2.
                addResultToRow(counted[home.teamId], home.goals, away.goals);
                addResultToRow(counted[away.teamId], away.goals, home.goals);
            }
        // Joins a column of the table with the three Czech forms its count needs, as in 1 bod, 2
        // body, 5 bodů. A new column to compare takes one more line in the list below.
        struct Field {
            int32_t TGroupRow::*value;
            const char *one, *few, *many;
        };
        static constexpr Field kFields[] = {
            {&TGroupRow::points, "bod", "body", "bodů"},
            {&TGroupRow::wins, "výhru", "výhry", "výher"},
            {&TGroupRow::draws, "remízu", "remízy", "remíz"},
            {&TGroupRow::losses, "prohru", "prohry", "proher"},
            {&TGroupRow::goalsFor, "vstřelený gól", "vstřelené góly", "vstřelených gólů"},
            {&TGroupRow::goalsAgainst, "obdržený gól", "obdržené góly", "obdržených gólů"},
        };
        for (const TGrp& group : state_.groups)
            for (const TGroupRow& row : group.rows) {
                // The lookup creates an empty row for a team with no played match yet, so such a
                // team must stand in the table with zeros.
                const TGroupRow& played = counted[row.teamId];
                // Columns are compared in the order of the list and the first that differs is
                // reported, so wrong points are named before the wins or goals behind them.
                for (const Field& f : kFields)
                    if (row.*f.value != played.*f.value)
                        return fmt::sprintf("%s: tým %s má v tabulce %s, odehrané zápasy mu dávají %s", at_,
                                            teamText(w_, row.teamId),
                                            countText(row.*f.value, f.one, f.few, f.many),
                                            countText(played.*f.value, f.one, f.few, f.many));
            }
        // Each round ends with the tables sorted; the places are read from that order.
        for (const TGrp& group : state_.groups)
            for (size_t i = 0; i + 1 < group.rows.size(); ++i)
                if (compareGroupRows(group.rows[i], group.rows[i + 1]))
                    return fmt::sprintf(
                        "%s: tým %s stojí v tabulce na %s. místě před týmem %s, který má víc "
                        "bodů, lepší rozdíl skóre nebo víc vstřelených gólů",
                        at_, teamText(w_, group.rows[i].teamId), formatInt64(int64_t(i) + 1),
                        teamText(w_, group.rows[i + 1].teamId));
        // Teams level on points, goal difference and goals scored are accepted in either order,
        // because neither ranks below the other.
        return {};
    }

    const World& w_;
    const TCup& cup_;
    size_t s_;
    // This and state_ come from the two stage lists at the same index, the definition on one side
    // and what has happened on the other.
    const TStage& def_;
    const TStageData& state_;
    std::string at_;
    std::string stage_;  // the place and the word for the stage, the subject of a sentence
    // Null when the object was made for own() alone.
    const std::vector<const TCup*>* sources_;
    // Empty until teamsProblem has run. The values are positions in state_.teams, so the list must
    // not change while the object is in use.
    std::unordered_map<int32_t, size_t> entered_;  // each entered team's row of the stage
};

// "ve fázi 2. předkolo soutěže Evropská liga" / "do fáze …" ("v soutěži 1. liga" / "do soutěže 1. liga"
// for a competition of one stage).
std::string stagePhrase(const TCupInfo& info, size_t stage, bool into) {
    const std::string cup = competitionName(info);
    // A stage that is not named apart from its competition would only repeat the competition's
    // name, so the phrase speaks of the competition alone.
    if (!isNamedStage(info, stage)) return into ? "do soutěže " + cup : "v soutěži " + cup;
    return fmt::sprintf("%s %s soutěže %s", into ? "do fáze" : "ve fázi", stageName(info, stage), cup);
}

}  // namespace

// Falls back step by step so that a message can name any id: a number outside the directory is
// shown as it is, and a key without a name is quoted.
std::string teamText(const World& w, int32_t id) {
    if (id < 0 || size_t(id) >= w.teamKeys.size()) return formatInt64(id);
    const std::string& key = w.teamKeys[size_t(id)].str();
    const auto name = w.teamNames.find(key);
    return name == w.teamNames.end() ? quotedValue(key) : nameOrKey(name->second, key);
}

std::string teamTextOfKey(const World& w, std::string_view key) {
    // The name is looked up by the key in lower case, but a key that is not found is quoted with
    // the letters the caller gave.
    const auto name = w.teamNames.find(toLower(key));
    return name == w.teamNames.end() ? quotedValue(key) : nameOrKey(name->second, key);
}

std::string organiserText(const World& w, const std::string& code) {
    // Countries are tried before regions, so a code used by both is shown as the country. A code
    // found in neither is quoted.
    if (const int32_t c = w.countryCodeMap.find(code); c >= 0 && size_t(c) < w.countries.size())
        return nameOrKey(w.countries[size_t(c)].name.str(), code);
    for (const Tregion& r : w.regions)
        if (sameText(r.code.str(), code)) return nameOrKey(r.name.str(), code);
    return quotedValue(code);
}

// True only for a stage that has an id and a name different from the competition's. Messages then
// mention the stage; otherwise the competition stands for it, so that its name is not said twice.
// An index past the last stage gives false.
bool isNamedStage(const TCupInfo& info, size_t stage) {
    return stage < info.stages.size() && !info.stages[stage].id.empty() && !info.stages[stage].name.empty() &&
           info.stages[stage].name.str() != info.name.str();
}

// The index is not checked here and must belong to a stage of the definition.
std::string stageName(const TCupInfo& info, size_t stage) {
    const TStage& s = info.stages[stage];
    return s.name.empty() ? quotedValue(s.id.str()) : shownValue(s.name.str(), kShownNameChars);
}

std::string competitionName(const TCupInfo& info) {
    return info.name.empty() ? quotedValue(info.id.str()) : shownValue(info.name.str(), kShownNameChars);
}

// Takes the stage itself, not its index. In contrast to stagePlace, a stage without a name is
// still mentioned, by its quoted id.
std::string definitionPlace(const TCupInfo& info, const TStage& stage) {
    const std::string cup = "Soutěž " + competitionName(info);
    if (stage.name.empty()) return cup + ", fáze " + quotedValue(stage.id.str());
    if (stage.name.str() == info.name.str()) return cup;
    return cup + ", fáze " + shownValue(stage.name.str(), kShownNameChars);
}

std::string stagePlace(const TCupInfo& info, size_t stage) {
    if (!isNamedStage(info, stage)) return competitionName(info);
    return competitionName(info) + ", " + stageName(info, stage);
}

// Ends in a feminine noun in both cases, so that sentences can go on with "je ukončená" or "má
// rozlosováno". A message then reads "Evropská liga, 2. předkolo: fáze je plná, ale nebyla
// vylosována".
std::string stageSubject(const TCupInfo& info, size_t stage) {
    return stagePlace(info, stage) + (isNamedStage(info, stage) ? ": fáze" : ": soutěž");
}

namespace {

// A title holder as the screens name it: a club by its name, any other key quoted as the file holds
// it; "žádný" for none.
std::string holderText(const World& w, const std::string& key) {
    if (key.empty()) return "žádný";
    const auto name = w.teamNames.find(toLower(key));
    // A club listed with an empty name is treated like an unknown key, since there would be
    // nothing to show.
    if (name == w.teamNames.end() || name->second.empty()) return quotedValue(key);
    return "tým " + shownValue(name->second, kShownNameChars);
}

// The season plays a competition of this one's id: another it runs, or a club competition, which
// every season plays (two of them may stand in each other's places).
bool seasonPlaysItsId(const World& w, const TCupInfo& running) {
    // The definitions are asked first, so an id of a club competition counts even when no running
    // competition carries it.
    if (std::any_of(w.clubCupDefinitions.begin(), w.clubCupDefinitions.end(),
                    [&](const TCupInfo& c) { return c.id == running.id; }))
        return true;
    // Some of these pointers may be null in a given season, which is why the search below tests
    // each one.
    std::vector<const TCup*> season = {
        w.leagueCup.get(),         w.nationalCup.get(),       w.preseasonCup.get(), w.nationalLeague.get(),
        w.euroCup.get(),           w.jeuroCup.get(),          w.worldCup.get(),     w.caCup.get(),
        w.euroQualification.get(), w.jeuroQualification.get()};
    for (const auto* list : {&w.clubCups, &w.worldCupQualifications})
        for (const auto& cup : *list) season.push_back(cup.get());
    return std::any_of(season.begin(), season.end(), [&](const TCup* cup) {
        // The competition in question is left out by the address of its definition, so running
        // must refer to the info inside the world's own competition. A copy would find the
        // original and always be counted as played.
        return cup && &cup->info != &running && cup->info.id == running.id;
    });
}

std::string yesNo(bool value) {
    return value ? "ano" : "ne";
}

}  // namespace

// Reports one difference at a time, from the broadest to the narrowest: a different id, then a
// differing stage, then the single fields, then the lists that remain. Equal definitions give an
// empty text.
std::string definitionDifference(const World& w, const TCupInfo& running, const TCupInfo& madeFrom) {
    if (running == madeFrom) return {};
    // Another competition stands in its place, named as it is (where only the id changed, by the id
    // as the file holds it); one the season does not play is said to be such.
    if (running.id != madeFrom.id) {
        const std::string was = competitionName(madeFrom);
        // With neither a name nor an id there is nothing to call the competition by, so this case
        // has a sentence of its own.
        if (running.id.empty() && running.name.empty())
            return was +
                   ": na jejím místě je v uložené hře soutěž bez názvu a bez označení, kterou sezóna "
                   "nehraje";
        // When only the id changed, both competitions have the same name and the sentence would
        // set a name against itself, so the id is quoted instead.
        const std::string standing =
            running.name != madeFrom.name ? competitionName(running) : quotedValue(running.id.str());
        if (running.id.empty() || !seasonPlaysItsId(w, running))
            return fmt::sprintf("%s: na jejím místě je v uložené hře soutěž %s, kterou sezóna nehraje", was,
                                standing);
        return fmt::sprintf("%s: na místě soutěže stojí soutěž %s", was, standing);
    }
    // Stages are compared pair by pair only when their numbers agree. Otherwise the index would
    // line up unrelated stages, and the field list below reports the number of stages.
    if (running.stages.size() == madeFrom.stages.size())
        for (size_t s = 0; s < running.stages.size(); ++s)
            if (!(running.stages[s] == madeFrom.stages[s]))
                return stageSubject(running, s) + " se liší od své definice";
    // The first field that differs, with its value in the save and in the definition.
    const struct {
        const char* field;
        bool differs;
        // Both texts are made for each entry before the loop starts, even where the field does not
        // differ.
        std::string saved, defined;
    } fields[] = {
        {"obhájce titulu", running.holderKey != madeFrom.holderKey, holderText(w, running.holderKey.str()),
         holderText(w, madeFrom.holderKey.str())},
        {"rok konání", running.year != madeFrom.year, std::to_string(running.year),
         std::to_string(madeFrom.year)},
        {"název", running.name != madeFrom.name, quotedValue(running.name.str()),
         quotedValue(madeFrom.name.str())},
        {"pořadatel", running.organiser != madeFrom.organiser, organiserText(w, running.organiser.str()),
         organiserText(w, madeFrom.organiser.str())},
        {"reprezentační soutěž", running.national != madeFrom.national, yesNo(running.national),
         yesNo(madeFrom.national)},
        {"místo finále", running.hostCountry != madeFrom.hostCountry,
         teamTextOfKey(w, running.hostCountry.str()), teamTextOfKey(w, madeFrom.hostCountry.str())},
        {"počet fází", running.stages.size() != madeFrom.stages.size(),
         formatInt64(int64_t(running.stages.size())), formatInt64(int64_t(madeFrom.stages.size()))},
        {"hlavní fáze", running.mainStage != madeFrom.mainStage, formatInt64(running.mainStage),
         formatInt64(madeFrom.mainStage)},
        {"pravidlo domácího prostředí", running.homeRule != madeFrom.homeRule, formatInt64(running.homeRule),
         formatInt64(madeFrom.homeRule)},
    };
    // The order of the entries decides which difference is named when there are several, so a
    // changed title holder is mentioned before a changed year.
    for (const auto& f : fields)
        if (f.differs)
            return fmt::sprintf("%s: %s se liší od definice soutěže: v uložené hře %s, v definici %s",
                                competitionName(running), f.field, f.saved, f.defined);
    // What is left: the host venues, the groups' coefficients and money.
    const char* field =
        running.hostVenues != madeFrom.hostVenues ? "stadiony pořadatele"
        : running.hasGroupCoeff != madeFrom.hasGroupCoeff || running.groupCoeff != madeFrom.groupCoeff
            ? "koeficienty skupin"
            : "prémie skupin";
    // The last name in the choice above is reached by elimination: something differs, and it was
    // none of the fields tested. A field added to the definition's comparison needs an entry of
    // its own, or its difference would be announced as group money.
    return fmt::sprintf("%s: %s se liší od definice soutěže", competitionName(running), field);
}

// Goes through the stages in order and stops at the first problem, so a message about a later
// stage means the earlier ones passed. The winner is judged only after the stages, because it
// relies on the completed flag of the last one.
std::string runningCupProblem(const World& w, const TCup& cup) {
    const size_t stages = std::min(cup.info.stages.size(), cup.data.stages.size());
    // Each stage gets a new StageCheck, since the map of entered teams belongs to one stage.
    for (size_t s = 0; s < stages; ++s)
        if (std::string found = StageCheck(w, cup, s).own(); !found.empty()) return found;
    const std::string name = competitionName(cup.info);
    // The test for stages keeps stages - 1 from wrapping round when there are none.
    const bool over = stages > 0 && cup.data.stages[stages - 1].completed;
    // A winner of 0 means none. A qualification ends without a winner and is excused here, but the
    // next test applies to it as well: it may not have a winner before its end.
    if (over && cup.data.winner == 0 && !isQualificationId(cup.info.id.str()))
        return fmt::sprintf("%s: soutěž skončila bez vítěze", name);
    if (!over && cup.data.winner != 0)
        return fmt::sprintf("%s: soutěž má vítěze %s, ale ještě neskončila", name,
                            teamText(w, cup.data.winner));
    return {};
}

// The sources must include each competition whose teams can still move into this one, and the
// competition itself when its own stages feed one another. A row whose source is missing is taken
// to bring nobody, and the stage is then reported as short of teams.
std::string stageFillProblem(const World& w, const TCup& cup, const std::vector<const TCup*>& sources) {
    const size_t stages = std::min(cup.info.stages.size(), cup.data.stages.size());
    for (size_t s = 0; s < stages; ++s)
        if (std::string found = StageCheck(w, cup, s, &sources).fill(); !found.empty()) return found;
    return {};
}

// Checks the competitions of the set against one another, which runningCupProblem cannot do with a
// single one. The set must hold no null pointers, unlike the sources of stageFillProblem.
std::string entryProblem(const World& w, const std::vector<const TCup*>& set) {
    std::unordered_set<int32_t> nationalTeams;
    for (const Tcountry& c : w.countries) nationalTeams.insert(c.nationalTeamId);
    // The stages of the set, and for each the stages its teams can go on to, itself included.
    struct Place {
        const TCup* cup;
        size_t stage;
    };
    // Numbers the stages of all the competitions in one sequence, so that the steps between them
    // can be kept as plain indexes.
    std::vector<Place> places;
    std::map<std::pair<const TCup*, size_t>, size_t> placeIndex;
    for (const TCup* cup : set)
        for (size_t s = 0; s < std::min(cup->info.stages.size(), cup->data.stages.size()); ++s) {
            placeIndex[{cup, s}] = places.size();
            places.push_back({cup, s});
        }
    // Quota rows name where teams come from, and this turns them round to say where teams go. If
    // place 3 has a row naming the stage at place 1, then next[1] receives 3. Several rows naming
    // one stage repeat the entry, which does no harm because reach marks places it has seen.
    std::vector<std::vector<size_t>> next(places.size());
    for (size_t to = 0; to < places.size(); ++to)
        for (const TQuota& row : places[to].cup->info.stages[places[to].stage].quotas)
            for (size_t from = 0; from < places.size(); ++from)
                if (from != to && rowNamesStage(row, places[from].cup->info.id.str(),
                                                places[from].cup->info.stages[places[from].stage].id.str()))
                    next[from].push_back(to);
    // Follows the steps with a stack of places still to visit. The seen marks prevent endless
    // walking if competitions feed each other in a circle.
    auto reach = [&](size_t from) {
        std::vector<bool> seen(places.size(), false);
        std::vector<size_t> open = {from};
        // The start counts as reached. A team standing both in a stage and in one that this stage
        // leads to is found that way.
        seen[from] = true;
        while (!open.empty()) {
            const size_t at = open.back();
            open.pop_back();
            for (size_t to : next[at])
                if (!seen[to]) seen[to] = true, open.push_back(to);
        }
        return seen;
    };

    // Every team of its kind; each team's places in stages still running.
    std::map<int32_t, std::vector<size_t>> running;
    for (size_t p = 0; p < places.size(); ++p) {
        const TCup& cup = *places[p].cup;
        const TStageData& state = cup.data.stages[places[p].stage];
        for (const TTeamAndPath& t : state.teams) {
            // A team is national when some country names it as its national team, and that must
            // agree with the kind of competition in both directions.
            const bool national = nationalTeams.count(t.teamId) > 0;
            if (cup.info.national && !national)
                return fmt::sprintf("%s: tým %s není reprezentace, ale soutěž je reprezentační",
                                    stagePlace(cup.info, places[p].stage), teamText(w, t.teamId));
            if (!cup.info.national && national)
                return fmt::sprintf("%s: reprezentace %s hraje soutěž klubů",
                                    stagePlace(cup.info, places[p].stage), teamText(w, t.teamId));
            // An ended stage sends nobody on any more, so only entries in stages still running can
            // clash.
            if (!state.completed) running[t.teamId].push_back(p);
        }
    }
    // A team standing in two places that lead to one stage would be offered to it twice, and the
    // stage would never fill.
    std::map<size_t, std::vector<bool>> reached;
    // Works out the reach of a place once and keeps it. References into a std::map stay valid when
    // more entries are added, which lets the loop below hold two results at the same time.
    auto reachOf = [&](size_t p) -> const std::vector<bool>& {
        auto it = reached.find(p);
        if (it == reached.end()) it = reached.emplace(p, reach(p)).first;
        return it->second;
    };
    for (const auto& [team, at] : running)
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = i + 1; j < at.size(); ++j) {
                // Each pair of the team's places is compared once. If place 0 leads to 1 and the
                // team stands in both, the reaches are {0, 1} and {1}, and the shared place 1 is
                // reported.
                const std::vector<bool>&a = reachOf(at[i]), &b = reachOf(at[j]);
                for (size_t p = 0; p < places.size(); ++p)
                    if (a[p] && b[p])
                        return fmt::sprintf("%s: tým %s je zapsán také %s a z obou míst může postoupit %s",
                                            stagePlace(places[at[i]].cup->info, places[at[i]].stage),
                                            teamText(w, team),
                                            stagePhrase(places[at[j]].cup->info, places[at[j]].stage, false),
                                            stagePhrase(places[p].cup->info, places[p].stage, true));
            }
    return {};
}

bool isRoundPlayed(const TCup& cup, int32_t stage, int32_t round) {
    if (stage < 0 || size_t(stage) >= cup.data.stages.size()) return false;
    const TStageData& state = cup.data.stages[size_t(stage)];
    // A completed stage answers true before the round is looked at, so even a round number outside
    // its list counts as played.
    if (state.completed) return true;
    if (!state.drawn || round < 0 || size_t(round) >= state.rounds.size()) return false;
    // A round without fixtures is not played, although allPlayed alone would say so.
    return !state.rounds[size_t(round)].empty() && allPlayed(state.rounds[size_t(round)]);
}

}  // namespace kvr
