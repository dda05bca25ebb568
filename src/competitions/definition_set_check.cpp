// Whether the season can fill every stage of the two definition sets in a given world.
#include <algorithm>
#include <map>
#include <set>

#include "competitions/cup_state_check.h"
#include "competitions/definitions.h"
#include "competitions/fixtures.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/formatting.h"

namespace kvr {
namespace {

// The limit applies to the top division, or to a whole country without leagues. Up to four clubs
// from the second division or the regional teams come on top, so candidates() can return as many
// as 28.
constexpr int32_t kMaxCandidates = 24;  // the seeding ranks at most this many clubs of a country

// Problems in the order found, each once, with the set they are added for.
class Problems {
  public:
    // A repeated text is dropped whole, so a problem keeps the set and country of its first
    // report. That is why run() can go over the same ground from several checks, and
    // checkQualificationsFill over many hosts, without flooding the list. The country stays -1
    // unless the caller ties the problem to one.
    void add(const std::string& text, int32_t country = -1) {
        if (seen_.insert(text).second) list_.push_back({text, national_, country});
    }
    // The set the problems added from now on lie in.
    void inSet(bool national) { national_ = national; }
    // Moves the list out but leaves the remembered texts, so it belongs at the very end of a run:
    // a text reported before would be refused afterwards.
    std::vector<CupSetProblem> take() { return std::move(list_); }

  private:
    std::set<std::string> seen_;
    std::vector<CupSetProblem> list_;
    // Set through inSet() before a group of checks. A check that runs without setting it first
    // would file its problems under the set of the check before it.
    bool national_ = false;
};

// The id's first letter alone decides, so a tournament or cup whose id begins with q is held to
// the qualification rules on rounds, organiser and flows.
bool isQualification(const TCupInfo& c) {
    return c.id.str().starts_with("q");
}

// checkClubSet demands a country as host for these three ids, where other club competitions may
// also name a club.
bool isSuperCupId(const std::string& id) {
    return id == "cwc" || id == "esu" || id == "rsu";
}

// Returns the first match, or null when the set has none. The pointer goes into the caller's
// vector, and isLinked relies on such addresses, so the set must not be copied or resized while
// one is in use.
const TCupInfo* findCup(const std::vector<TCupInfo>& set, const std::string& id) {
    for (const TCupInfo& c : set)
        if (c.id.str() == id) return &c;
    return nullptr;
}

// The first stage with that id, or -1. Ids are compared exactly, case included.
int32_t stageIndex(const TCupInfo& c, const std::string& id) {
    for (size_t s = 0; s < c.stages.size(); ++s)
        if (c.stages[s].id.str() == id) return int32_t(s);
    return -1;
}

// The final tournament a qualification leads to.
std::string finalOf(const std::string& qualification) {
    // Every id but these two leads to "wc", even one that is no qualification, so callers test
    // isQualification first. For example "qeu" gives "wc".
    if (qualification == "qeuro") return "euro";
    if (qualification == "qjeuro") return "jeuro";
    return "wc";
}

// A competition and its stage by the names the screens show, the subject of a sentence.
std::string where(const TCupInfo& c, const TStage& s) {
    return definitionPlace(c, s);
}

// A stage of a competition already named: "fáze Skupinová fáze", "soutěž" for a stage of the
// competition's own name, a stage without a name by its id as the file holds it.
std::string ownStage(const TCupInfo& c, const TStage& s) {
    if (s.name.empty()) return "fáze " + quotedValue(s.id.str());
    if (s.name.str() == c.name.str()) return "soutěž";
    return "fáze " + shownValue(s.name.str(), kShownNameChars);
}

// A quota row as the file holds it: its source and kind ('chl/q2').
std::string rowText(const TQuota& q) {
    return quotedValue(q.source.str() + "/" + q.kind.str());
}

// A competition of the set by its name; one the set does not hold by its id, as a row names it.
std::string cupName(const std::vector<TCupInfo>& set, const std::string& id) {
    const TCupInfo* cup = findCup(set, id);
    return cup ? competitionName(*cup) : quotedValue(id);
}

// A rank as quota rows name it: one or two digits.
bool rankOf(const std::string& kind, int32_t& rank) {
    // True means the text has the length of a rank, not that it is a valid one: "7" gives 7, while
    // a two-letter text gives -1 and still returns true, which the caller's range test must then
    // turn down. Three characters or more are left to be read as a country code.
    if (kind.empty() || kind.size() >= 3) return false;
    rank = strToIntDef(kind, -1);
    return true;
}

// Checks both definition sets against one world in a single pass of run(). Rows are first checked
// one by one, then the flows between stages, then the rules particular to each set, and last
// whether the countries have enough clubs. Nothing stops at the first problem: every check adds to
// problems_, which drops repeats and marks the set. The world and both sets are held by reference
// and must outlive the object.
class SetCheck {
  public:
    SetCheck(const World& w, const std::vector<TCupInfo>& clubs, const std::vector<TCupInfo>& national)
        : w_(w), clubs_(clubs), national_(national) {
        // Region 0 is the one whose countries are ranked by coefficient. members() reads w_, which
        // the initialiser list has already bound.
        regionZero_ = members(0);
        for (int32_t c : regionZero_) {
            const auto& texts = w.countries[size_t(c)].coefficients;
            // A country without coefficients, or with "x" as the first, has no rank. The list
            // keeps the order of the countries, not of their coefficients, so it serves for its
            // size and for membership, not to tell who holds rank 1.
            if (!texts.empty() && texts[0] != "x") ranked_.push_back(c);
        }
    }

