#pragma once
// A running competition asked now what its coming days will ask of it: its definition against the
// one it was made from, its stages against their quota rows, its draws and legs against the draw's
// and the match's own rules, and whether every stage still fills and the competition ends with a
// winner. A saved game's load asks it, so that a loaded game can always finish its season.
#include <string>
#include <vector>

#include "core/strings.h"
#include "world/competition.h"
#include "world/world_state.h"

namespace kvr {

// The first difference of a running competition's definition from the one it was made from, as a
// sentence that begins with the competition's and the stage's names ("Evropská liga, 2. předkolo:
// fáze se liší od své definice"), naming the field that differs with its two values ("Liga hvězd:
// obhájce titulu se liší od definice soutěže: v uložené hře tým FC Studín, v definici žádný"), or the
// competition that stands in its place, said to be one the season does not play where it is;
// empty when they are equal. The caller puts into `madeFrom` what the competition's creation fills
// in by design (host venues, a tournament's year, holder and host, the pre-season money).
std::string definitionDifference(const World& w, const TCupInfo& running, const TCupInfo& madeFrom);

// The state of a running competition that would stop it before its winner, as one sentence naming
// the competition and the stage; empty when it can play on: each stage's entries, draw, legs and
// tables by the draw's and the match's own rules, and its winner only once it is over.
std::string runningCupProblem(const World& w, const TCup& cup);

// A stage of the competition still to be drawn that would never fill: `sources` are the running
// competitions its quota rows may name by id (the competition itself among them), whose stages
// still to end bring the rest of its teams.
std::string stageFillProblem(const World& w, const TCup& cup, const std::vector<const TCup*>& sources);

// The entries of a set of competitions whose quota rows feed each other: every team of the kind of
// its competition (national teams in national-team competitions only), and no team in two running
// stages from which it could reach one stage twice.
std::string entryProblem(const World& w, const std::vector<const TCup*>& set);

// Every match of the round has been played, or its stage is over.
bool isRoundPlayed(const TCup& cup, int32_t stage, int32_t round);

// A team as the screens name it ("FC Studín"; its key quoted when the world has no usable name for
// it, a number outside the directory).
std::string teamText(const World& w, int32_t id);
// A team by its key as the screens name it: a club by its name, a national team by its country's
// name; a key the world does not know quoted as the file holds it.
std::string teamTextOfKey(const World& w, std::string_view key);
// A competition's organiser as the screens name it: a country by its name, a confederation by its
// name as the country picker shows it; any other code quoted as the file holds it.
std::string organiserText(const World& w, const std::string& code);

// A competition as the screens name it ("Evropská liga"; its id quoted when it has no name).
std::string competitionName(const TCupInfo& info);
// A stage as the screens name it ("2. předkolo"; its id quoted when it has no name).
std::string stageName(const TCupInfo& info, size_t stage);
// Whether a stage is named beside its competition: the league's one stage, or a final of the
// competition's own name, is not.
bool isNamedStage(const TCupInfo& info, size_t stage);
// A definition's stage as the subject of a sentence: "Soutěž Liga hvězd, fáze Finále" ("Soutěž
// Superpohár hvězd" for a stage of its competition's name; a competition or a stage without a name by
// its id, quoted as the file holds it).
std::string definitionPlace(const TCupInfo& info, const TStage& stage);
// "Evropská liga, 2. předkolo" ("1. liga" for a competition of one stage without an id).
std::string stagePlace(const TCupInfo& info, size_t stage);
// The place with the word for the stage, the subject of a sentence: "Evropská liga, 2. předkolo:
// fáze" ("1. liga: soutěž").
std::string stageSubject(const TCupInfo& info, size_t stage);

}  // namespace kvr
