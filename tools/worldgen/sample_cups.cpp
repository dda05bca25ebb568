/*
 * Builds the competition definitions of the sample world and writes them into the program folder.
 * Club and national cups are spelled out as stage tables, which cup() turns into TCupInfo records,
 * counting the teams from the entry rows. The tables refer to each other by cup and stage id, so
 * changing a stage's size or id means changing the rows that draw on it elsewhere. Domestic cups
 * are computed instead: a planner searches for stage sizes that use up a country's own teams, and
 * the result is flattened into a list of text items.
 */
#include "sample_cups.h"

#include <algorithm>
#include <functional>

#include "competition_ids.h"
#include "competitions/definitions.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/io/list_file.h"
#include "world/io/world_loader.h"

namespace fs = std::filesystem;

namespace kvr::worldgen {
namespace {

using Money = std::array<int32_t, 5>;  // qualification, win, draw, elimination, shared pool

// The kind depends on the source: a coefficient rank or a country code for "liga" and "pohar", a
// stage id or "vitez" when the source is a cup, a team code for "repre". Place is set when teams
// are taken by their position in a group; 0 leaves it open. Both place and path are narrowed to 8
// bits.
TQuota row(const std::string& source, const std::string& kind, int count, int place = 0, int path = 0) {
    TQuota q;
    q.source = source;
    q.kind = kind;
    q.count = count;
    q.place = int8_t(place);
    q.path = int8_t(path);
    return q;
}

// One stage as written in the tables below, filled by position, so the order of the fields
// matters. Groups is 0 for a knock-out stage, where rounds is the number of matches in a tie. The
// fields with defaults come last, which lets the national cups stop after the rows.
struct StageSpec {
    const char* id;
    const char* name;
    const char* shortName;
    int rounds;
    int groups;
    std::vector<TQuota> rows;
    Money money{};
    bool sameCountry = false;
    const char* coeff[3] = {"", "", ""};  // bonus, win, draw
};

// Turns the stage table into a definition. The stages come by value because their rows are moved
// out.
TCupInfo cup(const std::string& id, const std::string& name, const std::string& organiser,
             const char* mainStage, const std::string& holder, const std::string& host,
             std::vector<StageSpec> stages, bool national) {
    TCupInfo c;
    c.id = id;
    c.name = name;
    c.organiser = organiser;
    c.holderKey = holder;
    c.hostCountry = host;
    c.national = national;
    for (StageSpec& spec : stages) {
        TStage s;
        s.id = spec.id;
        s.name = spec.name;
        s.shortName = spec.shortName;
        s.rounds = spec.rounds;
        s.groups = int8_t(spec.groups);
        s.money = spec.money;
        s.sameCountryRule = spec.sameCountry;
        s.quotas = std::move(spec.rows);
        // Counts from s.quotas, as the rows have just been moved out of spec. A "reprenahr" row is
        // a spare that plays only in place of another team, so counting it would make the stage
        // one team too large.
        for (const TQuota& q : s.quotas)
            if (q.source != "reprenahr") s.teamCount += q.count;
        // Coefficients are kept just for UEFA club cups of two or more stages. The single-match
        // "esu" and the cups of other organisers keep the defaults of TStage.
        if (!national && organiser == "uefa" && stages.size() >= 2) {
            s.coeffBonus = spec.coeff[0];
            s.coeffWin = spec.coeff[1];
            s.coeffDraw = spec.coeff[2];
        }
        // Taken before the push, so the size is the index this stage is about to get. A main stage
        // id that matches no stage leaves the field at its default.
        if (s.id == mainStage) c.mainStage = int8_t(c.stages.size());
        c.stages.push_back(std::move(s));
    }
    return c;
}

// One entry row per coefficient rank first..last (one team each).
std::vector<TQuota> byRank(const char* source, int first, int last, std::vector<TQuota> more = {}) {
    // The extra rows follow the ranks. Ranks 8 to 11 with one extra row of 4 teams give five rows
    // and eight teams.
    std::vector<TQuota> rows;
    for (int r = first; r <= last; ++r) rows.push_back(row(source, std::to_string(r), 1));
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// The reference points into the world, so it is good only while the world lives and its country
// list is unchanged. The raise has to leave the function, as there is nothing to return after it.
const SampleCountry& countryOf(const SampleWorld& w, const std::string& code) {
    for (const auto& c : w.countries)
        if (c.code == code) return c;
    raise("Ukazkovy svet nema zemi %s", code);
}

// Index counts from 0 within the country's first league. A country without leagues and a league
// too short for the index raise the same error.
std::string topClubKey(const SampleWorld& w, const std::string& code, size_t index = 0) {
    const SampleCountry& c = countryOf(w, code);
    if (c.leagues.empty() || c.leagues.front().clubs.size() <= index) raise("Zeme %s nema ligu", code);
    return c.leagues.front().clubs[index].key;
}

std::vector<std::string> membersOf(const SampleWorld& w, const std::string& region) {
    for (const auto& r : w.regions)
        if (r.code == region) return r.members;
    raise("Ukazkovy svet nema konfederaci %s", region);
}

// The named national teams of a qualification: the confederation's countries but the spare.
std::vector<TQuota> namedTeams(const SampleWorld& w, const std::string& region, const std::string& spare) {
    std::vector<TQuota> rows;
    for (const auto& code : membersOf(w, region))
        if (code != spare) rows.push_back(row("repre", toLower(code), 1));
    // Added even when the spare is not a member of the region, in which case every member also
    // gets its own row. The source "reprenahr" is what keeps cup() from counting it.
    rows.push_back(row("reprenahr", toLower(spare), 1));
    return rows;
}

// --- National cups ---

// A piece of the entrants, strongest first: the top league (may be split over stages by "top"
// rows), a lower league (enters whole in one stage), the regional teams (split freely).
struct Chunk {
    // Size is also the number of places the piece takes in the ranking, so it covers positions
    // start up to but not including start + size.
    std::string code;
    int size = 0;
    enum Kind { Top, Lower, Regional } kind = Top;
    int start = 0;  // entrants stronger than it
};

// Ranks all possible entrants of a domestic cup in one line, strongest first, and cuts that line
// into stages: weak teams start early and strong ones join later. plan() finds the number of
// newcomers of each stage, and rowsOf() then names the teams in a slice of the line.
class CupPlanner {
  public:
    CupPlanner(const SampleCountry& c) {
        const std::string ccc = toLower(c.code);
        for (size_t l = 0; l < c.leagues.size(); ++l)
            chunks_.push_back(
                {c.leagues[l].code, int(c.leagues[l].clubs.size()), l == 0 ? Chunk::Top : Chunk::Lower});
        if (!c.regionalTeams.empty())
            chunks_.push_back({ccc + "rtymy", int(c.regionalTeams.size()), Chunk::Regional});
        // Each start is the sum of the sizes before it. A top league of 16, a second one of 16 and
        // 8 regional teams start at 0, 16 and 32, with a total of 40.
        for (Chunk& k : chunks_) {
            k.start = total_;
            total_ += k.size;
        }
    }

    // Entrants of each stage, first stage first; empty when nothing fits.
    std::vector<int> plan() {
        const int top = chunks_.empty() ? 0 : chunks_[0].size;
        // Tries to use everybody first and then drops the weakest one by one, but never goes below
        // the whole top league. The second condition stops a country without teams from planning a
        // cup of nobody.
        for (int used = total_; used >= top && used > 0; --used) {
            // Dropping teams must not leave part of a lower league in the cup.
            if (!validCut(used)) continue;
            used_ = used;
            for (int stages = 6; stages <= 9; ++stages)
                for (int p = 4; p <= 6; ++p) {
                    // The last stage with newcomers holds 2^p teams and p - 1 stages without
                    // newcomers follow it. With p = 4 those are the stages of 8, 4 and 2, so a cup
                    // of 6 stages has 3 that take newcomers.
                    const int files = stages - (p - 1);
                    if (files < 2 || files > 5) continue;
                    // Indexed by stage from 1, so slot 0 stays unused and is left out of the
                    // result. The first success wins, which prefers fewer stages and then the
                    // smaller field.
                    entrants_.assign(size_t(files) + 1, 0);
                    if (search(files, 1 << p, 0)) return {entrants_.begin() + 1, entrants_.end()};
                }
        }
        return {};
    }

    // The (code, count) pairs of the entrants stronger than `from` + n and not stronger than `from`.
    std::vector<std::pair<std::string, int>> rowsOf(int from, int n) const {
        std::vector<std::pair<std::string, int>> rows;
        for (const Chunk& k : chunks_) {
            // Overlap of the slice with the piece, in ranking positions; an empty overlap gives no
            // row.
            const int a = std::max(from, k.start), b = std::min(from + n, k.start + k.size);
            if (a >= b) continue;
            const bool whole = a == k.start && b == k.start + k.size;
            // Only a split top league changes its code to "top". A split regional piece keeps its
            // code with a smaller count. With two leagues of 16, the slice of 24 from position 8
            // gives "top" 8 and then the second league's code with 16.
            rows.emplace_back(k.kind == Chunk::Top && !whole ? "top" : k.code, b - a);
        }
        return rows;
    }

  private:
    // A cut between the stronger `at` entrants and the rest never splits a lower league.
    bool validCut(int at) const {
        // Both comparisons are strict, so a cut exactly at either end of a league is allowed. A
        // league covering positions 16 to 31 forbids the cuts 17 to 31 and permits 16 and 32.
        for (const Chunk& k : chunks_)
            if (at > k.start && at < k.start + k.size && k.kind == Chunk::Lower) return false;
        return true;
    }

    // Stage `level` holds `size` teams: size / 2 winners of the stage before and the newcomers.
    bool search(int level, int size, int used) {
        // Nobody comes from an earlier stage here, so the whole first stage is newcomers and must
        // use up exactly the entrants still left.
        if (level == 1) {
            if (used + size != used_ || size < 2) return false;
            entrants_[1] = size;
            return true;
        }
        // The stronger a stage, the more newcomers it takes first.
        for (int n = size - 1; n >= 1; --n) {
            // The size - n teams that are not newcomers each won a tie, so the stage before holds
            // twice as many. Used counts the stronger entrants already placed in later stages,
            // which makes next the cut below this stage.
            const int before = 2 * (size - n), next = used + n;
            const int left = used_ - next;
            // The level - 1 earlier stages need a newcomer each and the first needs two teams, so
            // fewer than level entrants cannot fill them.
            if (left < level || !validCut(next)) continue;
            // Stages 1..level-1 with the one before holding `before` teams take from before + level - 2
            // newcomers up to before + (before - 1) + (2 * before - 3) + ...
            int most = before, s = before;
            for (int k = level - 1; k > 1; --k) {
                most += s - 1;
                s = 2 * s - 2;
            }
            // Prunes sizes that no choice in the earlier stages could repair. At level 3 with 16
            // teams in the stage before, the two earlier stages can take from 17 to 31 entrants.
            if (left < before + level - 2 || left > most) continue;
            entrants_[size_t(level)] = n;
            // A failed attempt needs no undoing, since the next n overwrites the slot. For pieces
            // of 16, 16 and 8 the search ends with 30, 3 and 7 newcomers: 30 teams give 15
            // winners, 3 more make 18, and their 9 winners with 7 more make 16.
            if (search(level - 1, before, next)) return true;
        }
        return false;
    }

    std::vector<Chunk> chunks_;
    int total_ = 0, used_ = 0;
    std::vector<int> entrants_;
};

}  // namespace

// Follows the order of kClubCompetitionIds, so the result has the order of the definition file.
// The holders and some hosts are looked up in the world, which must therefore contain those
// countries with a league.
std::vector<TCupInfo> sampleClubCups(const SampleWorld& w) {
    const Money q1{150000, 30000, 15000, 20000, 0}, q2{250000, 40000, 20000, 30000, 0};
    std::vector<TCupInfo> cups;
    for (const char* id : kClubCompetitionIds) {
        const std::string c = id;
        if (c == "chl") {
            // Each row set has to fill its stage: ranks 12 to 19 give 8 teams and 4 winners, these
            // with ranks 8 to 11 make 8 again, and the last 4 winners join 12 others for four
            // groups of four. Six rounds are then a double round robin.
            cups.push_back(
                cup(c, "Liga hvězd", "uefa", "skupiny", topClubKey(w, "ESP"), "ENG",
                    {{"q1", "1. předkolo", "1P", 2, 0, byRank("liga", 12, 19), q1, false, {"0", "1", "0.5"}},
                     {"q2",
                      "2. předkolo",
                      "2P",
                      2,
                      0,
                      byRank("liga", 8, 11, {row("chl", "q1", 4)}),
                      q2,
                      false,
                      {"0", "1", "0.5"}},
                     {"skupiny",
                      "Skupinová fáze",
                      "SK",
                      6,
                      4,
                      {row("chl", "q2", 4), row("chl", "vitez", 1), row("liga", "1", 3), row("liga", "2", 3),
                       row("liga", "3", 2), row("liga", "4", 2), row("liga", "5", 1)},
                      {2000000, 600000, 300000, 0, 8000000},
                      true,
                      {"4", "2", "1"}},
                     {"4finale",
                      "Čtvrtfinále",
                      "ČF",
                      2,
                      0,
                      {row("chl", "skupiny", 4, 1), row("chl", "skupiny", 4, 2)},
                      {1000000, 0, 0, 500000, 0},
                      false,
                      {"1", "2", "1"}},
                     {"2finale",
                      "Semifinále",
                      "SF",
                      2,
                      0,
                      {row("chl", "4finale", 4)},
                      {1500000, 0, 0, 1000000, 0},
                      false,
                      {"1", "2", "1"}},
                     {"finale",
                      "Finále",
                      "F",
                      1,
                      0,
                      {row("chl", "2finale", 2)},
                      {2000000, 3000000, 0, 1500000, 0},
                      false,
                      {"1", "2", "1"}}},
                    false));
            cups.back().hasGroupCoeff = true;
            // Four values, one for each place in a group of four, falling from first to last; the
            // group money below works the same way.
            cups.back().groupCoeff = {"2", "1", "0.5", "0"};
            cups.back().hasGroupMoney = true;
            cups.back().groupMoney = {1200000, 600000, 300000, 0};
        } else if (c == "eul") {
            // Draws on "chl" in three stages, so the two tables must be changed together. The
            // groups take 6 ranked teams, 4 from each of two second qualifying stages and 2 single
            // league ranks, 16 in all. The group winners skip "kolo16", where the runners-up meet
            // the third teams of "chl".
            cups.push_back(cup(
                c, "Kontinentální pohár", "uefa", "skupiny", topClubKey(w, "ENG"), topClubKey(w, "ITA"),
                {{"q",
                  "Předkolo",
                  "PK",
                  2,
                  0,
                  byRank("pohar", 7, 14),
                  {80000, 20000, 10000, 10000, 0},
                  false,
                  {"0", "1", "0.5"}},
                 {"q2",
                  "2. předkolo",
                  "2P",
                  2,
                  0,
                  {row("eul", "q", 4), row("chl", "q1", 4)},
                  {120000, 25000, 12000, 15000, 0},
                  false,
                  {"0", "1", "0.5"}},
                 {"skupiny",
                  "Skupinová fáze",
                  "SK",
                  6,
                  4,
                  byRank(
                      "pohar", 1, 6,
                      {row("eul", "q2", 4), row("chl", "q2", 4), row("liga", "6", 1), row("liga", "7", 1)}),
                  {600000, 200000, 100000, 0, 0},
                  true,
                  {"2", "2", "1"}},
                 {"kolo16",
                  "Vyřazovací kolo",
                  "VK",
                  2,
                  0,
                  {row("eul", "skupiny", 4, 2), row("chl", "skupiny", 4, 3)},
                  {200000, 0, 0, 100000, 0},
                  false,
                  {"0", "2", "1"}},
                 {"4finale",
                  "Čtvrtfinále",
                  "ČF",
                  2,
                  0,
                  {row("eul", "skupiny", 4, 1), row("eul", "kolo16", 4)},
                  {400000, 0, 0, 200000, 0},
                  false,
                  {"1", "2", "1"}},
                 {"2finale",
                  "Semifinále",
                  "SF",
                  2,
                  0,
                  {row("eul", "4finale", 4)},
                  {600000, 0, 0, 300000, 0},
                  false,
                  {"1", "2", "1"}},
                 {"finale",
                  "Finále",
                  "F",
                  1,
                  0,
                  {row("eul", "2finale", 2)},
                  {800000, 1200000, 0, 600000, 0},
                  false,
                  {"1", "2", "1"}}},
                false));
            cups.back().hasGroupMoney = true;
            cups.back().groupMoney = {500000, 250000, 100000, 0};
        } else if (c == "ecl") {
            // Two groups of four, filled half by its own qualifying stage and half from "eul"
            // stage "q", so 4 of the 8 teams there must be available to this cup.
            cups.push_back(cup(c, "Pohár výzvy", "uefa", "skupiny", "", "POL",
                               {{"q",
                                 "Předkolo",
                                 "PK",
                                 2,
                                 0,
                                 byRank("liga", 9, 16),
                                 {50000, 10000, 5000, 5000, 0},
                                 false,
                                 {"0", "0.5", "0.5"}},
                                {"skupiny",
                                 "Skupinová fáze",
                                 "SK",
                                 6,
                                 2,
                                 {row("ecl", "q", 4), row("eul", "q", 4)},
                                 {200000, 50000, 25000, 0, 1000000},
                                 false,
                                 {"1", "1", "0.5"}},
                                {"2finale",
                                 "Semifinále",
                                 "SF",
                                 2,
                                 0,
                                 {row("ecl", "skupiny", 2, 1), row("ecl", "skupiny", 2, 2)},
                                 {200000, 0, 0, 100000, 0},
                                 false,
                                 {"1", "1", "0.5"}},
                                {"finale",
                                 "Finále",
                                 "F",
                                 1,
                                 0,
                                 {row("ecl", "2finale", 2)},
                                 {300000, 500000, 0, 250000, 0},
                                 false,
                                 {"1", "1", "0.5"}}},
                               false));
        } else if (c == "esu") {
            // Without coefficient texts: a cup with one stage would not take them from the table
            // anyway.
            cups.push_back(cup(c, "Superpohár hvězd", "uefa", "finale", "", "ITA",
                               {{"finale",
                                 "Superpohár hvězd",
                                 "SP",
                                 1,
                                 0,
                                 {row("chl", "vitez", 1), row("eul", "vitez", 1)},
                                 {300000, 500000, 0, 0, 0}}},
                               false));
        } else if (c == "cli") {
            // Here the kind of a "liga" or "pohar" row is a country code, not a rank. The counts
            // add up to 16 for four groups, and the first two of each group fill the
            // quarter-finals.
            cups.push_back(cup(
                c, "Pohár jihu", "conmebol", "skupiny", topClubKey(w, "BRA"), topClubKey(w, "ARG"),
                {{"skupiny",
                  "Skupinová fáze",
                  "SK",
                  6,
                  4,
                  {row("liga", "bra", 4), row("liga", "arg", 4), row("liga", "uru", 2), row("liga", "col", 2),
                   row("liga", "chi", 2), row("cli", "vitez", 1), row("pohar", "bra", 1)},
                  {300000, 100000, 50000, 0, 2000000},
                  true},
                 {"4finale",
                  "Čtvrtfinále",
                  "ČF",
                  2,
                  0,
                  {row("cli", "skupiny", 4, 1), row("cli", "skupiny", 4, 2)},
                  {150000, 0, 0, 75000, 0}},
                 {"2finale", "Semifinále", "SF", 2, 0, {row("cli", "4finale", 4)}, {250000, 0, 0, 125000, 0}},
                 {"finale", "Finále", "F", 1, 0, {row("cli", "2finale", 2)}, {400000, 800000, 0, 200000, 0}}},
                false));
        } else if (c == "rsu") {
            cups.push_back(cup(c, "Superpohár jihu", "conmebol", "finale", "", "BRA",
                               {{"finale",
                                 "Superpohár jihu",
                                 "SP",
                                 1,
                                 0,
                                 {row("cli", "vitez", 1), row("pohar", "arg", 1)},
                                 {100000, 200000, 0, 0, 0}}},
                               false));
        } else if (c == "cwc") {
            // Four teams in single matches. It needs the winners of "chl" and "cli", so both ids
            // must stay as they are.
            cups.push_back(cup(c, "Globální pohár klubů", "fifa", "2finale", "", "JPN",
                               {{"2finale",
                                 "Semifinále",
                                 "SF",
                                 1,
                                 0,
                                 {row("chl", "vitez", 1), row("cli", "vitez", 1), row("liga", "jpn", 1),
                                  row("liga", "mex", 1)},
                                 {500000, 0, 0, 250000, 0}},
                                {"finale",
                                 "Finále",
                                 "F",
                                 1,
                                 0,
                                 {row("cwc", "2finale", 2)},
                                 {500000, 2000000, 0, 500000, 0}}},
                               false));
        } else {
            // Reached when an id is added to kClubCompetitionIds without a branch above, so a
            // forgotten table stops the run instead of leaving a gap in the file.
            raise("Klubova soutez %s nema definici", c);
        }
    }
    return cups;
}

std::vector<TCupInfo> sampleNationalCups(const SampleWorld& w) {
    // The spare of the European qualifications is the last European country; the one of the five
    // world-cup groups outside Europe is named by no group and replaces whichever host they have.
    const std::vector<std::string> europe = membersOf(w, "uefa");
    // Taking the last member requires the "uefa" region to have at least one.
    const std::string europeSpare = europe.back(), worldSpare = "AUS";
    // Shared end of the continental championships: two groups, semi-finals and final. Three rounds
    // are a single round robin of four, so the entries should add up to eight. The id is passed in
    // because the later stages take their teams from the same cup.
    auto finalStages = [](const std::string& id, std::vector<TQuota> entries) {
        return std::vector<StageSpec>{
            {"skupiny", "Skupiny", "SK", 3, 2, std::move(entries)},
            {"2finale", "Semifinále", "SF", 1, 0, {row(id, "skupiny", 2, 1), row(id, "skupiny", 2, 2)}},
            {"finale", "Finále", "F", 1, 0, {row(id, "2finale", 2)}},
        };
    };
    std::vector<TCupInfo> cups;
    for (const char* id : kNationalCompetitionIds) {
        const std::string c = id;
        if (c == "euro") {
            // One host, three group winners, three runners-up and one play-off winner make the
            // eight teams.
            cups.push_back(cup(c, "Mistrovství kontinentu", "uefa", "skupiny", "", "GER",
                               finalStages(c, {row("euro", "host", 1), row("qeuro", "skupiny", 3, 1),
                                               row("qeuro", "skupiny", 3, 2), row("qeuro", "baraz", 1)}),
                               true));
        } else if (c == "qeuro") {
            // The play-off has two of the three third-placed teams over two matches, and its one
            // winner is the last entrant of "euro".
            cups.push_back(cup(c, "Kvalifikace mistrovství kontinentu", "uefa", "skupiny", "", "",
                               {{"skupiny", "Skupiny", "SK", 10, 3, namedTeams(w, "uefa", europeSpare)},
                                {"baraz", "Baráž", "B", 2, 0, {row("qeuro", "skupiny", 2, 3)}}},
                               true));
        } else if (c == "jeuro") {
            // The host, six group winners and a single runner-up make eight, so this depends on
            // "qjeuro" having six groups.
            cups.push_back(cup(c, "Mistrovství kontinentu U21", "uefa", "skupiny", "", "CZE",
                               finalStages(c, {row("jeuro", "host", 1), row("qjeuro", "skupiny", 6, 1),
                                               row("qjeuro", "skupiny", 1, 2)}),
                               true));
        } else if (c == "qjeuro") {
            cups.push_back(cup(c, "Kvalifikace kontinentu U21", "uefa", "skupiny", "", "",
                               {{"skupiny", "Skupiny", "SK", 12, 6, namedTeams(w, "uefa", europeSpare)}},
                               true));
        } else if (c == "wc") {
            // The entries add up to 16 for four groups of four: the host, eight teams from "qeu",
            // two each from "qsa" and "qaf", and one each from "qna", "qas" and "qoc". Changing
            // how many a qualification sends means balancing it here.
            cups.push_back(
                cup(c, "Mistrovství světa", "fifa", "skupiny", "", "BRA",
                    {{"skupiny",
                      "Skupiny",
                      "SK",
                      3,
                      4,
                      {row("wc", "host", 1), row("qeu", "skupiny", 4, 1), row("qeu", "skupiny", 4, 2),
                       row("qsa", "skupiny", 1, 1), row("qsa", "skupiny", 1, 2), row("qna", "skupiny", 1, 1),
                       row("qaf", "skupiny", 1, 1), row("qaf", "skupiny", 1, 2), row("qas", "baraz", 1),
                       row("qoc", "baraz", 1)}},
                     {"4finale",
                      "Čtvrtfinále",
                      "ČF",
                      1,
                      0,
                      {row("wc", "skupiny", 4, 1), row("wc", "skupiny", 4, 2)}},
                     {"2finale", "Semifinále", "SF", 1, 0, {row("wc", "4finale", 4)}},
                     {"finale", "Finále", "F", 1, 0, {row("wc", "2finale", 2)}}},
                    true));
        } else if (c == "qeu") {
            std::vector<TQuota> ranked;
            // Sixteen rows of one team, not one row of sixteen, and no spare. They fill four
            // groups of four, whose first two go to "wc".
            for (int i = 0; i < 16; ++i) ranked.push_back(row("repre", "top", 1));
            cups.push_back(cup(c, "Kvalifikace MS (Evropa)", "uefa", "skupiny", "", "",
                               {{"skupiny", "Skupiny", "SK", 6, 4, ranked}}, true));
        } else if (c == "qsa" || c == "qna" || c == "qaf") {
            const std::string region = c == "qsa" ? "conmebol" : c == "qna" ? "concacaf" : "caf";
            const std::string name = c == "qsa"   ? "Kvalifikace MS (Jižní Amerika)"
                                     : c == "qna" ? "Kvalifikace MS (Severní Amerika)"
                                                  : "Kvalifikace MS (Afrika)";
            std::vector<TQuota> teams = namedTeams(w, region, worldSpare);
            // A double round robin of the named teams; the spare plays only in place of a host.
            const int n = int(teams.size()) - 1;
            // An even field needs n - 1 rounds to meet once; an odd one needs n, as one team rests
            // in each round. Four teams thus play 6 rounds and five play 10. The number n leaves
            // out the spare and is taken before the rows are moved away.
            cups.push_back(
                cup(c, name, region, "skupiny", "", "",
                    {{"skupiny", "Skupina", "SK", 2 * (n % 2 == 0 ? n - 1 : n), 1, std::move(teams)}}, true));
        } else if (c == "qas" || c == "qoc") {
            // A single tie over two matches that sends one winner to "wc", so it fits a region
            // with two named teams besides the spare.
            const std::string region = c == "qas" ? "afc" : "ofc";
            cups.push_back(cup(c, c == "qas" ? "Kvalifikace MS (Asie)" : "Kvalifikace MS (Oceánie)", region,
                               "baraz", "", "",
                               {{"baraz", "Baráž", "B", 2, 0, namedTeams(w, region, worldSpare)}}, true));
        } else if (c == "ca") {
            // Members enter by name with no spare row, and the three guests come from outside the
            // confederation. Eight entrants for finalStages therefore mean five members.
            std::vector<TQuota> teams;
            for (const auto& code : membersOf(w, "conmebol")) teams.push_back(row("repre", toLower(code), 1));
            for (const char* guest : {"mex", "usa", "jpn"}) teams.push_back(row("repre", guest, 1));
            cups.push_back(cup(c, "Jihoamerický šampionát", "conmebol", "skupiny", "", "ARG",
                               finalStages(c, teams), true));
        } else {
            raise("Narodni soutez %s nema definici", c);
        }
    }
    return cups;
}

// Gives the domestic cup as text: the name, an optional home rule, then for each stage the number
// of newcomers followed by pairs of code and count. A country without leagues gives an empty list,
// while one whose teams fit no plan raises an error.
std::vector<std::string> sampleNationalCupItems(const SampleWorld& w, const SampleCountry& country) {
    if (country.leagues.empty()) return {};
    CupPlanner planner(country);
    const std::vector<int> entrants = planner.plan();
    if (entrants.empty()) raise("Narodni pohar zeme %s nevychazi na 6 - 9 kol", country.code);
    std::vector<std::string> items = {"Pohár " + country.name};
    // Both home rules and none, by turns.
    const size_t index = size_t(&country - w.countries.data());
    if (index % 3 == 0) items.push_back("$doma=vyssi");
    // A remainder of 2 adds nothing, so every third country has no home rule.
    if (index % 3 == 1) items.push_back("$doma=nizsi");
    // Starts as the number of all entrants used, which may be below the country's total when the
    // plan dropped the weakest.
    int stronger = 0;
    for (int n : entrants) stronger += n;
    for (int n : entrants) {
        // Subtracted first, so that stronger is where this stage's slice begins. With stages of
        // 30, 3 and 7 newcomers the slices begin at 10, 7 and 0, and the weakest 30 enter first.
        stronger -= n;
        items.push_back(std::to_string(n));
        for (const auto& [code, count] : planner.rowsOf(stronger, n)) {
            items.push_back(code);
            items.push_back(std::to_string(count));
        }
    }
    return items;
}

// Writes the two shared definition files, then one cup file for each country that has a league.
void writeCompetitions(const SampleWorld& w, const fs::path& programFolder, const std::string& teamFolder) {
    writeCupDefinitions(programFolder / "update" / kClubCupSet, sampleClubCups(w));
    writeCupDefinitions(programFolder / "update" / kNationalCupSet, sampleNationalCups(w));
    for (const auto& c : w.countries) {
        const std::vector<std::string> items = sampleNationalCupItems(w, c);
        // No file or folder is made for a country without leagues.
        if (items.empty()) continue;
        const std::string ccc = toLower(c.code);
        ArrayList list;
        for (const auto& item : items) list.add(item);
        // The country code becomes a folder name, so it goes through checkPathComponent before the
        // path is joined. The code "CZE" ends up as folder "cze" with the file "czepohar.kvr".
        const fs::path folder = programFolder / "update" / teamFolder / checkPathComponent(ccc, "kod zeme");
        fs::create_directories(folder);
        writeStringListFile(list, folder / (ccc + "pohar.kvr"));
    }
}

}  // namespace kvr::worldgen