    std::vector<CupSetProblem> run() {
        // What the seasons look up by id comes first: rows naming a missing competition follow from it.
        for (const bool national : {false, true}) {
            problems_.inSet(national);
            if (const std::string missing = missingSetCompetition(national ? national_ : clubs_, national);
                !missing.empty())
                problems_.add(missing);
        }
        // The address of the set tells which one is being checked, so the loop must go over the
        // members themselves and not over copies.
        for (const auto* set : {&clubs_, &national_}) {
            const bool national = set == &national_;
            problems_.inSet(national);
            for (size_t i = 0; i < set->size(); ++i) {
                const TCupInfo& c = (*set)[i];
                for (const std::string& p : checkCupDefinition(c)) problems_.add(p);
                // Compares with earlier entries only, so a pair is found once; a third copy yields
                // the same text, which add() drops.
                for (size_t j = 0; j < i; ++j)
                    if ((*set)[j].id == c.id)
                        problems_.add(
                            fmt::sprintf("Soutěž %s je mezi %s víckrát", competitionName(c),
                                         national ? "reprezentačními soutěžemi" : "klubovými soutěžemi"));
                // Needs the whole set, since a row may name a competition that stands later in the
                // list.
                checkRows(*set, i, national);
            }
            checkFlows(*set, national);
        }
        problems_.inSet(false);
        checkClubSet();
        problems_.inSet(true);
        checkNationalSet();
        // The candidates are counted from club rows, so the mark has to go back to the club set
        // after the national checks.
        problems_.inSet(false);
        checkCandidates();
        return problems_.take();
    }

  private:
    // The index of a country by its code, or -1 when the code is unknown or the map points outside
    // the list. Callers use the result directly as an index once it is not negative.
    int32_t country(const std::string& code) const {
        if (!w_.countryCodeMap.contains(code)) return -1;
        const int32_t c = w_.countryCodeMap.get(code);
        return c >= 0 && size_t(c) < w_.countries.size() ? c : -1;
    }
    // The key is lowered before the lookup, so the capitals in a definition do not matter.
    bool isClubKey(const std::string& key) const { return w_.teamLeagueIndex.count(toLower(key)) > 0; }
    // A country as the screens name it.
    std::string countryName(int32_t c) const {
        const Tcountry& country = w_.countries[size_t(c)];
        return nameOrKey(country.name.str(), country.code.str());
    }
    // A region's members as a game keeps them (a saved game's load rebuilds them so, and the new
    // game too): the countries of that region, in their order; one that two region files list
    // belongs to the last.
    std::vector<int32_t> members(int32_t region) const {
        std::vector<int32_t> found;
        // A region that does not exist has no members, which also covers a world without regions:
        // region 0 then gives an empty list.
        if (region < 0 || size_t(region) >= w_.regions.size()) return found;
        for (size_t c = 0; c < w_.countries.size(); ++c)
            if (w_.countries[c].region == region) found.push_back(int32_t(c));
        return found;
    }
    int32_t regionIndex(const std::string& code) const {
        int32_t found = -1;
        // The search goes on after a match, so of two regions with the same code the last one
        // counts.
        for (size_t r = 0; r < w_.regions.size(); ++r)
            if (sameText(w_.regions[r].code.str(), code)) found = int32_t(r);
        return found;
    }

