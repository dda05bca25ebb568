/*
 * Makes season tests repeatable and comparable. The clock and the loader act on global state, the
 * random and time sources and the one running world, so tests using them must not overlap. A test
 * typically holds a FixedClock, loads a world, starts a game with the options and compares
 * fingerprints of the results. The folder given to the loader and to the options should be the
 * same one.
 */
#pragma once
// What the season tests share: a fixed clock, the sample world loaded into the running world, a new
// game's options on it, and a fingerprint of the whole world state a new game touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/random.h"
#include "season/new_game.h"
#include "support/sample_world.h"
#include "world/formatting.h"
#include "world/io/team_stream.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/world_state.h"

namespace kvr::test {

inline constexpr uint32_t kClockSeed = 20260714u;
inline constexpr int64_t kClockSeconds = 1783000000;  // a summer afternoon of 2026
// The game id is part of the fingerprint, so it has to be constant for two new games to compare
// equal.
inline constexpr const char* kGameId = "424242";

// The clock randomize() and unixTimeNow() read, fixed for the scope.
class FixedClock {
  public:
    // The values are captured by copy, because the sources are called long after the constructor's
    // parameters are gone.
    explicit FixedClock(uint32_t seed = kClockSeed, int64_t seconds = kClockSeconds) {
        setRandomizeSource([seed] { return seed; });
        setUnixTimeSource([seconds] { return seconds; });
    }
    // Installs empty sources and does not bring back one set earlier, so clocks must not be
    // nested: when the inner one ends, the outer one no longer applies.
    ~FixedClock() {
        setRandomizeSource({});
        setUnixTimeSource({});
    }
    // A copy would clear the sources in its own destructor while the first clock is still in
    // scope.
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

// A fresh running world holding the world database of the folder (the sample world by default).
inline void loadWorld(const std::filesystem::path& folder = sampleWorld()) {
    resetWorld();
    loadWorldDatabase(folder);
}

inline NewGameOptions newGameOptions(const std::filesystem::path& folder = sampleWorld()) {
    NewGameOptions o;
    o.programFolder = folder;
    o.makeGameId = [] { return std::string(kGameId); };
    return o;
}

// Everything a new game may change, as one text: teams (slots and store), the team directory,
// leagues, countries with their lists, cups and pools, the competitions, calendar, history, options
// and pictures.
inline std::string worldFingerprint(const World& w) {
    // Values are written without labels, so their order is part of the result, and adding a field
    // changes the fingerprint of every world.
    TokenWriter out;
    auto text = [&](const std::string& s) { writeTokenString(out, s); };
    auto num = [&](int64_t v) { writeTokenInt64(out, v); };
    for (const Ttym& t : w.leagueTeams) writeTeamRecord(out, t, false);
    // Sorted by key so that the iteration order of the store cannot make equal worlds differ. An
    // entry without an object is kept as null and still writes its key, which tells it from a
    // missing entry.
    std::map<std::string, const Ttym*> stored;
    for (const auto& [key, object] : w.teamStore) stored[key] = object ? &object->team() : nullptr;
    for (const auto& [key, team] : stored) {
        text(key);
        if (team) writeTeamRecord(out, *team, false);
    }
    for (const auto& k : w.teamKeys) text(k.str());
    const std::map<std::string, std::string> names(w.teamNames.begin(), w.teamNames.end());
    for (const auto& [k, v] : names) text(k + "=" + v);
    auto league = [&](const Tliga& l) {
        text(l.code.str());
        text(l.name.str() + "|" + l.cupName.str() + "|" + l.countryName.str());
        num(l.level);
        num(l.clubCount);
        num(l.moneyFraction.numerator);
        num(l.moneyFraction.denominator);
        for (const TLeagueClub& c : l.clubs)
            text(c.key.str() + "/" + c.name.str() + "/" + std::to_string(c.teamId));
    };
    for (const Tliga& l : w.leagues) league(l);
    league(w.currentLeague);
    for (const Tcountry& c : w.countries) {
        text(c.code.str());
        text(c.name.str() + "|" + c.city.str() + "|" + c.stadiumName.str() + "|" + c.association.str());
        num(c.stadiumCapacity);
        num(c.population);
        num(c.nationalTeamId);
        // Of these lists only the lengths are written; a change that keeps the length goes
        // unnoticed.
        num(int64_t(c.regionalTeams.size()));
        num(int64_t(c.extraTeams.size()));
        num(int64_t(c.derbies.size()));
        num(int64_t(c.levels.size()));
        num(int64_t(c.nationalCup.stages.size()));
        for (const auto& s : c.squad.slots) text(s.str());
        for (const auto* pool :
             {&c.squad.goalkeepers, &c.squad.defenders, &c.squad.midfielders, &c.squad.forwards})
            for (const TRepreHrac& r : *pool)
                text(r.name.str() + std::to_string(r.fs + r.ts) + "/" + std::to_string(r.clubTeamId));
        // Packs three ratings into one number: 80, 75 and 70 give 80 + 7500 + 700000 = 707580. It
        // is unambiguous while the first two stay within 0 to 99.
        num(c.ratings.goalkeeper + 100 * c.ratings.defenders + 10000 * c.ratings.midfielders);
    }
    // The casts give the braced list a single element type, which the loop needs.
    for (int64_t v :
         {int64_t(w.userTeamSlot), int64_t(w.clubTeamCount), int64_t(w.seasonIndex), int64_t(w.dayIndex),
          int64_t(w.gameInProgress), int64_t(w.newGameSetupRunning), int64_t(w.nationalLeagueActive),
          int64_t(w.cupFinalCapacity), w.playTimeMark, int64_t(w.matchCommentary),
          int64_t(w.autosaveSeasonStart), int64_t(w.nationalAggression), int64_t(w.leagueMatchCost)})
        num(v);
    text(w.gameId);
    text(w.careerStartedAt.str() + "|" + w.gameCreatedAt.str() + "|" + w.cupFinalStadium.str() + "|" +
         w.nationalStyle.str());
    for (const auto& s : w.inbox) text(s);
    for (const TCalendarDay& d : w.calendar)
        text(d.code.str() + "/" + d.caption.str() + "/" + std::to_string(d.cupIndex) + "/" +
             std::to_string(d.matchday) + "/" + std::to_string(d.stageIndex) + "/" +
             std::to_string(d.roundIndex));
    for (const auto& c : w.dayCodeTemplate) text(c.str());
    for (const Tsezona& z : w.seasons) {
        num(z.teamId);
        num(z.league);
        // Goal 3 with expected place 3 becomes 303; places must stay below 100 to keep the two
        // apart.
        num(z.goal.code * 100 + z.goal.expectedPosition);
        num(z.moneyStart);
        text(z.strengthStart.str());
        writeTeamRecord(out, z.team, false);
        for (const auto& e : z.cups) text(e.cupId.str());
    }
    for (const TgoldenBall& b : w.goldenBalls)
        text(b.name + "/" + b.nationality.str() + "/" + std::to_string(b.teamId));
    for (int32_t o : w.teamOrigins) num(o);
    // A competition that does not exist writes "-", so its absence shows and the others keep their
    // positions.
    for (const auto* cup : {&w.leagueCup, &w.nationalCup, &w.preseasonCup, &w.nationalLeague, &w.euroCup,
                            &w.worldCup, &w.caCup, &w.jeuroCup, &w.euroQualification, &w.jeuroQualification})
        text(*cup ? (*cup)->info.id.str() + std::to_string((*cup)->info.year) : "-");
    for (const auto& q : w.worldCupQualifications) text(q->info.id.str());
    for (const auto& c : w.clubCups) text(c->info.id.str());
    num(int64_t(w.cupDefinitions.size()));
    // Sorted like the names above. The keys alone are written, so a changed number behind a key is
    // not seen.
    const std::map<std::string, int32_t> home(w.homeCountryTeamFiles.begin(), w.homeCountryTeamFiles.end());
    for (const auto& [k, v] : home) text(k);
    for (const auto& d : w.dataFileDigests.items()) text(d);
    std::vector<std::string> nations;
    // Joined with the surname count, 0 for a null list, and sorted afterwards because the map's
    // own order is not to be relied on.
    for (const auto& [k, v] : w.nameLists) nations.push_back(k + std::to_string(v ? v->surnames.size() : 0));
    std::sort(nations.begin(), nations.end());
    for (const auto& n : nations) text(n);
    // Total and loaded pictures are counted separately, so a crest that is null in one world and
    // present in the other shows.
    num(int64_t(w.pictures.crests22.size()));
    num(int64_t(std::count_if(w.pictures.crests22.begin(), w.pictures.crests22.end(),
                              [](const auto& p) { return p != nullptr; })));
    for (const TFinalTable& t : w.finalTables)
        for (const auto& n : t) text(n.str());
    // Length and hash of the text. Different results prove different worlds, while equal ones only
    // make equality very likely. std::hash may vary between program runs, so compare fingerprints
    // within one run and never store them as expected values.
    return std::to_string(out.bytes().size()) + ":" + std::to_string(std::hash<std::string>{}(out.bytes()));
}

}  // namespace kvr::test
