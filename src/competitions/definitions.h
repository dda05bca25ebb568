#pragma once
// Competition definitions of the two sets of the world database ("update/data" for the club
// competitions, "update/repre" for the national-team tournaments): the loader, its inverse for the
// generator, the year of a national-team definition, and the checks that refuse definitions the
// draw and the season could not play.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "world/records.h"
#include "world/world_state.h"

namespace kvr {

inline constexpr const char* kClubCupSet = "data";
inline constexpr const char* kNationalCupSet = "repre";

// The club competitions whose points make the country coefficients: every season's end and the
// coefficient screens look them up by id among the running competitions.
inline constexpr std::array<const char*, 3> kCoefficientCupIds = {"chl", "eul", "ecl"};
// The national-team competitions the seasons create by id from the national set.
inline constexpr std::array<const char*, 12> kNationalTournamentIds = {
    "euro", "qeuro", "jeuro", "qjeuro", "wc", "qeu", "qsa", "qna", "qaf", "qas", "qoc", "ca"};

// The first competition of those the seasons look up by id in a set (the club set's coefficient
// competitions, the national set's tournaments) that the set lacks, as a problem ("Klubová sada
// nemá soutěž ecl"); empty when the set holds them all.
std::string missingSetCompetition(const std::vector<TCupInfo>& set, bool national);

// The year of a national-team definition in a season that starts in seasonYear: the next year of the
// tournament's slot of the four-year cycle ("euro" 0, "jeuro" 1, "wc" 2, "ca" 3), for a
// qualification that year minus 1 ("qeuro", "qjeuro", other "q" ids the world cup's); else 0.
int32_t cupDefinitionYear(std::string_view id, int32_t seasonYear);

// Fills info from the definition files of the set ("data" or "repre") under the program folder;
// hostVenues and homeRule keep what the caller passed. A missing file, an item that is not a number
// or out of range, or an id the set does not hold raises one kvr::Error naming the file and the
// item; a definition that checkCupDefinition refuses raises its first problem.
void loadCupDefinition(const World& w, const std::filesystem::path& programFolder, const std::string& id,
                       const std::string& set, TCupInfo& info);
void loadClubCupDefinition(const World& w, const std::filesystem::path& programFolder, const std::string& id,
                           TCupInfo& info);
void loadNationalCupDefinition(const World& w, const std::filesystem::path& programFolder,
                               const std::string& id, TCupInfo& info);
// The competition ids of a set's "cups.kvr", in file order.
std::vector<std::string> cupDefinitionIds(const std::filesystem::path& programFolder, const std::string& set);

// Writes the definitions into a set folder (its name, "data" or "repre", decides the layout) so that
// loadCupDefinition reads them back: "cups.kvr" and each competition's stage, quota, coefficient,
// group-coefficient and group-money files. Ids are checked as path components.
void writeCupDefinitions(const std::filesystem::path& setFolder, const std::vector<TCupInfo>& definitions);

// What would hang or break a competition later, as readable problems naming competition and stage
// (empty = fine): duplicate stage ids, stages without quota rows, knock-out stages of other than 1
// or 2 rounds or with an odd team count in an entry path, group stages of 2 rounds or fewer, with
// fewer than two teams per group or whose schedule differs from their rounds, byte fields the saved
// game cannot carry (outside -100..127), negative counts, coefficient texts (a stage's bonus, win
// and draw, the group places') that are no thousandths on 0..kCoefficientLimit.
std::vector<std::string> checkCupDefinition(const TCupInfo& info);

// A coefficient text of a definition (a stage's bonus, win or draw, a group place's) as the
// coefficients read it: the problem naming `where` when it is no thousandths on
// 0..kCoefficientLimit, else empty. A stage's texts are held to it whole, before their field cuts
// them, so that a stage and a group place have one limit.
std::string coefficientTextProblem(const std::string& where, const std::string& text);
// A stage's coefficient text taken into its field: raises the problem above naming the stage.
void assignStageCoefficient(const TCupInfo& info, const TStage& stage, Text<3>& field,
                            const std::string& text);

// A club set and a national set against the world: every definition's own checks, and whether the
// season can fill every stage (entry rows that name real competitions, stages, holders, hosts,
// countries and coefficient ranks; enough candidates for the ranks; qualifications that fill for
// every possible host and never enter one national team twice; knock-out rounds and qualification
// lengths the calendar and the ties rely on). The world needs its countries, leagues and new-game
// lists (regional and extra teams) loaded.
std::vector<std::string> checkCupDefinitionSet(const World& w, const std::vector<TCupInfo>& clubSet,
                                               const std::vector<TCupInfo>& nationalSet);
// The same problems with where each lies: in the national set (its tournaments, qualifications and
// the confederations they must cover) or the club set, and for a country short of clubs for the
// places its ranks take, the country (else -1).
struct CupSetProblem {
    std::string text;
    bool national = false;
    int32_t country = -1;
};
std::vector<CupSetProblem> cupDefinitionSetProblems(const World& w, const std::vector<TCupInfo>& clubSet,
                                                    const std::vector<TCupInfo>& nationalSet);

}  // namespace kvr