    // The clubs a country offers the continental competitions, as the new game ranks them.
    int32_t candidates(int32_t c) const {
        const Tcountry& country = w_.countries[size_t(c)];
        auto clubsOf = [&](int32_t l) -> int32_t {
            // Number 0 or below stands for no league here, and so does one beyond the list.
            if (l <= 0 || size_t(l) >= w_.leagues.size()) return 0;
            const Tliga& league = w_.leagues[size_t(l)];
            // Slot 0 of the club list is not counted, hence the minus one. The lower bound of zero
            // covers an empty list, where the subtraction gives -1.
            return std::max(0, std::min<int32_t>(league.clubCount, int32_t(league.clubs.size()) - 1));
        };
        if (!country.leagues.empty()) {
            const int32_t top = std::min(clubsOf(country.leagues[0]), kMaxCandidates);
            // A country with one league is filled up from its regional teams instead of a second
            // division. With 16 clubs on top and 12 below the result is 16 + 4 = 20.
            const int32_t more = country.leagues.size() >= 2 ? clubsOf(country.leagues[1])
                                                             : int32_t(country.regionalTeams.size());
            return top + std::min(more, 4);
        }
        int32_t others = 0;
        // A key that matches no club of the world is skipped, so a misspelt one lowers the number
        // of candidates rather than counting as a club.
        for (const auto& key : country.otherClubKeys) others += isClubKey(key.str()) ? 1 : 0;
        return std::min<int32_t>(kMaxCandidates, others + int32_t(country.extraTeams.size()));
    }

    // Competitions of the club set later in the list with the same organiser receive the losers.
    bool isLinked(const std::vector<TCupInfo>& set, const TCupInfo& from, const TCupInfo& to,
                  bool national) const {
        if (national) return false;
        // Positions come from addresses, so both arguments must be elements of this very vector.
        // Order in the list carries meaning: moving a competition ahead of the one whose losers it
        // takes breaks the link.
        const size_t a = size_t(&from - set.data()), b = size_t(&to - set.data());
        return b > a && from.organiser == to.organiser;
    }
    bool isPartner(const TCupInfo& from, const TCupInfo& to, bool national) const {
        // The one way teams pass between national competitions: from a qualification to its own
        // final tournament.
        return national && isQualification(from) && to.id.str() == finalOf(from.id.str());
    }

