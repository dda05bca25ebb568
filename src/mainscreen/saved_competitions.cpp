/*
 * Writes a world's competitions to a save and reads them back in the same fixed order. Two of them
 * are present only under conditions taken from the world itself, so writer and reader must test
 * the same ones. Once everything is read, the competitions are wired together: news and money
 * callbacks, links between club cups and the partners of the qualifications are set again from the
 * loaded world.
 */
#include "mainscreen/saved_competitions.h"

#include <memory>

#include "competitions/cup.h"
#include "competitions/registry.h"
#include "core/error.h"
#include "mainscreen/saved_game_blocks.h"
#include "season/season_calendar.h"
#include "world/news.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// ---- the competitions' own saved form ------------------------------------------------------------

// A game always has these competitions; one missing (a world not set up by a new game) is written as
// an empty competition, so the file stays readable.
void writeCup(TokenWriter& out, TCup* cup) {
    if (cup) {
        cup->writeToSave(out);
        return;
    }
    TCup empty;
    empty.writeToSave(out);
}

std::unique_ptr<TCup> readCup(TokenReader& in, int32_t, World& target) {
    return TCup::CreateFromSave(in, target);
}

// Finds the fixture of the user's team by the id in its league slot; userTeamSlot must already be
// a valid index into leagueTeams.
int32_t opponentOnDay(const World& w, int32_t day) {
    TOpposition fixture;
    teamFixtureOnDay(w, day, w.leagueTeams[size_t(w.userTeamSlot)].id, fixture);
    return fixture.opponent;
}

// ---- placing them ---------------------------------------------------------------------------------

// Smallest saved definition and competition, one byte per token.
constexpr size_t kMinDefinitionBytes = 13;
// Ten competitions therefore take at least 340 bytes. The figure has to follow the saved form: if
// a cup's shortest form shrinks, this bound must shrink with it.
constexpr size_t kMinCupBytes = 34;

void writeDefinitions(TokenWriter& out, const std::vector<TCupInfo>& list) {
    saved::writeCount(out, list.size());
    for (const TCupInfo& info : list) writeCupInfo(out, info);
}

void readDefinitions(TokenReader& in, int32_t version, std::vector<TCupInfo>& list) {
    list.assign(size_t(saved::readCount(in, kMinDefinitionBytes, "competition definition count")),
                TCupInfo{});
    for (TCupInfo& info : list) readSavedCupInfo(in, version, info);
}

void writeCups(TokenWriter& out, const std::vector<CupPtr>& cups) {
    saved::writeCount(out, cups.size());
    for (const auto& cup : cups) writeCup(out, cup.get());
}

void readCups(TokenReader& in, int32_t version, World& target, std::vector<CupPtr>& cups) {
    cups.clear();
    // The slots are made first and filled in file order; links between the cups wait until all of
    // them are read.
    cups.resize(size_t(saved::readCount(in, kMinCupBytes, "competition count")));
    for (auto& cup : cups) cup = readCup(in, version, target);
}

void setMessages(TCup* cup) {
    if (cup) cup->setMessageCallback(pushNewsProc);
}

// Club competitions get both news and money callbacks, while national-team ones get at most the
// news through setMessages.
void setRoutines(World& w, TCup* cup) {
    if (!cup) return;
    setMessages(cup);
    cup->setMoneyCallback(cupMoneyCallback(w));
}

void setPartner(TCup* cup, TCup* partner) {
    if (cup && partner) cup->setPartnerCup(partner);
}

}  // namespace

void writeSavedCupInfo(TokenWriter& out, const TCupInfo& info) {
    writeCupInfo(out, info);
}

void readSavedCupInfo(TokenReader& in, int32_t, TCupInfo& info) {
    readCupInfo(in, info);
}

std::vector<const TCup*> savedCompetitions(const World& w) {
    return seasonCompetitions(w);
}

int32_t userOpponentOnDay(const World& w, int32_t dayIndex) {
    return opponentOnDay(w, dayIndex);
}