    void checkRows(const std::vector<TCupInfo>& set, size_t i, bool national) {
        // The source decides first and the kind after it, so the order of the branches matters:
        // the reserved source words must be taken out before the source is read as a competition's
        // id, and the kinds "vitez" and "host" before the kind is read as a stage's id.
        const TCupInfo& c = set[i];
        for (const TStage& s : c.stages)
            for (const TQuota& q : s.quotas) {
                const std::string source = q.source.str(), kind = q.kind.str();
                const std::string at = where(c, s) + ": řádek " + rowText(q);
                // For rows that stand for a single team, where any other count, zero included, is
                // a problem.
                auto one = [&] {
                    if (q.count != 1)
                        problems_.add(
                            fmt::sprintf("%s přihlašuje %s, smí jen jeden", at, teamsText(q.count)));
                };
                int32_t rank = 0;
                if (source == "zeme") {
                    problems_.add(at + ": kluby podle země přihlašuje jen národní pohár a liga");
                } else if (source == "repre" || source == "reprenahr") {
                    if (!national) problems_.add(at + ": reprezentace patří jen do soutěží národní sady");
                    if (source == "repre") one();
                    // The kind "top" takes the next country of the ranking, so it is not looked up
                    // as a code.
                    if (kind != "top" && country(kind) < 0)
                        problems_.add(at + ": země " + quotedValue(kind) + " neexistuje");
                } else if (source == "pohar" || source == "liga") {
                    if (national) problems_.add(at + ": kluby patří jen do soutěží klubové sady");
                    if (source == "pohar") one();
                    if (rankOf(kind, rank)) {
                        // Ranks start at 1 and end with the number of ranked countries: with 50 of
                        // them, "50" passes and "51" is reported.
                        if (rank < 1 || rank > int32_t(ranked_.size()))
                            problems_.add(fmt::sprintf("%s: pořadí %s nemá žádná země (pořadí jsou 1..%s)",
                                                       at, quotedValue(kind),
                                                       formatInt64(int64_t(ranked_.size()))));
                    } else if (country(kind) < 0) {
                        problems_.add(at + ": země " + quotedValue(kind) + " neexistuje");
                    }
                } else if (kind == "vitez") {
                    one();
                    // The holder is looked up in the same set as the row. Its key must be a known
                    // club in the club set; for national competitions only the existence of the
                    // source is checked here.
                    const TCupInfo* holder = findCup(set, source);
                    if (!holder)
                        problems_.add(at + ": soutěž " + cupName(set, source) + " neexistuje");
                    else if (!national && !isClubKey(holder->holderKey.str()))
                        problems_.add(fmt::sprintf("Soutěž %s: obhájce %s není klub, %s se nenaplní",
                                                   competitionName(*holder),
                                                   teamTextOfKey(w_, holder->holderKey.str()),
                                                   holder == &c ? ownStage(c, s) : lowerFirst(where(c, s))));
                } else if (kind == "host") {
                    one();
                    if (source != c.id.str() || (source != "euro" && source != "jeuro" && source != "wc"))
                        problems_.add(at + ": hostitel vstupuje jen do závěrečného turnaje, který sám hostí");
                } else if (const TCupInfo* from = findCup(set, source); !from) {
                    // The competition found in this condition stays in scope for the next branch,
                    // which can therefore look for the stage without another null test.
                    problems_.add(at + ": soutěž " + cupName(set, source) + " neexistuje");
                } else if (stageIndex(*from, kind) < 0) {
                    problems_.add(at + ": soutěž " + cupName(set, source) + " nemá fázi " +
                                  quotedValue(kind));
                }
            }
    }

    // Teams leaving a stage: winners to the partner and later stages of their own competition,
    // losers to the linked competitions; every row naming a stage must be one that can fill.
    void checkFlows(const std::vector<TCupInfo>& set, bool national) {
        for (const TCupInfo& from : set)
            for (size_t t = 0; t < from.stages.size(); ++t) {
                const TStage& leaving = from.stages[t];
                // Keyed by the row's place, which means a path when the leaving stage is a
                // knockout and a position in the table when it has groups. Rows turned down below
                // are not added, so one bad row does not cause a second complaint about numbers.
                std::map<int32_t, int64_t> winners, losers, all;
                for (const TCupInfo& to : set)
                    for (size_t s = 0; s < to.stages.size(); ++s)
                        for (const TQuota& q : to.stages[s].quotas) {
                            if (q.source != from.id || q.kind != leaving.id) continue;
                            const std::string at = where(to, to.stages[s]) + ": řádek " + rowText(q);
                            const bool own = &to == &from;
                            // A stage may take teams only from an earlier stage of its own
                            // competition; a row naming its own stage is turned down as well.
                            if (own && s <= t) {
                                problems_.add(at + " míří do dřívější fáze");
                                continue;
                            }
                            if (!own && !isPartner(from, to, national) &&
                                !isLinked(set, from, to, national)) {
                                problems_.add(at + ": soutěž " + competitionName(from) +
                                              " sem týmy neposílá");
                                continue;
                            }
                            // Only a qualification may send teams on from its last stage, since
                            // its final tournament takes them.
                            if (t + 1 == from.stages.size() && !isQualification(from)) {
                                problems_.add(at + ": poslední fáze soutěže " + competitionName(from) +
                                              " nikoho dál neposílá");
                                continue;
                            }
                            (own || isPartner(from, to, national) ? winners : losers)[q.place] += q.count;
                            all[q.place] += q.count;
                        }
                if (all.empty()) continue;
                const std::string at = where(from, leaving);
                if (leaving.groups == 0) {
                    // A tie turns two teams into one winner and one loser, so half a path's
                    // entries leave on either side. With 16 teams on path 1, rows may ask for 8
                    // winners and 8 losers; a ninth winner is reported. A path nobody enters
                    // counts as 0 teams. "reprenahr" rows are left out because such a country
                    // enters in place of the host, not in addition.
                    std::map<int32_t, int64_t> perPath;
                    for (const TQuota& q : leaving.quotas)
                        if (q.source != "reprenahr") perPath[q.path] += q.count;
                    for (auto* demand : {&winners, &losers})
                        for (const auto& [path, count] : *demand)
                            if (count > perPath[path] / 2)
                                problems_.add(fmt::sprintf(
                                    "%s: z cesty %s odchází %s: %s, řádky jich chtějí %s", at,
                                    formatInt64(path), demand == &winners ? "vítězů" : "poražených",
                                    formatInt64(perPath[path] / 2), formatInt64(count)));
                    continue;
                }
                // Winners and losers are taken together here, as a table has no pairs: what
                // matters is how many teams leave from which position.
                const int64_t g = leaving.groups;
                int64_t places = 0;
                for (const auto& [place, count] : all) places += count;
                // Every group sends its first `full` positions, and `partial` groups send one
                // more. With 4 groups and 10 places that is 2 full positions and 2 teams from
                // third place.
                const int64_t full = places / g, partial = places % g;
                // Rounded down, because an uneven draw leaves some groups a team short: 18 teams
                // in 4 groups give a smallest group of 4.
                const int64_t smallest = std::max<int64_t>(leaving.teamCount, 0) / g;
                if (smallest < full + (partial > 0 ? 1 : 0))
                    problems_.add(
                        fmt::sprintf("%s: z každé skupiny má postoupit %s, ale nejmenší skupina má jen %s",
                                     at, teamsText(full + (partial > 0 ? 1 : 0)), teamsText(smallest)));
                for (const auto& [place, count] : all) {
                    // The offers add up to exactly the places asked for, so testing for too many
                    // is enough: a position asked for too little means another is asked for too
                    // much. With 8 groups and rows wanting 8 firsts and 8 thirds, full is 2, the
                    // third place offers 0 and its row is reported.
                    const int64_t offered = place >= 1 && place <= full ? g : place == full + 1 ? partial : 0;
                    if (count > offered)
                        problems_.add(
                            fmt::sprintf("%s: z %s. míst skupin postupuje týmů: %s, řádky jich chtějí %s", at,
                                         formatInt64(place), formatInt64(offered), formatInt64(count)));
                }
            }
    }

    void checkClubSet() {
        for (size_t i = 0; i < clubs_.size(); ++i) {
            const TCupInfo& c = clubs_[i];
            const std::string id = c.id.str(), host = c.hostCountry.str();
            const std::string cup = "Soutěž " + competitionName(c);
            if (c.id.length() > 3)
                problems_.add(cup + ": id klubové soutěže " + quotedValue(id) + " smí mít nejvýš 3 znaky");
            // The rule concerns the position in the list, so putting another competition first can
            // break it.
            if (i == 0 && !id.starts_with("c"))
                problems_.add("První klubová soutěž " + competitionName(c) + " má id " + quotedValue(id) +
                              ", musí mít id začínající na c");
            if (isSuperCupId(id)) {
                // A club is not accepted as host here, unlike the place of a final below.
                if (country(host) < 0)
                    problems_.add(cup + ": hostitel " + teamTextOfKey(w_, host) + " není země");
            } else if (country(host) < 0 && !isClubKey(host)) {
                problems_.add(cup + ": místo finále " + teamTextOfKey(w_, host) + " není země ani klub");
            }
        }
    }