// The order here is the file format: a competition added, moved or made conditional needs the same
// change in readCompetitionBlock, or the reader takes one competition's tokens for another's.
void writeCompetitionBlock(World& w, TokenWriter& out, const std::function<void(int)>& progress) {
    writeCup(out, w.leagueCup.get());
    writeCup(out, w.nationalCup.get());
    // A season built for a national coach has no pre-season tournament, whoever he coaches now.
    if (!seasonBuiltForNationalCoach(w)) writeCup(out, w.preseasonCup.get());
    if (w.nationalLeagueActive) writeCup(out, w.nationalLeague.get());
    writeDefinitions(out, w.clubCupDefinitions);
    writeCups(out, w.clubCups);
    if (progress) progress(89);
    for (TCup* cup : {w.euroCup.get(), w.jeuroCup.get(), w.worldCup.get(), w.caCup.get(),
                      w.euroQualification.get(), w.jeuroQualification.get()})
        writeCup(out, cup);
    writeDefinitions(out, w.cupDefinitions);
    writeCups(out, w.worldCupQualifications);
    if (progress) progress(90);
}

// The fields behind seasonBuiltForNationalCoach and nationalLeagueActive must be set in t before
// this call, since they decide which competitions are expected next. A competition left out keeps
// whatever t already held.
void readCompetitionBlock(TokenReader& in, int32_t version, World& t) {
    t.leagueCup = readCup(in, version, t);
    t.nationalCup = readCup(in, version, t);
    if (!seasonBuiltForNationalCoach(t)) t.preseasonCup = readCup(in, version, t);
    if (t.nationalLeagueActive) t.nationalLeague = readCup(in, version, t);
    readDefinitions(in, version, t.clubCupDefinitions);
    readCups(in, version, t, t.clubCups);
    for (std::unique_ptr<TCup>* cup :
         {&t.euroCup, &t.jeuroCup, &t.worldCup, &t.caCup, &t.euroQualification, &t.jeuroQualification})
        *cup = readCup(in, version, t);
    readDefinitions(in, version, t.cupDefinitions);
    readCups(in, version, t, t.worldCupQualifications);
    // Comes last because the wiring stores pointers from one competition to another, so the
    // objects must be in their final places.
    wireLoadedCompetitions(t);
}

void wireLoadedCompetitions(World& w) {
    for (TCup* cup : {w.leagueCup.get(), w.nationalCup.get(), w.preseasonCup.get()}) setRoutines(w, cup);
    for (auto& cup : w.clubCups) setRoutines(w, cup.get());
    // The season's friendly league tells the national coach its news as it did before the save.
    setMessages(w.nationalLeague.get());
    // Each cup is linked to the later ones of the same organiser, never to earlier ones: if cups
    // 0, 2 and 5 share one, 0 gets 2 and 5, 2 gets 5, and 5 gets none. The links are appended
    // without clearing, so running this twice on the same cups would double them.
    for (size_t i = 0; i < w.clubCups.size(); ++i) {
        TCup* earlier = w.clubCups[i].get();
        if (!earlier) continue;
        for (size_t j = i + 1; j < w.clubCups.size(); ++j) {
            TCup* later = w.clubCups[j].get();
            if (later && later->info.organiser == earlier->info.organiser)
                earlier->linkedCups.push_back(later);
        }
    }
    // Partners are set whatever the year; only the news callbacks below depend on it.
    setPartner(w.euroQualification.get(), w.euroCup.get());
    setPartner(w.jeuroQualification.get(), w.jeuroCup.get());
    for (auto& cup : w.worldCupQualifications) setPartner(cup.get(), w.worldCup.get());

    // Only this season's national-team tournaments tell the user anything.
    switch ((int64_t(w.baseYear) + w.seasonIndex + 1) % 4) {
        // A baseYear of 2023 with seasonIndex 0 gives 2024, remainder 0, so the euro pair reports;
        // seasonIndex 2 gives 2026, remainder 2, and the world cup with its qualifications does.
        case 0:
            setMessages(w.euroCup.get());
            setMessages(w.euroQualification.get());
            break;
        case 1:
            setMessages(w.jeuroCup.get());
            setMessages(w.jeuroQualification.get());
            break;
        case 2:
            setMessages(w.worldCup.get());
            for (auto& cup : w.worldCupQualifications) setMessages(cup.get());
            break;
        case 3:
            setMessages(w.caCup.get());
            break;
        default:
            break;  // a negative year: no tournament
    }
}

}  // namespace kvr