    void checkNationalSet() {
        std::set<int32_t> regionsWithQualification;
        for (const TCupInfo& c : national_) {
            const std::string id = c.id.str();
            const std::string cup = "Soutěž " + competitionName(c);
            const bool qualification = isQualification(c);
            if (id == "euro" || id == "jeuro" || id == "wc") {
                // The host has to be a country, and for the two continental tournaments also one
                // of the organiser's region. An organiser that matches no region is treated as
                // region 0, the same fallback that checkQualificationsFill uses.
                const int32_t host = country(c.hostCountry.str());
                const int32_t region = regionIndex(c.organiser.str());
                if (host < 0)
                    problems_.add(cup + ": hostitel " + teamTextOfKey(w_, c.hostCountry.str()) +
                                  " není země");
                else if (id != "wc" && w_.countries[size_t(host)].region != std::max(region, 0))
                    problems_.add(cup + ": hostitel " + countryName(host) + " není z pořádající konfederace");
            }
            // Rounds are added up over all stages, since the limits of 12 below hold for the whole
            // competition: a group stage of 10 rounds and a knockout of 2 just fit.
            const int32_t rounds = [&] {
                int32_t n = 0;
                for (const TStage& s : c.stages) n += s.rounds;
                return n;
            }();
            if ((id == "qeuro" || id == "qjeuro") && rounds != 12)
                problems_.add(fmt::sprintf("%s musí mít 12 kol, má %s", cup, roundsText(rounds)));
            // What remains are the world championship qualifications. Their organisers' regions
            // are collected so that the loop over regions below can name those left without one.
            if (qualification && id != "qeuro" && id != "qjeuro") {
                if (rounds > 12)
                    problems_.add(fmt::sprintf("%s smí mít nejvýš 12 kol, má %s", cup, roundsText(rounds)));
                const int32_t region = regionIndex(c.organiser.str());
                if (region < 0)
                    problems_.add(cup + ": pořadatel " + organiserText(w_, c.organiser.str()) +
                                  " není konfederace");
                else
                    regionsWithQualification.insert(region);
            }
            for (const TStage& s : c.stages) {
                // The round counts below are for knockout stages: two legs in a qualification, a
                // single match in a tournament.
                if (s.groups != 0) continue;
                if (qualification && s.rounds != 2)
                    problems_.add(where(c, s) + ": vyřazovací fáze kvalifikace musí mít 2 kola, má " +
                                  roundsText(s.rounds));
                if (!qualification && s.rounds != 1)
                    problems_.add(where(c, s) + ": vyřazovací fáze turnaje musí mít 1 kolo, má " +
                                  roundsText(s.rounds));
            }
            // checkQualificationsFill builds a ranking for "qeu" alone, so a top row in another
            // qualification would find no country to take.
            if (qualification && id != "qeu")
                for (const TStage& s : c.stages)
                    for (const TQuota& q : s.quotas)
                        if (q.source == "repre" && q.kind == "top")
                            problems_.add(where(c, s) + ": řádek 'repre/top' patří jen do soutěže " +
                                          cupName(national_, "qeu") +
                                          ", ostatní kvalifikace pořadí zemí nemají");
        }
        for (size_t r = 0; r < w_.regions.size(); ++r)
            if (!regionsWithQualification.count(int32_t(r)))
                problems_.add("Konfederace " + nameOrKey(w_.regions[r].name.str(), w_.regions[r].code.str()) +
                              " nemá kvalifikaci mistrovství světa");
        // Runs once for each tournament, because a country may play in the qualifications of
        // different tournaments but not in two for the same one.
        for (const char* final : {"euro", "jeuro", "wc"}) checkQualificationsFill(final);
    }

    // For every possible host of a tournament: its qualifications fill their first stages and no
    // national team plays in two of them (or twice in one).
    void checkQualificationsFill(const std::string& finalId) {
        // Works by trial: for every country that could host, it enters the teams the rows name and
        // looks for a stage left short, a country entered twice or a host playing its own
        // qualification. A tournament the set lacks gives nothing to try.
        const TCupInfo* final = findCup(national_, finalId);
        if (!final) return;
        std::vector<const TCupInfo*> qualifications;
        for (const TCupInfo& c : national_)
            if (isQualification(c) && finalOf(c.id.str()) == finalId) qualifications.push_back(&c);
        std::vector<int32_t> hosts;
        if (final->organiser == "fifa") {
            for (size_t c = 0; c < w_.countries.size(); ++c) hosts.push_back(int32_t(c));
        } else {
            // A tournament not organised by "fifa" is tried with the countries of its organiser's
            // region, or of region 0 when that is unknown.
            hosts = members(std::max(regionIndex(final->organiser.str()), 0));
        }
        for (int32_t host : hosts) {
            const std::string hostName = countryName(host);
            // Shared by all qualifications of this host, which is how a country entered in two
            // competitions is noticed.
            std::map<int32_t, std::string> playing;  // country -> the name of its qualification
            bool rankedEnter = false;
            for (const TCupInfo* q : qualifications) {
                const std::string id = q->id.str(), name = competitionName(*q);
                // The host is taken out, so the ranking may be one country shorter than ranked_:
                // 50 ranked countries with a ranked host leave room for 49 top rows.
                std::vector<int32_t> ranking;
                if (id == "qeu")
                    for (int32_t c : ranked_)
                        if (c != host) ranking.push_back(c);
                // Runs on through the stages without a reset, so every top row uses up another
                // country of the ranking.
                size_t next = 0;
                // A host's row and the row of its replacement need not lie in the same stage. Both
                // marks are kept from stage to stage until they meet, so they must be declared
                // outside the loop over stages.
                bool hostMark = false;
                int32_t replacement = -1;
                std::vector<int64_t> entered(q->stages.size(), 0);
                // Goes from the last stage to the first; the test with the decrement in it lets an
                // unsigned index stop after 0.
                for (size_t s = q->stages.size(); s-- > 0;) {
                    const TStage& stage = q->stages[s];
                    auto enter = [&](int32_t c) {
                        ++entered[s];
                        if (c == host)
                            problems_.add("Při hostiteli " + hostName + " hraje hostitel soutěž " + name);
                        // emplace leaves an existing entry alone, so the name stored is that of
                        // the first competition the country entered, and the message can give
                        // both.
                        auto [it, fresh] = playing.emplace(c, name);
                        if (!fresh)
                            problems_.add("Při hostiteli " + hostName + " hraje " + countryName(c) +
                                          " soutěže " + it->second + " i " + name);
                    };
                    for (const TQuota& row : stage.quotas) {
                        const std::string kind = row.kind.str();
                        if (row.source == "repre" && kind == "top") {
                            if (next >= ranking.size()) {
                                problems_.add(
                                    fmt::sprintf("Soutěž %s má víc řádků top, než je zemí v pořadí (%s)",
                                                 name, formatInt64(int64_t(ranking.size()))));
                                continue;
                            }
                            // Counted without a country, because who holds which rank is not known
                            // here. The overlap with countries entered by code is checked after
                            // all the qualifications.
                            ++next;
                            ++entered[s];
                            rankedEnter = true;
                        } else if (row.source == "repre") {
                            // The host's own row enters nobody and only asks for a replacement.
                            // The kind is compared with the lower-case code.
                            if (kind == toLower(w_.countries[size_t(host)].code.str()))
                                hostMark = true;
                            else if (country(kind) >= 0)
                                enter(country(kind));
                        } else if (row.source == "reprenahr" && country(kind) >= 0) {
                            replacement = country(kind);
                        }
                    }
                    // Done after all rows of the stage, so the order of the two rows does not
                    // matter. The replacement counts in the stage where the pair is completed, and
                    // both marks are cleared so that it enters once. Without a replacement the
                    // stage stays one team short.
                    if (hostMark && replacement >= 0) {
                        enter(replacement);
                        hostMark = false;
                        replacement = -1;
                    }
                }
                // Only the first stage is compared with its team count, as later stages also
                // receive teams from the stages before them.
                if (!q->stages.empty() && entered[0] != q->stages[0].teamCount)
                    problems_.add(
                        fmt::sprintf("Při hostiteli %s se fáze %s soutěže %s nenaplní (%s z %s týmů)",
                                     hostName, stageName(*q, 0), name, formatInt64(entered[0]),
                                     formatInt64(q->stages[0].teamCount)));
            }
            // Teams of the ranking may be any ranked country but the host.
            if (rankedEnter)
                for (const auto& [c, cup] : playing)
                    if (c != host && std::find(ranked_.begin(), ranked_.end(), c) != ranked_.end())
                        problems_.add("Země " + countryName(c) + " může hrát soutěž " + cup +
                                      " i podle pořadí v soutěži " + cupName(national_, "qeu"));
        }
    }

    // The places every continental competition gives a coefficient rank move with the ranks, so the
    // most any one rank takes (and a holder's replacement) must fit every country of the region.
    void checkCandidates() {
        // Rows by rank and rows by country code are added up apart, because a rank can fall to any
        // country of the region while a code names one.
        std::map<int32_t, int64_t> byRank;
        std::map<int32_t, int64_t> byCountry;
        for (const TCupInfo& c : clubs_)
            for (const TStage& s : c.stages)
                for (const TQuota& q : s.quotas) {
                    if (q.source != "pohar" && q.source != "liga") continue;
                    // A "pohar" row brings one team whatever its count says, and a negative "liga"
                    // count is taken as zero so that it cannot lower the need.
                    const int64_t teams = q.source == "pohar" ? 1 : std::max(q.count, 0);
                    int32_t rank = 0;
                    if (rankOf(q.kind.str(), rank))
                        byRank[rank] += teams;
                    else if (const int32_t k = country(q.kind.str()); k >= 0)
                        byCountry[k] += teams;
                }
        // The heaviest rank stands for all of them: if rank 1 takes 5 clubs and rank 2 takes 4,
        // every country of the region must be able to supply 5.
        int64_t mostByRank = 0;
        for (const auto& [rank, teams] : byRank) mostByRank = std::max(mostByRank, teams);
        // A country outside region 0 is asked only when a row names it by code.
        std::set<int32_t> asked;
        for (int32_t c : regionZero_) asked.insert(c);
        for (const auto& [c, teams] : byCountry) asked.insert(c);
        for (int32_t c : asked) {
            const bool inRegion = std::find(regionZero_.begin(), regionZero_.end(), c) != regionZero_.end();
            // The extra one is for the holder's replacement. A country of the region with a
            // heaviest rank of 5 and no rows of its own needs 6 clubs; one outside it with two
            // named places needs 3.
            const int64_t need = (inRegion ? mostByRank : 0) + byCountry[c] + 1;
            // A need of 1 is the spare alone, meaning no row asks the country for a club, so a
            // country with no clubs passes. The country's index goes along with the problem.
            if (need > 1 && candidates(c) < need)
                problems_.add(
                    fmt::sprintf("Země %s má pro evropské poháry klubů: %s, může jich být potřeba %s",
                                 countryName(c), formatInt64(candidates(c)), formatInt64(need)),
                    c);
        }
    }

    const World& w_;
    const std::vector<TCupInfo>& clubs_;
    const std::vector<TCupInfo>& national_;
    std::vector<int32_t> regionZero_, ranked_;
    // Filled by nearly all the checks and emptied once, by run().
    Problems problems_;
};

}  // namespace

std::vector<CupSetProblem> cupDefinitionSetProblems(const World& w, const std::vector<TCupInfo>& clubSet,
                                                    const std::vector<TCupInfo>& nationalSet) {
    // The checker lives for this one call, so its references to the arguments cannot outlast them.
    return SetCheck(w, clubSet, nationalSet).run();
}

std::vector<std::string> checkCupDefinitionSet(const World& w, const std::vector<TCupInfo>& clubSet,
                                               const std::vector<TCupInfo>& nationalSet) {
    std::vector<std::string> texts;
    // The temporary list lives until the loop ends, so the texts can be moved out of it. The set
    // and the country of each problem are dropped here; a caller that needs them uses
    // cupDefinitionSetProblems.
    for (CupSetProblem& p : cupDefinitionSetProblems(w, clubSet, nationalSet))
        texts.push_back(std::move(p.text));
    return texts;
}

}  // namespace kvr
